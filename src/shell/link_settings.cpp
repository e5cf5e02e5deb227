#include "shell/link_settings.h"

#include <cstdlib>
#include <fstream>

namespace tv {

namespace {

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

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
    return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string::npos &&
           all_of(s.substr(0, at), "._+-") && all_of(s.substr(at + 1), ".-");
}

bool valid_store_package(const std::string& s) { return s.size() <= 200 && all_of(s, "._"); }

bool valid_web_address(const std::string& s) {
    if (s.size() > 2000) return false;
    if (s.rfind("https://", 0) != 0 && s.rfind("http://", 0) != 0) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c >= 127) return false;
    return true;
}

void read_link_settings(const std::filesystem::path& file, LinkSettings& settings,
                        std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) return;
    std::string line;
    int n = 0;
    while (std::getline(in, line) && n < 1000) {
        ++n;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto eq = t.find('=');
        if (eq == std::string::npos) {
            problems.push_back(file.string() + ":" + std::to_string(n) + ": expected key = value");
            continue;
        }
        std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
        auto refuse = [&] { problems.push_back(file.string() + ":" + std::to_string(n) + ": " + key + " is not valid"); };
        if (key == "feedback_address") {
            if (valid_feedback_address(value)) settings.feedback_address = value;
            else refuse();
        } else if (key == "store_package") {
            if (valid_store_package(value)) settings.store_package = value;
            else refuse();
        } else if (key == "privacy_policy_url") {
            if (valid_web_address(value)) settings.privacy_policy_url = value;
            else refuse();
        } else {
            problems.push_back(file.string() + ":" + std::to_string(n) + ": unknown setting " + key);
        }
    }
}

std::filesystem::path user_link_settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "trelvane" / "links.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "trelvane" / "links.conf";
    return "trelvane-links.conf";
}

} // namespace tv
