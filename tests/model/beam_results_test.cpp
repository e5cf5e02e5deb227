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
    double sampled = 0;
    for (int i = 0; i <= 100000; ++i) {
        const double x = 0.4 * i / 100000;
        sampled = std::max(sampled, largest_stress(r.problem, moment_at(r.problem.y, 0.4, x),
                                                   moment_at(r.problem.z, 0.4, x)));
    }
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
