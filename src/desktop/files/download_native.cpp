/*
 * Saves a download as a file in the first usable folder of a short search, and returns its path,
 * or an empty string when the write fails.
 */
#include "desktop/files/download.h"

#include "platform/safe_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tv::desktop {

namespace fs = std::filesystem;

namespace {

// $XDG_DOWNLOAD_DIR, else ~/Downloads when it exists, else the working directory.
fs::path download_folder() {
    // With ec the folder checks do not throw; a folder that cannot be examined counts as absent.
    std::error_code ec;
    if (const char* dir = std::getenv("XDG_DOWNLOAD_DIR"); dir && *dir && fs::is_directory(dir, ec))
        return dir;
    if (const char* home = std::getenv("HOME"); home && *home) {
        fs::path downloads = fs::path(home) / "Downloads";
        if (fs::is_directory(downloads, ec)) return downloads;
    }
    // On failure this is empty, which leaves a relative path.
    return fs::current_path(ec);
}

} // namespace

std::string offer_download(const std::string& name, std::string_view, std::string_view bytes,
                           std::string* error) {
    const fs::path path = download_folder() / name;
    if (!write_file_atomically(path, bytes, error)) return {};
    return path.string();
}

} // namespace tv::desktop
