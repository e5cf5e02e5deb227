// The window's wheel and fingers reach the free camera's zoom through the input translator:
// the wheel and a two-finger pinch zoom within the slider's range, the slider follows, and
// one-finger turning waits while two fingers are down.
#include "desktop/input/input_translate.h"
#include "support/app_fixture.h"

namespace tv::desktop {
namespace {

class ZoomGestures : public testing::AppFixture {
  protected:
    InputTranslator translator;
    const Vec2 window{540, 960};

    void SetUp() override {
        AppFixture::SetUp();
        seconds(3.6f);
        ms->readdisclaimerbtn();
        ms->mainmenubtn();
        seconds(0.6f);
        ms->btnfreecamera();
        ASSERT_TRUE(ms->activefreecamera);
        seconds(0.6f);
    }
    void feed(DeviceEventKind kind, float wheel = 0, Vec2 at = {270, 300}) {
        DeviceEvent e;
        e.kind = kind;
        e.position = at;
        e.wheel = wheel;
        translator.feed(e, window, scene.input_queue(), false);
    }
    void finger(DeviceEventKind kind, std::int64_t id, Vec2 window_px) {
        DeviceEvent e;
        e.kind = kind;
        e.finger = id;
        e.position = {window_px.x / window.x, window_px.y / window.y};
        translator.feed(e, window, scene.input_queue(), false);
    }
    float slider() const { return ms->zoom_slider->widget->value; }
};

TEST_F(ZoomGestures, TheWheelZoomsWithinTheSlidersRange) {
    const float before = ms->sliderzoomfloat;
    feed(DeviceEventKind::MouseMove);
    feed(DeviceEventKind::MouseWheel, 2);
    frames(2);
    EXPECT_NEAR(ms->sliderzoomfloat, before + 2 * ms->wheel_zoom_step, 1e-6f);
    EXPECT_FLOAT_EQ(slider(), ms->sliderzoomfloat) << "the slider follows";
    feed(DeviceEventKind::MouseWheel, -500);
    frames(2);
    EXPECT_FLOAT_EQ(ms->sliderzoomfloat, ms->zoom_slider->widget->min_value);
    EXPECT_FLOAT_EQ(slider(), ms->sliderzoomfloat);
    // With the free camera off the wheel leaves the zoom alone.
    ms->btnfreecamera();
    feed(DeviceEventKind::MouseWheel, 3);
    frames(2);
    EXPECT_FLOAT_EQ(ms->sliderzoomfloat, ms->zoom_slider->widget->min_value);
}

TEST_F(ZoomGestures, APinchZoomsAndPausesTurningUntilOneFingerIsLeft) {
    ms->sliderfreecamerasensitivity(1);
    seconds(0.6f);
    const float before = ms->sliderzoomfloat;
    const Vec3 pose = ms->center->euler_angles();
    finger(DeviceEventKind::FingerDown, 7, {220, 500});
    finger(DeviceEventKind::FingerDown, 8, {320, 500});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        finger(DeviceEventKind::FingerMove, 7, {220.0f - 10 * i, 500});
        finger(DeviceEventKind::FingerMove, 8, {320.0f + 10 * i, 500});
        frames(1);
    }
    EXPECT_GT(ms->sliderzoomfloat, before) << "fingers spreading come nearer";
    EXPECT_FLOAT_EQ(slider(), ms->sliderzoomfloat);
    EXPECT_EQ(ms->center->euler_angles(), pose) << "no turning while two fingers are down";
    // One finger lifted: the other turns the view again.
    finger(DeviceEventKind::FingerUp, 8, {420, 500});
    frames(1);
    for (int i = 1; i <= 5; ++i) {
        finger(DeviceEventKind::FingerMove, 7, {120.0f + 20 * i, 500});
        frames(1);
    }
    EXPECT_NE(ms->center->euler_angles(), pose);
}

} // namespace
} // namespace tv::desktop
