// The controller's two periodic steps and the shell's animations: swipes, the escape key,
// the logo fade, the blink triggers, camera turning and the end-result labels once per
// frame (the run comes last); the loading circle and every sliding part once per fixed step.
//
// Every slide is a Slide (platform/slide.h): an operation aims or starts it, the step advances
// it and puts its object where it says.
#include "model/beam_results.h"
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/help_panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

bool focused(const Handle& field) {
    return field && field->widget && field->widget->focused && field->active_in_hierarchy();
}

// A tip read-out in the digits and units of every other read-out of the results.
std::string tip_reading(double value, bool angle, UnitSystem units) {
    if (angle) return format_readable(value * (180 / std::numbers::pi)) + "\u00b0";
    return format_quantity(value, Quantity::Length, units);
}

// The free end's value in each plane that has one, each on its own line with the plane's
// name; both planes are shown so that a deflection and a rotation never silently come from
// different planes. A tip that does not move reads 0.
std::string tip_text(double vertical, double sideways, bool angle, UnitSystem units) {
    std::string text;
    if (vertical != 0 || sideways == 0) text = tip_reading(vertical, angle, units) + " (vertical)";
    if (sideways != 0)
        text += (text.empty() ? "" : "\n") + tip_reading(sideways, angle, units) + " (sideways)";
    return text;
}

} // namespace

// [SECTION] Per-frame step

void MainScript::update() {
    Scene& sc = scene();
    track_gesture();
    swipingallowed = wizard_may_swipe();
    detect_swipe();
    if (sc.input().escape_down) {
        if (sc.can_end_app())
            sc.quit();
        else
            close_top_most();
    }
    if (fade_logo && text_logo_quorvell && text_logo_quorvell->widget)
        text_logo_quorvell->widget->cross_fade_alpha(1, 2);
    if (focused(breedtefield) && !activebreedteblink) sc.start_routine(object(), blinkbreedte());
    if (focused(hoogtefield) && !activehoogteblink) sc.start_routine(object(), blinkhoogte());
    if (focused(breedtefieldduplicaat) && !activebreedteblink)
        sc.start_routine(object(), blinkbreedte());
    if (focused(hoogtefieldduplicaat) && !activehoogteblink)
        sc.start_routine(object(), blinkhoogte());
    turn_by_mouse(sc.delta_time());
    turn_by_touch();
    zoom_by_gesture();
    show_tip_results();
    show_own_weight();
    show_yield_legend();
    show_free_camera_hint();
    close_export_message_on_leaving();
    step_iso_camera(sc.delta_time());
    run_slices();
}

// A gesture is the time from the first finger down to the last finger up. What it may do is
// decided from the state when it ends, never from flags that delayed routines write later.
void MainScript::track_gesture() {
    const InputSnapshot& in = scene().input();
    if (in.touch_count() == 0) {
        gesture_on_control = gesture_on_slider = gesture_multitouch = false;
        return;
    }
    const Touch& first = in.touches[0];
    if (first.phase == TouchPhase::Began && in.touch_count() == 1) {
        // A drag that starts on a control belongs to that control, never to the camera.
        const Object* owner = ui::drag_owner_at(scene(), first.position);
        gesture_on_control = owner != nullptr;
        // Of the controls only a slider keeps a sideways drag from the wizard: a swipe that
        // starts on a field, a drop-down or a button still pages, and the finger's press on
        // them is let go (fields and buttons count only a tap).
        gesture_on_slider = owner && owner->widget && owner->widget->kind == WidgetKind::Slider;
        gesture_multitouch = false;
    }
    if (in.touch_count() > 1) gesture_multitouch = true;
}

bool MainScript::wizard_may_swipe() const {
    const Scene& sc = scene();
    if (!canvaseasymode || !canvaseasymode->active_in_hierarchy()) return false;
    if (mainmenuoutbool || slidesettingsmenuisout || activefreecamera) return false;
    if (canvasbelasting && canvasbelasting->active_in_hierarchy()) return false;
    if (canvasemodkeuze && canvasemodkeuze->active_in_hierarchy()) return false;
    // An open help panel does not hold the wizard: the swipe that pages closes it.
    return !gesture_on_slider && sc.time() >= swipe_lock_until && !sc.focused_field();
}

void MainScript::close_top_most() {
    if (Helptextbuttons* panel = help(); panel && panel->is_open())
        close_help();
    else if (canvasbelasting && canvasbelasting->active_in_hierarchy())
        cancelnewforce();
    else if (slidesettingsmenuisout)
        btnclosesettings();
    else if (mainmenuoutbool)
        mainmenubtn();
    else if (activefreecamera)
        btnquitfreecamera();
}

void MainScript::show_tip_results() {
    std::string deflection = "-", rotation = "-";
    // From the double-precision results of the run shown: the slices' single-precision sums
    // lose digits to cancellation.
    if (run_record.has_results() && run_record.engineering) {
        const ResultsSummary& s = run_record.engineering->summary;
        deflection = tip_text(s.tip_deflection_y, s.tip_deflection_z, false, unit_system());
        rotation = tip_text(s.tip_slope_y, s.tip_slope_z, true, unit_system());
    }
    ui::set_text(bound(antwoordenddeflection), deflection);
    ui::set_text(bound(antwoordendrotation), rotation);
}

void MainScript::detect_swipe() {
    const InputSnapshot& in = scene().input();
    if (in.touch_count() != 1 || gesture_multitouch) return;
    const Touch& t = in.touches[0];
    const Vec3 p{t.position.x, t.position.y, 0};
    switch (t.phase) {
    case TouchPhase::Began:
        fp = lp = p;
        return;
    case TouchPhase::Moved:
        lp = p;
        return;
    case TouchPhase::Ended:
        break;
    default:
        return;
    }
    lp = p;
    if (!wizard_may_swipe()) return;
    const float dx = lp.x - fp.x, dy = lp.y - fp.y;
    Log& log = scene().log();
    if (std::abs(dx) > dragDistance || std::abs(dy) > dragDistance) {
        if (std::abs(dx) > std::abs(dy)) {
            if (Helptextbuttons* panel = help(); panel && panel->is_open()) panel->helpquitbtn();
            if (lp.x > fp.x) {
                log.write("Right Swipe");
                previousswipescreen();
            } else {
                log.write("Left Swipe");
                nextswipescreen();
            }
        } else {
            log.write(lp.y > fp.y ? "Up Swipe" : "Down Swipe");
        }
    } else {
        log.write("Tap");
    }
}

// [SECTION] Fixed step

void MainScript::fixed_update(float dt) {
    step_loading_circle(dt);
    step_zoom();
    step_slide_panel(dt);
    step_ortho_camera(dt);
    step_screen_transition(dt);
    step_slide_menu(dt);
    step_settings_menu(dt);
    step_main_menu(dt);
}

void MainScript::step_loading_circle(float dt) {
    Widget* fill =
        fillloadingcircle && fillloadingcircle->widget ? &*fillloadingcircle->widget : nullptr;
    if (loadingbool) {
        bound(imageloadingcircle).set_active(true);
        if (fill) {
            fill->set_fill_amount(fill->fill_amount + dt);
            if (fill->fill_amount >= 1) fill->set_fill_amount(0);
        }
    } else {
        bound(imageloadingcircle).set_active(false);
        if (fill) fill->set_fill_amount(0);
    }
}

// The panel moves between two places of its canvas, shown below the top and hidden above it,
// both taken from the canvas's current size; a request while it slides turns it round from
// where it is. It speeds up as it goes, as a thing let fall does.
Vec3 MainScript::slide_panel_place(bool shown) const {
    float top = Canvas{}.reference.y; // a panel outside any canvas: the usual reference height
    for (const Object* o = slidecanvas.get(); o; o = o->parent())
        if (o->canvas) top = o->canvas->reference.y;
    return {slide_panel_x, shown ? top - slide_panel_shown_depth : top + slide_panel_hidden_height,
            0};
}

void MainScript::step_slide_panel(float dt) {
    if (!panel_slide.running || !slidecanvas) return;
    panel_slide.to = slide_panel_place(slidebool);
    bound(arrow).local_scale =
        lerp(arrow->local_scale, Vec3{0.4f, slidebool ? 0.4f : -0.4f, 1}, dt * speedarrow);
    const float t = std::min(1.0f, panel_slide.advance(dt));
    slidecanvas->local_position = panel_slide.at(t * t);
}

// The new screen and the indicator's arrow turn in as the old ones go, on the one timer.
void MainScript::step_screen_transition(float dt) {
    if (!screen_slide.running) return;
    const float t = screen_slide.advance(dt);
    if (currentslide) currentslide->set_position(screen_slide.at(t));
    if (currentslidegone) currentslidegone->set_position(lerp(swiposgone1, swiposgone2, t));
    const Quat level = Quat::from_euler({0, 0, 0}), turned = Quat::from_euler({0, 0, -90});
    if (spinningarrow) spinningarrow->set_rotation(nlerp(level, turned, t));
    if (spinningarrowgone) spinningarrowgone->set_rotation(nlerp(turned, level, t));
}

void MainScript::arm_slide_menu(const Handle& from, const Handle& to) {
    lower_part_slide.aim(position_of(from), position_of(to));
}

void MainScript::step_slide_menu(float dt) {
    if (!lower_part_slide.running) return;
    bound(smparent).set_position(lower_part_slide.at(lower_part_slide.advance(dt)));
    // It rests exactly at its end, whatever the last step overran.
    if (!lower_part_slide.running) bound(smparent).set_position(lower_part_slide.to);
}

void MainScript::step_settings_menu(float dt) {
    if (!settings_slide.running) return;
    bound(ssmparent).set_position(settings_slide.at(settings_slide.advance(dt)));
}

void MainScript::step_main_menu(float dt) {
    if (!main_menu_slide.running) return;
    const float t = main_menu_slide.advance(dt);
    bound(mmparent).set_position(main_menu_slide.at(t));
    if (firsttimeopenmainmenu && mainmenu2)
        mainmenu2->set_position(lerp(mainmenu2->position(), position_of(mm2ndpos), t));
    if (!main_menu_slide.running) firsttimeopenmainmenu = false;
}

// [SECTION] Settings menu and slide panel

void MainScript::btnsettings() {
    settings_slide.aim(position_of(ssmpos1T), position_of(ssmpos2T));
    slidesettingsmenuisout = true;
}

void MainScript::btnclosesettings() {
    settings_slide.aim(position_of(ssmpos2T), position_of(ssmpos1T));
    slidesettingsmenuisout = false;
}

// A request while the panel slides turns it round from where it is.
void MainScript::slidemenu() {
    slidebool = !slidebool;
    panel_slide.from = bound(slidecanvas).local_position;
    panel_slide.start();
}

} // namespace tv
