// The persistent store of integers by key: the user's settings that survive a restart.
//
// Owns: one preferences file, read at construction and again before every change, which
// rewrites it whole with the keys this run set merged into what the file then holds.
// Must not touch: any other file, the scene, or the process environment beyond reading it.
//
// File format: the first line is exactly "trelvane-preferences 1", then one "key=value" line per
// entry, value a decimal int. A file that does not follow it reads as empty and is replaced by
// the next write, so a damaged file can never stop the app from starting. A path that is not a
// regular file, or a file that cannot be read (or is over 1 MB) or that the user may not write
// (no write permission), is never replaced: its keys would be lost or the user's wish ignored,
// so values are kept in memory for this run and the log says why.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tv {

/// The user's configuration folder: $XDG_CONFIG_HOME when that is an absolute path, else
/// $HOME/.config when HOME is set and not empty; none without either.
std::optional<std::filesystem::path> user_config_folder();

class PrefStore {
  public:
    /// Loads `file`; a missing, unreadable or malformed file gives an empty store. `log`
    /// receives one line for each file problem (none when it is empty).
    explicit PrefStore(std::filesystem::path file,
                       std::function<void(const std::string&)> log = {});

    /// $XDG_CONFIG_HOME/trelvane/preferences when that variable is an absolute path, else
    /// $HOME/.config/trelvane/preferences when HOME is set, else ".trelvane-preferences" in
    /// the working directory.
    static std::filesystem::path default_path();

    /// The stored value, or nullopt when `key` has none.
    std::optional<int> get_int(const std::string& key) const;

    /// Stores `value` under `key` and rewrites the file atomically (parent directories are
    /// created; a symlink is followed): what the file holds now, read again, with every key
    /// this run set put over it. Returns false when the key is refused (empty, or
    /// holding '=' or a line break; nothing changes then) or when the file could not or must
    /// not be written (the value is still kept in memory for this run). Never throws.
    bool set_int(const std::string& key, int value);

    /// Every entry, ordered by key.
    std::map<std::string, int> all() const { return values_; }

    /// The file this store reads and writes.
    const std::filesystem::path& path() const { return file_; }

  private:
    void load();
    bool save();

    void report(const std::string& line) const;

    std::filesystem::path file_;
    std::function<void(const std::string&)> log_;
    std::map<std::string, int> values_;
    std::map<std::string, int> set_this_run_; ///< the keys this run set: all a write changes
    std::string kept_in_memory_; ///< why the file must not be written, empty when it may be
};

} // namespace tv
