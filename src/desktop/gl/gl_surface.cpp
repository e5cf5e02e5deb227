#include "desktop/gl/gl_surface.h"

#include "desktop/gl/gl_api.h"
#include "desktop/gl/gl_target.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tv::desktop {

void ensure_runtime_dir() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current) return;
    std::error_code ec;
    auto dir =
        std::filesystem::temp_directory_path(ec) / ("trelvane-runtime-" + std::to_string(getuid()));
    std::filesystem::create_directories(dir, ec);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (!ec) setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
}

bool video_driver_has_display() {
    const char* name = SDL_GetCurrentVideoDriver();
    if (!name) return false;
    for (const char* headless : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(name, headless) == 0) return false;
    return true;
}

namespace {

/// Starts SDL's video subsystem and its GL library, and keeps both for the rest of the
/// process: Mesa leaks a little each time its driver is unloaded, and loading it again for
/// the next surface would cost as much as the first time.
bool start_video(bool offscreen, std::string* error) {
    bool first = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (first) ensure_runtime_dir();
    if (offscreen && first) {
        // Overrides SDL_VIDEODRIVER from the environment too: pictures must not depend on it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen && first) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed) {
        if (error) *error = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("no OpenGL library: ") + SDL_GetError();
        return false;
    }
    return true;
}

void set_attributes() {
    SDL_GL_ResetAttributes();
    request_gl_context();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int samples = window_samples();
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

/// Shrinks a window that would not fit the display, keeping its proportions.
void fit_to_display(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    double k = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.92 / height});
    width = static_cast<int>(std::lround(width * k));
    height = static_cast<int>(std::lround(height * k));
}

} // namespace

std::unique_ptr<GlSurface> GlSurface::create(const SurfaceOptions& options, std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "the window size must be positive";
        return nullptr;
    }
    if (!start_video(options.offscreen, error)) return nullptr;
    // Without a display SDL falls back to its offscreen driver: a window there would be seen
    // by no one, and the app would run on unseen.
    if (!options.offscreen && !video_driver_has_display()) {
        if (error)
            *error = "there is no display to open it on (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    std::unique_ptr<GlSurface> s(new GlSurface());
    int width = options.width, height = options.height;
    if (!options.offscreen) fit_to_display(width, height);
    Uint32 flags =
        SDL_WINDOW_OPENGL | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    if (options.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Multisampling happens in the renderer's own targets, so the window's buffer needs none.
    set_attributes();
    s->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s->window_) {
        if (error) *error = std::string("the window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    s->context_ = SDL_GL_CreateContext(s->window_);
    if (!s->context_) {
        if (error) *error = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(s->window_, s->context_);
    if (!gl_context_usable(error)) return nullptr;
    if (!options.offscreen)
        s->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    s->set_text_input(false);
    return s;
}

GlSurface::~GlSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 GlSurface::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GlSurface::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlSurface::make_current() const { SDL_GL_MakeCurrent(window_, context_); }

void GlSurface::swap() const { SDL_GL_SwapWindow(window_); }

void GlSurface::finish() const { glFinish(); }

float GlSurface::refresh_rate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<float>(mode.refresh_rate);
    return 60;
}

void GlSurface::set_text_input(bool on) {
    if (on == text_input_) return;
    text_input_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

unsigned GlSurface::window_id() const { return SDL_GetWindowID(window_); }

} // namespace tv::desktop
