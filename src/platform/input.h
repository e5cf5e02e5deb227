// Input: the events a front end feeds in, and the per-frame snapshot the app reads.
//
// Owns: turning pointer, mouse and key events into touches with phases, once per frame.
// Must not touch: widgets (their events go through ui.h) or any device API.
//
// Positions are screen pixels with the origin at the bottom left and y up.
#pragma once

#include "platform/math.h"

#include <vector>

namespace tv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta; ///< movement since the last frame, pixels
};

/// What the app sees of the input during one frame.
struct InputSnapshot {
    std::vector<Touch> touches;
    bool mouse_button = false; ///< the primary button is held
    Vec2 mouse_axes;           ///< mouse movement this frame, in axis units
    bool escape_down = false;  ///< the escape key went down this frame
    Vec2 pointer;              ///< the last pointer or touch position
    float wheel = 0;           ///< mouse-wheel steps this frame, positive away from the user

    int touch_count() const { return static_cast<int>(touches.size()); }
};

/// Collects events between frames and hands out one snapshot per frame. A pointer that goes
/// down and up within one frame is still seen down for a frame before it ends.
class InputQueue {
  public:
    void pointer_down(int id, Vec2 position);
    void pointer_move(int id, Vec2 position);
    void pointer_up(int id, Vec2 position);
    void mouse_button(bool held) { mouse_held_ = held; }
    void mouse_motion(Vec2 axes) {
        axes_.x += axes.x;
        axes_.y += axes.y;
    }
    void escape() { escape_ = true; }
    void mouse_wheel(float steps) { wheel_ += steps; }

    /// The snapshot of the frame that begins now; clears the per-frame events.
    InputSnapshot next_frame();
    bool pointer_held(int id) const;

  private:
    struct Pointer {
        int id;
        Vec2 position;
        Vec2 last_frame_position;
        bool began = true; ///< not yet reported as Began
        bool up = false;   ///< lifted, to report Ended
        bool moved = false;
    };
    std::vector<Pointer> pointers_;
    Vec2 axes_;
    Vec2 last_pointer_;
    bool mouse_held_ = false;
    bool escape_ = false;
    float wheel_ = 0;
};

} // namespace tv
