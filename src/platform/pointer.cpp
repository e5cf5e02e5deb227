/*
 * Flattens a scene's canvases into a list of placed widgets and answers pointer questions from it.
 * place_widgets sends each root canvas through collect, which walks depth first and carries down
 * the matrix, the nearest control and the clip box, so list order is drawing order. widget_at
 * searches that list from the back for the topmost taker, and control_at narrows the hit to an
 * interactable control. Finger holds one press across calls: down records the target, its hit rect
 * and the tap slop, move tracks travel and drags a slider, and up decides whether it was a tap.
 */
#include "platform/pointer.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/widget.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tv::ui {

namespace {

bool is_control(WidgetKind k) {
    return k == WidgetKind::Button || k == WidgetKind::InputField || k == WidgetKind::Dropdown ||
           k == WidgetKind::Slider || k == WidgetKind::Toggle;
}

struct Clip {
    Vec2 min, max;
};

// Boxes that merely touch at an edge count as overlapping.
bool overlaps(Vec2 amin, Vec2 amax, const Clip& c) {
    return amax.x >= c.min.x && amin.x <= c.max.x && amax.y >= c.min.y && amin.y <= c.max.y;
}

/// The part of the box min...max inside `c` (empty boxes come out with min above max).
Clip within(Vec2 min, Vec2 max, const Clip& c) {
    return {{std::max(min.x, c.min.x), std::max(min.y, c.min.y)},
            {std::min(max.x, c.max.x), std::min(max.y, c.max.y)}};
}

// Appends the object before its children, so a child lies later in the list and on top. `control`
// is the nearest control at or above the object, and `clip` is what its ancestors let show.
void collect(const Object& object, const Mat4& parent, Object* control, float canvas_scale,
             Vec2 screen, const Clip& canvas, const Clip& clip, std::vector<PlacedWidget>& out) {
    // Leaving here drops the whole subtree, so an active child of an inactive parent is never
    // placed.
    if (!object.active_self()) return;
    std::optional<Clip> inner;
    const Mat4 m = parent * object.local_matrix();
    Object* self = const_cast<Object*>(&object); // handles want a mutable object; nothing writes
    if (object.widget) {
        const Widget& w = *object.widget;
        // Set before the drawn_by_parent test, so children of a control that gets no placement of
        // its own still belong to it.
        if (is_control(w.kind)) control = self;
        if (!w.drawn_by_parent) {
            PlacedWidget p;
            p.object = self;
            p.widget = &w;
            p.control = control;
            Vec3 c = m.transform_point({});
            Vec3 vx = m.transform_vector({w.size.x * 0.5f, 0, 0});
            Vec3 vy = m.transform_vector({0, w.size.y * 0.5f, 0});
            p.center = {c.x, c.y};
            p.ax = {vx.x, vx.y};
            p.ay = {vy.x, vy.y};
            // The bounding box of a turned widget sums both axes. Size 200 x 100 at scale 0.5
            // gives ax (50, 0) and ay (0, 25), so ext is (50, 25); turned a quarter, ax is (0,
            // 50), ay is (-25, 0) and ext becomes (25, 50).
            Vec2 ext{std::abs(p.ax.x) + std::abs(p.ay.x), std::abs(p.ax.y) + std::abs(p.ay.y)};
            p.min = {p.center.x - ext.x, p.center.y - ext.y};
            p.max = {p.center.x + ext.x, p.center.y + ext.y};
            // Stretches the widget to the canvas's full height: with a canvas 1920 high and ay.y
            // at 480, k is 960 / 480 = 2. The zero test guards the division.
            if (w.fills_height && std::abs(p.ay.y) > 0) {
                const float k = (canvas.max.y - canvas.min.y) * 0.5f / std::abs(p.ay.y);
                p.ay = {p.ay.x * k, p.ay.y * k};
                p.center.y = (canvas.min.y + canvas.max.y) * 0.5f;
                p.min.y = canvas.min.y;
                p.max.y = canvas.max.y;
            }
            // The length of the transformed y axis, so turning the widget leaves its text size
            // alone.
            p.text_scale = std::sqrt(m.at(0, 1) * m.at(0, 1) + m.at(1, 1) * m.at(1, 1) +
                                     m.at(2, 1) * m.at(2, 1));
            p.canvas_scale = canvas_scale;
            p.alpha = std::clamp(w.alpha, 0.0f, 1.0f);
            bool finite = std::isfinite(p.min.x) && std::isfinite(p.min.y) &&
                          std::isfinite(p.max.x) && std::isfinite(p.max.y) &&
                          std::isfinite(p.text_scale);
            // Pages parked beside the screen stay active; they cost nothing until they slide in.
            bool on_screen =
                p.max.x >= 0 && p.max.y >= 0 && p.min.x <= screen.x && p.min.y <= screen.y;
            p.clip_min = clip.min;
            p.clip_max = clip.max;
            // Skips this widget alone; its children are still walked, since they may lie outside
            // its box.
            if (finite && on_screen && overlaps(p.min, p.max, clip)) out.push_back(p);
            // The scroll area itself keeps the outer clip and just its children get the narrower
            // one. Nested areas keep shrinking it, as each starts from the clip it was given.
            if (w.scrolls) inner = within(p.min, p.max, clip);
        }
    }
    const Clip& below = inner ? *inner : clip;
    for (std::size_t i = 0; i < object.child_count(); ++i)
        collect(*object.child(i), m, control, canvas_scale, screen, canvas, below, out);
}

// Edges are inside. An empty rect, with min above max, holds no point.
bool inside(Vec2 p, std::pair<Vec2, Vec2> r) {
    return p.x >= r.first.x && p.x <= r.second.x && p.y >= r.first.y && p.y <= r.second.y;
}

} // namespace

std::pair<Vec2, Vec2> PlacedWidget::hit_rect() const {
    std::pair<Vec2, Vec2> r{min, max};
    if (widget && is_control(widget->kind) && widget->interactable) {
        // At canvas scale 0.5 the target is 72 pixels, so a 40 x 100 button is hit over 72 x 100
        // around the same centre.
        const float t = touch_target * canvas_scale;
        Vec2 half{std::max(max.x - min.x, t) * 0.5f, std::max(max.y - min.y, t) * 0.5f};
        Vec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
        r = {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
    }
    // Clipped after growing, so the enlarged target can't reach past the scroll area or canvas
    // that holds it.
    const Clip shown = within(r.first, r.second, {clip_min, clip_max});
    return {shown.min, shown.max};
}

bool PlacedWidget::takes_pointer() const {
    if (!widget) return false;
    switch (widget->kind) {
    case WidgetKind::Label:
        return false;
    case WidgetKind::Panel:
    case WidgetKind::Image:
        // Visible panels outside any control catch the pointer, so nothing under them reacts.
        return !control && widget->color.a * alpha > 0.02f;
    // Controls catch the pointer even when not interactable; control_at then yields nullptr
    // instead of reaching what lies beneath.
    default:
        return true;
    }
}

SliderTrack slider_track(const PlacedWidget& p) {
    const float h = p.max.y - p.min.y, s = p.canvas_scale;
    SliderTrack t;
    t.knob = std::clamp(0.42f * h, 5.0f, 34.0f * s);
    t.x0 = p.min.x + t.knob;
    // The track is at least one pixel long, which keeps the division in slider_value_at away from
    // zero on a very narrow slider.
    t.x1 = std::max(t.x0 + 1, p.max.x - t.knob);
    return t;
}

// With the track from 121 to 379 and values 0 to 10, x = 250 gives f = 0.5 and the value 5.
// Positions past either end give that end's value.
float slider_value_at(const PlacedWidget& p, float x) {
    const SliderTrack t = slider_track(p);
    const float f = std::clamp((x - t.x0) / (t.x1 - t.x0), 0.0f, 1.0f);
    return p.widget->min_value + f * (p.widget->max_value - p.widget->min_value);
}

std::vector<PlacedWidget> place_widgets(const Scene& scene) {
    std::vector<PlacedWidget> out;
    const Mat4 identity;
    // Just roots are checked for a canvas; one on a deeper object starts no walk and sets no clip
    // of its own.
    for (Object* root : scene.roots())
        if (root->canvas) {
            // A canvas shows only within its own box: on a screen of another shape than the
            // canvas, what waits parked beside it is neither drawn nor hit in the margins.
            const float scale = std::abs(root->local_scale.y);
            const Canvas& c = *root->canvas;
            const Vec2 o{root->local_position.x, root->local_position.y};
            const Clip box{{o.x, o.y + c.bottom() * scale},
                           {o.x + c.reference.x * scale, o.y + c.top() * scale}};
            collect(*root, identity, nullptr, scale, scene.screen_size(), box, box, out);
        }
    return out;
}

// The result points into `placed`, so it lasts no longer than that list stays unchanged.
const PlacedWidget* widget_at(const std::vector<PlacedWidget>& placed, Vec2 point) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->takes_pointer() && inside(point, it->hit_rect())) return &*it;
    return nullptr;
}

// One widget must cover the screen alone: two opaque halves side by side still give false.
bool screen_hidden(const std::vector<PlacedWidget>& placed, Vec2 screen) {
    for (const PlacedWidget& p : placed) {
        const Widget* w = p.widget;
        if (!w || (w->kind != WidgetKind::Panel && w->kind != WidgetKind::Image)) continue;
        const bool opaque = w->shape == ImageShape::Rect && w->color.a >= 1 && p.alpha >= 1 &&
                            w->fill_amount >= 1 && !w->radial_fill;
        // Turned or sheared, its bounding box would claim more than it covers.
        const bool square_on = std::abs(p.ax.y) <= 1e-3f * std::abs(p.ax.x) &&
                               std::abs(p.ay.x) <= 1e-3f * std::abs(p.ay.y);
        const Clip shown = within(p.min, p.max, {p.clip_min, p.clip_max});
        if (opaque && square_on && shown.min.x <= 0 && shown.min.y <= 0 &&
            shown.max.x >= screen.x && shown.max.y >= screen.y)
            return true;
    }
    return false;
}

namespace {

/// The placement of the widget a finger went down on, looked up again (it may have moved).
const PlacedWidget* find_placed(const std::vector<PlacedWidget>& placed, const Object* o) {
    // Finds nothing once the widget is inactive, off the screen or clipped away, as place_widgets
    // leaves those out.
    for (const PlacedWidget& p : placed)
        if (p.object == o) return &p;
    return nullptr;
}

} // namespace

Object* control_at(const std::vector<PlacedWidget>& placed, Vec2 point) {
    const PlacedWidget* hit = widget_at(placed, point);
    if (!hit) return nullptr;
    // A blocking panel has no control, so it fails the first test and the press lands on nothing.
    if (hit->control == hit->object && hit->widget->interactable) return hit->object;
    return nullptr;
}

Object* control_at(const Scene& scene, Vec2 point) {
    return control_at(place_widgets(scene), point);
}

Object* drag_owner_at(const Scene& scene, Vec2 point) {
    Object* c = control_at(scene, point);
    if (!c) return nullptr;
    const WidgetKind k = c->widget->kind;
    return k == WidgetKind::Button || k == WidgetKind::Toggle ? nullptr : c;
}

// [SECTION] Finger

void Finger::down(Scene& scene, Vec2 point) {
    target_ = control_at(scene, point);
    slider_ = false;
    start_ = point;
    travel_ = 0;
    Object* t = target_.get();
    if (!t) return;
    const auto placed = place_widgets(scene);
    if (const PlacedWidget* p = find_placed(placed, t)) {
        // Kept from the moment of the press: up() tests against this rect even if the widget has
        // moved since.
        std::tie(hit_min_, hit_max_) = p->hit_rect();
        slop_ = tap_slop * p->canvas_scale;
    }
    slider_ = t->widget->kind == WidgetKind::Slider;
    // A slider takes the value under the finger at once, before any move. drag_to reads slider_,
    // so the flag must be set first.
    if (slider_) drag_to(scene, point);
}

void Finger::move(Scene& scene, Vec2 point) {
    const float dx = point.x - start_.x, dy = point.y - start_.y;
    // Keeps the maximum, so a finger that wanders off and returns to its start still counts as a
    // drag.
    travel_ = std::max(travel_, std::sqrt(dx * dx + dy * dy));
    if (target_) drag_to(scene, point);
}

void Finger::drag_to(Scene& scene, Vec2 point) {
    Object* t = target_.get();
    if (!t || !slider_) return;
    const auto placed = place_widgets(scene);
    if (const PlacedWidget* p = find_placed(placed, t)) slide(*t, slider_value_at(*p, point.x));
}

void Finger::up(Scene& scene, Vec2 point) {
    // Counts the lift point towards the travel and gives a slider its final value before the
    // target is let go.
    move(scene, point);
    Object* t = target_.get();
    // Cleared before the control acts, so target() is already empty while click, toggle or
    // set_focus runs.
    target_ = {};
    if (!t || slider_) return;
    // A press counts where it is let go over the control it began on, as on the window, and
    // only if it stayed a tap: a press that travelled is a drag (a swipe, a scroll).
    if (!inside(point, {hit_min_, hit_max_}) || travel_ > slop_) return;
    switch (t->widget->kind) {
    case WidgetKind::Button:
        click(*t);
        break;
    case WidgetKind::Toggle:
        toggle(*t, !t->widget->on);
        break;
    case WidgetKind::InputField:
        set_focus(*t, true);
        break;
    default:
        break; // a drop-down's list is the window's; scripts pick with `select`
    }
}

} // namespace tv::ui
