// The results controls: the display-mode bar, the results page (slider, the five slice
// texts, the switches, the section figures and the end results) and the overlays on the 3D
// view (loading circle, yield legend).
//
// Owns: those widgets, their layout in reference pixels, their bindings and the controller's
// handles to them.
// Must not touch: what they show after start (render/, analysis/ and shell/ write them).
#pragma once

#include "platform/math.h"

namespace tv {

class MainScript;
class Object;
class Scene;

/// The row of the calculate button and the three display modes, centred at `position`.
void build_display_mode_bar(Scene& scene, Object& canvas, Vec2 position);
/// The results page, a column centred at `position` of `size` (reference pixels).
void build_results_page(Scene& scene, Object& canvas, Vec2 position, Vec2 size, MainScript& ms);
/// The loading circle and the yield legend, over the 3D view around `view_centre`.
void build_result_overlays(Scene& scene, Object& canvas, Vec2 view_centre, MainScript& ms);

} // namespace tv
