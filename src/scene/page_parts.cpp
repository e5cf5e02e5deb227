/*
 * Builds the pieces that pages share, placing each part by arithmetic from the centre of its
 * parent: the left edge is at minus half the width, the top at plus half the height. The header
 * hands back the y where the page's own content can go on, and the readout hands back the label
 * that will show the value. Both bars turn a LengthInput into a caption, a number field and a unit
 * drop-down, returned as a FieldBar. Nothing is stored here, so callers keep the handles they
 * need.
 */
#include "scene/page_parts.h"

#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/build_helpers.h"

#include <algorithm>
#include <vector>

namespace tv {

using namespace build;

namespace {

constexpr float pad = 30, control_h = row_h;

// Hides the helper of the same name in build, which is why the call below has to be qualified. It
// adds the length units and the starting unit from the LengthInput.
Object& unit_dropdown(Scene& s, Object& bar, const LengthInput& in, Vec2 position, float width) {
    Object& d = build::unit_dropdown(s, bar, in.unit_name, in.unit_caption_name, position,
                                     {width, control_h}, length_unit_list, in.unit_operation);
    ui::set_index(d, in.unit_index);
    return d;
}

} // namespace

float screen_header(Scene& s, Object& page, std::string title, std::string subtitle,
                    std::string help_operation, float page_h, float right_reserve, float page_w) {
    const float top = page_h * 0.5f;
    const float w = page_w - 2 * pad;
    // 36 is half the title's height, so its upper edge lies pad below the page's top. A page 1560
    // tall has top 780 and title_y 714.
    const float title_y = top - pad - 36;
    const float title_w = w - right_reserve;
    Object& t = label(s, page, "Title", {-w * 0.5f + title_w * 0.5f, title_y}, {title_w, 72},
                      std::move(title), font_title);
    t.widget->bold = true;
    if (!help_operation.empty())
        help_button(s, page, "Button_help", {w * 0.5f - icon_button_side * 0.5f + 10, title_y},
                    std::move(help_operation));
    // Without a subtitle the content starts 20 below the title's lower edge; with one, 16 below
    // the subtitle's. For title_y 714 that gives 658 or 610.
    if (subtitle.empty()) return title_y - 56;
    const float sub_y = title_y - 64;
    Object& sub = label(s, page, "Subtitle", {0, sub_y}, {w, 48}, std::move(subtitle), font_small);
    sub.widget->text_color = muted;
    return sub_y - 40;
}

Object& readout(Scene& s, Object& parent, std::string name, std::string caption,
                std::string value_name, Vec2 position, Vec2 size) {
    // The caption keeps 4 units from the cell's top and the value 4 from its bottom. With heights
    // of 40 and 44, the two overlap in a cell less than 92 tall.
    Object& cell = panel(s, parent, "Cell_" + name, position, size, tint);
    const float inner = size.x - 40;
    Object& c = label(s, cell, "Caption_" + name, {0, size.y * 0.5f - 24}, {inner, 40},
                      std::move(caption), font_caption);
    c.widget->text_color = muted;
    Object& v = label(s, cell, std::move(value_name), {0, -size.y * 0.5f + 26}, {inner, 44}, "-",
                      font_body);
    v.widget->bold = true;
    return v;
}

FieldBar row_bar(Scene& s, Object& parent, const LengthInput& in, Vec2 position, float width) {
    FieldBar out;
    Object& bar = panel(s, parent, in.bar_name, position, {width, control_h}, invisible);
    out.bar = &bar;
    // The field gets what the caption, the unit and two gaps leave: at width 1000 that is 1000 -
    // 360 - 170 - 32 = 438.
    const float caption_w = width * 0.36f, unit_w = 170, gap = 16;
    const float field_w = width - caption_w - unit_w - 2 * gap;
    const float left = -width * 0.5f;
    label(s, bar, "Caption", {left + caption_w * 0.5f, 0}, {caption_w, control_h}, in.caption,
          font_body);
    out.field = &input_field(s, bar, in.field_name, in.text_name,
                             {left + caption_w + gap + field_w * 0.5f, 0}, {field_w, control_h},
                             in.placeholder, in.input_operation);
    out.unit = &unit_dropdown(s, bar, in, {width * 0.5f - unit_w * 0.5f, 0}, unit_w);
    return out;
}

FieldBar stacked_bar(Scene& s, Object& parent, const LengthInput& in, Vec2 position, float width) {
    FieldBar out;
    constexpr float caption_h = 36, gap = 6;
    const float h = caption_h + 6 + control_h;
    Object& bar = panel(s, parent, in.bar_name, position, {width, h}, invisible);
    out.bar = &bar;
    // In a narrow column the unit gives the field a full touch target and shows in caption size.
    const float unit_w = std::min(170.0f, width - touch_min - gap), field_w = width - unit_w - gap;
    const float left = -width * 0.5f, control_y = -h * 0.5f + control_h * 0.5f;
    Object& c = label(s, bar, "Caption", {0, h * 0.5f - caption_h * 0.5f}, {width, caption_h},
                      in.caption, font_caption);
    c.widget->text_color = muted;
    out.field =
        &input_field(s, bar, in.field_name, in.text_name, {left + field_w * 0.5f, control_y},
                     {field_w, control_h}, in.placeholder, in.input_operation);
    out.unit = &unit_dropdown(s, bar, in, {width * 0.5f - unit_w * 0.5f, control_y}, unit_w);
    // True once width is below touch_min + 176; the field is then exactly touch_min wide and the
    // unit takes the rest.
    if (unit_w < 170) out.unit->widget->caption_label->widget->font_size = font_caption;
    return out;
}

} // namespace tv
