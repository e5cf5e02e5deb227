#include "model/cantilever.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using tv::BendingIncrement;

// Single precision carries ~7 digits; each formula chains about ten roundings on terms that
// never cancel badly (the polynomials are sums of squares plus a positive rest), so 1e-5 of
// the value is ample while a wrong coefficient or power is off by far more.
constexpr double kRelTol = 1e-5;

void expect_close(double expected, float actual, const std::string& what) {
    EXPECT_NEAR(actual, expected, kRelTol * std::abs(expected)) << what;
}

// A beam that looks like the start-up problem: 0.4 m aluminium, 50 mm square.
constexpr float kE = 69e9f;
constexpr float kI = 5.208333e-7f;
constexpr float kL = 0.4f;

// Free-end values of the textbook cantilever cases, in double.
TEST(CantileverFreeEnd, MatchesTextbookFormulas) {
    const double E = kE, I = kI, L = kL;
    const float F = 250.0f;
    const double f = F;
    const float a = 0.15f;
    const double ad = a;
    const float w = F / kL;
    const double wd = w;

    struct Case {
        const char* name;
        BendingIncrement got;
        double deflection, rotation;
    };
    const Case cases[] = {
        {"end load", tv::end_load_increment(F, kL, kL, kE, kI, 1), f * L * L * L / (3 * E * I),
         f * L * L / (2 * E * I)},
        {"middle load, past a", tv::middle_load_increment(F, kL, a, kE, kI, 1),
         f * ad * ad * (3 * L - ad) / (6 * E * I), f * ad * ad / (2 * E * I)},
        // Just short of a the loaded stretch is itself a cantilever of length a loaded at its tip.
        {"middle load, before a",
         tv::middle_load_increment(F, std::nextafter(a, 0.0f), a, kE, kI, 1),
         f * ad * ad * ad / (3 * E * I), f * ad * ad / (2 * E * I)},
        {"uniform load", tv::uniform_load_increment(w, kL, kL, kE, kI, 1),
         wd * L * L * L * L / (8 * E * I), wd * L * L * L / (6 * E * I)},
        {"own weight", tv::own_weight_increment(w, kL, kL, kE, kI),
         -wd * L * L * L * L / (8 * E * I), -wd * L * L * L / (6 * E * I)},
    };
    for (const Case& c : cases) {
        expect_close(c.deflection, c.got.deflection, std::string(c.name) + " deflection");
        expect_close(c.rotation, c.got.rotation, std::string(c.name) + " rotation");
    }
}

TEST(CantileverFreeEnd, SignFollowsDirection) {
    const BendingIncrement down = tv::end_load_increment(100.0f, kL, kL, kE, kI, -1);
    EXPECT_LT(down.deflection, 0.0f);
    EXPECT_LT(down.rotation, 0.0f);
    const BendingIncrement up = tv::uniform_load_increment(100.0f, kL, kL, kE, kI, 1);
    EXPECT_GT(up.deflection, 0.0f);
    EXPECT_GT(up.rotation, 0.0f);
}

// Along the beam the slope is the integral of M / (E I) and the deflection the integral of the
// slope (v(x) = integral of (x - xi) M(xi) / (E I)). Integrating the moment functions in double
// checks the interior shape of every increment, which the free-end values alone cannot, and
// ties the moments used for stresses to the deflections.
struct Integrated {
    double deflection, rotation;
};

Integrated integrate_moment(const std::function<double(double)>& moment, double x,
                            std::vector<double> kinks, double EI) {
    // Simpson is exact for the cubic integrands here as long as no panel straddles a kink; a
    // part load's quartic integrands leave far less than the tolerance. The ends are read a
    // millionth inside, so that a couple's jump at a kink is seen from the panel's own side.
    auto simpson = [&](double lo, double hi, auto&& f) {
        const int n = 64;
        const double h = (hi - lo) / n, inside = 1e-6 * (hi - lo);
        double sum = f(lo + inside) + f(hi - inside);
        for (int i = 1; i < n; ++i) sum += f(lo + i * h) * (i % 2 ? 4 : 2);
        return sum * h / 3;
    };
    auto both = [&](auto&& f) {
        double sum = 0, from = 0;
        for (double kink : kinks)
            if (kink > from && kink < x) {
                sum += simpson(from, kink, f);
                from = kink;
            }
        return sum + simpson(from, x, f);
    };
    const double rot = both([&](double xi) { return moment(xi); }) / EI;
    const double defl = both([&](double xi) { return (x - xi) * moment(xi); }) / EI;
    return {defl, rot};
}

TEST(CantileverAlongBeam, IncrementsIntegrateTheirMoments) {
    const float F = 180.0f, a = 0.25f, w = 430.0f;
    const double EI = double(kE) * double(kI);
    for (const float x : {0.01f, 0.1f, 0.2f, 0.2499f, 0.25f, 0.3f, 0.4f}) {
        for (const int s : {1, -1}) {
            const std::string at = " at x = " + std::to_string(x) + ", s = " + std::to_string(s);

            auto end = integrate_moment(
                [&](double xi) { return tv::end_load_moment(F, float(xi), kL, s); }, x, {}, EI);
            const BendingIncrement e = tv::end_load_increment(F, x, kL, kE, kI, s);
            expect_close(end.deflection, e.deflection, "end deflection" + at);
            expect_close(end.rotation, e.rotation, "end rotation" + at);

            auto mid = integrate_moment(
                [&](double xi) { return tv::middle_load_moment(F, float(xi), a, s); }, x, {a}, EI);
            const BendingIncrement m = tv::middle_load_increment(F, x, a, kE, kI, s);
            expect_close(mid.deflection, m.deflection, "middle deflection" + at);
            expect_close(mid.rotation, m.rotation, "middle rotation" + at);

            auto uni = integrate_moment(
                [&](double xi) { return tv::uniform_load_moment(w, float(xi), kL, s); }, x, {}, EI);
            const BendingIncrement u = tv::uniform_load_increment(w, x, kL, kE, kI, s);
            expect_close(uni.deflection, u.deflection, "uniform deflection" + at);
            expect_close(uni.rotation, u.rotation, "uniform rotation" + at);
        }
    }
}

TEST(CantileverMoments, VanishAtTheFreeEndAndBeyondTheLoad) {
    EXPECT_EQ(tv::end_load_moment(10.0f, kL, kL, -1), 0.0f);
    EXPECT_EQ(tv::uniform_load_moment(10.0f, kL, kL, 1), 0.0f);
    EXPECT_EQ(tv::middle_load_moment(10.0f, 0.3f, 0.2f, 1), 0.0f);
    EXPECT_FLOAT_EQ(tv::middle_load_moment(10.0f, 0.0f, 0.2f, -1), -2.0f);
    EXPECT_FLOAT_EQ(tv::uniform_load_moment(10.0f, 0.0f, 2.0f, 1), 20.0f);
}

TEST(CantileverSuperposition, OppositeEqualLoadsCancelExactly) {
    for (const float x : {0.004f, 0.2f, 0.4f}) {
        const BendingIncrement up = tv::end_load_increment(75.0f, x, kL, kE, kI, 1);
        const BendingIncrement down = tv::end_load_increment(75.0f, x, kL, kE, kI, -1);
        EXPECT_EQ(up.deflection + down.deflection, 0.0f);
        EXPECT_EQ(up.rotation + down.rotation, 0.0f);
    }
}

TEST(CantileverSuperposition, TwoLoadsAtOnePointAddUp) {
    for (const float x : {0.1f, 0.3f, 0.4f}) {
        const BendingIncrement one = tv::middle_load_increment(30.0f, x, 0.2f, kE, kI, -1);
        const BendingIncrement two = tv::middle_load_increment(50.0f, x, 0.2f, kE, kI, -1);
        const BendingIncrement sum = tv::middle_load_increment(80.0f, x, 0.2f, kE, kI, -1);
        expect_close(sum.deflection, one.deflection + two.deflection, "deflection");
        expect_close(sum.rotation, one.rotation + two.rotation, "rotation");
    }
}

TEST(CantileverSuperposition, OwnWeightIsADownwardUniformLoad) {
    // The own weight is written with its sign inside the formula; it must still be the very same
    // number as a uniform load pointing down, or the two would not cancel an equal upward load.
    for (const float x : {0.004f, 0.13f, 0.4f}) {
        const BendingIncrement own = tv::own_weight_increment(26.5f, x, kL, kE, kI);
        const BendingIncrement down = tv::uniform_load_increment(26.5f, x, kL, kE, kI, -1);
        EXPECT_EQ(own.deflection, down.deflection);
        EXPECT_EQ(own.rotation, down.rotation);
    }
}

TEST(CantileverMiddleLoad, ContinuousAtTheLoadPoint) {
    for (const float a : {0.05f, 0.2f, 0.37f}) {
        const BendingIncrement before =
            tv::middle_load_increment(120.0f, std::nextafter(a, 0.0f), a, kE, kI, 1);
        const BendingIncrement at = tv::middle_load_increment(120.0f, a, a, kE, kI, 1);
        expect_close(at.deflection, before.deflection, "deflection at a = " + std::to_string(a));
        expect_close(at.rotation, before.rotation, "rotation at a = " + std::to_string(a));
    }
}

TEST(CantileverMiddleLoad, SlopeStaysConstantPastTheLoad) {
    const BendingIncrement p = tv::middle_load_increment(120.0f, 0.3f, 0.2f, kE, kI, 1);
    const BendingIncrement q = tv::middle_load_increment(120.0f, 0.4f, 0.2f, kE, kI, 1);
    EXPECT_EQ(p.rotation, q.rotation);
    expect_close(double(p.rotation) * 0.1, q.deflection - p.deflection, "linear growth");
}

// A couple and a part load along the beam: the slope and deflection integrate their moment
// functions, on both sides of a place and across a load's ends, both ways round.
TEST(CantileverSpanLoads, IncrementsIntegrateTheirMoments) {
    const double EI = double(kE) * double(kI);
    struct Part {
        float q1, q2, a, b;
    };
    const Part parts[] = {
        {300, 300, 0.1f, 0.3f}, {0, 500, 0, kL}, {800, 0, 0.05f, 0.25f}, {200, 700, 0.15f, 0.4f}};
    const float M = 45.0f, a = 0.22f;
    for (const float x : {0.01f, 0.1f, 0.2f, 0.22f, 0.3f, 0.4f})
        for (const int s : {1, -1}) {
            const std::string at = " at x = " + std::to_string(x) + ", s = " + std::to_string(s);
            auto couple = integrate_moment(
                [&](double xi) { return tv::moment_load_moment(M, float(xi), a, s); }, x, {a}, EI);
            const BendingIncrement c = tv::moment_load_increment(M, x, a, kE, kI, s);
            expect_close(couple.deflection, c.deflection, "moment deflection" + at);
            expect_close(couple.rotation, c.rotation, "moment rotation" + at);
            for (const Part& l : parts) {
                const std::string which = " of " + std::to_string(l.q1) + " ... " +
                                          std::to_string(l.q2) + " over " + std::to_string(l.a) +
                                          " ... " + std::to_string(l.b) + at;
                auto part = integrate_moment(
                    [&](double xi) {
                        return tv::partial_load_moment(l.q1, l.q2, l.a, l.b, float(xi), s);
                    },
                    x, {l.a, l.b}, EI);
                const BendingIncrement p =
                    tv::partial_load_increment(l.q1, l.q2, l.a, l.b, x, kE, kI, s);
                expect_close(part.deflection, p.deflection, "part load deflection" + which);
                expect_close(part.rotation, p.rotation, "part load rotation" + which);
            }
        }
}

// The free ends of the textbook cases: a part load over the whole length with q1 = q2 = w is
// the uniform load w; a triangle growing to q at the free end deflects it 11 q L^4 / 120 EI and
// turns it q L^3 / 8 EI, one falling from q at the clamp q L^4 / 30 EI and q L^3 / 24 EI; a
// couple M at a lifts the tip M a (2L - a) / 2 EI, and a couple at the clamp does nothing.
TEST(CantileverSpanLoads, FreeEndsMatchTextbookFormulas) {
    const double E = kE, I = kI, L = kL, EI = E * I;
    const float w = 600.0f, M = 45.0f, a = 0.1f;
    const BendingIncrement uniform = tv::uniform_load_increment(w, kL, kL, kE, kI, -1);
    struct Case {
        const char* what;
        BendingIncrement got;
        double deflection, rotation;
    };
    const Case cases[] = {
        {"even part load over the length", tv::partial_load_increment(w, w, 0, kL, kL, kE, kI, -1),
         uniform.deflection, uniform.rotation},
        {"triangle growing to the free end", tv::partial_load_increment(0, w, 0, kL, kL, kE, kI, 1),
         11 * w * std::pow(L, 4) / (120 * EI), w * std::pow(L, 3) / (8 * EI)},
        {"triangle falling from the clamp", tv::partial_load_increment(w, 0, 0, kL, kL, kE, kI, 1),
         w * std::pow(L, 4) / (30 * EI), w * std::pow(L, 3) / (24 * EI)},
        {"couple inside", tv::moment_load_increment(M, kL, a, kE, kI, 1),
         M * double(a) * (2 * L - double(a)) / (2 * EI), M * double(a) / EI},
        {"couple at the free end", tv::moment_load_increment(M, kL, kL, kE, kI, -1),
         -M * L * L / (2 * EI), -M * L / EI},
    };
    for (const Case& c : cases) {
        expect_close(c.deflection, c.got.deflection, std::string(c.what) + ": deflection");
        expect_close(c.rotation, c.got.rotation, std::string(c.what) + ": rotation");
    }
    const BendingIncrement at_clamp = tv::moment_load_increment(M, kL, 0, kE, kI, 1);
    EXPECT_EQ(at_clamp.deflection, 0.0f);
    EXPECT_EQ(at_clamp.rotation, 0.0f);
    // The moment curve jumps by the couple at its place and adds nothing beyond it.
    EXPECT_FLOAT_EQ(tv::moment_load_moment(M, std::nextafter(a, 0.0f), a, -1), -M);
    EXPECT_EQ(tv::moment_load_moment(M, a, a, -1), 0.0f);
}

} // namespace
