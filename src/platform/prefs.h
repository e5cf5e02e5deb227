// The persistent store of integers by key: the user's settings that survive a restart.
//
// Owns: one preferences file, read once at construction and rewritten whole on every change.
// Must not touch: any other file, the scene, or the process environment beyond reading it.
//
// File format: the first line is exactly "trelvane-preferences 1", then one "key=value" line per
// entry, value a decimal int. A file that does not follow it reads as empty and is replaced by
// the next write, so a damaged file can never stop the app from starting.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tv {

class PrefStore {
  public:
    /// Loads `file`; a missing, unreadable or malformed file gives an empty store.
    explicit PrefStore(std::filesystem::path file);

    /// $XDG_CONFIG_HOME/trelvane/preferences when that variable is an absolute path, else
    /// $HOME/.config/trelvane/preferences when HOME is set, else ".trelvane-preferences" in
    /// the working directory.
    static std::filesystem::path default_path();

    /// The stored value, or nullopt when `key` has none.
    std::optional<int> get_int(const std::string& key) const;

    /// Stores `value` under `key` and rewrites the file atomically (parent directories are
    /// created). Returns false when the key is refused (empty, or holding '=' or a line break;
    /// nothing changes then) or when the file could not be written (the value is still kept
    /// in memory for this run). Never throws.
    bool set_int(const std::string& key, int value);

    /// Every entry, ordered by key.
    std::map<std::string, int> all() const { return values_; }

    /// The file this store reads and writes.
    const std::filesystem::path& path() const { return file_; }

  private:
    void load();
    bool save() const;

    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

} // namespace tv
