#include "scene/app_scene.h"

#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

namespace {

// A placeholder controller until the beam app's own controller lands: counts presses and
// keeps the last typed text, so the headless driver has something to drive.
struct DemoController : BehaviourOf<DemoController> {
    int presses = 0;
    std::string typed;
    void start() override {
        scene().fields().add("presses", object(), &presses);
        scene().fields().add("typed", object(), &typed);
        scene().bindings().add_simple("demo_press", [this] { ++presses; });
        scene().bindings().add("demo_type", [this](const ControlEvent& e) { typed = e.text(); });
    }
};

Object& widget(Scene& s, Object& parent, const char* name, WidgetKind kind, Vec3 pos, Vec2 size) {
    Object& o = s.create(name, &parent);
    o.widget = Widget{};
    o.widget->kind = kind;
    o.widget->size = size;
    o.local_position = pos;
    return o;
}

} // namespace

void build_app_scene(Scene& s) {
    Object& script = s.create("Script(empty)");
    script.add<DemoController>();

    Object& camera = s.create("Camera");
    camera.camera = Camera{};
    camera.local_position = {0.5f, 0.4f, -1.2f};
    camera.set_local_euler_angles({15, -20, 0});
    Object& box = s.create("Box");
    box.renderer = Renderer{builtin_cube(), std::make_shared<RenderMaterial>(), std::nullopt};
    box.renderer->material->shading = Shading::Metal;
    box.renderer->material->color = {0.86f, 0.86f, 0.86f, 1};
    box.local_scale = {0.4f, 0.05f, 0.05f};
    box.local_position = {0.2f, 0, 0};

    Object& canvas = s.create("Canvas");
    canvas.canvas = Canvas{};
    Object& title = widget(s, canvas, "Title", WidgetKind::Label, {540, 1750, 0}, {900, 120});
    title.widget->text = "Trelvane";
    title.widget->font_size = 80;
    Object& button = widget(s, canvas, "Button", WidgetKind::Button, {540, 400, 0}, {600, 140});
    button.widget->text = "Press";
    button.widget->color = {0.34f, 0.72f, 0.58f, 1};
    button.widget->bindings.push_back({"demo_press", {}, {}});
    Object& field = widget(s, canvas, "Field", WidgetKind::InputField, {540, 700, 0}, {600, 120});
    Object& text = widget(s, field, "Text_field", WidgetKind::Label, {}, {600, 120});
    text.widget->drawn_by_parent = true;
    field.widget->text_label = &text;
    field.widget->bindings.push_back({"demo_type", {}, {}});
}

} // namespace tv
