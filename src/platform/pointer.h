// Where a finger lands among the widgets, and what it does to them.
//
// Owns: placing every active widget of every active canvas on the screen, the rule of which
// widget takes the pointer (the topmost control, or a visible panel that blocks what lies
// under it), and a finger that drives controls the way a person's does (press a button by
// lifting over it, drag a slider's knob, focus a field, switch a toggle). A canvas and its
// scroll areas clip what they hold: a part outside is neither drawn nor hit.
// Must not touch: drawing (the desktop layer draws the same placement) or any device API.
//
// Coordinates: screen pixels from the bottom left, y up, like the input queue.
#pragma once

#include "platform/handle.h"
#include "platform/math.h"

#include <utility>
#include <vector>

namespace tv {

class Scene;
class Object;
struct Widget;

namespace ui {

/// 48 dp on the reference canvas (1080 px wide, a 3x screen): the smallest touch target.
inline constexpr float touch_target = 144;

/// A widget as it lies on the screen in this frame.
struct PlacedWidget {
    Object* object = nullptr;
    const Widget* widget = nullptr;
    Object* control = nullptr; ///< the control it belongs to: itself, an ancestor, or none
    Vec2 center;               ///< screen pixels, y up
    Vec2 ax, ay;               ///< half extents along the widget's own x and y, screen pixels
    Vec2 min, max;             ///< bounding box
    float text_scale = 1;      ///< screen pixels per reference pixel of the widget's own text
    float canvas_scale = 1;    ///< screen pixels per reference pixel of its canvas
    float alpha = 1;
    /// Only the part within these shows and is hit: the widget's canvas, narrowed by the
    /// scroll areas that hold it.
    Vec2 clip_min, clip_max;

    /// The rect the pointer hits: at least one touch target each way for an interactable
    /// control, the drawn box otherwise.
    std::pair<Vec2, Vec2> hit_rect() const;
    /// Whether this widget catches a pointer over its hit rect (controls, visible panels).
    bool takes_pointer() const;
};

/// The slider's knob radius and track ends on the screen (x0 at the minimum, x1 at the maximum).
struct SliderTrack {
    float knob = 0, x0 = 0, x1 = 1;
};
SliderTrack slider_track(const PlacedWidget& slider);
/// The value a slider takes with the pointer at screen x.
float slider_value_at(const PlacedWidget& slider, float x);

/// Every active widget on an active canvas that lies at least partly on the screen, in drawing
/// order (later ones on top).
std::vector<PlacedWidget> place_widgets(const Scene& scene);

/// The topmost widget that takes the pointer at `point`; nullptr over empty screen.
const PlacedWidget* widget_at(const std::vector<PlacedWidget>& placed, Vec2 point);

/// Whether an opaque rectangle among `placed` covers the whole screen (0, 0)...`screen`, so
/// that nothing drawn under the widgets can show.
bool screen_hidden(const std::vector<PlacedWidget>& placed, Vec2 screen);

/// The interactable control a finger at `point` lands on, or nullptr when it
/// lands on empty screen or on a panel that blocks what lies under it.
Object* control_at(const Scene& scene, Vec2 point);
/// The same among widgets already placed.
Object* control_at(const std::vector<PlacedWidget>& placed, Vec2 point);

/// The control that owns a drag beginning at `point`: a slider, field or drop-down under it.
/// Buttons and toggles answer a tap, so a drag that starts on them is not theirs.
Object* drag_owner_at(const Scene& scene, Vec2 point);

/// Reference pixels a scroll area moves per wheel step (positive steps move the content down,
/// back towards its top).
inline constexpr float wheel_scroll_pixels = 120;
/// How far (reference pixels) a press may travel and still be a tap; farther, it is a drag.
inline constexpr float tap_slop = 40;

/// A finger on the widgets, as a script or a test moves it: down, any moves, up.
class Finger {
  public:
    void down(Scene& scene, Vec2 point);
    void move(Scene& scene, Vec2 point);
    void up(Scene& scene, Vec2 point);
    /// The control the finger went down on, while it is down.
    Object* target() const { return target_.get(); }

  private:
    void drag_to(Scene& scene, Vec2 point);
    Handle target_;
    Vec2 hit_min_, hit_max_;
    Vec2 start_;
    float travel_ = 0; ///< farthest from the start so far, screen pixels
    float slop_ = 0;   ///< the tap slop in screen pixels for the target's canvas
    bool slider_ = false;
};

} // namespace ui
} // namespace tv
