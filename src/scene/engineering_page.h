// The engineering mode: one page with every input (canvasberekening) and, on the 3D view, the
// strip with the two end results and the sliding colour key (canvasslidingmain).
//
// Owns: those widgets, their layout, their bindings and the controller's handles to them.
// Must not touch: what the inputs do or what the end results show (the controller does).
#pragma once

namespace tv {

class MainScript;
class Object;
class Scene;

struct EngineeringParts {
    Object* load_list_area = nullptr; ///< the page's list area
};

/// Builds both parts under `parent` (the sliding lower part of the app; children use canvas
/// coordinates).
EngineeringParts build_engineering_mode(Scene& scene, Object& parent, MainScript& ms);

} // namespace tv
