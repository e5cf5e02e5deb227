// The results controls: the results screen of the wizard (display modes, the slice slider, the
// five slice readouts, the two switches, the section figures) and the overlays on the 3D view
// (loading circle, yield legend).
//
// Owns: those widgets, their layout in reference pixels, their bindings and the controller's
// handles to them.
// Must not touch: what they show after start (render/, analysis/ and shell/ write them).
#pragma once

namespace tv {

class MainScript;
class Object;
class Scene;

/// Fills the results screen `card` (a wizard screen, centred on its own origin).
void build_results_screen(Scene& scene, Object& card, MainScript& ms);
/// The loading circle and the yield legend over the 3D view, as children of `overlay`.
void build_result_overlays(Scene& scene, Object& overlay, MainScript& ms);

} // namespace tv
