// The normal mode: the nine wizard screens, the screen indicator and the three places a
// screen slides between.
//
// Owns: the screens' content (the material screen and the results screen are built by their
// own files), the indicator's arrows and buttons, the markers, and the controller's handles
// to all of them.
// Must not touch: moving the screens (the screen flow does it) or what the controls do.
//
// Screens: 0 welcome, 1 material, 2 cross-section, 3 dimensions (front view), 4 length,
// 5 loads, 6 results, 7 tips, 8 the theory used.
#pragma once

namespace tv {

class MainScript;
class Object;
class Scene;

struct WizardParts {
    Object* load_list_area = nullptr; ///< the load screen's list area
};

/// Builds the screens and the indicator under `easy_mode`, and the slide markers under the
/// canvas root `canvas` (so that their world position follows the canvas scale).
WizardParts build_wizard(Scene& scene, Object& easy_mode, Object& canvas, MainScript& ms);

/// The object names of the indicator's nine children, screen by screen.
inline constexpr const char* indicator_names[9] = {"arrow_empty", "arrow01", "arrow02",
                                                   "arrow03",     "arrow04", "arrow05",
                                                   "arrow06",     "arrow07", "arrow08"};

} // namespace tv
