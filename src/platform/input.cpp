/*
 * Gathers pointer, mouse and key events between frames and turns them into one snapshot per frame.
 * The event methods only update the stored state; next_frame works out phases and movement from
 * it, then clears what belongs to a single frame. The held mouse button and the last pointer
 * position carry over.
 */
#include "platform/input.h"

#include <algorithm>

namespace tv {

void InputQueue::pointer_down(int id, Vec2 position) {
    last_pointer_ = position;
    // A repeated press of a pointer that is still down only moves it. One that was lifted but not
    // yet reported as Ended is skipped, so a new press with its id gets an entry of its own.
    for (auto& p : pointers_)
        if (p.id == id && !p.up) {
            p.position = position;
            return;
        }
    pointers_.push_back({id, position, position, true, false, false});
}

void InputQueue::pointer_move(int id, Vec2 position) {
    last_pointer_ = position;
    for (auto& p : pointers_)
        if (p.id == id && !p.up) {
            // The flag accumulates, so a pointer that moves away and back within a frame is still
            // reported as Moved, with a zero delta.
            p.moved = p.moved || p.position.x != position.x || p.position.y != position.y;
            p.position = position;
        }
}

void InputQueue::pointer_up(int id, Vec2 position) {
    last_pointer_ = position;
    for (auto& p : pointers_)
        if (p.id == id && !p.up) {
            p.moved = p.moved || p.position.x != position.x || p.position.y != position.y;
            p.position = position;
            p.up = true;
        }
}

bool InputQueue::pointer_held(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [id](const Pointer& p) { return p.id == id && !p.up; });
}

InputSnapshot InputQueue::next_frame() {
    InputSnapshot s;
    s.mouse_button = mouse_held_;
    s.mouse_axes = axes_;
    s.escape_down = escape_;
    s.pointer = last_pointer_;
    s.wheel = wheel_;
    std::vector<Pointer> still_down;
    for (auto& p : pointers_) {
        Touch t;
        t.id = p.id;
        t.position = p.position;
        t.delta = {p.position.x - p.last_frame_position.x, p.position.y - p.last_frame_position.y};
        if (p.began) {
            // A press is seen as Began for one whole frame, even if it was lifted already;
            // its Ended comes in the next frame.
            t.phase = TouchPhase::Began;
            t.delta = {};
            p.began = false;
        } else if (p.up) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(t);
        // Ended pointers are dropped here, and the others measure their next delta from this
        // position.
        if (t.phase != TouchPhase::Ended) {
            p.last_frame_position = p.position;
            p.moved = false;
            still_down.push_back(p);
        }
    }
    pointers_ = std::move(still_down);
    axes_ = {};
    escape_ = false;
    wheel_ = 0;
    return s;
}

} // namespace tv
