// Pieces every page is built from: the header of a page, a captioned readout, and the bar of
// caption, number field and unit drop-down that each length input uses.
//
// Owns: the look and spacing these pieces share, so every page reads the same way.
// Must not touch: which pages use them or what is bound (the callers pass the operations).
#pragma once

#include "platform/math.h"
#include "scene/layout.h"

#include <string>

namespace tv {

class Object;
class Scene;

/// The header of a page centred on its own origin and `page_h` tall: a bold title at the top
/// left, a quiet line under it, and the page's help button at the top right (none when
/// `help_operation` is empty); `right_reserve` keeps room on the right of the title for the
/// help button and any action the page adds there. Returns the page-local y below the header.
float screen_header(Scene& scene, Object& page, std::string title, std::string subtitle,
                    std::string help_operation, float page_h = layout::screen_size.y,
                    float right_reserve = 130, float page_w = layout::screen_size.x);

/// A tinted cell with a small caption over a value label; returns the value label, named
/// `value_name` (it shows "-" until the app writes it).
Object& readout(Scene& scene, Object& parent, std::string name, std::string caption,
                std::string value_name, Vec2 position, Vec2 size);

/// What a length input bar is made of.
struct FieldBar {
    Object* bar = nullptr;   ///< the group the screen shows or hides as a whole
    Object* field = nullptr; ///< the number field
    Object* unit = nullptr;  ///< the unit drop-down
};

struct LengthInput {
    std::string bar_name, caption;
    std::string field_name, text_name, placeholder, input_operation;
    std::string unit_name, unit_caption_name, unit_operation;
    int unit_index = 2; ///< centimetres unless told otherwise
};

/// A wide bar for the wizard: caption on the left, then the field and the unit, one row.
FieldBar row_bar(Scene& scene, Object& parent, const LengthInput& in, Vec2 position, float width);
/// A compact bar for the engineering page: the caption above the field and the unit.
FieldBar stacked_bar(Scene& scene, Object& parent, const LengthInput& in, Vec2 position,
                     float width);

} // namespace tv
