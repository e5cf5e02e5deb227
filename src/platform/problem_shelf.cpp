/*
 * Decides which names a problem may have, formats its dates, and stores problem texts by name in
 * two ways: as files in one folder or in a map. The folder store keeps no index, so each listing,
 * lookup or read asks the disk again and sees changes made by other programs. Neither store checks
 * names itself, so a name has to pass problem_name_fault before it reaches keep. Both order their
 * lists through the same sort.
 */
#include "platform/problem_shelf.h"

#include "platform/safe_file.h"
#include "platform/utf8.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace tv {

namespace fs = std::filesystem;

// [SECTION] Names and dates

std::optional<std::string> problem_name_fault(std::string_view name) {
    // An empty name also gives npos, so it stops here and front() and back() below have a
    // character to look at.
    if (name.find_first_not_of(' ') == std::string_view::npos) return "Give the problem a name.";
    if (name.size() > longest_problem_name)
        return "The name is too long: at most " + std::to_string(longest_problem_name) +
               " letters.";
    // Steps by whole UTF-8 sequences. Bytes of a longer sequence are all 0x80 or above, so the
    // plain byte searches further down cannot match inside one.
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = utf8_sequence_length(name, i);
        if (n == 0) return "The name holds a character that cannot be written.";
        const auto c = static_cast<unsigned char>(name[i]);
        if (n == 1 && (c < 0x20 || c == 0x7f))
            return "The name holds a control character (a tab or a line break).";
        i += n;
    }
    // A name is a file's name in the folder: never a path, nor what other systems refuse.
    if (name.find_first_of("/\\") != std::string_view::npos)
        return "A name cannot hold / or \\: it names a file, not a folder.";
    if (name.find_first_of(":*?\"<>|") != std::string_view::npos)
        return "A name cannot hold any of : * ? \" < > |.";
    if (name.front() == '.' || name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return "A name cannot start or end with a dot or a space.";
    return std::nullopt;
}

// The hour and minute are joined by a dot because problem_name_fault refuses a colon. Two times
// within the same minute give the same stem.
std::string problem_stem(const std::tm& t) {
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H.%M", &t);
    return text;
}

std::string kept_date(const std::tm& t) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char time[16];
    std::strftime(time, sizeof time, "%H:%M", &t);
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give "Dec" and 2026. The clamp keeps
    // the index inside the table.
    return std::to_string(t.tm_mday) + " " + months[std::clamp(t.tm_mon, 0, 11)] + " " +
           std::to_string(t.tm_year + 1900) + ", " + time;
}

namespace {

// std::sort does not keep the order of equals, so the name settles ties and the list comes out the
// same each time.
void newest_first(std::vector<KeptProblem>& kept) {
    std::sort(kept.begin(), kept.end(), [](const KeptProblem& a, const KeptProblem& b) {
        return a.saved_ms != b.saved_ms ? a.saved_ms > b.saved_ms : a.name < b.name;
    });
}

} // namespace

// [SECTION] A folder of files

std::string FolderShelf::path_of(const std::string& name) const {
    return folder_ + "/" + name + std::string(problem_extension);
}

std::vector<KeptProblem> FolderShelf::list() const {
    std::vector<KeptProblem> kept;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, so the list is empty rather than an
    // error.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.ends_with(problem_extension) || !it->is_regular_file(ec)) continue;
        // The file's own time since 1970: the library's file clock has no common epoch, nor a
        // conversion to it in every standard library the app is built with (the browser's).
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0) continue;
        // Widened before multiplying so the product is computed in 64 bits; 2 s and 500000000 ns
        // give 2500.
        const std::int64_t ms = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 +
                                static_cast<std::int64_t>(st.st_mtim.tv_nsec) / 1000000;
        kept.push_back({file.substr(0, file.size() - problem_extension.size()), ms});
    }
    newest_first(kept);
    return kept;
}

// Looks at the link itself, so a symlink whose target is gone still counts as a taken name.
bool FolderShelf::has(const std::string& name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path_of(name), ec));
}

ExportOutcome FolderShelf::keep(const std::string& name, std::string_view text, bool replace) {
    ExportOutcome out;
    // With an empty folder, path_of would give a path in the root directory.
    if (folder_.empty()) {
        out.error = "there is no home folder to keep " + name + " in";
        return out;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        out.error = "cannot make the folder " + folder_ + ": " + ec.message();
        return out;
    }
    const std::string path = path_of(name);
    out.ok = replace ? write_file_atomically(path, text, &out.error)
                     : write_new_file(path, text, &out.error);
    if (out.ok) out.where = path;
    return out;
}

std::optional<std::string> FolderShelf::read(const std::string& name, std::string* error) const {
    // A problem file larger than this is refused by its reader anyway: one byte more tells.
    constexpr std::size_t most = 1024 * 1024 + 1;
    FileRead file = read_regular_file(path_of(name), most);
    // A missing file comes back without a message, so that case gets its own wording below.
    if (file.ok()) return std::move(file.text);
    if (file.status == FileRead::Status::missing)
        *error = path_of(name) + " is gone";
    else if (file.status == FileRead::Status::too_large)
        *error = path_of(name) + " is larger than 1 MB";
    else
        *error = file.error;
    return std::nullopt;
}

// [SECTION] Memory

std::vector<KeptProblem> MemoryShelf::list() const {
    std::vector<KeptProblem> kept;
    for (const auto& [name, k] : kept_) kept.push_back({name, k.saved_ms});
    newest_first(kept);
    return kept;
}

// The clock is a counter, not a time: replacing a problem gives it the next number and moves it to
// the front, while a refused keep leaves the counter alone.
ExportOutcome MemoryShelf::keep(const std::string& name, std::string_view text, bool replace) {
    if (!replace && has(name)) return {false, {}, name + " already exists"};
    kept_[name] = {std::string(text), ++clock_};
    return {true, name, {}};
}

std::optional<std::string> MemoryShelf::read(const std::string& name, std::string* error) const {
    const auto it = kept_.find(name);
    if (it != kept_.end()) return it->second.text;
    *error = name + " is gone";
    return std::nullopt;
}

} // namespace tv
