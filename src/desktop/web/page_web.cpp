// The page's program: the window app's loop turned inside out for the browser, which calls one
// frame per animation frame (no blocking loop, so no ASYNCIFY), and the C side of the page's
// test interface and phone keyboard (web/page.js holds the JavaScript side).
//
// Owns: the page's frame, the canvas size, scripts run from the page, the phone keyboard's
// hidden input, saving preferences to the browser's storage and starting over on quit.
// Must not touch: the scene's content; like the window, it only feeds input and draws.
#include "desktop/desktop.h"
#include "desktop/frontend.h"
#include "desktop/gl/gl_surface.h"
#include "desktop/gl/read_back.h"
#include "desktop/input/sdl_events.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/widget.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace tv::desktop {

namespace {

// [SECTION] Calls into the page (web/page.js installs Module.page)

// clang-format off
EM_JS(void, page_first_frame, (), { Module.page.firstFrame(); });
EM_JS(void, page_script_done, (int id, int line, const char* error),
      { Module.page.scriptDone(id, line, error ? UTF8ToString(error) : null); });
EM_JS(void, page_keyboard,
      (int show, int numeric, const char* text, const char* field, const char* caption),
      { Module.page.keyboard(!!show, !!numeric, text ? UTF8ToString(text) : "",
                             field ? UTF8ToString(field) : "",
                             caption ? UTF8ToString(caption) : ""); });
EM_JS(void, page_announce, (const char* text), { Module.page.announce(UTF8ToString(text)); });
EM_JS(void, page_background, (float r, float g, float b), { Module.page.background(r, g, b); });
EM_JS(void, page_save_preferences, (), { Module.page.savePreferences(); });
EM_JS(void, page_start_over, (), { Module.page.startOver(); });
// clang-format on

// [SECTION] The page

struct Page {
    Page(Scene& s, PageScripts& p, std::unique_ptr<GlSurface> gl, std::unique_ptr<Frontend> ui)
        : scene(s), scripts(p), surface(std::move(gl)), frontend(std::move(ui)) {}

    Scene& scene;
    PageScripts& scripts;
    std::unique_ptr<GlSurface> surface;
    std::unique_ptr<Frontend> frontend;
    Vec2 size;
    double last_ms = 0;
    bool drew_first = false;
    bool quitting = false;
    bool keyboard_shown = false;
    Handle keyboard_field; ///< the field the keyboard was last shown for
    Color background{-1, -1, -1, -1};
    std::map<std::string, int> saved_prefs;
    std::vector<Scene::PictureDone> pictures; ///< asked for during a frame (an export)
    // What the screen reader was last told of, so that each is read once when it changes.
    int spoken_step = -1;
    std::string spoken_help, spoken_verdict;
};

// The one page: the browser calls back into it through the exported functions below.
Page* the_page = nullptr;

// Mouse positions come in the window's units (CSS pixels); the scene and the UI work in the
// drawable's pixels.
DeviceEvent to_drawable(DeviceEvent e, Vec2 scale) {
    switch (e.kind) {
    case DeviceEventKind::MouseDown:
    case DeviceEventKind::MouseUp:
    case DeviceEventKind::MouseMove:
        e.position = {e.position.x * scale.x, e.position.y * scale.y};
        e.motion = {e.motion.x * scale.x, e.motion.y * scale.y};
        return e;
    default:
        return e;
    }
}

void report(const std::optional<PageScripts::Finished>& finished) {
    if (!finished) return;
    page_script_done(finished->id, finished->line,
                     finished->error.empty() ? nullptr : finished->error.c_str());
}

std::string field_caption(const Object& field);

void follow_keyboard(Page& p) {
    Object* field = p.frontend->editing_field();
    const bool editing = field && field->widget;
    // A tap from one field straight into the next keeps the keyboard up, but the page must hear
    // of the new field: its text for the hidden input, and its place to keep clear of the keys.
    if (editing == p.keyboard_shown && (!editing || p.keyboard_field.get() == field)) return;
    p.keyboard_shown = editing;
    p.keyboard_field = editing ? field : nullptr;
    // The phone's number pad only where a plain number is all the field takes; names and fields
    // that also take other characters ("x") get the full keyboard.
    const bool plain_number =
        editing && field->widget->numeric && field->widget->also_accepts.empty();
    // The field's address lets the page keep it clear of the keyboard.
    if (editing)
        page_keyboard(1, plain_number ? 1 : 0, field->widget->text.c_str(),
                      object_address(p.scene, *field).c_str(), field_caption(*field).c_str());
    else
        page_keyboard(0, 0, nullptr, nullptr, nullptr);
}

// [SECTION] What a screen reader hears

/// What a field is called on the screen: the caption beside it in its row (the first text of
/// its parent that is not its own), else its placeholder.
std::string field_caption(const Object& field) {
    if (const Object* row = field.parent())
        for (const Object* o : row->children())
            if (o != &field && o->widget && o->widget->kind == WidgetKind::Label &&
                !o->widget->text.empty() && o->active_self())
                return o->widget->text;
    return field.widget ? field.widget->placeholder : "";
}

/// The page's live region reads the step the wizard moves to, a help message as it opens and
/// the results' verdict once a calculation gives one.
void follow_announcements(Page& p) {
    std::string say;
    const int step = p.scripts.wizard_step();
    if (step >= 0 && step != p.spoken_step) {
        p.spoken_step = step;
        say = "Step " + std::to_string(step + 1) + ": " + p.scripts.step_name(step);
    }
    const std::string help = p.scripts.open_help();
    if (help != p.spoken_help) {
        p.spoken_help = help;
        if (!help.empty()) say = help;
    }
    const std::string verdict = p.scripts.verdict();
    if (verdict != p.spoken_verdict) {
        p.spoken_verdict = verdict;
        if (!verdict.empty()) say = verdict;
    }
    if (!say.empty()) page_announce(say.c_str());
}

void follow_background(Page& p) {
    const Object* camera = p.scene.active_camera();
    if (!camera || !camera->camera) return;
    const Color c = camera->camera->background;
    if (c.r == p.background.r && c.g == p.background.g && c.b == p.background.b) return;
    p.background = c;
    page_background(c.r, c.g, c.b);
}

void save_changed_preferences(Page& p) {
    std::map<std::string, int> now = p.scene.prefs().all();
    if (now == p.saved_prefs) return;
    p.saved_prefs = std::move(now);
    page_save_preferences();
}

void frame(void*) {
    Page& p = *the_page;
    if (p.quitting) return;
    const double now_ms = emscripten_get_now();
    const float dt =
        static_cast<float>(std::clamp((now_ms - p.last_ms) / 1000.0, 0.0, longest_frame_seconds));
    p.last_ms = now_ms;

    const Vec2 window = p.surface->window_size();
    p.size = p.surface->drawable_size();
    const Vec2 scale{window.x > 0 ? p.size.x / window.x : 1,
                     window.y > 0 ? p.size.y / window.y : 1};
    poll_sdl_events(
        [&](const DeviceEvent& e) { p.frontend->feed(to_drawable(e, scale), p.size, p.scene); });
    if (p.size.x != p.scene.screen_size().x || p.size.y != p.scene.screen_size().y)
        p.scene.set_screen_size(p.size);

    // A script owns the clock while it runs: its actions step the headless frames, so that it
    // gives the same results as a headless run, and the page draws between its actions.
    if (p.scripts.running())
        report(p.scripts.step());
    else
        p.scene.frame(dt);
    save_changed_preferences(p);
    if (p.scene.quit_requested()) {
        p.quitting = true;
        page_start_over();
        return;
    }
    p.frontend->draw(p.scene, p.size, dt);
    if (!p.pictures.empty()) hand_over_picture(p.size, std::exchange(p.pictures, {}));
    follow_keyboard(p);
    follow_announcements(p);
    follow_background(p);
    if (!p.drew_first) {
        p.drew_first = true;
        page_first_frame();
    }
}

std::vector<std::string> lines_of(const char* text) {
    std::vector<std::string> out;
    std::stringstream in(text ? text : "");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

char* copy_for_page(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

} // namespace

void run_page(Scene& scene, PageScripts& scripts) {
    // Keys reach SDL only while the canvas has the focus; while a field is edited they go to
    // the hidden input instead, and from there to the field (once, not twice).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    std::string error;
    SurfaceOptions so;
    so.high_dpi = true;
    std::unique_ptr<GlSurface> surface = GlSurface::create(so, &error);
    if (!surface) {
        std::cerr << "trelvane: cannot draw in the page: " << error << '\n';
        return;
    }
    std::unique_ptr<Frontend> frontend = Frontend::create(&error);
    if (!frontend) {
        std::cerr << "trelvane: cannot draw in the page: " << error << '\n';
        return;
    }
    scene.set_platform_name("web");
    // Escape closes what is open instead: ending would start the page over and lose the problem.
    scene.set_can_end_app(false);
    static Page page(scene, scripts, std::move(surface), std::move(frontend));
    the_page = &page;
    page.size = page.surface->drawable_size();
    scene.set_screen_size(page.size);
    page.saved_prefs = scene.prefs().all();
    scene.set_picture_source(
        [](Scene::PictureDone done) { the_page->pictures.push_back(std::move(done)); });
    scene.begin();
    page.last_ms = emscripten_get_now();
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

namespace {

/// `objects`' names, one per line, each as trelvane_rect and scripts address it ("name", or
/// "name#k" for the k-th of that name).
char* names_for_page(const std::vector<const Object*>& objects) {
    std::string out;
    for (const Object* object : objects) out += object_address(the_page->scene, *object) + '\n';
    return copy_for_page(out);
}

/// The drawn controls a tap at their centre reaches: none under a dialog or a menu.
std::vector<const Object*> reachable_controls() {
    const Scene& scene = the_page->scene;
    const std::vector<ui::PlacedWidget> placed = ui::place_widgets(scene);
    std::vector<const Object*> out;
    for (const Object* control : the_page->frontend->drawn_controls())
        for (const ui::PlacedWidget& p : placed)
            if (p.object == control) {
                const auto [lo, hi] = p.hit_rect();
                if (ui::control_at(placed, {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}) == control)
                    out.push_back(control);
                break;
            }
    return out;
}

} // namespace

} // namespace tv::desktop

// [SECTION] Called by the page (web/page.js)

extern "C" {

// Every text below comes from the page on the heap, its length checked there against the two
// limits that follow: the stack a string would otherwise be copied onto is a few megabytes.

/// The longest script trelvane_run takes, and the longest list of names trelvane_dump and
/// trelvane_rect take, in bytes.
EMSCRIPTEN_KEEPALIVE int trelvane_longest_script() {
    return static_cast<int>(tv::desktop::the_page->scripts.longest_script());
}

/// The most characters the edited field takes from the hidden input.
EMSCRIPTEN_KEEPALIVE int trelvane_longest_field_text() {
    return static_cast<int>(tv::longest_field_text);
}

/// The hidden input held more than a field takes: the field keeps its text, and the help panel
/// says why.
EMSCRIPTEN_KEEPALIVE void trelvane_field_text_refused() {
    tv::desktop::the_page->scripts.show_help(std::string(tv::too_long_text_operation));
}

/// Queues an action script; the page hears of its end, under the page's `id`, through
/// Module.page.scriptDone (at once when the script does not parse).
EMSCRIPTEN_KEEPALIVE void trelvane_run(int id, const char* text) {
    using namespace tv::desktop;
    report(the_page->scripts.queue(id, text ? text : ""));
}

/// The headless dump of the current state as JSON text, with the children of the parents
/// named one per line. The caller frees it.
EMSCRIPTEN_KEEPALIVE char* trelvane_dump(const char* parents) {
    using namespace tv::desktop;
    return copy_for_page(the_page->scripts.dump(lines_of(parents)));
}

/// The named widget's rectangle as drawn in the last frame, "[x,y,width,height]" in canvas
/// pixels from the top left, or "null". The caller frees it.
EMSCRIPTEN_KEEPALIVE char* trelvane_rect(const char* name) {
    using namespace tv::desktop;
    const tv::Object* object = the_page->scripts.find(name ? name : "");
    std::optional<std::array<float, 4>> r;
    if (object) r = the_page->frontend->drawn_rect(*object);
    if (!r) return copy_for_page("null");
    std::ostringstream out;
    out << '[' << (*r)[0] << ',' << (*r)[1] << ',' << (*r)[2] << ',' << (*r)[3] << ']';
    return copy_for_page(out.str());
}

/// The 3D view's captions as drawn in the last frame, plates included:
/// "[[x,y,width,height],...]" in canvas pixels from the top left. The caller frees it.
EMSCRIPTEN_KEEPALIVE char* trelvane_captions() {
    using namespace tv::desktop;
    std::ostringstream out;
    out << '[';
    const char* comma = "";
    for (const std::array<float, 4>& r : the_page->frontend->drawn_captions()) {
        out << comma << '[' << r[0] << ',' << r[1] << ',' << r[2] << ',' << r[3] << ']';
        comma = ",";
    }
    out << ']';
    return copy_for_page(out.str());
}

/// The controls a person can use on the screen now.
EMSCRIPTEN_KEEPALIVE char* trelvane_controls() {
    return tv::desktop::names_for_page(tv::desktop::reachable_controls());
}

/// The name of wizard step `i` (0 to 8), as the step row shows it; the page names its arrows
/// with it. Not to be freed.
EMSCRIPTEN_KEEPALIVE const char* trelvane_step_name(int i) {
    return tv::desktop::the_page->scripts.step_name(i);
}

/// A screen reader pressed the arrow of step `i`: the same as a tap on it.
EMSCRIPTEN_KEEPALIVE void trelvane_step(int i) { tv::desktop::the_page->scripts.press_step(i); }

/// The widgets whose text did not fit them in the last frame.
EMSCRIPTEN_KEEPALIVE char* trelvane_crowded() {
    return tv::desktop::names_for_page(tv::desktop::the_page->frontend->crowded_texts());
}

/// The hidden input's text changed: it replaces the edited field's text.
EMSCRIPTEN_KEEPALIVE void trelvane_keyboard_text(const char* text) {
    tv::desktop::the_page->frontend->replace_edit_text(text ? text : "");
}

/// The keyboard's Done (enter, 1) or escape (2) in the hidden input.
EMSCRIPTEN_KEEPALIVE void trelvane_keyboard_key(int which) {
    using namespace tv::desktop;
    Page& p = *the_page;
    DeviceEvent e;
    e.scancode = which == 1 ? scancode_return : scancode_escape;
    for (DeviceEventKind kind : {DeviceEventKind::KeyDown, DeviceEventKind::KeyUp}) {
        e.kind = kind;
        p.frontend->feed(e, p.size, p.scene);
    }
}

} // extern "C"
