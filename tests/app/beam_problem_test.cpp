// Whole problems through the app's own operations and controls: the default beam, several
// forces in both planes, the warnings, the display modes and the set-up's checks.
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>

namespace tv {
namespace {

using testing::AppFixture;

class BeamProblem : public AppFixture {
  protected:
    Object& slice(std::size_t i) { return *ms->parentsim->child(i); }
    std::string label(const Handle& h) { return ui::text_of(*h); }
};

TEST_F(BeamProblem, StartsWithTheDefaultAluminiumBeam) {
    EXPECT_FLOAT_EQ(ms->length, 0.4f);
    EXPECT_FLOAT_EQ(ms->breedte, 0.05f);
    EXPECT_FLOAT_EQ(ms->emod, 69e9f);
    EXPECT_FLOAT_EQ(ms->yieldstress, 9.5e7f);
    EXPECT_TRUE(ms->squarecurrent);
    EXPECT_TRUE(ms->includeownweight);
    EXPECT_EQ(label(ms->inertiafield), "5.208333E-07 m\u2074");
    EXPECT_EQ(label(ms->emodfield), "69 GPa");
    EXPECT_EQ(label(ms->sigmayield), "95 MPa");
    EXPECT_EQ(label(ms->locationtext), "-");
    EXPECT_EQ(ms->parentundeformedbeam->child_count(), 1u);
    EXPECT_EQ(ms->containersubmenuBS->child_count(), 0u);
}

TEST_F(BeamProblem, EndLoadRunGivesTheClosedFormAndSelectsTheFreeEnd) {
    ms->includeownweight = false;
    add_force("BSstandaard", "100", "N", "Downwards");
    calculate_and_wait();
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    EXPECT_FALSE(ms->simulate);
    EXPECT_FALSE(ms->loadingbool);
    const double EI = 69e9 * std::pow(0.05, 4) / 12;
    const double tip = -100 * std::pow(0.4, 3) / (3 * EI);
    EXPECT_NEAR(slice(99).local_position.y, tip, 1e-5 * std::abs(tip));
    EXPECT_NEAR(ms->enddeflection, tip, 1e-5 * std::abs(tip));
    EXPECT_NEAR(ms->endrotation, -100 * 0.16 / (2 * EI) * 180 / M_PI, 1e-4);
    EXPECT_EQ(ms->chosenintslider, 99);
    EXPECT_EQ(label(ms->locationtext), "400.0 mm");
    // Free end blue-to-red: the free end is at the maximum, so it is red before highlighting.
    EXPECT_EQ(ms->oldcolorslider, (Color32{255, 0, 0, 255}));
}

TEST_F(BeamProblem, ForcesInBothPlanesSuperposeOnAnISection) {
    ms->Ishapebutton();
    ms->includeownweight = false;
    add_force("BSstandaard", "1", "KN", "Downwards");
    add_force("BSmidden", "500", "N", "To the right", "20", "cm");
    add_force("BSuniformforce", "30", "Kg", "Upwards");
    calculate_and_wait();
    const float L = ms->length, E = ms->emod, Iz = ms->inertiaZ, Iy = ms->inertiaY;
    const double y =
        -1000.0 * L * L * L / (3.0 * E * Iz) + (30 * 9.81 / L) * std::pow(L, 4) / (8.0 * E * Iz);
    const double a = 0.2, z = 500 * a * a * (3 * L - a) / (6.0 * E * Iy);
    EXPECT_NEAR(slice(99).local_position.y, y, 2e-5 * std::abs(y));
    EXPECT_NEAR(slice(99).local_position.z, z, 2e-5 * std::abs(z));
    // A sideways bend turns the slice about y the other way round.
    EXPECT_GT(slice(99).euler_angles().y, 180.0f);
}

TEST_F(BeamProblem, LargeRotationsWarn) {
    struct Case {
        const char* force;
        const char* header; // "" = no warning
    };
    // Rotation at the tip: F L^2 / (2 E I) with E I of the default square.
    const Case cases[] = {{"100000", ""}, {"200000", "Caution"}, {"300000", "Error"}};
    for (const Case& c : cases) {
        ms->close_help();
        seconds(1);
        scene.destroy_children(*ms->containersubmenuBS);
        ms->includeownweight = false;
        add_force("BSstandaard", c.force, "N", "Downwards");
        calculate_and_wait();
        seconds(1);
        if (*c.header) {
            EXPECT_TRUE(help_shown()) << c.force;
            EXPECT_EQ(help_header(), c.header) << c.force;
        } else {
            EXPECT_FALSE(help_shown()) << c.force;
        }
    }
}

TEST_F(BeamProblem, AnOldExaggerationThatWouldOverflowFallsBackToTrueScale) {
    // A factor chosen for a tiny result, then a beam so soft its deflections are huge.
    ms->exaggeratednumber = 1e11f;
    ms->inputemod("0.03");
    ms->inputinertia("1e-30");
    calculate_engineering_and_wait();
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    EXPECT_FLOAT_EQ(ms->exaggeratednumber, 1);
    for (Object* s : ms->parentsim->children()) {
        EXPECT_TRUE(is_finite(s->local_position));
        EXPECT_TRUE(is_finite(s->euler_angles()));
    }
}

TEST_F(BeamProblem, NoStiffnessDrawsTheBeamUnbentAndSaysWhy) {
    ms->inputemod("0");
    add_force("BSstandaard", "10", "N", "Downwards");
    calculate_engineering_and_wait();
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    for (Object* s : ms->parentsim->children()) EXPECT_EQ(s->local_position.y, 0.0f);
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "No stiffness");
    EXPECT_FALSE(ms->simulate);
}

} // namespace
} // namespace tv
