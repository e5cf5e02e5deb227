// The settings of the app's three links: the feedback address, the store package identifier
// and the privacy-policy page, and optionally the store page's web address for a platform
// without the store app (the browser). A file that ships with the app gives them; a file of the
// same form in the user's configuration directory can override each.
//
// Owns: reading and checking the settings files.
// Must not touch: opening links (links.cpp) or any other configuration.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

struct LinkSettings {
    std::string feedback_address = "feedback@example.org";
    std::string store_package = "org.example.trelvane";
    std::string privacy_policy_url = "https://example.org/trelvane/privacy";
    std::string store_page_url; ///< the store page as a web address; none unless a file gives it
};

/// Where a links file comes from, which decides whether its owner is checked.
enum class LinkFile {
    on_disk,     ///< a file on the user's machine, which others might have written
    page_bundle, ///< the web page's own file, packed into it: no one else can change it
};

/// Reads `key = value` lines (`#` comments) over `settings`; a value that is not of its
/// setting's form is refused with a line in `problems` and the earlier value kept, since the
/// address and the package go into URLs as they are. Only a regular file of at most 64 KB is
/// read; a file `on_disk` must also be owned by this user or root and writable by no one else
/// (the browser's in-memory files belong to everyone, so the page's own file skips that check);
/// otherwise the whole file is refused with a line in `problems`. A line longer than 4 KB is
/// refused by itself. A missing file changes nothing and is no problem.
void read_link_settings(const std::filesystem::path& file, LinkSettings& settings,
                        std::vector<std::string>& problems, LinkFile from = LinkFile::on_disk);

/// The user's override file: $XDG_CONFIG_HOME/trelvane/links.conf or ~/.config/trelvane/links.conf.
std::filesystem::path user_link_settings_path();

bool valid_feedback_address(const std::string& s);
bool valid_store_package(const std::string& s);
bool valid_web_address(const std::string& s);

} // namespace tv
