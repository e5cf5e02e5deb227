// The front view's framing: every section, with its arrows, shows whole inside the band between
// the top bar and the step arrows, and across the screen.
#include "shell/front_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv {
namespace {

constexpr Vec2 screen{1080, 1920};
constexpr Vec2 band{1208, 1750};

/// Where height `y` (m) of the section shows on the screen (canvas y), for `f`.
float shown_at(const FrontViewFrame& f, float y) {
    return screen.y * 0.5f + (y - f.y) * screen.y * 0.5f / f.size;
}

TEST(FrontView, FramesTheSectionAndItsArrowsInsideTheBand) {
    struct Case {
        const char* what;
        float width, height;
    };
    const Case cases[] = {
        {"the start square, 5 x 5 cm", 0.05f, 0.05f},
        {"an I-beam 10 x 20 cm", 0.1f, 0.2f},
        {"a tube of 20 cm", 0.2f, 0.2f},
        {"a flat bar 30 x 5 cm", 0.3f, 0.05f},
        {"a tall plate 1 x 50 cm", 0.01f, 0.5f},
        {"a 2 m box", 2, 2},
    };
    for (const Case& c : cases) {
        const FrontViewFrame f = frame_front_view(c.width, c.height, band, screen);
        const float arrows = 0.14f * (c.width + c.height);
        const float pixels_per_m = screen.y * 0.5f / f.size;
        EXPECT_GE(shown_at(f, -c.height * 0.5f), band.x - 0.5f) << c.what << ": cut at the bottom";
        EXPECT_LE(shown_at(f, c.height * 0.5f + arrows), band.y + 0.5f)
            << c.what << ": cut at the top";
        EXPECT_LE((c.width * 0.5f + arrows) * pixels_per_m, screen.x * 0.5f) << c.what;
        // Framed, not lost in the middle: it fills the band or the width.
        const float tall = (shown_at(f, c.height * 0.5f + arrows) - shown_at(f, -c.height * 0.5f)) /
                           (band.y - band.x);
        const float wide = (c.width * 0.5f + arrows) * pixels_per_m / (screen.x * 0.5f);
        EXPECT_GT(std::max(tall, wide), 0.9f) << c.what;
    }
}

TEST(FrontView, ANoSizeSectionStillGetsAFrame) {
    for (float v : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const FrontViewFrame f = frame_front_view(v, v, band, screen);
        EXPECT_TRUE(std::isfinite(f.y) && std::isfinite(f.size) && f.size > 0) << v;
    }
}

} // namespace
} // namespace tv
