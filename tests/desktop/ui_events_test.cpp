// Controls driven through the real UI path under the offscreen driver: SDL mouse events in,
// Dear ImGui frames, widget events out through ui.h to the bound operations.
#include "desktop_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::desktop {
namespace {

using namespace testing;

using UiEvents = Offscreen<FrontendParts>;

// One canvas with five controls, each bound by name to an operation that records what it receives,
// so a test can check how often an event fired as well as its value. Positions are reference
// coordinates with y upwards. The operations capture this object's address, so it must stay where
// it was built for as long as its scene runs.
struct Controls {
    Scene scene;
    Object* button = nullptr;
    Object* field = nullptr;
    Object* dropdown = nullptr;
    Object* slider = nullptr;
    Object* toggle = nullptr;
    Object* cover = nullptr;
    int presses = 0;
    // These lists gain one entry per event, so a control that fires twice shows up as an extra
    // entry.
    std::vector<std::string> typed;
    std::vector<int> picked;
    std::vector<float> slid;
    std::vector<bool> switched;

    Controls() {
        scene.set_screen_size({screen_w, screen_h});
        BindingTable& b = scene.bindings();
        // The names registered here must match the ones pushed onto the widgets' bindings below.
        b.add_simple("press", [this] { ++presses; });
        b.add("type", [this](const ControlEvent& e) { typed.push_back(e.text()); });
        b.add("pick", [this](const ControlEvent& e) { picked.push_back(e.index()); });
        b.add("slide", [this](const ControlEvent& e) { slid.push_back(e.number()); });
        b.add("switch", [this](const ControlEvent& e) { switched.push_back(e.flag()); });

        Object& canvas = add_canvas(scene);
        button = &add_widget(scene, canvas, "button", WidgetKind::Button, {540, 1500}, {500, 160});
        button->widget->text = "Press";
        button->widget->bindings.push_back({"press", {}, {}});
        field =
            &add_widget(scene, canvas, "field", WidgetKind::InputField, {540, 1200}, {500, 130});
        // The starting text: typing has to replace it, and Escape has to bring it back.
        field->widget->text = "7";
        field->widget->bindings.push_back({"type", {}, {}});
        dropdown =
            &add_widget(scene, canvas, "dropdown", WidgetKind::Dropdown, {540, 900}, {500, 130});
        dropdown->widget->options = {"metre", "centimetre", "millimetre"};
        dropdown->widget->bindings.push_back({"pick", {}, {}});
        // 800 wide around x = 540, so the track runs from 140 to 940.
        slider = &add_widget(scene, canvas, "slider", WidgetKind::Slider, {540, 600}, {800, 80});
        slider->widget->bindings.push_back({"slide", {}, {}});
        toggle = &add_widget(scene, canvas, "toggle", WidgetKind::Toggle, {540, 350}, {500, 120});
        toggle->widget->text = "Own weight";
        toggle->widget->bindings.push_back({"switch", {}, {}});
        scene.begin();
    }
};

/// Presses at a reference position and lets go `hold_frames` later (0: within one frame).
void tap(FrontendParts& gl, Scene& scene, Vec2 reference, int hold_frames = 1) {
    Vec2 p = window_point(reference);
    // The pointer arrives in a frame of its own, so the control under it is known before the
    // button goes down.
    push_mouse_event(DeviceEventKind::MouseMove, p);
    run_frame(gl, scene);
    push_mouse_event(DeviceEventKind::MouseDown, p);
    // With 0 no frame runs here, and the press and the release both wait in the queue for the same
    // next frame.
    if (hold_frames > 0) run_frames(gl, scene, hold_frames);
    push_mouse_event(DeviceEventKind::MouseUp, p);
    run_frames(gl, scene, 2);
}

// Feeds the key straight to the frontend, past the SDL queue, and runs no frame: the caller has to
// run one before looking at the effect.
void type_key(FrontendParts& gl, Scene& scene, int scancode) {
    DeviceEvent down, up;
    down.kind = DeviceEventKind::KeyDown;
    up.kind = DeviceEventKind::KeyUp;
    down.scancode = up.scancode = scancode;
    Vec2 size = gl.surface->drawable_size();
    gl.frontend->feed(down, size, scene);
    gl.frontend->feed(up, size, scene);
}

// The whole string goes in as one text event. As with keys, it takes effect only once the caller
// runs a frame.
void type_text(FrontendParts& gl, Scene& scene, const std::string& text) {
    DeviceEvent e;
    e.kind = DeviceEventKind::Text;
    e.text = text;
    gl.frontend->feed(e, gl.surface->drawable_size(), scene);
}

TEST_F(UiEvents, AClickOnAButtonReachesItsBinding) {
    Controls c;
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 1500});
    EXPECT_EQ(c.presses, 1);
    // A press released before the next frame still clicks.
    tap(*gl, c.scene, {540, 1500}, 0);
    EXPECT_EQ(c.presses, 2);
    // Beside the button nothing fires; a button that is not interactable takes no clicks.
    tap(*gl, c.scene, {100, 1500});
    c.button->widget->interactable = false;
    tap(*gl, c.scene, {540, 1500});
    EXPECT_EQ(c.presses, 2);
}

// The pointer ends exactly where it started, so comparing the press and release positions would
// call this a click. The distance covered in between has to count.
TEST_F(UiEvents, APressThatTravelledIsADragNotAClick) {
    Controls c;
    run_frames(*gl, c.scene, 2);
    // Down on the button, a swipe's worth away and back, up on the button again.
    const Vec2 on = window_point({540, 1500}), away = window_point({940, 1500});
    push_mouse_event(DeviceEventKind::MouseMove, on);
    run_frame(*gl, c.scene);
    push_mouse_event(DeviceEventKind::MouseDown, on);
    run_frame(*gl, c.scene);
    // Each stop gets its own frame, so the trip away is seen and not just the return to the start.
    for (Vec2 p : {away, on}) {
        push_mouse_event(DeviceEventKind::MouseMove, p);
        run_frame(*gl, c.scene);
    }
    push_mouse_event(DeviceEventKind::MouseUp, on);
    run_frames(*gl, c.scene, 2);
    EXPECT_EQ(c.presses, 0);
    tap(*gl, c.scene, {540, 1500});
    EXPECT_EQ(c.presses, 1) << "a tap still presses";
}

TEST_F(UiEvents, TheTopmostWidgetTakesTheClick) {
    Controls c;
    Object& canvas = *c.button->parent();
    // Added after the button, so it is drawn over it, and at 600 x 300 it hides all of the
    // button's 500 x 160. It has no binding, yet it must still keep the click from going through.
    Object& cover =
        add_widget(c.scene, canvas, "cover", WidgetKind::Panel, {540, 1500}, {600, 300});
    cover.widget->color = {1, 1, 1, 0.9f};
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 1500});
    EXPECT_EQ(c.presses, 0) << "a panel drawn over the button keeps the click";
    // As first sibling the panel is drawn before the button and so lies beneath it; the same tap
    // now reaches the button.
    cover.set_as_first_sibling();
    tap(*gl, c.scene, {540, 1500});
    EXPECT_EQ(c.presses, 1);
}

TEST_F(UiEvents, EnterSubmitsTheTypedTextAndFocusFollowsTheField) {
    Controls c;
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 1200});
    ASSERT_TRUE(gl->frontend->editing_text());
    EXPECT_TRUE(c.field->widget->focused);
    // The whole text is selected on focus, so typing replaces it; letters do not go into a
    // numeric field.
    type_text(*gl, c.scene, "2x5,5");
    run_frame(*gl, c.scene);
    type_key(*gl, c.scene, scancode_return);
    run_frames(*gl, c.scene, 2);
    // Enter also takes the focus away, and that must not submit the text a second time.
    ASSERT_EQ(c.typed.size(), 1u);
    EXPECT_EQ(c.typed[0], "25,5");
    EXPECT_EQ(c.field->widget->text, "25,5");
    EXPECT_FALSE(c.field->widget->focused);
    EXPECT_FALSE(gl->frontend->editing_text());
}

TEST_F(UiEvents, EscapeWhileEditingDropsTheEditAndOnlyThenEndsTheApp) {
    Controls c;
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 1200});
    ASSERT_TRUE(c.field->widget->focused);
    type_text(*gl, c.scene, "99");
    run_frame(*gl, c.scene);

    type_key(*gl, c.scene, scancode_escape);
    run_frame(*gl, c.scene);
    // Checked right after the frame that handled the key, since the scene would see the key press
    // there.
    EXPECT_FALSE(c.scene.input().escape_down) << "the scene must not see this escape";
    run_frame(*gl, c.scene);
    EXPECT_FALSE(c.field->widget->focused);
    EXPECT_FALSE(gl->frontend->editing_text());
    EXPECT_TRUE(c.typed.empty()) << "escape does not submit";
    // The unsent "99" is gone and the text from before the edit is back.
    EXPECT_EQ(c.field->widget->text, "7");

    // With no edit left to drop, the same key now goes through to the scene.
    type_key(*gl, c.scene, scancode_escape);
    run_frame(*gl, c.scene);
    EXPECT_TRUE(c.scene.input().escape_down);
}

TEST_F(UiEvents, EscapeOverAnOpenListClosesItPickingNothingAndOnlyThenEndsTheApp) {
    Controls c;
    // Starting at 1 makes a wrong pick visible: the third row tapped below would set 2.
    c.dropdown->widget->index = 1;
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 900});

    type_key(*gl, c.scene, scancode_escape);
    run_frame(*gl, c.scene);
    EXPECT_FALSE(c.scene.input().escape_down) << "the scene must not see this escape";
    run_frame(*gl, c.scene);
    // Where the list's third row was, a tap now reaches nothing.
    const float row = 144 * 0.8f, first_row_top = 900 - 65 - 6 - 10;
    // The row is 115.2 tall and the first one starts at 819, so the tap is at 819 - 288 = 531.
    // With the list closed no control is there: the slider's lower edge is at 560 and the toggle's
    // upper edge at 410.
    tap(*gl, c.scene, {540, first_row_top - row * 2.5f});
    EXPECT_TRUE(c.picked.empty()) << "the list is still open";
    EXPECT_EQ(c.dropdown->widget->index, 1);

    type_key(*gl, c.scene, scancode_escape);
    run_frame(*gl, c.scene);
    EXPECT_TRUE(c.scene.input().escape_down);
}

TEST_F(UiEvents, ClickingElsewhereSubmitsTheField) {
    Controls c;
    run_frames(*gl, c.scene, 2);
    tap(*gl, c.scene, {540, 1200});
    // Point, exponent and minus sign are all accepted in a numeric field, and the text reaches the
    // binding as typed, not reformatted.
    type_text(*gl, c.scene, "3.5e-2");
    run_frame(*gl, c.scene);
    tap(*gl, c.scene, {540, 1500});
    ASSERT_EQ(c.typed.size(), 1u);
    EXPECT_EQ(c.typed[0], "3.5e-2");
    EXPECT_EQ(c.presses, 1) << "the click that ends the edit also presses the button";
}

TEST_F(UiEvents, DropdownSliderAndToggleFireTheirBindings) {
    Controls c;
    run_frames(*gl, c.scene, 2);

    // The list opens below the drop-down (a small gap, then the list's padding); its rows are
    // 0.8 of a touch target tall at this text size.
    tap(*gl, c.scene, {540, 900});
    const float row = 144 * 0.8f, first_row_top = 900 - 65 - 6 - 10;
    // Two and a half rows below 819 is y = 531, the middle of the third row, which runs from 588.6
    // down to 473.4. Rows count from 0, so the pick is 2.
    tap(*gl, c.scene, {540, first_row_top - row * 2.5f});
    EXPECT_EQ(c.picked, (std::vector<int>{2}));
    EXPECT_EQ(c.dropdown->widget->index, 2);

    // Dragging the slider from its left end to three quarters of the way.
    Vec2 start = window_point({540 - 400 + 30, 600}), end = window_point({540 + 200, 600});
    push_mouse_event(DeviceEventKind::MouseMove, start);
    run_frame(*gl, c.scene);
    push_mouse_event(DeviceEventKind::MouseDown, start);
    run_frame(*gl, c.scene);
    // Four equal moves with a frame after each, so the slider is seen dragging and can report
    // values on the way.
    for (int i = 1; i <= 4; ++i) {
        push_mouse_event(DeviceEventKind::MouseMove,
                         {start.x + (end.x - start.x) * i / 4.0f, start.y});
        run_frame(*gl, c.scene);
    }
    push_mouse_event(DeviceEventKind::MouseUp, end);
    run_frames(*gl, c.scene, 2);
    ASSERT_GE(c.slid.size(), 2u);
    // The value is not simply the pointer's share of the track, which would be 600 / 800 = 0.75,
    // so a change to the slider's drawn proportions can move this number.
    EXPECT_NEAR(c.slider->widget->value, 0.773f, 0.01f);
    // The last event must carry the value the slider rests at, or the bound operation would be
    // left with an older one.
    EXPECT_FLOAT_EQ(c.slid.back(), c.slider->widget->value);

    tap(*gl, c.scene, {540, 350});
    tap(*gl, c.scene, {540, 350});
    // The toggle starts off, so the first tap reports true and the second false: the event carries
    // the new state.
    EXPECT_EQ(c.switched, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace tv::desktop
