// Drawing the scene's widgets with Dear ImGui and running their behaviour: every active
// widget of every active canvas at its rect, in hierarchy order, plus the controls' clicks,
// edits, picks, drags and switches, handed out as events.
//
// Owns: the look of each widget kind (palette, spacing, touch targets), hit testing (the
// topmost widget under the pointer takes it), the state of the field being edited and of the
// open drop-down list.
// Must not touch: the scene while drawing. The events reach the scene afterwards through
// apply_ui_events, which goes through ui.h like every script action does.
//
// Coordinates: widgets sit in screen pixels from the bottom left (the canvas maps reference
// pixels onto the window); ImGui's are from the top left.
#pragma once

#include "desktop/ui/ui_fonts.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/pointer.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tv {
class Scene;
class Object;
} // namespace tv

namespace tv::desktop {

/// The colour of a field's placeholder on the field's fill `field_fill`: muted, yet at least
/// 3 : 1 with the fill, whether white or a missing value's red.
Color placeholder_colour(Color field_fill);

/// The height of a row of an open drop-down list, in screen pixels, for `scale` screen pixels
/// per reference pixel and its text `text_pixels` high: a whole touch target, as every other
/// control (48 CSS px on a phone 360 CSS px wide), or more for a large text.
float list_row_height(float scale, float text_pixels);

struct UiEvent {
    enum class Kind { Click, Focus, Unfocus, Submit, Select, Slide, Toggle };
    Kind kind = Kind::Click;
    Handle target;
    std::string text; ///< Submit
    int index = 0;    ///< Select
    float value = 0;  ///< Slide
    bool on = false;  ///< Toggle
};

/// Hands the events to the scene through ui::click, ui::set_focus, ui::submit_text,
/// ui::select, ui::slide and ui::toggle; events of widgets that are gone are dropped.
void apply_ui_events(const std::vector<UiEvent>& events);

class UiPass {
  public:
    struct Placed; ///< a widget with its rect on the screen, for one frame
    /// Draws the widgets of every canvas, as ui::place_widgets placed them, into ImGui's
    /// current frame (between NewFrame and Render) for a screen of `screen` pixels, and
    /// collects this frame's control events.
    void build(const std::vector<ui::PlacedWidget>& widgets, const UiFonts& fonts, Vec2 screen);
    /// The events collected since the last call.
    std::vector<UiEvent> take_events();
    /// True while a text field is being edited.
    bool editing_text() const { return static_cast<bool>(editing_); }
    /// The field being edited, or nullptr.
    Object* editing_field() const { return editing_.get(); }
    /// Drops the edit without submitting its text (the escape key): the field loses the focus
    /// in the next build and shows its old text again.
    void cancel_edit() { cancel_requested_ = editing_text(); }
    /// True while a drop-down's list is open.
    bool list_open() const { return static_cast<bool>(list_owner_); }
    /// The escape key: closes the open list without picking a row, else drops the edit.
    void close_top_most();
    /// Replaces the whole text of the field being edited in the next build, as if the user had
    /// typed it (the browser's phone keyboard edits a hidden input of its own; this mirrors
    /// it). Characters a numeric field refuses are dropped. Nothing happens when no field is
    /// being edited.
    void replace_edit_text(std::string text);
    /// Where `object` was drawn in the last build: {x, y, width, height} in ImGui pixels (from
    /// the top left), or nullopt when it was not drawn.
    std::optional<std::array<float, 4>> drawn_rect(const Object& object) const;
    /// The controls drawn in the last build that a person can use now (interactable, not
    /// faded out), in hierarchy order.
    std::vector<const Object*> drawn_controls() const;
    /// The widgets whose text did not fit their rect in the last build: more lines than its
    /// height holds, or a word broken across lines.
    const std::vector<const Object*>& crowded_texts() const { return crowded_; }

  private:
    static Placed to_imgui(const ui::PlacedWidget& w, Vec2 screen);
    void run(const Placed& p, const UiFonts& fonts);
    void run_button(const Placed& p, const UiFonts& fonts);
    void run_field(const Placed& p, const UiFonts& fonts);
    void run_dropdown(const Placed& p, const UiFonts& fonts);
    void run_slider(const Placed& p);
    void run_toggle(const Placed& p, const UiFonts& fonts);
    void run_blocker(const Placed& p);
    void dropdown_list(const UiFonts& fonts, Vec2 screen);
    void end_edit(Object* field, bool submit);
    void note_fit(const Placed& p, bool fits);

    std::vector<UiEvent> events_;
    struct Drawn {
        const Object* object;
        std::array<float, 4> rect;
        bool usable_control;
    };
    std::vector<Drawn> drawn_; ///< what the last build drew, and where
    std::vector<const Object*> crowded_;
    Handle editing_;
    std::string edit_buffer_;
    std::optional<std::string> replacement_; ///< text for the edited field, from replace_edit_text
    bool cancel_requested_ = false;
    bool editing_seen_ = false;
    Handle list_owner_;                 ///< the drop-down whose list is open
    Handle list_request_;               ///< a drop-down clicked this frame
    bool list_close_requested_ = false; ///< close the list in the next build, picking nothing
    float list_rect_[4] = {0, 0, 0, 0}; ///< its rect (ImGui pixels)
    float list_scale_ = 1;
};

} // namespace tv::desktop
