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

/// The results summary: a bar (the verdict on yielding, which opens the details, beside the
/// Diagrams and Export buttons) and, above it while open, the details (reactions, largest
/// deflection, largest stress). Shut, the bar alone leaves the beam in view.
inline constexpr Vec2 summary_bar_size{1040, 164};
inline constexpr Vec2 summary_details_size{1040, 254};

/// A summary under `parent` whose bar's lower edge is centred on `bottom` (the parent's
/// coordinates); `suffix` tells its objects from those of another summary.
void build_results_summary(Scene& scene, Object& parent, MainScript& ms, Vec2 bottom,
                           const std::string& suffix);

/// The diagrams page (canvasdiagrams), a root canvas over the pages, hidden at start.
void build_diagrams_page(Scene& scene, MainScript& ms);

} // namespace tv
