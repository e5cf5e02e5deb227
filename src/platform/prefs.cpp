#include "platform/prefs.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tv {

namespace {

constexpr std::string_view header = "trelvane-preferences 1";
// Far more than any real settings file; a path to something endless must not hang start-up.
constexpr std::streamsize max_file_size = 1 << 20;

bool is_valid_key(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

// Strictly the digits our writer produces: an optional '-' and decimal digits, nothing else.
std::optional<int> read_value(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole text, or nullopt when it breaks the format anywhere.
std::optional<std::map<std::string, int>> parse_file(std::string_view text) {
    std::map<std::string, int> values;
    bool first_line = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (first_line) {
            if (line != header) return std::nullopt;
            first_line = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::optional<int> value = read_value(line.substr(equals + 1));
        if (!is_valid_key(key) || !value) return std::nullopt;
        values[std::string(key)] = *value;
    }
    if (first_line) return std::nullopt; // an empty file has no header
    return values;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here only weakens crash safety, so it is ignored.
void sync_directory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

const char* non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    // Starting up must survive any preferences file, so nothing escapes from reading it.
    try {
        load();
    } catch (...) {
        values_.clear();
    }
}

std::filesystem::path PrefStore::default_path() {
    if (const char* config = non_empty_env("XDG_CONFIG_HOME")) {
        const std::filesystem::path base(config);
        if (base.is_absolute()) return base / "trelvane" / "preferences";
    }
    if (const char* home = non_empty_env("HOME"))
        return std::filesystem::path(home) / ".config" / "trelvane" / "preferences";
    return ".trelvane-preferences";
}

std::optional<int> PrefStore::get_int(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool PrefStore::set_int(const std::string& key, int value) {
    if (!is_valid_key(key)) return false;
    try {
        values_[key] = value;
        return save();
    } catch (...) {
        return false;
    }
}

void PrefStore::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::string text(static_cast<std::size_t>(max_file_size) + 1, '\0');
    in.read(text.data(), max_file_size + 1);
    if (in.bad() || in.gcount() > max_file_size) return;
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (std::optional<std::map<std::string, int>> values = parse_file(text))
        values_ = std::move(*values);
}

bool PrefStore::save() const {
    std::string text(header);
    text += '\n';
    for (const auto& [key, value] : values_) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }

    std::filesystem::path directory = file_.parent_path();
    if (directory.empty()) directory = ".";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return false;

    // Write a sibling first and rename it over the target, so that a crash or a full disk
    // leaves either the old file or the new one, never half of one.
    std::string temp = (directory / ("." + file_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_directory(directory);
    return true;
}

} // namespace tv
