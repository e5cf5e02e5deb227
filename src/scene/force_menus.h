// The force sub-menus: the load list (a holder that shows it on the open page, the container
// that stacks the entries), the template store and a template for each kind of load, with the
// parts the load table (model/load_kinds.h) names and the readings look up.
//
// Owns: the templates' controls, names, bindings and look, the list's layout, and the
// controller's handles to the container, the store and the templates.
// Must not touch: adding, removing or reading sub-menus (screens/ and model/ do that).
//
// The container's origin is the top centre of the list; its ListLayout stacks the entries
// downwards. The templates sit in the container as the scene starts, in the first row;
// start-up moves them to the store, which has the container's exact pose, so a clone made
// under the container lands where its template stood until the layout places it.
#pragma once

#include "platform/math.h"
#include "scene/build_helpers.h"

namespace tv {

class MainScript;
class Object;
class Scene;

/// Width of the load list and its sub-menus, and their heights (reference pixels).
inline constexpr float load_list_w = 980;
inline constexpr float submenu_height = build::row_h + 12,
                       middle_submenu_height = submenu_height + build::row_pitch;

/// Builds the load list under `parent` and returns its holder; the holder's ListLayout (added
/// here, list areas set by the caller) shows the container's sub-menus in the open page's
/// list area.
Object& build_force_menus(Scene& scene, Object& parent, MainScript& ms);

} // namespace tv
