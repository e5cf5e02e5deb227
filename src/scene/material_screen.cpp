#include "scene/material_screen.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/layout_behaviours.h"
#include "scene/page_parts.h"
#include "screens/material_catalogue.h"
#include "shell/press_highlight.h"

#include <string>

namespace tv {

namespace {

using namespace build;

// Two columns of cells a finger can hit, with room for a name beside the information mark.
constexpr Vec2 cell{482, touch_min};
constexpr Vec2 pitch{494, touch_min + 8};
constexpr int columns = 2;
// The highlight grows from the finger to 2.1 times its template's width; with this growth
// time it has just reached the cell's width when the resting copy takes over.
constexpr float highlight_growtime = 1.0f / 2.1f;

// "steelbutton" -> "steel": object names of the buttons.
std::string short_name(std::string_view operation) {
    std::string n(operation);
    const std::string suffix = "button";
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        n.resize(n.size() - suffix.size());
    return n;
}

Color swatch_colour(const MaterialEntry& m, const MainScript& ms) {
    if (m.colour) return *m.colour;
    if (m.render_class == RenderClass::Wood && ms.woodmat) return ms.woodmat->color;
    if (m.render_class == RenderClass::Carbon && ms.carbonmat) return ms.carbonmat->color;
    return white;
}

/// Divides the x of every size and offset under `root` by `k` and scales `root` by k along x:
/// the same look, in units where a fixed x offset of the highlight shrinks by k.
void squeeze_x(Object& root, float k) {
    for (Object* o : root.self_and_descendants()) {
        if (o != &root) o->local_position.x /= k;
        if (o->widget) o->widget->size.x /= k;
    }
    root.local_scale.x *= k;
}

void add_swatch(Scene& s, Object& cell_object, Color colour, float x) {
    image(s, cell_object, "Swatch", {x, 0}, {38, 38}, colour, ImageShape::Circle);
    image(s, cell_object, "Swatch_ring", {x, 0}, {40, 40}, hairline, ImageShape::Ring);
}

// One cell of the grid: a clear button (the highlight behind it shows the choice) with a
// swatch and a name, and optionally an information control on its right.
Object& grid_cell(Scene& s, Object& parent, const std::string& name, const std::string& label_name,
                  std::string_view text, Color colour, std::string_view info_operation) {
    Object& b = button(s, parent, name, {}, cell, "", "", invisible);
    const float left = -cell.x * 0.5f;
    add_swatch(s, b, colour, left + 34);
    const float text_left = left + 64,
                text_right = cell.x * 0.5f - (info_operation.empty() ? 12 : touch_min);
    label(s, b, label_name, {(text_left + text_right) * 0.5f, 0}, {text_right - text_left, cell.y},
          std::string(text), font_caption);
    if (!info_operation.empty()) {
        // A full-height target with a small mark, so the name keeps its room.
        Object& info = button(s, b, "Button_info", {(cell.x - touch_min) * 0.5f, 0},
                              {touch_min, cell.y}, "", std::string(info_operation), invisible);
        icon(s, info, "Icon", {}, 50, "help", muted);
    }
    return b;
}

/// A tinted backdrop from `top` down to `bottom` of `card`'s frame that scrolls what it holds
/// once a grid's cells fill more rows than fit. What it holds lies in the card's frame while
/// it is not scrolled.
struct GridArea {
    Object& backdrop;
    Object& content;
    float top;
};

GridArea scroll_area(Scene& s, Object& card, const std::string& name, float top, float bottom) {
    const float h = top - bottom;
    const Vec2 at{0, top - h * 0.5f};
    Object& backdrop =
        build::rounded_card(s, card, "Backdrop_" + name, at, {layout::content_w + 16, h}, tint, 24);
    Object& content = marker(s, backdrop, "Content_" + name, {-at.x, -at.y});
    backdrop.widget->scrolls = true;
    backdrop.widget->scroll_content = &content;
    return {backdrop, content, top};
}

/// A grid of `cols` columns centred in the area, its first row just below the area's top.
GridLayout& scrolling_grid(Scene& s, const GridArea& area, std::string name, Vec2 cell_size,
                           Vec2 step, int cols) {
    Object& grid = marker(s, area.content, std::move(name), {});
    GridLayout& g = grid.add<GridLayout>();
    g.columns = cols;
    g.first_cell = {-step.x * static_cast<float>(cols - 1) * 0.5f,
                    area.top - 8 - cell_size.y * 0.5f};
    g.pitch = step;
    g.area = &area.backdrop;
    return g;
}

Spawnwhitebackground& highlight(Object& button, Object& prefab, MainScript& ms) {
    Spawnwhitebackground& h = button.add<Spawnwhitebackground>();
    h.whitebackgroundprefab = &prefab;
    h.growtime = highlight_growtime;
    // Its start looks this up by name too; set here, a custom button cloned just now can be
    // pressed before its first frame.
    h.mainscriptobj = &ms.object();
    return h;
}

/// The first label of a material button: its material's name.
Object* name_on(Object& button) {
    for (Object* o : button.descendants())
        if (o->widget && o->widget->kind == WidgetKind::Label) return o;
    return nullptr;
}

/// Marks the button of the material in force among its object's children (a grid) with a
/// ring of the app's green round its swatch and its name in bold, and scrolls the grid to it
/// whenever the choice changes: a material saved just now is chosen at the grid's end.
class MaterialMark : public BehaviourOf<MaterialMark> {
  public:
    Handle controller;

    void update() override {
        const MainScript* ms = controller ? controller->get<MainScript>() : nullptr;
        if (!ms) return;
        Object* current = nullptr;
        int index = 0, current_index = 0;
        for (Object* b : object().children()) {
            if (!b->active_self()) continue;
            const bool custom = b->tag() == "Button_new_material(Clone)";
            Object* name = name_on(*b);
            const bool is = ms->chosennewmaterialnumber >= 0
                                ? custom && b->name() == std::to_string(ms->chosennewmaterialnumber)
                                : !custom && name && name->widget->text == ms->material_name;
            if (Object* ring = b->find_child("Swatch_ring"); ring && ring->widget)
                ring->widget->color = is ? accent : hairline;
            // The page's names are bold already; the marked one there keeps its ring alone.
            if (name && name->name() != "Text_material") name->widget->bold = is;
            if (is) {
                current = b;
                current_index = index;
            }
            ++index;
        }
        if (current == shown_.get()) return;
        shown_ = current;
        if (current) scroll_to(current_index);
    }

  private:
    void scroll_to(int index) {
        GridLayout* grid = object().get<GridLayout>();
        Object* area = grid ? grid->area.get() : nullptr;
        if (!area || !area->widget) return;
        grid->arrange();
        const Widget& w = *area->widget;
        const float half = grid->pitch.y * 0.5f, y = grid->cell(index).y + w.scroll;
        const float top = area->local_position.y + w.size.y * 0.5f,
                    bottom = area->local_position.y - w.size.y * 0.5f;
        if (y - half < bottom)
            ui::scroll_by(*area, bottom - (y - half) + grid->margin);
        else if (y + half > top)
            ui::scroll_by(*area, top - (y + half));
    }
    Handle shown_;
};

} // namespace

void build_material_screen(Scene& s, Object& card, MainScript& ms) {
    const float right = layout::content_w * 0.5f;
    const float below =
        screen_header(s, card, "Material", "", "materialhelp", layout::screen_size.y, 420);
    const float title_y = below + 56;
    button(s, card, "Button_new_material", {right - icon_button_side - 16 - 140, title_y},
           {280, row_h}, "+ New material", "newmaterialbtn", secondary)
        .widget->font_size = font_caption;

    // The grid starts below the header's help button and scrolls down to the card's foot.
    const GridArea area =
        scroll_area(s, card, "materials", below - 16, -layout::screen_size.y * 0.5f + 20);
    // In the first free row until the user's first material takes it.
    const int builtin = static_cast<int>(material_catalogue().size());
    Object& hint = label(s, area.content, "Text_own_materials", {}, {layout::content_w, cell.y},
                         "Your own materials appear here", font_small, TextAlign::Center);
    hint.widget->text_color = muted;

    // The highlights of the grid's buttons live here, behind the buttons.
    Object& graveyard = marker(s, area.content, "Graveyard_materials", {});
    graveyard.set_tag("Graveyard");
    graveyard.local_scale = {material_squeeze, 1, 1};

    GridLayout& layout_of_grid =
        scrolling_grid(s, area, "parentmaterialbuttons", cell, pitch, columns);
    hint.local_position.y = layout_of_grid.cell((builtin + columns - 1) / columns * columns).y;
    layout_of_grid.empty_hint = &hint;
    layout_of_grid.hint_until = builtin;
    Object& grid = layout_of_grid.object();
    grid.add<MaterialMark>().controller = &ms.object();
    ms.parentmaterialbuttons = &grid;

    // Templates: kept out of the grid and out of sight.
    Object& templates = marker(s, card, "Templates_materials", {});
    templates.set_active(false);
    Object& prefab = image(s, templates, "whitebackgroundprefab", {},
                           {cell.x / material_squeeze, cell.y}, white, ImageShape::Rounded);

    for (const MaterialEntry& m : material_catalogue()) {
        const std::string n = short_name(m.operation);
        Object& b = grid_cell(s, grid, "Button_" + n, "Text_" + n, m.label, swatch_colour(m, ms),
                              m.info_operation);
        add_binding(b, std::string(m.operation));
        add_binding(b, "spawnwhitebackgroundbtn");
        highlight(b, prefab, ms);
        squeeze_x(b, material_squeeze);
    }
    layout_of_grid.arrange();

    Object& custom = grid_cell(s, templates, "Button_new_material_template", "Text_custom_material",
                               "", white, "");
    custom.set_tag("Button_new_material(Clone)");
    add_binding(custom, "spawnwhitebackgroundbtn");
    add_binding(custom, "getnewmaterialproperties");
    highlight(custom, prefab, ms);
    squeeze_x(custom, material_squeeze);
    ms.button_new_material_prefab = &custom;
}

void build_material_page(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasemodkeuze", true);
    ms.canvasemodkeuze = &root;
    const Vec2 size = layout::engineering_size;
    Object& page = rounded_card(s, root, "Page_materials", layout::engineering_place, size);
    const float below = screen_header(
        s, page, "Materials", "Sets E, the yield stress and the density.", "materialhelp", size.y);
    // Done along the foot of the page, the grid between it and the header.
    const float done_y = -size.y * 0.5f + 30 + main_button_h * 0.5f;
    button(s, page, "Button_materials_done", {0, done_y}, {layout::content_w, main_button_h},
           "Done", "closematerialpage");

    const Vec2 tile = cell;
    const GridArea area =
        scroll_area(s, page, "page_materials", below - 10, done_y + main_button_h * 0.5f + 16);
    GridLayout& grid = scrolling_grid(s, area, "Grid_page_materials", tile, pitch, columns);
    grid.object().add<MaterialMark>().controller = &ms.object();
    for (const MaterialEntry& m : material_catalogue()) {
        const std::string n = short_name(m.operation);
        Object& b = button(s, grid.object(), "Button_page_" + n, {}, tile, "",
                           std::string(m.operation), white);
        add_swatch(s, b, swatch_colour(m, ms), -tile.x * 0.5f + 34);
        const float text_w = tile.x - 80;
        const float text_x = -tile.x * 0.5f + 64 + text_w * 0.5f;
        Object& name = label(s, b, "Text_material", {text_x, 22}, {text_w, 84},
                             std::string(m.label), font_caption);
        name.widget->bold = true;
        label(s, b, "Text_modulus", {text_x, -40}, {text_w, 44}, std::string(m.display_text),
              font_caption)
            .widget->text_color = muted;
    }
    grid.arrange();
}

void build_new_material_form(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasnewmaterial");
    ms.canvasnewmaterial = &root;
    Object& scrim_panel = panel(s, root, "Scrim", {540, 960}, layout::canvas_size, scrim);
    scrim_panel.widget->shape = ImageShape::Rect;
    scrim_panel.widget->fills_height = true;
    const Vec2 size{1000, 1040};
    Object& card = build::rounded_card(s, root, "Card_new_material", {540, 940}, size);
    const float below = screen_header(s, card, "New material", "Kept for as long as the app runs.",
                                      "", size.y, 130, size.x);
    struct Row {
        const char* caption;
        const char* field;
        const char* text;
        const char* placeholder;
        // A number's unit drop-down beside its field (none for the name) and its first unit.
        UnitList units;
        const char* unit = nullptr;
        const char* unit_caption = nullptr;
        int start = 0;
    };
    const Row rows[] = {
        {"Name", "InputField_name", "Text_name", "e.g. Oak", {}},
        {"E", "InputField_emod", "Text_emod", "e.g. 12", stress_unit_list, "Dropdown_unit_emod",
         "Label_unit_emod", gigapascal_index},
        {"Yield stress", "InputField_yield", "Text_yield", "e.g. 40", stress_unit_list,
         "Dropdown_unit_yield", "Label_unit_yield", megapascal_index},
        {"Density", "InputField_density", "Text_density", "e.g. 750", density_unit_list,
         "Dropdown_unit_density", "Label_unit_density", kilogram_per_cubic_metre_index},
    };
    const float caption_w = 300, unit_w = 220, gap = 20;
    const float right = size.x * 0.5f - 30;
    float y = below - 20 - row_h * 0.5f;
    for (const Row& r : rows) {
        label(s, card, std::string("Caption_") + r.field,
              {-size.x * 0.5f + 30 + caption_w * 0.5f, y}, {caption_w, row_h}, r.caption,
              font_body);
        const bool numeric = !r.units.empty();
        // The name takes the unit's place too.
        const float field_w = size.x - 60 - caption_w - gap - (numeric ? unit_w + gap : 0);
        const float field_right = numeric ? right - unit_w - gap : right;
        Object& f = input_field(s, card, r.field, r.text, {field_right - field_w * 0.5f, y},
                                {field_w, row_h}, r.placeholder, "");
        f.widget->numeric = numeric;
        // The save reads "x" as "keep the previous value", so the keyboard must let it in.
        if (numeric) f.widget->also_accepts.push_back('x');
        add_binding(f, "newmaterialfield");
        // The save reads the unit, so choosing one calls nothing.
        if (numeric)
            ui::set_index(unit_dropdown(s, card, r.unit, r.unit_caption, {right - unit_w * 0.5f, y},
                                        {unit_w, row_h}, r.units, ""),
                          r.start);
        y -= row_pitch;
    }
    const float by = -size.y * 0.5f + 30 + main_button_h * 0.5f;
    const Vec2 b{(size.x - 80) * 0.5f, main_button_h};
    button(s, card, "Button_new_material_cancel", {-(b.x + 20) * 0.5f, by}, b, "Cancel",
           "cancelnewmaterial", secondary);
    button(s, card, "Button_new_material_save", {(b.x + 20) * 0.5f, by}, b, "Save",
           "savenewmaterialbtn");
}

} // namespace tv
