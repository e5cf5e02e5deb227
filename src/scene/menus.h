// The app's menus: the top bar, the main menu that slides in from the left, the settings menu
// that slides in from the right, and the free camera's tools in the sliding lower part.
//
// Owns: those widgets and markers, their layout, their bindings and the controller's handles
// to them.
// Must not touch: sliding them (the shell's fixed step does it) or what the links open.
#pragma once

namespace tv {

class MainScript;
class Object;
class Scene;

/// The main menu (a root canvas: scrim, drawer, first-launch hint) with the top bar on top.
void build_main_menu(Scene& scene, MainScript& ms);
/// The settings menu, a root canvas of its own.
void build_settings_menu(Scene& scene, MainScript& ms);
/// The free-camera button, its hint and its Done button under `aside` (the lower part that
/// slides away while the free camera is on), and the slide's markers under `canvas`.
void build_free_camera_tools(Scene& scene, Object& aside, Object& canvas, MainScript& ms);
/// Takes the "Rate the app" row out of the main menu, the rows under it moving up into its
/// place: for a platform that has no store page to open.
void drop_rate_row(Scene& scene);

} // namespace tv
