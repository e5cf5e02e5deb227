// The font of 3D captions: a glyph atlas baked from DejaVu Sans, laying out a caption's text
// as quads in the caption object's local plane, and the rule every caption is drawn by
// (whatever symbol it labels): never smaller on the screen than a small text, and on a plate
// that its letters stand out from.
//
// Owns: the caption atlas (pixels and glyph boxes), caption layout and the caption rule.
// Must not touch: GL (the renderer uploads the atlas) or the scene.
//
// A caption lies in its object's local xy plane and reads left to right along local +x with
// +y up, so it faces a viewer on the object's -z side; its lines are centred on the origin.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktop {

/// One glyph quad: corners in local units and atlas coordinates (0..1, v down).
struct GlyphQuad {
    float x0, y0, x1, y1; ///< local units, y up
    float u0, v0, u1, v1;
};

class CaptionFont {
  public:
    /// Bakes the atlas; an empty font (no quads) when the font file is missing.
    CaptionFont();

    bool valid() const { return !glyphs_.empty(); }
    int atlas_width() const { return width_; }
    int atlas_height() const { return height_; }
    /// One byte of coverage per atlas pixel, rows top to bottom.
    const std::vector<std::uint8_t>& atlas() const { return pixels_; }

    /// The quads of `text` (UTF-8, lines split at '\n') with a line height of `line_height`
    /// local units; unknown characters show as '?'.
    std::vector<GlyphQuad> layout(std::string_view text, float line_height) const;
    /// Width and height of the block of lines `layout` centres on the origin, in the same
    /// local units; (0, 0) for an empty font.
    Vec2 block_size(std::string_view text, float line_height) const;
    /// The share of a line's height that a digit's ink covers (about 0.63 for DejaVu Sans).
    float digit_share() const;

  private:
    struct Glyph {
        float x0, y0, x1, y1; ///< atlas pixels
        float xoff, yoff, xoff2, yoff2;
        float advance;
    };
    const Glyph* glyph(char32_t c) const;
    std::vector<std::u32string> lines_of(std::string_view text) const;

    int width_ = 0, height_ = 0;
    float ascent_ = 0, line_ = 1; ///< baked pixels
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_; ///< code points first_ .. first_ + size - 1
};

// [SECTION] The caption rule

/// The least height of a caption's digits on the screen, in reference pixels of the UI's
/// 1080-wide canvas: 12.7 CSS px on a phone 360 CSS px wide, more on wider ones. A caption
/// that the camera shows smaller is drawn larger about its origin.
inline constexpr float least_caption_digits = 38;

/// The plate drawn behind a caption of colour `ink`: white or black, whichever stands further
/// from it. One of the two always reaches 4.58 : 1 with any colour, above the 4.5 : 1 that
/// small text needs, and the plate keeps the letters off the symbol's own hue and shading.
Color caption_plate(Color ink);

/// How much a caption must grow whose lines show `line_pixels` high, so that its digits
/// (`digit_share` of a line) show at least `least_digit_pixels` high: 1 when they already do.
float caption_growth(float line_pixels, float digit_share, float least_digit_pixels);

/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);

} // namespace tv::desktop
