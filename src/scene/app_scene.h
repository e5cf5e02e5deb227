// The scene content of the app: every page, widget, template and marker, and the binding of
// each control to its operation.
//
// Owns: building the scene the app runs on.
// Must not touch: behaviour logic; it only creates objects, sets scene values and binds names.
#pragma once

namespace tv {

class Scene;

/// Builds the whole app into an empty scene; call Scene::begin() afterwards.
void build_app_scene(Scene& scene);

} // namespace tv
