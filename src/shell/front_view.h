// The front view's framing: where the orthographic camera stands and how much it sees, so that
// the section and its dimension arrows show whole between the top bar and the step arrows.
//
// Owns: that arithmetic, free of any scene.
// Must not touch: cameras or objects; the camera glide reads the result.
#pragma once

#include "platform/math.h"

namespace tv {

struct FrontViewFrame {
    float y = 0;    ///< the camera's height (m): the section's middle is at 0
    float size = 1; ///< the orthographic size, half the height it sees on `screen` (m)
};

/// Frames a section `width` wide and `height` high (m, a round one: its diameter twice) with
/// its arrows above and to the right, within `band` (bottom and top canvas y, reference pixels)
/// of a `screen` of reference pixels, keeping a margin at the sides. A camera that keeps its
/// width on a taller screen shows the same picture in the middle of it. Sizes of 0 or less, or
/// not finite, frame a section of 1 mm.
FrontViewFrame frame_front_view(float width, float height, Vec2 band, Vec2 screen);

} // namespace tv
