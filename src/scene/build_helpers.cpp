/*
 * Builds single scene objects in layers. For the UI, marker() creates and places an object,
 * widget() gives it a kind, a size and ink text, and the builders for panels, buttons, fields and
 * the rest set their own look on top; compound controls such as icon buttons and cards are put
 * together from those. Operation names reach a control through add_binding(), which the control
 * builders call by way of bind_if(). The scene creates the objects and the builders return
 * references, so callers can adjust a result afterwards. A canvas has to exist above a parent
 * before top_edge() or view_middle() is used under it.
 */
#include "scene/build_helpers.h"

#include "platform/scene.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tv::build {

namespace {

// An empty name means the control calls nothing, so no binding with an empty operation is ever
// added from here.
void bind_if(Object& o, std::string operation) {
    if (!operation.empty()) add_binding(o, std::move(operation));
}

// The child label a field or drop-down shows its text through; the control draws it.
Object& inner_label(Scene& scene, Object& control, std::string name, Vec2 size, std::string text) {
    // The empty position centres the label on its control and it gets the control's full size, so
    // both cover the same area.
    Object& l = label(scene, control, std::move(name), {}, size, std::move(text), font_body,
                      TextAlign::Left);
    l.widget->drawn_by_parent = true;
    return l;
}

} // namespace

// [SECTION] UI

Object& canvas(Scene& scene, std::string name, bool stands_on_bottom) {
    Object& c = scene.create(std::move(name));
    c.canvas = Canvas{};
    c.canvas->stands_on_bottom = stands_on_bottom;
    return c;
}

namespace {

// Walks up from `o`, which may itself be the canvas, to the nearest object that has one. Reaching
// a root without finding a canvas throws, as a marker there would have no list to go into.
Canvas& canvas_of(Object& o) {
    Object* c = &o;
    while (!c->canvas && c->parent()) c = c->parent();
    if (!c->canvas) throw std::logic_error(o.name() + " is on no canvas");
    return *c->canvas;
}

} // namespace

Object& top_edge(Scene& scene, Object& parent, std::string name) {
    Object& m = scene.create(std::move(name), &parent);
    // The canvas keeps a plain pointer, so the marker has to live as long as the canvas uses its
    // list. The marker's place under `parent` is left at the default.
    canvas_of(parent).tops.push_back(&m);
    return m;
}

Object& view_middle(Scene& scene, Object& parent, std::string name) {
    Object& m = scene.create(std::move(name), &parent);
    canvas_of(parent).middles.push_back(&m);
    return m;
}

Object& marker(Scene& scene, Object& parent, std::string name, Vec2 position) {
    Object& m = scene.create(std::move(name), &parent);
    m.local_position = {position.x, position.y, 0};
    return m;
}

// Sets only what the widget kinds share. The fill colour stays at the Widget default until the
// calling builder chooses one.
Object& widget(Scene& scene, Object& parent, std::string name, WidgetKind kind, Vec2 position,
               Vec2 size) {
    Object& o = marker(scene, parent, std::move(name), position);
    o.widget = Widget{};
    o.widget->kind = kind;
    o.widget->size = size;
    o.widget->text_color = ink;
    return o;
}

Object& panel(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
              Color color) {
    Object& p = widget(scene, parent, std::move(name), WidgetKind::Panel, position, size);
    p.widget->color = color;
    return p;
}

Object& label(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
              std::string text, float font_size, TextAlign align) {
    Object& l = widget(scene, parent, std::move(name), WidgetKind::Label, position, size);
    l.widget->text = std::move(text);
    l.widget->font_size = font_size;
    l.widget->align = align;
    return l;
}

Object& image(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size, Color color,
              ImageShape shape) {
    Object& i = widget(scene, parent, std::move(name), WidgetKind::Image, position, size);
    i.widget->color = color;
    i.widget->shape = shape;
    return i;
}

Object& button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               std::string text, std::string operation, Color color) {
    Object& b = widget(scene, parent, std::move(name), WidgetKind::Button, position, size);
    b.widget->text = std::move(text);
    b.widget->font_size = font_body;
    b.widget->color = color;
    b.widget->bold = true;
    // White text goes only with the two strong fills, matched by exact colour. A button in
    // `secondary`, or in a slightly changed green, keeps the ink text from widget().
    if (color == accent || color == danger) b.widget->text_color = white;
    bind_if(b, std::move(operation));
    return b;
}

Object& input_field(Scene& scene, Object& parent, std::string name, std::string label_name,
                    Vec2 position, Vec2 size, std::string placeholder, std::string operation) {
    Object& f = widget(scene, parent, std::move(name), WidgetKind::InputField, position, size);
    f.widget->color = field_white;
    f.widget->numeric = true;
    f.widget->placeholder = std::move(placeholder);
    f.widget->font_size = font_body;
    // The field holds a pointer to its own child label, so the two must stay together. The label
    // starts empty, which matches a field without text.
    f.widget->text_label = &inner_label(scene, f, std::move(label_name), size, "");
    bind_if(f, std::move(operation));
    return f;
}

Object& dropdown(Scene& scene, Object& parent, std::string name, std::string caption_name,
                 Vec2 position, Vec2 size, std::vector<std::string> options,
                 std::string operation) {
    Object& d = widget(scene, parent, std::move(name), WidgetKind::Dropdown, position, size);
    d.widget->color = field_white;
    d.widget->font_size = font_body;
    // Copied before the list is moved into the widget on the next line; reading it afterwards
    // would find a moved-from vector. Without options the caption starts blank.
    std::string first = options.empty() ? "" : options.front();
    d.widget->options = std::move(options);
    d.widget->index = 0;
    d.widget->caption_label = &inner_label(scene, d, std::move(caption_name), size, first);
    bind_if(d, std::move(operation));
    return d;
}

Object& unit_dropdown(Scene& scene, Object& parent, std::string name, std::string caption_name,
                      Vec2 position, Vec2 size, UnitList units, std::string operation) {
    Object& d = dropdown(scene, parent, std::move(name), std::move(caption_name), position, size,
                         unit_captions(units), std::move(operation));
    d.widget->option_symbols = unit_symbols(units);
    // dropdown() has already written the first caption into the label, before the symbols were
    // there. Setting index 0 again comes last so that it works with both lists in place.
    ui::set_index(d, 0);
    return d;
}

Object& slider(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               float value, std::string operation) {
    Object& s = widget(scene, parent, std::move(name), WidgetKind::Slider, position, size);
    s.widget->color = accent;
    s.widget->min_value = 0;
    s.widget->max_value = 1;
    // Stored as given, without clamping, so callers pass a fraction from 0 to 1.
    s.widget->value = value;
    bind_if(s, std::move(operation));
    return s;
}

Object& toggle(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               std::string text, bool on, std::string operation) {
    Object& t = widget(scene, parent, std::move(name), WidgetKind::Toggle, position, size);
    t.widget->text = std::move(text);
    t.widget->font_size = font_body;
    t.widget->color = accent;
    t.widget->align = TextAlign::Left;
    t.widget->on = on;
    bind_if(t, std::move(operation));
    return t;
}

Object& rounded_card(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                     Color color, float radius) {
    // The desktop layer rounds a corner by 18 % of the shorter side: a strip this tall gets
    // `radius`, and the body reaches into the strips past their lower corners.
    const float strip_h = std::min(size.y, radius / 0.18f);
    // The body leaves out `radius` at the top and bottom, where the strips show their corners. The
    // returned object is therefore shorter than the card: 336 for a card 400 tall with radius 32.
    // Its centre is still the card's centre, so children can be placed from there. The body only
    // has height while size.y is more than 2 * radius.
    Object& body = panel(scene, parent, name, position, {size.x, size.y - 2 * radius}, color);
    body.widget->shape = ImageShape::Rect;
    // Each strip ends flush with the card's edge. With height 400 and radius 32 a strip is about
    // 178 tall and centred at +/-111, so the upper one runs from 22 to 200 and hides its lower
    // corners behind the body, which reaches 168. On a card lower than 178 both strips cover the
    // whole height and the corners get smaller than `radius`.
    for (float side : {1.0f, -1.0f}) {
        Object& strip = panel(scene, body, side > 0 ? "Card_top" : "Card_bottom",
                              {0, side * (size.y - strip_h) * 0.5f}, {size.x, strip_h}, color);
        strip.widget->shape = ImageShape::Rounded;
    }
    return body;
}

Object& icon_button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                    std::string icon_name, std::string operation, Color color) {
    // The name is copied, not moved, because the icon's name is made from it on the next line. The
    // binding sits on the button; the icon is only a picture half the shorter side wide, 72 on a
    // 144 square.
    Object& b = button(scene, parent, name, position, size, "", std::move(operation), invisible);
    icon(scene, b, name + " icon", {}, std::min(size.x, size.y) * 0.5f, std::move(icon_name),
         color);
    return b;
}

Object& round_icon_button(Scene& scene, Object& parent, std::string name, Vec2 position,
                          float diameter, std::string icon_name, std::string operation, Color fill,
                          Color icon_color) {
    Object& b =
        button(scene, parent, name, position, {diameter, diameter}, "", std::move(operation), fill);
    b.widget->shape = ImageShape::Circle;
    icon(scene, b, name + " icon", {}, diameter * 0.46f, std::move(icon_name), icon_color);
    return b;
}

Object& help_button(Scene& scene, Object& parent, std::string name, Vec2 position,
                    std::string help_operation) {
    return icon_button(scene, parent, std::move(name), position,
                       {icon_button_side, icon_button_side}, "help", std::move(help_operation),
                       muted);
}

Object& icon(Scene& scene, Object& parent, std::string name, Vec2 position, float side,
             std::string icon_name, Color color) {
    Object& i =
        image(scene, parent, std::move(name), position, {side, side}, color, ImageShape::Icon);
    i.widget->icon = std::move(icon_name);
    return i;
}

void add_binding(Object& control, std::string operation, std::optional<int> int_arg) {
    // Appends, so operations bound earlier stay. The control must already have its widget.
    control.widget->bindings.push_back({std::move(operation), int_arg, {}});
}

// [SECTION] 3D

std::shared_ptr<RenderMaterial> material(std::string name, Shading shading, Color color) {
    // The material is shared: parts given the same pointer change together when its colour is
    // changed.
    auto m = std::make_shared<RenderMaterial>();
    m->name = std::move(name);
    m->shading = shading;
    m->color = color;
    return m;
}

Object& part(Scene& scene, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<RenderMaterial> mat, Vec3 position, Vec3 scale) {
    Object& p = scene.create(std::move(name), parent);
    p.renderer = Renderer{std::move(mesh), std::move(mat), std::nullopt};
    p.local_position = position;
    p.local_scale = scale;
    return p;
}

// The two points must differ, since equal points give no direction. Looking from the origin to (1,
// 0, 1) gives yaw 45 and pitch 0.
Quat look_rotation(Vec3 from, Vec3 to) {
    const Vec3 d = normalized(to - from);
    // Forward of Euler (pitch, yaw, 0) is (cos p sin y, -sin p, cos p cos y).
    const float yaw = std::atan2(d.x, d.z) * rad_to_deg;
    // A positive pitch looks down: for a target at (0, -1, 1) from the origin d.y is about -0.71,
    // which gives 45 degrees. Normalizing first keeps the argument within the range of asin.
    const float pitch = std::asin(-d.y) * rad_to_deg;
    return Quat::from_euler({pitch, yaw, 0});
}

} // namespace tv::build
