// The press highlight: one growing highlight per graveyard, growing with the square of time.
#include "shell/press_highlight.h"

#include "platform/scene.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Drives the highlight through a small scene: a canvas holding a tagged graveyard and two buttons
// that share one prefab. SetUp wires the objects and begins the scene. The tests then press by
// calling spawnwhitebackgroundbtn directly, move time with step, and check the growing and resting
// copies a press leaves behind.
struct PressHighlight : ::testing::Test {
    Scene scene;
    Object& canvas = scene.create("Canvas");
    Object& graveyard = scene.create("Graveyard", &canvas);
    Object& prefab_holder = scene.create("Templates");
    Object& prefab = scene.create("White", &prefab_holder);
    Spawnwhitebackground* a = nullptr;
    Spawnwhitebackground* b = nullptr;

    void SetUp() override {
        graveyard.set_tag("Graveyard");
        prefab_holder.set_active(false);
        prefab.widget = Widget{};
        prefab.widget->kind = WidgetKind::Image;
        a = &make_button("A", {200, 500, 0});
        b = &make_button("B", {200, 300, 0});
        scene.begin();
    }

    Spawnwhitebackground& make_button(const char* name, Vec3 at) {
        Object& button = scene.create(name, &canvas);
        button.local_position = at;
        auto& s = button.add<Spawnwhitebackground>();
        s.whitebackgroundprefab = &prefab;
        return s;
    }

    void step(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number
        // does not lose a frame: 0.5 s gives 25 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) scene.frame(0.02f);
    }
};

TEST_F(PressHighlight, GrowsWithTheSquareOfTimeThenRests) {
    scene.input_queue().pointer_down(0, {120, 500});
    // The zero length lets the pointer arrive without advancing time, so growth is measured from
    // 0.
    scene.frame(0.0f); // the press is seen in this frame
    a->spawnwhitebackgroundbtn();
    ASSERT_NE(a->growing_copy(), nullptr);
    EXPECT_EQ(a->growing_copy()->parent(), &graveyard);
    EXPECT_FLOAT_EQ(a->growing_copy()->position().x, 120);
    EXPECT_FALSE(a->resting_copy()->active_self());

    struct Point {
        float t, fraction;
    };
    float elapsed = 0;
    // The fraction is t squared over 2, capped at 1: 0.5 s gives 0.125, and 1.5 s would give 1.125
    // but stays at 1.
    for (Point p : {Point{0.5f, 0.125f}, Point{1.0f, 0.5f}, Point{1.5f, 1.0f}}) {
        step(p.t - elapsed);
        elapsed = p.t;
        EXPECT_NEAR(a->growing_copy()->local_scale.x, 2.1f * p.fraction, 0.03f) << p.t;
    }
    step(0.6f);
    EXPECT_FALSE(a->growing());
    EXPECT_FALSE(a->growing_copy()->active_self());
    EXPECT_TRUE(a->resting_copy()->active_self());
}

TEST_F(PressHighlight, APressElsewhereInTheGraveyardEndsTheFirst) {
    a->spawnwhitebackgroundbtn();
    step(0.5f);
    b->spawnwhitebackgroundbtn();
    EXPECT_EQ(a->growing_copy(), nullptr);
    step(0.1f);
    EXPECT_FALSE(a->growing());
    EXPECT_TRUE(b->growing());
    // These two are B's growing and resting copies; A's pair no longer counts.
    EXPECT_EQ(graveyard.child_count(), 2u);
    // The same button twice: the second press replaces the first press's copies.
    b->spawnwhitebackgroundbtn();
    EXPECT_EQ(graveyard.child_count(), 2u);
}

TEST_F(PressHighlight, NoGraveyardNoHighlight) {
    Object& lone = scene.create("Lone", &canvas);
    // A tagged graveyard and a prefab both exist here, so neither is what stops the copy from
    // appearing.
    lone.set_tag("No search");
    auto& s = lone.add<Spawnwhitebackground>();
    s.whitebackgroundprefab = &prefab;
    scene.frame(0.02f);
    s.spawnwhitebackgroundbtn();
    EXPECT_EQ(s.growing_copy(), nullptr);
    EXPECT_EQ(s.outnumber, -2);
}

} // namespace
} // namespace tv
