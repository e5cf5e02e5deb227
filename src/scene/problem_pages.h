// The pages that keep the problem in hand by name and open a kept one: the save dialog with
// its name field and its question when the name is taken, and the scrolling list of kept
// problems.
//
// Owns: those two root canvases, their widgets and texts, their bindings and the controller's
// handles to them.
// Must not touch: what is kept where (the scene's problem shelf) or when they show.
#pragma once

namespace tv {

class MainScript;
class Scene;

/// The save dialog (canvassaveproblem) and the open page (canvasopenproblem), root canvases
/// over the menus.
void build_problem_pages(Scene& scene, MainScript& ms);

} // namespace tv
