#include "model/section.h"

#include <cmath>

namespace tv {

namespace {

constexpr float kPi = 3.1415927f;

// Powers use the single-precision power function, not repeated products: the two can differ in
// the last bit, and shown values such as 5.208333E-07 for the start-up square must not move.
float pw(float base, float exponent) { return std::pow(base, exponent); }

SecondMoments rectangle(const SectionDims& d) {
    return {d.b * pw(d.h, 3.0f) / 12.0f, d.h * pw(d.b, 3.0f) / 12.0f};
}

// Offset of the U's centroid from mid-height (negative: the base plate sits at the bottom).
// Legs 2 t h are centred at mid-height, the base plate t (b - 2t) at -(h - t) / 2.
float u_centroid_offset(const SectionDims& d, float area) {
    if (area == 0.0f || !std::isfinite(area)) return 0.0f;
    const float base_area = d.t * (d.b - 2.0f * d.t);
    return base_area * (-(d.h - d.t) * 0.5f) / area;
}

SecondMoments u_section(const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    // About mid-height first; the shift to the centroid follows, because the U is not
    // symmetric about that axis and bending happens about the centroid.
    const float iz_mid = 2.0f * t * pw(h, 3.0f) / 12.0f + pw(t, 3.0f) * (b - 2.0f * t) / 12.0f +
                         t * (b - 2.0f * t) * pw((h - t) * 0.5f, 2.0f);
    const float area = section_area(ShapeKind::U, d);
    const float ybar = u_centroid_offset(d, area);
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

float section_area(ShapeKind kind, const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t, r = d.r, tt = d.tt;
    switch (kind) {
    case ShapeKind::Rectangle:
        return h * b;
    case ShapeKind::U:
    case ShapeKind::H:
        return h * b - (h - t) * (b - 2.0f * t);
    case ShapeKind::I:
        return h * b - (b - t) * (h - 2.0f * t);
    case ShapeKind::HollowRectangle:
        return h * b - (h - 2.0f * t) * (b - 2.0f * t);
    case ShapeKind::Circle:
        return r * r * kPi;
    case ShapeKind::Tube:
        return r * r * kPi - (r - tt) * (r - tt) * kPi;
    }
    return 0.0f;
}

ExtremeFibres extreme_fibres(ShapeKind kind, const SectionDims& d) {
    switch (kind) {
    case ShapeKind::Circle:
    case ShapeKind::Tube:
        return {d.r, d.r};
    case ShapeKind::U: {
        // The centroid lies below mid-height, so the tips of the legs are the farthest fibres.
        const float ybar = u_centroid_offset(d, section_area(ShapeKind::U, d));
        return {d.h * 0.5f + std::fabs(ybar), d.b * 0.5f};
    }
    case ShapeKind::Rectangle:
    case ShapeKind::H:
    case ShapeKind::I:
    case ShapeKind::HollowRectangle:
        break;
    }
    return {d.h * 0.5f, d.b * 0.5f};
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
