// trelvane in the browser: the same scene as the window app, in the page's canvas. The page's
// script (web/page.js) mounts the browser's storage at /prefs before this starts, and hands
// over a problem of the page's link once the app runs.
#include "app/page_scripts_web.h"
#include "app/settings.h"
#include "desktop/desktop.h"
#include "desktop/files/download_exporter.h"
#include "desktop/web/problems.h"
#include "model/main_script.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/url_opener.h"
#include "platform/utf8.h"
#include "scene/app_scene.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

tv::Scene* page_scene = nullptr; ///< the scene whose controller hears what the page hands back

tv::MainScript* controller() {
    tv::Object* o = page_scene ? page_scene->find("Script(empty)") : nullptr;
    return o ? o->get<tv::MainScript>() : nullptr;
}

} // namespace

// [SECTION] Called by the page (web/page.js)

extern "C" {

/// A problem the page read from a picked file or a link: its text, or the fault that kept it
/// from being read (the page checks a file's size before reading it). `source` names it in
/// messages.
EMSCRIPTEN_KEEPALIVE void trelvane_open_problem(const char* source, const char* text,
                                                const char* fault) {
    if (tv::MainScript* ms = controller())
        ms->open_passed_problem({source ? source : "", text ? text : "", fault ? fault : ""});
}

/// The page copied the share link (`error` empty), or says why it could not.
EMSCRIPTEN_KEEPALIVE void trelvane_problem_link_handed_on(const char* error) {
    if (tv::MainScript* ms = controller()) ms->problem_link_handed_on(error ? error : "");
}

} // extern "C"

int main() {
    // The settings that ship with the app are preloaded at /data.
    setenv("TRELVANE_DATA_DIR", "/data", 1);
    static tv::Scene scene; // lives on after main returns: the browser runs the frames
    page_scene = &scene;
    scene.log().set_echo(false);
    scene.set_screen_size({540, 960});
    // The log's every line would flood the console (each tap is one); a problem with the stored
    // preferences is worth a warning there, as the desktop app writes it to its terminal.
    scene.set_prefs(
        std::make_shared<tv::PrefStore>("/prefs/preferences", [](const std::string& line) {
            scene.log().write(line);
            std::cerr << tv::printable(line) << '\n';
        }));
    scene.set_url_opener(std::make_shared<tv::SystemUrlOpener>(
        [](const std::string& line) { scene.log().write(line); }));
    // Exports become downloads.
    scene.set_file_exporter(std::make_shared<tv::desktop::DownloadExporter>());
    // Problems kept in the page's storage, opened from a file, passed on as a link.
    scene.set_problem_shelf(tv::desktop::make_browser_shelf());
    scene.set_problem_passing(tv::desktop::make_page_problem_passing());
    tv::build_app_scene(scene);
    tv::apply_link_settings(scene, tv::LinkFile::page_bundle);
    static tv::AppPageScripts scripts(scene);
    tv::desktop::run_page(scene, scripts);
    return 0;
}
