#include "scene/force_menus.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"

#include <string>
#include <vector>

namespace tv {

namespace {

using namespace build;

struct SubmenuKind {
    const char* object_name; ///< clones add "(Clone)", which is how the readings tell the kind
    const char* caption;
    const char* value_field;
    const char* value_label; ///< the text part the readings parse
    const char* unit_dropdown;
    const char* unit_label; ///< the caption part the readings convert by
    bool with_location;
};

constexpr SubmenuKind end_of_beam{"Sub-menu-force-end-of-beam",
                                  "End of beam",
                                  "InputField_endforce",
                                  "Text_endforce",
                                  "Dropdown_endforce",
                                  "Label_endforce",
                                  false};
constexpr SubmenuKind middle{"Sub-menu-force-middle",
                             "Middle",
                             "InputField_middleforce",
                             "Text_middleforce",
                             "Dropdown_middleforce",
                             "Label_middleforce",
                             true};
constexpr SubmenuKind uniform{"Sub-menu-force-uniform",
                              "Uniform",
                              "InputField_uniformforce",
                              "Text_uniformforce",
                              "Dropdown_uniformforce",
                              "Label_uniformforce",
                              false};

// Columns inside a sub-menu 510 wide; the colour strip runs down the left edge.
constexpr float width = 510, left = -220, right = 245;

Object& build_submenu(Scene& s, Object& container, const SubmenuKind& kind, float y) {
    const float height = kind.with_location ? middle_submenu_height : submenu_height;
    const float top = height * 0.5f;
    Object& m = panel(s, container, kind.object_name, {0, y}, {width, height}, card);

    // A direct child: the readings and the symbol colour look for it there.
    image(s, m, "Image_color_indicator", {-236, 0}, {16, height - 30}, {0.6f, 0.6f, 0.6f, 1},
          ImageShape::Rect);

    const float caption_row = top - 40;
    label(s, m, "Caption_kind", {-45, caption_row}, {350, 56}, kind.caption, font_body)
        .widget->bold = true;
    Object& remove = button(s, m, "Button_remove", {205, caption_row}, {80, 60}, "X",
                            "DestroyThisGameObject", danger);
    // The remove control removes its own sub-menu; a clone's copy is remapped to the clone.
    remove.widget->bindings.front().object_arg = &m;

    const float value_row = top - 115;
    input_field(s, m, kind.value_field, kind.value_label, {-80, value_row}, {280, 70}, "Force", "");
    dropdown(s, m, kind.unit_dropdown, kind.unit_label, {160, value_row}, {170, 70},
             {"N", "KN", "Kg", "g"}, "dropdownunitforce");

    const float orientation_row = top - 195;
    dropdown(s, m, "Dropdown_orientation", "Label_orientation",
             {(left + right) * 0.5f, orientation_row}, {right - left, 70},
             {"Downwards", "Upwards", "To the right", "To the left"}, "");

    if (kind.with_location) {
        const float location_row = top - 280;
        label(s, m, "Caption_location", {-150, location_row}, {140, 60}, "Location", font_small);
        input_field(s, m, "InputField_loca", "Text_loca", {12.5f, location_row}, {165, 70},
                    "Location", "inputlocforce");
        dropdown(s, m, "Dropdown_loca", "Label_loca", {175, location_row}, {140, 70},
                 {"m", "dm", "cm", "mm"}, "dropdownunitlocforce");
    }
    return m;
}

} // namespace

void build_force_menus(Scene& s, Object& page, Vec2 position, Vec2 size, MainScript& ms) {
    Object& container = panel(s, page, "containersubmenuBS", position, size, invisible);
    ms.containersubmenuBS = &container;
    // Same parent and pose as the container, so moving a template here keeps its placement.
    Object& store = marker(s, page, "containersubmenuBS_originalstore", position);
    ms.containersubmenuBS_originalstore = &store;

    // Stacked from the list's top with a small gap, one of each kind.
    constexpr float gap = 15;
    float top = size.y * 0.5f;
    auto next = [&](const SubmenuKind& kind) {
        const float h = kind.with_location ? middle_submenu_height : submenu_height;
        Object& m = build_submenu(s, container, kind, top - h * 0.5f);
        top -= h + gap;
        return &m;
    };
    ms.BSsubmenuendofbeam = next(end_of_beam);
    ms.BSsubmenumidbeam = next(middle);
    ms.BSsubmenuuniform = next(uniform);
}

} // namespace tv
