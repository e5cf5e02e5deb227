// Colour rules of the result slices: by deflection or by yield ratio.
//
// Owns: the mapping from a slice's deflection (or stress ratio) to an RGBA colour.
// Must not touch: meshes, materials or the scene; callers apply the colour to the slice.
//
// Channels are returned as computed, without clamping: the renderer clamps when it draws.
#pragma once

#include "platform/math.h"

namespace tv {

/// Deflection colour of a slice: blue at the clamp, green at half the maximum, red at the
/// maximum. totposdefl is the slice's deflection and totmaxdefl the run's largest one (both
/// signed, metres). A zero maximum or a non-finite ratio colours as at the clamp.
Color deflection_colour(float totposdefl, float totmaxdefl);

/// Yield colour from u = bending stress / yield stress: (u, 1 - u, 0, 1), green unstressed and
/// red at yield. A non-finite u counts as 0.
Color yield_colour(float u);

} // namespace tv
