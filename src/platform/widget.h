// UI widgets: the data of every control a canvas can hold, and the bindings through which
// controls reach the app's operations.
//
// Owns: widget state (texts, values, focus, colours, fades) and binding descriptions.
// Must not touch: drawing (the desktop layer does it) or the operations themselves (bound by
// name through the scene's binding table). User events go through ui.h, never straight here.
#pragma once

#include "platform/handle.h"
#include "platform/math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class WidgetKind { Panel, Label, Image, Button, InputField, Dropdown, Slider, Toggle };

enum class TextAlign { Left, Center, Right };

/// The least text size in reference pixels of the 1080-wide canvas: 12 sp on a 360 dp phone.
inline constexpr float least_text_size = 36;

/// The most characters a field takes, by whatever route the text comes (the window, the page's
/// keyboard, a script): far more than any number, name or size a field means, and little
/// enough to draw and to hand over at once.
inline constexpr std::size_t longest_field_text = 256;
/// The operation a field calls instead of its own when it is handed a longer text: the help
/// panel's message that says so.
inline constexpr std::string_view too_long_text_operation = "texttoolong";

/// The drawn outline of panels, images and buttons.
enum class ImageShape { Rect, Rounded, Circle, Ring, Icon };

/// One operation a control calls when it fires: the operation's name in the binding table and
/// an optional fixed argument (an index or an object, e.g. the sub-menu a remove button removes).
struct Binding {
    std::string operation;
    std::optional<int> int_arg;
    Handle object_arg;
};

/// A polyline a panel draws over its fill: points from (0, 0) at the panel's bottom left to
/// (1, 1) at its top right; `width` in reference pixels. Plots are drawn this way.
struct Stroke {
    std::vector<Vec2> points;
    Color color{0, 0, 0, 1};
    float width = 3;
};

struct Widget {
    WidgetKind kind = WidgetKind::Panel;
    Vec2 size{100, 100}; ///< in reference pixels, centred on the object's position

    // Text (labels, and the caption of buttons and toggles).
    std::string text;
    /// What the screen shows of a label instead of `text`, when not empty: the symbol of a unit
    /// caption ("kN" for "KN"), which readings, dumps and scripts keep seeing as `text`.
    std::string shown_text;
    float font_size = 44; ///< reference pixels
    Color text_color{0.13f, 0.15f, 0.19f, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;

    // Fill of panels, images, buttons and field backgrounds.
    Color color{1, 1, 1, 1};
    ImageShape shape = ImageShape::Rounded;
    std::string icon;            ///< for ImageShape::Icon, a name the desktop layer knows
    std::vector<Stroke> strokes; ///< panels and images: lines over the fill (plots)
    float fill_amount = 1;       ///< kept within 0...1
    bool radial_fill = false;    ///< draw fill_amount as a partial circle

    // Alpha cross-fade, multiplied into every colour the widget draws.
    float alpha = 1;
    float fade_from = 1, fade_to = 1, fade_elapsed = 0, fade_duration = 0;

    // Input fields: `text` is the field's text; `text_label` is the child label that mirrors it.
    bool focused = false;
    bool numeric = true;
    std::string also_accepts; ///< characters a numeric field takes besides a number's ("x")
    std::string placeholder;
    Handle text_label;

    // Drop-downs: `caption_label` is the child label that shows the chosen option.
    std::vector<std::string> options;
    /// What the screen shows for each option, when given (unit symbols for unit captions).
    std::vector<std::string> option_symbols;
    int index = 0;
    Handle caption_label;

    // Sliders.
    float value = 0, min_value = 0, max_value = 1;

    // Toggles.
    bool on = false;

    // Scroll areas (panels): `scroll_content` moves up by `scroll` reference pixels, kept within
    // 0...scroll_max; what lies outside the area is neither drawn nor hit.
    bool scrolls = false;
    float scroll = 0, scroll_max = 0;
    Handle scroll_content;

    /// The colour a field had before it was marked as missing (ui::mark_missing), while marked.
    std::optional<Color> unmarked_color;

    /// Covers its canvas from the screen's bottom edge to its top, however tall the screen
    /// (scrims and whole pages); its children stay where they are.
    bool fills_height = false;

    bool interactable = true;
    /// Labels that only mirror a field or drop-down are drawn by that control, not on their own.
    bool drawn_by_parent = false;
    std::vector<Binding> bindings;

    void set_fill_amount(float f) { fill_amount = clamp01(f); }
    /// The text the screen shows: `shown_text` when set, else `text`.
    const std::string& shown() const { return shown_text.empty() ? text : shown_text; }
    /// The screen's text of option `i` (an index inside `options`).
    const std::string& shown_option(std::size_t i) const {
        return i < option_symbols.size() ? option_symbols[i] : options[i];
    }
    /// Starts fading the widget's alpha from where it is now towards `target`.
    void cross_fade_alpha(float target, float duration);
    /// Advances a running fade by `dt` seconds.
    void advance_fade(float dt);
};

} // namespace tv
