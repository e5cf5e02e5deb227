// Saving the files a user exports (results tables, pictures): where they go, what they are
// called, and writing them without ever replacing a file.
//
// Owns: the documents folder of the XDG user directories, date-and-time names, exclusive
// creation with checked writes. A web build hands the bytes to the browser as a download
// instead (its front end supplies its own exporter).
// Must not touch: the scene, or any file it did not create itself.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// Where an export went, or why it did not.
struct ExportOutcome {
    bool ok = false;
    std::string where; ///< the path written (or the download's name)
    std::string error; ///< a sentence for the user when !ok
};

class FileExporter {
  public:
    virtual ~FileExporter() = default;
    /// Saves `bytes` under a new name made from `stem` and `extension` (".csv", ".png").
    virtual ExportOutcome save(const std::string& stem, const std::string& extension,
                               std::string_view bytes) = 0;
};

/// The documents folder from the XDG user directories: $XDG_DOCUMENTS_DIR, else the
/// XDG_DOCUMENTS_DIR line of user-dirs.dirs (`user_dirs`, its text, may be empty), else
/// $HOME/Documents. Only an absolute path or one that starts with $HOME/ is taken from the
/// file; nothing in it is expanded by a shell. Nothing when there is no home to start from.
std::optional<std::string>
documents_folder(const std::function<std::optional<std::string>(const char*)>& env,
                 std::string_view user_dirs);

/// "trelvane-2026-12-24_05-41-09": the export's name stem for a local time.
std::string export_stem(const std::tm& local_time);

/// Creates `path` (it must not exist: no file, link or anything else is replaced or followed),
/// writes all of `bytes`, flushes them to disk and closes it. On any failure the partial file
/// is removed and `error` says what failed.
bool write_new_file(const std::string& path, std::string_view bytes, std::string* error);

/// Writes into a folder, making it (and its parents) when missing; a name already taken gets
/// "-2", "-3", ... before the extension.
class FolderExporter final : public FileExporter {
  public:
    explicit FolderExporter(std::string folder) : folder_(std::move(folder)) {}
    ExportOutcome save(const std::string& stem, const std::string& extension,
                       std::string_view bytes) override;

  private:
    std::string folder_;
};

/// The user's documents folder with Trelvane/ under it, as the environment names it now.
std::optional<std::string> trelvane_documents_folder();

/// Keeps every export in memory (tests, and runs that must not write the user's files).
class RecordingExporter final : public FileExporter {
  public:
    struct Saved {
        std::string name;
        std::string bytes;
    };
    ExportOutcome save(const std::string& stem, const std::string& extension,
                       std::string_view bytes) override;
    std::vector<Saved> saved;
    bool fail = false; ///< makes every save fail, for tests of the failure path
};

} // namespace tv
