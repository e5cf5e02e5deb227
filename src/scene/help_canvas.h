// The help canvas: the sliding panel with its header, message and close button, and the two
// markers it slides between.
//
// Owns: those objects and their layout, and the help panel behaviour's references to them.
// Must not touch: the slide or the texts (shell/help_panel does those).
#pragma once

namespace tv {

class Helptextbuttons;
class Scene;

/// Builds the help canvas as a new root (build it last: it must draw over every page) and
/// points `panel` at its parts.
void build_help_canvas(Scene& scene, Helptextbuttons& panel);

} // namespace tv
