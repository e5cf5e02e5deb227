// trelvane: the window app, or a headless scripted run (see --help).
#include "app/headless.h"
#include "app/options.h"
#include "app/script.h"
#include "app/settings.h"
#include "platform/file_export.h"
#include "platform/prefs.h"
#include "platform/problem_shelf.h"
#include "platform/scene.h"
#include "platform/url_opener.h"
#include "platform/utf8.h"
#include "scene/app_scene.h"

#ifdef TRELVANE_HAVE_DESKTOP
#include "desktop/desktop.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

// Headless pictures: screenshots to files, and the pictures an export asks for. The GL context
// is made on the first picture only: runs without pictures never need it.
tv::ScreenshotFn offscreen_pictures(tv::Scene& scene, int width, int height) {
#ifdef TRELVANE_HAVE_DESKTOP
    auto renderer = std::make_shared<std::unique_ptr<tv::desktop::OffscreenRenderer>>();
    auto ready = [renderer, width, height](std::string* error) {
        if (!*renderer) *renderer = tv::desktop::OffscreenRenderer::create(width, height, error);
        return renderer->get();
    };
    scene.set_picture_source([ready, &scene](tv::Scene::PictureDone done) {
        std::string error, png;
        tv::desktop::OffscreenRenderer* r = ready(&error);
        const bool ok = r && r->picture(scene, &png, &error);
        done(ok, ok ? png : error);
    });
    return [ready](tv::Scene& s, const std::string& path, std::string* error) {
        tv::desktop::OffscreenRenderer* r = ready(error);
        return r && r->screenshot(s, path, error);
    };
#else
    (void)scene;
    (void)width;
    (void)height;
    return {};
#endif
}

// Exports go to the documents folder; with no home to find it in, every export says so.
std::shared_ptr<tv::FileExporter> documents_exporter() {
    return std::make_shared<tv::FolderExporter>(tv::trelvane_documents_folder().value_or(""));
}
// A private temporary folder (mode 0700), removed with its content when it goes out of scope.
class PrivateFolder {
  public:
    bool make() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return false;
        std::string pattern = (base / "trelvane-exercise-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return false;
        path_ = pattern;
        return true;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Whether --script names a replay. Only the start of a regular file is read here; anything else
// (a FIFO, a device, a folder) is left untouched for the run to refuse or read.
bool script_is_replay(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(256, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return tv::is_replay(std::string_view(start).substr(0, start.find('\n')));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tv::OptionsResult parsed = tv::parse_options(args);
    if (!parsed.error.empty()) {
        std::cerr << "trelvane: " << tv::printable(parsed.error) << "\n\n" << tv::usage_text();
        return 2;
    }
    const tv::Options& options = parsed.options;
    if (options.help) {
        std::cout << tv::usage_text();
        return 0;
    }

    PrivateFolder exercise_folder; // removed when main returns, whatever the run's outcome
    tv::Scene scene;
    scene.log().set_echo(!options.quiet);
    scene.set_screen_size({static_cast<float>(options.width), static_cast<float>(options.height)});
    auto log_line = [&scene](const std::string& line) { scene.log().write(line); };
    scene.set_prefs(std::make_shared<tv::PrefStore>(
        options.prefs ? std::filesystem::path(*options.prefs) : tv::PrefStore::default_path(),
        log_line));
    scene.set_url_opener(std::make_shared<tv::SystemUrlOpener>(log_line));
    scene.set_file_exporter(documents_exporter());
    scene.set_problem_shelf(
        std::make_shared<tv::FolderShelf>(tv::trelvane_documents_folder().value_or("")));
    if (options.seed) scene.random().seed(*options.seed);
    // A replay of the exerciser's events presses what it pressed: it must not reach the user's
    // mail app, browser, preferences or documents any more than the exerciser does.
    const bool replay = options.script && script_is_replay(*options.script);
    if (options.exercise || replay) {
        // Random presses must not write the user's preferences or open their mail app.
        // A fresh private folder each run, so that no earlier run's choices change this one.
        if ((!options.prefs || replay) && !exercise_folder.make()) {
            std::cerr << "trelvane: cannot make a temporary folder for the "
                      << (replay ? "replay's preferences and exports\n"
                                 : "exerciser's preferences\n");
            return 1;
        }
        if (!options.prefs)
            scene.set_prefs(
                std::make_shared<tv::PrefStore>(exercise_folder.path() / "preferences", log_line));
        scene.set_url_opener(std::make_shared<tv::RecordingUrlOpener>());
        if (replay)
            scene.set_file_exporter(std::make_shared<tv::FolderExporter>(
                (exercise_folder.path() / "exports").string()));
        else
            scene.set_file_exporter(std::make_shared<tv::RecordingExporter>());
        scene.set_problem_shelf(std::make_shared<tv::MemoryShelf>());
    }
    try {
        tv::build_app_scene(scene);
    } catch (const std::logic_error& e) {
        std::cerr << "trelvane: " << e.what() << "\n";
        return 1;
    }
    tv::apply_link_settings(scene);
    if (options.exercise) return tv::run_exercise(scene, options);

    bool headless = options.headless;
#ifdef TRELVANE_HAVE_DESKTOP
    if (!headless) {
        if (tv::desktop::display_available()) {
            tv::desktop::WindowOptions w;
            w.width = options.width;
            w.height = options.height;
            return tv::desktop::run_window(scene, w);
        }
        std::cerr << "trelvane: no display found, running headless; the first screen is drawn to "
                     "trelvane.png\n";
    }
#else
    if (!headless) std::cerr << "trelvane: built without the desktop libraries, running headless\n";
#endif
    tv::Options run = options;
    tv::ScreenshotFn pictures = offscreen_pictures(scene, options.width, options.height);
    if (!headless) {
        run.seconds = 4.0f;
        if (!run.screenshot && pictures) run.screenshot = "trelvane.png";
    }
    return tv::run_headless(scene, run, std::move(pictures));
}
