// Control events: the one path by which a user's action reaches a widget and its bindings,
// whether it comes from the window, a script line or a test. Also the code-side setters,
// which change what a widget shows without firing anything.
//
// Owns: the rules of each control kind (what fires, when, with which value).
// Must not touch: drawing, or the operations behind the bindings.
#pragma once

#include "platform/widget.h"

#include <string>

namespace tv {

class Object;

namespace ui {

// [SECTION] User events (fire bindings)

/// Presses a button. False when the object is no active, interactable button.
bool click(Object& button);
/// The user finished editing a field with `text`: sets it, drops the focus, fires the bindings.
bool submit_text(Object& field, std::string text);
/// Gives or takes the input focus of a field (no binding fires).
bool set_focus(Object& field, bool focused);
/// Picks option `index` of a drop-down; fires only when the index changes.
bool select(Object& dropdown, int index);
/// Moves a slider; the value is clamped to its range; fires only when the value changes.
bool slide(Object& slider, float value);
/// Switches a toggle; fires only when the state changes.
bool toggle(Object& toggle, bool on);
/// Scrolls a scroll area by `pixels` of its canvas (positive: the content moves up), within
/// its range. False when the object is no active scroll area.
bool scroll_by(Object& area, float pixels);

/// The control a name refers to: the object itself, or its parent when the name is the label
/// inside a field or drop-down. nullptr when neither is of that kind.
Object* control_of(Object& named, WidgetKind kind);

// [SECTION] Code-side setters (fire nothing)

/// Sets a label's text, or an input field's text and the label that mirrors it.
void set_text(Object& object, std::string text);
std::string text_of(const Object& object);
/// Sets a drop-down's index and its caption label.
void set_index(Object& dropdown, int index);
void set_value(Object& slider, float value);
void set_on(Object& toggle, bool on);
/// The background colour of an image, button, panel or input field.
void set_color(Object& object, Color color);
/// Marks a field as missing in `marked` colour, or gives it back the colour it had before.
void mark_missing(Object& field, bool missing, Color marked);

} // namespace ui
} // namespace tv
