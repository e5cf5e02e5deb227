// What the results screen and the engineering page show, checked against closed forms in double
// precision through the whole app: the run's record, runs out of range, the yield view, refused
// inputs, the two modes side by side, and the results screen's controls.
#include "platform/numbers.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>
#include <functional>

namespace tv {
namespace {

using testing::AppFixture;

constexpr double deg_per_rad = 180.0 / M_PI;

class TrustedResults : public AppFixture {
  protected:
    std::string label(const Handle& h) { return ui::text_of(*h); }
    std::string help_header() { return ui::text_of(*ms->help()->helptextheader); }
    bool help_shown() { return ms->help()->canvashelpempty->active_self(); }
    double number_in(const Handle& h) { return std::stod(label(h)); }

    void slide_results(float v) { ui::slide(*ms->resultsslider, v); }

    /// The default beam without its own weight and with one force at the free end.
    void default_beam_with_end_force(const std::string& newtons) {
        ms->includeownweight = false;
        add_force("BSstandaard", newtons, "N", "Downwards");
    }
};

// [SECTION] The run keeps its results as data

TEST_F(TrustedResults, LabelsShowTheTrueResultInEveryView) {
    struct Case {
        const char* name;
        std::function<void(MainScript&)> beam;
        double force, length, EI; // N, m, N m^2
    };
    const Case cases[] = {
        // Short and deep: the exaggerated drawing turns the tip slice by far more than 180 degrees.
        {"polystyrene 5 x 20 x 10 cm, 200 kN",
         [](MainScript& m) {
             m.choose_material("polystyrenebutton");
             m.inputbreedte("5");
             m.inputhoogte("20");
             m.inputlength("0.1");
         },
         200000, 0.1, 1.8e9 * 0.05 * std::pow(0.2, 3) / 12},
        // A tip turned by 4 rad, which the drawing folds to 130.82 degrees.
        {"aluminium 5 x 5 x 40 cm turned 4 rad",
         [](MainScript& m) {
             m.aluminiumbutton();
             m.inputbreedte("5");
             m.inputhoogte("5");
             m.inputlength("0.4");
         },
         1796875, 0.4, 69e9 * std::pow(0.05, 4) / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beam(*ms);
        default_beam_with_end_force(std::to_string(static_cast<long>(c.force)));
        const double tip = -c.force * std::pow(c.length, 3) / (3 * c.EI);
        const double turn = c.force * c.length * c.length / (2 * c.EI) * deg_per_rad;
        for (const char* view : {"dsrelativetodisplacement", "dsexaggerated"}) {
            scene.bindings().call(view, {});
            seconds(0.6f);
            ASSERT_EQ(ms->parentsim->child_count(), 100u);
            EXPECT_NEAR(number_in(ms->rotationytext), turn, 0.006);
            EXPECT_NEAR(number_in(ms->deflectionytext), tip * 1000,
                        1e-5 * std::abs(tip * 1000) + 0.06);
            EXPECT_EQ(label(ms->locationtext),
                      format_fixed(static_cast<float>(c.length * 1000), 1) + " mm");
        }
        EXPECT_GE(ms->exaggeratednumber, 1) << "the exaggerated view never draws smaller";
        scene.destroy_children(*ms->containersubmenuBS);
    }
}

TEST_F(TrustedResults, ARenderQualityChangeLeavesTheRunAsItWas) {
    default_beam_with_end_force("20000");
    calculate_and_wait();
    ms->sliderrenderquality(0.1f); // 50 slices from the next run on
    slide_results(0.99f);
    const double EI = 69e9 * std::pow(0.05, 4) / 12, L = 0.4, x = 0.396;
    const double at_x = -20000 * x * x * (3 * L - x) / (6 * EI);
    EXPECT_EQ(label(ms->locationtext), "396.0 mm");
    EXPECT_NEAR(number_in(ms->deflectionytext), at_x * 1000, 0.06);
    EXPECT_EQ(ms->selectedslice, ms->parentsim->child(98));

    // The next run draws 50 pieces, each as long as a slice of that run: no gaps between them.
    ms->dsrelativetodisplacement();
    seconds(0.6f);
    ASSERT_EQ(ms->parentsim->child_count(), 50u);
    for (std::size_t i = 0; i + 1 < 50; ++i) {
        const Object& piece = *ms->parentsim->child(i)->child(0);
        EXPECT_NEAR(piece.local_scale.x, L / 50, 1e-7) << "slice " << i;
    }
    slide_results(0.99f);
    EXPECT_EQ(ms->chosenintslider, 49) << "0.99 of 50 rounds to 50";
}

TEST_F(TrustedResults, AChangeOfTheProblemClearsEveryResult) {
    default_beam_with_end_force("100");
    ms->berekenpaginabutton();
    calculate_and_wait();
    frames(1);
    const double EI = 69e9 * std::pow(0.05, 4) / 12;
    const double tip = -100 * std::pow(0.4, 3) / (3 * EI),
                 turn = -100 * 0.16 / (2 * EI) * deg_per_rad;
    EXPECT_EQ(label(ms->antwoordenddeflection),
              format_general(static_cast<float>(tip)) + " m (vertical)");
    EXPECT_NEAR(std::stod(label(ms->antwoordendrotation)), turn, 1e-6);
    EXPECT_NE(label(ms->rotationytext), "-");

    ms->inputbreedte("6");
    frames(1);
    EXPECT_TRUE(ms->run_record.slices.empty());
    for (const Handle* h : {&ms->antwoordenddeflection, &ms->antwoordendrotation, &ms->locationtext,
                            &ms->deflectionytext, &ms->rotationytext})
        EXPECT_EQ(label(*h), "-");
}

} // namespace
} // namespace tv
