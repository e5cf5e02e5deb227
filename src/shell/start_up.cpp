// Start-up of the controller, once when the scene begins: the disclaimer flag, the screen
// check, the holder of custom materials, the logo, the wizard's screens and pages, the
// cameras, and the default beam in aluminium.
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/custom_materials.h"

namespace tv {

void MainScript::start() {
    // The dump lists the engineering results before the run's own record.
    register_results_dump(scene());
    register_with(scene());
    start_disclaimer_and_screen_check();
    start_pages_and_cameras();
    start_first_setup();
    start_wizard_state();
    park_force_templates();
    start_units_and_settings();
    start_default_beam();
}

// The disclaimer shows until it has been read; a screen of another shape than the app's is
// reported. The holder of custom materials knows whether the disclaimer was read this session.
void MainScript::start_disclaimer_and_screen_check() {
    Scene& sc = scene();
    readdisclaimersave = sc.prefs().get_int("Readdisclaimersave1").value_or(0);
    set_active(disclaimer_popup, readdisclaimersave == 0);
    ui::set_on(bound(exa_toggle), false);

    const Vec2 screen = sc.screen_size();
    sc.log().write("Screen width: " + format_general(screen.x) +
                   ", height: " + format_general(screen.y));
    wanted_screenratio = 1.7777778f;
    screenratio = screen.y / screen.x;
    sc.log().write("Screen ratio: " + format_general(screenratio) +
                   ", wanted: " + format_general(wanted_screenratio));
    if (round_half_even(screenratio * 100) / 100 != round_half_even(wanted_screenratio * 100) / 100)
        raise("weirdratio");

    Dont_destroy_object = sc.find("Dont_destroy_on_load(empty)");
    saved_variables_object = Dont_destroy_object;
    chosennewmaterialnumber = -1;
    if (auto* holder = saved_variables_script(); holder && holder->read_disclaimer_save)
        set_active(disclaimer_popup, false);
    sc.start_routine(object(), show_logo_some_seconds());
}

// The wizard's screens wait off screen; the main menu and the start page show, the iso camera
// looks.
void MainScript::start_pages_and_cameras() {
    currentslide = swipescreens[welcome_screen];
    for (Handle& s : swipescreens) {
        if (!s) continue;
        s->set_position({1500, -500, 0});
        s->set_active(true);
    }
    screen_slide.to = swiposgone1 = position_of(targetlocationslide);
    dragDistance = static_cast<float>(static_cast<int>(scene().screen_size().y) * 15 / 100);
    dsyieldtype = false;

    set_active(canvasmainmenu, true);
    for (const Handle* page : {&canvasslidingmain, &canvasberekening, &canvasinertia,
                               &canvasemodkeuze, &canvasbelasting, &canvasnewmaterial})
        set_active(*page, false);
    set_active(canvasstart, true);
    set_active(canvaslearnmore, false);

    set_active(Cameraiso, true);
    set_active(Cameraort, false);
    set_active(Camerauser, false);
}

// The set-up of the empty problem, then the solid rectangle as the shape, its wall bars hidden.
void MainScript::start_first_setup() {
    swipingallowed = true;
    set_active(containersubmenuBS, true);
    bound(OGObjectsParent).set_active(true);
    bound(OGObjectsParent).set_position({-1000, -1000, 1000});
    currentsample = squaresample;
    undeformedvoid();

    iso_slide.running = ortho_slide.running = firsttimeopenmainmenu = includeownweight =
        squarecurrent = true;
    activefreecamera = ushapecurrent = hshapecurrent = ishapecurrent = shshapecurrent = false;
    for (const Handle* hidden :
         {&dikteinputbar, &dikteinputbarduplicaat, &outerradiusinputbar, &diktetubeinputbar,
          &engineering_outer_radius_bar, &engineering_tube_wall_bar, &gradientimage, &arparent})
        set_active(*hidden, false);
}

// The wizard at its first screen, the loading circle off and no result shown.
void MainScript::start_wizard_state() {
    currentswipescreen = welcome_screen;
    screen_slide.from = position_of(spawnrechts);
    swiposgone2 = position_of(spawnlinks);
    spinningarrow = spinningarrowgone =
        spinningarrowsparent ? spinningarrowsparent->find_child("arrow_empty") : nullptr;
    screen_slide.start();
    mainmenuoutbool = true;

    set_active(imageloadingcircle, false);
    loadingbool = false;
    sliderzoomchangingbool = false;
    show_no_result();
    exaggeratednumber = 1;
}

// The force templates wait in their store, so the load list starts empty.
void MainScript::park_force_templates() {
    for (const Handle* t : {&BSsubmenuendofbeam, &BSsubmenumidbeam, &BSsubmenuuniform,
                            &BSsubmenumoment, &BSsubmenupartial}) {
        bound(*t).set_parent(&bound(containersubmenuBS_originalstore));
        bound(*t).set_active(false);
    }
}

// Every dimension in its default unit, the settings menu closed.
void MainScript::start_units_and_settings() {
    dropdownunitbreedte(2);
    dropdownunithoogte(2);
    dropdownunitdikte(2);
    dropdownunitdiktetube(2);
    dropdownunitouterradius(2);
    btnclosesettings();
    set_active(ssmparent, true);
    start_unit_system();
}

// The default beam: 0.4 m long, 50 mm square, in aluminium, drawn in deflection colours.
void MainScript::start_default_beam() {
    length = ilength = 0.4f;
    breedte = 0.05f;
    hoogte = 0.05f;
    dikte = 0.01f;
    outerradius = 0.1f;
    diktetube = 0.01f;
    altintertiacalculatebtn();
    undeformedvoid();
    undeformedrender();
    aluminiumbutton();
    show_lengths();
    set_display_mode(DisplayMode::Realistic);
}

} // namespace tv
