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

/// Point force F (N) at the free end x = L (m), seen at section x (m).
/// E in Pa, I in m^4, s = +1 or -1 (direction along the plane's axis).
BendingIncrement end_load_increment(float F, float x, float L, float E, float I, int s);

/// Point force F (N) at x = a (m) from the clamp, seen at section x (m).
/// E in Pa, I in m^4, s = +1 or -1.
BendingIncrement middle_load_increment(float F, float x, float a, float E, float I, int s);

/// Load of w (N/m) spread over the whole length L (m), seen at section x (m).
/// The caller converts the total force to w = F / L first. E in Pa, I in m^4, s = +1 or -1.
BendingIncrement uniform_load_increment(float w, float x, float L, float E, float I, int s);

/// The beam's own weight w (N/m, positive: mass * 9.81 / L), always downwards, in the
/// vertical plane with Iz (m^4). E in Pa.
BendingIncrement own_weight_increment(float w, float x, float L, float E, float Iz);

/// Bending moment (N m, signed like s) at section x (m) of an end force F (N) on length L (m).
float end_load_moment(float F, float x, float L, int s);

/// Bending moment (N m) at section x (m) of a point force F (N) at a (m); zero beyond a.
float middle_load_moment(float F, float x, float a, int s);

/// Bending moment (N m) at section x (m) of a spread load w (N/m) on length L (m).
float uniform_load_moment(float w, float x, float L, int s);

} // namespace tv
