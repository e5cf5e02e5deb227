/*
 * Checks how typed lengths, forces and places become SI values, with the unit chosen either by its
 * index in a list or by its caption. Most tests walk a table of cases whose expected floats are
 * computed with the same operations in the same order, so that they can be compared exactly.
 * Because an index stands for a unit, the order of the lists is checked as well as their factors.
 * An unknown index or caption must give an empty result, and results from known ones are checked
 * for a value before they are read. The tests share no state and can run in any order.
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
    // Metric rows divide and the inch and foot rows multiply: 25 at index 2 is 25 / 100 = 0.25 m,
    // and 10 at index 4 is 10 * 0.0254 = 0.254 m. A negative length is converted like any other,
    // not refused.
    const Case cases[] = {
        {2.5f, 0, 2.5f},    {77.0f, 1, 77.0f / 10.0f},   {30.0f, 2, 30.0f / 100.0f},
        {25.0f, 2, 0.25f},  {30.0f, 3, 30.0f / 1000.0f}, {77.0f, 3, 77.0f / 1000.0f},
        {-4.0f, 2, -0.04f}, {10.0f, 4, 10.0f * 0.0254f}, {3.0f, 5, 3.0f * 0.3048f},
    };
    for (const Case& c : cases) {
        const auto got = tv::length_from_unit(c.typed, c.index);
        ASSERT_TRUE(got.has_value()) << c.typed << " index " << c.index;
        EXPECT_EQ(*got, c.metres) << c.typed << " index " << c.index;
    }
}

TEST(LengthFromUnit, UnknownIndexChangesNothing) {
    // Valid indices run from 0 to 5, so -1 and 6 are the nearest ones outside.
    EXPECT_FALSE(tv::length_from_unit(1.0f, -1).has_value());
    EXPECT_FALSE(tv::length_from_unit(1.0f, 6).has_value());
    EXPECT_FALSE(tv::length_in_unit(1.0f, 6).has_value());
}

TEST(LengthInUnit, GivesBackWhatWasTypedInEveryUnit) {
    for (int index = 0; index < 6; ++index) {
        const float metres = *tv::length_from_unit(12.0f, index);
        // Both conversions round, so exact equality is not asked. The tolerance is 2.4e-6, and
        // floats near 12 lie about 9.5e-7 apart, which leaves room for two steps.
        EXPECT_NEAR(*tv::length_in_unit(metres, index), 12.0f, 12.0f * 2e-7f) << index;
    }
}

// The exact factors of the US customary units, a pound as a weight taken with the app's g.
TEST(UnitLists, HoldTheSiUnitsFirstThenTheUsOnesWithTheirExactFactors) {
    // `caption` is the name a unit is listed under and `symbol` its proper spelling; among these
    // rows they differ only for KN and Kg. `si_per_unit` is the size of one unit in metres,
    // newtons, pascals or kg/m³.
    struct Case {
        tv::UnitList list;
        int index;
        const char* caption;
        const char* symbol;
        double si_per_unit;
        tv::UnitSystem system;
    };
    using enum tv::UnitSystem;
    const Case cases[] = {
        {tv::length_unit_list, 0, "m", "m", 1, SI},
        {tv::length_unit_list, 3, "mm", "mm", 1e-3, SI},
        {tv::length_unit_list, 4, "in", "in", 0.0254, US},
        {tv::length_unit_list, 5, "ft", "ft", 0.3048, US},
        {tv::force_unit_list, 1, "KN", "kN", 1000, SI},
        {tv::force_unit_list, 2, "Kg", "kg", 9.81, SI},
        {tv::force_unit_list, 3, "g", "g", 9.81e-3, SI},
        {tv::force_unit_list, 4, "lbf", "lbf", 4.4482216152605, US},
        {tv::force_unit_list, 5, "kip", "kip", 4448.2216152605, US},
        {tv::force_unit_list, 6, "lb", "lb", 0.45359237 * 9.81, US},
        {tv::stress_unit_list, 0, "GPa", "GPa", 1e9, SI},
        {tv::stress_unit_list, 1, "MPa", "MPa", 1e6, SI},
        {tv::stress_unit_list, 2, "ksi", "ksi", 6894757.293168361, US},
        {tv::stress_unit_list, 3, "psi", "psi", 6894.757293168361, US},
        {tv::density_unit_list, 0, "kg/m\u00b3", "kg/m\u00b3", 1, SI},
        {tv::density_unit_list, 1, "lb/ft\u00b3", "lb/ft\u00b3", 16.018463373960138, US},
    };
    for (const Case& c : cases) {
        const tv::UnitEntry* u = tv::unit_at(c.list, c.index);
        // Must stop the test on null, since the entry is read right after.
        ASSERT_NE(u, nullptr) << c.caption;
        EXPECT_EQ(u->caption, c.caption);
        EXPECT_EQ(u->symbol, c.symbol);
        // An entry keeps its scale as a factor and a divisor, and only their quotient is checked.
        // A relative 1e-15 is a few roundings of a double, so a factor stored with float
        // precision, such as 9.81f, would fail.
        EXPECT_NEAR(u->factor / u->divisor, c.si_per_unit, c.si_per_unit * 1e-15) << c.caption;
        EXPECT_EQ(u->system, c.system) << c.caption;
        // Caption and symbol both lead to the same entry: "KN" and "kN" each give index 1.
        EXPECT_EQ(tv::unit_index_named(c.list, c.caption), c.index);
        EXPECT_EQ(tv::unit_index_named(c.list, c.symbol), c.index);
    }
    // The named indices must move along when a list is reordered or gets a unit in between.
    EXPECT_EQ(tv::length_unit_list[tv::inch_index].caption, "in");
    EXPECT_EQ(tv::length_unit_list[tv::foot_index].caption, "ft");
    EXPECT_EQ(tv::force_unit_list[tv::pound_force_index].caption, "lbf");
    EXPECT_EQ(tv::stress_unit_list[tv::ksi_index].caption, "ksi");
    EXPECT_EQ(tv::density_unit_list[tv::pound_per_cubic_foot_index].caption, "lb/ft\u00b3");
    // The lookup minds case: "KN" and "kN" are known, "kn" is not.
    EXPECT_FALSE(tv::unit_index_named(tv::force_unit_list, "kn").has_value());
    // A pound as a weight is 0.034 % more than a pound-force.
    EXPECT_NEAR(*tv::newtons_from_caption(1.0, "lb"), 4.44974, 1e-5);
    // Both are the same mass under different gravities: 9.81 / 9.80665 = 1.00034.
    EXPECT_NEAR(*tv::newtons_from_caption(1.0, "lb") / *tv::newtons_from_caption(1.0, "lbf"),
                1.00034, 1e-5);
}

TEST(ShownCaption, WritesTheUnitAsSiWritesIt) {
    // The number in front is kept and only the unit's spelling changes. Text without a unit, such
    // as "Downwards", comes back as it was.
    EXPECT_EQ(tv::shown_caption("2.5 Kg"), "2.5 kg");
    EXPECT_EQ(tv::shown_caption("2 KN"), "2 kN");
    EXPECT_EQ(tv::shown_caption("7 N"), "7 N");
    EXPECT_EQ(tv::shown_caption("3 lbf"), "3 lbf");
    EXPECT_EQ(tv::shown_caption("Downwards"), "Downwards");
    EXPECT_EQ(tv::shown_symbol("KN"), "kN");
    EXPECT_EQ(tv::shown_symbol("Kg"), "kg");
}

TEST(ForceFromCaption, ConvertsToNewtonsWithItsSuffix) {
    struct Case {
        float typed;
        const char* caption;
        float newtons;
        const char* suffix;
    };
    // The suffix is a space and the caption as given, so " KN" and not " kN". For grams the order
    // counts in float: multiply by 9.81 first, then divide by 1000, so 500 g gives 4.905 N.
    const Case cases[] = {
        {7.0f, "N", 7.0f, " N"},
        {2.0f, "KN", 2000.0f, " KN"},
        {10.0f, "Kg", 10.0f * 9.81f, " Kg"},
        {500.0f, "g", 500.0f * 9.81f / 1000.0f, " g"},
        {3.0f, "g", 3.0f * 9.81f / 1000.0f, " g"},
        {3.0f, "lbf", 3.0f * 4.4482216152605f, " lbf"},
        {3.0f, "kip", 3.0f * 4448.2216152605f, " kip"},
        {3.0f, "lb", 3.0f * static_cast<float>(0.45359237 * 9.81), " lb"},
    };
    for (const Case& c : cases) {
        const auto got = tv::force_from_caption(c.typed, c.caption);
        ASSERT_TRUE(got.has_value()) << c.caption;
        EXPECT_EQ(got->newtons, c.newtons) << c.typed << c.caption;
        EXPECT_EQ(got->suffix, c.suffix) << c.caption;
    }
}

TEST(ForceFromCaption, OtherCaptionsAreNotUnits) {
    // Stricter than unit_index_named: the symbols "kN" and "kg" are refused here, as is a caption
    // with a trailing space.
    for (const char* caption : {"", "n", "kN", "kg", "G", "N ", "Newton"})
        EXPECT_FALSE(tv::force_from_caption(1.0f, caption).has_value()) << '"' << caption << '"';
}

TEST(LocationFromCaption, ConvertsToMetres) {
    EXPECT_EQ(tv::location_from_caption(0.3f, "m"), 0.3f);
    // The same division as for index 1 in the length list, so a place and a length typed alike
    // give the same float.
    EXPECT_EQ(tv::location_from_caption(77.0f, "dm"), 77.0f / 10.0f);
    EXPECT_EQ(tv::location_from_caption(25.0f, "cm"), 0.25f);
    EXPECT_EQ(tv::location_from_caption(30.0f, "mm"), 30.0f / 1000.0f);
    EXPECT_EQ(tv::location_from_caption(30.0f, "in"), 30.0f * 0.0254f);
    EXPECT_EQ(tv::location_from_caption(2.0f, "ft"), 2.0f * 0.3048f);
    EXPECT_FALSE(tv::location_from_caption(1.0f, "km").has_value());
    EXPECT_FALSE(tv::location_from_caption(1.0f, "M").has_value());
}

TEST(OrientationFromCaption, SignAndPlane) {
    struct Case {
        const char* caption;
        int sign;
        char plane;
    };
    // Plane y is vertical with up positive, plane z is sideways with right positive.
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
    // Captions must match whole and in case; "To the Right" fails by one capital.
    for (const char* caption : {"", "downwards", "Left", "To the Right"})
        EXPECT_FALSE(tv::orientation_from_caption(caption).has_value()) << caption;
}

} // namespace
