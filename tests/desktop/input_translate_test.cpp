// Device events into the scene's input queue and the UI's frame input: the mouse as one
// finger, real fingers as touches, mouse axes, the escape rule, presses shorter than a frame.
#include "desktop/input/input_translate.h"

#include <gtest/gtest.h>

namespace tv::desktop {
namespace {

constexpr Vec2 window{540, 960};

DeviceEvent mouse(DeviceEventKind kind, float x, float y, Vec2 motion = {}) {
    DeviceEvent e;
    e.kind = kind;
    e.position = {x, y};
    e.motion = motion;
    return e;
}

// Fingers come in fractions of the window, not pixels: (0.5, 0.25) lies at 270, 240 from the top
// left, which the scene sees as 270, 720.
DeviceEvent finger(DeviceEventKind kind, std::int64_t id, float fx, float fy) {
    DeviceEvent e;
    e.kind = kind;
    e.finger = id;
    e.position = {fx, fy};
    return e;
}

DeviceEvent key(DeviceEventKind kind, int scancode, bool repeat = false) {
    DeviceEvent e;
    e.kind = kind;
    e.scancode = scancode;
    e.repeat = repeat;
    return e;
}

// Each next_frame() call closes one frame of the queue, so feeding one event between calls gives
// one phase per frame.
TEST(InputTranslate, MouseDragIsOneFingerThatBeganMovedAndEnded) {
    InputTranslator t;
    InputQueue q;
    t.feed(mouse(DeviceEventKind::MouseDown, 100, 900), window, q, false);
    InputSnapshot s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 1);
    EXPECT_EQ(s.touches[0].id, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // Bottom-left origin, y up.
    EXPECT_FLOAT_EQ(s.touches[0].position.x, 100);
    EXPECT_FLOAT_EQ(s.touches[0].position.y, 60);
    EXPECT_TRUE(s.mouse_button);

    // 880 from the top is 80 from the bottom, 20 above the 60 of the press. The axes come from the
    // motion, whose y counts down: 50 x 0.1 = 5, and -20 becomes 2 upwards.
    t.feed(mouse(DeviceEventKind::MouseMove, 150, 880, {50, -20}), window, q, false);
    s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(s.touches[0].delta.x, 50);
    EXPECT_FLOAT_EQ(s.touches[0].delta.y, 20);
    // Axes: pixels x 0.1, up positive.
    EXPECT_FLOAT_EQ(s.mouse_axes.x, 5);
    EXPECT_FLOAT_EQ(s.mouse_axes.y, 2);

    t.feed(mouse(DeviceEventKind::MouseUp, 150, 880), window, q, false);
    s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 1);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(s.mouse_button);
    EXPECT_EQ(q.next_frame().touch_count(), 0);
}

// Only the press is ignored for another button; a move without a press still updates the pointer,
// 960 - 30 = 930, and the axes, where 20 pixels down gives -2.
TEST(InputTranslate, OtherMouseButtonsAndHoverMovesMakeNoTouch) {
    InputTranslator t;
    InputQueue q;
    DeviceEvent right = mouse(DeviceEventKind::MouseDown, 10, 10);
    right.button = 3;
    t.feed(right, window, q, false);
    t.feed(mouse(DeviceEventKind::MouseMove, 20, 30, {10, 20}), window, q, false);
    InputSnapshot s = q.next_frame();
    EXPECT_EQ(s.touch_count(), 0);
    EXPECT_FALSE(s.mouse_button);
    EXPECT_FLOAT_EQ(s.pointer.y, 930);
    EXPECT_FLOAT_EQ(s.mouse_axes.y, -2);
}

TEST(InputTranslate, FingersAreTouchesAndMouseEventsMadeFromThemAreIgnored) {
    InputTranslator t;
    InputQueue q;
    t.feed(finger(DeviceEventKind::FingerDown, 77, 0.5f, 0.25f), window, q, false);
    // The same press as finger 77, once more as a mouse event at 0.5 x 540 and 0.25 x 960. Taken
    // as a real one it would add a touch and set mouse_button.
    DeviceEvent synthetic = mouse(DeviceEventKind::MouseDown, 270, 240);
    synthetic.from_touch = true;
    t.feed(synthetic, window, q, false);
    t.feed(finger(DeviceEventKind::FingerDown, 5, 0.1f, 0.9f), window, q, false);
    InputSnapshot s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 2);
    EXPECT_FALSE(s.mouse_button);
    // Device ids do not reach the scene: fingers get small ids from 1 in order of arrival, since 0
    // is the mouse's. Here 77 becomes 1 and 5 becomes 2.
    EXPECT_EQ(s.touches[0].id, 1);
    EXPECT_FLOAT_EQ(s.touches[0].position.x, 270);
    EXPECT_FLOAT_EQ(s.touches[0].position.y, 720);
    EXPECT_EQ(s.touches[1].id, 2);

    t.feed(finger(DeviceEventKind::FingerUp, 77, 0.5f, 0.25f), window, q, false);
    s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 2);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // A new finger takes the freed id; the one still down keeps its own.
    t.feed(finger(DeviceEventKind::FingerDown, 9, 0.3f, 0.3f), window, q, false);
    s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 2);
    // Places in the array are not tied to ids: finger 5, with id 2, moves to the front once the
    // ended touch is gone, and the new finger follows it with id 1.
    EXPECT_EQ(s.touches[0].id, 2);
    EXPECT_EQ(s.touches[1].id, 1);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
}

TEST(InputTranslate, EscapeEndsTheAppOnlyWhenNoFieldIsEdited) {
    struct Case {
        bool editing, repeat;
        bool scene_sees_escape;
        InputEffect effect;
    };
    // A first press outside a field goes to the scene as escape_down, with no effect returned.
    // While editing, the scene is kept out and the caller is told to close in the UI. A repeat of
    // a held key does neither.
    const Case cases[] = {
        {false, false, true, InputEffect::None},
        {true, false, false, InputEffect::CloseInUi},
        {false, true, false, InputEffect::None},
    };
    for (const Case& c : cases) {
        InputTranslator t;
        InputQueue q;
        InputEffect effect =
            t.feed(key(DeviceEventKind::KeyDown, scancode_escape, c.repeat), window, q, c.editing);
        EXPECT_EQ(effect, c.effect) << "editing " << c.editing << " repeat " << c.repeat;
        EXPECT_EQ(q.next_frame().escape_down, c.scene_sees_escape) << "editing " << c.editing;
        // Escape is never a key the UI toolkit sees.
        EXPECT_FALSE(t.begin_ui_frame().keys[scancode_escape]);
    }
}

TEST(InputTranslate, TheUiSeesPressesAndKeysShorterThanAFrame) {
    InputTranslator t;
    InputQueue q;
    t.feed(mouse(DeviceEventKind::MouseDown, 40, 50), window, q, false);
    t.feed(mouse(DeviceEventKind::MouseUp, 40, 50), window, q, false);
    t.feed(key(DeviceEventKind::KeyDown, scancode_return), window, q, true);
    t.feed(key(DeviceEventKind::KeyUp, scancode_return), window, q, true);
    DeviceEvent typed;
    typed.kind = DeviceEventKind::Text;
    typed.text = "4";
    t.feed(typed, window, q, true);

    // Press and release both came before this call, yet the press is held for one UI frame and the
    // release shows in the next; typed text lasts one frame. The UI pointer keeps y down, so 50
    // stays 50.
    UiInput first = t.begin_ui_frame();
    EXPECT_TRUE(first.pointer_down);
    EXPECT_FLOAT_EQ(first.pointer.x, 40);
    EXPECT_FLOAT_EQ(first.pointer.y, 50);
    EXPECT_TRUE(first.keys[scancode_return]);
    EXPECT_EQ(first.text, "4");
    UiInput second = t.begin_ui_frame();
    EXPECT_FALSE(second.pointer_down);
    EXPECT_FALSE(second.keys[scancode_return]);
    EXPECT_TRUE(second.text.empty());
}

TEST(InputTranslate, TheFirstFingerDrivesTheUiPointer) {
    InputTranslator t;
    InputQueue q;
    t.feed(finger(DeviceEventKind::FingerDown, 1, 0.5f, 0.5f), window, q, false);
    t.feed(finger(DeviceEventKind::FingerDown, 2, 0.1f, 0.1f), window, q, false);
    t.feed(finger(DeviceEventKind::FingerMove, 2, 0.2f, 0.2f), window, q, false);
    UiInput in = t.begin_ui_frame();
    EXPECT_TRUE(in.pointer_down);
    EXPECT_FLOAT_EQ(in.pointer.x, 270);
    EXPECT_FLOAT_EQ(in.pointer.y, 480);
    // Finger 2 is still down, but it does not take the pointer over: lifting the finger that drove
    // it is a release for the UI.
    t.feed(finger(DeviceEventKind::FingerUp, 1, 0.5f, 0.5f), window, q, false);
    EXPECT_FALSE(t.begin_ui_frame().pointer_down);
}

TEST(InputTranslate, ALiftedFingerHoversNothingOnceTheUiSawTheRelease) {
    struct Case {
        const char* name;
        bool lift_in_same_frame; // a tap shorter than a frame
    };
    for (const Case c : {Case{"held over a frame", false}, Case{"tap within a frame", true}}) {
        SCOPED_TRACE(c.name);
        InputTranslator t;
        InputQueue q;
        t.feed(finger(DeviceEventKind::FingerDown, 4, 0.5f, 0.5f), window, q, false);
        if (!c.lift_in_same_frame) {
            EXPECT_TRUE(t.begin_ui_frame().pointer_down);
        }
        t.feed(finger(DeviceEventKind::FingerUp, 4, 0.5f, 0.5f), window, q, false);
        // For the tap, down and up are both fed by now, so the press is first seen here and the
        // release a frame later, as in the held case.
        if (c.lift_in_same_frame) {
            EXPECT_TRUE(t.begin_ui_frame().pointer_down);
        }
        UiInput release = t.begin_ui_frame(); // the release lands where the finger was
        EXPECT_FALSE(release.pointer_down);
        EXPECT_FLOAT_EQ(release.pointer.x, 270);
        // Negative coordinates lie outside the window, so no widget is left hovered under a finger
        // that is gone.
        UiInput after = t.begin_ui_frame();
        EXPECT_LT(after.pointer.x, 0);
        EXPECT_LT(after.pointer.y, 0);
    }
    // The mouse is a pointer that stays: it keeps hovering where it was left.
    InputTranslator t;
    InputQueue q;
    t.feed(mouse(DeviceEventKind::MouseDown, 40, 50), window, q, false);
    t.feed(mouse(DeviceEventKind::MouseUp, 40, 50), window, q, false);
    t.begin_ui_frame();
    t.begin_ui_frame();
    EXPECT_FLOAT_EQ(t.begin_ui_frame().pointer.x, 40);
}

TEST(InputTranslate, LosingTheWindowReleasesWhatIsHeld) {
    InputTranslator t;
    InputQueue q;
    t.feed(mouse(DeviceEventKind::MouseDown, 100, 100), window, q, false);
    t.feed(finger(DeviceEventKind::FingerDown, 3, 0.5f, 0.5f), window, q, false);
    // Takes the Began phases out first, so that the next snapshot shows what the lost focus did.
    q.next_frame();
    DeviceEvent lost;
    lost.kind = DeviceEventKind::FocusLost;
    t.feed(lost, window, q, false);
    InputSnapshot s = q.next_frame();
    ASSERT_EQ(s.touch_count(), 2);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Ended);
    EXPECT_FALSE(s.mouse_button);
    // No up events were fed: the translator has to forget the finger itself, or it would still
    // count as held.
    EXPECT_EQ(t.fingers_down(), 0);
}

} // namespace
} // namespace tv::desktop
