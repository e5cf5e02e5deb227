// The results summary, the diagrams page and the export through the whole app: what the user
// types is what the results are computed from, and every page follows the beam shown.
#include "app/script.h"
#include "model/results_csv.h"
#include "platform/file_export.h"
#include "platform/pointer.h"
#include "render/diagram.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>

namespace tv {
namespace {

using testing::AppFixture;

class EngineeringResultsApp : public AppFixture {
  protected:
    std::shared_ptr<RecordingExporter> files = std::make_shared<RecordingExporter>();

    void SetUp() override {
        AppFixture::SetUp();
        scene.set_file_exporter(files);
    }
    const EngineeringResults* results() { return ms->run_record.engineering.get(); }
    const MainScript::SummaryPanel& results_panel() { return ms->summarypanels.at(0); }
    void press(const char* name) {
        Object* b = scene.find(name);
        ASSERT_TRUE(b) << name;
        ui::click(*b);
        frames(1);
    }
    void end_force(const std::string& newtons) {
        ms->includeownweight = false;
        add_force("BSstandaard", newtons, "N", "Downwards");
        calculate_and_wait();
        ASSERT_TRUE(results());
    }
};

// Typed values are taken as the decimals typed (30 cm is 0.3 m, 1.5 KN is 1500 N), and the
// clamp's reactions balance every load with the own weight.
TEST_F(EngineeringResultsApp, TheProblemIsWhatTheUserTyped) {
    ms->includeownweight = true;
    add_force("BSmidden", "1.5", "KN", "To the left", "30", "cm");
    add_force("BSuniformforce", "12", "N", "Downwards");
    calculate_and_wait();
    const EngineeringResults* r = results();
    ASSERT_TRUE(r);
    const BeamProblem& p = r->problem;
    ASSERT_EQ(p.loads.size(), 2u);
    EXPECT_EQ(p.loads[0].kind, LoadKind::Middle);
    EXPECT_EQ(p.loads[0].newtons, 1500);
    EXPECT_EQ(p.loads[0].place, 0.3);
    EXPECT_FALSE(p.loads[0].vertical);
    EXPECT_EQ(p.loads[0].sign, -1);
    EXPECT_EQ(p.loads[1].newtons, 12);
    EXPECT_EQ(p.length, 0.4);
    const double w = 2700 * 0.05 * 0.05 * 9.81;
    EXPECT_NEAR(p.own_weight_per_metre, w, 1e-12 * w);
    const ResultsSummary& s = r->summary;
    EXPECT_NEAR(s.reaction_y.force, 12 + w * 0.4, 1e-12 * 40);
    EXPECT_NEAR(s.reaction_y.moment, 12 * 0.2 + w * 0.08, 1e-12 * 10);
    EXPECT_NEAR(s.reaction_z.force, 1500, 1e-9);
    EXPECT_NEAR(s.reaction_z.moment, 1500 * 0.3, 1e-9);
    // The vertical plane's own weight is in the run's tip deflection too.
    const std::vector<ResultRow> rows = result_rows(p);
    EXPECT_NEAR(rows.back().deflection_y, ms->run_record.slices.back().deflection_y,
                1e-5 * std::abs(rows.back().deflection_y));
}

// The summary shows with a result and goes as soon as the problem changes; the dump follows.
TEST_F(EngineeringResultsApp, SummaryAndDumpFollowTheBeamShown) {
    end_force("100");
    const auto& panel = results_panel();
    EXPECT_TRUE(panel.panel->active_self());
    EXPECT_EQ(ui::text_of(*panel.reactions), "Clamp holds 100 N upwards and 40.0 N m");
    EXPECT_EQ(ui::text_of(*panel.deflection),
              "Max deflection -59.4 µm y (vertical) at 400 mm; the tip moves 59.4 µm in all");
    EXPECT_EQ(ui::text_of(*panel.stress), "Max stress 1.92 MPa at 0 mm");
    EXPECT_EQ(ui::text_of(*panel.utilisation), "2.02 % of yield stress, safety factor 49.5");
    // Shut, the bar alone shows; its button opens the details and shuts them again, and a
    // new run keeps them as the user left them.
    EXPECT_FALSE(panel.details->active_self());
    press("Button_summary");
    EXPECT_TRUE(panel.details->active_self());
    calculate_and_wait();
    EXPECT_TRUE(results_panel().details->active_self());
    press("Button_summary");
    EXPECT_FALSE(panel.details->active_self());
    Json dump = make_dump(scene, {});
    ASSERT_TRUE(dump["results"].is_object());
    EXPECT_EQ(dump["results"]["reactions"]["y"]["force_N"].get<double>(), 100);
    EXPECT_EQ(dump["results"]["slices"].size(), 101u);

    ms->inputhoogte("6");
    frames(1);
    EXPECT_FALSE(panel.panel->active_self());
    EXPECT_FALSE(results());
    EXPECT_TRUE(make_dump(scene, {})["results"].is_null());
}

// A run of the same problem again (another display mode, the same Calculate) takes the results
// it has; the summary then still reads them, in the units in force. A change of the problem, or
// of the units, is never answered from what was there.
TEST_F(EngineeringResultsApp, TheSameProblemAgainKeepsItsResultsAndAnyChangeWorksThemOut) {
    end_force("100");
    const auto first = ms->run_record.engineering;
    const auto& panel = results_panel();
    const std::string reactions = ui::text_of(*panel.reactions);
    ms->dsexaggerated();
    seconds(0.6f);
    EXPECT_EQ(ms->run_record.engineering, first) << "the same problem in another mode";
    EXPECT_TRUE(panel.panel->active_self());
    EXPECT_EQ(ui::text_of(*panel.reactions), reactions);

    ms->toggleusunits(true);
    calculate_and_wait();
    EXPECT_EQ(ms->run_record.engineering, first);
    EXPECT_EQ(ui::text_of(*panel.reactions), "Clamp holds 22.5 lbf upwards and 29.5 lbf ft");
    ms->toggleusunits(false);
    calculate_and_wait();
    EXPECT_EQ(ui::text_of(*panel.reactions), reactions);

    ms->inputhoogte("6");
    calculate_and_wait();
    ASSERT_TRUE(results());
    EXPECT_NE(ms->run_record.engineering, first) << "a taller section is another problem";
    EXPECT_EQ(results()->problem.h, 0.06);
    EXPECT_EQ(ui::text_of(*panel.reactions), reactions) << "the same clamp, new results";
    EXPECT_NE(ui::text_of(*panel.stress), "Max stress 1.92 MPa at 0 mm");
}

// The engineering page's tip read-outs come from the double-precision results, to three
// significant digits in a readable unit, with every plane that moves named on its own line:
// a deflection and a rotation never come from different planes unannounced.
TEST_F(EngineeringResultsApp, TheTipReadOutsNameEachPlaneInTrueDigits) {
    ms->berekenpaginabutton();
    ms->includeownweight = false;
    add_force("BSstandaard", "100", "N", "Downwards");
    calculate_engineering_and_wait();
    frames(1);
    // 100 N on 0.4 m of 5 x 5 cm aluminium: 100 0.4^3 / (3 E I) = 59.36 um, 0.01275 degrees.
    EXPECT_EQ(ui::text_of(*ms->antwoordenddeflection), "-59.4 \u00b5m (vertical)");
    EXPECT_EQ(ui::text_of(*ms->antwoordendrotation), "-0.0128\u00b0 (vertical)");

    // A larger sideways force: the vertical plane is still shown, the sideways one beside it.
    add_force("BSstandaard", "2", "KN", "To the right");
    calculate_engineering_and_wait();
    frames(1);
    EXPECT_EQ(ui::text_of(*ms->antwoordenddeflection),
              "-59.4 \u00b5m (vertical)\n1.19 mm (sideways)");
    EXPECT_EQ(ui::text_of(*ms->antwoordendrotation),
              "-0.0128\u00b0 (vertical)\n0.255\u00b0 (sideways)");
}

// The engineering page shows whether the own weight is added and from which density; its
// toggle and the results screen's are one state, and changing it there drops the result.
TEST_F(EngineeringResultsApp, TheOwnWeightIsShownAndSwitchedOnTheEngineeringPage) {
    ms->berekenpaginabutton();
    frames(1);
    Object& here = *scene.find("Toggle_own_weight_eng");
    ASSERT_TRUE(here.active_in_hierarchy());
    EXPECT_TRUE(here.widget->on);
    EXPECT_EQ(ui::text_of(here), "Own weight\n2700 kg/m\u00b3");
    // A typed E leaves the density the material's.
    ms->inputemod("2e11");
    ms->choose_material("steelbutton");
    ms->inputemod("1e11");
    frames(1);
    EXPECT_EQ(ui::text_of(here), "Own weight\n7700 kg/m\u00b3");

    add_force("BSstandaard", "100", "N", "Downwards");
    calculate_engineering_and_wait();
    ASSERT_TRUE(ms->run_record.has_results());
    ui::toggle(here, false);
    frames(1);
    EXPECT_FALSE(ms->includeownweight);
    ASSERT_EQ(ms->ownweighttoggles.size(), 2u);
    for (const Handle& t : ms->ownweighttoggles) EXPECT_FALSE(t->widget->on) << t->name();
    EXPECT_FALSE(ms->run_record.has_results()) << "the result shown had the weight in it";
    calculate_engineering_and_wait();
    ASSERT_TRUE(ms->run_record.engineering);
    EXPECT_FALSE(ms->run_record.engineering->problem.own_weight);
}

TEST_F(EngineeringResultsApp, StressAtYieldIsAWarning) {
    end_force("10000");
    const Object& line = *results_panel().utilisation;
    EXPECT_EQ(ui::text_of(line),
              "Warning: 202 % of yield stress is reached, the beam yields (safety factor 0.495)");
    EXPECT_TRUE(line.widget->bold);
}

// The picture is taken once the opened details have been drawn, and without any message over
// the view, even the last export's; that message goes when the user goes to another screen.
TEST_F(EngineeringResultsApp, ThePictureShowsTheResultsAndNoMessage) {
    end_force("100");
    int pictures = 0;
    scene.set_picture_source([&](Scene::PictureDone done) {
        ++pictures;
        EXPECT_TRUE(results_panel().details->active_self());
        EXPECT_FALSE(ms->help()->canvashelpempty->active_self()) << "a message in the picture";
        done(true, "PNG bytes");
    });
    Object* export_button = scene.find("Button_export");
    ASSERT_TRUE(export_button);
    ui::click(*export_button);
    EXPECT_EQ(pictures, 0) << "the details are not drawn yet";
    frames(1);
    EXPECT_EQ(pictures, 1);
    seconds(1);
    ASSERT_TRUE(ms->help()->is_open());
    EXPECT_EQ(help_header(), "Results exported");
    press("Button_export");
    EXPECT_EQ(pictures, 2);
    EXPECT_TRUE(ms->help()->is_open()) << "the second export says so too";

    ms->mainmenubtn();
    frames(1);
    EXPECT_FALSE(ms->help()->is_open()) << "the message stays behind on the results screen";
}

// Export saves the table and the picture under one date-and-time name and says where; a
// failed write says why and leaves nothing half written.
TEST_F(EngineeringResultsApp, ExportSavesTableAndPictureOrSaysWhyNot) {
    end_force("100");
    bool asked = false;
    scene.set_picture_source([&](Scene::PictureDone done) {
        asked = true;
        // The picture holds the whole summary.
        EXPECT_TRUE(results_panel().details->active_self());
        done(true, "PNG bytes");
    });
    press("Button_export");
    ASSERT_TRUE(asked);
    ASSERT_EQ(files->saved.size(), 2u);
    const std::string csv = files->saved[0].name, png = files->saved[1].name;
    EXPECT_EQ(csv.rfind("trelvane-", 0), 0u);
    EXPECT_EQ(csv.substr(csv.size() - 4), ".csv");
    EXPECT_EQ(png, csv.substr(0, csv.size() - 4) + ".png");
    EXPECT_EQ(files->saved[0].bytes, results_csv(*results()));
    EXPECT_EQ(files->saved[1].bytes, "PNG bytes");
    EXPECT_EQ(help_header(), "Results exported");
    EXPECT_NE(help_message().find(csv), std::string::npos);

    scene.set_picture_source([](Scene::PictureDone done) { done(false, "no GL context"); });
    press("Button_export");
    EXPECT_EQ(help_header(), "Export failed");
    EXPECT_NE(help_message().find("no GL context"), std::string::npos);

    files->fail = true;
    files->saved.clear();
    press("Button_export");
    EXPECT_EQ(help_header(), "Export failed");
    EXPECT_NE(help_message().find("the disk is full"), std::string::npos);
    EXPECT_TRUE(files->saved.empty());
}

// Every plot carries the slider's line, and moving either slider moves the other and the lines.
TEST_F(EngineeringResultsApp, DiagramsFollowTheSliderAndMarkTheLargestValue) {
    end_force("100");
    press("Button_diagrams");
    ASSERT_TRUE(ms->diagramspage->active_self());
    for (const Handle& plot : ms->diagramplots)
        EXPECT_GT(plot->widget->strokes.size(), 4u) << plot->name();
    ui::slide(*ms->diagramsslider, 0.25f);
    frames(1);
    EXPECT_EQ(ms->resultsslider->widget->value, 0.25f);
    EXPECT_FLOAT_EQ(ms->lengthselection, 0.1f);
    for (const Handle& plot : ms->diagramplots) {
        ASSERT_TRUE(plot);
        bool line = false;
        for (const Stroke& s : plot->widget->strokes)
            line = line || (s.points.size() == 2 && s.points[0].x == 0.25f &&
                            s.points[1].x == 0.25f && s.points[0].y == 0 && s.points[1].y == 1);
        EXPECT_TRUE(line) << plot->name();
    }
    EXPECT_EQ(ui::text_of(*ms->diagramplots[2]->find_child("Mark_text")),
              "largest -100 N (y) at 0 mm");
    EXPECT_EQ(ui::text_of(*ms->diagramplots[3]->find_child("Mark_text")),
              "largest -40.0 N m (y) at 0 mm");
    // The values at the line, as the results screen would show them there.
    const auto place_text = [&](std::size_t plot) {
        return ui::text_of(*ms->diagramplots[plot]->find_child("Place_text"));
    };
    EXPECT_EQ(place_text(0), "y -5.10 µm");
    EXPECT_EQ(place_text(2), "y -100 N");
    EXPECT_EQ(place_text(3), "y -30.0 N m");
    // At the clamp end the results show the second slice: the line and the place stand there.
    ui::slide(*ms->diagramsslider, 0);
    frames(1);
    EXPECT_EQ(ui::text_of(*ms->diagramspage->find_descendant("Text_diagrams_position")), "8.0 mm");
    EXPECT_EQ(ui::text_of(*ms->locationtext), "8.0 mm");
    EXPECT_EQ(place_text(3), "y -39.2 N m");
    ui::slide(*ms->resultsslider, 0.5f);
    EXPECT_EQ(ms->diagramsslider->widget->value, 0.5f);

    press("Button_close_diagrams");
    EXPECT_FALSE(ms->diagramspage->active_self());
}

// The 3D view is left undrawn only under a page that covers the whole window: a wide window
// shows it beside the diagrams page, and a page fading in lets it through.
TEST_F(EngineeringResultsApp, OnlyAPageOverTheWholeWindowHidesTheView) {
    end_force("100");
    seconds(4); // the launch logo, which covers everything, has gone
    const auto hidden = [&] {
        frames(1);
        return ui::screen_hidden(ui::place_widgets(scene), scene.screen_size());
    };
    EXPECT_FALSE(hidden());
    press("Button_diagrams");
    EXPECT_TRUE(hidden());
    Widget& page = *ms->diagramspage->find_descendant("Page_diagrams")->widget;
    page.alpha = 0.5f;
    EXPECT_FALSE(hidden());
    page.alpha = 1;
    scene.set_screen_size({1280, 800});
    EXPECT_FALSE(hidden());
    scene.set_screen_size({1080, 1920});
    EXPECT_TRUE(hidden());
    press("Button_close_diagrams");
    EXPECT_FALSE(hidden());
}

TEST(DiagramTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double lo, hi;
        double step, first, last;
    };
    const Case cases[] = {
        {0, 0.4, 0.1, 0, 0.4}, {-126.5, 0, 50, -150, 0}, {-0.0653, 0.0012, 0.02, -0.08, 0.02},
        {0, 0, 0.5, -1, 1},    {5, 5, 2, 2, 8},
    };
    for (const Case& c : cases) {
        const Ticks t = nice_ticks(c.lo, c.hi, 4);
        EXPECT_DOUBLE_EQ(t.step, c.step) << c.lo << " " << c.hi;
        ASSERT_FALSE(t.values.empty());
        EXPECT_NEAR(t.values.front(), c.first, 1e-12) << c.lo;
        EXPECT_NEAR(t.values.back(), c.last, 1e-12) << c.hi;
    }
}

} // namespace
} // namespace tv
