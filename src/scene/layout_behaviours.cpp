/*
 * Places a container's children every frame, as a one-column list that steps by whole entries or
 * as a grid inside a scrolling area, and turns touch and wheel input into movement. In both
 * layouts input is read before placement, so a change made by a drag is limited to the valid range
 * in the same frame. The list keeps its place as an entry index, while the grid and the plain
 * scroll area keep theirs in the area's widget and share one drag tracker. Entries are found
 * afresh from the active children on each pass.
 */
#include "scene/layout_behaviours.h"

#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tv {

namespace {

// Far above the list, off every screen: where entries out of view wait.
constexpr float out_of_view = 20000;

float height_of(const Object& o) { return o.widget->size.y * std::abs(o.local_scale.y); }

} // namespace

// [SECTION] ListLayout

void ListLayout::remap(const CloneMap& map) {
    // A handle field added to this class needs its own line here, or a clone's copy of it is not
    // remapped.
    for (Handle& a : areas) a = map.map(a);
    items = map.map(items);
    more_above = map.map(more_above);
    more_below = map.map(more_below);
}

std::vector<Object*> ListLayout::entries() const {
    std::vector<Object*> out;
    const Object& holder = items ? *items : object();
    // Children without a widget are skipped because the height calculation reads the widget
    // unchecked.
    for (Object* c : holder.children())
        if (c->active_self() && c->widget && c != more_above.get() && c != more_below.get())
            out.push_back(c);
    return out;
}

Object* ListLayout::open_area() const {
    for (const Handle& a : areas)
        if (a && a->widget && a->active_in_hierarchy()) return a.get();
    return nullptr;
}

int ListLayout::last_first(const std::vector<Object*>& list, float height) const {
    // With five entries 100 tall, gap 14, label room 44 and height 400, the last three need 328 +
    // 44 = 372 and fit; four need 486 and do not, so the result is 2. An empty list gives 0.
    return first_that_fits_to_the_end(
        list.size(), [&](std::size_t i) { return height_of(*list[i]); }, gap, label_room, height);
}

void ListLayout::update() {
    follow_drag();
    arrange();
}

void ListLayout::follow_drag() {
    const Object* area = open_area();
    const InputSnapshot& in = scene().input();
    if (!area || in.touch_count() != 1) return;
    const Touch& t = in.touches[0];
    if (t.phase == TouchPhase::Began) {
        // Only drags that start over the list area scroll it.
        const Vec3 c = area->position(), s = area->lossy_scale();
        // The widget's size is in its own units, so the world scale is applied before comparing
        // with the touch.
        const float hw = area->widget->size.x * std::abs(s.x) * 0.5f;
        const float hh = area->widget->size.y * std::abs(s.y) * 0.5f;
        dragging_ = std::abs(t.position.x - c.x) <= hw && std::abs(t.position.y - c.y) <= hh;
        drag_from_ = t.position;
        return;
    }
    if (t.phase != TouchPhase::Ended || !dragging_) return;
    dragging_ = false;
    const float dx = t.position.x - drag_from_.x, dy = t.position.y - drag_from_.y;
    // The list moves once, on release, and a drag as wide as it is tall counts as sideways. The
    // step may push the index out of range; arranging clamps it.
    if (std::abs(dy) <= std::abs(dx) || std::abs(dy) < drag_threshold * scene().screen_size().y)
        return;
    // A finger moving up pulls the later entries into view.
    first += dy > 0 ? 1 : -1;
}

void ListLayout::arrange() {
    const std::vector<Object*> list = entries();
    Object* area = open_area();
    // With no open area everything fits in this height, so the index clamps to 0 and the list
    // reopens at its top.
    float height = 1e9f;
    if (area) {
        height = area->widget->size.y;
        object().set_position(area->world_matrix().transform_point({0, height * 0.5f, 0}));
    } else {
        object().set_position(park);
    }
    // A new entry comes into view; a removed one leaves no gap at the end.
    const int last = last_first(list, height);
    // Only growth in the number of entries triggers this, so the first pass with an open area also
    // starts at the end.
    if (list.size() > seen_entries_) first = last;
    seen_entries_ = list.size();
    first = std::clamp(first, 0, last);

    // How many entries from `first` fit, leaving room for a label where something is hidden.
    auto fitting = [&](float bottom) {
        float top = first > 0 ? -label_room : 0;
        std::size_t count = 0;
        for (std::size_t i = static_cast<std::size_t>(first); i < list.size(); ++i) {
            const float h = height_of(*list[i]);
            // The half-pixel tolerance matches the one used to find the last valid index;
            // otherwise rounding could hide the final entry there.
            if (top - h < bottom - 0.5f) break;
            top -= h + gap;
            ++count;
        }
        return count;
    };
    // Room for the lower label is taken only if something stays hidden. At height 350, entries 100
    // tall with gap 14 give three on the first try; if more follow, the limit rises to -306 and
    // two remain.
    std::size_t shown = fitting(-height);
    if (static_cast<std::size_t>(first) + shown < list.size())
        shown = fitting(-height + label_room);
    const int above = first,
              below = static_cast<int>(list.size()) - first - static_cast<int>(shown);

    float top = first > 0 ? -label_room : 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Object& e = *list[i];
        const bool in_view =
            i >= static_cast<std::size_t>(first) && i < static_cast<std::size_t>(first) + shown;
        if (!in_view) {
            // Hidden entries stay active, since deactivating them would drop them from the next
            // count.
            e.local_position = {0, out_of_view, 0};
            continue;
        }
        const float h = height_of(e);
        e.local_position = {0, top - h * 0.5f, 0};
        top -= h + gap;
    }
    auto tell = [&](const Handle& label, int count, float y, const char* arrow) {
        if (!label) return;
        label->set_active(count > 0 && area != nullptr);
        if (count == 0) return;
        label->local_position = {0, y, 0};
        ui::set_text(*label, std::string(arrow) + " " + std::to_string(count) + " more");
    };
    tell(more_above, above, -label_room * 0.5f, "\u2191");
    tell(more_below, below, -height + label_room * 0.5f, "\u2193");
}

// [SECTION] GridLayout

Vec2 GridLayout::cell(int index) const {
    const int cols = columns > 0 ? columns : 1;
    // Index 7 in three columns is column 1, row 2.
    return {first_cell.x + static_cast<float>(index % cols) * pitch.x,
            first_cell.y - static_cast<float>(index / cols) * pitch.y};
}

void GridLayout::remap(const CloneMap& map) {
    area = map.map(area);
    empty_hint = map.map(empty_hint);
}

void GridLayout::update() {
    if (Object* a = area.get()) drag_.follow(scene(), *a);
    arrange();
}

void GridLayout::arrange() {
    int i = 0;
    for (Object* entry : object().children()) {
        if (!entry->active_self()) continue;
        const Vec2 c = cell(i++);
        entry->local_position = {c.x, c.y, 0};
    }
    if (empty_hint && empty_hint->active_self() != (i <= hint_until))
        empty_hint->set_active(i <= hint_until);
    Object* a = area.get();
    if (!a || !a->widget || i == 0) return;
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (i + columns - 1) / columns;
    // The hint takes the row after the last, and must be reachable too.
    if (empty_hint && empty_hint->active_self())
        rows = std::max(rows, (hint_until + columns - 1) / columns + 1);
    const float lowest =
        first_cell.y - static_cast<float>(rows - 1) * pitch.y - pitch.y * 0.5f - margin;
    // The range is how far the last row, with its margin, hangs below the area: a lowest point of
    // -258 and a bottom of -200 give 58.
    const float area_bottom = a->local_position.y - a->widget->size.y * 0.5f;
    a->widget->scroll_max = std::max(0.0f, area_bottom - lowest);
    if (a->widget->scroll > a->widget->scroll_max)
        ui::scroll_by(*a, 0); // back within the new range
}

namespace {

/// Whether `point` lies on the area (or on what it holds) with nothing covering it.
bool area_under(const Scene& scene, const Object& area, Vec2 point) {
    const auto placed = ui::place_widgets(scene);
    const ui::PlacedWidget* hit = ui::widget_at(placed, point);
    return hit && (hit->object == &area || hit->object->is_descendant_of(area));
}

} // namespace

// [SECTION] ScrollDrag and ScrollArea

void ScrollDrag::follow(const Scene& scene, Object& area) {
    Object* a = &area;
    if (!a->widget || !a->active_in_hierarchy()) return;
    const InputSnapshot& in = scene.input();
    if (in.wheel != 0 && area_under(scene, *a, in.pointer))
        ui::scroll_by(*a, -in.wheel * ui::wheel_scroll_pixels);
    // Lifting one of two fingers does not resume a drag; a new press must begin first.
    if (in.touch_count() != 1) {
        pressed_ = dragging_ = false;
        return;
    }
    const Touch& t = in.touches[0];
    if (t.phase == TouchPhase::Began) {
        pressed_ = area_under(scene, *a, t.position);
        dragging_ = false;
        press_from_ = t.position;
        return;
    }
    if (!pressed_ || t.phase != TouchPhase::Moved) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            pressed_ = dragging_ = false;
        return;
    }
    // Touch distances are divided by the scale to get the area's own units: 30 at scale 0.5
    // scrolls 60. The test below prevents division by zero.
    const float scale = std::abs(a->lossy_scale().y);
    if (!(scale > 0)) return;
    if (!dragging_) {
        // Only a mostly vertical drag scrolls; a sideways one is the wizard's.
        const float dx = t.position.x - press_from_.x, dy = t.position.y - press_from_.y;
        if (std::abs(dy) <= ui::tap_slop * scale || std::abs(dy) <= std::abs(dx)) return;
        dragging_ = true;
        // Applies the whole distance since the press, so the content catches up with the finger;
        // later moves add only their own delta.
        ui::scroll_by(*a, dy / scale);
        return;
    }
    ui::scroll_by(*a, t.delta.y / scale);
}

void ScrollArea::update() {
    Object& a = object();
    if (!a.widget) return;
    // Content shorter than the area gives 0, so nothing scrolls.
    a.widget->scroll_max = std::max(0.0f, content_h - a.widget->size.y);
    if (a.widget->scroll > a.widget->scroll_max) ui::scroll_by(a, 0);
    drag_.follow(scene(), a);
}

} // namespace tv
