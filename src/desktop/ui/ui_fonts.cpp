#include "desktop/ui/ui_fonts.h"

#include "desktop/ui/font_files.h"

#include <cmath>
#include <iostream>

namespace tv::desktop {

namespace {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "glyph ranges are 16-bit code points");

// Text sizes in reference pixels the atlas holds, about a factor sqrt(2) apart: any size
// in between is drawn from the next larger one, scaled down by at most that factor.
constexpr float ladder[] = {24, 34, 48, 68, 96};

void bake(ImFontAtlas& atlas, std::vector<unsigned char>& ttf, float pixels, ImFont*& out) {
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    // Small sizes gain from horizontal oversampling; large ones would only grow the atlas.
    cfg.OversampleH = pixels < 28 ? 2 : 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    auto ranges = reinterpret_cast<const ImWchar*>(font_glyph_ranges());
    if (!ttf.empty()) {
        out = atlas.AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), pixels, &cfg,
                                         ranges);
    } else {
        cfg.SizePixels = pixels;
        out = atlas.AddFontDefault(&cfg);
    }
}

} // namespace

UiFonts::UiFonts() : regular_(read_font_file(false)), bold_(read_font_file(true)) {
    if (regular_.empty())
        std::cerr
            << "trelvane: DejaVu Sans not found (install fonts-dejavu-core); using a plain font\n";
    if (bold_.empty()) bold_ = regular_;
}

bool UiFonts::prepare(ImFontAtlas& atlas, float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    if (scale_ > 0 && std::abs(scale - scale_) < scale_ * 0.01f) return false;
    scale_ = scale;
    atlas.Clear();
    regular_fonts_.clear();
    bold_fonts_.clear();
    float last = 0;
    for (float reference : ladder) {
        float pixels = std::max(7.0f, std::round(reference * scale));
        if (pixels <= last) continue;
        last = pixels;
        Baked r{pixels, nullptr}, b{pixels, nullptr};
        bake(atlas, regular_, pixels, r.font);
        bake(atlas, bold_, pixels, b.font);
        if (r.font) regular_fonts_.push_back(r);
        if (b.font) bold_fonts_.push_back(b);
    }
    atlas.Build();
    return true;
}

ImFont* UiFonts::pick(float pixels, bool bold) const {
    const std::vector<Baked>& list = bold ? bold_fonts_ : regular_fonts_;
    if (list.empty()) return nullptr;
    for (const Baked& b : list)
        if (b.pixels >= pixels * 0.97f) return b.font;
    return list.back().font;
}

} // namespace tv::desktop
