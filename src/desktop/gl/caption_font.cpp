/*
 * Bakes a font's glyphs into one coverage atlas at construction and afterwards turns caption text
 * into textured quads by scaling the baked measures. Text is decoded, split into lines and looked
 * up glyph by glyph; layout and block_size share these steps, so a plate sized by one fits the
 * letters placed by the other. When baking fails the object stays without glyphs, and layout then
 * gives no quads.
 */
#include "desktop/gl/caption_font.h"

#include "desktop/ui/font_files.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tv::desktop {

namespace {

// Captions are small on screen; 72 px glyphs with mipmaps stay sharp at every zoom we show.
constexpr float bake_pixels = 72;
constexpr int first_code = 32;
constexpr int code_count = 224; // up to U+00FF: Latin-1 covers the degree sign and units
constexpr int atlas_size = 1024;

} // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char b = byte(i);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // The last continuation byte sits at i + extra, so that index must lie inside the text. A
        // sequence cut off at the end gives one U+FFFD for its lead byte, and decoding goes on at
        // the next byte.
        bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: five, four or three bits for one, two or three
        // continuation bytes. C2 B0 gives 0xC2 & 0x1F = 2, then (2 << 6) | 0x30 = 0xB0, the degree
        // sign.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cont = byte(i + static_cast<std::size_t>(k));
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

CaptionFont::CaptionFont() {
    std::vector<unsigned char> ttf = read_font_file(false);
    // Each early return leaves glyphs_ empty, which is what valid() tests.
    if (ttf.empty()) return;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bake_pixels);
    ascent_ = static_cast<float>(ascent) * scale;
    line_ = static_cast<float>(ascent - descent) * scale;

    pixels_.assign(static_cast<std::size_t>(atlas_size) * atlas_size, 0);
    std::vector<stbtt_packedchar> packed(code_count);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), atlas_size, atlas_size, 0, 2, nullptr)) return;
    int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, bake_pixels, first_code, code_count,
                                 packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) return;
    width_ = height_ = atlas_size;
    glyphs_.reserve(code_count);
    for (const stbtt_packedchar& p : packed)
        glyphs_.push_back({static_cast<float>(p.x0), static_cast<float>(p.y0),
                           static_cast<float>(p.x1), static_cast<float>(p.y1), p.xoff, p.yoff,
                           p.xoff2, p.yoff2, p.xadvance});
}

const CaptionFont::Glyph* CaptionFont::glyph(char32_t c) const {
    // Codes outside the table, U+FFFD among them, fall back to '?', at index 63 - 32 = 31; nullptr
    // is left for a font without glyphs.
    if (c < static_cast<char32_t>(first_code) ||
        c >= static_cast<char32_t>(first_code + code_count))
        c = U'?';
    std::size_t i = static_cast<std::size_t>(c) - first_code;
    return i < glyphs_.size() ? &glyphs_[i] : nullptr;
}

std::vector<std::u32string> CaptionFont::lines_of(std::string_view text) const {
    // Starts with one line, so empty text still counts as one line high, and a trailing line feed
    // adds an empty one.
    std::vector<std::u32string> lines(1);
    for (char32_t c : decode_utf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

std::vector<GlyphQuad> CaptionFont::layout(std::string_view text, float line_height) const {
    std::vector<GlyphQuad> quads;
    if (!valid() || line_height <= 0) return quads;
    const float k = line_height / line_;
    const std::vector<std::u32string> lines = lines_of(text);
    const float total = line_ * static_cast<float>(lines.size());
    const float inv_w = 1.0f / static_cast<float>(width_),
                inv_h = 1.0f / static_cast<float>(height_);
    // Two lines of 72 with an ascent of 56 have baselines at 72 - 56 = 16 and at -56, so the block
    // reaches from 72 down to -72.
    for (std::size_t row = 0; row < lines.size(); ++row) {
        float width = 0;
        for (char32_t c : lines[row])
            if (const Glyph* g = glyph(c)) width += g->advance;
        float x = -width * 0.5f;
        // Baseline in baked pixels, y up, so that the block of lines is centred on the origin.
        float baseline = total * 0.5f - ascent_ - line_ * static_cast<float>(row);
        for (char32_t c : lines[row]) {
            const Glyph* g = glyph(c);
            if (!g) continue;
            // A space has an empty box and yields no quad, but its advance still moves x. The
            // offsets count y downwards from the baseline, hence the subtraction, and the lower
            // edge takes the larger v.
            if (g->x1 > g->x0 && g->y1 > g->y0)
                quads.push_back({(x + g->xoff) * k, (baseline - g->yoff2) * k, (x + g->xoff2) * k,
                                 (baseline - g->yoff) * k, g->x0 * inv_w, g->y1 * inv_h,
                                 g->x1 * inv_w, g->y0 * inv_h});
            x += g->advance;
        }
    }
    return quads;
}

Vec2 CaptionFont::block_size(std::string_view text, float line_height) const {
    if (!valid() || line_height <= 0) return {};
    const std::vector<std::u32string> lines = lines_of(text);
    float widest = 0;
    for (const std::u32string& line : lines) {
        float width = 0;
        for (char32_t c : line)
            if (const Glyph* g = glyph(c)) width += g->advance;
        widest = std::max(widest, width);
    }
    const float k = line_height / line_;
    return {widest * k, line_height * static_cast<float>(lines.size())};
}

float CaptionFont::digit_share() const {
    const Glyph* zero = glyph(U'0');
    if (!zero || line_ <= 0) return 0;
    return (zero->yoff2 - zero->yoff) / line_;
}

// [SECTION] The caption rule

Color caption_plate(Color ink) {
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    return contrast_ratio(ink, white) >= contrast_ratio(ink, black) ? white : black;
}

float caption_growth(float line_pixels, float digit_share, float least_digit_pixels) {
    const float digits = line_pixels * digit_share;
    // Written as a negation so that NaN is caught too. A 40 px line with a share of 0.5 has 20 px
    // digits; for 38 px it grows by 1.9, while a 100 px line keeps 1.
    if (!(digits > 0) || !std::isfinite(digits)) return 1;
    return std::max(1.0f, least_digit_pixels / digits);
}

} // namespace tv::desktop
