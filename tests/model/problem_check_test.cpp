/*
 * Runs the checks that decide whether a beam problem can be computed: do the section's dimensions
 * make a real shape, does a force lie on the beam, and is the beam's length within its limits.
 * Each test walks a table whose rows pair an input with the expected fault, an empty text meaning
 * no fault. The section and location checks give an optional fault with a short message key and a
 * detail sentence carrying the numbers, while the length check gives just the key. The tests share
 * no changing state, so their order does not matter.
 */
#include "model/problem_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

using tv::ShapeKind;

// A 10 x 10 cm outline with a 1 cm wall, a 5 cm radius with a 1 cm tube wall: every shape fits.
constexpr tv::SectionDims kFits{0.1f, 0.1f, 0.01f, 0.05f, 0.01f};

// Changes one dimension of a section that fits, through a member pointer, so a fault in such a row
// can come from that dimension alone.
tv::SectionDims with(float tv::SectionDims::*dim, float v) {
    tv::SectionDims d = kFits;
    d.*dim = v;
    return d;
}

TEST(SectionFault, EveryDimensionOfTheShapeMustBePositiveAndEveryWallFit) {
    using D = tv::SectionDims;
    struct Case {
        ShapeKind kind;
        tv::SectionDims dims;
        const char* message; // "" when the section can exist
        const char* detail;
    };
    // The limits themselves are refused: two walls of 0.05 m fill a width of 0.1 m and leave no
    // gap. Rows that spell out all five dimensions widen the one checked earlier; the U with b =
    // 0.5 passes the width test (2 x 0.1 < 0.5), so its height is what fails.
    const Case cases[] = {
        {ShapeKind::Circle, with(&D::r, -0.05f), "dimensionnotpositive", "Outer radius: -0.05 m"},
        {ShapeKind::I, with(&D::h, -0.05f), "dimensionnotpositive", "Height: -0.05 m"},
        {ShapeKind::I, with(&D::h, 0), "dimensionnotpositive", "Height: 0 m"},
        {ShapeKind::U, with(&D::b, -0.1f), "dimensionnotpositive", "Width: -0.1 m"},
        {ShapeKind::H, with(&D::b, -0.1f), "dimensionnotpositive", "Width: -0.1 m"},
        {ShapeKind::HollowRectangle, with(&D::b, -0.1f), "dimensionnotpositive", "Width: -0.1 m"},
        {ShapeKind::HollowRectangle, with(&D::t, 0), "dimensionnotpositive", "Wall thickness: 0 m"},
        {ShapeKind::Tube, with(&D::tt, -0.01f), "dimensionnotpositive", "Tube wall: -0.01 m"},
        {ShapeKind::Rectangle, with(&D::h, 0), "dimensionnotpositive", "Height: 0 m"},
        // A dimension the shape does not use is never its fault.
        {ShapeKind::Rectangle, with(&D::t, -1), "", ""},
        {ShapeKind::Circle, with(&D::b, 0), "", ""},
        {ShapeKind::Tube, with(&D::h, -1), "", ""},
        // Walls that do not fit, the limits included.
        {ShapeKind::U, with(&D::t, 0.15f), "diktetoobig",
         "Wall thickness 0.15 m: two walls do not fit in the width of 0.1 m"},
        {ShapeKind::H, with(&D::t, 0.05f), "diktetoobig",
         "Wall thickness 0.05 m: two walls do not fit in the width of 0.1 m"},
        {ShapeKind::U,
         {0.5f, 0.1f, 0.1f, 0, 0},
         "diktetoobig",
         "Wall thickness 0.1 m does not fit in the height of 0.1 m"},
        {ShapeKind::HollowRectangle,
         {0.5f, 0.1f, 0.05f, 0, 0},
         "diktetoobig",
         "Wall thickness 0.05 m: two walls do not fit in the height of 0.1 m"},
        {ShapeKind::I,
         {0.05f, 0.5f, 0.05f, 0, 0},
         "diktetoobig",
         "Wall thickness 0.05 m does not fit in the width of 0.05 m"},
        {ShapeKind::Tube, with(&D::tt, 0.06f), "diktetoobig",
         "Tube wall 0.06 m does not fit in the outer radius of 0.05 m"},
        {ShapeKind::Tube, with(&D::tt, 0.05f), "diktetoobig",
         "Tube wall 0.05 m does not fit in the outer radius of 0.05 m"},
        // A dimension at or below zero is named before a wall that cannot fit in it.
        {ShapeKind::I, {0.1f, -0.05f, 0.01f, 0, 0}, "dimensionnotpositive", "Height: -0.05 m"},
    };
    // The rows built by with() rest on this: if kFits itself had a fault for some shape, they
    // would prove nothing about the changed dimension.
    for (ShapeKind k : {ShapeKind::Rectangle, ShapeKind::U, ShapeKind::H, ShapeKind::I,
                        ShapeKind::HollowRectangle, ShapeKind::Circle, ShapeKind::Tube})
        EXPECT_FALSE(tv::section_fault(k, kFits)) << static_cast<int>(k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        const auto fault = tv::section_fault(c.kind, c.dims);
        // The detail is read only when the expectation fails, which is when a fault exists. The
        // continue keeps a fault-free row from reaching the assertion below.
        if (*c.message == '\0') {
            EXPECT_FALSE(fault) << fault->detail;
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->detail, c.detail);
    }
}

// Being computed and being warned about are separate answers: a force exactly at the free end gets
// both.
TEST(LoadPlace, OnlyAForceOnTheBeamIsComputedAndTheFreeEndStillWarns) {
    struct Case {
        float a, length;
        bool computed;
        const char* message; // "" for none
    };
    const Case cases[] = {
        {-0.5f, 1, false, "locforcenegative"},
        {-1e-7f, 1, false, "locforcenegative"},
        {0, 1, true, ""},
        {0.5f, 1, true, ""},
        {1, 1, true, "locforcetoobig"},
        // 2.9 cm on a beam of 0.029 m: the division rounds one bit above the typed length.
        {2.9f / 100, 0.029f, true, "locforcetoobig"},
        {1.2f, 1, false, "locforcetoobig"},
        {1.00001f, 1, false, "locforcetoobig"},
    };
    // If the quotient were not above 0.029f, its row would merely repeat the exact free-end case
    // and the rounding allowance would go untested.
    static_assert(2.9f / 100 > 0.029f, "the case above is one rounding past the free end");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(tv::on_the_beam(c.a, c.length), c.computed);
        const auto fault = tv::location_fault(2, c.a, c.length);
        if (*c.message == '\0') {
            EXPECT_FALSE(fault);
        } else {
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->message, c.message);
        }
    }
    // The table has already asserted a fault for these same arguments, so reading through the
    // optional is sound here. The first argument is the force's number in the text.
    EXPECT_EQ(tv::location_fault(2, -0.5f, 1)->detail,
              "Force 2 (along the beam) at -0.5 m, before the clamp");
    EXPECT_EQ(tv::location_fault(3, 1.2f, 1)->detail,
              "Force 3 (along the beam) at 1.2 m, on a beam of 1 m");
}

} // namespace

// The one length check of the length screen and of an opened problem: at most the longest
// beam, and more than nothing.
TEST(LengthFault, ABeamIsLongerThanNothingAndAtMostTwentyMetres) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN counts as not positive: every ordered comparison with it is false, so a plain length <=
    // 0 test would let it through. The nextafter row is the first float above 20, which shows that
    // the limit itself is allowed.
    const struct {
        float length;
        std::string_view fault;
    } cases[] = {
        {1, ""},
        {20, ""},
        {std::nextafter(20.0f, 21.0f), "lengthtoolong"},
        {inf, "lengthtoolong"},
        {1e-6f, ""},
        {0, "lengthnotpositive"},
        {-0.5f, "lengthnotpositive"},
        {nan, "lengthnotpositive"},
    };
    // Pins the constant, so that the 20 and nextafter rows stay on either side of the real limit.
    EXPECT_EQ(tv::longest_beam, 20.0f);
    for (const auto& c : cases)
        EXPECT_EQ(tv::length_fault(c.length).value_or(""), c.fault) << c.length;
}
