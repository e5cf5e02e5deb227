// The three cameras: the iso camera's glide to frame the beam, the orthographic camera's
// glide and zoom onto the section, the free camera turned around its pivot; and the settings
// menu's render-quality slider, which pauses turning as the camera's sliders do.
#include "model/main_script.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/front_view.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Turning the pivot must never roll the picture: keep its pitch and yaw only.
void turn_without_roll(Object& pivot, Vec3 degrees) {
    pivot.rotate(degrees);
    Vec3 e = pivot.euler_angles();
    pivot.set_euler_angles({e.x, e.y, 0});
}

} // namespace

void MainScript::isocamera() {
    set_active(Cameraiso, true);
    set_active(Cameraort, false);
    set_active(arparent, false);
}

// Once per frame, and placed even at rest: its timer holds at the end, where the camera stays.
void MainScript::step_iso_camera(float frame_dt) {
    if (iso_slide.running) {
        const float f = length * 1.8f + 2 * (breedte > hoogte ? breedte : hoogte);
        changecamerafactor = f;
        iso_slide.to = {f + 0.15f, hoogte * 0.5f + f / 7, -(f + 0.15f)};
        iso_slide.advance(frame_dt);
    }
    bound(Cameraiso).set_position(iso_slide.at(iso_slide.fraction()));
}

// Glides from where the camera stood when re-aimed, zooming as it goes.
void MainScript::step_ortho_camera(float dt) {
    if (!ortho_slide.running) return;
    const float m = breedte > hoogte ? breedte : hoogte;
    cameraortposY = m;
    // The section and its arrows whole between the top bar and the step arrows.
    const FrontViewFrame frame =
        frame_front_view(breedte, hoogte, front_view_band, Canvas{}.reference);
    ortho_slide.to = {998, frame.y, 0};
    const float t = ortho_slide.advance(dt);
    bound(Cameraort).set_position(ortho_slide.at(t));
    ortsize2 = frame.size;
    if (Cameraort && Cameraort->camera)
        Cameraort->camera->orthographic_size = lerp(ortsize1, ortsize2, t);
}

void MainScript::step_zoom() {
    const float m = std::max({length, breedte, hoogte});
    const float a2 = 2 * (length + breedte);
    zoomfloat = (sliderzoomfloat * (m + a2) - a2) * 1.2f;
    bound(Camerauser).local_position = {0, 0, zoomfloat};
}

void MainScript::btnfreecamera() {
    if (!freecameraallowed) return;
    if (!activefreecamera) {
        set_active(hulppijlenbegin, false);
        set_active(Cameraort, false);
        set_active(Cameraiso, false);
        set_active(Camerauser, true);
        arm_slide_menu(smpos1T, smpos2T);
        activefreecamera = true;
    } else {
        set_active(Cameraort, false);
        set_active(Cameraiso, true);
        set_active(Camerauser, false);
        arm_slide_menu(smpos2T, smpos1T);
        activefreecamera = false;
    }
}

void MainScript::btnquitfreecamera() {
    set_active(Cameraort, false);
    set_active(Cameraiso, true);
    set_active(Camerauser, false);
    lock_swiping(0.5f);
    arm_slide_menu(smpos2T, smpos1T);
    // Leaving the free camera must leave it off, or the next press would turn it "off" again.
    activefreecamera = false;
}

void MainScript::sliderfreecamerasensitivity(float v) {
    camuserpcspeed = v * most_pc_speed;
    camuserandroidspeed = v * most_android_speed;
    scene().start_routine(object(), slidezoomchangebooldelay());
}

// The render quality sits in the settings menu beside the camera's sliders, and pauses
// turning the same way.
void MainScript::sliderrenderquality(float slidervalue) {
    const float slices = round_half_even(slidervalue * MainScript::slices_per_quality);
    // A run needs at least one slice; a value that is no number keeps the quality as it was.
    if (std::isfinite(slices)) totnumberslices = slices < 1 ? 1 : slices;
    scene().start_routine(object(), slidezoomchangebooldelay());
}

void MainScript::sliderzoom(float v) {
    sliderzoomfloat = v;
    scene().start_routine(object(), slidezoomchangebooldelay());
}

void MainScript::togglehorizontaalinverted(bool toggle) { invertedh = toggle ? -1 : 1; }
void MainScript::toggleverticaalinverted(bool toggle) { invertedv = toggle ? -1 : 1; }

Routine MainScript::freecamerawithdelay() {
    freecameraallowed = false;
    co_await wait(1.5);
    freecameraallowed = true;
}

Routine MainScript::slidezoomchangebooldelay() {
    sliderzoomchangingbool = true;
    co_await wait(0.5);
    sliderzoomchangingbool = false;
}

// Turning is the free camera's, by a drag that did not begin on a control; it pauses while a
// slider was just moved and while two fingers pinch.
bool MainScript::may_turn() const {
    return center && activefreecamera && !gesture_on_control && !sliderzoomchangingbool &&
           scene().input().touch_count() < 2;
}

void MainScript::zoom_by_gesture() {
    Scene& sc = scene();
    const InputSnapshot& in = sc.input();
    float change = 0;
    // Over a scroll area or a slider the wheel is theirs.
    if (in.wheel != 0 && !ui::drag_owner_at(sc, in.pointer)) change += in.wheel * wheel_zoom_step;
    if (in.touch_count() == 2 && !gesture_on_control) {
        const Vec2 a = in.touches[0].position, b = in.touches[1].position;
        const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
        if (pinch_distance > 0 && sc.screen_size().y > 0)
            change += (d - pinch_distance) / sc.screen_size().y * pinch_zoom_range;
        pinch_distance = d;
    } else {
        pinch_distance = 0;
    }
    if (!activefreecamera || change == 0 || !std::isfinite(change)) return;
    float lo = 0, hi = 1;
    if (zoom_slider && zoom_slider->widget) {
        lo = zoom_slider->widget->min_value;
        hi = zoom_slider->widget->max_value;
    }
    sliderzoomfloat = std::clamp(sliderzoomfloat + change, lo, hi);
    if (zoom_slider) ui::set_value(*zoom_slider, sliderzoomfloat);
}

// On this desktop build a held mouse button turns the pivot the way a desktop editor would,
// scaled by the frame time; a finger turns it by its movement in pixels. The mouse also acts
// as a finger, so its own touch is left to the mouse turning.
void MainScript::turn_by_mouse(float frame_dt) {
    const InputSnapshot& in = scene().input();
    if (!may_turn() || !in.mouse_button) return;
    const float mx = in.mouse_axes.x, my = in.mouse_axes.y;
    turn_without_roll(*center, {-(my * static_cast<float>(invertedv) * frame_dt * camuserpcspeed),
                                mx * static_cast<float>(invertedh) * frame_dt * camuserpcspeed, 0});
}

void MainScript::turn_by_touch() {
    const InputSnapshot& in = scene().input();
    if (!may_turn() || in.mouse_button || in.touch_count() < 1) return;
    const Touch& t = in.touches[0];
    if (t.phase != TouchPhase::Moved) return;
    const float s = camuserandroidspeed;
    turn_without_roll(*center, {-(s * t.delta.y * static_cast<float>(invertedv)),
                                s * t.delta.x * static_cast<float>(invertedh), 0});
}

} // namespace tv
