#include "scene/force_menus.h"

#include "model/load_kinds.h"
#include "model/main_script.h"
#include "model/units.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/layout_behaviours.h"

#include <string>
#include <vector>

namespace tv {

namespace {

using namespace build;

using S = std::string;

// Columns of one row, x of their centres and their widths; the colour strip runs down the
// left edge and the remove control sits on the right.
constexpr float control_h = row_h, gap = 8;
constexpr float strip_x = -load_list_w * 0.5f + 12, caption_w = 140, value_w = 176,
                unit_w = touch_min;
constexpr float orientation_w = 300, remove_side = touch_min;
constexpr float caption_x = -load_list_w * 0.5f + 30 + caption_w * 0.5f;
constexpr float value_x = caption_x + (caption_w + value_w) * 0.5f + gap;
constexpr float unit_x = value_x + (value_w + unit_w) * 0.5f + gap;
constexpr float orientation_x = unit_x + (unit_w + orientation_w) * 0.5f + gap;
constexpr float remove_x = orientation_x + (orientation_w + remove_side) * 0.5f + gap;

// The direction drop-down at height `direction_y` and the remove control on the first row.
void direction_and_remove(Scene& s, Object& m, float row, float direction_y) {
    // The longest choices take two lines in caption size.
    Object& orientation =
        dropdown(s, m, "Dropdown_orientation", "Label_orientation", {orientation_x, direction_y},
                 {orientation_w, control_h},
                 {"Downwards", "Upwards", "To the right", "To the left"}, "force_entry_changed");
    orientation.widget->caption_label->widget->font_size = font_caption;
    Object& remove = icon_button(s, m, "Button_remove", {remove_x, row}, {remove_side, remove_side},
                                 "trash", "DestroyThisGameObject", danger);
    remove.find_child("Button_remove icon")->widget->size = {46, 46};
    // The remove control removes its own sub-menu; a clone's copy is remapped to the clone.
    remove.widget->bindings.front().object_arg = &m;
}

// An end-of-beam, middle or uniform force: its value and unit on the first row, a middle
// force's position on the second.
Object& build_submenu(Scene& s, Object& container, const LoadKindRow& kind) {
    const bool with_location = kind.fields.size() > 1;
    const float height = with_location ? middle_submenu_height : submenu_height;
    Object& m = panel(s, container, S(kind.name), {0, -height * 0.5f}, {load_list_w, height}, tint);

    // A direct child: the readings and the symbol colour look for it there.
    image(s, m, "Image_color_indicator", {strip_x, 0}, {12, height - 20}, {0.6f, 0.6f, 0.6f, 1},
          ImageShape::Rounded);

    const float row = with_location ? height * 0.5f - submenu_height * 0.5f : 0;
    Object& caption = label(s, m, "Caption_kind", {caption_x, row}, {caption_w, control_h},
                            S(kind.caption), font_caption);
    caption.widget->bold = true;
    // A value, unit or direction entered shows on the beam at once.
    const LoadField& value = kind.fields[0];
    input_field(s, m, S(value.input), S(value.text), {value_x, row}, {value_w, control_h},
                S(value.placeholder), "inputforce");
    Object& unit = unit_dropdown(s, m, S(value.unit_dropdown), S(value.unit_label), {unit_x, row},
                                 {unit_w, control_h}, value.units, "dropdownunitforce");
    unit.widget->caption_label->widget->font_size = font_caption; // "KN" fits beside the chevron
    add_binding(unit, "force_entry_changed");
    direction_and_remove(s, m, row, row);

    if (with_location) {
        const LoadField& place = kind.fields[1];
        const float second = row - row_pitch;
        label(s, m, "Caption_location", {caption_x, second}, {caption_w, control_h},
              S(place.caption), font_caption);
        input_field(s, m, S(place.input), S(place.text), {value_x, second}, {value_w, control_h},
                    S(place.placeholder), "inputlocforce");
        Object& location_unit =
            unit_dropdown(s, m, S(place.unit_dropdown), S(place.unit_label), {unit_x, second},
                          {unit_w, control_h}, place.units, "dropdownunitlocforce");
        location_unit.widget->caption_label->widget->font_size = font_caption; // as the force's
        label(s, m, "Caption_location_hint", {orientation_x + 20, second},
              {orientation_w + 40, control_h}, S(place.hint), font_caption)
            .widget->text_color = muted;
    }
    return m;
}

// One row of a field, the unit beside it and an optional hint in the direction's column. Any
// number or unit entered is checked at once, as a middle force's location is.
void field_row(Scene& s, Object& m, float y, const LoadField& f) {
    const std::string name(f.input);
    label(s, m, "Caption_" + name.substr(name.find('_') + 1), {caption_x, y},
          {caption_w, control_h}, S(f.caption), font_caption);
    input_field(s, m, name, S(f.text), {value_x, y}, {value_w, control_h}, S(f.placeholder),
                "inputlocforce");
    if (!f.unit_dropdown.empty()) {
        Object& d = build::unit_dropdown(s, m, S(f.unit_dropdown), S(f.unit_label), {unit_x, y},
                                         {unit_w, control_h}, f.units, "dropdownunitlocforce");
        d.widget->caption_label->widget->font_size = font_caption;
    }
    if (!f.hint.empty())
        label(s, m, "Caption_hint_" + name.substr(name.find('_') + 1), {orientation_x + 20, y},
              {orientation_w + 40, control_h}, S(f.hint), font_caption)
            .widget->text_color = muted;
}

// The parts every sub-menu has on its first row: the colour strip, the kind's caption, the
// direction and the remove control.
Object& submenu_frame(Scene& s, Object& container, const LoadKindRow& kind, int rows,
                      int orientation_row = 0) {
    const float height = submenu_height + static_cast<float>(rows - 1) * row_pitch;
    Object& m = panel(s, container, S(kind.name), {0, -height * 0.5f}, {load_list_w, height}, tint);
    image(s, m, "Image_color_indicator", {strip_x, 0}, {12, height - 20}, {0.6f, 0.6f, 0.6f, 1},
          ImageShape::Rounded);
    const float row = height * 0.5f - submenu_height * 0.5f;
    label(s, m, "Caption_kind", {caption_x, row}, {caption_w, control_h}, S(kind.caption),
          font_caption)
        .widget->bold = true;
    direction_and_remove(s, m, row, row - static_cast<float>(orientation_row) * row_pitch);
    return m;
}

// A couple at a place: its size and unit, the way it turns the free end, its place.
Object& build_moment_submenu(Scene& s, Object& container) {
    const LoadKindRow& kind = load_kind_row(LoadKind::Moment);
    Object& m = submenu_frame(s, container, kind, 2);
    const float row = row_pitch * 0.5f;
    const LoadField& value = kind.fields[0];
    input_field(s, m, S(value.input), S(value.text), {value_x, row}, {value_w, control_h},
                S(value.placeholder), "inputlocforce");
    Object& unit = unit_dropdown(s, m, S(value.unit_dropdown), S(value.unit_label), {unit_x, row},
                                 {unit_w, control_h}, value.units, "force_entry_changed");
    unit.widget->caption_label->widget->font_size = font_caption;
    field_row(s, m, row - row_pitch, kind.fields[1]);
    return m;
}

// A load over a ... b running from q1 to q2 per metre: both intensities on the first row, the
// direction beside the start.
Object& build_partial_submenu(Scene& s, Object& container) {
    const LoadKindRow& kind = load_kind_row(LoadKind::Partial);
    Object& m = submenu_frame(s, container, kind, 3, 1);
    const float row = row_pitch;
    const LoadField &q1 = kind.fields[0], &q2 = kind.fields[1];
    input_field(s, m, S(q1.input), S(q1.text), {value_x, row}, {value_w, control_h},
                S(q1.placeholder), "inputlocforce");
    Object& unit = unit_dropdown(s, m, S(q1.unit_dropdown), S(q1.unit_label), {unit_x, row},
                                 {unit_w, control_h}, q1.units, "force_entry_changed");
    unit.widget->caption_label->widget->font_size = font_caption;
    const float to_w = 100, q2_w = orientation_w - to_w - gap;
    const std::string q2_name(q2.input);
    label(s, m, "Caption_" + q2_name.substr(q2_name.find('_') + 1),
          {orientation_x - orientation_w * 0.5f + to_w * 0.5f, row}, {to_w, control_h},
          S(q2.caption), font_caption);
    input_field(s, m, q2_name, S(q2.text),
                {orientation_x + orientation_w * 0.5f - q2_w * 0.5f, row}, {q2_w, control_h},
                S(q2.placeholder), "inputlocforce");
    field_row(s, m, row - row_pitch, kind.fields[2]);
    field_row(s, m, row - 2 * row_pitch, kind.fields[3]);
    return m;
}

} // namespace

Object& build_force_menus(Scene& s, Object& parent, MainScript& ms) {
    // The list moves as a whole; the load list itself holds nothing but the sub-menus.
    Object& holder = marker(s, parent, "Load_list", {});
    ListLayout& list = holder.add<ListLayout>();
    Object& container = marker(s, holder, "containersubmenuBS", {});
    list.items = &container;
    ms.containersubmenuBS = &container;
    // At the container's own pose, so moving a template here keeps its placement.
    Object& store = marker(s, holder, "containersubmenuBS_originalstore", {});
    ms.containersubmenuBS_originalstore = &store;

    // Each template in the first row of the list: where its clones appear.
    ms.BSsubmenuendofbeam = &build_submenu(s, container, load_kind_row(LoadKind::EndOfBeam));
    ms.BSsubmenumidbeam = &build_submenu(s, container, load_kind_row(LoadKind::Middle));
    ms.BSsubmenuuniform = &build_submenu(s, container, load_kind_row(LoadKind::Uniform));
    ms.BSsubmenumoment = &build_moment_submenu(s, container);
    ms.BSsubmenupartial = &build_partial_submenu(s, container);

    auto more = [&](const char* name) {
        Object& l =
            label(s, holder, name, {}, {load_list_w, 40}, "", font_caption, TextAlign::Center);
        l.widget->text_color = muted;
        l.widget->bold = true;
        l.set_active(false);
        return &l;
    };
    list.more_above = more("Text_more_above");
    list.more_below = more("Text_more_below");
    return holder;
}

} // namespace tv
