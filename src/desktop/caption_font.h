// The font of 3D captions: a glyph atlas baked from DejaVu Sans, and laying out a caption's
// text as quads in the caption object's local plane.
//
// Owns: the caption atlas (pixels and glyph boxes) and caption layout.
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

  private:
    struct Glyph {
        float x0, y0, x1, y1; ///< atlas pixels
        float xoff, yoff, xoff2, yoff2;
        float advance;
    };
    const Glyph* glyph(char32_t c) const;

    int width_ = 0, height_ = 0;
    float ascent_ = 0, line_ = 1; ///< baked pixels
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_; ///< code points first_ .. first_ + size - 1
};

/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);

} // namespace tv::desktop
