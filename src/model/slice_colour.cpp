#include "model/slice_colour.h"

#include <cmath>

namespace tv {

Color deflection_colour(float totposdefl, float totmaxdefl) {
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

Color yield_colour(float u) {
    if (!std::isfinite(u)) u = 0.0f;
    return {u, 1.0f - u, 0.0f, 1.0f};
}

} // namespace tv
