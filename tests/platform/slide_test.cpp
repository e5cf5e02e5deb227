// One slide's timer: how far a step takes it, when it stops, and what its timer holds after.
#include "platform/slide.h"

#include <gtest/gtest.h>

namespace {

using tv::Slide;
using tv::SlideEnd;

TEST(Slide, StepsReachTheEndAndTheTimerRewindsOrHolds) {
    const struct {
        const char* what;
        SlideEnd end;
        float duration;
        float steps[3];
        float fractions[3]; ///< what each step returns
        bool running_after[3];
        float elapsed_after;
    } cases[] = {
        {"a menu rewinds",
         SlideEnd::Rewind,
         0.4f,
         {0.1f, 0.2f, 0.2f},
         {0.25f, 0.75f, 1.25f},
         {true, true, false},
         0},
        // The step that overruns returns beyond 1: the step puts the thing where that says.
        {"a camera holds",
         SlideEnd::Hold,
         0.4f,
         {0.1f, 0.2f, 0.2f},
         {0.25f, 0.75f, 1.25f},
         {true, true, false},
         0.4f},
        {"no duration ends at once",
         SlideEnd::Hold,
         0,
         {0.1f, 0, 0},
         {1, 1, 1},
         {false, false, false},
         0},
    };
    for (const auto& c : cases) {
        Slide s{.end = c.end, .duration = c.duration};
        s.aim({0, 0, 0}, {4, 0, 0});
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(s.advance(c.steps[i]), c.fractions[i]) << c.what << ", step " << i;
            EXPECT_EQ(s.running, c.running_after[i]) << c.what << ", step " << i;
        }
        EXPECT_FLOAT_EQ(s.elapsed, c.elapsed_after) << c.what;
        EXPECT_FLOAT_EQ(s.at(0.5f).x, 2) << c.what;
    }
}

// A menu turned round mid-slide keeps the time it has gone; a restart begins at 0; a slide that
// is not running stands still.
TEST(Slide, AimKeepsTheTimerStartRewindsItAndAStoppedSlideStandsStill) {
    Slide s{.end = SlideEnd::Hold, .duration = 1};
    s.aim({0, 0, 0}, {1, 0, 0});
    s.advance(0.25f);
    s.aim({1, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(s.elapsed, 0.25f);
    EXPECT_FLOAT_EQ(s.advance(0.25f), 0.5f);
    s.start();
    EXPECT_TRUE(s.running);
    EXPECT_FLOAT_EQ(s.elapsed, 0);
    s.advance(2);
    EXPECT_FALSE(s.running);
    EXPECT_FLOAT_EQ(s.advance(0.5f), 1) << "held at its end";
    EXPECT_FLOAT_EQ(s.elapsed, 1);
}

} // namespace
