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

// The shipped file: next to an installed program (../share/trelvane), else in the source tree
// the program was built from. TRELVANE_DATA_DIR points elsewhere when set.
fs::path shipped_settings() {
    if (const char* dir = std::getenv("TRELVANE_DATA_DIR"); dir && *dir) return fs::path(dir) / "links.conf";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "trelvane" / "links.conf";
        if (fs::exists(installed, ec)) return installed;
    }
    return fs::path(TRELVANE_SOURCE_DIR) / "data" / "links.conf";
}

} // namespace

void apply_link_settings(Scene& scene) {
    LinkSettings settings;
    std::vector<std::string> problems;
    read_link_settings(shipped_settings(), settings, problems);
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
