/*
 * Drains SDL's queue and translates what the input translator understands into DeviceEvents, in
 * the order SDL delivers them. Quit and resize are gathered into flags for the caller instead,
 * while lost focus travels as a device event. push_mouse_event goes the other way: what it queues
 * comes back through the next poll on the same path as real input.
 */
#include "desktop/input/sdl_events.h"

#include <SDL.h>

#include <optional>

namespace tv::desktop {

// The translator has its own copies of these codes because it does not include SDL. A mismatch
// stops the build here instead of mixing up keys at run time.
static_assert(SDL_SCANCODE_RETURN == scancode_return);
static_assert(SDL_SCANCODE_ESCAPE == scancode_escape);
static_assert(SDL_SCANCODE_KP_ENTER == scancode_keypad_enter);
// Lets every SDL scan code index the translator's key arrays.
static_assert(SDL_NUM_SCANCODES <= key_slots);

namespace {

void set_modifiers(DeviceEvent& d, Uint16 mod) {
    d.ctrl = (mod & KMOD_CTRL) != 0;
    d.shift = (mod & KMOD_SHIFT) != 0;
    d.alt = (mod & KMOD_ALT) != 0;
    d.super = (mod & KMOD_GUI) != 0;
}

// Gives no value for events the translator has no use for. Fields that an event kind does not set
// keep the defaults of DeviceEvent.
std::optional<DeviceEvent> device_event(const SDL_Event& e) {
    DeviceEvent d;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        d.kind = DeviceEventKind::MouseMove;
        d.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        d.motion = {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        // SDL can produce mouse events from touches and marks them with this id. The translator
        // drops them, as the finger events already report the same touch.
        d.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
        return d;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        d.kind =
            e.type == SDL_MOUSEBUTTONDOWN ? DeviceEventKind::MouseDown : DeviceEventKind::MouseUp;
        d.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        d.button = e.button.button; // SDL numbers the primary (left) button 1 too
        d.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
        return d;
    case SDL_MOUSEWHEEL:
        d.kind = DeviceEventKind::MouseWheel;
        d.wheel = e.wheel.preciseY;
        d.from_touch = e.wheel.which == SDL_TOUCH_MOUSEID;
        return d;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        d.kind = e.type == SDL_FINGERDOWN ? DeviceEventKind::FingerDown
                 : e.type == SDL_FINGERUP ? DeviceEventKind::FingerUp
                                          : DeviceEventKind::FingerMove;
        // SDL gives finger positions as fractions of the window, unlike the mouse's pixels; the
        // translator does the scaling.
        d.position = {e.tfinger.x, e.tfinger.y};
        d.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        return d;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        d.kind = e.type == SDL_KEYDOWN ? DeviceEventKind::KeyDown : DeviceEventKind::KeyUp;
        d.scancode = static_cast<int>(e.key.keysym.scancode);
        d.repeat = e.key.repeat != 0;
        set_modifiers(d, e.key.keysym.mod);
        return d;
    case SDL_TEXTINPUT:
        d.kind = DeviceEventKind::Text;
        // Copies the text out of the event, whose buffer is reused by the next poll.
        d.text = e.text.text;
        return d;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            d.kind = DeviceEventKind::FocusLost;
            return d;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Both flags are sticky for the whole drain, so several resizes in one batch are reported as one.
// The callback runs inside the loop, so events it pushes can be picked up by the same call.
WindowSignals poll_sdl_events(const std::function<void(const DeviceEvent&)>& on_event) {
    WindowSignals signals;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) signals.quit = true;
        if (e.type == SDL_WINDOWEVENT) {
            // Closing the window counts as quitting, even if SDL has not sent SDL_QUIT.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) signals.quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) signals.resized = true;
        }
        if (auto d = device_event(e)) on_event(*d);
    }
    return signals;
}

// Supports the three kinds that have a case below; other kinds return false without touching the
// queue.
bool push_mouse_event(DeviceEventKind kind, Vec2 window_position) {
    // Zeroing also leaves the mouse id at 0, which is not the touch id, so the translator does not
    // discard the event. The relative motion stays 0 too: a pushed move shifts the pointer but not
    // the mouse axes.
    SDL_Event e{};
    // SDL's mouse coordinates are whole pixels here, so fractions are cut off: 12.7 becomes 12.
    auto x = static_cast<Sint32>(window_position.x), y = static_cast<Sint32>(window_position.y);
    switch (kind) {
    case DeviceEventKind::MouseMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        break;
    case DeviceEventKind::MouseDown:
    case DeviceEventKind::MouseUp:
        e.type = kind == DeviceEventKind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == DeviceEventKind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        break;
    default:
        return false;
    }
    // SDL returns 1 when the event was queued, 0 when an event filter dropped it and a negative
    // number on error.
    return SDL_PushEvent(&e) == 1;
}

} // namespace tv::desktop
