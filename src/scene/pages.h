// The pages shown over everything else: the start page with the disclaimer, the logo at
// launch, the learn-more page and the add-force menu.
//
// Owns: those root canvases, their widgets and texts, their bindings and the controller's
// handles to them.
// Must not touch: when they show (start-up, the page flow and the force entries decide).
#pragma once

namespace tv {

class MainScript;
class Scene;

/// The add-force menu (canvasbelasting), a root canvas over the pages.
void build_add_force_menu(Scene& scene, MainScript& ms);
/// The learn-more page (canvaslearnmore), a root canvas over the menus.
void build_learn_more(Scene& scene, MainScript& ms);
/// The start page with the disclaimer (canvasstart, disclaimer_popup), a root canvas.
void build_start_page(Scene& scene, MainScript& ms);
/// The logo shown at launch (whole_logo_quorvell), a root canvas over all the others.
void build_logo(Scene& scene, MainScript& ms);

} // namespace tv
