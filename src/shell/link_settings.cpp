/*
 * Reads the app's link settings from a text file of key = value lines and checks each value by the
 * rule for its key before storing it. A refused file or line adds a message to the caller's list
 * and leaves the settings as they were, so reading goes on with what is valid. Calls may follow
 * one another on the same settings, where a later valid value replaces an earlier one.
 */
#include "shell/link_settings.h"

#include "platform/prefs.h"
#include "platform/safe_file.h"

#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

// Dropping "\r" lets files with Windows line ends work. Spaces inside stay: " a b\r" gives "a b".
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Only ASCII letters and digits pass, besides the characters in extra. An empty string fails,
// which is how an empty value gets refused.
bool all_of(const std::string& s, const char* extra) {
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        for (const char* e = extra; *e && !ok; ++e) ok = c == *e;
        if (!ok) return false;
    }
    return !s.empty();
}

} // namespace

bool valid_feedback_address(const std::string& s) {
    // The address goes into the mail URL unescaped: letters, digits and ._+- before one @,
    // letters, digits and .- after it (no %, which would let an escape through).
    auto at = s.find('@');
    // The test for npos must come first, since at + 1 would wrap round to 0.
    return at != std::string::npos && at > 0 && at + 1 < s.size() &&
           s.find('@', at + 1) == std::string::npos && all_of(s.substr(0, at), "._+-") &&
           all_of(s.substr(at + 1), ".-");
}

bool valid_store_package(const std::string& s) { return s.size() <= 200 && all_of(s, "._"); }

bool valid_web_address(const std::string& s) {
    if (s.size() > 2000) return false;
    // rfind from position 0 can match only at the start, so this is a prefix test. It is
    // case-sensitive.
    if (s.rfind("https://", 0) != 0 && s.rfind("http://", 0) != 0) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c >= 127) return false;
    return true;
}

namespace {

// A links file holds three short lines; anything near these sizes is not one.
constexpr std::size_t largest_file = 64 * 1024;
constexpr std::size_t longest_line = 4 * 1024;

// A file that someone else could have written must not choose where the app's links lead.
bool trusted(const FileRead& read) {
    const bool owner_ok = read.owner == static_cast<unsigned>(::geteuid()) || read.owner == 0;
    // Mode 0644 passes; 0664 fails, because its group write bit is set.
    return owner_ok && (read.mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

void read_link_settings(const std::filesystem::path& file, LinkSettings& settings,
                        std::vector<std::string>& problems, LinkFile from) {
    const FileRead read = read_regular_file(file, largest_file);
    // A missing file is normal and goes unreported, unlike one that cannot be read.
    if (read.status == FileRead::Status::missing) return;
    if (!read.ok()) {
        problems.push_back(read.error + "; its settings are not used");
        return;
    }
    if (from == LinkFile::on_disk && !trusted(read)) {
        problems.push_back(
            file.string() +
            " is not used: it must belong to you or to root and be writable by no one else");
        return;
    }
    std::string_view text = read.text;
    // n also counts blank, comment and refused lines, so the number in a message matches the one
    // an editor shows.
    for (int n = 1; !text.empty(); ++n) {
        const std::size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string where = file.string() + ":" + std::to_string(n) + ": ";
        if (line.size() > longest_line) {
            problems.push_back(where + "line longer than " + std::to_string(longest_line) +
                               " bytes");
            continue;
        }
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Splitting at the first "=" keeps later ones in the value: "a = b=c" gives "a" and "b=c".
        auto eq = t.find('=');
        if (eq == std::string::npos) {
            problems.push_back(where + "expected key = value");
            continue;
        }
        std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
        auto refuse = [&] { problems.push_back(where + key + " is not valid"); };
        if (key == "feedback_address") {
            if (valid_feedback_address(value))
                settings.feedback_address = value;
            else
                refuse();
        } else if (key == "store_package") {
            if (valid_store_package(value))
                settings.store_package = value;
            else
                refuse();
        } else if (key == "privacy_policy_url") {
            if (valid_web_address(value))
                settings.privacy_policy_url = value;
            else
                refuse();
        } else if (key == "store_page_url") {
            if (valid_web_address(value))
                settings.store_page_url = value;
            else
                refuse();
        } else {
            problems.push_back(where + "unknown setting " + key);
        }
    }
}

// Without a configuration folder the result is a bare file name, relative to the working
// directory.
std::filesystem::path user_link_settings_path() {
    if (auto config = user_config_folder()) return *config / "trelvane" / "links.conf";
    return "trelvane-links.conf";
}

} // namespace tv
