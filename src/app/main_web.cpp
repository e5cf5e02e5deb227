// trelvane in the browser: the same scene as the window app, in the page's canvas. The page's
// script (web/page.js) mounts the browser's storage at /prefs before this starts.
#include "app/page_scripts_web.h"
#include "app/settings.h"
#include "desktop/desktop.h"
#include "desktop/files/download_exporter.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/url_opener.h"
#include "platform/utf8.h"
#include "scene/app_scene.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

int main() {
    // The settings that ship with the app are preloaded at /data.
    setenv("TRELVANE_DATA_DIR", "/data", 1);
    static tv::Scene scene; // lives on after main returns: the browser runs the frames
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
    tv::build_app_scene(scene);
    tv::apply_link_settings(scene, tv::LinkFile::page_bundle);
    static tv::AppPageScripts scripts(scene);
    tv::desktop::run_page(scene, scripts);
    return 0;
}
