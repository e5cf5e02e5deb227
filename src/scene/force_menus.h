// The force sub-menus: the load-list container, the template store and the three templates
// (end of beam, middle, uniform) with the parts the load readings look up by name.
//
// Owns: the templates' controls, names, bindings and local placement, and the controller's
// handles to the container, the store and the templates.
// Must not touch: adding, removing or reading sub-menus (screens/ and model/ do that).
//
// The templates sit in the container as the scene starts; start-up moves them to the store,
// which has the container's exact pose, so a template keeps its local placement there and a
// clone made under the container lands where its template stood.
#pragma once

#include "platform/math.h"

namespace tv {

class MainScript;
class Object;
class Scene;

/// Sub-menu heights in reference pixels, for a list that stacks them.
inline constexpr float submenu_height = 255, middle_submenu_height = 340;

/// Builds the container (a list area centred at `position` in `page`, reference pixels), the
/// store and the templates stacked from the list's top.
void build_force_menus(Scene& scene, Object& page, Vec2 position, Vec2 size, MainScript& ms);

} // namespace tv
