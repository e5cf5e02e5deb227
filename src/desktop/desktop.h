// The desktop front end: a window on a real display, or offscreen pictures with no display.
//
// Owns: the only doors from the app into SDL2, OpenGL and Dear ImGui (everything behind them
// lives in this folder).
// Must not touch: the scene's content. Drawing reads the scene; user actions enter it only
// through the input queue, the ui:: events and the screen size.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class Object;
class Scene;

namespace desktop {

struct FrontendParts;

struct WindowOptions {
    int width = 540;  ///< window width in pixels (portrait 9:16 by default)
    int height = 960; ///< window height in pixels
    std::string title = "Trelvane";
};

/// True when SDL can open a window on a real display (DISPLAY or WAYLAND_DISPLAY set and SDL
/// video init works).
bool display_available();

/// Opens a resizable portrait window, sets the scene's screen size (following resizes) and
/// platform name "linux-desktop", calls scene.begin() if it has not begun, then runs frames at
/// the display's rate (vsync) with the real frame time, drawing after each scene.frame(dt),
/// until scene.quit_requested() or the window is closed. Returns a process exit code (0 fine,
/// 1 when the window or its GL context cannot be made; the reason goes to stderr).
int run_window(Scene& scene, const WindowOptions& options);

/// The action scripts the page runs for its test interface, run by the app layer (which owns
/// the script runner and the dump), and what the page tells a screen reader of the wizard and
/// the help panel: the app layer reads them from the controller, which this folder never sees.
class PageScripts {
  public:
    struct Finished {
        int id = 0;
        int line = 0;      ///< the failing line, 0 when the script ran to its end
        std::string error; ///< empty when it ran to its end
    };
    virtual ~PageScripts() = default;
    /// Queues the script `text` under the page's `id`; a script that does not parse (or holds
    /// no action) is finished at once.
    virtual std::optional<Finished> queue(int id, const std::string& text) = 0;
    /// True while a queued script waits to run: it owns the clock then.
    virtual bool running() const = 0;
    /// Runs the next action of the first script (its frames are the fixed headless ones);
    /// the script, when this ended it.
    virtual std::optional<Finished> step() = 0;
    /// The headless dump as JSON text, with the children of `parents`.
    virtual std::string dump(const std::vector<std::string>& parents) = 0;
    /// The active object a script would address as `path` ("name", "a/b", "name#k"), or null.
    virtual const Object* find(const std::string& path) const = 0;
    /// The longest script `queue` takes, in bytes: what a headless run takes from a file.
    virtual std::size_t longest_script() const = 0;
    /// Shows the help panel's message of help operation `operation` (e.g. "texttoolong").
    virtual void show_help(const std::string& operation) = 0;
    /// The wizard step shown (0 to 8), or -1 while the wizard is not on the screen.
    virtual int wizard_step() const = 0;
    /// The name of wizard step `i` as the step row shows it; "" for any other index.
    virtual const char* step_name(int i) const = 0;
    /// Presses the arrow of wizard step `i`, as a tap on it does; nothing for any other index.
    virtual void press_step(int i) = 0;
    /// The open help message as "header. text", or "" while the help panel is closed.
    virtual std::string open_help() const = 0;
    /// The results summary's verdict line while it shows, or "" (also while it reads "-").
    virtual std::string verdict() const = 0;
};

/// The browser build's counterpart of run_window: draws into the page's canvas at its size
/// times devicePixelRatio, runs one frame per browser frame and answers the page's test
/// interface with `scripts` (web/page_web.cpp). Never returns: the page owns the program from
/// then on. When the app asks to quit, the page starts again from its start page, since a page
/// cannot close itself.
void run_page(Scene& scene, PageScripts& scripts);

/// Renders scenes offscreen with no display (SDL's offscreen driver, EGL on Mesa llvmpipe).
class OffscreenRenderer {
  public:
    /// A renderer of `width` x `height` pixels; nullptr with a message in `error` when no GL
    /// context can be made.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, std::string* error);
    /// Draws the scene's current state (3D + UI) and writes a PNG with alpha 255. False with a
    /// message in `error` on failure.
    bool screenshot(Scene& scene, const std::string& png_path, std::string* error);
    /// The same picture as PNG bytes in `png`.
    bool picture(Scene& scene, std::string* png, std::string* error);
    ~OffscreenRenderer();

    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  private:
    explicit OffscreenRenderer(std::unique_ptr<FrontendParts> parts);
    std::unique_ptr<FrontendParts> parts_;
};

} // namespace desktop
} // namespace tv
