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
    Scene& sc = scene();
    register_with(sc);

    readdisclaimersave = sc.prefs().get_int("Readdisclaimersave1").value_or(0);
    set_active(disclaimer_popup, readdisclaimersave == 0);
    if (exa_toggle) ui::set_on(*exa_toggle, false);

    const Vec2 screen = sc.screen_size();
    sc.log().write("Screen width: " + format_general(screen.x) + ", height: " + format_general(screen.y));
    wanted_screenratio = 1.7777778f;
    screenratio = screen.y / screen.x;
    sc.log().write("Screen ratio: " + format_general(screenratio) + ", wanted: " + format_general(wanted_screenratio));
    if (round_half_even(screenratio * 100) / 100 != round_half_even(wanted_screenratio * 100) / 100) raise("weirdratio");

    Dont_destroy_object = sc.find("Dont_destroy_on_load(empty)");
    saved_variables_object = Dont_destroy_object;
    chosennewmaterialnumber = -1;
    if (auto* holder = saved_variables_script(); holder && holder->read_disclaimer_save) set_active(disclaimer_popup, false);
    sc.start_routine(object(), show_logo_some_seconds());

    currentslide = swipescreens[0];
    for (Handle& s : swipescreens) {
        if (!s) continue;
        s->set_position({1500, -500, 0});
        s->set_active(true);
    }
    swipos2 = swiposgone1 = position_of(targetlocationslide);
    dragDistance = static_cast<float>(static_cast<int>(screen.y) * 15 / 100);
    dsyieldtype = false;

    set_active(canvasmainmenu, true);
    for (const Handle* page : {&canvasslidingmain, &canvasberekening, &canvasinertia, &canvasemodkeuze,
                               &canvasbelasting, &canvasnewmaterial})
        set_active(*page, false);
    set_active(canvasstart, true);
    set_active(canvaslearnmore, false);

    set_active(Cameraiso, true);
    set_active(Cameraort, false);
    set_active(Camerauser, false);

    swipingallowed = true;
    set_active(containersubmenuBS, true);
    if (OGObjectsParent) {
        OGObjectsParent->set_active(true);
        OGObjectsParent->set_position({-1000, -1000, 1000});
    }
    currentsample = squaresample;
    undeformedvoid();

    changecamera = changecameraort = firsttimeopenmainmenu = includeownweight = squarecurrent = true;
    activefreecamera = ushapecurrent = hshapecurrent = ishapecurrent = shshapecurrent = false;
    for (const Handle* hidden : {&dikteinputbar, &dikteinputbarduplicaat, &outerradiusinputbar, &diktetubeinputbar,
                                 &engineering_outer_radius_bar, &engineering_tube_wall_bar, &gradientimage, &arparent})
        set_active(*hidden, false);

    currentswipescreen = 0;
    swipos1 = position_of(spawnrechts);
    swiposgone2 = position_of(spawnlinks);
    currentslide = swipescreens[0];
    spinningarrow = spinningarrowgone = spinningarrowsparent ? spinningarrowsparent->find_child("arrow_empty") : nullptr;
    Swcurrentlerptime = 0;
    swipescreenbool = true;
    mainmenuoutbool = true;

    set_active(imageloadingcircle, false);
    loadingbool = false;
    sliderzoomchangingbool = false;
    for (const Handle* label : {&locationtext, &deflectionztext, &rotationztext, &deflectionytext, &rotationytext})
        if (*label) ui::set_text(**label, "-");
    exaggeratednumber = 1;

    // The force templates wait in their store, so the load list starts empty.
    for (const Handle* t : {&BSsubmenuendofbeam, &BSsubmenumidbeam, &BSsubmenuuniform}) {
        if (!*t) continue;
        if (containersubmenuBS_originalstore) (*t)->set_parent(containersubmenuBS_originalstore.get());
        (*t)->set_active(false);
    }

    dropdownunitbreedte(2);
    dropdownunithoogte(2);
    dropdownunitdikte(2);
    dropdownunitdiktetube(2);
    dropdownunitouterradius(2);
    btnclosesettings();
    set_active(ssmparent, true);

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
