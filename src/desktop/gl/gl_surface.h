// An SDL window with an OpenGL 3.3 core context: a visible, resizable window on a display, or
// a hidden one on SDL's offscreen driver (EGL, no display needed) for pictures and tests.
//
// Owns: starting SDL's video subsystem and GL library (kept to the end of the process once a
// surface was made), the window and its GL context, and the vsync choice.
// Must not touch: anything drawn into it, or the scene.
#pragma once

#include "platform/math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace tv::desktop {

struct SurfaceOptions {
    int width = 540;  ///< pixels
    int height = 960; ///< pixels
    std::string title = "Trelvane";
    bool offscreen = false; ///< hidden window on the offscreen driver instead of a real one
    bool high_dpi = false;  ///< a drawable of the display's pixels, not the window's units
};

class GlSurface {
  public:
    /// Opens the window and makes its context current. nullptr with the reason in `error` on
    /// failure.
    static std::unique_ptr<GlSurface> create(const SurfaceOptions& options, std::string* error);
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    /// The size of the drawable in pixels.
    Vec2 drawable_size() const;
    /// The size of the window in its own units (those of mouse positions); the drawable's
    /// size where the window is not high-DPI.
    Vec2 window_size() const;
    void make_current() const;
    /// Shows the frame just drawn (waits for the display's refresh where vsync is on).
    void swap() const;
    /// Waits until the GPU has finished everything issued so far (for timings).
    void finish() const;
    bool vsync() const { return vsync_; }
    /// Refresh rate of the window's display in Hz; 60 when unknown.
    float refresh_rate() const;
    /// Starts or stops the system's text input (on-screen keyboards, input methods).
    void set_text_input(bool on);
    /// SDL's id of the window.
    unsigned window_id() const;

  private:
    GlSurface() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool text_input_ = true;
};

/// True when SDL's video subsystem runs on a driver that shows windows on a display (not its
/// offscreen or dummy drivers).
bool video_driver_has_display();

/// Points XDG_RUNTIME_DIR at a private temporary folder when it is unset, which keeps the
/// display libraries from probing for a Wayland session (and warning) on machines without one.
void ensure_runtime_dir();

} // namespace tv::desktop
