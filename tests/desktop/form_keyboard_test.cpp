// Typing into the app's own forms through the window's keyboard: a field takes from the keys
// what its form accepts.
#include "desktop_support.h"
#include "platform/pointer.h"
#include "support/app_fixture.h"

namespace tv::desktop {
namespace {

using namespace tv::desktop::testing;

// Takes typing from window events down to the widget's text: SetUp opens the new material form by
// calling the app's handlers directly, then type_into works through the front end alone.
class FormKeyboard : public tv::testing::AppFixture {
  protected:
    std::unique_ptr<FrontendParts> gl;
    std::string why;

    void SetUp() override {
        gl = offscreen(&why);
        // The skip returns from SetUp at once, so without a GL context the app is not started here
        // and the test body does not run.
        if (!gl) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        AppFixture::SetUp();
        seconds(3.6f);
        ms->readdisclaimerbtn();
        ms->mainmenubtn();
        seconds(0.6f);
        ms->newmaterialbtn();
        run_frames(*gl, scene, 10);
    }
    /// Clicks a widget where it is drawn, types `text` and presses return.
    std::string type_into(const char* name, const std::string& text) {
        // Stays at -1 when no placed widget has the name, which the check below reports. Placed
        // centres have y up and mouse events y down: a centre at y 260 is clicked at 960 - 260 =
        // 700.
        Vec2 at{-1, -1};
        for (const ui::PlacedWidget& p : ui::place_widgets(scene))
            if (p.object->name() == name)
                at = {p.center.x, static_cast<float>(screen_h) - p.center.y};
        EXPECT_GE(at.x, 0) << name << " is not on the screen";
        push_mouse_event(DeviceEventKind::MouseMove, at);
        run_frame(*gl, scene);
        push_mouse_event(DeviceEventKind::MouseDown, at);
        run_frame(*gl, scene);
        push_mouse_event(DeviceEventKind::MouseUp, at);
        run_frames(*gl, scene, 2);
        DeviceEvent t;
        t.kind = DeviceEventKind::Text;
        t.text = text;
        gl->frontend->feed(t, gl->surface->drawable_size(), scene);
        run_frame(*gl, scene);
        for (DeviceEventKind k : {DeviceEventKind::KeyDown, DeviceEventKind::KeyUp}) {
            DeviceEvent e;
            e.kind = k;
            e.scancode = scancode_return;
            gl->frontend->feed(e, gl->surface->drawable_size(), scene);
        }
        run_frames(*gl, scene, 2);
        // Read from the scene's widget, so the result is what the form kept, not what was typed.
        return scene.find_any(name)->widget->text;
    }
};

TEST_F(FormKeyboard, TheNewMaterialNumbersTakeTheKeepMarker) {
    EXPECT_EQ(type_into("InputField_emod", "x"), "x") << "x keeps the previous modulus";
    // Only the y is dropped; the digits around it close up to 40.
    EXPECT_EQ(type_into("InputField_yield", "4y0"), "40") << "other letters stay out";
    EXPECT_EQ(type_into("InputField_name", "Oak x"), "Oak x");
}

} // namespace
} // namespace tv::desktop
