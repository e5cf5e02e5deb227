#include "platform/float_sin_cos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tv {
namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The floats the program always had: the library's double sines, rounded.
void expect_the_library_s(double x) {
    const SinCos t = float_sin_cos(x);
    EXPECT_EQ(bits(t.sin), bits(static_cast<float>(std::sin(x)))) << std::hexfloat << x;
    EXPECT_EQ(bits(t.cos), bits(static_cast<float>(std::cos(x)))) << std::hexfloat << x;
}

// The halfway point between the float `f` > 0 and the next one up.
double halfway_above(float f) {
    return (static_cast<double>(f) + std::nextafter(f, 2 * f + 1)) / 2;
}

TEST(FloatSinCos, GivesTheLibrarysFloatsToTheBitEverywhere) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double limit = sin_cos_near_limit;
    std::vector<double> xs = {0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              0x1p-150, // where the sine's float becomes zero
                              0x1p-149,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              1e-9,
                              limit,
                              std::nextafter(limit, 0.0),
                              std::nextafter(limit, inf),
                              3.14159265358979323846 / 4,
                              1.0,
                              3.14159265358979323846,
                              1e300,
                              std::numeric_limits<double>::max(),
                              inf,
                              std::numeric_limits<double>::quiet_NaN()};
    for (std::size_t i = 0, n = xs.size(); i < n; ++i) xs.push_back(-xs[i]);

    std::mt19937_64 random(2024);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    for (int i = 0; i < 60000; ++i) xs.push_back(uniform(-1.25 * limit, 1.25 * limit));
    for (int i = 0; i < 10000; ++i) xs.push_back(uniform(-10, 10));
    // Down through the subnormals of double.
    for (int i = 0; i < 20000; ++i)
        xs.push_back(std::copysign(std::exp2(uniform(-1074, 1)), uniform(-1, 1)));
    // The half angles of slice turns: float degrees, turned as Quat::from_euler does.
    for (int i = 0; i < 20000; ++i) {
        const auto degrees = static_cast<float>(uniform(-100, 100));
        xs.push_back(degrees * (3.14159265358979323846 / 180.0) * 0.5);
    }
    for (double x : xs) {
        expect_the_library_s(x);
        // The bound the polynomials' floats rest on holds against this library.
        if (std::abs(x) <= limit) {
            const SinCosNear near = sin_cos_near(x);
            EXPECT_LE(std::abs(near.sin - std::sin(x)), std::abs(near.sin) * sin_cos_near_error)
                << std::hexfloat << x;
            EXPECT_LE(std::abs(near.cos - std::cos(x)), near.cos * sin_cos_near_error)
                << std::hexfloat << x;
        }
    }
}

// Angles whose sine or cosine lies within a few ulp of double of a halfway point between two
// floats: there the polynomial's float and the library's may differ, and the library decides.
TEST(FloatSinCos, NextToAHalfwayPointTheLibraryDecides) {
    std::mt19937_64 random(7);
    int declined = 0, polynomial_wrong = 0;
    for (bool sine : {true, false}) {
        std::uniform_real_distribution<float> values(sine ? 0.001f : 0.71f, sine ? 0.7f : 0.999f);
        for (int i = 0; i < 300; ++i) {
            const double h = halfway_above(values(random));
            double x = sine ? std::asin(h) : std::acos(h);
            for (int k = 0; k < 4; ++k) x = std::nextafter(x, 0.0);
            for (int k = 0; k < 9; ++k, x = std::nextafter(x, 1.0)) {
                expect_the_library_s(x);
                const SinCosNear near = sin_cos_near(x);
                const double r = sine ? near.sin : near.cos;
                const double y = sine ? std::sin(x) : std::cos(x);
                if (!floats_of_all_within(sine ? SinCosNear{r, 0.5} : SinCosNear{0.5, r},
                                          sin_cos_near_error))
                    ++declined;
                if (static_cast<float>(r) != static_cast<float>(y)) ++polynomial_wrong;
            }
        }
    }
    // The library was asked, and the polynomial's own float would have been wrong somewhere.
    EXPECT_GT(declined, 0);
    EXPECT_GT(polynomial_wrong, 0);
}

TEST(FloatSinCos, AFloatStandsOnlyWhereNoRoundingBoundaryIsNear) {
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        double r, relative;
        bool stands;
        float f; // when it stands
    };
    const double half_up = halfway_above(0.3f);
    const double half_below_one = 1 - 0x1p-25; // the spacing halves below a power of two
    const Case cases[] = {
        {0.3f, 1e-12, true, 0.3f},
        {-0.3f, 1e-12, true, -0.3f},
        {half_up, 0, false, 0},
        {half_up - 1e-15, 1e-14, false, 0},
        {half_up - 1e-15, 1e-15, true, 0.3f},
        {-(half_up + 1e-15), 1e-15, true, -std::nextafter(0.3f, 1.0f)},
        {half_below_one + 0x1p-40, 0x1p-39, false, 0},
        {half_below_one + 0x1p-48, 0x1p-51, true, 1.0f},
        {half_below_one - 0x1p-48, 0x1p-51, true, std::nextafter(1.0f, 0.0f)},
        {1 + 0x1p-24, 0, false, 0}, // halfway above 1
        {0x1.8p-149, 0, false, 0},  // halfway between the two smallest subnormals
        {0x1.4p-149, 1e-10, true, tiny},
        {0x1.2p-150, 1e-10, true, tiny}, // just above halfway to zero
        {0x1p-151, 0, false, 0},         // a zero's sign is not for us to say
        {-0x1p-151, 0, false, 0},
        {0.0, 0, false, 0},
        {1e-3, 2, false, 0},
        {1e300, 0, false, 0},
        {std::numeric_limits<double>::infinity(), 0, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, false, 0},
    };
    // Either of the two decides, beside a value that stands on its own.
    for (const Case& c : cases) {
        for (bool first : {true, false}) {
            const SinCosNear r = first ? SinCosNear{c.r, 0.5} : SinCosNear{0.5, c.r};
            const std::optional<SinCos> f = floats_of_all_within(r, c.relative);
            ASSERT_EQ(f.has_value(), c.stands) << std::hexfloat << c.r << " " << c.relative;
            if (f) {
                EXPECT_EQ(bits(first ? f->sin : f->cos), bits(c.f)) << std::hexfloat << c.r;
                EXPECT_EQ(first ? f->cos : f->sin, 0.5f);
            }
        }
    }
}

// Four angles at once: in whichever lane it stands, an angle gets float_sin_cos's floats where the
// polynomials vouch for them (or it is zero), and is left to the library everywhere else.
TEST(FloatSinCos, FourAnglesAtOnceAnswerAsEachWouldAlone) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> xs = {0.0,
                              -0.0,
                              1e-300,
                              0x1p-151,
                              0x1.2p-150,
                              0.1,
                              0.3,
                              -0.7,
                              sin_cos_near_limit,
                              std::nextafter(sin_cos_near_limit, inf),
                              1.0,
                              1e300,
                              inf,
                              -inf,
                              std::numeric_limits<double>::quiet_NaN()};
    // Sines and cosines next to a halfway point between floats.
    for (float f : {0.3f, 0.01f, 0.55f})
        for (double x0 : {std::asin(halfway_above(f)), std::acos(halfway_above(f + 0.4f))}) {
            double x = x0;
            for (int k = 0; k < 3; ++k) x = std::nextafter(x, 0.0);
            for (int k = 0; k < 7; ++k, x = std::nextafter(x, 1.0)) xs.push_back(x);
        }
    std::mt19937_64 random(11);
    int declined = 0;
    for (double x : xs)
        for (int lane = 0; lane < 4; ++lane) {
            double four[4];
            for (double& other : four)
                other = std::uniform_real_distribution<double>(-0.78, 0.78)(random);
            four[lane] = x;
            const SinCos4 t = float_sin_cos_near(sin_cos_detail::Doubles{four[0], four[1]},
                                                 sin_cos_detail::Doubles{four[2], four[3]});
            const bool alone =
                x == 0 || (std::abs(x) <= sin_cos_near_limit &&
                           floats_of_all_within(sin_cos_near(x), sin_cos_near_error));
            EXPECT_EQ(t.answered[lane] != 0, alone) << std::hexfloat << x << " in lane " << lane;
            declined += !alone;
            if (t.answered[lane]) {
                EXPECT_EQ(bits(t.sin[lane]), bits(static_cast<float>(std::sin(x))))
                    << std::hexfloat << x << " in lane " << lane;
                EXPECT_EQ(bits(t.cos[lane]), bits(static_cast<float>(std::cos(x))))
                    << std::hexfloat << x << " in lane " << lane;
            }
        }
    EXPECT_GT(declined, 40); // the halfway points were near enough
}

} // namespace
} // namespace tv
