// Colour rules of the result slices: by deflection or by yield ratio.
//
// Owns: the mapping from a slice's deflection (or stress ratio) to an RGBA colour.
// Must not touch: meshes, materials or the scene; callers apply the colour to the slice.
//
// Channels are returned as computed, without clamping: the renderer clamps when it draws.
#pragma once

#include "platform/math.h"

#include <cmath>

namespace tv {

/// Deflection colour of a slice: blue at the clamp, green at half the maximum, red at the
/// maximum. totposdefl is the slice's deflection and totmaxdefl the run's largest one (both
/// signed, metres). A zero maximum or a non-finite ratio colours as at the clamp. Inline: a run
/// colours 500 slices, and a colour handed back through memory waits for its own store.
inline Color deflection_colour(float totposdefl, float totmaxdefl) {
    float r = std::fabs(totposdefl) / std::fabs(totmaxdefl);
    float signed_ratio = totposdefl / totmaxdefl;
    // With nothing deflecting (no load, no own weight) the ratio is undefined; show the whole
    // beam as unloaded rather than let NaN reach the renderer.
    if (totmaxdefl == 0.0f || !std::isfinite(r) || !std::isfinite(signed_ratio)) {
        r = 0.0f;
        signed_ratio = 0.0f;
    }
    // The green branch is chosen on the signed ratio, so a slice bent against the maximum
    // stays on the rising branch; that is the intended look, keep it.
    const float green = signed_ratio < 0.5f ? 2.0f * r : 2.0f - 2.0f * r;
    return {2.0f * r - 1.0f, green, 1.0f - 2.0f * r, 1.0f};
}

/// Yield colour from u = bending stress / yield stress: (u, 1 - u, 0, 1), green unstressed and
/// red at yield. A non-finite u counts as 0.
inline Color yield_colour(float u) {
    if (!std::isfinite(u)) u = 0.0f;
    return {u, 1.0f - u, 0.0f, 1.0f};
}

} // namespace tv
