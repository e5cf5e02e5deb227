#include "model/beam_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace tv;

constexpr double kRel = 1e-12;

void expect_rel(double expected, double actual, const std::string& what) {
    EXPECT_NEAR(actual, expected, kRel * std::max(1.0, std::abs(expected))) << what;
}

LoadEntry load(LoadKind kind, double newtons, bool vertical, int sign, double place = 0) {
    LoadEntry l;
    l.kind = kind;
    l.newtons = newtons;
    l.vertical = vertical;
    l.sign = sign;
    l.place = place;
    return l;
}

// The largest stress of `p` among n + 1 evenly spaced places.
double sampled_stress(const BeamProblem& p, int n) {
    double sampled = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = p.length * i / n;
        sampled = std::max(
            sampled, largest_stress(p, moment_at(p.y, p.length, x), moment_at(p.z, p.length, x)));
    }
    return sampled;
}

// A 0.4 m aluminium beam of 50 mm square section, as the app starts.
BeamProblem start_problem() {
    BeamProblem p;
    p.emod = 69e9;
    p.yield_stress = 95e6;
    p.density = 2700;
    p.b = p.h = 0.05;
    p.iz = p.iy = 0.05 * 0.05 * 0.05 * 0.05 / 12;
    p.cy = p.cz = 0.025;
    p.length = 0.4;
    p.slices = 10;
    return p;
}

// Shear, moment and reactions of every load kind alone, in all four directions, against the
// hand formulas: V(x) = sum of the loads beyond x, M(x) = sum of P (a - x) + w (L - x)^2 / 2.
TEST(BeamStatics, EachLoadKindInEveryDirectionMatchesHandForms) {
    const double L = 0.4, F = 250, a = 0.15;
    struct Dir {
        bool vertical;
        int sign;
    };
    const Dir dirs[] = {{true, -1}, {true, 1}, {false, 1}, {false, -1}};
    struct Kind {
        LoadKind kind;
        double place;
    };
    const Kind kinds[] = {{LoadKind::EndOfBeam, L}, {LoadKind::Middle, a}, {LoadKind::Uniform, 0}};
    for (const Kind& k : kinds)
        for (const Dir& d : dirs) {
            BeamProblem p = start_problem();
            p.loads = {load(k.kind, F, d.vertical, d.sign, k.place)};
            collect_planes(p);
            const PlaneLoads& on = d.vertical ? p.y : p.z;
            const PlaneLoads& off = d.vertical ? p.z : p.y;
            const double P = F * d.sign, w = P / L;
            const std::string what = "kind " + std::to_string(static_cast<int>(k.kind)) +
                                     (d.vertical ? " y " : " z ") + std::to_string(d.sign);
            for (double x : {0.0, 0.1, 0.2999, 0.4}) {
                double V = 0, M = 0;
                if (k.kind == LoadKind::Uniform) {
                    V = w * (L - x);
                    M = w * (L - x) * (L - x) / 2;
                } else if (k.place > x) {
                    V = P;
                    M = P * (k.place - x);
                }
                expect_rel(V, shear_at(on, L, x), what + " shear at " + std::to_string(x));
                expect_rel(M, moment_at(on, L, x), what + " moment at " + std::to_string(x));
                EXPECT_EQ(shear_at(off, L, x), 0) << what;
            }
            const ClampReaction r = clamp_reaction(on, L);
            const double arm = k.kind == LoadKind::Uniform ? L / 2 : k.place;
            expect_rel(-P, r.force, what + " reaction force");
            expect_rel(-P * arm, r.moment, what + " reaction moment");
            EXPECT_EQ(clamp_reaction(off, L).force, 0) << what;
        }
}

// Every kind at once in both planes with the own weight: the clamp balances the loads, and
// -R equals V(0) and -M(0).
TEST(BeamStatics, MixedLoadsWithOwnWeightAreInEquilibrium) {
    BeamProblem p = start_problem();
    p.own_weight = true;
    p.own_weight_per_metre = 2700 * 0.0025 * 9.81;
    p.loads = {load(LoadKind::EndOfBeam, 100, true, -1), load(LoadKind::Middle, 40, true, 1, 0.1),
               load(LoadKind::Uniform, 30, false, 1), load(LoadKind::Middle, 70, false, -1, 0.3),
               load(LoadKind::Uniform, 12, true, -1)};
    collect_planes(p);
    const double L = 0.4, wg = p.own_weight_per_metre;
    const double sum_y = -100 + 40 - 12 - wg * L, sum_z = 30 - 70;
    const double mom_y = -100 * L + 40 * 0.1 - 12 * L / 2 - wg * L * L / 2;
    const double mom_z = 30 * L / 2 - 70 * 0.3;
    const ResultsSummary s = summarise(p);
    expect_rel(0, s.reaction_y.force + sum_y, "vertical force balance");
    expect_rel(0, s.reaction_z.force + sum_z, "horizontal force balance");
    expect_rel(-mom_y, s.reaction_y.moment, "vertical clamp moment");
    expect_rel(-mom_z, s.reaction_z.moment, "horizontal clamp moment");
    expect_rel(-shear_at(p.y, L, 0), s.reaction_y.force, "R = -V(0)");
    expect_rel(-moment_at(p.z, L, 0), s.reaction_z.moment, "clamp moment = -M(0)");
    // Between the middle forces of the two planes: only the loads beyond 0.2 count.
    expect_rel(-100 - 12 * 0.5 - wg * 0.2, shear_at(p.y, L, 0.2), "vertical shear at 0.2");
    expect_rel(30 * 0.5 - 70, shear_at(p.z, L, 0.2), "horizontal shear at 0.2");
    expect_rel(-100 * 0.2 - (12 / L + wg) * 0.04 / 2, moment_at(p.y, L, 0.2), "moment at 0.2");
}

// The slopes and deflections in double agree with the textbook free-end values.
TEST(BeamStatics, DeflectionAndSlopeMatchTextbookFreeEnds) {
    const double L = 0.4, EI = 69e9 * 5.2083333333e-7, F = -250, a = 0.15, w = -300;
    const PlaneLoads end{{{L, F}}, 0}, mid{{{a, F}}, 0}, spread{{}, w};
    expect_rel(F * L * L * L / (3 * EI), deflection_at(end, L, EI, L), "end deflection");
    expect_rel(F * L * L / (2 * EI), slope_at(end, L, EI, L), "end slope");
    expect_rel(F * a * a * (3 * L - a) / (6 * EI), deflection_at(mid, L, EI, L), "middle");
    expect_rel(F * a * a / (2 * EI), slope_at(mid, L, EI, 0.3), "slope past a is constant");
    expect_rel(w * L * L * L * L / (8 * EI), deflection_at(spread, L, EI, L), "spread deflection");
    expect_rel(w * L * L * L / (6 * EI), slope_at(spread, L, EI, L), "spread slope");
}

// The maxima are found exactly, also between the slices: where the moment turns inside a
// stretch, on the near side of a point force where the shear jumps, and at the clamp.
TEST(BeamStatics, ExtremesAreExactWhereTheCurvesTurnOrJump) {
    const double L = 2, P = 100, W = 2 * P;
    // Up at the free end, twice as much spread downwards: M(0) = 0, the moment peaks inside at
    // L - P / w with P^2 / (2 w).
    const PlaneLoads turning{{{L, P}}, -W / L};
    const Extreme m = curve_extreme(turning, L, 1, Curve::Moment);
    expect_rel(P * P / (2 * (W / L)), m.value, "interior moment peak");
    expect_rel(L - P / (W / L), m.place, "its place");
    // Down at 0.5, up at the end with less: the shear's largest magnitude is just short of 0.5.
    const PlaneLoads jump{{{0.5, -300}, {L, 100}}, 0};
    const Extreme v = curve_extreme(jump, L, 1, Curve::Shear);
    expect_rel(-200, v.value, "shear before the middle force");
    expect_rel(0, v.place, "from the clamp");
    const Extreme mv = curve_extreme(jump, L, 1, Curve::Moment);
    expect_rel(-300 * 0 + 100 * (L - 0.5), mv.value, "moment peaks at the middle force");
    expect_rel(0.5, mv.place, "its place");
    // Up at the end, a little less than enough spread downwards to bring the slope back to
    // zero at the tip: the deflection's extreme is found to the last digits of a fine sampling.
    const PlaneLoads dip{{{L, P}}, -280.0 / L};
    const Extreme d = curve_extreme(dip, L, 1, Curve::Deflection);
    double sampled = 0;
    for (int i = 0; i <= 200000; ++i)
        sampled = std::max(sampled, std::abs(deflection_at(dip, L, 1, L * i / 200000)));
    EXPECT_GE(std::abs(d.value), sampled * (1 - 1e-12));
    EXPECT_LE(std::abs(d.value), sampled * (1 + 1e-9));
    expect_rel(deflection_at(dip, L, 1, d.place), d.value, "value at its place");
}

// A part load and a couple in double precision: over the whole length with q1 = q2 = w the
// part load is the spread load w; a triangle falling from q at the clamp gives a parabolic
// shear q (L - x)^2 / 2L and a cubic moment q (L - x)^3 / 6L; a couple C at a holds the
// moment at C before a and nothing beyond, and the clamp takes -C and no force.
TEST(BeamStatics, PartLoadsAndCouplesMatchHandForms) {
    const double L = 2, w = -150, q = 400, C = 90, a = 0.7, EI = 3e5;
    PlaneLoads even, spread, triangle, couple;
    even.parts = {{0, L, w, w}};
    spread.spread = w;
    triangle.parts = {{0, L, q, 0}};
    couple.couples = {{a, C}};
    for (double x : {0.0, 0.3, 0.7, 1.1, 1.9999, 2.0}) {
        const std::string at = " at " + std::to_string(x);
        for (Curve c : {Curve::Shear, Curve::Moment, Curve::Slope, Curve::Deflection})
            expect_rel(curves_at(spread, L, EI, x).of(c).at(x),
                       curves_at(even, L, EI, x).of(c).at(x),
                       "even part load, curve " + std::to_string(static_cast<int>(c)) + at);
        const double u = L - x;
        expect_rel(q * u * u / (2 * L), shear_at(triangle, L, x), "triangle's shear" + at);
        expect_rel(q * u * u * u / (6 * L), moment_at(triangle, L, x), "triangle's moment" + at);
        EXPECT_EQ(shear_at(couple, L, x), 0) << at;
        expect_rel(x < a ? C : 0, moment_at(couple, L, x), "couple's moment" + at);
    }
    expect_rel(q * std::pow(L, 4) / (30 * EI), deflection_at(triangle, L, EI, L), "triangle tip");
    expect_rel(C * a * (2 * L - a) / (2 * EI), deflection_at(couple, L, EI, L), "couple tip");
    const ClampReaction t = clamp_reaction(triangle, L), m = clamp_reaction(couple, L);
    expect_rel(-q * L / 2, t.force, "triangle's reaction");
    expect_rel(-q * L * L / 6, t.moment, "triangle's clamp moment");
    EXPECT_EQ(m.force, 0);
    expect_rel(-C, m.moment, "couple's clamp moment");
    // The moment's largest value is the jump's near side; the edges split the stretches there.
    const Extreme e = curve_extreme(couple, L, EI, Curve::Moment);
    expect_rel(C, e.value, "largest moment");
    EXPECT_EQ(e.place, 0);
    const PlaneLoads both{{}, 0, {{a, C}}, {{0.2, 1.5, q, 0}}};
    EXPECT_EQ(stretch_edges(both, L), (std::vector<double>{0, 0.2, a, 1.5, L}));
}

// A couple in one plane and a part load in the other both count in the largest stress: the
// couple's jump splits the stretches on which the stress is a polynomial.
TEST(BeamStress, CouplesAndPartLoadsOfEitherPlaneSplitTheStretches) {
    for (bool couple_vertical : {true, false}) {
        BeamProblem p = start_problem();
        LoadEntry c = load(LoadKind::Moment, 60, couple_vertical, 1, 0.1);
        LoadEntry part = load(LoadKind::Partial, 300, !couple_vertical, -1, 0.25);
        part.newtons2 = 900;
        part.end = 0.4;
        p.loads = {c, part, load(LoadKind::EndOfBeam, 40, couple_vertical, -1)};
        const EngineeringResults r = engineering_results(p);
        const double sampled = sampled_stress(r.problem, 40000);
        const std::string what = couple_vertical ? "couple in y" : "couple in z";
        EXPECT_GE(r.summary.stress.value, sampled * (1 - 1e-12)) << what;
        EXPECT_LE(r.summary.stress.value, sampled * (1 + 1e-4)) << what;
    }
}

// The largest stress: corners add both planes for the rectangle, the round bar takes the
// resultant; a load at the free end peaks at the clamp, which no slice reaches.
TEST(BeamStress, CornerAndRoundRulesAndThePeakAtTheClamp) {
    BeamProblem rect = start_problem();
    const double M = 50, c = 0.025, I = rect.iz;
    expect_rel(2 * M * c / I, largest_stress(rect, M, -M), "rectangle, equal moments");
    BeamProblem round = rect;
    round.shape = ShapeKind::Circle;
    round.r = 0.03;
    round.iz = round.iy = std::pow(0.03, 4) * std::numbers::pi / 4;
    expect_rel(std::sqrt(2.0) * M * 0.03 / round.iz, largest_stress(round, M, -M),
               "circle, resultant");
    expect_rel(M * 0.03 / round.iz, largest_stress(round, 0, M), "circle, one plane");

    rect.loads = {load(LoadKind::EndOfBeam, 1000, true, -1)};
    const EngineeringResults r = engineering_results(rect);
    const double peak = 1000 * 0.4 * c / I;
    expect_rel(peak, r.summary.stress.value, "largest stress");
    EXPECT_EQ(r.summary.stress.place, 0);
    expect_rel(peak / 95e6, r.summary.utilisation, "utilisation");
    ASSERT_TRUE(r.summary.safety_factor);
    expect_rel(95e6 / peak, *r.summary.safety_factor, "safety factor");
    const std::vector<ResultRow> rows = result_rows(r.problem);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.front().x, 0);
    expect_rel(peak, rows.front().stress, "the clamp row");
    EXPECT_EQ(rows.back().x, 0.4);
    expect_rel(-1000 * std::pow(0.4, 3) / (3 * 69e9 * I), rows.back().deflection_y, "tip");
    expect_rel(-1000 * 0.4 * 0.4 / (2 * 69e9 * I), rows.back().slope_y, "tip slope");
}

// On a round tube the stress follows the resultant of both planes' moments, whose peak can lie
// between the slices and away from the clamp.
TEST(BeamStress, ResultantPeakOfTwoPlanesOnARoundBarIsFoundBetweenSlices) {
    BeamProblem p = start_problem();
    p.shape = ShapeKind::Tube;
    p.r = 0.03;
    p.iz = p.iy = (std::pow(0.03, 4) - std::pow(0.02, 4)) * std::numbers::pi / 4;
    // Up at the end, spread down over the length: the vertical moment vanishes at the clamp
    // and peaks inside; a small sideways end force keeps the resultant's peak inside too.
    p.loads = {load(LoadKind::EndOfBeam, 100, true, 1), load(LoadKind::Uniform, 200, true, -1),
               load(LoadKind::EndOfBeam, 1, false, 1)};
    const EngineeringResults r = engineering_results(p);
    const double sampled = sampled_stress(r.problem, 100000);
    EXPECT_GE(r.summary.stress.value, sampled * (1 - 1e-12));
    EXPECT_LE(r.summary.stress.value, sampled * (1 + 1e-8));
    EXPECT_GT(r.summary.stress.place, 0.1);
}

TEST(BeamStress, NoLoadMeansNoStressAndNoSafetyFactor) {
    BeamProblem p = start_problem();
    const EngineeringResults r = engineering_results(p);
    EXPECT_EQ(r.summary.stress.value, 0);
    EXPECT_FALSE(r.summary.safety_factor);
    p.yield_stress = 0;
    p.loads = {load(LoadKind::EndOfBeam, 10, true, -1)};
    EXPECT_TRUE(std::isnan(engineering_results(p).summary.utilisation));
    p = start_problem();
    p.iz = 0;
    p.loads = {load(LoadKind::EndOfBeam, 10, true, -1)};
    const EngineeringResults stiffless = engineering_results(p);
    EXPECT_TRUE(std::isnan(stiffless.summary.stress.value));
    EXPECT_TRUE(std::isnan(result_rows(stiffless.problem).back().deflection_y));
    EXPECT_FALSE(stiffless.summary.safety_factor);
}

TEST(Polynomial, RootsOfAQuarticOnAnInterval) {
    // (x - 0.1)(x - 0.2)(x - 0.7)(x + 1)
    Poly q;
    q.c = {1, 1, 0, 0, 0}; // x + 1
    Poly r;
    r.c = {-0.1, 1, 0, 0, 0};
    Poly s;
    s.c = {-0.2, 1, 0, 0, 0};
    Poly t;
    t.c = {-0.7, 1, 0, 0, 0};
    const Poly quartic = q.times(r).times(s).times(t);
    const std::vector<double> roots = roots_in(quartic, 0, 1);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[0], 0.1, 1e-14);
    EXPECT_NEAR(roots[1], 0.2, 1e-14);
    EXPECT_NEAR(roots[2], 0.7, 1e-14);
    EXPECT_TRUE(roots_in(quartic, 0.3, 0.6).empty());
    EXPECT_TRUE(roots_in(Poly{}, 0, 1).empty());
}

} // namespace

namespace {

// Every field a person enters, changed alone, makes another problem; so does the sign of a
// zero (a typed -0 is written back as typed). A problem is the same as its copy, a
// not-a-number in it included.
TEST(SameProblem, EveryEnteredFieldCountsToTheBit) {
    BeamProblem base = start_problem();
    base.loads.push_back(load(LoadKind::Middle, 100, true, -1, 0.2));
    base.loads.back().unit = "N";
    base.loads.back().direction = "Downwards";
    BeamProblem copy = base;
    EXPECT_TRUE(same_problem(base, copy));
    copy.yield_stress = base.yield_stress = std::nan("");
    EXPECT_TRUE(same_problem(base, copy));

    using Change = void (*)(BeamProblem&);
    const std::pair<const char*, Change> changes[] = {
        {"material", [](BeamProblem& p) { p.material = "Steel"; }},
        {"emod", [](BeamProblem& p) { p.emod = std::nextafter(p.emod, 0.0); }},
        {"density", [](BeamProblem& p) { p.density = 7850; }},
        {"shape", [](BeamProblem& p) { p.shape = ShapeKind::Circle; }},
        {"b", [](BeamProblem& p) { p.b = 0.06; }},
        {"h", [](BeamProblem& p) { p.h = 0.06; }},
        {"t", [](BeamProblem& p) { p.t = -0.0; }},
        {"r", [](BeamProblem& p) { p.r = 0.01; }},
        {"tt", [](BeamProblem& p) { p.tt = 0.01; }},
        {"iz", [](BeamProblem& p) { p.iz *= 2; }},
        {"iy", [](BeamProblem& p) { p.iy *= 2; }},
        {"cy", [](BeamProblem& p) { p.cy = 0.03; }},
        {"cz", [](BeamProblem& p) { p.cz = 0.03; }},
        {"length", [](BeamProblem& p) { p.length = 0.5; }},
        {"slices", [](BeamProblem& p) { p.slices = 11; }},
        {"own weight", [](BeamProblem& p) { p.own_weight = true; }},
        {"own weight per metre", [](BeamProblem& p) { p.own_weight_per_metre = 1; }},
        {"one more load", [](BeamProblem& p) { p.loads.push_back(p.loads.back()); }},
        {"no load", [](BeamProblem& p) { p.loads.clear(); }},
        {"kind", [](BeamProblem& p) { p.loads[0].kind = LoadKind::EndOfBeam; }},
        {"typed", [](BeamProblem& p) { p.loads[0].typed = -0.0; }},
        {"unit", [](BeamProblem& p) { p.loads[0].unit = "KN"; }},
        {"direction", [](BeamProblem& p) { p.loads[0].direction = "Upwards"; }},
        {"place typed", [](BeamProblem& p) { p.loads[0].place_typed = 20; }},
        {"place unit", [](BeamProblem& p) { p.loads[0].place_unit = "cm"; }},
        {"newtons", [](BeamProblem& p) { p.loads[0].newtons = 101; }},
        {"place", [](BeamProblem& p) { p.loads[0].place = 0.3; }},
        {"typed2", [](BeamProblem& p) { p.loads[0].typed2 = 1; }},
        {"newtons2", [](BeamProblem& p) { p.loads[0].newtons2 = 1; }},
        {"end typed", [](BeamProblem& p) { p.loads[0].end_typed = 1; }},
        {"end unit", [](BeamProblem& p) { p.loads[0].end_unit = "m"; }},
        {"end", [](BeamProblem& p) { p.loads[0].end = 0.3; }},
        {"plane", [](BeamProblem& p) { p.loads[0].vertical = false; }},
        {"sign", [](BeamProblem& p) { p.loads[0].sign = 1; }},
    };
    for (const auto& [what, change] : changes) {
        BeamProblem other = base;
        change(other);
        EXPECT_FALSE(same_problem(base, other)) << what;
    }
}

} // namespace
