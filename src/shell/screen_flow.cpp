// The page logic: the nine screens of the swipe wizard with their leave checks, the main menu
// and the pages shown and hidden as wholes.
#include "model/main_script.h"
#include "model/problem_check.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/step_names.h"

namespace tv {

namespace {

constexpr const char* indicator_names[wizard_screen_count] = {"arrow_empty", "arrow01", "arrow02",
                                                              "arrow03",     "arrow04", "arrow05",
                                                              "arrow06",     "arrow07", "arrow08"};
constexpr Color32 indicator_idle{255, 255, 255, 255};
constexpr Color32 indicator_current{86, 183, 148, 255};

void colour_image(const Handle& o, Color32 c) {
    if (o && o->widget) o->widget->color = to_color(c);
}

/// Names step `i` beside the indicator and moves its arrows so that step i's is in view: the
/// indicator is a window as tall as one square tap, showing as many as fit across it.
void follow_step(const Handle& row, const Handle& name, int i) {
    if (i < 0 || i >= wizard_screen_count) return;
    if (name) ui::set_text(*name, step_name(i));
    if (!row || !row->widget) return;
    const float pitch = row->widget->size.y;
    if (!(pitch > 0)) return;
    const int shown = static_cast<int>(row->widget->size.x / pitch + 0.5f);
    for (int k = 0; k < wizard_screen_count; ++k)
        if (Object* arrow = row->find_child(indicator_names[k]))
            arrow->local_position.x = step_arrow_x(k, i, shown, pitch);
}

} // namespace

// [SECTION] The wizard

void MainScript::changescreen() {
    const int i = currentswipescreen;
    spinningarrowgone = spinningarrow;
    undeformedvoid();
    set_active(parentweights, i > dimensions_screen);
    if (i != dimensions_screen) {
        isocamera();
        undeformedrender();
    }
    auto swap = [&] {
        currentslidegone = currentslide;
        currentslide = swipescreens[static_cast<std::size_t>(i)];
        spinningarrow =
            spinningarrowsparent ? spinningarrowsparent->find_child(indicator_names[i]) : nullptr;
    };
    if (i >= 0 && i < wizard_screen_count) {
        if (i == results_screen) {
            // The results screen always opens on the realistic view with a new calculation.
            swap();
            set_display_mode(DisplayMode::Realistic);
            drop_selection();
            start_calculation();
            calcdensity();
            show_volume_and_mass();
        } else {
            swap();
            if (i == dimensions_screen) alternatiefinertia();
        }
    }
    colour_image(spinningarrowgone, indicator_idle);
    colour_image(spinningarrow, indicator_current);
    follow_step(spinningarrowsparent, stepnametext, i);
}

void MainScript::show_volume_and_mass() {
    // A section that cannot exist has no volume or mass to show, whatever its formulas give.
    const bool real = volume >= 0 && mass >= 0 && !section_fault_now();
    ui::set_text(bound(volumetext), real ? volume_text(volume, unit_system()) : "-");
    ui::set_text(bound(masstext), real ? mass_text(mass, unit_system()) : "-");
}

bool MainScript::leave_checks(bool forward) {
    undeformedvoid();
    if (const std::optional<std::string_view> fault = length_fault(length);
        fault && currentswipescreen == length_screen) {
        raise(*fault);
        return false;
    }
    if (swipescreens[currentswipescreen] && refuse_unread_fields(*swipescreens[currentswipescreen]))
        return false;
    if (currentswipescreen == loads_screen && refuse_uncomputable_loads()) return false;
    // A section that cannot exist keeps the user from the results, never from the screens on
    // which it is mended.
    if (forward &&
        (currentswipescreen == dimensions_screen || currentswipescreen == loads_screen) &&
        refuse_impossible_section())
        return false;
    return true;
}

void MainScript::nextswipescreen() {
    if (currentswipescreen != results_screen && !leave_checks(true)) return;
    // Swiping ends at the results; the screens after them open from the step row.
    if (screen_slide.running || currentswipescreen >= results_screen) return;
    scene().start_routine(object(), freecamerawithdelay());
    ++currentswipescreen;
    screen_slide.from = position_of(spawnrechts);
    swiposgone2 = position_of(spawnlinks);
    changescreen();
    screen_slide.start();
}

void MainScript::previousswipescreen() {
    if (!leave_checks(false)) return;
    if (screen_slide.running || currentswipescreen <= welcome_screen) return;
    scene().start_routine(object(), freecamerawithdelay());
    --currentswipescreen;
    screen_slide.from = position_of(spawnlinks);
    swiposgone2 = position_of(spawnrechts);
    changescreen();
    screen_slide.start();
}

void MainScript::arrowbtn(int n) {
    // Leaving the free camera, or tapping the screen one is on, changes nothing else: the
    // set-up of the leave checks would throw the results away while the read-outs stay.
    if (activefreecamera) {
        btnfreecamera();
        return;
    }
    if (n == currentswipescreen) return;
    if (!leave_checks(n > currentswipescreen) || screen_slide.running) return;
    if (n < currentswipescreen) {
        screen_slide.from = position_of(spawnlinks);
        swiposgone2 = position_of(spawnrechts);
    } else {
        screen_slide.from = position_of(spawnrechts);
        swiposgone2 = position_of(spawnlinks);
    }
    currentswipescreen = n;
    scene().start_routine(object(), freecamerawithdelay());
    changescreen();
    screen_slide.start();
}

// [SECTION] The main menu

void MainScript::arm_main_menu(const Handle& from, const Handle& to) {
    main_menu_slide.aim(position_of(from), position_of(to));
}

void MainScript::mainmenubtn() {
    if (mainmenuoutbool) {
        // The settings menu must not stay out once the main menu is gone.
        if (slidesettingsmenuisout) btnclosesettings();
        arm_main_menu(mmpos2T, mmpos1T);
        mainmenuoutbool = false;
        set_active(invisiblequitmainmenubutton, false);
        lock_swiping(0.5f);
    } else {
        arm_main_menu(mmpos1T, mmpos2T);
        mainmenuoutbool = true;
        set_active(invisiblequitmainmenubutton, true);
    }
}

// Closes without asking whether the menu is out; the page buttons below use it as a step of their
// own.
void MainScript::mainmenuquitbtn() {
    arm_main_menu(mmpos2T, mmpos1T);
    mainmenuoutbool = false;
    set_active(invisiblequitmainmenubutton, false);
}

// [SECTION] Pages

void MainScript::berekenpaginabutton() {
    // Pages are whole canvases switched on and off, so a page button has to hide the others
    // itself. A new canvas needs a line in these methods too.
    mainmenuquitbtn();
    set_active(canvasslidingmain, true);
    set_active(canvasberekening, true);
    set_active(canvasinertia, false);
    set_active(canvasemodkeuze, false);
    set_active(canvaseasymode, false);
    set_active(Cameraiso, true);
    set_active(Cameraort, false);
    set_active(arparent, false);
}

void MainScript::easyberekenpaginabutton() {
    lock_swiping(0.5f);
    mainmenuquitbtn();
    set_active(canvasslidingmain, false);
    set_active(canvasberekening, false);
    set_active(canvaseasymode, true);
    if (slidesettingsmenuisout) btnclosesettings();
}

void MainScript::homebutton() {
    set_active(canvasslidingmain, false);
    set_active(canvasberekening, false);
    set_active(canvaseasymode, false);
}

void MainScript::toemodpaginabutton() {
    // Opened again while it shows, it keeps the mode it first came from.
    if (!(canvasemodkeuze && canvasemodkeuze->active_self())) {
        materials_from_normal_mode = canvaseasymode && canvaseasymode->active_self();
        materials_from_engineering = canvasberekening && canvasberekening->active_self();
    }
    mainmenuquitbtn();
    set_active(canvasberekening, false);
    set_active(canvasinertia, false);
    set_active(canvasemodkeuze, true);
    set_active(Cameraiso, true);
    set_active(Cameraort, false);
}

void MainScript::closematerialpage() {
    if (materials_from_normal_mode) {
        // The wizard stayed under the page: only the front view of its dimensions screen,
        // which the page put away, comes back.
        set_active(canvasemodkeuze, false);
        if (currentswipescreen == dimensions_screen) alternatiefinertia();
    } else if (materials_from_engineering) {
        berekenpaginabutton();
    } else {
        set_active(canvasemodkeuze, false);
    }
    materials_from_normal_mode = materials_from_engineering = false;
}

void MainScript::openlearnmore() { set_active(canvaslearnmore, true); }
void MainScript::closelearnmore() { set_active(canvaslearnmore, false); }

Routine MainScript::show_logo_some_seconds() {
    set_active(whole_logo_quorvell, true);
    if (logo_quorvell && logo_quorvell->widget) logo_quorvell->widget->cross_fade_alpha(0, 0);
    fade_logo = true;
    // The routine is suspended here and the app runs on; the lines below follow 3.5 seconds later.
    // fade_logo is true only in between.
    co_await wait(3.5);
    set_active(whole_logo_quorvell, false);
    fade_logo = false;
}

} // namespace tv
