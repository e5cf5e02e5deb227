// Reading SDL's event queue: device events for the input translator, and the few window
// events the loop itself acts on.
//
// Owns: the mapping from SDL events to DeviceEvents.
// Must not touch: the scene or the UI (the caller feeds the events on).
#pragma once

#include "desktop/input/input_translate.h"

#include <functional>

namespace tv::desktop {

struct WindowSignals {
    bool quit = false;    ///< the window was closed or the system asked the app to end
    bool resized = false; ///< the window's size changed
};

/// Takes every pending SDL event off the queue; device events go to `on_event`.
WindowSignals poll_sdl_events(const std::function<void(const DeviceEvent&)>& on_event);

/// Puts a primary-button mouse event (MouseDown, MouseUp or MouseMove) at `window_position`
/// (pixels from the top left) into SDL's queue, as if the user had done it; for scripted
/// runs and tests. False when SDL refuses the event.
bool push_mouse_event(DeviceEventKind kind, Vec2 window_position);

} // namespace tv::desktop
