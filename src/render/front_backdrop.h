// What the front view shows behind the section: a wall that the section's face reads on at 3 to
// 1 whatever the material, dark behind light materials and light behind dark ones, and behind a
// see-through section a backing of the other colour that shows through it.
//
// Owns: that choice and the model of the colour a section's face shows in the front view.
// Must not touch: the scene; the look step applies the result to the wall and the backing.
#pragma once

#include "platform/components.h"
#include "platform/math.h"

#include <optional>

namespace tv {

struct FrontBackdrop {
    Color wall;                   ///< drawn unlit: shown as it stands
    std::optional<Color> backing; ///< behind a see-through section only, drawn unlit
};

/// The least contrast the section reads at on its backdrop.
inline constexpr float front_backdrop_contrast = 3;

/// The colour a section of `base` colour and `shading` shows where its face is turned to the
/// front camera, as the mesh shader lights it there (its patterns at their average), before
/// any see-through blending. Keeps the alpha the shader blends with.
Color front_face_colour(Color base, Shading shading);

/// The backdrop a section of this look reads on best.
FrontBackdrop front_backdrop(Color base, Shading shading);

/// What the section shows on `backdrop`: its face, blended over the backing when it is
/// see-through.
Color section_on_backdrop(Color base, Shading shading, const FrontBackdrop& backdrop);

} // namespace tv
