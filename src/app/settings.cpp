#include "app/settings.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "shell/link_settings.h"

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

void apply_link_settings(Scene& scene) {
    LinkSettings settings;
    std::vector<std::string> problems;
    if (const fs::path shipped = shipped_settings(); !shipped.empty())
        read_link_settings(shipped, settings, problems);
    read_link_settings(user_link_settings_path(), settings, problems);
    for (const std::string& p : problems) scene.log().write("link settings: " + p);
    Object* script = scene.find_any("Script(empty)");
    if (MainScript* ms = script ? script->get<MainScript>() : nullptr) {
        ms->feedback_address = settings.feedback_address;
        ms->store_package = settings.store_package;
        ms->privacy_policy_url = settings.privacy_policy_url;
    }
}

} // namespace tv
