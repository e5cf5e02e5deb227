// End-to-end scenarios: the real program runs a headless script through the real widgets; the
// test reads the dump it writes (and, where pictures can be drawn, probes the PNG).
#include "platform/json.h"
#include "scene/diagrams_page.h"
#include "scene/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef TRELVANE_HAVE_DESKTOP
#include <stb_image.h>
#endif

namespace tv {
namespace {

namespace fs = std::filesystem;

class Scenario : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // Test name and process id together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("trelvane-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // A failed test leaves its dumps and pictures in the temporary directory. Removal reports
        // through ec instead of throwing, so a cleanup problem does not fail a passing test.
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    /// Runs the program on a script of tests/e2e in the scenario's folder, with `extra`
    /// arguments after it; returns its exit code. Exports go to the scenario's folder.
    int run(const std::string& script, const std::vector<std::string>& extra = {}) {
        // Absolute, because the child changes its working directory before it starts the program.
        const std::string path = std::string(TRELVANE_SOURCE_DIR) + "/tests/e2e/" + script;
        const std::string prefs = (dir / "prefs").string();
        const std::string docs = (dir / "docs").string();
        // Holds bare pointers into path, prefs, docs and extra, so those strings must live
        // unchanged until the child has called execv.
        std::vector<const char*> argv = {TRELVANE_BINARY, "--headless", "--quiet",   "--prefs",
                                         prefs.c_str(),   "--script",   path.c_str()};
        for (const std::string& a : extra) argv.push_back(a.c_str());
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            // Relative names in scripts and arguments, such as "final.csv", land in the scenario's
            // folder because of this. The child leaves through _exit so that it does not run the
            // test process's exit handlers; 126 means the folder could not be entered, 127 that
            // the program could not be started.
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            ::setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
            ::execv(TRELVANE_BINARY, const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program ended by a signal gives -1, so a crash cannot pass for the exit code 1 that
        // some tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Json dump(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto j = parse_json(text.str(), &error);
        EXPECT_TRUE(j.has_value()) << name << ": " << error;
        return j ? *j : Json();
    }

    static float field(const Json& d, const char* name) {
        return static_cast<float>(d.at("fields").at(name).get<double>());
    }
    static std::string label(const Json& d, const char* name) {
        return d.at("labels").at(name).get<std::string>();
    }
    static const Json& last_slice(const Json& d) {
        const Json& slices = d.at("children").at("parentsim");
        return slices.at(slices.size() - 1);
    }

    /// Counts the pixels of the upper part of a picture (the 3D view) that look red, green or
    /// blue; fails the test when the picture is missing or not opaque. Returns false when this
    /// build draws no pictures.
    struct Tally {
        int red = 0, green = 0, blue = 0;
        /// Coloured pixels on the rows just above the results summary's bar: the beam runs
        /// on under the summary.
        int at_summary_edge = 0;
    };
    // Also returns false after recording a failure for a missing or transparent picture; callers
    // look at the counts only after true.
    bool probe(const std::string& png, Tally& t) {
#ifdef TRELVANE_HAVE_DESKTOP
        int w = 0, h = 0, n = 0;
        // The 4 asks for red, green, blue and alpha bytes whatever the file holds; n receives the
        // file's own channel count. The buffer must go back through stbi_image_free on each way
        // out.
        unsigned char* px = stbi_load((dir / png).c_str(), &w, &h, &n, 4);
        if (!px) {
            ADD_FAILURE() << "no picture " << png;
            return false;
        }
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        const float bar_top = layout::summary_bottom + summary_bar_size.y;
        // Canvas heights are measured from the bottom and picture rows from the top, so the bar's
        // height is subtracted from the canvas before scaling to rows.
        const int edge =
            static_cast<int>((layout::canvas_size.y - bar_top) * h / layout::canvas_size.y);
        // Covers the top 45 percent, which is 432 rows of the expected 960.
        for (int y = 0; y < h * 45 / 100; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + 4 * (y * w + x);
                EXPECT_EQ(p[3], 255) << "transparent pixel";
                // Stops at the first such pixel; going on could report a failure for each of more
                // than 200,000 pixels.
                if (p[3] != 255) {
                    stbi_image_free(px);
                    return false;
                }
                int r = p[0], g = p[1], b = p[2];
                // The main channel has to be strong and the other two weak, so white, grey and
                // black count as no colour.
                if (r > 150 && g < 110 && b < 110) ++t.red;
                if (g > 130 && r < 110 && b < 120) ++t.green;
                if (b > 150 && r < 110 && g < 130) ++t.blue;
                // Greys have nearly equal channels: (128, 128, 128) has a spread of 0, while a red
                // of (200, 60, 60) has 140 and counts.
                const bool coloured = std::max({r, g, b}) - std::min({r, g, b}) > 80;
                // Looks at the eight rows directly above the bar, where a beam that is not fully
                // clear of the summary would show.
                if (coloured && y >= edge - 8 && y < edge) ++t.at_summary_edge;
            }
        stbi_image_free(px);
        return true;
#else
        (void)png;
        (void)t;
        return false;
#endif
    }
};

TEST_F(Scenario, DefaultBeamResults) {
    ASSERT_EQ(run("default_beam.script"), 0);
    Json d = dump("out.json");
    EXPECT_EQ(field(d, "currentswipescreen"), 6);
    EXPECT_EQ(d["children"]["parentsim"].size(), 100u);
    // Own weight only: w L^4 / (8 E I) downwards with w = 2.7 kg * 9.81 / 0.4 m.
    const double EI = 69e9 * std::pow(0.05, 4) / 12, w = 2.7 * 9.81 / 0.4;
    EXPECT_NEAR(field(d, "enddeflection"), -w * std::pow(0.4, 4) / (8 * EI), 1e-10);
    EXPECT_EQ(label(d, "Text_volume"), "1000.0 cm\u00b3 \u2248 1.0 liter");
    EXPECT_EQ(label(d, "Text_mass"), "2.700 kg");
    EXPECT_EQ(label(d, "Text_location"), "400.0 mm");
    Tally t;
    if (probe("shot.png", t)) {
        EXPECT_GT(t.red, 30) << "the free end is drawn red";
        EXPECT_GT(t.blue, 30) << "the clamp end is drawn blue";
        EXPECT_EQ(t.at_summary_edge, 0) << "the summary covers the beam";
    }
}

// The same beam entered in SI and in US customary units computes the same, to single
// precision; the setting shows the results in its units and switching it back converts them.
TEST_F(Scenario, TheSameBeamInSiAndUsUnitsGivesTheSameResults) {
    ASSERT_EQ(run("beam_in_si.script"), 0);
    // A first start again: the disclaimer shows and the setting is SI.
    fs::remove_all(dir / "prefs");
    ASSERT_EQ(run("beam_in_us.script"), 0);
    const Json si = dump("out.json"), us = dump("us.json"), back = dump("si.json");
    for (const char* name : {"length", "breedte", "hoogte", "inertiaZ", "enddeflection",
                             "endrotation", "volume", "mass"})
        EXPECT_NEAR(field(us, name), field(si, name), 2e-6 * std::abs(field(si, name))) << name;
    const Json &a = last_slice(si), &b = last_slice(us);
    EXPECT_NEAR(b["position"].at(1).get<double>(), a["position"].at(1).get<double>(),
                2e-6 * std::abs(a["position"].at(1).get<double>()));
    EXPECT_EQ(si["fields"]["us_units"].get<bool>(), false);
    EXPECT_EQ(us["fields"]["us_units"].get<bool>(), true);
    EXPECT_EQ(us["preferences"]["Usunitssave1"].get<double>(), 1);
    // New forces started in pounds-force placed in inches; the dump keeps the captions.
    EXPECT_EQ(label(us, "Label_middleforce"), "lbf");
    EXPECT_EQ(label(us, "Label_loca"), "in");
    EXPECT_EQ(label(si, "Label_endforce"), "KN");
    EXPECT_EQ(label(us, "Text_location"), "5.00 ft");
    EXPECT_EQ(label(us, "Text_deflection_y"), "-0.237 in");
    EXPECT_EQ(label(us, "Text_mass"), "134 lb");
    EXPECT_EQ(label(us, "Text_volume"), "480 in\u00b3 \u2248 0.278 ft\u00b3");
    EXPECT_EQ(label(us, "Text_sigma_yield"), "58.0 ksi");
    // Back in SI the same results read as the SI run's, and the beam is unchanged.
    for (const char* name : {"Text_location", "Text_deflection_y", "Text_mass", "Text_volume",
                             "Text_sigma_yield", "Text_summary_utilisation"})
        EXPECT_EQ(label(back, name), label(si, name)) << name;
    EXPECT_EQ(field(back, "enddeflection"), field(us, "enddeflection"));
}

TEST_F(Scenario, SteelISectionWithThreeForcesInBothPlanes) {
    ASSERT_EQ(run("steel_i_three_forces.script"), 0);
    Json d = dump("out.json");
    const double E = field(d, "emod"), Iz = field(d, "inertiaZ"), Iy = field(d, "inertiaY"), L = 2;
    EXPECT_NEAR(E, 209e9, 1e5);
    EXPECT_NEAR(Iz, 2.2926667e-5, 1e-10);
    const double y = -5000 * L * L * L / (3 * E * Iz);
    const double a = 1, wz = 100 * 9.81 / L;
    const double z = 2000 * a * a * (3 * L - a) / (6 * E * Iy) - wz * std::pow(L, 4) / (8 * E * Iy);
    const Json& tip = last_slice(d);
    EXPECT_NEAR(tip["position"].at(1).get<double>(), y, 1e-5 * std::abs(y));
    EXPECT_NEAR(tip["position"].at(2).get<double>(), z, 1e-5 * std::abs(z));
    EXPECT_EQ(label(d, "Text_deflection_y"), "-2.8 mm");
    Tally t;
    if (probe("shot.png", t)) {
        EXPECT_GT(t.red, 30);
        EXPECT_EQ(t.at_summary_edge, 0) << "the summary covers the beam";
    }
}

// A moment, a triangular part load and a middle force entered in the wizard, a part load
// removed on the way: the beam bends as the closed forms say, the moment curve's largest value
// is the near side of the couple's jump, and each load left has its symbol.
TEST_F(Scenario, MomentAndTriangularPartLoadInTheWizard) {
    ASSERT_EQ(run("moment_and_part_load.script"), 0);
    Json d = dump("out.json");
    EXPECT_EQ(field(d, "currentswipescreen"), 6);
    const double E = field(d, "emod"), Iz = field(d, "inertiaZ"), Iy = field(d, "inertiaY"), L = 1;
    // 4 kN/m at the clamp falling to 0 at 0.8 m, each strip q dt a force at t.
    double part = 0;
    const int n = 1000;
    for (int i = 0; i <= n; ++i) {
        const double t = 0.8 * i / n, q = 4000 * (1 - t / 0.8);
        part += (i == 0 || i == n ? 1 : i % 2 ? 4 : 2) * q * t * t * (3 * L - t) / 6;
    }
    part *= 0.8 / (3 * n);
    const double y = (-3000 * 0.6 * (2 * L - 0.6) / 2 + part) / (E * Iz);
    const double z = 2000 * 0.25 * (3 * L - 0.5) / (6 * E * Iy);
    const Json& tip = last_slice(d);
    EXPECT_NEAR(tip["position"].at(1).get<double>(), y, 1e-5 * std::abs(y));
    EXPECT_NEAR(tip["position"].at(2).get<double>(), z, 1e-5 * std::abs(z));
    // Just short of 0.6 m: -3 kN m and the part load beyond, 1 kN/m to 0 over 0.2 m.
    const Json& m = d["results"]["maxima"]["moment_y_Nm"];
    EXPECT_NEAR(m["value"].get<double>(), -3000 + 0.04 * 1000 / 6, 1e-9);
    EXPECT_EQ(m["x_m"].get<double>(), 0.6);
    std::vector<std::string> symbols;
    for (std::size_t i = 0; i < d["children"]["parentweights"].size(); ++i)
        symbols.push_back(d["children"]["parentweights"].at(i)["name"].get<std::string>());
    EXPECT_EQ(symbols, (std::vector<std::string>{"Moment symbol", "arrowweight(Clone)",
                                                 "Part load symbol"}));
}

TEST_F(Scenario, TubeWithAUniformLoadAndItsOwnWeight) {
    ASSERT_EQ(run("tube_uniform_own_weight.script"), 0);
    Json d = dump("out.json");
    const double R = 0.05, r = 0.045, L = 1.5, E = 69e9;
    const double I = (std::pow(R, 4) - std::pow(r, 4)) * M_PI / 4;
    // Ring area times length times density, about 6.04 kg.
    const double mass = (R * R - r * r) * M_PI * L * 2700;
    EXPECT_NEAR(field(d, "inertiaZ"), I, I * 1e-5);
    EXPECT_NEAR(field(d, "mass"), mass, mass * 1e-5);
    // The 800 N is a total, so it is divided by the length before the weight per metre is added:
    // 533.3 + 39.5 = 572.9 N/m, which bends the tip down by about 3.1 mm.
    const double w = 800 / L + mass * 9.81 / L;
    const double tip = -w * std::pow(L, 4) / (8 * E * I);
    EXPECT_NEAR(field(d, "enddeflection"), tip, 1e-5 * std::abs(tip));
    EXPECT_EQ(d["children"]["parentsim"].size(), 100u);
}

TEST_F(Scenario, ACustomMaterial) {
    ASSERT_EQ(run("custom_material.script"), 0);
    Json d = dump("out.json");
    EXPECT_FLOAT_EQ(field(d, "emod"), 12e9f);
    EXPECT_FLOAT_EQ(field(d, "yieldstress"), 40e6f);
    EXPECT_FLOAT_EQ(field(d, "density"), 750);
    EXPECT_EQ(field(d, "chosennewmaterialnumber"), 0);
    EXPECT_EQ(label(d, "Text_sigma_yield"), "40 MPa");
    // The section and length of the default beam with the new material: E I = 6250 N m^2, and
    // 0.001 m^3 at 750 kg/m^3 gives 18.4 N/m.
    const double EI = 12e9 * std::pow(0.05, 4) / 12, w = 0.001 * 750 * 9.81 / 0.4;
    // The 200 N end force contributes about 0.683 mm and the own weight about 0.009 mm, both
    // downwards.
    const double tip = -200 * std::pow(0.4, 3) / (3 * EI) - w * std::pow(0.4, 4) / (8 * EI);
    EXPECT_NEAR(field(d, "enddeflection"), tip, 1e-5 * std::abs(tip));
}

// A material typed in US customary units is the one typed in SI, to single precision; the form
// starts in the setting's units.
TEST_F(Scenario, ACustomMaterialTypedInUsUnitsIsTheOneTypedInSi) {
    ASSERT_EQ(run("custom_material_in_us.script"), 0);
    const Json us_form = dump("us_form.json"), si_form = dump("si_form.json");
    EXPECT_EQ(label(us_form, "Label_unit_emod"), "ksi");
    EXPECT_EQ(label(us_form, "Label_unit_yield"), "ksi");
    EXPECT_EQ(label(us_form, "Label_unit_density"), "lb/ft\u00b3");
    EXPECT_EQ(label(si_form, "Label_unit_emod"), "GPa");
    EXPECT_EQ(label(si_form, "Label_unit_yield"), "MPa");
    EXPECT_EQ(label(si_form, "Label_unit_density"), "kg/m\u00b3");
    const Json us = dump("us.json"), si = dump("si.json");
    EXPECT_EQ(field(us, "chosennewmaterialnumber"), 0);
    EXPECT_EQ(field(si, "chosennewmaterialnumber"), 1);
    for (const char* name : {"emod", "yieldstress", "density"})
        EXPECT_FLOAT_EQ(field(us, name), field(si, name)) << name;
    EXPECT_FLOAT_EQ(field(si, "emod"), 199.947961501882e9f);
    EXPECT_EQ(label(us, "Text_sigma_yield"), label(si, "Text_sigma_yield"));
}

TEST_F(Scenario, ExaggeratedAndYieldViews) {
    ASSERT_EQ(run("exaggerated_and_yield.script"), 0);
    Json ex = dump("exaggerated.json");
    const float factor = field(ex, "exaggeratednumber");
    const float true_tip = field(ex, "enddeflection");
    EXPECT_NEAR(factor, std::abs(0.05f * 1.5f / field(ex, "totmaxdefl")), factor * 1e-5f);
    EXPECT_GT(factor, 10);
    // Drawn exaggerated, shown true.
    EXPECT_NEAR(last_slice(ex)["position"].at(1).get<double>(), true_tip * factor,
                std::abs(true_tip * factor) * 1e-4);
    EXPECT_NEAR(last_slice(ex)["position"].at(1).get<double>(), -0.075, 1e-4);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f mm", true_tip * 1000);
    EXPECT_EQ(label(ex, "Text_deflection_y"), shown);
    // The run's record holds the true results the drawing scales.
    const Json& record = ex["run"]["slices"];
    ASSERT_EQ(record.size(), ex["children"]["parentsim"].size());
    EXPECT_FLOAT_EQ(static_cast<float>(record.at(record.size() - 1)["deflection_y"].get<double>()),
                    true_tip);

    Json yield = dump("yield.json");
    EXPECT_TRUE(yield["fields"]["dsyieldtype"].get<bool>());
    EXPECT_FLOAT_EQ(field(yield, "exaggeratednumber"), 1);
    // Green towards the free end (little moment), reddest at the clamp. The free-end slice
    // itself is highlighted white as the selected one.
    const Json& slices = yield["children"]["parentsim"];
    const Json& near_tip = slices.at(slices.size() - 2)["colors"].at(0);
    const Json& root = slices.at(1)["colors"].at(0);
    EXPECT_LT(near_tip.at(0).get<double>(), 0.05);
    EXPECT_GT(near_tip.at(1).get<double>(), 0.95);
    EXPECT_GT(root.at(0).get<double>(), 10 * near_tip.at(0).get<double>());
    Tally t;
    if (probe("yield.png", t)) {
        EXPECT_GT(t.green, 30) << "the yield view is green where the beam is unstressed";
    }
}

TEST_F(Scenario, RemovingEveryForce) {
    ASSERT_EQ(run("remove_every_force.script"), 0);
    Json d = dump("out.json");
    EXPECT_EQ(d["children"]["parentweights"].size(), 0u);
    EXPECT_EQ(field(d, "numberemptyfieldswipe04"), 0);
    // Screen 6 is also where the default beam's run ends, so having no forces does not block the
    // way to the results.
    EXPECT_EQ(field(d, "currentswipescreen"), 6);
}

TEST_F(Scenario, ALengthAbove20MetresIsRefused) {
    ASSERT_EQ(run("length_above_20m.script"), 0);
    Json refused = dump("refused.json");
    EXPECT_EQ(field(refused, "currentswipescreen"), 4);
    EXPECT_TRUE(refused["help"]["shown"].get<bool>());
    EXPECT_EQ(refused["help"]["header"].get<std::string>(), "Length above 20 m");
    Json passed = dump("passed.json");
    EXPECT_EQ(field(passed, "currentswipescreen"), 5);
    EXPECT_FLOAT_EQ(field(passed, "length"), 20);
}

TEST_F(Scenario, SlicesBeyondTheRenderQualitySliderStopTheRun) {
    ASSERT_EQ(run("slices_beyond_the_slider.script"), 2);
    Json most = dump("most.json");
    EXPECT_EQ(field(most, "totnumberslices"), 500);
    EXPECT_EQ(most["children"]["parentsim"].size(), 500u);
    EXPECT_FALSE(fs::exists(dir / "never.json")) << "nothing runs after the refused line";
}

TEST_F(Scenario, AnEmptyForceFieldIsRefused) {
    ASSERT_EQ(run("empty_force_field.script"), 0);
    Json d = dump("out.json");
    EXPECT_EQ(field(d, "currentswipescreen"), 5);
    EXPECT_EQ(field(d, "numberemptyfieldswipe04"), 1);
    EXPECT_EQ(d["help"]["header"].get<std::string>(), "No valid input given");
}

// A sideways swipe pages wherever it starts on the card, letting go of the control under it,
// and closes an open help panel on its way.
TEST_F(Scenario, ASwipeOverAControlOrAnOpenHelpPanelPages) {
    ASSERT_EQ(run("swipe_over_controls.script"), 0);
    Json button = dump("from_button.json");
    EXPECT_EQ(field(button, "currentswipescreen"), 3);
    EXPECT_FALSE(button["fields"]["ushapecurrent"].get<bool>()) << "the button was not pressed";
    Json from_field = dump("from_field.json");
    EXPECT_EQ(field(from_field, "currentswipescreen"), 4);
    EXPECT_EQ(from_field["labels"]["Text_breedte"].get<std::string>(), "5");
    EXPECT_EQ(field(dump("from_dropdown.json"), "currentswipescreen"), 4);
    Json open = dump("help_open.json");
    ASSERT_TRUE(open["help"]["shown"].get<bool>());
    Json swiped = dump("help_swiped.json");
    EXPECT_EQ(field(swiped, "currentswipescreen"), 5);
    EXPECT_FALSE(swiped["help"]["shown"].get<bool>());
}

TEST_F(Scenario, TheStepRowNamesTheStepAndTheWelcomeTilesLeadToTheirSteps) {
    ASSERT_EQ(run("step_row.script"), 0);
    const struct {
        const char* dump;
        int screen;
        const char* name;
    } cases[] = {
        {"welcome.json", 0, "Welcome"},
        {"hint.json", 1, "Material"},
        {"tile.json", 3, "Dimensions"},
        {"last.json", 8, "How it is calculated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump);
        Json d = dump(c.dump);
        EXPECT_EQ(field(d, "currentswipescreen"), c.screen);
        EXPECT_EQ(d["labels"]["Text_step_name"].get<std::string>(), c.name);
    }
}

// A force before the clamp keeps the user on the load screen, named in its message, and leaves
// nothing to export.
TEST_F(Scenario, AForceOffTheBeamIsRefused) {
    EXPECT_EQ(run("force_off_the_beam.script", {"--export", "final.csv"}), 1);
    EXPECT_FALSE(fs::exists(dir / "final.csv"));
    Json d = dump("refused.json");
    EXPECT_EQ(field(d, "currentswipescreen"), 5);
    EXPECT_EQ(d["help"]["header"].get<std::string>(), "Location before the clamp");
    EXPECT_NE(d["help"]["message"].get<std::string>().find("Force 1 (along the beam) at -0.5 m"),
              std::string::npos);
    EXPECT_TRUE(d["results"].is_null());
    EXPECT_EQ(d["children"]["parentweights"].size(), 1u) << "the force is still drawn";
}

// A round bar of negative radius is refused by the engineering page's Calculate; the radius
// stays in force and the script's export fails.
TEST_F(Scenario, ASectionThatCannotExistIsNotCalculated) {
    EXPECT_EQ(run("impossible_section.script"), 2);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
    Json d = dump("out.json");
    EXPECT_EQ(d["help"]["header"].get<std::string>(), "Dimension of 0 or less");
    EXPECT_NE(d["help"]["message"].get<std::string>().find("Outer radius: -0.05 m"),
              std::string::npos);
    EXPECT_FLOAT_EQ(field(d, "outerradius"), -0.05f);
    EXPECT_TRUE(d["results"].is_null());
    EXPECT_EQ(d["run"]["slices"].size(), 0u);
}

// [SECTION] Exported results

std::string file_text(const fs::path& p) {
    // Binary mode keeps the bytes as they are, since the results are compared for exact equality.
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds an exported table as text descriptions, column names and numeric rows in file order.
struct Csv {
    std::map<std::string, std::string> described; ///< "# key: value" lines
    std::vector<std::string> columns;
    std::vector<std::vector<double>> rows;
};

// An empty part between two separators is kept, but one after a final separator is dropped: "a,,b"
// gives three parts and "a," gives one.
std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The first line that is not a description names the columns and the later ones are rows. A cell
// that is not a number makes std::stod throw, which fails the test.
Csv read_csv(const std::string& text) {
    Csv c;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) {
            // Splits at the first ": " only. In "# own_weight: on" the colon is at 12, so
            // substr(2, 10) gives own_weight and the rest gives on. A "# " line without one is
            // skipped.
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos)
                c.described[line.substr(2, colon - 2)] = line.substr(colon + 2);
        } else if (c.columns.empty()) {
            c.columns = split(line, ',');
        } else {
            std::vector<double> row;
            for (const std::string& v : split(line, ',')) row.push_back(std::stod(v));
            c.rows.push_back(std::move(row));
        }
    }
    return c;
}

// Through the real widgets: Export writes the table and the picture to the documents folder, the
// script's export and --export write the same table, every row matches the dump's results and
// the closed forms of an end force with the own weight, and the diagrams page draws its curves.
TEST_F(Scenario, ExportedResultsMatchTheDumpAndTheClosedForms) {
    ASSERT_EQ(run("exports/export_results.script", {"--export", "final.csv"}), 0);
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir / "docs" / "Trelvane"))
        saved.push_back(e.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].extension(), ".csv");
    EXPECT_EQ(saved[1].extension(), ".png");
    EXPECT_EQ(saved[0].stem(), saved[1].stem());
    const std::string table = file_text(dir / "out.csv");
    EXPECT_EQ(file_text(saved[0]), table);
    EXPECT_EQ(file_text(dir / "final.csv"), table);
    EXPECT_EQ(dump("exported.json")["help"]["header"].get<std::string>(), "Results exported");

    const Csv csv = read_csv(table);
    const std::vector<std::string> columns = {
        "x_m",       "deflection_y_m", "deflection_z_m", "slope_y",   "slope_z",    "shear_y_N",
        "shear_z_N", "moment_y_Nm",    "moment_z_Nm",    "stress_Pa", "utilisation"};
    ASSERT_EQ(csv.columns, columns);
    Json d = dump("out.json");
    const Json& slices = d["results"]["slices"];
    ASSERT_EQ(csv.rows.size(), 101u);
    ASSERT_EQ(slices.size(), csv.rows.size());
    for (std::size_t i = 0; i < csv.rows.size(); ++i)
        for (std::size_t k = 0; k < columns.size(); ++k)
            ASSERT_EQ(csv.rows[i][k], slices.at(i)[columns[k]].get<double>())
                << "row " << i << " " << columns[k];

    EXPECT_EQ(csv.described.at("material"), "Aluminium");
    EXPECT_EQ(csv.described.at("own_weight"), "on");
    EXPECT_EQ(csv.described.at("load 1"),
              "kind=end of beam, value=250, unit=N, direction=Downwards, force_N=250, place_m=0.4");
    const double E = std::stod(csv.described.at("E_Pa")), I = std::stod(csv.described.at("I_z_m4"));
    const double L = 0.4, F = 250, w = 2700 * 0.05 * 0.05 * 9.81, c = 0.025;
    const auto rel = [](double expected) { return 1e-12 * std::max(1.0, std::abs(expected)); };
    const Json& reaction = d["results"]["reactions"]["y"];
    EXPECT_NEAR(reaction["force_N"].get<double>(), F + w * L, rel(F));
    EXPECT_NEAR(reaction["moment_Nm"].get<double>(), F * L + w * L * L / 2, rel(F));
    for (const std::vector<double>& r : csv.rows) {
        const double x = r[0], arm = L - x;
        const double V = x < L ? -F - w * arm : -w * arm, M = -F * arm - w * arm * arm / 2;
        EXPECT_NEAR(r[5], V, rel(V)) << x;
        EXPECT_NEAR(r[7], M, rel(M)) << x;
        EXPECT_NEAR(r[9], std::abs(M) * c / I, rel(1e6)) << x;
        EXPECT_EQ(r[2], 0);
        EXPECT_EQ(r[6], 0);
    }
    const double tip = -F * L * L * L / (3 * E * I) - w * std::pow(L, 4) / (8 * E * I);
    EXPECT_NEAR(csv.rows.back()[1], tip, 1e-12 * std::abs(tip));
    // The run's own single-precision tip agrees to its precision.
    EXPECT_NEAR(field(d, "enddeflection"), tip, 1e-6 * std::abs(tip));
    EXPECT_EQ(d["results"]["maxima"]["stress_Pa"]["x_m"].get<double>(), 0);

#ifdef TRELVANE_HAVE_DESKTOP
    // The vertical plane's curves are drawn in their blue on the diagrams page.
    int w_px = 0, h_px = 0, n = 0;
    unsigned char* px = stbi_load((dir / "diagrams.png").c_str(), &w_px, &h_px, &n, 4);
    ASSERT_TRUE(px);
    int curve = 0;
    for (int i = 0; i < w_px * h_px; ++i) {
        const unsigned char* p = px + 4 * i;
        if (p[2] > 160 && p[0] < 80 && p[1] > 80 && p[1] < 140) ++curve;
    }
    stbi_image_free(px);
    EXPECT_GT(curve, 400) << "the curves of the four plots";
#endif

    // An export never replaces a file: the same name again fails the run and keeps the file.
    fs::remove(dir / "prefs");
    EXPECT_EQ(run("default_beam.script", {"--export", "final.csv"}), 1);
    EXPECT_EQ(file_text(dir / "final.csv"), table);

    // Export pressed where the documents folder cannot be made: the run says so and fails.
    for (const char* name : {"prefs", "out.csv", "out.json", "exported.json"})
        fs::remove(dir / name);
    fs::remove_all(dir / "docs");
    { std::ofstream(dir / "docs") << "a file where the folder should be"; }
    EXPECT_EQ(run("exports/export_results.script"), 1);
    EXPECT_EQ(dump("exported.json")["help"]["header"].get<std::string>(), "Export failed");
}

// A problem kept by one run opens in the next, before its script, and calculates the same
// results bit for bit; a problem that cannot be opened or saved ends the run with exit 2.
TEST_F(Scenario, AProblemKeptOpensInTheNextRunWithTheSameResults) {
    ASSERT_EQ(run("keep_a_problem.script"), 0);
    const Json kept = dump("out.json");
    ASSERT_FALSE(kept.at("results").is_null());
    ASSERT_TRUE(fs::exists(dir / "problem.trelvane.json"));
    fs::remove(dir / "prefs");
    fs::remove(dir / "out.json");
    ASSERT_EQ(run("calculate_what_is_open.script", {"--problem", "problem.trelvane.json"}), 0);
    const Json opened = dump("out.json");
    EXPECT_EQ(json_text(opened.at("results")), json_text(kept.at("results")));
    EXPECT_EQ(json_text(opened.at("run")), json_text(kept.at("run")));

    // Saving over a kept problem is refused; so is opening what is not one.
    fs::remove(dir / "prefs");
    EXPECT_EQ(run("keep_a_problem.script"), 2);
    { std::ofstream(dir / "broken.trelvane.json") << R"({"format": "trelvane-problem")"; }
    EXPECT_EQ(run("open_a_broken_problem.script"), 2);
    EXPECT_FALSE(fs::exists(dir / "never.json"));
    EXPECT_EQ(run("calculate_what_is_open.script", {"--problem", "missing.trelvane.json"}), 2);
}

// Saved from the main menu under a name (a path refused, a name kept asking before it is
// replaced), the problem opens from the list of the next run with the same results.
TEST_F(Scenario, AProblemSavedFromTheMenuOpensFromItsList) {
    ASSERT_EQ(run("save_from_the_menu.script"), 0);
    const Json calculated = dump("calculated.json");
    ASSERT_FALSE(calculated.at("results").is_null());
    EXPECT_EQ(label(dump("refused.json"), "Text_save_problem_message"),
              "A name cannot hold / or \\: it names a file, not a folder.");
    const Json asked = dump("asked.json");
    EXPECT_NE(label(asked, "Text_save_problem_message").find("is kept already"), std::string::npos);
    EXPECT_EQ(dump("saved.json")["help"]["header"].get<std::string>(), "Problem saved");
    const fs::path kept = dir / "docs" / "Trelvane";
    EXPECT_TRUE(fs::exists(kept / "Oak beam.trelvane.json"));
    EXPECT_TRUE(fs::exists(kept / "Oak beam, again.trelvane.json"));
    EXPECT_FALSE(fs::exists(dir / "docs" / "Oak.trelvane.json"));

    fs::remove(dir / "prefs");
    ASSERT_EQ(run("open_from_the_menu.script"), 0);
    const Json opened = dump("out.json");
    EXPECT_EQ(json_text(opened.at("results")), json_text(calculated.at("results")));
    EXPECT_EQ(json_text(opened.at("run")), json_text(calculated.at("run")));
}

} // namespace
} // namespace tv
