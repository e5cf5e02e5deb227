#include "model/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tv::ShapeKind;

// Each expected value below was worked out by hand by splitting the section into rectangles
// (own term plus area times distance squared about the centroid) or circles, in double.
// The single-precision formulas chain a dozen roundings with at most a factor ~3 of
// cancellation, so 1e-5 of the value is a safe tolerance.
constexpr double kRelTol = 1e-5;

// Not square, so that a swapped width and height shows.
constexpr tv::SectionDims kDims{0.1f, 0.2f, 0.01f, 0.05f, 0.01f};

struct ShapeCase {
    ShapeKind kind;
    const char* name;
    double iz, iy, area;
};

constexpr ShapeCase kShapes[] = {
    // b h^3 / 12, h b^3 / 12
    {ShapeKind::Rectangle, "rectangle", 6.6666667e-05, 1.6666667e-05, 2.0e-02},
    // legs 0.01 x 0.2 and base 0.08 x 0.01 at -0.095; centroid at -0.0158333 from mid-height
    {ShapeKind::U, "U", 1.9356667e-05, 8.5600000e-06, 4.8e-03},
    // flanges 0.01 x 0.2 at z = +-0.045, web 0.08 x 0.01 at the centre
    {ShapeKind::H, "H", 1.3340000e-05, 8.5600000e-06, 4.8e-03},
    // flanges 0.1 x 0.01 at y = +-0.095, web 0.01 x 0.18
    {ShapeKind::I, "I", 2.2926667e-05, 1.6816667e-06, 3.8e-03},
    // 0.1 x 0.2 minus 0.08 x 0.18
    {ShapeKind::HollowRectangle, "hollow rectangle", 2.7786667e-05, 8.9866667e-06, 5.6e-03},
    // pi r^4 / 4, pi r^2 with r = 0.05
    {ShapeKind::Circle, "circle", 4.9087385e-06, 4.9087385e-06, 7.8539816e-03},
    // r = 0.05 minus r = 0.04
    {ShapeKind::Tube, "tube", 2.8981192e-06, 2.8981192e-06, 2.8274334e-03},
};

TEST(SectionProperties, MatchHandValues) {
    for (const ShapeCase& c : kShapes) {
        const tv::SecondMoments m = tv::second_moments(c.kind, kDims);
        EXPECT_NEAR(m.iz, c.iz, kRelTol * c.iz) << c.name << " iz";
        EXPECT_NEAR(m.iy, c.iy, kRelTol * c.iy) << c.name << " iy";
        const float area = tv::section_area(c.kind, kDims);
        EXPECT_NEAR(area, c.area, kRelTol * c.area) << c.name << " area";
    }
}

TEST(SectionProperties, StartUpSquare) {
    const tv::SectionDims square{0.05f, 0.05f, 0.01f, 0.1f, 0.01f};
    const tv::SecondMoments m = tv::second_moments(ShapeKind::Rectangle, square);
    const float expected = static_cast<float>(std::pow(0.05, 4) / 12);
    EXPECT_FLOAT_EQ(m.iz, expected);
    EXPECT_EQ(m.iz, m.iy);
    EXPECT_FLOAT_EQ(tv::section_area(ShapeKind::Rectangle, square), 0.0025f);
}

TEST(SectionProperties, UIsTakenAboutItsCentroid) {
    // 100 x 100 mm channel with 10 mm plates. About mid-height it would be
    // 2 t h^3/12 + t^3 (b - 2t)/12 + t (b - 2t) 0.045^2 = 3.293333e-6; the centroid sits
    // 12.857 mm below mid-height and the centroidal value is 2.830476e-6, some 16% less.
    const tv::SectionDims channel{0.1f, 0.1f, 0.01f, 0.0f, 0.0f};
    const float iz = tv::second_moments(ShapeKind::U, channel).iz;
    EXPECT_NEAR(iz, 2.830476e-6, kRelTol * 2.830476e-6);
    EXPECT_NEAR(3.293333e-6 / iz, 1.1635, 1e-3);

    const tv::ExtremeFibres f = tv::extreme_fibres(ShapeKind::U, channel);
    EXPECT_NEAR(f.cy, 0.05 + 0.0128571, 1e-6);
    EXPECT_FLOAT_EQ(f.cz, 0.05f);
}

TEST(SectionProperties, TubeWithWallEqualToRadiusIsTheSolidCircle) {
    for (const float r : {0.01f, 0.1f, 0.37f}) {
        const tv::SectionDims d{0.0f, 0.0f, 0.0f, r, r};
        const tv::SecondMoments tube = tv::second_moments(ShapeKind::Tube, d);
        const tv::SecondMoments solid = tv::second_moments(ShapeKind::Circle, d);
        EXPECT_EQ(tube.iz, solid.iz) << r;
        EXPECT_EQ(tube.iy, solid.iy) << r;
        EXPECT_EQ(tv::section_area(ShapeKind::Tube, d), tv::section_area(ShapeKind::Circle, d));
    }
}

TEST(ExtremeFibres, HalfTheOuterSizeForSymmetricShapes) {
    for (const ShapeKind kind :
         {ShapeKind::Rectangle, ShapeKind::H, ShapeKind::I, ShapeKind::HollowRectangle}) {
        const tv::ExtremeFibres f = tv::extreme_fibres(kind, kDims);
        EXPECT_FLOAT_EQ(f.cy, 0.1f);
        EXPECT_FLOAT_EQ(f.cz, 0.05f);
    }
    for (const ShapeKind kind : {ShapeKind::Circle, ShapeKind::Tube}) {
        const tv::ExtremeFibres f = tv::extreme_fibres(kind, kDims);
        EXPECT_EQ(f.cy, 0.05f);
        EXPECT_EQ(f.cz, 0.05f);
    }
    const tv::ExtremeFibres u = tv::extreme_fibres(ShapeKind::U, kDims);
    EXPECT_NEAR(u.cy, 0.1158333, 1e-6);
}

TEST(MaxBendingStress, AddsBothPlanesByMagnitude) {
    const tv::SecondMoments m{2e-6f, 5e-7f};
    const tv::ExtremeFibres f{0.05f, 0.02f};
    // 100 * 0.05 / 2e-6 = 2.5e6 and 40 * 0.02 / 5e-7 = 1.6e6
    EXPECT_FLOAT_EQ(tv::max_bending_stress(ShapeKind::Rectangle, -100.0f, 40.0f, m, f), 4.1e6f);
    EXPECT_FLOAT_EQ(tv::max_bending_stress(ShapeKind::Rectangle, 100.0f, -40.0f, m, f), 4.1e6f);
    EXPECT_FLOAT_EQ(tv::max_bending_stress(ShapeKind::Rectangle, 100.0f, 0.0f, m, f), 2.5e6f);
}

TEST(MaxBendingStress, RoundSectionsTakeTheResultantMoment) {
    // Equal moments in both planes: the resultant is sqrt(2) times one of them, not twice it.
    const float i = 4.9087385e-6f;
    const tv::SecondMoments m{i, i};
    for (const ShapeKind kind : {ShapeKind::Circle, ShapeKind::Tube}) {
        const tv::ExtremeFibres f = tv::extreme_fibres(kind, kDims);
        struct Case {
            float mz, my;
            double want;
        };
        for (const Case c : {Case{100, 100, std::sqrt(2.0) * 100 * 0.05 / i},
                             Case{-30, 40, 50 * 0.05 / i}, Case{0, -70, 70 * 0.05 / i}})
            EXPECT_NEAR(tv::max_bending_stress(kind, c.mz, c.my, m, f), c.want, c.want * 1e-6)
                << c.mz << ", " << c.my;
    }
}

TEST(MaxBendingStress, UnusableSecondMomentContributesNothing) {
    const tv::ExtremeFibres f{0.05f, 0.02f};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {0.0f, -1e-6f, inf, nan}) {
        EXPECT_FLOAT_EQ(
            tv::max_bending_stress(ShapeKind::Rectangle, 100.0f, 40.0f, {bad, 5e-7f}, f), 1.6e6f)
            << bad;
        EXPECT_FLOAT_EQ(
            tv::max_bending_stress(ShapeKind::Rectangle, 100.0f, 40.0f, {2e-6f, bad}, f), 2.5e6f)
            << bad;
        EXPECT_EQ(tv::max_bending_stress(ShapeKind::Rectangle, 100.0f, 40.0f, {bad, bad}, f), 0.0f)
            << bad;
    }
}

} // namespace
