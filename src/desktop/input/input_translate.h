// Turning device events (mouse, fingers, keys, typed text) into the scene's input queue and
// into what the UI toolkit should see in its next frame. Pure: no SDL here, so it is tested
// directly; sdl_events.h makes DeviceEvents out of SDL events.
//
// Owns: the mouse-as-one-finger rule, finger ids, mouse axes, the escape rule, and holding a
// press (or a key) down for at least one UI frame when it was released within that frame.
// Must not touch: widgets (their events go through ui.h, from the UI pass) or any device API.
//
// Coordinates: device events carry window pixels from the top left (fingers: fractions of
// the window); the scene's queue gets pixels from the bottom left, y up.
#pragma once

#include "platform/input.h"
#include "platform/math.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tv::desktop {

/// Scan codes the translator cares about (USB HID usage ids, as SDL numbers them).
inline constexpr int scancode_return = 40;
inline constexpr int scancode_escape = 41;
inline constexpr int scancode_keypad_enter = 88;
inline constexpr int key_slots = 512;

enum class DeviceEventKind {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    Text,
    FocusLost, ///< the window lost the keyboard or the pointer: release everything held
};

struct DeviceEvent {
    DeviceEventKind kind = DeviceEventKind::MouseMove;
    Vec2 position;           ///< mouse: window pixels from the top left; finger: 0..1 of the window
    Vec2 motion;             ///< mouse moves: pixels moved since the last move (y down)
    bool from_touch = false; ///< a mouse event the system made up from a finger
    int button = 1;          ///< mouse button; 1 is the primary one
    std::int64_t finger = 0; ///< the device's finger id
    int scancode = 0;
    bool repeat = false; ///< a key held down long enough to repeat
    bool ctrl = false, shift = false, alt = false, super = false;
    std::string text; ///< typed text, UTF-8
    float wheel = 0;  ///< wheel steps, positive away from the user
};

/// What the UI toolkit sees in one frame.
struct UiInput {
    Vec2 pointer{-1e6f, -1e6f}; ///< window pixels from the top left
    bool pointer_down = false;
    float wheel = 0;
    std::array<bool, key_slots> keys{};
    bool ctrl = false, shift = false, alt = false, super = false;
    std::string text;
};

/// What the caller must do after an event, beyond what the translator did itself.
enum class InputEffect {
    None,
    CloseInUi, ///< close the open drop-down list, else drop the field's edit
};

class InputTranslator {
  public:
    /// Feeds one event for a window of `window` pixels. The primary mouse button acts as
    /// finger 0; fingers get ids 1, 2, ... in the order they touch (an id is reused once its
    /// finger is lifted); mouse events made up from fingers are ignored, since the finger
    /// events carry the touch. Mouse movement goes to the mouse axes as pixels x 0.1 (x right,
    /// y up). The escape key goes to the queue unless a text field is being edited or a
    /// drop-down's list is open (`ui_open`): then it only asks the caller to close that
    /// (CloseInUi), so that escape never throws away more than the thing in front.
    InputEffect feed(const DeviceEvent& event, Vec2 window, InputQueue& queue, bool ui_open);

    /// The UI's input for the frame that begins now. A press released within the last frame
    /// is still reported down once, so that the UI sees every click; the same holds for keys.
    /// After a finger that drove the pointer is lifted and the UI has seen it up, the pointer
    /// moves off the screen (a finger hovers nothing).
    UiInput begin_ui_frame();

    bool mouse_held() const { return mouse_held_; }
    int fingers_down() const { return static_cast<int>(fingers_.size()); }

  private:
    struct Finger {
        std::int64_t device_id;
        int id;
        Vec2 position; ///< scene pixels, y up
    };
    int finger_id(std::int64_t device_id) const;
    int free_finger_id() const;
    void release_all(InputQueue& queue);

    std::vector<Finger> fingers_;
    bool mouse_held_ = false;
    Vec2 mouse_scene_; ///< last mouse position, scene pixels
    // UI side.
    Vec2 ui_pointer_{-1e6f, -1e6f};
    bool ui_held_ = false;        ///< physically held now
    bool ui_pressed_ = false;     ///< went down since the last UI frame
    std::int64_t ui_finger_ = -1; ///< the finger that drives the UI pointer, or -1
    bool ui_lifted_ = false;      ///< that finger was lifted; the pointer goes once the UI saw it
    float ui_wheel_ = 0;
    std::array<bool, key_slots> keys_held_{};
    std::array<bool, key_slots> keys_pressed_{};
    bool ctrl_ = false, shift_ = false, alt_ = false, super_ = false;
    std::string ui_text_;
};

} // namespace tv::desktop
