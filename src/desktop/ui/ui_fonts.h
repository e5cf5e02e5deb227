// The UI's fonts: DejaVu Sans and DejaVu Sans Bold baked into Dear ImGui's atlas at a ladder
// of pixel sizes that follows the canvas scale, so text stays crisp at every window size.
//
// Owns: the font files' bytes and which baked size serves which text size.
// Must not touch: GL (the ImGui renderer uploads the atlas) or the widgets.
#pragma once

#include <imgui.h>

#include <vector>

namespace tv::desktop {

class UiFonts {
  public:
    UiFonts();

    /// Rebuilds `atlas` for `scale` screen pixels per reference pixel unless it already is;
    /// true when it was rebuilt (the atlas texture must then be uploaded again).
    bool prepare(ImFontAtlas& atlas, float scale);
    /// The baked font that draws text `pixels` tall best: the smallest size at least that
    /// tall, or the largest there is.
    ImFont* pick(float pixels, bool bold) const;
    /// The scale the atlas was built for; 0 before the first build.
    float scale() const { return scale_; }
    /// False when the DejaVu files are missing and ImGui's own font stands in.
    bool has_typeface() const { return !regular_.empty(); }

  private:
    struct Baked {
        float pixels;
        ImFont* font;
    };
    std::vector<unsigned char> regular_, bold_;
    std::vector<Baked> regular_fonts_, bold_fonts_;
    float scale_ = 0;
};

} // namespace tv::desktop
