// End-to-end scenarios: the real program runs a headless script through the real widgets; the
// test reads the dump it writes (and, where pictures can be drawn, probes the PNG).
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
        dir = fs::temp_directory_path() /
              ("trelvane-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    /// Runs the program on a script of tests/e2e in the scenario's folder; returns its exit code.
    int run(const std::string& script) {
        const std::string path = std::string(TRELVANE_SOURCE_DIR) + "/tests/e2e/" + script;
        const std::string prefs = (dir / "prefs").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            const char* argv[] = {TRELVANE_BINARY, "--headless", "--quiet", "--prefs", prefs.c_str(),
                                  "--script", path.c_str(), nullptr};
            ::execv(TRELVANE_BINARY, const_cast<char* const*>(argv));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Json dump(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto j = Json::parse(text.str(), &error);
        EXPECT_TRUE(j.has_value()) << name << ": " << error;
        return j ? *j : Json();
    }

    static float field(const Json& d, const char* name) {
        return static_cast<float>(d["fields"][name].as_number());
    }
    static std::string label(const Json& d, const char* name) { return d["labels"][name].as_string(); }
    static const Json& last_slice(const Json& d) {
        const Json& slices = d["children"]["parentsim"];
        return slices.at(slices.size() - 1);
    }

    /// Counts the pixels of the upper part of a picture (the 3D view) that look red, green or
    /// blue; fails the test when the picture is missing or not opaque. Returns false when this
    /// build draws no pictures.
    struct Tally {
        int red = 0, green = 0, blue = 0;
    };
    bool probe(const std::string& png, Tally& t) {
#ifdef TRELVANE_HAVE_DESKTOP
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((dir / png).c_str(), &w, &h, &n, 4);
        if (!px) {
            ADD_FAILURE() << "no picture " << png;
            return false;
        }
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        for (int y = 0; y < h * 45 / 100; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + 4 * (y * w + x);
                EXPECT_EQ(p[3], 255) << "transparent pixel";
                if (p[3] != 255) {
                    stbi_image_free(px);
                    return false;
                }
                int r = p[0], g = p[1], b = p[2];
                if (r > 150 && g < 110 && b < 110) ++t.red;
                if (g > 130 && r < 110 && b < 120) ++t.green;
                if (b > 150 && r < 110 && g < 130) ++t.blue;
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
    EXPECT_EQ(label(d, "Text_volume"), "1000.0 cm^3 \u2248 1.0 liter");
    EXPECT_EQ(label(d, "Text_mass"), "2.700 kg");
    EXPECT_EQ(label(d, "Text_location"), "400.0 mm");
    Tally t;
    if (probe("shot.png", t)) {
        EXPECT_GT(t.red, 30) << "the free end is drawn red";
        EXPECT_GT(t.blue, 30) << "the clamp end is drawn blue";
    }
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
    EXPECT_NEAR(tip["position"].at(1).as_number(), y, 1e-5 * std::abs(y));
    EXPECT_NEAR(tip["position"].at(2).as_number(), z, 1e-5 * std::abs(z));
    EXPECT_EQ(label(d, "Text_deflection_y"), "-2.8 mm");
    Tally t;
    if (probe("shot.png", t)) {
        EXPECT_GT(t.red, 30);
    }
}

TEST_F(Scenario, TubeWithAUniformLoadAndItsOwnWeight) {
    ASSERT_EQ(run("tube_uniform_own_weight.script"), 0);
    Json d = dump("out.json");
    const double R = 0.05, r = 0.045, L = 1.5, E = 69e9;
    const double I = (std::pow(R, 4) - std::pow(r, 4)) * M_PI / 4;
    const double mass = (R * R - r * r) * M_PI * L * 2700;
    EXPECT_NEAR(field(d, "inertiaZ"), I, I * 1e-5);
    EXPECT_NEAR(field(d, "mass"), mass, mass * 1e-5);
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
    const double EI = 12e9 * std::pow(0.05, 4) / 12, w = 0.001 * 750 * 9.81 / 0.4;
    const double tip = -200 * std::pow(0.4, 3) / (3 * EI) - w * std::pow(0.4, 4) / (8 * EI);
    EXPECT_NEAR(field(d, "enddeflection"), tip, 1e-5 * std::abs(tip));
}

TEST_F(Scenario, ExaggeratedAndYieldViews) {
    ASSERT_EQ(run("exaggerated_and_yield.script"), 0);
    Json ex = dump("exaggerated.json");
    const float factor = field(ex, "exaggeratednumber");
    const float true_tip = field(ex, "enddeflection");
    EXPECT_NEAR(factor, std::abs(0.05f * 1.5f / field(ex, "totmaxdefl")), factor * 1e-5f);
    EXPECT_GT(factor, 10);
    // Drawn exaggerated, shown true.
    EXPECT_NEAR(last_slice(ex)["position"].at(1).as_number(), true_tip * factor, std::abs(true_tip * factor) * 1e-4);
    EXPECT_NEAR(last_slice(ex)["position"].at(1).as_number(), -0.075, 1e-4);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f mm", true_tip * 1000);
    EXPECT_EQ(label(ex, "Text_deflection_y"), shown);
    // The run's record holds the true results the drawing scales.
    const Json& record = ex["run"]["slices"];
    ASSERT_EQ(record.size(), ex["children"]["parentsim"].size());
    EXPECT_FLOAT_EQ(static_cast<float>(record.at(record.size() - 1)["deflection_y"].as_number()), true_tip);

    Json yield = dump("yield.json");
    EXPECT_TRUE(yield["fields"]["dsyieldtype"].as_bool());
    EXPECT_FLOAT_EQ(field(yield, "exaggeratednumber"), 1);
    // Green towards the free end (little moment), reddest at the clamp. The free-end slice
    // itself is highlighted white as the selected one.
    const Json& slices = yield["children"]["parentsim"];
    const Json& near_tip = slices.at(slices.size() - 2)["colors"].at(0);
    const Json& root = slices.at(1)["colors"].at(0);
    EXPECT_LT(near_tip.at(0).as_number(), 0.05);
    EXPECT_GT(near_tip.at(1).as_number(), 0.95);
    EXPECT_GT(root.at(0).as_number(), 10 * near_tip.at(0).as_number());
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
    EXPECT_EQ(field(d, "currentswipescreen"), 6);
}

TEST_F(Scenario, ALengthAbove20MetresIsRefused) {
    ASSERT_EQ(run("length_above_20m.script"), 0);
    Json refused = dump("refused.json");
    EXPECT_EQ(field(refused, "currentswipescreen"), 4);
    EXPECT_TRUE(refused["help"]["shown"].as_bool());
    EXPECT_EQ(refused["help"]["header"].as_string(), "Length above 20 m");
    Json passed = dump("passed.json");
    EXPECT_EQ(field(passed, "currentswipescreen"), 5);
    EXPECT_FLOAT_EQ(field(passed, "length"), 20);
}

TEST_F(Scenario, AnEmptyForceFieldIsRefused) {
    ASSERT_EQ(run("empty_force_field.script"), 0);
    Json d = dump("out.json");
    EXPECT_EQ(field(d, "currentswipescreen"), 5);
    EXPECT_EQ(field(d, "numberemptyfieldswipe04"), 1);
    EXPECT_EQ(d["help"]["header"].as_string(), "No valid input given");
}

} // namespace
} // namespace tv
