#include "app/exerciser.h"
#include "app/headless.h"
#include "model/load_list.h"
#include "model/main_script.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tv {
namespace {

class ExerciserTest : public testing::AppFixture {};

// A long run must not hold every event: the report keeps the last few, and the whole sequence
// goes only to whoever asked for it.
TEST_F(ExerciserTest, EveryEventGoesToTheSinkAndTheReportKeepsTheLast) {
    HeadlessDriver driver(scene, {});
    std::vector<std::string> every;
    const ExerciseReport r =
        exercise(scene, driver, 300, 5, [&](const std::string& line) { every.push_back(line); });
    ASSERT_FALSE(r.broken) << *r.broken;
    ASSERT_EQ(every.size(), 300u);
    EXPECT_EQ(r.last_events,
              std::vector<std::string>(every.end() - exercise_events_kept, every.end()));
}

// A seed names one run on every compiler and in the browser build: these lines were written by
// GCC and Clang builds alike. A touch and a drag take several draws for one line, the place
// where the order of evaluation could part the runs.
TEST_F(ExerciserTest, ASeedGivesTheSameEventsOnEveryBuild) {
    HeadlessDriver driver(scene, {});
    std::vector<std::string> every;
    exercise(scene, driver, 10, 90210, [&](const std::string& line) { every.push_back(line); });
    const std::vector<std::string> expected = {
        "click \"Button_info#3\"",
        "select \"Dropdown_unit_hoogte\" 1",
        "wait 0.013902",
        "click \"Button_arrow\"",
        "wait 0.4793409",
        "wait 0.4802126",
        "touch 538.906 12.08925",
        "wait 0.4445552",
        "drag 120.4029 264.6184 263.0797 624.3307 0.109498",
        "click \"Button_engineering_mode\"",
    };
    EXPECT_EQ(every, expected);
}

// The load list stays short whichever kind the exerciser would add: with the list full and
// the add-force sheet open, no choice of the sheet adds a thirteenth load.
TEST_F(ExerciserTest, AFullLoadListTakesNoLoadOfAnyKind) {
    ms->mainmenuquitbtn();
    seconds(1);
    ms->arrowbtn(5);
    seconds(1);
    HeadlessDriver driver(scene, {});
    const auto loads = [&] { return load_list(*ms->containersubmenuBS).size(); };
    std::size_t most = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        for (int i = 0; loads() < 12; ++i)
            scene.bindings().call(i % 2 ? "BSmoment" : "BSpartial", {});
        ms->newforce();
        frames(1);
        const ExerciseReport r = exercise(
            scene, driver, 2, seed, [&](const std::string&) { most = std::max(most, loads()); });
        ASSERT_FALSE(r.broken) << *r.broken;
        most = std::max(most, loads());
    }
    EXPECT_LE(most, 12u);
}

} // namespace
} // namespace tv
