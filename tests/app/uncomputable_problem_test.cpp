// A problem that cannot be computed, through the whole app: a force before the clamp or beyond
// the free end, a section with a dimension at or below zero or a wall that does not fit. The
// values stay in force and drawn; no result is computed or shown, the wizard and the engineering
// page's Calculate refuse with a message that names the cause, and the export has nothing.
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace tv {
namespace {

using testing::AppFixture;

class UncomputableProblem : public AppFixture {
  protected:
    /// The results of the beam shown: none, on every label and for the export.
    void expect_no_result() {
        EXPECT_FALSE(ms->run_record.has_results());
        EXPECT_FALSE(ms->run_record.engineering);
        for (const Handle* h : {&ms->deflectionytext, &ms->rotationytext,
                                &ms->antwoordenddeflection, &ms->antwoordendrotation})
            EXPECT_EQ(ui::text_of(**h), "-");
        std::string why;
        const std::filesystem::path table =
            std::filesystem::temp_directory_path() / "trelvane-no-result.csv";
        EXPECT_FALSE(ms->export_results_csv(table.string(), &why));
        std::filesystem::remove(table);
    }
    /// A 1 m steel bar of 4 x 8 cm without its own weight.
    void steel_bar() {
        ms->choose_material("steelbutton");
        ms->includeownweight = false;
        ms->inputlength("1");
        ms->inputbreedte("4");
        ms->inputhoogte("8");
        ASSERT_FLOAT_EQ(ms->length, 1);
    }
    /// The engineering page's Calculate, which must refuse: no run, the cause raised.
    void expect_calculate_refused(const std::string& want_header) {
        ms->berekenpaginabutton();
        ms->close_help();
        calculate_engineering_and_wait();
        EXPECT_FALSE(ms->loadingbool);
        EXPECT_EQ(ms->parentsim->child_count(), 0u);
        expect_no_result();
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), want_header);
        ms->easyberekenpaginabutton();
    }
};

// A middle force at -0.5 m or 1.2 m on a 1 m bar: raised at every set-up and leave check,
// refused by the load screen and Calculate, and a run reached past them computes nothing.
TEST_F(UncomputableProblem, AForceOffTheBeamNeverBendsIt) {
    struct Case {
        const char* place;
        const char* header;
    };
    for (const Case c : {Case{"-0.5", "Location before the clamp"}, Case{"1.2", "Error"}}) {
        SCOPED_TRACE(c.place);
        steel_bar();
        Object& menu = add_force("BSmidden", "10", "KN", "Downwards", c.place, "m");
        EXPECT_EQ(help_header(), c.header);
        EXPECT_NE(help_message().find("Force 1 (along the beam) at " + std::string(c.place) + " m"),
                  std::string::npos)
            << help_message();

        // Past the load screen by the indicator: the run says why and shows nothing.
        go_to_screen(6);
        EXPECT_EQ(ms->currentswipescreen, 6);
        expect_no_result();
        ASSERT_TRUE(ms->run_record.fault);
        EXPECT_EQ(help_header(), c.header);
        EXPECT_EQ(ms->parentweights->child_count(), 1u) << "the force is still drawn";

        go_to_screen(5);
        ms->close_help();
        ms->nextswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 5);
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), c.header);
        ms->close_help();
        ms->arrowbtn(6);
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 5);
        EXPECT_EQ(help_header(), c.header);
        expect_calculate_refused(c.header);

        // Mended, the load screen lets the user on to a result.
        for (Object* o : menu.descendants(true))
            if (o->widget && o->widget->text_label && o->widget->text_label->name() == "Text_loca")
                ui::submit_text(*o, "0.5");
        seconds(1);
        EXPECT_FALSE(help_shown()) << help_header();
        ms->nextswipescreen();
        seconds(1.5f);
        EXPECT_EQ(ms->currentswipescreen, 6);
        ASSERT_TRUE(ms->run_record.has_results());
        EXPECT_NEAR(ms->run_record.engineering->summary.reaction_y.moment, 5000, 1e-6);
        ms->DestroyThisGameObject(&menu);
        seconds(0.5f);
        go_to_screen(0);
    }
}

// At the free end the message stands and the force is computed as the free end's force.
TEST_F(UncomputableProblem, AForceAtTheFreeEndWarnsAndIsComputed) {
    steel_bar();
    go_to_screen(5);
    add_force("BSmidden", "10", "KN", "Downwards", "100", "cm");
    EXPECT_EQ(ms->help()->shown, "locforcetoobig");
    ms->nextswipescreen();
    seconds(1.5f);
    EXPECT_EQ(ms->currentswipescreen, 6);
    ASSERT_TRUE(ms->run_record.has_results());
    const double E = 209e9, I = 0.04 * std::pow(0.08, 3) / 12;
    const double tip = -10000.0 / (3 * E * I);
    EXPECT_NEAR(ms->run_record.slices.back().deflection_y, tip, 1e-5 * std::abs(tip));
    EXPECT_NEAR(ms->run_record.engineering->summary.reaction_y.moment, 10000, 1e-6);
}

// Every dimension of the current shape at or below zero and every wall that does not fit is
// refused in both modes, named in its message; the values stay in force, only no result.
TEST_F(UncomputableProblem, ASectionThatCannotExistIsNeverComputed) {
    struct Case {
        const char* name;
        const char* shape; ///< the shape button's operation
        std::function<void(MainScript&)> type;
        const char* header;
        const char* named;
    };
    const Case cases[] = {
        {"round bar of radius -5 cm", "rshapebutton",
         [](MainScript& m) { m.inputouterradius("-5"); }, "Dimension of 0 or less",
         "Outer radius: -0.05 m"},
        {"I of height -5 cm", "Ishapebutton", [](MainScript& m) { m.inputhoogte("-5"); },
         "Dimension of 0 or less", "Height: -0.05 m"},
        {"I of height 0", "Ishapebutton", [](MainScript& m) { m.inputhoogte("0"); },
         "Dimension of 0 or less", "Height: 0 m"},
        {"U of width -10 cm", "ushapebutton", [](MainScript& m) { m.inputbreedte("-10"); },
         "Dimension of 0 or less", "Width: -0.1 m"},
        {"H of width -10 cm", "hshapebutton", [](MainScript& m) { m.inputbreedte("-10"); },
         "Dimension of 0 or less", "Width: -0.1 m"},
        {"hollow box of width -10 cm", "shshapebutton",
         [](MainScript& m) { m.inputbreedte("-10"); }, "Dimension of 0 or less", "Width: -0.1 m"},
        {"U flange of 15 cm on 10 cm", "ushapebutton",
         [](MainScript& m) {
             m.inputbreedte("10");
             m.inputdikte("15");
         },
         "Thickness too large", "Wall thickness 0.15 m"},
        {"H flange of 15 cm on 10 cm", "hshapebutton",
         [](MainScript& m) {
             m.inputbreedte("10");
             m.inputdikte("15");
         },
         "Thickness too large", "Wall thickness 0.15 m"},
        {"tube wall of 6 cm on a 5 cm radius", "rhshapebutton",
         [](MainScript& m) {
             m.inputouterradius("5");
             m.inputdiktetube("6");
         },
         "Thickness too large", "Tube wall 0.06 m"},
    };
    ms->includeownweight = false;
    add_force("BSstandaard", "100", "N", "Downwards");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go_to_screen(3);
        scene.bindings().call(c.shape, {});
        c.type(*ms);
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), c.header);
        EXPECT_NE(help_message().find(c.named), std::string::npos) << help_message();
        EXPECT_NE(ms->undeformedbeam.get(), nullptr) << "the section is still drawn";

        // The dimensions screen and the load screen hold the user back from the results, never
        // from the screens where the section is mended.
        ms->close_help();
        ms->nextswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 3);
        EXPECT_EQ(help_header(), c.header);
        ms->previousswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 2);
        // Past them by the indicator, the run computes nothing.
        go_to_screen(6);
        expect_no_result();
        EXPECT_EQ(help_header(), c.header);
        EXPECT_EQ(ui::text_of(*ms->volumetext), "-");
        EXPECT_EQ(ui::text_of(*ms->masstext), "-");
        go_to_screen(5);
        ms->close_help();
        ms->nextswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 5);
        EXPECT_EQ(help_header(), c.header);
        ms->arrowbtn(3);
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 3);
        expect_calculate_refused(c.header);

        // The default square again: it is computed.
        go_to_screen(3);
        ms->squarebutton();
        ms->inputbreedte("5");
        ms->inputhoogte("5");
        seconds(1);
        EXPECT_FALSE(help_shown()) << help_header();
        calculate_engineering_and_wait();
        EXPECT_TRUE(ms->run_record.has_results());
    }
}

} // namespace
} // namespace tv
