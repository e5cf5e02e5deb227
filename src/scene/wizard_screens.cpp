/*
 * Builds the nine screens of the step-by-step mode as equal cards at one place, the row of arrows
 * that names and selects them, and the markers a screen slides between. The screen number ties
 * these together: it is the index in swipescreens, the position in the arrow row and the argument
 * of the "arrowbtn" operation. Each builder takes the y returned by screen_header and places its
 * widgets downwards from there, relative to the card's centre. Handles that are needed later go
 * into the MainScript, while the area for the list of loads is returned to the caller.
 */
#include "scene/wizard_screens.h"

#include "model/load_kinds.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/material_screen.h"
#include "scene/page_parts.h"
#include "scene/results_page.h"
#include "shell/step_names.h"

#include <iterator>
#include <string>
#include <vector>

namespace tv {

namespace {

using namespace build;

// A card's origin is its centre, so top is the upper edge and -top the lower one. Items counted
// from -top keep to the foot of the screen however high the header is.
constexpr float top = layout::screen_size.y * 0.5f;
constexpr float inner_w = layout::content_w;

// A text across the full content width, where y is the centre of the box and not its top. It
// returns the label so that the caller can still change the alignment.
Object& paragraph(Scene& s, Object& parent, const char* name, float y, float h, const char* text,
                  float font = font_body, Color color = ink) {
    Object& l = label(s, parent, name, {0, y}, {inner_w, h}, text, font);
    l.widget->text_color = color;
    return l;
}

// [SECTION] Screen 0: welcome

void build_welcome(Scene& s, Object& card) {
    float y = screen_header(s, card, "Welcome to Trelvane", "", "");
    paragraph(s, card, "Text_intro", y - 70, 130,
              "See how a cantilever beam bends: clamped at one end, free at the other, "
              "carrying the forces you give it.");
    paragraph(s, card, "Text_intro_steps", y - 220, 110,
              "Six short steps set up the beam; the view above follows every change.");

    // Each tile is a way into its step, through the same checks as the step row's arrows.
    const char* steps[] = {"1  Material", "2  Shape", "3  Size",
                           "4  Length",   "5  Loads", "6  Results"};
    const Vec2 chip{316, touch_min};
    for (int i = 0; i < 6; ++i) {
        // Three tiles of 316 with gaps of 16 have their centres at -332, 0 and 332. For i = 4 the
        // column is 4 % 3 = 1, so x is 0.
        const float cx = (static_cast<float>(i % 3) - 1) * (chip.x + 16);
        // The integer division has to happen before the cast: 4 / 3 gives row 1, where a float
        // division would give 1.33 and make the tiles climb down like stairs.
        const float cy = y - 360 - static_cast<float>(i / 3) * (chip.y + 14);
        Object& c =
            button(s, card, "Chip_step_" + std::to_string(i + 1), {cx, cy}, chip, "", "", tint);
        // The welcome screen is number 0, so the first tile leads to screen 1 and the sixth to
        // screen 6.
        add_binding(c, "arrowbtn", i + 1);
        label(s, c, "Text", {}, {chip.x - 30, chip.y}, steps[i], font_small, TextAlign::Center);
    }

    // What to do first: swipe the screen to the left, or tap here.
    Object& hint =
        button(s, card, "Hint_swipe", {0, -top + 200}, {640, touch_min}, "", "", accent_soft);
    add_binding(hint, "arrowbtn", 1);
    icon(s, hint, "Icon_swipe_1", {-250, 0}, 54, "arrow_left", accent);
    icon(s, hint, "Icon_swipe_2", {-205, 0}, 54, "arrow_left", accent);
    Object& t = label(s, hint, "Text_swipe", {45, 0}, {420, 80}, "Swipe to start", font_body,
                      TextAlign::Center);
    t.widget->bold = true;
    t.widget->text_color = {0.14f, 0.45f, 0.34f, 1};
    paragraph(s, card, "Text_engineering_note", -top + 90, 60,
              "Know E and I already? The menu has an engineering mode.", font_caption, muted)
        .widget->align = TextAlign::Center;
}

// [SECTION] Screen 2: cross-section

struct ShapeButton {
    // The end of the button's object name: "u" gives Button_shape_u.
    const char* name;
    const char* caption;
    const char* icon;
    // Bound by its text, so the spelling counts, including the capital in Ishapebutton. The names
    // do not follow the captions: the tube has rhshapebutton and the round bar rshapebutton.
    const char* operation;
};

// The order here is the order of the tiles, left to right and then down. The loop in build_shapes
// counts to a fixed 7, so a shape added here needs that number changed too.
constexpr ShapeButton shapes[] = {
    {"rectangle", "Rectangle", "section_rectangle", "squarebutton"},
    {"u", "U-channel", "section_u", "ushapebutton"},
    {"h", "H-section", "section_h", "hshapebutton"},
    {"i", "I-beam", "section_i", "Ishapebutton"},
    {"hollow_rectangle", "Hollow box", "section_hollow_rectangle", "shshapebutton"},
    {"circle", "Round bar", "section_circle", "rshapebutton"},
    {"tube", "Tube", "section_tube", "rhshapebutton"},
};

void build_shapes(Scene& s, Object& card) {
    float y = screen_header(s, card, "Cross-section", "Choose the shape of the beam's section.",
                            "shapehelp");
    const Vec2 tile{235, 230};
    for (int i = 0; i < 7; ++i) {
        const ShapeButton& sh = shapes[i];
        // Four columns 255 apart, centred on the card: the centres are -382.5, -127.5, 127.5 and
        // 382.5. The seventh shape (i = 6) falls in column 2 of the second row, at 127.5, and the
        // last place stays empty.
        const float cx = (static_cast<float>(i % 4) - 1.5f) * (tile.x + 20);
        const float cy = y - 20 - tile.y * 0.5f - static_cast<float>(i / 4) * (tile.y + 20);
        Object& b = button(s, card, std::string("Button_shape_") + sh.name, {cx, cy}, tile, "",
                           sh.operation, tint);
        icon(s, b, "Icon", {0, 28}, 118, sh.icon, ink);
        label(s, b, "Caption", {0, -78}, {tile.x - 20, 50}, sh.caption, font_small,
              TextAlign::Center);
    }
    paragraph(s, card, "Text_shape_note", -top + 110, 110,
              "The next screen sets its size. Thin walls are checked against the other "
              "dimensions.",
              font_small, muted);
}

// [SECTION] Screen 3: dimensions

LengthInput dimension(const char* bar, const char* caption, const char* key, const char* input,
                      const char* unit_op, const char* placeholder) {
    // One key names the four parts of a bar: "hoogte" gives InputField_hoogte, Text_hoogte,
    // Dropdown_unit_hoogte and Label_unit_hoogte. The keys must differ from each other, or two
    // bars would have parts of the same name.
    LengthInput f;
    f.bar_name = bar;
    f.caption = caption;
    f.field_name = std::string("InputField_") + key;
    f.text_name = std::string("Text_") + key;
    f.placeholder = placeholder;
    f.input_operation = input;
    f.unit_name = std::string("Dropdown_unit_") + key;
    f.unit_caption_name = std::string("Label_unit_") + key;
    f.unit_operation = unit_op;
    // The dimensions use unit choice 2, while the length screen uses choice 0.
    f.unit_index = 2;
    return f;
}

// Makes the bars for flat-sided and round sections together. Width and outer radius lie on the
// same row, and so do height and tube wall, so the two sets must not show at the same time; the
// bar handles stored in `ms` give a hold on each bar.
void build_dimensions(Scene& s, Object& card, MainScript& ms) {
    float y = screen_header(s, card, "Dimensions",
                            "Seen from the front: the arrows blink on the side you edit.",
                            "dimensionshelp");
    const float row1 = y - 20 - row_h * 0.5f, pitch = row_pitch;
    // Round shapes use the first two rows for their own two dimensions.
    struct Row {
        LengthInput input;
        // Centre of the bar, relative to the card.
        float y;
    };
    // The order is fixed: the handles further down are taken from the finished bars by index, so a
    // row put in between would give a handle the wrong bar.
    const Row rows[] = {
        {dimension("breedteinputbar", "Width", "breedte", "inputbreedte", "dropdownunitbreedte",
                   "e.g. 10"),
         row1},
        {dimension("hoogteinputbar", "Height", "hoogte", "inputhoogte", "dropdownunithoogte",
                   "e.g. 20"),
         row1 - pitch},
        {dimension("dikteinputbar", "Wall thickness", "dikte", "inputdikte", "dropdownunitdikte",
                   "e.g. 1"),
         row1 - 2 * pitch},
        {dimension("outerradiusinputbar", "Outer radius", "outerradius", "inputouterradius",
                   "dropdownunitouterradius", "e.g. 5"),
         row1},
        {dimension("diktetubeinputbar", "Tube wall", "diktetube", "inputdiktetube",
                   "dropdownunitdiktetube", "e.g. 0.5"),
         row1 - pitch},
    };
    FieldBar made[std::size(rows)];
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        made[i] = row_bar(s, card, rows[i].input, {0, rows[i].y}, inner_w);
        // Registers the field together with its unit dropdown under the name of the input
        // operation, so a number can be matched with the unit picked beside it.
        ms.add_length_field(rows[i].input.input_operation, made[i].field, made[i].unit);
    }
    // Same order as rows: width, height, wall thickness, outer radius, tube wall.
    const FieldBar &w = made[0], &h = made[1], &t = made[2], &r = made[3], &tw = made[4];
    ms.breedteinputbar = w.bar;
    ms.breedtefield = w.field;
    ms.hoogteinputbar = h.bar;
    ms.hoogtefield = h.field;
    ms.dikteinputbar = t.bar;
    ms.outerradiusinputbar = r.bar;
    ms.diktetubeinputbar = tw.bar;
    paragraph(s, card, "Text_units_note", row1 - 3 * pitch + 20, 80,
              "Each size has its own unit: pick it on the right of its field.", font_small, muted);

    // The caption of the front view lies on the 3D view above the screen and slides with it;
    // the orthographic camera shows the section in the middle, so the caption keeps to the
    // lower left corner.
    const Vec2 place{150 - layout::screen_place.x,
                     layout::view_bottom + 60 - layout::screen_place.y};
    // A child's position counts from the card's centre, so screen_place was subtracted to reach a
    // point given on the canvas. There the centre is at x = 150, and with a width of 240 the
    // caption runs from 30 to 270.
    Object& caption = panel(s, card, "canvasinertia", place, {240, 70}, slate);
    Object& text = label(s, caption, "Text_front_view", {}, {220, 56}, "Front view", font_small,
                         TextAlign::Center);
    text.widget->text_color = white;
    ms.canvasinertia = &caption;
}

// [SECTION] Screen 4: length

void build_length(Scene& s, Object& card, MainScript& ms) {
    float y = screen_header(s, card, "Length", "From the clamp to the free end, at most 20 m.",
                            "lengthhelp");
    LengthInput f;
    f.bar_name = "Bar_length";
    f.caption = "Length";
    f.field_name = "InputField_length";
    f.text_name = "Text_length";
    f.placeholder = "e.g. 2";
    f.input_operation = "inputlength";
    f.unit_name = "Dropdown_unit_length";
    f.unit_caption_name = "Label_unit_length";
    f.unit_operation = "dropdownunitlengte";
    // The length starts on another unit choice than the dimensions do, as a beam is much longer
    // than its section is wide.
    f.unit_index = 0;
    FieldBar bar = row_bar(s, card, f, {0, y - 70}, inner_w);
    ms.add_length_field(f.input_operation, bar.field, bar.unit);

    // A sketch of what the length measures.
    const float beam_y = y - 300;
    // The card reaches from y - 175 to y - 505. The positions of the parts below count from its
    // centre, with fixed numbers, so they have to be moved together.
    Object& sketch =
        build::rounded_card(s, card, "Sketch_length", {0, beam_y - 40}, {inner_w, 330}, tint, 24);
    image(s, sketch, "Sketch_clamp", {-420, 40}, {46, 220}, muted, ImageShape::Rect);
    // The beam runs from -400 to 360. The clamp's right edge is at -397, so the two overlap by 3
    // and no gap shows between them.
    image(s, sketch, "Sketch_beam", {-20, 70}, {760, 40}, accent, ImageShape::Rounded);
    image(s, sketch, "Sketch_measure", {-20, -40}, {760, 5}, ink, ImageShape::Rect);
    // The measuring line has the beam's ends, -400 and 360. An arrow 44 wide centred at -378
    // starts exactly at -400, and the one at 338 ends at 360.
    icon(s, sketch, "Sketch_arrow_left", {-378, -40}, 44, "arrow_left", ink);
    icon(s, sketch, "Sketch_arrow_right", {338, -40}, 44, "arrow_right", ink);
    label(s, sketch, "Sketch_caption_length", {-20, -90}, {300, 44}, "length", font_small,
          TextAlign::Center);
    label(s, sketch, "Sketch_caption_clamp", {-420, -130}, {160, 40}, "clamp", font_caption,
          TextAlign::Center)
        .widget->text_color = muted;
    label(s, sketch, "Sketch_caption_end", {360, 130}, {200, 40}, "free end", font_caption,
          TextAlign::Center)
        .widget->text_color = muted;
}

// [SECTION] Screen 5: loads

Object& build_loads(Scene& s, Object& card) {
    // Places the button and the hint, then returns an invisible panel that marks the room left for
    // the list of loads. Nothing is put in the list here.
    float y = screen_header(s, card, "Loads",
                            "Add the forces on the beam; its own weight counts too.", "forcehelp");
    Object& add = button(s, card, "Button_add_force", {0, y - 75}, {inner_w, main_button_h},
                         "+  Add force", "newforce");
    add.widget->font_size = font_header;
    // Read back from the button itself, so the list follows when the button is moved: it starts 24
    // below the button's lower edge.
    const float list_top = add.local_position.y - main_button_h * 0.5f - 24;
    // Shows until the first force covers it: the list draws over the screen.
    paragraph(s, card, "Text_no_forces", list_top - 62, 100,
              "No forces yet: the beam carries only its own weight.", font_small, muted)
        .widget->align = TextAlign::Center;
    const float bottom = -top + 20;
    // The centre is halfway between the two edges and the height is their difference, so the area
    // always fills the space from list_top to 20 above the card's foot.
    return panel(s, card, "Load_list_area", {0, (list_top + bottom) * 0.5f},
                 {inner_w, list_top - bottom}, invisible);
}

// [SECTION] Screen 7: tips

void build_tips(Scene& s, Object& card) {
    float y = screen_header(s, card, "Tips", "Getting around in Trelvane.", "");
    struct Tip {
        const char* icon;
        const char* text;
    };
    const Tip tips[] = {
        {"arrow_left", "Swipe left or right to change step, or tap a step in the row of arrows."},
        {"camera", "The camera button lets you orbit the beam by dragging; Done brings the "
                   "screens back."},
        {"settings", "Settings hold the render quality, the camera's sensitivity and zoom."},
        {"help", "Every question mark explains the step it sits on."},
    };
    // Rows are 118 high and 130 apart, which leaves 12 between them. They grow down from the
    // header while the buttons are counted up from the foot, so an extra tip takes space from the
    // gap between the two.
    float ty = y - 70;
    int i = 0;
    for (const Tip& t : tips) {
        Object& row = panel(s, card, "Tip_" + std::to_string(i++), {0, ty}, {inner_w, 118}, tint);
        icon(s, row, "Icon", {-inner_w * 0.5f + 60, 0}, 58, t.icon, accent);
        // Shifting the text by 50 and making it 160 narrower than the row starts it 130 from the
        // left edge, clear of the icon that ends at 89, and leaves 30 on the right.
        label(s, row, "Text", {50, 0}, {inner_w - 160, 108}, t.text, font_small);
        ty -= 130;
    }
    const Vec2 b{316, main_button_h};
    const float by = -top + 110;
    button(s, card, "Button_tips_settings", {-332, by}, b, "Settings", "btnsettings", secondary);
    button(s, card, "Button_tips_learn_more", {0, by}, b, "Learn more", "openlearnmore", secondary);
    button(s, card, "Button_tips_disclaimer", {332, by}, b, "Disclaimer", "opendisclaimerbtn",
           secondary);
}

// [SECTION] Screen 8: the theory used

void build_theory(Scene& s, Object& card) {
    float y = screen_header(s, card, "How it is calculated",
                            "Linear Euler\u2013Bernoulli theory of a slender cantilever.", "");
    paragraph(s, card, "Text_theory_symbols", y - 45, 80,
              "E: stiffness of the material, I: second moment of area, L: length.", font_small);
    // One formula a line: each kind of load's, then the own weight's.
    std::vector<std::string> lines;
    // Taken from the table of load kinds, so a kind added there gets its formula on this screen
    // and the box grows with it.
    for (const LoadKindRow& kind : load_kinds) lines.emplace_back(kind.formula);
    lines.emplace_back("Own weight:  a spread load q = m\u00b7g / L");
    const int count = static_cast<int>(lines.size());
    constexpr float pitch = 52;
    // 52 for each line and 5 of padding above and below. Four lines would give a box of 218, with
    // the line centres at 78, 26, -26 and -78.
    const float box_h = pitch * static_cast<float>(count) + 10;
    Object& box = build::rounded_card(s, card, "Formulas", {0, y - 100 - box_h * 0.5f},
                                      {inner_w, box_h}, tint, 24);
    for (int i = 0; i < count; ++i)
        label(s, box, "Formula_" + std::to_string(i),
              {0, (box_h - pitch) * 0.5f - 5 - pitch * static_cast<float>(i)}, {inner_w - 50, 48},
              lines[static_cast<std::size_t>(i)], font_small);
    // The paragraphs follow the box, as far apart as before.
    const float below = y - 100 - box_h;
    paragraph(s, card, "Text_theory_superposition", below - 80, 110,
              "Each slice adds up what every force does to it, in the vertical and the sideways "
              "plane, each with its own I.",
              font_small);
    paragraph(s, card, "Text_theory_colours", below - 195, 110,
              "Colours: blue at the clamp, green halfway, red at the largest deflection. The "
              "yield view goes from green (no stress) to red (yield stress).",
              font_small);
    paragraph(s, card, "Text_theory_limits", below - 315, 110,
              "Limits: small deflections, an elastic material, no shear, twist or buckling. The "
              "results are estimates.",
              font_small, muted);
}

// [SECTION] Indicator

void build_indicator(Scene& s, Object& easy_mode, MainScript& ms) {
    // Square taps, so that they stay the same when their arrow turns.
    constexpr float pitch = layout::step_arrow_side, side = 46;
    // The bar spans the canvas. The name takes the left step_name_w of it and the arrows are
    // centred in the rest: on a bar 1080 wide, a name of 300 would have its centre at -390 and the
    // arrows at 150.
    Object& bar = panel(s, easy_mode, "Step_row", {540, layout::indicator_y},
                        {layout::canvas_size.x, 88}, slate);
    Object& name =
        label(s, bar, "Text_step_name", {(layout::step_name_w - bar.widget->size.x) * 0.5f, 0},
              {layout::step_name_w - 30, 84}, step_name(0), font_small, TextAlign::Center);
    name.widget->text_color = white;
    name.widget->bold = true;
    ms.stepnametext = &name;
    // The arrows lie in a window beside the name that shows only some of them; the screen flow
    // moves them so that the current one stays in view.
    const float window_w = layout::step_arrows_shown * pitch;
    Object& row = panel(s, bar, "spinningarrowsparent", {layout::step_name_w * 0.5f, 0},
                        {window_w, pitch}, invisible);
    // Unlike the list of kept problems, no scroll_content is set here, because the arrows are
    // moved one by one.
    row.widget->scrolls = true;
    for (int i = 0; i < 9; ++i) {
        // Start-up and the screen flow colour and turn the arrow itself; the button over it
        // turns with it and takes the tap.
        Object& a = icon(s, row, indicator_names[i],
                         {step_arrow_x(i, 0, layout::step_arrows_shown, pitch), 0}, side,
                         "arrow_right", white);
        Object& tap = button(s, a, "Button_arrow", {}, {pitch, pitch}, "", "", invisible);
        // The argument is the screen's own number, without the + 1 of the welcome tiles, because
        // the row also has an arrow for screen 0.
        add_binding(tap, "arrowbtn", i);
    }
    // The first screen slides in without a screen change, which is what colours the arrows;
    // its arrow starts in the colour of the current screen.
    row.find_child(indicator_names[0])->widget->color = accent;
    // The arrows are children of this panel under the names in indicator_names, so they can be
    // found through it by name, as the line above does.
    ms.spinningarrowsparent = &row;
}

} // namespace

// Builds the cards in the order of their numbers, then the arrow row and the markers. The cards
// are made on top of each other and none is hidden or parked here. Only case 5 fills a member of
// the returned parts.
WizardParts build_wizard(Scene& s, Object& easy_mode, Object& canvas, MainScript& ms) {
    WizardParts parts;
    for (int i = 0; i < 9; ++i) {
        // Gives swipe00 to swipe08. Adding i to '0' yields a single digit, so this naming holds
        // for numbers up to 9.
        std::string name = std::string("swipe0") + static_cast<char>('0' + i);
        Object& card =
            build::rounded_card(s, easy_mode, name, layout::screen_place, layout::screen_size);
        ms.swipescreens[static_cast<std::size_t>(i)] = &card;
        // Which content belongs to which number is decided here. The order must agree with the
        // step names, the arrows and the arguments of the welcome tiles, which use the same
        // numbers.
        switch (i) {
        case 0:
            build_welcome(s, card);
            break;
        case 1:
            build_material_screen(s, card, ms);
            break;
        case 2:
            build_shapes(s, card);
            break;
        case 3:
            build_dimensions(s, card, ms);
            break;
        case 4:
            build_length(s, card, ms);
            break;
        case 5:
            parts.load_list_area = &build_loads(s, card);
            break;
        case 6:
            build_results_screen(s, card, ms);
            break;
        case 7:
            build_tips(s, card);
            break;
        case 8:
            build_theory(s, card);
            break;
        }
    }
    build_indicator(s, easy_mode, ms);

    // The places a screen slides between, on the canvas itself.
    const Vec2 on = layout::screen_place;
    ms.targetlocationslide = &marker(s, canvas, "targetlocationslide", on);
    // One parking distance to the left of the resting place; spawnrechts lies equally far to the
    // right, at the same height, so a slide is purely sideways.
    ms.spawnlinks = &marker(s, canvas, "spawnlinks", {on.x - layout::screen_park_offset, on.y});
    ms.spawnrechts = &marker(s, canvas, "spawnrechts", {on.x + layout::screen_park_offset, on.y});
    return parts;
}

} // namespace tv
