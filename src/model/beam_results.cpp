/*
 * Turns a beam problem into its results: the loads are sorted into two bending planes, each
 * plane's curves are sampled at the slices or searched for their extremes, and both planes'
 * moments combine into stress, utilisation and safety factor. The rows and the summary read the
 * planes and not the load list, so collect_planes must run first, as engineering_results does.
 * Plane y bends against iz and plane z against iy throughout. Missing stiffness, section or yield
 * data travels on as not-a-number instead of stopping the calculation.
 */
#include "model/beam_results.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tv {

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Also false for a not-a-number, since every comparison with one fails.
bool positive(double v) { return v > 0 && std::isfinite(v); }

bool is_round(ShapeKind k) { return k == ShapeKind::Circle || k == ShapeKind::Tube; }

// Bending stiffness; not a number for a beam without one, so that no curve claims a value.
double stiffness(double E, double I) { return positive(E) && positive(I) ? E * I : not_a_number; }

// Compares magnitudes but returns the signed extreme: -5 beats 3. On a tie, or when either value
// is not a number, z is returned.
Extreme larger(const Extreme& y, const Extreme& z, bool* y_won) {
    *y_won = std::abs(y.value) > std::abs(z.value);
    return *y_won ? y : z;
}

// Both planes' point forces, couples and part loads: the stretches on which both moments are
// single polynomials.
PlaneLoads all_points(const BeamProblem& p) {
    // Only z's loads that begin or end somewhere are added. Its uniform spread covers the whole
    // beam and starts no new stretch, so this sum serves for finding edges, not for computing
    // moments.
    PlaneLoads both = p.y;
    both.points.insert(both.points.end(), p.z.points.begin(), p.z.points.end());
    both.couples.insert(both.couples.end(), p.z.couples.begin(), p.z.couples.end());
    both.parts.insert(both.parts.end(), p.z.parts.begin(), p.z.parts.end());
    return both;
}

// The stress is |my| ky + |mz| kz (or the resultant) with both moments polynomials on a stretch;
// its largest value lies at the stretch's ends or where its derivative vanishes. For the corner
// rule that is a root of (sy ky my + sz kz mz)' for one choice of the signs.
std::vector<double> stress_turns(const BeamProblem& p, const Poly& my, const Poly& mz, double lo,
                                 double hi) {
    std::vector<double> out;
    // The squared resultant stays a polynomial and has its peaks where the resultant has them; the
    // constant radius does not move them.
    if (is_round(p.shape)) {
        const Poly a = my * (1 / p.iz), b = mz * (1 / p.iy);
        return roots_in((a.times(a) + b.times(b)).derivative(), lo, hi);
    }
    const double ky = p.cy / p.iz, kz = p.cz / p.iy;
    // Opposite sign pairs yield the same roots, which only repeats candidates. The kink where one
    // moment crosses zero needs no search: an absolute value bends upwards there, so it cannot be
    // a peak.
    for (double sy : {1.0, -1.0})
        for (double sz : {1.0, -1.0})
            for (double r : roots_in((my * (sy * ky) + mz * (sz * kz)).derivative(), lo, hi))
                out.push_back(r);
    return out;
}

// Tests the ends and turning points of each stretch, which is enough because the moments are
// single polynomials in between.
Extreme stress_extreme(const BeamProblem& p) {
    Extreme best;
    if (!positive(p.iz) || !positive(p.iy)) return {not_a_number, 0};
    const std::vector<double> edges = stretch_edges(all_points(p), p.length);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double lo = edges[i], hi = edges[i + 1], mid = 0.5 * (lo + hi);
        // The curves are taken at the middle because a couple makes the moment jump at an edge.
        // Each edge is thus judged with the polynomials of both its neighbours. Stiffness 1 will
        // do, as the moment does not depend on it.
        const Poly my = curves_at(p.y, p.length, 1, mid).moment;
        const Poly mz = curves_at(p.z, p.length, 1, mid).moment;
        std::vector<double> candidates{lo, hi};
        for (double r : stress_turns(p, my, mz, lo, hi)) candidates.push_back(r);
        for (double x : candidates) {
            const double s = largest_stress(p, my.at(x), mz.at(x));
            // Of equal stresses the one at the smaller x is reported, whatever the order of the
            // candidates.
            if (s > best.value || (s == best.value && x < best.place)) best = {s, x};
        }
    }
    return best;
}

// L i / N to the picometre, so that it reads as the decimal it stands for: 3 * 0.4 / 100 is
// 0.012, not 0.012000000000000002. Rounding to 1e-12 m moves no slice that matters.
double slice_place(double L, int i, int N) { return std::round(L * i / N * 1e12) / 1e12; }

} // namespace

// Rebuilds both planes from nothing, so a second call does not double the loads. A uniform entry
// holds the total force: 100 N on a 2 m beam becomes a spread of 50 N/m.
void collect_planes(BeamProblem& p) {
    p.y = {};
    p.z = {};
    for (const LoadEntry& l : p.loads) {
        PlaneLoads& plane = l.vertical ? p.y : p.z;
        const double value = l.newtons * l.sign;
        if (l.kind == LoadKind::Uniform)
            plane.spread += value / p.length;
        else if (l.kind == LoadKind::Moment)
            plane.couples.push_back({l.place, value});
        else if (l.kind == LoadKind::Partial)
            plane.parts.push_back({l.place, l.end, value, l.newtons2 * l.sign});
        else
            plane.points.push_back({l.kind == LoadKind::EndOfBeam ? p.length : l.place, value});
    }
    // Weight acts towards negative y, whatever the signs of the loads.
    if (p.own_weight) p.y.spread -= p.own_weight_per_metre;
}

// A cornered section has a point at full distance in both directions, so the two parts add up. A
// round one has none: with my / iz = 3 and mz / iy = 4 the stress is 5 r, not 7 r. The result
// carries no sign.
double largest_stress(const BeamProblem& p, double my, double mz) {
    if (!positive(p.iz) || !positive(p.iy)) return not_a_number;
    if (is_round(p.shape)) return std::hypot(my / p.iz, mz / p.iy) * p.r;
    return std::abs(my) * p.cy / p.iz + std::abs(mz) * p.cz / p.iy;
}

double utilisation_of(const BeamProblem& p, double stress) {
    return positive(p.yield_stress) ? stress / p.yield_stress : not_a_number;
}

namespace {

ResultRow row_of(const BeamProblem& p, double x, const PlaneCurves& y, const PlaneCurves& z) {
    ResultRow r;
    r.x = x;
    r.deflection_y = y.deflection.at(x);
    r.deflection_z = z.deflection.at(x);
    r.slope_y = y.slope.at(x);
    r.slope_z = z.slope.at(x);
    r.shear_y = y.shear.at(x);
    r.shear_z = z.shear.at(x);
    r.moment_y = y.moment.at(x);
    r.moment_z = z.moment.at(x);
    r.stress = largest_stress(p, r.moment_y, r.moment_z);
    r.utilisation = utilisation_of(p, r.stress);
    return r;
}

} // namespace

// N slices give N + 1 rows, both ends included; fewer than one slice gives none.
std::vector<ResultRow> result_rows(const BeamProblem& p) {
    std::vector<ResultRow> rows;
    if (p.slices < 1) return rows;
    rows.reserve(static_cast<std::size_t>(p.slices) + 1);
    CurveWalker y(p.y, p.length, stiffness(p.emod, p.iz));
    CurveWalker z(p.z, p.length, stiffness(p.emod, p.iy));
    for (int i = 0; i <= p.slices; ++i) {
        // The ends skip the rounding so that the last row lies exactly at the tip: a length of 1/3
        // m would otherwise end at 0.333333333333.
        const double x = i == 0 ? 0 : i == p.slices ? p.length : slice_place(p.length, i, p.slices);
        const PlaneCurves& cy = y.at(x);
        rows.push_back(row_of(p, x, cy, z.at(x)));
    }
    return rows;
}

ResultsSummary summarise(const BeamProblem& p) {
    ResultsSummary s;
    const double L = p.length, EIz = stiffness(p.emod, p.iz), EIy = stiffness(p.emod, p.iy);
    s.reaction_y = clamp_reaction(p.y, L);
    s.reaction_z = clamp_reaction(p.z, L);
    s.deflection_y = curve_extreme(p.y, L, EIz, Curve::Deflection);
    s.deflection_z = curve_extreme(p.z, L, EIy, Curve::Deflection);
    s.slope_y = curve_extreme(p.y, L, EIz, Curve::Slope);
    s.slope_z = curve_extreme(p.z, L, EIy, Curve::Slope);
    // Shear and moment of a beam clamped at one end follow from the loads alone, so they stay
    // numbers even when the material's stiffness is missing.
    s.shear_y = curve_extreme(p.y, L, 1, Curve::Shear);
    s.shear_z = curve_extreme(p.z, L, 1, Curve::Shear);
    s.moment_y = curve_extreme(p.y, L, 1, Curve::Moment);
    s.moment_z = curve_extreme(p.z, L, 1, Curve::Moment);
    // This is the larger of the two planes' extremes, whereas the tip displacement below is their
    // resultant: 3 mm and 4 mm at the tip give 5 mm.
    s.deflection = larger(s.deflection_y, s.deflection_z, &s.deflection_vertical);
    if (L > 0) {
        s.tip_deflection_y = deflection_at(p.y, L, EIz, L);
        s.tip_deflection_z = deflection_at(p.z, L, EIy, L);
        s.tip_slope_y = slope_at(p.y, L, EIz, L);
        s.tip_slope_z = slope_at(p.z, L, EIy, L);
        s.tip_displacement = std::hypot(s.tip_deflection_y, s.tip_deflection_z);
    }
    s.stress = stress_extreme(p);
    s.utilisation = utilisation_of(p, s.stress.value);
    // An unloaded beam has utilisation 0 and keeps the field's initial value instead of an
    // infinite factor. A utilisation of 0.5 gives a factor of 2.
    if (s.utilisation > 0 && std::isfinite(s.utilisation)) s.safety_factor = 1 / s.utilisation;
    return s;
}

namespace {

// Bit for bit: 0 and -0 are two problems (a typed -0 is written back as typed), and a problem
// holding a not-a-number is the same as itself.
bool same(double a, double b) {
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// What was typed counts as well as what it converts to, so 1 kN and 1000 N are different loads.
bool same_load(const LoadEntry& a, const LoadEntry& b) {
    return a.kind == b.kind && same(a.typed, b.typed) && a.unit == b.unit &&
           a.direction == b.direction && same(a.place_typed, b.place_typed) &&
           a.place_unit == b.place_unit && same(a.newtons, b.newtons) && same(a.place, b.place) &&
           same(a.typed2, b.typed2) && same(a.newtons2, b.newtons2) &&
           same(a.end_typed, b.end_typed) && a.end_unit == b.end_unit && same(a.end, b.end) &&
           a.vertical == b.vertical && a.sign == b.sign;
}

} // namespace

// Loads are compared in order, so the same loads listed differently make another problem. The
// planes y and z are left out because collect_planes derives them.
bool same_problem(const BeamProblem& a, const BeamProblem& b) {
    if (a.loads.size() != b.loads.size()) return false;
    for (std::size_t i = 0; i < a.loads.size(); ++i)
        if (!same_load(a.loads[i], b.loads[i])) return false;
    return a.material == b.material && same(a.emod, b.emod) &&
           same(a.yield_stress, b.yield_stress) && same(a.density, b.density) &&
           a.shape == b.shape && same(a.b, b.b) && same(a.h, b.h) && same(a.t, b.t) &&
           same(a.r, b.r) && same(a.tt, b.tt) && same(a.iz, b.iz) && same(a.iy, b.iy) &&
           same(a.cy, b.cy) && same(a.cz, b.cz) && same(a.length, b.length) &&
           a.slices == b.slices && a.own_weight == b.own_weight &&
           same(a.own_weight_per_metre, b.own_weight_per_metre);
}

// Works on its own copy, so the caller's problem keeps its planes as they were. The summary is
// made before the move, which leaves the local problem unusable.
EngineeringResults engineering_results(BeamProblem problem) {
    collect_planes(problem);
    EngineeringResults r;
    r.summary = summarise(problem);
    r.problem = std::move(problem);
    return r;
}

// The names are string literals: the caller must not free them. A value outside the enumerators
// gives an empty text, not null.
const char* shape_name(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Rectangle:
        return "solid rectangle";
    case ShapeKind::U:
        return "U-section";
    case ShapeKind::H:
        return "H-section";
    case ShapeKind::I:
        return "I-section";
    case ShapeKind::HollowRectangle:
        return "hollow rectangle";
    case ShapeKind::Circle:
        return "solid circle";
    case ShapeKind::Tube:
        return "tube";
    }
    return "";
}

} // namespace tv
