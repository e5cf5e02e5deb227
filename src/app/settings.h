// Where the app finds the settings of its links: the file shipped with the app, then the
// user's own file, which overrides what it sets.
//
// Owns: finding the files and handing the result to the controller.
// Must not touch: the settings' meaning (shell/link_settings.h checks and holds them).
#pragma once

namespace tv {

class Scene;

/// Reads the link settings and gives them to the scene's controller; problems go to the log.
void apply_link_settings(Scene& scene);

} // namespace tv
