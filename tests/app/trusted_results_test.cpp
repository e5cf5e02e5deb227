// What the results screen and the engineering page show, checked against closed forms in double
// precision through the whole app: the run's record, runs out of range, the yield view, refused
// inputs, the two modes side by side, and the results screen's controls.
#include "model/units.h"
#include "platform/numbers.h"
#include "screens/custom_materials.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>
#include <functional>

namespace tv {
namespace {

using testing::AppFixture;

constexpr double deg_per_rad = 180.0 / M_PI;

// Fixture shared by the tests below, each of which compares the app's numbers with a cantilever's
// closed forms. Where a test sets no section, length or material, those forms take the app's
// starting beam to be 0.4 m long, 5 x 5 cm, with E = 69e9 Pa, so EI = 35937.5 N m^2. A change to
// those starting values shifts the expected numbers throughout.
class TrustedResults : public AppFixture {
  protected:
    std::string label(const Handle& h) { return ui::text_of(*h); }
    // std::stod takes the leading number and stops at the unit behind it. A label reading "-"
    // makes it throw, so call this where a result is expected.
    double number_in(const Handle& h) { return std::stod(label(h)); }
    // Looks up the text part by name and hands back its parent, the field itself, because the
    // refusal colour sits on the field's widget. The lookup is dereferenced unchecked, so the name
    // must exist in the form.
    Object& form_field(const char* text) {
        return *ms->canvasnewmaterial->find_descendant(text, false)->parent();
    }
    bool shows_no_result() {
        // Labels of both the results screen and the engineering page are in the list; a single one
        // still holding a number makes the answer false.
        for (const Handle* h :
             {&ms->locationtext, &ms->deflectionytext, &ms->rotationytext, &ms->deflectionztext,
              &ms->rotationztext, &ms->antwoordenddeflection, &ms->antwoordendrotation})
            if (label(*h) != "-") return false;
        return true;
    }
    /// Goes to wizard screen `n` through the indicator and waits for the transition.

    void slide_results(float v) { ui::slide(*ms->resultsslider, v); }

    /// The default beam without its own weight and with one force at the free end.
    void default_beam_with_end_force(const std::string& newtons) {
        // With the own weight left on, its distributed load would add to the deflection and the
        // point force formulas F L^3 / (3 EI) and F L^2 / (2 EI) would no longer match.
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
    // For the first beam EI = 60000 N m^2, so 200 kN gives a tip of 1.11 mm and a turn of 0.0167
    // rad, 0.95 degrees. Drawn at 1.5 section heights (0.3 m) it is enlarged 270 times, which
    // makes the turn about 4.5 rad.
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
        // The cast to a whole number keeps the typed text plain: std::to_string of the double
        // itself would append six decimals.
        default_beam_with_end_force(std::to_string(static_cast<long>(c.force)));
        const double tip = -c.force * std::pow(c.length, 3) / (3 * c.EI);
        // The second beam gives 1796875 * 0.16 / (2 * 35937.5) = 4 rad, 229.18 degrees. The label
        // must show that and not the folded 130.82. The turn is compared as a positive number here
        // although the tip is negative.
        const double turn = c.force * c.length * c.length / (2 * c.EI) * deg_per_rad;
        // Both views are tried on the same load: the drawing's scale differs between them, the
        // labels must not.
        for (const char* view : {"dsrelativetodisplacement", "dsexaggerated"}) {
            scene.bindings().call(view, {});
            seconds(0.6f);
            ASSERT_EQ(ms->parentsim->child_count(), 100u);
            EXPECT_NEAR(number_in(ms->rotationytext), turn, 0.006);
            // The fixed 0.06 covers a label rounded to one decimal of a millimetre; the relative
            // part covers the single-precision run.
            EXPECT_NEAR(number_in(ms->deflectionytext), tip * 1000,
                        1e-5 * std::abs(tip * 1000) + 0.06);
            EXPECT_EQ(label(ms->locationtext),
                      format_fixed(static_cast<float>(c.length * 1000), 1) + " mm");
        }
        EXPECT_GE(ms->exaggeratednumber, 1) << "the exaggerated view never draws smaller";
        // Takes this case's force away, or it would act on the next beam together with that beam's
        // own.
        scene.destroy_children(*ms->containersubmenuBS);
    }
}

TEST_F(TrustedResults, ARenderQualityChangeLeavesTheRunAsItWas) {
    default_beam_with_end_force("20000");
    calculate_and_wait();
    ms->sliderrenderquality(0.1f); // 50 slices from the next run on
    slide_results(0.99f);
    const double EI = 69e9 * std::pow(0.05, 4) / 12, L = 0.4, x = 0.396;
    // Deflection at a place x short of a force at the free end. With x = 0.99 * 0.4 = 0.396 m it
    // comes to about -11.7 mm.
    const double at_x = -20000 * x * x * (3 * L - x) / (6 * EI);
    EXPECT_EQ(label(ms->locationtext), "396.0 mm");
    EXPECT_NEAR(number_in(ms->deflectionytext), at_x * 1000, 0.06);
    // The run on record still has 100 slices, so 0.99 picks the 99th, which is index 98. Using the
    // new quality's count of 50 here would select a slice from the wrong place.
    EXPECT_EQ(ms->selectedslice, ms->parentsim->child(98));

    // The next run draws 50 pieces, each as long as a slice of that run: no gaps between them.
    ms->dsrelativetodisplacement();
    // The view change draws anew with the new quality; the slice count is only read once that has
    // had time to finish.
    seconds(0.6f);
    ASSERT_EQ(ms->parentsim->child_count(), 50u);
    for (std::size_t i = 0; i + 1 < 50; ++i) {
        const Object& piece = *ms->parentsim->child(i)->child(0);
        // A piece must measure 0.4 / 50 = 0.008 m. Pieces kept at the former run's 0.004 m would
        // cover half the beam.
        EXPECT_NEAR(piece.local_scale.x, L / 50, 1e-7) << "slice " << i;
    }
    slide_results(0.99f);
    EXPECT_EQ(ms->chosenintslider, 49) << "0.99 of 50 rounds to 50";
}

// Each case first brings the beam back to a known state and proves that results are showing, then
// makes one change and expects them gone within a frame. Without the first half the check for "-"
// could pass on a page that had not computed anything.
TEST_F(TrustedResults, AChangeOfTheProblemClearsEveryResult) {
    struct Case {
        const char* change;
        // The force's sub-menu is passed along because one of the changes is typed into it; the
        // others leave it unused.
        std::function<void(MainScript&, Object& force)> act;
    };
    const Case cases[] = {
        {"a width typed", [](MainScript& m, Object&) { m.inputbreedte("6"); }},
        {"a modulus typed", [](MainScript& m, Object&) { m.inputemod("2e11"); }},
        {"a second moment typed", [](MainScript& m, Object&) { m.inputinertia("1e-6"); }},
        {"a force value typed",
         [](MainScript&, Object& force) {
             ui::submit_text(*force.find_descendant("InputField_endforce"), "200");
         }},
        {"a material chosen", [](MainScript& m, Object&) { m.choose_material("steelbutton"); }},
    };
    default_beam_with_end_force("100");
    // The sub-menu added last. The reference is held across all cases, so no case may destroy the
    // menu.
    Object& force = *ms->clonemenu;
    ms->berekenpaginabutton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Undoes the previous case: choosing the material drops a typed modulus, typing the width
        // drops a typed second moment and restores the section, and the force goes back to 100 N.
        // A new case that changes something else needs its own reset here.
        ms->aluminiumbutton();
        ms->inputbreedte("5");
        ui::submit_text(*force.find_descendant("InputField_endforce"), "100");
        calculate_engineering_and_wait();
        frames(1);
        const double EI = 69e9 * std::pow(0.05, 4) / 12;
        // Worked out: -100 * 0.064 / (3 * 35937.5) = -5.94e-5 m, and a turn of -2.23e-4 rad, or
        // -0.0128 degrees. The engineering page's rotation is compared with its sign.
        const double tip = -100 * std::pow(0.4, 3) / (3 * EI),
                     turn = -100 * 0.16 / (2 * EI) * deg_per_rad;
        EXPECT_EQ(label(ms->antwoordenddeflection),
                  format_quantity(tip, Quantity::Length) + " (vertical)");
        EXPECT_NEAR(std::stod(label(ms->antwoordendrotation)), turn, std::abs(turn) * 5e-3);
        EXPECT_NE(label(ms->rotationytext), "-");

        c.act(*ms, force);
        // One frame and no new calculation: the results have to go because the input changed, not
        // because a later run replaced them.
        frames(1);
        EXPECT_TRUE(ms->run_record.slices.empty());
        for (const Handle* h : {&ms->antwoordenddeflection, &ms->antwoordendrotation,
                                &ms->locationtext, &ms->deflectionytext, &ms->rotationytext})
            EXPECT_EQ(label(*h), "-");
    }
}

// [SECTION] Out of range means out of range everywhere

TEST_F(TrustedResults, AnyOverflowDrawsTheWholeRunUnbentWithoutNumbers) {
    // 1e36 N on 20 m overflows towards the free end only (1e31 m nearer the clamp); 3e41 N
    // overflows everywhere.
    for (const char* force : {"1e36", "3e38"}) {
        SCOPED_TRACE(force);
        ms->inputlength("20");
        // The loop runs twice on one scene, so the first force has to go before the second is
        // added.
        scene.destroy_children(*ms->containersubmenuBS);
        default_beam_with_end_force(force);
        calculate_and_wait();
        ASSERT_EQ(ms->parentsim->child_count(), 100u);
        for (Object* slice : ms->parentsim->children()) {
            // Every slice is checked, those by the clamp included: one overflow anywhere leaves
            // the whole beam straight, not bent up to the slice where the numbers gave out.
            EXPECT_EQ(slice->local_position.y, 0.0f);
            EXPECT_EQ(slice->euler_angles(), (Vec3{0, 0, 0}));
        }
        // On 20 m these are the places 1 m from the clamp and the free end. Near the clamp the
        // deflection under 1e36 N is still finite, and even there no number may show.
        for (float v : {0.05f, 1.0f}) {
            slide_results(v);
            frames(1);
            EXPECT_TRUE(shows_no_result()) << "slider at " << v;
        }
        seconds(1);
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), "Result out of range");
    }
}

// [SECTION] The yield view

TEST_F(TrustedResults, YieldViewTakesTheStressOfEachSection) {
    struct Case {
        const char* name;
        const char* shape;        // the shape button's operation
        double stress_per_moment; // Pa per N m with equal moments in both planes
    };
    // Neither the radius nor the wall is typed in this test, so these are the app's starting
    // values: 10 cm outer radius and a 1 cm wall.
    const double R = 0.1, circle_I = M_PI * std::pow(R, 4) / 4,
                 tube_I = M_PI * (std::pow(R, 4) - std::pow(R - 0.01, 4)) / 4;
    const double square_I = std::pow(0.05, 4) / 12;
    const Case cases[] = {
        // A round section has no corner: one resultant moment, sqrt(2) M R / I.
        {"circle", "rshapebutton", std::sqrt(2.0) * R / circle_I},
        {"tube", "rhshapebutton", std::sqrt(2.0) * R / tube_I},
        // A rectangle's corner carries both stresses.
        {"rectangle", "squarebutton", 2 * 0.025 / square_I},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.bindings().call(c.shape, {});
        // The tube tested just before hands its diameter on to the rectangle, so the 5 x 5 cm has
        // to be typed. The round shapes keep the radius they start with.
        if (std::string(c.shape) == "squarebutton") {
            ms->inputbreedte("5");
            ms->inputhoogte("5");
        }
        scene.destroy_children(*ms->containersubmenuBS);
        ms->includeownweight = false;
        add_force("BSstandaard", "1000", "N", "Downwards");
        // The same force again in the other plane, which gives the equal moments that the factors
        // in the table assume.
        add_force("BSstandaard", "1000", "N", "To the right");
        // Choosing the view also runs the calculation; there is no separate call for it.
        ms->dsyield();
        seconds(0.6f);
        ASSERT_EQ(ms->parentsim->child_count(), 100u);
        // The first slice is judged at its outer end, 0.4 / 100 = 0.004 m from the clamp, where
        // the moment is 1000 * 0.396 = 396 N m.
        const double x = 0.004, moment = 1000 * (0.4 - x);
        // Share of the 95 MPa yield stress in use, which the colour carries as red = u and green =
        // 1 - u. For the rectangle 396 * 96000 = 38.0 MPa, so u = 0.40 and the slice is 0.40 red
        // and 0.60 green.
        const double u = moment * c.stress_per_moment / 95e6;
        const Color got = ms->parentsim->child(0)->child(0)->renderer->color();
        EXPECT_NEAR(got.r, u, u * 1e-4);
        EXPECT_NEAR(got.g, 1 - u, u * 1e-4);
    }
}

TEST_F(TrustedResults, YieldViewWithoutAYieldStressSaysSo) {
    go_to_screen(6);
    default_beam_with_end_force("100");
    // Set directly on the script to get a material without a yield stress; the later choice of
    // aluminium supplies one again.
    ms->yieldstress = 0;
    ms->dsyield();
    seconds(1.5f);
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    // By the colour rule a share of 0 is pure green, which would tell the user the beam is
    // unstressed when the share cannot be worked out at all.
    const Color look = ms->parentsim->child(50)->child(0)->renderer->color();
    EXPECT_NE(look, (Color{0, 1, 0, 1})) << "no green beam";
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "No yield stress");
    EXPECT_FALSE(ms->gradientimage->active_self());

    ms->aluminiumbutton();
    ms->dsyield();
    seconds(0.6f);
    EXPECT_TRUE(ms->gradientimage->active_self());
    EXPECT_EQ(ui::text_of(*ms->gradientimage->find_child("Caption_gradient_top")), "95 MPa");
    // Elsewhere the legend is gone.
    go_to_screen(5);
    EXPECT_FALSE(ms->gradientimage->active_self());
}

// [SECTION] Values that make no beam are refused

TEST_F(TrustedResults, ALengthOfZeroOrLessIsRefused) {
    for (const char* length : {"0", "-2"}) {
        SCOPED_TRACE(length);
        go_to_screen(4);
        ms->inputlength(length);
        // Closes whatever typing the length may have brought up, so the message checked below has
        // to come from the attempt to leave the screen. The same is done before Calculate is
        // tried.
        ms->close_help();
        seconds(1);
        ms->nextswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 4);
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), "Length of 0 m or less");

        ms->close_help();
        seconds(1);
        ms->berekenpaginabutton();
        ms->calculate_engineering();
        seconds(0.6f);
        // A refused run must not leave the loading indicator turning, and the empty drawing shows
        // that no slices were made.
        EXPECT_FALSE(ms->loadingbool);
        EXPECT_EQ(ms->parentsim->child_count(), 0u);
        EXPECT_EQ(help_header(), "Length of 0 m or less");
        // Back to the wizard, where the next length is typed.
        ms->easyberekenpaginabutton();
    }
}

// The engineering page's Calculate holds back a force whose value is empty, as the wizard's
// load screen does: no result is computed without it; once it holds a number the page calculates.
TEST_F(TrustedResults, TheEngineeringPageRefusesAForceWithAnEmptyValue) {
    ms->berekenpaginabutton();
    Object& menu = add_force("BSstandaard", "", "N", "Downwards");
    calculate_engineering_and_wait();
    EXPECT_FALSE(ms->loadingbool);
    EXPECT_EQ(ms->parentsim->child_count(), 0u);
    EXPECT_FALSE(ms->run_record.has_results());
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "No valid input given");

    // Fills every input field the sub-menu has, so the test does not depend on the name of the
    // empty one.
    for (Object* o : menu.descendants(true))
        if (o->widget && o->widget->kind == WidgetKind::InputField) ui::submit_text(*o, "100");
    // There is deliberately no close_help here: the message has to disappear by itself once the
    // field holds a number.
    seconds(1);
    EXPECT_FALSE(help_shown()); // the cause is mended
    calculate_engineering_and_wait();
    EXPECT_GT(ms->parentsim->child_count(), 0u);
    ASSERT_TRUE(ms->run_record.has_results());
    EXPECT_LT(ms->run_record.slices.back().deflection_y, 0);
}

TEST_F(TrustedResults, AWallSoThickNoAreaIsLeftShowsNoVolume) {
    ms->shshapebutton();
    ms->inputdikte("6"); // 6 cm walls on a 5 x 5 cm hollow rectangle
    go_to_screen(6);
    // Two 6 cm walls in 5 cm leave an inner side of -7 cm, and 25 - 49 = -24 cm^2 of material. The
    // script keeps the negative volume; it is the labels for volume and mass that turn to "-".
    EXPECT_LT(ms->volume, 0);
    EXPECT_EQ(label(ms->volumetext), "-");
    EXPECT_EQ(label(ms->masstext), "-");
}

TEST_F(TrustedResults, TheNewMaterialFormRefusesValuesNoMaterialHas) {
    struct Case {
        const char *emod, *yield, *density;
        const char* refused; // header, or "" when the material is saved
        const char* red;     // the field marked
    };
    // The modulus is typed in GPa, so 1e30 means 1e39 Pa, beyond the largest single-precision
    // number of about 3.4e38. A density of 0 is accepted while a yield stress of 0 is not: the
    // last row holds that boundary.
    const Case cases[] = {
        {"0", "40", "750", "Young's modulus not valid", "Text_emod"},
        {"-3", "40", "750", "Young's modulus not valid", "Text_emod"},
        {"1e30", "40", "750", "Young's modulus not valid", "Text_emod"},
        {"12", "0", "750", "Yield stress not valid", "Text_yield"},
        {"12", "1e33", "750", "Yield stress not valid", "Text_yield"},
        {"12", "40", "-1", "Density not valid", "Text_density"},
        {"12", "40", "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.emod << " / " << c.yield << " / " << c.density);
        // The list is counted anew for each case, so a refusal shows as an unchanged count and a
        // save as exactly one more.
        const std::size_t saved = ms->saved_variables_script()->names.size();
        fill_new_material("Test", c.emod, c.yield, c.density);
        ms->savenewmaterialbtn();
        // An empty header text marks the case that is saved; there is no refused form left to
        // inspect, so the rest is skipped.
        if (!*c.refused) {
            EXPECT_EQ(ms->saved_variables_script()->names.size(), saved + 1);
            continue;
        }
        EXPECT_EQ(ms->saved_variables_script()->names.size(), saved);
        EXPECT_TRUE(ms->canvasnewmaterial->active_self());
        EXPECT_EQ(help_header(), c.refused);
        EXPECT_EQ(to_color32(form_field(c.red).widget->color), (Color32{255, 70, 70, 255}));
        // Nothing typed is lost.
        EXPECT_EQ(ui::text_of(form_field("Text_emod")), c.emod);
        EXPECT_EQ(ui::text_of(form_field("Text_density")), c.density);
        // The refused form is still open with its red field, so it is closed before the next case
        // fills one in.
        ms->cancelnewmaterial();
    }
}

// [SECTION] The two modes side by side

TEST_F(TrustedResults, TypedStiffnessHoldsForTheEngineeringPageOnly) {
    struct Case {
        const char* typed_inertia;
        double engineering_I; // 0: the run has no stiffness
    };
    const double square_I = std::pow(0.05, 4) / 12, EI = 69e9 * square_I;
    // The answer for the section as drawn, -5.94e-5 m. The typed 1e-5 m^4 gives -3.09e-6 m
    // instead, far enough apart to tell which stiffness a mode used.
    const double normal_tip = -100 * std::pow(0.4, 3) / (3 * EI);
    for (Case c : {Case{"1e-5", 1e-5}, Case{"0", 0}}) {
        SCOPED_TRACE(c.typed_inertia);
        scene.destroy_children(*ms->containersubmenuBS);
        default_beam_with_end_force("100");
        ms->berekenpaginabutton();
        ms->inputinertia(c.typed_inertia);
        calculate_engineering_and_wait();
        frames(1);
        if (c.engineering_I > 0) {
            const double tip = -100 * std::pow(0.4, 3) / (3 * 69e9 * c.engineering_I);
            EXPECT_NEAR(ms->enddeflection, tip, 1e-5 * std::abs(tip));
        } else {
            // A second moment of 0 would mean dividing by zero stiffness, so the page has to show
            // no number.
            EXPECT_EQ(label(ms->antwoordenddeflection), "-");
        }

        // The wizard computes the section it shows.
        ms->easyberekenpaginabutton();
        // Arriving at the results screen starts the wizard's own run. The typed second moment is
        // still in place at this point and must not enter it, even when it is 0.
        go_to_screen(6);
        seconds(0.6f);
        EXPECT_NEAR(ms->enddeflection, normal_tip, 1e-5 * std::abs(normal_tip));
        EXPECT_NE(label(ms->deflectionytext), "-");
        go_to_screen(5);
    }

    // A typed E goes with the next material, a typed I with the next dimension.
    ms->berekenpaginabutton();
    ms->inputemod("1e9");
    ms->inputinertia("1e-5");
    ms->aluminiumbutton();
    EXPECT_FALSE(ms->typed_emod);
    EXPECT_TRUE(ms->typed_inertiaZ);
    ms->inputhoogte("5");
    EXPECT_FALSE(ms->typed_inertiaZ);
}

TEST_F(TrustedResults, TheEngineeringPageShowsTheCurrentShapesFieldsOnly) {
    struct Case {
        const char* shape; // the shape button's operation
        bool width_height, wall, radius, tube_wall;
    };
    const Case cases[] = {
        {"squarebutton", true, false, false, false}, {"ushapebutton", true, true, false, false},
        {"Ishapebutton", true, true, false, false},  {"rshapebutton", false, false, true, false},
        {"rhshapebutton", false, false, true, true}, {"shshapebutton", true, true, false, false},
    };
    // The lookup has to reach hidden bars too, since many of the checks expect one that is not
    // active; its result is dereferenced unchecked.
    auto shown = [&](const char* bar) { return scene.find_any(bar)->active_self(); };
    // The shapes follow one another without a reset, so each case also proves that the fields of
    // the shape before it have gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        scene.bindings().call(c.shape, {});
        EXPECT_EQ(shown("Bar_width_eng"), c.width_height);
        EXPECT_EQ(shown("Bar_height_eng"), c.width_height);
        EXPECT_EQ(shown("dikteinputbarduplicaat"), c.wall);
        EXPECT_EQ(shown("Bar_outerradius_eng"), c.radius);
        EXPECT_EQ(shown("Bar_diktetube_eng"), c.tube_wall);
        EXPECT_TRUE(shown("Bar_length_eng"));
    }
}

// A number converted to metres and back may come out one step off in single precision; the
// field keeps the number the user typed, and a later unit change re-reads that number.
TEST_F(TrustedResults, ATypedLengthShowsAsTyped) {
    struct Case {
        const char* text;
        int unit; // 0 m, 1 dm, 2 cm, 3 mm
    };
    const Case cases[] = {{"0.79", 2}, {"135.9", 1}, {"407", 3}, {"0.1", 0}, {"2.5", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unit comes first because a typed number is read in the unit in force at that moment.
        ms->dropdownunithoogte(c.unit);
        ms->inputhoogte(c.text);
        EXPECT_EQ(ui::text_of(*scene.find_any("InputField_hoogte")), c.text);
        // Two values are kept: ihoogte is the number as typed, hoogte the same number in metres.
        // The comparisons are exact, so 0.79 cm must stay 0.79 and not come back from 0.0079 m a
        // step off.
        EXPECT_EQ(ms->ihoogte, *parse_number(c.text));
        EXPECT_EQ(ms->hoogte, *length_from_unit(*parse_number(c.text), c.unit));
    }
}

TEST_F(TrustedResults, EveryFieldShowsTheValueInForce) {
    auto field = [&](const char* name) { return ui::text_of(*scene.find_any(name)); };
    // The wizard's field and the engineering page's differ in name by "_eng" alone. This checks
    // that the two agree and returns their text, so a step compares it with the expected value
    // once.
    auto both = [&](const char* key) {
        const std::string wizard = field((std::string("InputField_") + key).c_str());
        EXPECT_EQ(wizard, field((std::string("InputField_") + key + "_eng").c_str())) << key;
        return wizard;
    };
    struct Step {
        const char* what;
        std::function<void(MainScript&)> act;
        const char *width, *height, *wall, *length;
    };
    // The steps build on each other and must stay in this order: the 20 cm comes from the tube's
    // 10 cm radius, the U's 1 cm wall from that width, and the change to mm then reads the same 20
    // as 20 mm.
    const Step steps[] = {
        {"5 x 5 cm typed",
         [](MainScript& m) {
             m.inputbreedte("5");
             m.inputhoogte("5");
         },
         "5", "5", "1", "0.4"},
        // The tube's diameter carries over to the rectangle.
        {"tube, then rectangle",
         [](MainScript& m) {
             m.rhshapebutton();
             m.squarebutton();
         },
         "20", "20", "0", "0.4"},
        // A U takes a wall of width / 20.
        {"U", [](MainScript& m) { m.ushapebutton(); }, "20", "20", "1", "0.4"},
        {"width in mm", [](MainScript& m) { m.dropdownunitbreedte(3); }, "20", "20", "1", "0.4"},
        {"length 150 cm",
         [](MainScript& m) {
             m.dropdownunitlengte(2);
             m.inputlength("150");
         },
         "20", "20", "1", "150"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*ms);
        EXPECT_EQ(both("breedte"), step.width);
        EXPECT_EQ(both("hoogte"), step.height);
        EXPECT_EQ(both("dikte"), step.wall);
        EXPECT_EQ(both("length"), step.length);
    }
    // What the fields show is what is computed, each in its own unit.
    EXPECT_FLOAT_EQ(ms->breedte, 0.02f);
    EXPECT_FLOAT_EQ(ms->hoogte, 0.2f);
    // Still the 1 cm taken from a width of 20 cm: reading the width as 20 mm afterwards does not
    // work the wall out again.
    EXPECT_FLOAT_EQ(ms->dikte, 0.01f);
    EXPECT_FLOAT_EQ(ms->length, 1.5f);
    // The width's unit was changed once, through the script, and the engineering page's own
    // dropdown must follow to mm.
    EXPECT_EQ(scene.find_any("Dropdown_unit_breedte_eng")->widget->index, 3);
}

TEST_F(TrustedResults, ChoosingAMaterialShowsItsModulus) {
    // A modulus typed beforehand, so the test shows that a chosen material replaces it, both in
    // the field and in the typed_emod flag.
    ms->inputemod("1e9");
    fill_new_material("Oak", "12", "40", "750");
    ms->savenewmaterialbtn();
    ms->chosenmaterialnumber(0);
    EXPECT_EQ(label(ms->emodfield), "12 GPa");
    EXPECT_FALSE(ms->typed_emod);
    ms->choose_material("steelbutton");
    EXPECT_EQ(label(ms->emodfield), "209 GPa");
}

// [SECTION] The results screen shows what it computed

TEST_F(TrustedResults, TheOwnWeightToggleRecalculates) {
    go_to_screen(6);
    seconds(0.6f);
    const double EI = 69e9 * std::pow(0.05, 4) / 12, L = 0.4;
    // Weight per metre: the two lengths cancel, leaving 0.0025 m^2 * 2700 * 9.81 = 66.2 N/m.
    const double w = 0.05 * 0.05 * L * 2700 * 9.81 / L;
    Object& toggle = *scene.find("Toggle_own_weight");
    // Off comes first so that both passes really change the toggle and start a run.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ui::toggle(toggle, on);
        EXPECT_TRUE(ms->loadingbool) << "the loading indicator turns";
        seconds(0.6f);
        const double tip = on ? -w * std::pow(L, 4) / (8 * EI) : 0;
        // With the weight off the expected tip is 0 and the relative tolerance vanishes, so the
        // small fixed part is what remains to compare against.
        EXPECT_NEAR(ms->enddeflection, tip, 1e-5 * std::abs(tip) + 1e-12);
        // The weight bends the tip by a mere 0.006 mm, which rounds away at one decimal. Building
        // the expected text with the app's own formatter settles how such a value is written.
        EXPECT_EQ(label(ms->deflectionytext),
                  format_fixed(static_cast<float>(tip * 1000), 1) + " mm");
    }
}

TEST_F(TrustedResults, TheModeButtonsAndTheToggleShowTheModeInForce) {
    go_to_screen(6);
    default_beam_with_end_force("100");
    struct Case {
        const char* name;
        std::function<void()> choose;
        // Points at the script's own handle, because the check below tells the lit button from the
        // others by comparing addresses.
        const Handle* lit;
        bool toggle_on, yield;
    };
    Object& toggle = *ms->exa_toggle;
    // The order matters for the third case: it follows the yield view, which leaves the toggle
    // off, so switching it on is a real change.
    const Case cases[] = {
        {"exaggerated", [&] { ui::click(*ms->exaggerated_button); }, &ms->exaggerated_button, true,
         false},
        {"yield", [&] { ui::click(*ms->yield_button); }, &ms->yield_button, false, true},
        {"toggle on", [&] { ui::toggle(toggle, true); }, &ms->exaggerated_button, true, false},
        {"realistic", [&] { ui::click(*ms->realistic_button); }, &ms->realistic_button, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seconds(0.6f);
        c.choose();
        seconds(0.6f);
        // All three buttons are looked at, so a button that stays lit from the mode before fails
        // as well.
        for (const Handle* b : {&ms->realistic_button, &ms->exaggerated_button, &ms->yield_button})
            EXPECT_EQ((*b)->widget->color == ms->mode_in_force_look.background, b == c.lit)
                << (*b)->name();
        EXPECT_EQ(toggle.widget->on, c.toggle_on);
        EXPECT_EQ(ms->dsyieldtype, c.yield);
        // The drawing matches: the tip drawn at 1.5 section heights when exaggerated.
        const float drawn = ms->parentsim->child(99)->local_position.y;
        if (c.toggle_on)
            EXPECT_NEAR(drawn, -0.075f, 1e-6f);
        else
            EXPECT_FLOAT_EQ(drawn, ms->run_record.slices.back().deflection_y);
    }
}

TEST_F(TrustedResults, AnExaggeratedViewNeverDrawsSmaller) {
    // 40 cm of tip deflection on a 5 cm section: 1.5 heights would shrink it to 7.5 cm.
    go_to_screen(6);
    const double EI = 69e9 * std::pow(0.05, 4) / 12;
    // The tip formula solved for the force: 0.4 * 3 * 35937.5 / 0.064 = 673828 N after dropping
    // the fraction, which moves the tip far less than the 1e-4 allowed below.
    const double force = 0.4 * 3 * EI / std::pow(0.4, 3);
    default_beam_with_end_force(std::to_string(static_cast<long>(force)));
    seconds(0.6f);
    ms->dsexaggerated();
    seconds(0.6f);
    // Filling 1.5 heights would take a factor of 0.075 / 0.4 = 0.19; it is held at 1, so the tip
    // is drawn at its true 40 cm.
    EXPECT_EQ(ms->exaggeratednumber, 1);
    EXPECT_NEAR(ms->parentsim->child(99)->local_position.y, -0.4, 1e-4);
}

TEST_F(TrustedResults, AForceShowsOnTheBeamAsSoonAsItIsEntered) {
    struct Case {
        const char *kind, *orientation;
        // A pointer to the member, so the table can name the template and the check reads it from
        // the running script. A downward point force has a symbol of its own; sideways and upward
        // ones share the arrow.
        Handle MainScript::*symbol_template;
    };
    const Case cases[] = {
        {"BSstandaard", "Downwards", &MainScript::weight},
        {"BSstandaard", "To the left", &MainScript::arrowweight},
        {"BSuniformforce", "Downwards", &MainScript::uniformweight},
        {"BSmidden", "Upwards", &MainScript::arrowweight},
    };
    go_to_screen(5);
    // The forces of earlier cases stay on the beam, so the number of symbols has to grow by one
    // each time and the newest is the last child.
    std::size_t forces = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.orientation);
        // Typed and chosen through the sub-menu's own controls; no set-up runs in between.
        Object& menu = add_force(c.kind, "250", "N", c.orientation, "0.2");
        ++forces;
        ASSERT_EQ(ms->parentweights->child_count(), forces);
        const Object& symbol = *ms->parentweights->child(forces - 1);
        EXPECT_EQ(symbol.name(), (ms->*c.symbol_template)->name() + "(Clone)");
        std::string caption;
        // The caption is a text somewhere inside the symbol; if there were several, the last one
        // found would be compared.
        for (const Object* part : symbol.descendants())
            if (part->text_mesh) caption = part->text_mesh->text;
        EXPECT_EQ(caption, "250 N") << menu.name();
    }
}

} // namespace
} // namespace tv
