// Where the app finds the settings of its links: the file shipped with the app, then the
// user's own file, which overrides what it sets; in the browser, the page's own file alone.
//
// Owns: finding the files and handing the result to the controller.
// Must not touch: the settings' meaning (shell/link_settings.h checks and holds them).
#pragma once

#include "shell/link_settings.h"

namespace tv {

class Scene;

/// Reads the link settings and gives them to the scene's controller; problems go to the log.
/// The page (`LinkFile::page_bundle`) reads its bundled file as its own and, since a browser
/// cannot open the store app, opens the store page at its web address, or offers no rating
/// when the file gives none.
void apply_link_settings(Scene& scene, LinkFile shipped_from = LinkFile::on_disk);

} // namespace tv
