// The arithmetic of the run against double-precision references of the cantilever formulas.
#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "support/submenus.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

using namespace tv::testing;

// Single precision over a hundred slices: a few parts in a million of the largest value.
void expect_close(double got, double want, double scale) {
    // `scale` is usually the beam's largest value rather than `want`, so slices near the clamp
    // aren't held to a fraction of their own tiny values. The 1e-12 keeps the tolerance above zero
    // when `scale` is 0.
    EXPECT_NEAR(got, want, 2e-5 * std::abs(scale) + 1e-12) << "want " << want;
}

// Each test sets up the problem in two places, the fields of `ms` and the loads under `container`;
// run() reads both afresh, so a test can change either and run again.
struct SliceRunTest : ::testing::Test {
    Scene scene;
    Object& script = scene.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    Object& container = scene.create("container");
    double L = 0.4, E = 69e9, I = 0.05 * 0.05 * 0.05 * 0.05 / 12.0, Iy = 2 * I;

    void SetUp() override {
        ms.length = static_cast<float>(L);
        ms.emod = static_cast<float>(E);
        ms.inertiaZ = static_cast<float>(I);
        ms.inertiaY = static_cast<float>(Iy);
        ms.totnumberslices = 100;
        ms.includeownweight = false;
        ms.breedte = ms.hoogte = 0.05f;
        ms.squarecurrent = true;
    }

    RunRecord run() {
        std::vector<SubmenuTexts> loads;
        // The result of load_kind is dereferenced unchecked, so every load in the list must carry
        // a name it knows.
        for (Object* m : load_list(container))
            loads.push_back(snapshot_submenu(*m, *load_kind(m->name())));
        return compute_slices(ms, loads);
    }
};

TEST_F(SliceRunTest, EndLoadMatchesTheClosedForm) {
    end_load(scene, container, "100", "N", "Downwards");
    RunRecord r = run();
    ASSERT_EQ(r.slices.size(), 100u);
    const SliceResult& tip = r.slices.back();
    // With F = 100 N these come to d = -6.4 / 107812.5 = -5.94e-5 m and rot = -16 / 71875 =
    // -2.23e-4 rad; downwards is negative.
    double d = -100 * L * L * L / (3 * E * I), rot = -100 * L * L / (2 * E * I);
    expect_close(tip.deflection_y, d, d);
    expect_close(tip.rotation_y, rot, rot);
    // The run also writes its extreme deflection to `ms`, with its sign: here the negative tip
    // value, not its magnitude.
    EXPECT_FLOAT_EQ(ms.maxydefl, tip.deflection_y);
    // A slice's x is its far end: 0.4 m / 100 gives 0.004 for the first and the full length for
    // the last.
    EXPECT_FLOAT_EQ(r.slices.front().x, 0.004f);
    EXPECT_FLOAT_EQ(tip.x, 0.4f);
    // Every slice against x^2 (3L - x) F / 6EI.
    for (const SliceResult& s : r.slices) {
        double x = s.x;
        expect_close(s.deflection_y, -100 * x * x * (3 * L - x) / (6 * E * I), d);
        EXPECT_EQ(s.deflection_z, 0.0f);
    }
}

TEST_F(SliceRunTest, MiddleLoadTurnsConstantBeyondItsPoint) {
    middle_load(scene, container, "50", "N", "Upwards", "20", "cm");
    RunRecord r = run();
    const double a = 0.2;
    double rot_a = 50 * a * a / (2 * E * I);
    for (const SliceResult& s : r.slices) {
        double x = s.x;
        // Both branches give 50 * 2a^3 / 6EI at x = a, so it doesn't matter on which side of 0.2
        // the rounded x of the slice at the load falls.
        double want =
            x < a ? 50 * x * x * (3 * a - x) / (6 * E * I) : 50 * a * a * (3 * x - a) / (6 * E * I);
        expect_close(s.deflection_y, want, 50 * a * a * (3 * L - a) / (6 * E * I));
        // The margin leaves out the slice at the load itself, whose single-precision x can lie
        // just above 0.2.
        if (x > a + 1e-6) expect_close(s.rotation_y, rot_a, rot_a);
    }
}

TEST_F(SliceRunTest, UniformLoadAndOwnWeightAgree) {
    uniform_load(scene, container, "80", "N", "Downwards");
    RunRecord with_load = run();
    // The 80 N is the total over the beam, so w = 80 / 0.4 = 200 N/m.
    double w = 80 / L;
    double tip = -w * L * L * L * L / (8 * E * I);
    expect_close(with_load.slices.back().deflection_y, tip, tip);
    expect_close(with_load.slices.back().rotation_y, -w * L * L * L / (6 * E * I), tip / L);

    // The own weight of a beam whose mass weighs 80 N bends it the same way.
    scene.destroy_children(container);
    ms.includeownweight = true;
    // 80 N is 8.155 kg, and the beam's volume is 0.001 m^3, so the density is about 8155 kg/m^3.
    ms.density = static_cast<float>(80 / 9.81 / (L * 0.05 * 0.05));
    RunRecord own = run();
    expect_close(own.slices.back().deflection_y, tip, tip);
}

TEST_F(SliceRunTest, PlanesSuperposeAndOppositeForcesCancel) {
    end_load(scene, container, "10", "N", "Downwards");
    end_load(scene, container, "10", "N", "Upwards");
    end_load(scene, container, "3", "N", "To the right");
    RunRecord r = run();
    for (const SliceResult& s : r.slices) EXPECT_NEAR(s.deflection_y, 0, 1e-12);
    // Only the 3 N sideways load is left, bending about Iy: 0.192 / 215625 = 8.9e-7 m, positive to
    // the right.
    double dz = 3 * L * L * L / (3 * E * Iy);
    expect_close(r.slices.back().deflection_z, dz, dz);
    EXPECT_GT(r.slices.back().rotation_z, 0);
    EXPECT_FLOAT_EQ(ms.maxydefl, 0);
    EXPECT_FLOAT_EQ(ms.maxzdefl, r.slices.back().deflection_z);
}

TEST_F(SliceRunTest, NoStiffnessOrOverflowLeavesTheBeamUnbent) {
    end_load(scene, container, "10", "N", "Downwards");
    ms.emod = 0;
    RunRecord r = run();
    EXPECT_FALSE(r.stiff);
    ASSERT_EQ(r.slices.size(), 100u);
    for (const SliceResult& s : r.slices) EXPECT_EQ(s.deflection_y, 0.0f);

    ms.emod = static_cast<float>(E);
    scene.destroy_children(container);
    // 3e38 still fits in single precision, but the same force in newtons does not.
    end_load(scene, container, "3e38", "KN", "Downwards");
    r = run();
    EXPECT_TRUE(r.stiff);
    EXPECT_TRUE(r.out_of_range);
    for (const SliceResult& s : r.slices) EXPECT_TRUE(std::isfinite(s.deflection_y));
}

// A force off the beam, or a section that cannot exist, bends nothing: the run keeps the beam
// unbent and says why; a force at the free end is the free end's force.
TEST_F(SliceRunTest, AProblemThatCannotExistIsNeverComputed) {
    struct Case {
        const char* place;
        bool computed;
        const char* fault;
    };
    const Case cases[] = {
        {"-0.5", false, "locforcenegative"}, {"1.2", false, "locforcetoobig"}, {"0.4", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        scene.destroy_children(container);
        // This valid load comes first, so the misplaced one is reported as "Force 2"; it must not
        // bend the beam on its own either.
        end_load(scene, container, "5", "N", "Upwards");
        middle_load(scene, container, "10", "KN", "Downwards", c.place, "m");
        RunRecord r = run();
        ASSERT_EQ(r.slices.size(), 100u);
        EXPECT_EQ(r.has_results(), c.computed);
        if (!c.computed) {
            ASSERT_TRUE(r.fault);
            EXPECT_EQ(r.fault->message, c.fault);
            EXPECT_NE(r.fault->detail.find("Force 2"), std::string::npos) << r.fault->detail;
            for (const SliceResult& s : r.slices) EXPECT_EQ(s.deflection_y, 0.0f);
            EXPECT_EQ(ms.maxydefl, 0.0f);
            continue;
        }
        const double tip = (5 - 10000) * L * L * L / (3 * E * I);
        expect_close(r.slices.back().deflection_y, tip, tip);
    }

    scene.destroy_children(container);
    end_load(scene, container, "10", "N", "Downwards");
    ms.squarecurrent = false;
    ms.rshapecurrent = true;
    ms.outerradius = -0.05f; // its second moments are still positive
    RunRecord r = run();
    // Stiffness and faults are reported separately: E and the second moments are still positive
    // here, so only the fault withholds the results.
    EXPECT_TRUE(r.stiff);
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.fault->message, "dimensionnotpositive");
    EXPECT_FALSE(r.has_results());
    for (const SliceResult& s : r.slices) EXPECT_EQ(s.deflection_y, 0.0f);
}

TEST_F(SliceRunTest, YieldRatioSeesEveryLoadAndBothPlanes) {
    // Middle load: no stress beyond its point, F a / (I / c) at the clamp.
    middle_load(scene, container, "100", "N", "Downwards", "0.1", "m");
    ms.yieldstress = 1e6f;
    ms.dsyieldtype = true;
    RunRecord r = run();
    EXPECT_NEAR(yield_ratio(ms, r, r.slices.back()), 0, 1e-6);
    const SliceResult& first = r.slices.front();
    // At x = 0.004 the moment is 9.6 N m, and with 0.025 m as half the height the stress is 460800
    // Pa, a ratio of 0.4608.
    double m = 100 * (0.1 - first.x);
    EXPECT_NEAR(yield_ratio(ms, r, first), m * 0.025 / I / 1e6, 1e-4);

    // Two loads in both planes: the stresses of the two planes add at the extreme corner.
    scene.destroy_children(container);
    end_load(scene, container, "10", "N", "Downwards");
    end_load(scene, container, "20", "N", "To the left");
    r = run();
    const SliceResult& s = r.slices[9];
    // Slice 9 ends at x = 0.04. Double the force over double the second moment makes each plane
    // give 172800 Pa, so the ratio is 0.3456, and leaving out either plane would halve it.
    double want = (10 * (L - s.x) * 0.025 / I + 20 * (L - s.x) * 0.025 / Iy) / 1e6;
    EXPECT_NEAR(yield_ratio(ms, r, s), want, want * 1e-5);
}

} // namespace
} // namespace tv
