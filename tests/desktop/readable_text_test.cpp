// Text that stays readable on what it is drawn on: the colour rules (contrast, a colour moved
// just far enough to read), the placeholder on a field's fills, the drop-down list's rows, and
// the 3D view's captions, which grow to a readable size on a plate of their own however far
// the camera stands.
#include "desktop/frontend.h"
#include "desktop/gl/caption_font.h"
#include "desktop/ui/ui_draw.h"
#include "desktop_support.h"
#include "model/main_script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::desktop {
namespace {

using namespace testing;

using ReadableTextDrawn = Offscreen<FrontendParts>;

constexpr Color black{0, 0, 0, 1}, white{1, 1, 1, 1};

TEST(ReadableText, ContrastFollowsTheWcagFormula) {
    struct Case {
        Color a, b;
        float ratio;
    } cases[] = {
        {black, white, 21},          {white, black, 21},
        {white, white, 1},           {{0.5f, 0.5f, 0.5f, 1}, white, 3.98f},
        {{1, 0, 0, 1}, white, 4.0f}, {{0, 0, 1, 0.2f}, black, 2.44f}, // alpha plays no part
    };
    for (const Case& c : cases) EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01f);
}

TEST(ReadableText, AColourIsMovedJustFarEnoughToRead) {
    struct Case {
        Color wanted, background;
        float least;
    } cases[] = {
        {{0.56f, 0.59f, 0.64f, 1}, white, 3},                 // a grey a hair too pale
        {{0.56f, 0.59f, 0.64f, 1}, {1, 0.27f, 0.27f, 1}, 3},  // on a red fill
        {{0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, 4.5f}, // dark on dark goes light
        {{0.5f, 0.5f, 0.5f, 0.4f}, {0.46f, 0.46f, 0.46f, 1}, 4.5f},
    };
    for (const Case& c : cases) {
        const Color got = readable_on(c.wanted, c.background, c.least);
        EXPECT_GE(contrast_ratio(got, c.background), c.least);
        EXPECT_LT(contrast_ratio(got, c.background), c.least + 0.05f) << "moved too far";
        EXPECT_EQ(got.a, c.wanted.a);
    }
    // Already readable: kept as it is.
    const Color ink{0.1f, 0.1f, 0.12f, 1};
    EXPECT_EQ(readable_on(ink, white, 4.5f), ink);
    // Unreachable: the better of black and white.
    EXPECT_EQ(readable_on(ink, {0.7f, 0.7f, 0.7f, 1}, 21), black);
    EXPECT_EQ(readable_on(ink, {0.3f, 0.3f, 0.3f, 1}, 21), white);
}

TEST(ReadableText, PlaceholdersReadOnEveryFillOfAField) {
    for (Color32 fill : {form_filled, form_missing}) {
        const Color f = to_color(fill);
        EXPECT_GE(contrast_ratio(placeholder_colour(f), f), 3.0f)
            << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
    }
}

TEST(ReadableText, DropDownRowsAreWholeTouchTargets) {
    // A phone 360 CSS px wide at 3 device pixels per CSS pixel draws the canvas at scale 1:
    // 48 CSS px is 144 of its pixels.
    struct Case {
        float scale, text, least;
    } cases[] = {{1, 42, 144}, {0.5f, 21, 72}, {1.0014f, 42, 144.2f}, {1, 80, 168}};
    for (const Case& c : cases) EXPECT_GE(list_row_height(c.scale, c.text), c.least - 0.01f);
}

TEST(ReadableText, EveryCaptionInkHasAPlateOfAtLeastFourAndAHalfToOne) {
    // The symbols' own ink, and inks a new kind of symbol might bring, the worst a mid grey.
    const Color inks[] = {TextMesh{}.color,
                          {0.6f, 0.1f, 0.7f, 1},
                          {0.46f, 0.46f, 0.46f, 1},
                          {0.47f, 0.47f, 0.47f, 1},
                          white,
                          black,
                          {1, 0.85f, 0, 1}};
    for (Color ink : inks)
        EXPECT_GE(contrast_ratio(ink, caption_plate(ink)), 4.5f)
            << ink.r << "," << ink.g << "," << ink.b;
}

TEST(ReadableText, ASmallCaptionGrowsToTheLeastSizeAndALargeOneKeepsItsOwn) {
    struct Case {
        float line_pixels, share, least, growth;
    } cases[] = {
        {10, 0.6f, 36, 6},  // far away: six times larger
        {60, 0.6f, 36, 1},  // exactly enough
        {200, 0.6f, 36, 1}, // close up: as it is
        {0, 0.6f, 36, 1},   // behind the camera: left alone, not infinite
        {10, 0, 36, 1},     // no font
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(caption_growth(c.line_pixels, c.share, c.least), c.growth);
}

// A caption far smaller than readable, dark on a purple block: drawn, its digits stand at
// least the least height high and its letters at 4.5 : 1 or more on what lies right around
// them.
TEST_F(ReadableTextDrawn, ATinyCaptionOnAPurpleBlockIsDrawnReadable) {
    Scene scene;
    scene.set_screen_size({screen_w, screen_h});
    add_camera(scene, "camera", {0, 0, -6}, false, 0);
    const Color purple{0.45f, 0.1f, 0.55f, 1};
    add_box(scene, "block", {0, 0, 0}, {1, 1, 1}, Shading::Lit, purple);
    Object& caption = scene.create("caption");
    caption.text_mesh = TextMesh{"5 KN", TextMesh{}.color, 0.06f};
    caption.local_position = {0, 0, -0.56f};
    scene.begin();
    std::string error;
    Picture pic =
        picture_from_bottom_up(screen_w, screen_h, gl->draw_and_read(scene, frame_dt, &error));
    ASSERT_FALSE(pic.rgba.empty()) << error;

    // Inside the box the page's test interface hands out: the plate (the brightest pixel,
    // for a dark ink), the ink, and how many rows the ink spans.
    const auto& boxes = gl->frontend->drawn_captions();
    ASSERT_EQ(boxes.size(), 1u);
    const int x0 = static_cast<int>(boxes[0][0]) + 1, y0 = static_cast<int>(boxes[0][1]) + 1;
    const int x1 = static_cast<int>(boxes[0][0] + boxes[0][2]) - 1,
              y1 = static_cast<int>(boxes[0][1] + boxes[0][3]) - 1;
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 < screen_w && y1 < screen_h && x1 > x0 && y1 > y0);
    auto colour = [&](int x, int y) {
        Rgb c = rgb(pic, x, y);
        return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    };
    Color plate = black, ink = white;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Color c = colour(x, y);
            if (relative_luminance(c) > relative_luminance(plate)) plate = c;
            if (relative_luminance(c) < relative_luminance(ink)) ink = c;
        }
    EXPECT_GE(contrast_ratio(ink, plate), 4.5f);
    int top = y1, bottom = y0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (contrast_ratio(colour(x, y), plate) > 3) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // 540 px wide: half a screen pixel per reference pixel.
    EXPECT_GE(bottom - top + 1, least_caption_digits * 0.5f - 1);
}

} // namespace
} // namespace tv::desktop
