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

} // namespace tv
