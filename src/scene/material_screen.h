// The material screens: the wizard's material grid (21 built-in materials with swatches, the
// user's own materials after them, the press highlight and the five information controls),
// the engineering mode's simpler material page and the new-material form.
//
// Owns: those widgets and templates, their layout, their bindings and the controller's
// handles to them (parentmaterialbuttons, button_new_material_prefab, canvasemodkeuze,
// canvasnewmaterial).
// Must not touch: choosing a material or saving one (screens/ does that).
//
// The press highlight rests at a fixed (339, 0, 0) in the pressed button's own units. The
// grid's buttons and their graveyard are therefore squeezed along x by `material_squeeze`
// (their widths and x offsets are given divided by it), which brings that rest to 339 x
// material_squeeze reference pixels: the white background then sits behind the pressed cell.
#pragma once

namespace tv {

class MainScript;
class Object;
class Scene;

inline constexpr float material_squeeze = 0.02f;

/// Fills the wizard's material screen `card` (centred on its own origin).
void build_material_screen(Scene& scene, Object& card, MainScript& ms);
/// The engineering mode's material page, a root canvas (hidden by start-up).
void build_material_page(Scene& scene, MainScript& ms);
/// The new-material form, a root canvas (hidden by start-up).
void build_new_material_form(Scene& scene, MainScript& ms);

} // namespace tv
