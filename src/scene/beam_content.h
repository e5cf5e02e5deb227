// The 3D content the beam is drawn with: the seven cross-section samples and their pieces, the
// parents of the undeformed beam, the slices and the force symbols, the force-symbol templates,
// the dimension arrows and the clamp.
//
// Owns: the objects, their poses and looks as the scene starts, and the controller's handles
// to them.
// Must not touch: shaping, placing or colouring during a run (render/ and analysis/ do that).
//
// Poses the drawing code relies on:
// - Samples have an identity pose and unit scale; the run and the undeformed beam set a copy's
//   own position and rotation, so anything a shape needs turned is turned on its piece.
// - The round pieces are turned by Euler (0, 0, -90): their local y (the cylinder's and the
//   tube's axis) runs along +x. The tube's mesh is 2 high, so the shaping scale L / N x 0.5 along
//   local y makes it one slice long, starting at the piece's origin.
// - The force-symbol templates are active under the inactive holder "Templates", so their
//   clones are active as soon as they are made under an active parent.
// - `arrowweight` points along its local +z (tip at its origin, tail at z = -1) and is 0.15 deep
//   along its local y (0 to 0.15), which the symbol table turns along the beam.
// - `weight` stands on its origin (0 to 1 in y); `uniformweight` is a unit box on its origin.
#pragma once

namespace tv {

class MainScript;
class Scene;

/// The samples under OGObjectsParent, the symbol templates and the selection placeholder.
/// Needs the render materials of `ms` (build_render_materials first).
void build_templates(Scene& scene, MainScript& ms);
/// The parents of the undeformed beam, the slices and the symbols, the look holder, the clamp.
void build_beam_parents(Scene& scene, MainScript& ms);
/// The width and height markers under arparent, hidden.
void build_dimension_arrows(Scene& scene, MainScript& ms);

} // namespace tv
