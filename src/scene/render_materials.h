// The render materials of the beam: the four looks a material choice picks from and the
// see-through look of a beam being calculated.
//
// Owns: creating the five shared materials and handing them to the controller.
// Must not touch: which material a choice selects (screens/ decides) or any object.
#pragma once

namespace tv {

class MainScript;

/// Sets metalmat, woodmat, carbonmat, transparentplastic and transparentmat of `ms`.
void build_render_materials(MainScript& ms);

} // namespace tv
