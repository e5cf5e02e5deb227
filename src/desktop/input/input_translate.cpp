/*
 * Turns one device event at a time into calls on the scene's queue and, in parallel, into state
 * that is handed to the UI once per frame. feed runs for each event and begin_ui_frame once per UI
 * frame; between the two, presses, wheel steps and text pile up in members that begin_ui_frame
 * empties. The mouse and the fingers share one UI pointer, which a finger owns from its touch
 * until it is lifted.
 */
#include "desktop/input/input_translate.h"

#include <algorithm>

namespace tv::desktop {

namespace {

// Mouse axes are pixels x 0.1, the scale the camera's mouse speed was tuned for.
constexpr float axis_units_per_pixel = 0.1f;

} // namespace

// Returns the small id given to a device's finger, or -1 when that finger is not down. Valid ids
// start at 1, since 0 belongs to the mouse.
int InputTranslator::finger_id(std::int64_t device_id) const {
    for (const Finger& f : fingers_)
        if (f.device_id == device_id) return f.id;
    return -1;
}

// Tries 1, 2, 3 and so on until no finger uses the number. With ids 1 and 3 down the next finger
// gets 2. The loop ends because the list of fingers is finite.
int InputTranslator::free_finger_id() const {
    for (int id = 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger& f) { return f.id == id; }))
            return id;
}

// Sends the queue a matching up for each press it has seen, at the last known position, so the
// scene is not left with a drag that never ends. Keys are simply cleared, as they never went to
// the queue.
void InputTranslator::release_all(InputQueue& queue) {
    if (mouse_held_) {
        queue.pointer_up(0, mouse_scene_);
        queue.mouse_button(false);
        mouse_held_ = false;
    }
    for (const Finger& f : fingers_) queue.pointer_up(f.id, f.position);
    fingers_.clear();
    ui_held_ = false;
    ui_finger_ = -1;
    keys_held_.fill(false);
}

// Updates the scene's queue at once and the UI state for the next frame. The window size must be
// the current one, since both the y flip and the finger positions depend on it.
InputEffect InputTranslator::feed(const DeviceEvent& e, Vec2 window, InputQueue& queue,
                                  bool ui_open) {
    // Flips y: in a window 600 pixels high, a mouse at y 100 from the top is at 500 in the scene.
    auto to_scene = [&](Vec2 p) { return Vec2{p.x, window.y - p.y}; };
    auto finger_to_window = [&](Vec2 p) { return Vec2{p.x * window.x, p.y * window.y}; };

    switch (e.kind) {
    case DeviceEventKind::MouseDown:
    case DeviceEventKind::MouseUp:
    case DeviceEventKind::MouseMove: {
        if (e.from_touch) return InputEffect::None;
        Vec2 scene = to_scene(e.position);
        mouse_scene_ = scene;
        // While a finger drives the UI pointer, the mouse still reaches the scene but must not
        // pull that pointer away.
        if (ui_finger_ < 0) ui_pointer_ = e.position;
        if (e.kind == DeviceEventKind::MouseMove) {
            queue.pointer_move(0, scene);
            // Device y grows downwards and the axis upwards, hence the sign: a move of (12, -5)
            // pixels becomes (1.2, 0.5).
            queue.mouse_motion(
                {e.motion.x * axis_units_per_pixel, -e.motion.y * axis_units_per_pixel});
            return InputEffect::None;
        }
        if (e.button != 1) return InputEffect::None;
        bool down = e.kind == DeviceEventKind::MouseDown;
        // A repeated down, or an up whose press was never seen or was already released on lost
        // focus, would unbalance the queue's downs and ups.
        if (down == mouse_held_) return InputEffect::None;
        mouse_held_ = down;
        queue.mouse_button(down);
        if (down)
            queue.pointer_down(0, scene);
        else
            queue.pointer_up(0, scene);
        if (ui_finger_ < 0) {
            ui_held_ = down;
            ui_pressed_ = ui_pressed_ || down;
        }
        return InputEffect::None;
    }
    case DeviceEventKind::MouseWheel:
        if (e.from_touch) return InputEffect::None;
        ui_wheel_ += e.wheel;
        queue.mouse_wheel(e.wheel);
        return InputEffect::None;
    case DeviceEventKind::FingerDown: {
        if (finger_id(e.finger) >= 0) return InputEffect::None;
        Vec2 w = finger_to_window(e.position);
        Finger f{e.finger, free_finger_id(), to_scene(w)};
        fingers_.push_back(f);
        queue.pointer_down(f.id, f.position);
        // The first finger takes the UI pointer unless the mouse is holding a press. Later fingers
        // go to the scene only, and none of them inherits the pointer when the first is lifted.
        if (ui_finger_ < 0 && !mouse_held_) {
            ui_finger_ = e.finger;
            ui_pointer_ = w;
            ui_held_ = true;
            ui_pressed_ = true;
            ui_lifted_ = false;
        }
        return InputEffect::None;
    }
    case DeviceEventKind::FingerMove:
    case DeviceEventKind::FingerUp: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.device_id == e.finger; });
        // A finger that release_all has dropped may still send moves and an up; these no longer
        // match an entry and are ignored.
        if (it == fingers_.end()) return InputEffect::None;
        Vec2 w = finger_to_window(e.position);
        it->position = to_scene(w);
        bool up = e.kind == DeviceEventKind::FingerUp;
        if (up)
            queue.pointer_up(it->id, it->position);
        else
            queue.pointer_move(it->id, it->position);
        if (ui_finger_ == e.finger) {
            ui_pointer_ = w;
            if (up) {
                ui_held_ = false;
                ui_finger_ = -1;
                ui_lifted_ = true;
            }
        }
        // Erasing invalidates the iterator, so it comes after the last use of the entry.
        if (up) fingers_.erase(it);
        return InputEffect::None;
    }
    case DeviceEventKind::KeyDown:
    case DeviceEventKind::KeyUp: {
        bool down = e.kind == DeviceEventKind::KeyDown;
        ctrl_ = e.ctrl;
        shift_ = e.shift;
        alt_ = e.alt;
        super_ = e.super;
        if (down && e.scancode == scancode_escape) {
            // Escape never reaches the UI toolkit: either the scene has it (to end the app or
            // close what is open there) or it closes the list or the edit in front, which the
            // caller does itself.
            if (e.repeat) return InputEffect::None;
            if (ui_open) return InputEffect::CloseInUi;
            queue.escape();
            return InputEffect::None;
        }
        // The bounds check guards the array index below. Repeats add nothing, because the key is
        // already marked as held.
        if (e.scancode < 0 || e.scancode >= key_slots || e.repeat) return InputEffect::None;
        auto k = static_cast<std::size_t>(e.scancode);
        keys_held_[k] = down;
        // This mark outlives the key's release, so a tap that starts and ends between two UI
        // frames is still seen.
        if (down) keys_pressed_[k] = true;
        return InputEffect::None;
    }
    case DeviceEventKind::Text:
        ui_text_ += e.text;
        return InputEffect::None;
    case DeviceEventKind::FocusLost:
        release_all(queue);
        return InputEffect::None;
    }
    return InputEffect::None;
}

// Reading also consumes: a second call in the same frame would lose the clicks, wheel steps and
// text of the first. Held buttons, held keys and modifiers carry over.
UiInput InputTranslator::begin_ui_frame() {
    UiInput in;
    in.pointer = ui_pointer_;
    // For a press and release within one frame, this is true now and false in the next frame,
    // giving the UI a full click.
    in.pointer_down = ui_held_ || ui_pressed_;
    in.wheel = ui_wheel_;
    for (std::size_t k = 0; k < in.keys.size(); ++k) in.keys[k] = keys_held_[k] || keys_pressed_[k];
    in.ctrl = ctrl_;
    in.shift = shift_;
    in.alt = alt_;
    in.super = super_;
    in.text = std::move(ui_text_);
    // A moved-from string has no specified content, so it is emptied explicitly.
    ui_text_.clear();
    // A lifted finger is no pointer: once the UI has seen the release where it happened, the
    // pointer leaves the screen so that nothing stays hovered under where the finger was.
    if (ui_lifted_ && !in.pointer_down) {
        ui_pointer_ = {-1e6f, -1e6f};
        ui_lifted_ = false;
    }
    ui_pressed_ = false;
    ui_wheel_ = 0;
    keys_pressed_.fill(false);
    return in;
}

} // namespace tv::desktop
