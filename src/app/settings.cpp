#include "app/settings.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/menus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tv {

namespace {

namespace fs = std::filesystem;

// The shipped file, found from where the program itself is: <prefix>/share/trelvane beside
// <prefix>/bin for an installed program, and the same layout in the build tree (the build copies
// the file there). TRELVANE_DATA_DIR names another folder when set.
fs::path shipped_settings() {
    if (const char* dir = std::getenv("TRELVANE_DATA_DIR"); dir && *dir)
        return fs::path(dir) / "links.conf";
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().parent_path() / "share" / "trelvane" / "links.conf";
}

} // namespace

void apply_link_settings(Scene& scene, LinkFile shipped_from) {
    LinkSettings settings;
    std::vector<std::string> problems;
    const bool page = shipped_from == LinkFile::page_bundle;
    if (const fs::path shipped = shipped_settings(); !shipped.empty())
        read_link_settings(shipped, settings, problems, shipped_from);
    // A page has no user's folder of its own to read an override from.
    if (!page) read_link_settings(user_link_settings_path(), settings, problems);
    for (const std::string& p : problems) scene.log().write("link settings: " + p);
    Object* script = scene.find_any("Script(empty)");
    if (MainScript* ms = script ? script->get<MainScript>() : nullptr) {
        ms->feedback_address = settings.feedback_address;
        ms->store_package = settings.store_package;
        ms->privacy_policy_url = settings.privacy_policy_url;
        if (page) ms->store_page_url = settings.store_page_url;
    }
    if (page && settings.store_page_url.empty()) drop_rate_row(scene);
}

} // namespace tv
