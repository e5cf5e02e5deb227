/*
 * Chooses a folder for exported files and writes each one under a name that was free.
 * trelvane_documents_folder gathers the environment and the user-dirs text and lets
 * documents_folder decide between them. FolderExporter::save then makes the folder and tries
 * numbered names, leaving it to write_new_file to claim a name and store the bytes in one go.
 * RecordingExporter answers the same call from memory.
 */
#include "platform/file_export.h"

#include "platform/prefs.h"
#include "platform/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The '\r' is dropped too, so a file with CRLF line ends still has its closing quote last on
    // the line.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// The value of XDG_DOCUMENTS_DIR="..." in user-dirs.dirs, with $HOME replaced; nothing for a
// value of any other form.
std::optional<std::string> documents_line(std::string_view text, const std::string& home) {
    std::istringstream in{std::string(text)};
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        std::string l = trim(line);
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (l.rfind(key, 0) != 0) continue;
        std::string v = l.substr(key.size());
        // The length test comes first because a lone quote would otherwise count as both the
        // opening and the closing one.
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') continue;
        v = v.substr(1, v.size() - 2);
        // Only the five characters of "$HOME" are cut and the slash stays: with home "/home/u",
        // "$HOME/Docs" becomes "/home/u/Docs". A later valid line overrides an earlier one.
        if (v.rfind("$HOME/", 0) == 0)
            found = home + v.substr(5);
        else if (!v.empty() && v.front() == '/')
            found = v;
    }
    return found;
}

std::string error_text(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::optional<std::string>
documents_folder(const std::function<std::optional<std::string>(const char*)>& env,
                 std::string_view user_dirs) {
    // A usable variable wins even when HOME is missing; an empty or relative one is passed over.
    if (auto d = env("XDG_DOCUMENTS_DIR"); d && !d->empty() && d->front() == '/') return *d;
    const std::optional<std::string> home = env("HOME");
    if (!home || home->empty() || home->front() != '/') return std::nullopt;
    if (auto d = documents_line(user_dirs, *home)) return *d;
    return *home + "/Documents";
}

std::string export_stem(const std::tm& t) {
    char buf[64];
    // std::tm counts years from 1900 and months from 0, so tm_year 126 with tm_mon 11 prints as
    // 2026-12.
    std::snprintf(buf, sizeof buf, "trelvane-%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

bool write_new_file(const std::string& path, std::string_view bytes, std::string* error) {
    // O_EXCL makes the existence check and the creation one atomic step, so no other process can
    // slip a file in between. Returning early on failure also keeps the unlink below away from a
    // file that was already there.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = errno == EEXIST ? path + " already exists" : error_text("cannot create", path);
        return false;
    }
    int failure = 0;
    bool ok = write_fully(fd, bytes, failure);
    if (!ok) *error = error_text("cannot write", path);
    // Some write errors show up only when the data is flushed or the file closed, so both results
    // count.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        *error = error_text("cannot write", path);
    }
    // close stands before ok in the test so that the descriptor is released after a failed write
    // too, while the first error message is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = error_text("cannot write", path);
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

ExportOutcome FolderExporter::save(const std::string& stem, const std::string& extension,
                                   std::string_view bytes) {
    ExportOutcome out;
    if (folder_.empty()) {
        out.error = "there is no home folder to save " + stem + extension + " in";
        return out;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        out.error = "cannot make the folder " + folder_ + ": " + ec.message();
        return out;
    }
    // Tries "a.csv", then "a-2.csv", and so on up to "a-100.csv".
    for (int n = 1; n <= 100; ++n) {
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        const std::string path = folder_ + "/" + name;
        std::string error;
        if (write_new_file(path, bytes, &error)) return {true, path, {}};
        // Another file holds the name: take the next one. Any other failure is final.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path))) {
            out.error = error;
            return out;
        }
    }
    out.error = "no free name for " + stem + extension + " in " + folder_;
    return out;
}

std::optional<std::string> trelvane_documents_folder() {
    auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
    std::string user_dirs;
    if (auto config = user_config_folder()) {
        // A file that cannot be opened leaves the text empty, which leads documents_folder to its
        // fallback.
        std::ifstream in(*config / "user-dirs.dirs");
        std::stringstream text;
        text << in.rdbuf();
        user_dirs = text.str();
    }
    auto docs = documents_folder(env, user_dirs);
    if (!docs) return std::nullopt;
    return *docs + "/Trelvane";
}

ExportOutcome RecordingExporter::save(const std::string& stem, const std::string& extension,
                                      std::string_view bytes) {
    if (fail) return {false, {}, "cannot write " + stem + extension + ": the disk is full"};
    // The bytes are copied because the view need not outlive the call.
    saved.push_back({stem + extension, std::string(bytes)});
    return {true, stem + extension, {}};
}

} // namespace tv
