/*
 * Runs the app in a desktop window through one blocking loop: SDL events go to the frontend, the
 * scene advances by the time of the last frame, and the frontend draws it before the swap. The
 * loop ends when the scene asks to quit or the window is closed. The surface is made before the
 * frontend and so outlives it on the way out. A separate probe tells whether a display is there at
 * all.
 */
#include "desktop/desktop.h"
#include "desktop/frontend.h"
#include "desktop/gl/gl_surface.h"
#include "desktop/gl/read_back.h"
#include "desktop/input/sdl_events.h"
#include "platform/scene.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace tv::desktop {

namespace {

// A variable set to the empty string counts as not set.
bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

// Leaves SDL's video as it found it: if it already runs, only the driver is asked; otherwise it is
// started for the question and stopped again.
bool display_available() {
    if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return video_driver_has_display();
    ensure_runtime_dir();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool ok = video_driver_has_display();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int run_window(Scene& scene, const WindowOptions& options) {
    // A click that focuses the window should also press what it lands on.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::string error;
    SurfaceOptions so;
    so.width = options.width;
    so.height = options.height;
    so.title = options.title;
    std::unique_ptr<GlSurface> surface = GlSurface::create(so, &error);
    if (!surface) {
        std::cerr << "trelvane: cannot open the window: " << error << '\n';
        return 1;
    }
    std::unique_ptr<Frontend> frontend = Frontend::create(&error);
    if (!frontend) {
        std::cerr << "trelvane: cannot draw in the window: " << error << '\n';
        return 1;
    }

    scene.set_platform_name("linux-desktop");
    Vec2 size = surface->drawable_size();
    scene.set_screen_size(size);
    // Starting an already begun scene again starts nothing twice; it only lays out canvases.
    scene.begin();

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 Hz this is 16.7 ms; a rate reported as 0 gives 1/24 s instead of a division by zero.
    const double frame_target = 1.0 / std::max(24.0f, surface->refresh_rate());
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = frame_target;
    // Pictures asked for during a frame (an export) are read from that frame's drawing.
    std::vector<Scene::PictureDone> pictures;
    scene.set_picture_source(
        [&pictures](Scene::PictureDone done) { pictures.push_back(std::move(done)); });
    while (!scene.quit_requested()) {
        WindowSignals signals =
            poll_sdl_events([&](const DeviceEvent& e) { frontend->feed(e, size, scene); });
        if (signals.quit) {
            scene.quit();
            break;
        }
        Vec2 now_size = surface->drawable_size();
        if (now_size.x != size.x || now_size.y != size.y) {
            size = now_size;
            scene.set_screen_size(size);
        }

        scene.frame(static_cast<float>(dt));
        if (scene.quit_requested()) break;
        frontend->draw(scene, size, static_cast<float>(dt));
        // Read before the swap, after which the back buffer's content is undefined. The exchange
        // empties the list first, so a request made while pictures are handed over waits for the
        // next frame.
        if (!pictures.empty()) hand_over_picture(size, std::exchange(pictures, {}));
        surface->set_text_input(frontend->editing_text());
        surface->swap();

        // Where the swap does not wait for the display (no vsync, virtual displays), wait here.
        Uint64 now = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(now - last) / frequency;
        // At a 16.7 ms target with 10 ms spent this sleeps 6 ms, as SDL_Delay takes whole
        // milliseconds; less than 2 ms left is not slept.
        if (spent < frame_target - 0.002) {
            SDL_Delay(static_cast<Uint32>((frame_target - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
        dt = std::min(longest_frame_seconds, static_cast<double>(now - last) / frequency);
        last = now;
    }
    // The source refers to the local list above, so it must be gone before this function returns.
    scene.set_picture_source({});
    return 0;
}

} // namespace tv::desktop
