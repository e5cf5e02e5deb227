/*
 * Pins the conversion of typed lengths, forces and locations to metres and newtons, and of
 * direction captions to a sign and a plane. The unit is picked by an index or by the exact caption
 * text, and an unknown one yields an empty optional instead of a default. Results are compared
 * with exact equality, so a conversion that is off by one float step fails.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The inputs 30, 77 and 3 are chosen where dividing by 10, 100 or 1000 and multiplying by the
// float reciprocal (0.1f, 0.01f, 0.001f, 9.81f / 1000) give different floats, so the
// expectations pin the operation itself, not just the scale.

TEST(LengthFromUnit, DividesByTheUnitOfEachIndex) {
    struct Case {
        float typed;
        int index;
        float metres;
    };
    // Indices 0 to 3 divide by 1, 10, 100 and 1000, so 25 at index 2 is 25 / 100 = 0.25.
    const Case cases[] = {
        {2.5f, 0, 2.5f},    {77.0f, 1, 77.0f / 10.0f},   {30.0f, 2, 30.0f / 100.0f},
        {25.0f, 2, 0.25f},  {30.0f, 3, 30.0f / 1000.0f}, {77.0f, 3, 77.0f / 1000.0f},
        {-4.0f, 2, -0.04f},
    };
    for (const Case& c : cases) {
        const auto got = tv::length_from_unit(c.typed, c.index);
        // Must end the test when the optional is empty, because the next line dereferences it.
        ASSERT_TRUE(got.has_value()) << c.typed << " index " << c.index;
        EXPECT_EQ(*got, c.metres) << c.typed << " index " << c.index;
    }
}

TEST(LengthFromUnit, UnknownIndexChangesNothing) {
    // These are the direct neighbours of the valid range 0 to 3.
    EXPECT_FALSE(tv::length_from_unit(1.0f, -1).has_value());
    EXPECT_FALSE(tv::length_from_unit(1.0f, 4).has_value());
}

TEST(ForceFromCaption, ConvertsToNewtonsWithItsSuffix) {
    struct Case {
        float typed;
        const char* caption;
        float newtons;
        const char* suffix;
    };
    // The gram rows multiply first and divide second: 3 * 9.81 / 1000. Grouping the constants
    // first can change the last bit. The suffix is the caption with a leading space.
    const Case cases[] = {
        {7.0f, "N", 7.0f, " N"},
        {2.0f, "KN", 2000.0f, " KN"},
        {10.0f, "Kg", 10.0f * 9.81f, " Kg"},
        {500.0f, "g", 500.0f * 9.81f / 1000.0f, " g"},
        {3.0f, "g", 3.0f * 9.81f / 1000.0f, " g"},
    };
    for (const Case& c : cases) {
        const auto got = tv::force_from_caption(c.typed, c.caption);
        ASSERT_TRUE(got.has_value()) << c.caption;
        EXPECT_EQ(got->newtons, c.newtons) << c.typed << c.caption;
        EXPECT_EQ(std::string(got->suffix), c.suffix) << c.caption;
    }
}

TEST(ForceFromCaption, OtherCaptionsAreNotUnits) {
    // Matching is case-sensitive and doesn't trim: "KN" is a unit but "kN" and "N " are not.
    for (const char* caption : {"", "n", "kN", "kg", "G", "N ", "Newton"})
        EXPECT_FALSE(tv::force_from_caption(1.0f, caption).has_value()) << '"' << caption << '"';
}

TEST(LocationFromCaption, ConvertsToMetres) {
    // Comparing the optional with a plain float also fails when it is empty, so no separate check
    // is needed.
    EXPECT_EQ(tv::location_from_caption(0.3f, "m"), 0.3f);
    EXPECT_EQ(tv::location_from_caption(77.0f, "dm"), 77.0f / 10.0f);
    EXPECT_EQ(tv::location_from_caption(25.0f, "cm"), 0.25f);
    EXPECT_EQ(tv::location_from_caption(30.0f, "mm"), 30.0f / 1000.0f);
    EXPECT_FALSE(tv::location_from_caption(1.0f, "km").has_value());
    EXPECT_FALSE(tv::location_from_caption(1.0f, "M").has_value());
}

TEST(OrientationFromCaption, SignAndPlane) {
    struct Case {
        const char* caption;
        int sign;
        char plane;
    };
    // Each plane has one positive and one negative caption: up is positive in 'y', right is
    // positive in 'z'.
    const Case cases[] = {
        {"Downwards", -1, 'y'},
        {"Upwards", 1, 'y'},
        {"To the right", 1, 'z'},
        {"To the left", -1, 'z'},
    };
    for (const Case& c : cases) {
        const auto got = tv::orientation_from_caption(c.caption);
        ASSERT_TRUE(got.has_value()) << c.caption;
        EXPECT_EQ(got->sign, c.sign) << c.caption;
        EXPECT_EQ(got->plane, c.plane) << c.caption;
    }
    for (const char* caption : {"", "downwards", "Left", "To the Right"})
        EXPECT_FALSE(tv::orientation_from_caption(caption).has_value()) << caption;
}

} // namespace
