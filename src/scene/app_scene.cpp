#include "scene/app_scene.h"

#include "model/controller_fields.h"
#include "scene/diagrams_page.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/beam_content.h"
#include "scene/build_helpers.h"
#include "scene/camera_rig.h"
#include "scene/engineering_page.h"
#include "scene/force_menus.h"
#include "scene/help_canvas.h"
#include "scene/layout_behaviours.h"
#include "scene/material_screen.h"
#include "scene/menus.h"
#include "scene/pages.h"
#include "scene/problem_pages.h"
#include "scene/render_materials.h"
#include "scene/results_page.h"
#include "scene/wizard_screens.h"
#include "screens/custom_materials.h"
#include "shell/help_panel.h"

namespace tv {

namespace {

// How long the animations of the interface take, in seconds.
void set_durations(MainScript& ms) {
    ms.screen_slide.duration = 0.45f;     // a wizard screen sliding in
    ms.main_menu_slide.duration = 0.35f;  // the main menu
    ms.settings_slide.duration = 0.35f;   // the settings menu
    ms.lower_part_slide.duration = 0.35f; // the lower part making way for the free camera
    ms.iso_slide.duration = 3;            // the iso camera's glide
    ms.ortho_slide.duration = 1.5f;       // the orthographic camera's glide
    ms.panel_slide.duration = 2;          // the colour key of the engineering mode
}

// The app's own pages: the 3D view's overlays, then the lower part of the screen, which slides
// away as a whole while the free camera is on. Its children use canvas coordinates.
void build_pages(Scene& s, MainScript& ms) {
    Object& view = build::canvas(s, "Canvas_view", true);
    build_result_overlays(s, view, ms);

    Object& app = build::canvas(s, "Canvas_app", true);
    Object& lower = build::marker(s, app, "smparent", {});
    Object& easy = build::marker(s, lower, "canvaseasymode", {});
    ms.canvaseasymode = &easy;
    WizardParts wizard = build_wizard(s, easy, app, ms);
    EngineeringParts engineering = build_engineering_mode(s, lower, ms);
    // After both pages, so the list draws over whichever shows it.
    Object& loads = build_force_menus(s, lower, ms);
    loads.get<ListLayout>()->areas = {engineering.load_list_area, wizard.load_list_area};
    build_free_camera_tools(s, lower, app, ms);
}

// The run's drawing, wired here because it crosses the layers above the run: the render layer
// draws, the shell slides the result panel into view when a run is armed.
class ControllerDrawing final : public ProblemDrawing {
  public:
    explicit ControllerDrawing(Handle controller) : controller_(std::move(controller)) {}

    void draw_problem() override {
        MainScript* ms = controller_ ? controller_->get<MainScript>() : nullptr;
        if (!ms) return;
        if (ms->simulate) {
            ms->draw_armed_run();
            ms->slidemenu();
        } else {
            ms->draw_run();
        }
    }

  private:
    Handle controller_;
};

} // namespace

void build_app_scene(Scene& s) {
    // Start hooks run in hierarchy order: the help panel must be set up before the controller's
    // start-up raises its first message, so its object comes first.
    Object& help_object = s.create("Help(empty)");
    Helptextbuttons& help = help_object.add<Helptextbuttons>();
    Object& script = s.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    ms.helpscriptobject = &help_object;
    ms.messages = help_panel_messages(&help_object);
    ms.drawing = std::make_shared<ControllerDrawing>(&script);
    ms.register_operations(s);
    // The holder of user-defined materials lives here; start-up looks it up by this name.
    s.create("Dont_destroy_on_load(empty)").add<Dont_destoy_on_load_variables>();
    set_durations(ms);

    build_render_materials(ms);
    build_cameras(s, ms);
    // Before the beam parents: the tube sample is looked up by name, and the copies under
    // parentundeformedbeam and parentsim carry the same name further down the hierarchy.
    build_templates(s, ms);
    build_beam_parents(s, ms);
    build_dimension_arrows(s, ms);
    build_camera_colliders(s);

    // Root canvases draw in this order, each over the ones before.
    build_pages(s, ms);
    build_material_page(s, ms);
    build_settings_menu(s, ms);
    build_add_force_menu(s, ms);
    build_new_material_form(s, ms);
    build_main_menu(s, ms);
    build_learn_more(s, ms);
    build_problem_pages(s, ms);
    build_diagrams_page(s, ms);
    build_start_page(s, ms);
    build_logo(s, ms);

    // The solid rectangle is the shape until a shape button says otherwise.
    ms.squarecurrent = true;
    ms.currentsample = ms.squaresample;

    // Last root, so it draws over everything.
    build_help_canvas(s, help);

    // The operations read these handles without asking whether they are there.
    require_bound_handles(ms);
}

} // namespace tv
