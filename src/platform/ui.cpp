/*
 * Applies user actions to widgets and tells the bound operations about them. An action first
 * checks that the control is of the right kind and usable, then changes the widget, and fires
 * last, so operations already see the new state. The setters further down change the same state
 * without firing, and the user actions reuse them for text, index and slider value.
 */
#include "platform/ui.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cmath>

namespace tv::ui {

namespace {

Widget* widget_of(Object& o, WidgetKind kind) {
    if (!o.widget || o.widget->kind != kind) return nullptr;
    return &*o.widget;
}

bool usable(Object& o, WidgetKind kind) {
    Widget* w = widget_of(o, kind);
    return w && w->interactable && o.alive() && o.active_in_hierarchy();
}

// The caller must have checked that the source has a widget, as it is dereferenced here untested.
void fire(Object& source, ControlEvent event) {
    // Copy first: an operation may destroy the control or change its bindings.
    std::vector<Binding> bindings = source.widget->bindings;
    // Operations whose binding names no object get this control from object_arg.
    event.source = &source;
    for (const Binding& b : bindings)
        source.scene().bindings().invoke(b, event, source.scene().log());
}

void mirror(Handle label, const std::string& text, const std::string& shown = {}) {
    if (!label || !label->widget) return;
    label->widget->text = text;
    // Left empty when both texts agree, since Widget::shown() then falls back to the text.
    label->widget->shown_text = shown == text ? std::string() : shown;
}

} // namespace

bool click(Object& button) {
    if (!usable(button, WidgetKind::Button)) return false;
    fire(button, {});
    return true;
}

bool submit_text(Object& field, std::string text) {
    if (!usable(field, WidgetKind::InputField)) return false;
    // Focus goes before the length check, so a refused text also ends the editing.
    field.widget->focused = false;
    // The one door every text passes: a longer one is refused here, the field keeps its text.
    if (text.size() > longest_field_text && character_count(text) > longest_field_text) {
        // Characters are counted only when the bytes exceed the limit, as no text has more
        // characters than bytes: 200 two-byte letters make 400 bytes and still pass. A refusal
        // returns true because the event was handled, though the field's own bindings stay silent.
        field.scene().bindings().call(too_long_text_operation, {});
        return true;
    }
    set_text(field, text);
    ControlEvent e;
    e.value = std::move(text);
    fire(field, std::move(e));
    return true;
}

bool set_focus(Object& field, bool focused) {
    if (!usable(field, WidgetKind::InputField)) return false;
    field.widget->focused = focused;
    if (focused) field.scene().set_focused_field(&field);
    return true;
}

bool select(Object& dropdown, int index) {
    if (!usable(dropdown, WidgetKind::Dropdown)) return false;
    Widget& w = *dropdown.widget;
    if (index < 0 || index >= static_cast<int>(w.options.size())) return false;
    // Picking the current option again counts as success but fires nothing.
    if (index == w.index) return true;
    set_index(dropdown, index);
    ControlEvent e;
    e.value = index;
    fire(dropdown, std::move(e));
    return true;
}

bool slide(Object& slider, float value) {
    if (!usable(slider, WidgetKind::Slider) || !std::isfinite(value)) return false;
    Widget& w = *slider.widget;
    float before = w.value;
    set_value(slider, value);
    // Compared after clamping: a slider already at its maximum of 1 that is dragged to 1.5 stays
    // at 1 and fires nothing.
    if (w.value == before) return true;
    ControlEvent e;
    e.value = w.value;
    fire(slider, std::move(e));
    return true;
}

bool toggle(Object& toggle, bool on) {
    if (!usable(toggle, WidgetKind::Toggle)) return false;
    if (toggle.widget->on == on) return true;
    toggle.widget->on = on;
    ControlEvent e;
    e.value = on;
    fire(toggle, std::move(e));
    return true;
}

bool scroll_by(Object& area, float pixels) {
    Widget* w = area.widget ? &*area.widget : nullptr;
    if (!w || !w->scrolls || !area.alive() || !area.active_in_hierarchy()) return false;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const float next = std::clamp(w->scroll + pixels, 0.0f, std::max(0.0f, w->scroll_max));
    // The content moves by the clamped change, before the old scroll is overwritten: at 90 of 100,
    // a request for 30 moves it 10.
    if (Object* content = w->scroll_content.get()) content->local_position.y += next - w->scroll;
    w->scroll = next;
    return true;
}

// Looks one level up and no further, so a label nested deeper finds no control.
Object* control_of(Object& named, WidgetKind kind) {
    if (named.widget && named.widget->kind == kind) return &named;
    Object* p = named.parent();
    if (p && p->widget && p->widget->kind == kind) return p;
    return nullptr;
}

void set_text(Object& object, std::string text) {
    if (!object.widget) return;
    Widget& w = *object.widget;
    // The label is updated first, because the next step moves the text away.
    if (w.kind == WidgetKind::InputField) mirror(w.text_label, text);
    w.text = std::move(text);
    // A leftover display text would otherwise hide the new one.
    w.shown_text.clear();
}

std::string text_of(const Object& object) { return object.widget ? object.widget->text : ""; }

void set_index(Object& dropdown, int index) {
    if (!dropdown.widget) return;
    Widget& w = *dropdown.widget;
    if (index < 0 || index >= static_cast<int>(w.options.size())) return;
    w.index = index;
    const auto i = static_cast<std::size_t>(index);
    // The label's text keeps the option's own name, while the screen may show its symbol.
    mirror(w.caption_label, w.options[i], w.shown_option(i));
}

void set_value(Object& slider, float value) {
    // NaN has to be stopped here, as it would pass both comparisons below unclamped.
    if (!slider.widget || !std::isfinite(value)) return;
    Widget& w = *slider.widget;
    if (value < w.min_value) value = w.min_value;
    if (value > w.max_value) value = w.max_value;
    w.value = value;
}

void set_on(Object& toggle, bool on) {
    if (toggle.widget) toggle.widget->on = on;
}

void set_color(Object& object, Color color) {
    if (object.widget) object.widget->color = color;
}

void mark_missing(Object& field, bool missing, Color marked) {
    if (!field.widget) return;
    Widget& w = *field.widget;
    // The saved colour doubles as the marked flag, so marking twice does not save the marking
    // colour as the original.
    if (missing && !w.unmarked_color) {
        w.unmarked_color = w.color;
        w.color = marked;
    } else if (!missing && w.unmarked_color) {
        w.color = *w.unmarked_color;
        w.unmarked_color.reset();
    }
}

} // namespace tv::ui
