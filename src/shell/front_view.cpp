#include "shell/front_view.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The dimension arrows stand beside the section by about a tenth of its mean size, their heads
// a little farther; this keeps them whole.
constexpr float arrow_room = 0.14f, plain_room = 0.03f;
constexpr float side_margin = 30; // reference pixels

float usable(float v) { return std::isfinite(v) && v > 0 ? v : 0.001f; }

} // namespace

FrontViewFrame frame_front_view(float width, float height, Vec2 band, Vec2 screen) {
    const float b = usable(width), h = usable(height);
    const float arrows = arrow_room * (b + h), plain = plain_room * (b + h);
    // The camera stays on the beam's axis across, so the picture is symmetric there.
    const float half_across = b * 0.5f + arrows;
    const float below = h * 0.5f + plain, above = h * 0.5f + arrows;
    const float band_h = std::max(1.0f, band.y - band.x);
    const float k = std::min((screen.x * 0.5f - side_margin) / half_across,
                             band_h / (below + above)); // reference pixels per metre
    // The middle of what is framed goes to the middle of the band.
    const float framed_middle = (above - below) * 0.5f;
    const float band_middle = (band.x + band.y) * 0.5f;
    FrontViewFrame f;
    f.size = screen.y * 0.5f / k;
    f.y = framed_middle - (band_middle - screen.y * 0.5f) / k;
    return f;
}

} // namespace tv
