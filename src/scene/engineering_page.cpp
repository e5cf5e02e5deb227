#include "scene/engineering_page.h"

#include "model/main_script.h"
#include "model/slice_colour.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/build_helpers.h"
#include "scene/diagrams_page.h"
#include "scene/layout.h"
#include "scene/page_parts.h"

#include <string>

namespace tv {

namespace {

using namespace build;

constexpr Vec2 size = layout::engineering_size;
constexpr float top = size.y * 0.5f;
constexpr float col_w = 316, col_pitch = 338, bar_h = 36 + 6 + row_h;

struct Shape {
    const char* name;
    const char* icon;
    const char* operation;
};

constexpr Shape shapes[] = {
    {"rectangle", "section_rectangle", "squarebutton"},
    {"u", "section_u", "ushapebutton"},
    {"h", "section_h", "hshapebutton"},
    {"i", "section_i", "Ishapebutton"},
    {"hollow_rectangle", "section_hollow_rectangle", "shshapebutton"},
    {"circle", "section_circle", "rshapebutton"},
    {"tube", "section_tube", "rhshapebutton"},
};

LengthInput length_input(const char* bar, const char* caption, const char* key, const char* input,
                         const char* unit_op, int unit_index) {
    LengthInput f;
    f.bar_name = bar;
    f.caption = caption;
    f.field_name = std::string("InputField_") + key + "_eng";
    f.text_name = std::string("Text_") + key + "_eng";
    f.placeholder = "";
    f.input_operation = input;
    f.unit_name = std::string("Dropdown_unit_") + key + "_eng";
    f.unit_caption_name = std::string("Label_unit_") + key + "_eng";
    f.unit_operation = unit_op;
    f.unit_index = unit_index;
    return f;
}

// A caption over a wide number field without a unit drop-down (E, I); the caption takes
// the column's width from the field's left edge.
Object& plain_field(Scene& s, Object& page, const char* caption, const char* field,
                    const char* text, const char* operation, Vec2 at, float width) {
    label(s, page, std::string("Caption_") + field,
          {at.x - width * 0.5f + col_w * 0.5f, at.y + bar_h * 0.5f - 18}, {col_w, 36}, caption,
          font_caption)
        .widget->text_color = muted;
    return input_field(s, page, field, text, {at.x, at.y - bar_h * 0.5f + row_h * 0.5f},
                       {width, row_h}, "", operation);
}

void build_page(Scene& s, Object& parent, MainScript& ms, EngineeringParts& parts) {
    Object& page = rounded_card(s, parent, "canvasberekening", layout::engineering_place, size);
    ms.canvasberekening = &page;

    // Header: back to the menu, a new load, the own weight, and the calculation.
    const float header_y = top - 20 - main_button_h * 0.5f;
    Object& home = button(s, page, "Button_home", {-size.x * 0.5f + 30 + 90, header_y},
                          {180, main_button_h}, "    Home", "homebutton", secondary);
    // Home closes the page and brings the menu out, where the modes are.
    add_binding(home, "mainmenubtn");
    icon(s, home, "Icon", {-58, 0}, 40, "arrow_left", ink);
    button(s, page, "Button_add_force_eng", {-190, header_y}, {220, main_button_h}, "+ Add force",
           "newforce", secondary)
        .widget->font_size = font_small;
    // The own weight is part of what Calculate computes: its toggle (the state of the results
    // screen's) says so, with the density it is taken from, which stays the material's even
    // with E typed by hand.
    Object& own_weight =
        toggle(s, page, "Toggle_own_weight_eng", {100, header_y}, {320, main_button_h},
               "Own weight", true, "toggleloadduetoownweight");
    own_weight.widget->font_size = font_caption;
    ms.ownweighttoggles.push_back(&own_weight);
    ms.ownweightdensity = &own_weight;
    button(s, page, "Button_calculate", {size.x * 0.5f - 30 - 110, header_y}, {220, main_button_h},
           "Calculate", "calculate_engineering")
        .widget->font_size = font_small;

    // The seven sections side by side over the page's width, each a full touch target.
    const float shapes_y = header_y - main_button_h * 0.5f - 10 - row_h * 0.5f;
    for (int i = 0; i < 7; ++i) {
        Object& b = button(s, page, std::string("Button_eng_shape_") + shapes[i].name,
                           {(static_cast<float>(i) - 3) * touch_min, shapes_y}, {touch_min, row_h},
                           "", shapes[i].operation, tint);
        icon(s, b, "Icon", {}, 60, shapes[i].icon, ink);
    }

    // Two rows of three columns: the section's outline and the length, then its wall with the
    // material's E and the section's I. Only the current shape's dimensions show: the round
    // shapes use the places of the width and the height for their radius and wall. The rest of
    // the page holds the loads, room for the tallest entry.
    const float r1 = shapes_y - row_h * 0.5f - 10 - bar_h * 0.5f, r2 = r1 - bar_h - 6;
    const float c0 = -col_pitch, c1 = 0, c2 = col_pitch;
    struct Bar {
        LengthInput input;
        Vec2 at;
    };
    const Bar bars[] = {
        {length_input("Bar_width_eng", "Width", "breedte", "inputbreedte", "dropdownunitbreedte",
                      2),
         {c0, r1}},
        {length_input("Bar_height_eng", "Height", "hoogte", "inputhoogte", "dropdownunithoogte", 2),
         {c1, r1}},
        {length_input("Bar_length_eng", "Length", "length", "inputlength", "dropdownunitlengte", 0),
         {c2, r1}},
        {length_input("dikteinputbarduplicaat", "Wall thickness", "dikte", "inputdikte",
                      "dropdownunitdikte", 2),
         {c0, r2}},
        {length_input("Bar_outerradius_eng", "Outer radius", "outerradius", "inputouterradius",
                      "dropdownunitouterradius", 2),
         {c0, r1}},
        {length_input("Bar_diktetube_eng", "Tube wall", "diktetube", "inputdiktetube",
                      "dropdownunitdiktetube", 2),
         {c1, r1}},
    };
    FieldBar made[6];
    for (int i = 0; i < 6; ++i) {
        made[i] = stacked_bar(s, page, bars[i].input, bars[i].at, col_w);
        ms.add_length_field(bars[i].input.input_operation, made[i].field, made[i].unit);
    }
    ms.engineering_width_bar = made[0].bar;
    ms.engineering_height_bar = made[1].bar;
    ms.dikteinputbarduplicaat = made[3].bar;
    ms.engineering_outer_radius_bar = made[4].bar;
    ms.engineering_tube_wall_bar = made[5].bar;
    ms.breedtefieldduplicaat = made[0].field;
    ms.hoogtefieldduplicaat = made[1].field;

    // E (the material sets it; typed in Pa) with the material list beside it, and I.
    const float list_side = touch_min, field_gap = 10;
    ms.emodfield =
        &plain_field(s, page, "E-modulus", "InputField_emod_eng", "Text_emod_eng", "inputemod",
                     {c1 - (list_side + field_gap) * 0.5f, r2}, col_w - list_side - field_gap);
    Object& list = button(s, page, "Button_eng_materials",
                          {c1 + col_w * 0.5f - list_side * 0.5f, r2 - bar_h * 0.5f + row_h * 0.5f},
                          {list_side, row_h}, "", "toemodpaginabutton", tint);
    icon(s, list, "Icon", {}, 48, "menu", ink);
    // Both take a unit after the number ("200 GPa", "52 cm^4"): the full keyboard types it.
    ms.emodfield->widget->numeric = false;
    ms.inertiafield = &plain_field(s, page, "Second moment I", "InputField_inertia_eng",
                                   "Text_inertia_eng", "inputinertia", {c2, r2}, col_w);
    ms.inertiafield->widget->numeric = false;

    const float list_top = r2 - bar_h * 0.5f - 12, list_bottom = -top + 14;
    parts.load_list_area = &panel(s, page, "Load_list_area", {0, (list_top + list_bottom) * 0.5f},
                                  {layout::content_w, list_top - list_bottom}, invisible);
}

// The end results and the colour key over the bottom of the 3D view, above the page.
void build_chrome(Scene& s, Object& parent, MainScript& ms) {
    Object& chrome = marker(s, parent, "canvasslidingmain", {});
    ms.canvasslidingmain = &chrome;

    const float strip_y = layout::engineering_place.y + top + 95;
    Object& strip =
        panel(s, chrome, "Strip_end_results", {540, strip_y}, {1040, 150}, {1, 1, 1, 0.94f});
    auto result = [&](const char* caption, const char* value, float x) {
        label(s, strip, std::string("Caption_") + value, {x, 48}, {380, 40}, caption, font_caption)
            .widget->text_color = muted;
        // Two lines: the number with its unit, then the plane it belongs to.
        Object& v = label(s, strip, value, {x, -22}, {380, 96}, "-", font_small);
        v.widget->bold = true;
        return &v;
    };
    ms.antwoordenddeflection = result("Tip deflection", "Text_end_deflection", -300);
    ms.antwoordendrotation = result("Tip rotation", "Text_end_rotation", 100);
    build_results_summary(s, chrome, ms, {540, strip_y + 75 + 10}, "_eng");

    Object& chip =
        button(s, strip, "Button_colour_key", {400, 0}, {220, row_h}, "", "slidemenu", tint);
    label(s, chip, "Text", {-26, 0}, {140, 60}, "Colours", font_small, TextAlign::Center);
    // Its local y scale turns it over as the key comes and goes (0.4 down, -0.4 up).
    Object& arrow = icon(s, chip, "arrow", {72, 0}, 110, "arrow_up", ink);
    arrow.local_scale = {0.4f, -0.4f, 1};
    ms.arrow = &arrow;
    ms.speedarrow = 5;

    // The key drops in from above the screen on a calculation and leaves on the next one.
    ms.slide_panel_x = 460;
    ms.slide_panel_shown_depth = 185;
    ms.slide_panel_hidden_height = 200;
    Object& key =
        rounded_card(s, top_edge(s, chrome, "Chrome_top"), "Card_colour_key",
                     {ms.slide_panel_x, layout::canvas_size.y + ms.slide_panel_hidden_height},
                     {580, 220}, white, 24);
    label(s, key, "Title", {0, 74}, {520, 48}, "Colours show the deflection", font_small)
        .widget->bold = true;
    constexpr int steps = 12;
    constexpr float bar_w = 520, step_w = bar_w / steps;
    for (int i = 0; i < steps; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / steps;
        image(s, key, "Gradient_step_" + std::to_string(i),
              {-bar_w * 0.5f + step_w * (static_cast<float>(i) + 0.5f), 14}, {step_w, 40},
              deflection_colour(u, 1), ImageShape::Rect);
    }
    label(s, key, "Caption_clamp", {-150, -36}, {220, 36}, "none", font_caption)
        .widget->text_color = muted;
    label(s, key, "Caption_largest", {150, -36}, {220, 36}, "largest", font_caption,
          TextAlign::Right)
        .widget->text_color = muted;
    label(s, key, "Caption_yield", {0, -80}, {520, 36}, "The yield view uses its own bar.",
          font_caption)
        .widget->text_color = muted;
    ms.slidecanvas = &key;
}

} // namespace

EngineeringParts build_engineering_mode(Scene& s, Object& parent, MainScript& ms) {
    EngineeringParts parts;
    build_page(s, parent, ms, parts);
    build_chrome(s, parent, ms);
    return parts;
}

} // namespace tv
