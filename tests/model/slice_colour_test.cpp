/*
 * Pins the colour ramps that turn a deflection or a yield ratio into RGBA. Each case feeds numbers
 * to a colour function and hands the result to one shared helper, which compares the four
 * channels. The channels may lie below 0 or above 1, and the expectations keep those raw values.
 * Inputs without a usable ratio, such as a zero maximum or a NaN, must still give a definite
 * colour.
 */
#include "model/slice_colour.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Compares with a small float tolerance. The expectations don't end the test, so one wrong channel
// still lets the others report.
void expect_colour(tv::Color expected, tv::Color got, const char* what) {
    EXPECT_FLOAT_EQ(got.r, expected.r) << what;
    EXPECT_FLOAT_EQ(got.g, expected.g) << what;
    EXPECT_FLOAT_EQ(got.b, expected.b) << what;
    EXPECT_FLOAT_EQ(got.a, expected.a) << what;
}

TEST(DeflectionColour, BlueToGreenToRedAlongTheBeam) {
    struct Case {
        const char* what;
        float pos, max;
        tv::Color colour;
    };
    // The colour follows pos / max: -0.001 / -0.004 is 0.25, where red is 2 * 0.25 - 1 = -0.5 and
    // blue is its negative.
    const Case cases[] = {
        {"clamp", 0.0f, -0.004f, {-1.0f, 0.0f, 1.0f, 1.0f}},
        {"quarter", -0.001f, -0.004f, {-0.5f, 0.5f, 0.5f, 1.0f}},
        {"half", -0.002f, -0.004f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"three quarters", -0.003f, -0.004f, {0.5f, 0.5f, -0.5f, 1.0f}},
        {"maximum", -0.004f, -0.004f, {1.0f, 0.0f, -1.0f, 1.0f}},
        {"maximum upwards", 0.004f, 0.004f, {1.0f, 0.0f, -1.0f, 1.0f}},
        // Bent against the overall maximum: the signed ratio is negative, so green rises past 1.
        {"opposite sign", 0.003f, -0.004f, {0.5f, 1.5f, -0.5f, 1.0f}},
    };
    for (const Case& c : cases)
        expect_colour(c.colour, tv::deflection_colour(c.pos, c.max), c.what);
}

TEST(DeflectionColour, NoMaximumColoursAsAtTheClamp) {
    const tv::Color clamp{-1.0f, 0.0f, 1.0f, 1.0f};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    expect_colour(clamp, tv::deflection_colour(0.0f, 0.0f), "0 / 0");
    expect_colour(clamp, tv::deflection_colour(0.001f, 0.0f), "x / 0");
    expect_colour(clamp, tv::deflection_colour(-0.001f, -0.0f), "x / -0");
    // This ratio is NaN although the maximum isn't zero, so a check for zero alone would miss it.
    expect_colour(clamp, tv::deflection_colour(inf, inf), "inf / inf");
    expect_colour(clamp, tv::deflection_colour(nan, 0.01f), "nan");
}

TEST(YieldColour, GreenUnstressedRedAtYield) {
    expect_colour({0.0f, 1.0f, 0.0f, 1.0f}, tv::yield_colour(0.0f), "unstressed");
    expect_colour({0.25f, 0.75f, 0.0f, 1.0f}, tv::yield_colour(0.25f), "quarter");
    expect_colour({1.0f, 0.0f, 0.0f, 1.0f}, tv::yield_colour(1.0f), "at yield");
    // Green is one minus the ratio, here 1 - 1.5 = -0.5.
    expect_colour({1.5f, -0.5f, 0.0f, 1.0f}, tv::yield_colour(1.5f), "past yield, unclamped");
    expect_colour({0.0f, 1.0f, 0.0f, 1.0f},
                  tv::yield_colour(std::numeric_limits<float>::quiet_NaN()), "nan");
    expect_colour({0.0f, 1.0f, 0.0f, 1.0f},
                  tv::yield_colour(std::numeric_limits<float>::infinity()), "inf");
}

} // namespace
