#include "platform/prefs.h"

#include "platform/safe_file.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tv {

namespace {

constexpr std::string_view header = "trelvane-preferences 1";
// Far more than any real settings file; a path to something endless must not hang start-up.
constexpr std::size_t max_file_size = 1 << 20;

// Both directions use this test: set_int before storing, parse_file on each line. An '=' in a key
// would move the point where the line is split on reading, and a line break would cut the entry in
// two.
bool is_valid_key(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

// Strictly the digits our writer produces: an optional '-' and decimal digits, nothing else.
std::optional<int> read_value(std::string_view text) {
    int value = 0;
    // from_chars skips no spaces, accepts no '+' and reports overflow in ec. It stops at the first
    // character it cannot use, so "12x" parses 12 but leaves end short of the text's end and is
    // refused, as is "5\r".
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
        // A last line without a newline empties the text and ends the loop. After a final newline
        // nothing is left either, so no blank line is seen there; a blank line elsewhere has no
        // '=' and fails the whole file.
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
        // When a key is repeated, the last line wins.
        values[std::string(key)] = *value;
    }
    if (first_line) return std::nullopt; // an empty file has no header
    return values;
}

// Why `read` (of `file`) must not be replaced, or nothing when it may: a file that is not a
// regular one, cannot be read, or is one the user may not write. No write bit at all counts as
// read-only even for root, who could write it anyway: the user has said the file stays as it is.
std::optional<std::string> must_keep(const FileRead& read, const std::filesystem::path& file) {
    if (read.status == FileRead::Status::missing) return std::nullopt;
    if (!read.ok()) return read.error;
    if ((read.mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)
        return file.string() + " is read-only";
    return std::nullopt;
}

// An empty variable counts as unset; otherwise an empty HOME would give the relative path
// ".config".
const char* non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file, std::function<void(const std::string&)> log)
    : file_(std::move(file)), log_(std::move(log)) {
    // Starting up must survive any preferences file, so nothing escapes from reading it.
    try {
        load();
    } catch (...) {
        values_.clear();
    }
}

std::optional<std::filesystem::path> user_config_folder() {
    if (const char* config = non_empty_env("XDG_CONFIG_HOME")) {
        const std::filesystem::path base(config);
        if (base.is_absolute()) return base;
    }
    if (const char* home = non_empty_env("HOME")) return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

std::filesystem::path PrefStore::default_path() {
    if (auto config = user_config_folder()) return *config / "trelvane" / "preferences";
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
        set_this_run_[key] = value;
        return save();
    } catch (...) {
        return false;
    }
}

void PrefStore::report(const std::string& line) const {
    if (log_) log_("preferences: " + line);
}

void PrefStore::load() {
    FileRead read = read_regular_file(file_, max_file_size);
    const std::optional<std::string> keep = must_keep(read, file_);
    if (keep) {
        kept_in_memory_ = *keep;
        report(*keep + "; settings are kept for this run only");
    }
    // A read-only file still holds the user's settings.
    if (!read.ok()) return;
    if (std::optional<std::map<std::string, int>> values = parse_file(read.text))
        values_ = std::move(*values);
    else if (!keep)
        report(file_.string() + " is not a preferences file; it is replaced on the next change");
}

bool PrefStore::save() {
    if (!kept_in_memory_.empty()) {
        report(kept_in_memory_ + "; the change is kept for this run only");
        return false;
    }
    // Another program (an editor, a second instance) may have changed the file since it was
    // read: its keys stand, and only the keys this run set are written over them.
    FileRead read = read_regular_file(file_, max_file_size);
    if (std::optional<std::string> keep = must_keep(read, file_)) {
        kept_in_memory_ = *keep;
        report(*keep + "; the change is kept for this run only");
        return false;
    }
    std::map<std::string, int> merged;
    if (read.ok())
        if (std::optional<std::map<std::string, int>> values = parse_file(read.text))
            merged = std::move(*values);
    for (const auto& [key, value] : set_this_run_) merged[key] = value;
    values_ = merged;

    std::string text(header);
    text += '\n';
    for (const auto& [key, value] : merged) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }

    std::error_code error;
    const std::filesystem::path directory = file_.parent_path();
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    std::string problem;
    if (error)
        problem = "cannot make the folder " + directory.string() + ": " + error.message();
    else if (write_file_atomically(file_, text, &problem))
        return true;
    report(problem + "; the change is kept for this run only");
    return false;
}

} // namespace tv
