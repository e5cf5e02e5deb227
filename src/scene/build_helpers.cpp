#include "scene/build_helpers.h"

#include "platform/scene.h"

#include <cmath>

namespace tv::build {

namespace {

void bind(Object& o, std::string operation) {
    if (!operation.empty()) o.widget->bindings.push_back({std::move(operation), {}, {}});
}

// The child label a field or drop-down shows its text through; the control draws it.
Object& inner_label(Scene& scene, Object& control, std::string name, Vec2 size, std::string text) {
    Object& l = label(scene, control, std::move(name), {}, size, std::move(text), font_body,
                      TextAlign::Left);
    l.widget->drawn_by_parent = true;
    return l;
}

} // namespace

// [SECTION] UI

Object& canvas(Scene& scene, std::string name) {
    Object& c = scene.create(std::move(name));
    c.canvas = Canvas{};
    return c;
}

Object& marker(Scene& scene, Object& parent, std::string name, Vec2 position) {
    Object& m = scene.create(std::move(name), &parent);
    m.local_position = {position.x, position.y, 0};
    return m;
}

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
    if (color == accent || color == danger) b.widget->text_color = white;
    bind(b, std::move(operation));
    return b;
}

Object& input_field(Scene& scene, Object& parent, std::string name, std::string label_name,
                    Vec2 position, Vec2 size, std::string placeholder, std::string operation) {
    Object& f = widget(scene, parent, std::move(name), WidgetKind::InputField, position, size);
    f.widget->color = field_white;
    f.widget->numeric = true;
    f.widget->placeholder = std::move(placeholder);
    f.widget->font_size = font_body;
    f.widget->text_label = &inner_label(scene, f, std::move(label_name), size, "");
    bind(f, std::move(operation));
    return f;
}

Object& dropdown(Scene& scene, Object& parent, std::string name, std::string caption_name,
                 Vec2 position, Vec2 size, std::vector<std::string> options,
                 std::string operation) {
    Object& d = widget(scene, parent, std::move(name), WidgetKind::Dropdown, position, size);
    d.widget->color = field_white;
    d.widget->font_size = font_body;
    std::string first = options.empty() ? "" : options.front();
    d.widget->options = std::move(options);
    d.widget->index = 0;
    d.widget->caption_label = &inner_label(scene, d, std::move(caption_name), size, first);
    bind(d, std::move(operation));
    return d;
}

Object& slider(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               float value, std::string operation) {
    Object& s = widget(scene, parent, std::move(name), WidgetKind::Slider, position, size);
    s.widget->color = accent;
    s.widget->min_value = 0;
    s.widget->max_value = 1;
    s.widget->value = value;
    bind(s, std::move(operation));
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
    bind(t, std::move(operation));
    return t;
}

// [SECTION] 3D

std::shared_ptr<RenderMaterial> material(std::string name, Shading shading, Color color) {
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

Quat look_rotation(Vec3 from, Vec3 to) {
    const Vec3 d = normalized(to - from);
    constexpr float rad_to_deg = 180.0f / pi_f;
    // Forward of Euler (pitch, yaw, 0) is (cos p sin y, -sin p, cos p cos y).
    const float yaw = std::atan2(d.x, d.z) * rad_to_deg;
    const float pitch = std::asin(-d.y) * rad_to_deg;
    return Quat::from_euler({pitch, yaw, 0});
}

} // namespace tv::build
