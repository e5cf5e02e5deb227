// Closed-form contributions of single loads to the bending of a cantilever.
//
// Owns: the per-load deflection, rotation and bending-moment formulas for a beam clamped at
// x = 0 and free at x = L, in single precision.
// Must not touch: the scene, the load list or any state; callers read the loads and add up
// the increments themselves.
//
// The arithmetic is kept in float and in a fixed evaluation order so that a run reproduces the
// same single-precision numbers every time; do not "simplify" the expressions.
#pragma once

namespace tv {

/// What one load adds to a slice: deflection in metres, rotation (slope) in radians.
struct BendingIncrement {
    float deflection;
    float rotation;
};

// Inline: the run evaluates these for every slice and every load.

// Every product and quotient below is written left to right exactly as it is evaluated; the
// sign is applied last (or where it stands), as a float.

/// Point force F (N) at the free end x = L (m), seen at section x (m).
/// E in Pa, I in m^4, s = +1 or -1 (direction along the plane's axis).
inline BendingIncrement end_load_increment(float F, float x, float L, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    const float deflection = x * (F * x) * (3.0f * L - x) / (6.0f * E * I) * sign;
    const float rotation = F * x * (2.0f * L - x) / (2.0f * E * I) * sign;
    return {deflection, rotation};
}

/// Point force F (N) at x = a (m) from the clamp, seen at section x (m).
/// E in Pa, I in m^4, s = +1 or -1.
inline BendingIncrement middle_load_increment(float F, float x, float a, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    if (x < a) {
        const float deflection = x * x * F * (3.0f * a - x) / (6.0f * E * I) * sign;
        const float rotation = F * x * (2.0f * a - x) / (2.0f * E * I) * sign;
        return {deflection, rotation};
    }
    // Beyond the load the beam stays straight: constant slope, linearly growing deflection.
    const float deflection = a * a * F * (3.0f * x - a) / (6.0f * E * I) * sign;
    const float rotation = a * a * F / (2.0f * E * I) * sign;
    return {deflection, rotation};
}

namespace detail {

// x^2 + 6 L^2 - 4 L x, shared by the uniform load and the own weight.
inline float uniform_deflection_shape(float x, float L) {
    return x * x + 6.0f * (L * L) - 4.0f * L * x;
}

// x^2 + 3 L^2 - 3 L x
inline float uniform_rotation_shape(float x, float L) {
    return x * x + 3.0f * (L * L) - 3.0f * L * x;
}

} // namespace detail

/// Load of w (N/m) spread over the whole length L (m), seen at section x (m).
/// The caller converts the total force to w = F / L first. E in Pa, I in m^4, s = +1 or -1.
inline BendingIncrement uniform_load_increment(float w, float x, float L, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    const float deflection =
        w * (x * x) * detail::uniform_deflection_shape(x, L) / (24.0f * E * I) * sign;
    const float rotation = w * x * sign * detail::uniform_rotation_shape(x, L) / (6.0f * E * I);
    return {deflection, rotation};
}

/// The beam's own weight w (N/m, positive: mass * 9.81 / L), always downwards, in the
/// vertical plane with Iz (m^4). E in Pa.
inline BendingIncrement own_weight_increment(float w, float x, float L, float E, float Iz) {
    const float deflection =
        w * (x * x) * detail::uniform_deflection_shape(x, L) / (-24.0f * E * Iz);
    const float rotation = w * x * (-1.0f) * detail::uniform_rotation_shape(x, L) / (6.0f * E * Iz);
    return {deflection, rotation};
}

/// Bending moment (N m, signed like s) at section x (m) of an end force F (N) on length L (m).
inline float end_load_moment(float F, float x, float L, int s) {
    return static_cast<float>(s) * F * (L - x);
}

/// Bending moment (N m) at section x (m) of a point force F (N) at a (m); zero beyond a.
inline float middle_load_moment(float F, float x, float a, int s) {
    if (x < a) return static_cast<float>(s) * F * (a - x);
    return 0.0f;
}

/// Bending moment (N m) at section x (m) of a spread load w (N/m) on length L (m).
inline float uniform_load_moment(float w, float x, float L, int s) {
    const float arm = L - x;
    return static_cast<float>(s) * w * (arm * arm) / 2.0f;
}

/// A couple M (N m, positive) at x = a (m) from the clamp, seen at section x (m); s = -1 when
/// it turns the free end down (or to the left). It bends the beam between the clamp and a with
/// a constant curvature s M / (E I); beyond a the beam runs straight:
///   x <= a: v = s M x^2 / (2 E I),      theta = s M x / (E I)
///   x >= a: v = s M a (2x - a) / (2 E I), theta = s M a / (E I)
inline BendingIncrement moment_load_increment(float M, float x, float a, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    if (x <= a) {
        const float deflection = M * (x * x) / (2.0f * E * I) * sign;
        const float rotation = M * x / (E * I) * sign;
        return {deflection, rotation};
    }
    const float deflection = M * a * (2.0f * x - a) / (2.0f * E * I) * sign;
    const float rotation = M * a / (E * I) * sign;
    return {deflection, rotation};
}

/// Bending moment (N m) at section x (m) of a couple M (N m) at a (m); zero beyond a. The couple
/// adds no shear: the clamp holds it.
inline float moment_load_moment(float M, float x, float a, int s) {
    if (x < a) return static_cast<float>(s) * M;
    return 0.0f;
}

/// A load whose intensity runs linearly from p1 at its start u to p2 at u + d (N/m): its moments
/// about u, m_k = integral of q(t) (t - u)^k dt over the load, k = 0 ... 3:
///   m0 = d (p1 + p2) / 2, m1 = d^2 (p1 + 2 p2) / 6, m2 = d^3 (p1 + 3 p2) / 12,
///   m3 = d^4 (p1 + 4 p2) / 20.
struct LinearLoadMoments {
    float m0, m1, m2, m3;
};

inline LinearLoadMoments linear_load_moments(float p1, float p2, float d) {
    const float d2 = d * d;
    return {d * (p1 + p2) / 2.0f, d2 * (p1 + 2.0f * p2) / 6.0f, d2 * d * (p1 + 3.0f * p2) / 12.0f,
            d2 * d2 * (p1 + 4.0f * p2) / 20.0f};
}

namespace detail {

// The intensity of a part load q1 at a ... q2 at b at a place t between them.
inline float intensity_at(float q1, float q2, float a, float b, float t) {
    return q1 + (q2 - q1) * ((t - a) / (b - a));
}

} // namespace detail

/// A part load from a to b (m) whose intensity runs linearly from q1 at a to q2 at b (N/m),
/// seen at section x (m); E in Pa, I in m^4, s = +1 or -1.
///
/// Each strip q(t) dt is a point force at t, so the closed forms are the point force's
/// integrated over the load, split at x. The part beyond x (t >= x, from u to b, moments m_k
/// about u) adds
///   v = x^2 ((3u - x) m0 + 3 m1) / (6 E I),  theta = x ((2u - x) m0 + 2 m1) / (2 E I);
/// the part behind x (t <= x, from a to u', moments m_k about a) adds, with
/// T2 = integral q t^2 dt = a^2 m0 + 2a m1 + m2 and T3 = integral q t^3 dt = a^3 m0 + 3a^2 m1 +
/// 3a m2 + m3,
///   v = (3x T2 - T3) / (6 E I),  theta = T2 / (2 E I).
inline BendingIncrement partial_load_increment(float q1, float q2, float a, float b, float x,
                                               float E, float I, int s) {
    const float sign = static_cast<float>(s);
    const float EI = E * I;
    float deflection = 0, rotation = 0;
    if (x < b) { // the part beyond x
        const float u = x > a ? x : a;
        const float pu = x > a ? detail::intensity_at(q1, q2, a, b, x) : q1;
        const LinearLoadMoments m = linear_load_moments(pu, q2, b - u);
        deflection += x * x * ((3.0f * u - x) * m.m0 + 3.0f * m.m1) / (6.0f * EI);
        rotation += x * ((2.0f * u - x) * m.m0 + 2.0f * m.m1) / (2.0f * EI);
    }
    if (x > a) { // the part behind x
        const float w = x < b ? x : b;
        const float pw = x < b ? detail::intensity_at(q1, q2, a, b, x) : q2;
        const LinearLoadMoments m = linear_load_moments(q1, pw, w - a);
        const float t2 = a * a * m.m0 + 2.0f * a * m.m1 + m.m2;
        const float t3 = a * a * a * m.m0 + 3.0f * a * a * m.m1 + 3.0f * a * m.m2 + m.m3;
        deflection += (3.0f * x * t2 - t3) / (6.0f * EI);
        rotation += t2 / (2.0f * EI);
    }
    return {deflection * sign, rotation * sign};
}

/// Bending moment (N m) at section x (m) of the part load above: the strips beyond x, each
/// q(t) dt (t - x), which is (u - x) m0 + m1 over the part from u = max(x, a) to b.
inline float partial_load_moment(float q1, float q2, float a, float b, float x, int s) {
    if (!(x < b)) return 0.0f;
    const float u = x > a ? x : a;
    const float pu = x > a ? detail::intensity_at(q1, q2, a, b, x) : q1;
    const LinearLoadMoments m = linear_load_moments(pu, q2, b - u);
    return static_cast<float>(s) * ((u - x) * m.m0 + m.m1);
}

} // namespace tv
