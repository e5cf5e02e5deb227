#include "app/exerciser.h"
#include "app/headless.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tv
