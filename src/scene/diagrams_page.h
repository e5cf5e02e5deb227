// The results summary over the 3D view and the diagrams page.
//
// Owns: those widgets, their layout in reference pixels, their bindings and the controller's
// handles to them.
// Must not touch: what they show (render/diagrams.cpp writes them after every run).
#pragma once

#include "platform/math.h"

#include <string>

namespace tv {

class MainScript;
class Object;
class Scene;

/// The results summary's size: four lines of two text rows beside its two buttons.
inline constexpr Vec2 summary_size{1040, 332};

/// A summary panel under `parent` at `position` (the parent's coordinates), with its Diagrams
/// and Export buttons; `suffix` tells its objects from those of another panel.
void build_results_summary(Scene& scene, Object& parent, MainScript& ms, Vec2 position,
                           const std::string& suffix);

/// The diagrams page (canvasdiagrams), a root canvas over the pages, hidden at start.
void build_diagrams_page(Scene& scene, MainScript& ms);

} // namespace tv
