#include "scene/app_scene.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/beam_content.h"
#include "scene/build_helpers.h"
#include "scene/camera_rig.h"
#include "scene/force_menus.h"
#include "scene/help_canvas.h"
#include "scene/render_materials.h"
#include "scene/results_page.h"
#include "screens/custom_materials.h"
#include "shell/help_panel.h"

namespace tv {

namespace {

// Layout of the portrait canvas (1080 x 1920 reference pixels, y up): the display-mode bar
// along the top, the 3D view below it, and the two pages side by side in the lower part.
constexpr Vec2 bar_place{540, 1850};
constexpr Vec2 view_centre{540, 1490};
constexpr Vec2 page_size{530, 1160};
constexpr Vec2 results_place{275, 590}, loads_place{810, 590};
// The load list inside the loads page: below the header, room for one sub-menu of each kind.
constexpr Vec2 load_list_place{0, 60}, load_list_size{520, 880};

void build_loads_page(Scene& s, Object& canvas, MainScript& ms) {
    using namespace build;
    Object& page = panel(s, canvas, "Page_loads", loads_place, page_size, card);
    label(s, page, "Header_loads", {0, page_size.y * 0.5f - 35}, {page_size.x - 30, 60}, "Loads",
          font_header, TextAlign::Center)
        .widget->bold = true;
    build_force_menus(s, page, load_list_place, load_list_size, ms);
}

} // namespace

void build_app_scene(Scene& s) {
    // Start hooks run in hierarchy order: the help panel must be set up before the controller's
    // start-up raises its first message, so its object comes first.
    Object& help_object = s.create("Help(empty)");
    Helptextbuttons& help = help_object.add<Helptextbuttons>();
    Object& script = s.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    ms.helpscriptobject = &help_object;
    // The holder of user-defined materials lives here; start-up looks it up by this name.
    s.create("Dont_destroy_on_load(empty)").add<Dont_destoy_on_load_variables>();

    build_render_materials(ms);
    build_cameras(s, ms);
    // Before the beam parents: the tube sample is looked up by name, and the copies under
    // parentundeformedbeam and parentsim carry the same name further down the hierarchy.
    build_templates(s, ms);
    build_beam_parents(s, ms);
    build_dimension_arrows(s, ms);

    Object& canvas = build::canvas(s, "Canvas_analysis");
    build_display_mode_bar(s, canvas, bar_place);
    build_result_overlays(s, canvas, view_centre, ms);
    build_results_page(s, canvas, results_place, page_size, ms);
    build_loads_page(s, canvas, ms);

    // The solid rectangle is the shape until a shape button says otherwise.
    ms.squarecurrent = true;
    ms.currentsample = ms.squaresample;

    // Last root, so it draws over everything.
    build_help_canvas(s, help);
}

} // namespace tv
