// Shear, bending moment, slope and deflection along a cantilever, the clamp's reactions and the
// exact extremes of each, in double precision, one plane at a time.
//
// Owns: the closed forms of a clamped beam under point forces and a load spread over its whole
// length, as polynomials in x on the stretches between the forces.
// Must not touch: the scene, the load list's controls or the controller (callers hand in the
// loads in newtons and metres).
//
// Conventions: x runs from the clamp (0) to the free end (L). A force is signed along the
// plane's axis (+ up in the vertical plane, + to the right in the horizontal one).
//   shear   V(x) = the loads beyond x (point forces at a > x, the spread loads over (x, L])
//   moment  M(x) = sum over a > x of P (a - x), plus w (L - x)^2 / 2, plus every couple C at
//           a > x, plus the integral of q(t) (t - x) over the part loads beyond x
//   EI v''(x) = M(x); slope = v'(x)
// The clamp's reactions balance the loads: force -V(0), moment -M(0).
#pragma once

#include "model/polynomial.h"

#include <vector>

namespace tv {

/// A point force of `value` N at `place` m from the clamp (the free end's force sits at L).
struct PointForce {
    double place = 0;
    double value = 0;
};

/// A couple of `value` N m at `place` m from the clamp, signed as the curvature it gives the
/// beam between the clamp and its place (+ bends the free end up or to the right).
struct PointMoment {
    double place = 0;
    double value = 0;
};

/// A load from `start` to `end` m whose intensity runs linearly from `q1` to `q2` N/m, signed
/// like a force.
struct PartLoad {
    double start = 0, end = 0;
    double q1 = 0, q2 = 0;
};

/// The loads of one plane: point forces, couples, part loads and one load spread evenly over
/// the whole length (`spread` N/m, the sum of the spread forces and, in the vertical plane, the
/// own weight).
struct PlaneLoads {
    std::vector<PointForce> points;
    double spread = 0;
    std::vector<PointMoment> couples{};
    std::vector<PartLoad> parts{};
};

/// Whether a plane carries any load of any kind.
inline bool carries_load(const PlaneLoads& l) {
    return !l.points.empty() || l.spread != 0 || !l.couples.empty() || !l.parts.empty();
}

enum class Curve { Shear, Moment, Slope, Deflection };

/// The four curves of one plane on one stretch of the beam, as polynomials in x.
struct PlaneCurves {
    Poly shear;      ///< N
    Poly moment;     ///< N m
    Poly slope;      ///< rad
    Poly deflection; ///< m

    const Poly& of(Curve curve) const;
};

/// The curves that hold at `x` (length L m, bending stiffness EI N m^2). A point force at
/// exactly x counts as behind it (the shear just beyond it), as the run treats a slice there.
PlaneCurves curves_at(const PlaneLoads& loads, double L, double EI, double x);

/// The same curves for places visited in ascending order, each stretch's polynomials built
/// once (a run's rows visit hundreds of places on a handful of stretches).
class CurveWalker {
  public:
    CurveWalker(const PlaneLoads& loads, double L, double EI);
    /// curves_at(loads, L, EI, x); `x` must not be smaller than the place asked before.
    const PlaneCurves& at(double x);

  private:
    const PlaneLoads& loads_;
    double L_, EI_;
    std::vector<double> edges_;
    std::size_t stretch_ = 0;
    bool cached_ = false;
    PlaneCurves curves_;
};

double shear_at(const PlaneLoads& loads, double L, double x);
double moment_at(const PlaneLoads& loads, double L, double x);
double slope_at(const PlaneLoads& loads, double L, double EI, double x);
double deflection_at(const PlaneLoads& loads, double L, double EI, double x);

/// What the clamp holds in one plane: force (N, signed like the loads) and moment (N m).
/// Point forces and couples at the clamp (place 0) are held by it; forces placed before the
/// clamp (a < 0) lie off the beam and do not count. A part load q1 ... q2 over a ... b gives the
/// clamp R = (q1 + q2)(b - a) / 2 and R a + (b - a)^2 (q1 + 2 q2) / 6.
struct ClampReaction {
    double force = 0;
    double moment = 0;
};
ClampReaction clamp_reaction(const PlaneLoads& loads, double L);

/// The places where the curves change formula: 0, every point force, couple and part load's
/// start and end strictly inside (0, L), and L, ascending and without repeats. Nothing for a length
/// that is not a positive number.
std::vector<double> stretch_edges(const PlaneLoads& loads, double L);

/// A signed value and where it is reached.
struct Extreme {
    double value = 0; ///< signed; the largest in magnitude
    double place = 0; ///< m from the clamp
};

/// The largest value in magnitude of one curve over [0, L], found exactly: at the ends of every
/// stretch (both sides of a point force, where the shear jumps) and where the curve's
/// derivative vanishes inside a stretch. Ties keep the place nearest the clamp.
Extreme curve_extreme(const PlaneLoads& loads, double L, double EI, Curve curve);

} // namespace tv
