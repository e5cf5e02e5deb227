#include "model/section.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tv {

namespace {

// The area and the farthest fibres in either precision: the float forms keep the app's
// single-precision numbers, the double ones serve the engineering results.
template <class T> struct Dims { T b, h, t, r, tt; };

template <class T> T area_of(ShapeKind kind, const Dims<T>& d, T pi) {
    const T b = d.b, h = d.h, t = d.t, r = d.r, tt = d.tt;
    switch (kind) {
    case ShapeKind::Rectangle:
        return h * b;
    case ShapeKind::U:
    case ShapeKind::H:
        return h * b - (h - t) * (b - T(2) * t);
    case ShapeKind::I:
        return h * b - (b - t) * (h - T(2) * t);
    case ShapeKind::HollowRectangle:
        return h * b - (h - T(2) * t) * (b - T(2) * t);
    case ShapeKind::Circle:
        return r * r * pi;
    case ShapeKind::Tube:
        return r * r * pi - (r - tt) * (r - tt) * pi;
    }
    return T(0);
}

// Offset of the U's centroid from mid-height (negative: the base plate sits at the bottom).
template <class T> T u_offset(const Dims<T>& d, T area) {
    if (area == T(0) || !std::isfinite(area)) return T(0);
    const T base_area = d.t * (d.b - T(2) * d.t);
    return base_area * (-(d.h - d.t) * T(0.5)) / area;
}

template <class T> std::pair<T, T> fibres_of(ShapeKind kind, const Dims<T>& d, T pi) {
    switch (kind) {
    case ShapeKind::Circle:
    case ShapeKind::Tube:
        return {d.r, d.r};
    case ShapeKind::U: {
        // The centroid lies below mid-height, so the tips of the legs are the farthest fibres.
        const T ybar = u_offset(d, area_of(ShapeKind::U, d, pi));
        return {d.h * T(0.5) + std::fabs(ybar), d.b * T(0.5)};
    }
    case ShapeKind::Rectangle:
    case ShapeKind::H:
    case ShapeKind::I:
    case ShapeKind::HollowRectangle:
        break;
    }
    return {d.h * T(0.5), d.b * T(0.5)};
}

Dims<float> dims_f(const SectionDims& d) { return {d.b, d.h, d.t, d.r, d.tt}; }

} // namespace

namespace {

constexpr float kPi = 3.1415927f;

// Powers use the single-precision power function, not repeated products: the two can differ in
// the last bit, and shown values such as 5.208333E-07 for the start-up square must not move.
float pw(float base, float exponent) { return std::pow(base, exponent); }

SecondMoments rectangle(const SectionDims& d) {
    return {d.b * pw(d.h, 3.0f) / 12.0f, d.h * pw(d.b, 3.0f) / 12.0f};
}

SecondMoments u_section(const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    // About mid-height first; the shift to the centroid follows, because the U is not
    // symmetric about that axis and bending happens about the centroid.
    const float iz_mid = 2.0f * t * pw(h, 3.0f) / 12.0f + pw(t, 3.0f) * (b - 2.0f * t) / 12.0f +
                         t * (b - 2.0f * t) * pw((h - t) * 0.5f, 2.0f);
    const float area = section_area(ShapeKind::U, d);
    const float ybar = u_offset(dims_f(d), area);
    const float iz = iz_mid - area * ybar * ybar;
    const float iy = t * pw(b, 3.0f) / 12.0f + pw(t, 3.0f) * 2.0f * (h - t) / 12.0f +
                     2.0f * t * (h - t) * pw((b - t) * 0.5f, 2.0f);
    return {iz, iy};
}

SecondMoments h_section(const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    const float iz = (b - 2.0f * t) * pw(t, 3.0f) / 12.0f + 2.0f * t * pw(h, 3.0f) / 12.0f;
    const float iy = t * pw(b - 2.0f * t, 3.0f) / 12.0f + 2.0f * h * pw(t, 3.0f) / 12.0f +
                     2.0f * h * t * pw((b - t) * 0.5f, 2.0f);
    return {iz, iy};
}

SecondMoments i_section(const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    const float iz = t * pw(h - 2.0f * t, 3.0f) / 12.0f + 2.0f * b * pw(t, 3.0f) / 12.0f +
                     2.0f * b * t * pw((h - t) * 0.5f, 2.0f);
    const float iy = pw(t, 3.0f) * (h - 2.0f * t) / 12.0f + 2.0f * t * pw(b, 3.0f) / 12.0f;
    return {iz, iy};
}

SecondMoments hollow_rectangle(const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    const float iz = b * pw(h, 3.0f) / 12.0f - (b - 2.0f * t) * pw(h - 2.0f * t, 3.0f) / 12.0f;
    const float iy = h * pw(b, 3.0f) / 12.0f - (h - 2.0f * t) * pw(b - 2.0f * t, 3.0f) / 12.0f;
    return {iz, iy};
}

SecondMoments circle(const SectionDims& d) {
    const float i = pw(d.r, 4.0f) * kPi * 0.25f;
    return {i, i};
}

SecondMoments tube(const SectionDims& d) {
    const float i = (pw(d.r, 4.0f) - pw(d.r - d.tt, 4.0f)) * kPi * 0.25f;
    return {i, i};
}

} // namespace

SecondMoments second_moments(ShapeKind kind, const SectionDims& dims) {
    switch (kind) {
    case ShapeKind::Rectangle:
        return rectangle(dims);
    case ShapeKind::U:
        return u_section(dims);
    case ShapeKind::H:
        return h_section(dims);
    case ShapeKind::I:
        return i_section(dims);
    case ShapeKind::HollowRectangle:
        return hollow_rectangle(dims);
    case ShapeKind::Circle:
        return circle(dims);
    case ShapeKind::Tube:
        return tube(dims);
    }
    return {0.0f, 0.0f};
}

float section_area(ShapeKind kind, const SectionDims& d) { return area_of(kind, dims_f(d), kPi); }

double section_area_exact(ShapeKind kind, double b, double h, double t, double r, double tt) {
    return area_of<double>(kind, {b, h, t, r, tt}, std::numbers::pi);
}

ExtremeFibres extreme_fibres(ShapeKind kind, const SectionDims& d) {
    const auto [cy, cz] = fibres_of(kind, dims_f(d), kPi);
    return {cy, cz};
}

ExactFibres extreme_fibres_exact(ShapeKind kind, double b, double h, double t, double r,
                                 double tt) {
    const auto [cy, cz] = fibres_of<double>(kind, {b, h, t, r, tt}, std::numbers::pi);
    return {cy, cz};
}

float max_bending_stress(ShapeKind kind, float mz, float my, const SecondMoments& moments,
                         const ExtremeFibres& fibres) {
    auto term = [](float moment, float fibre, float inertia) {
        if (!(inertia > 0.0f) || !std::isfinite(inertia)) return 0.0f;
        return std::fabs(moment) * fibre / inertia;
    };
    if (kind == ShapeKind::Circle || kind == ShapeKind::Tube)
        return term(std::hypot(mz, my), fibres.cy, moments.iz);
    return term(mz, fibres.cy, moments.iz) + term(my, fibres.cz, moments.iy);
}

} // namespace tv
