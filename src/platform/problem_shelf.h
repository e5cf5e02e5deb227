// Where a person keeps problems by name: a folder of NAME.trelvane.json files on the desktop,
// the page's own storage in the browser, memory in tests.
//
// Owns: what a problem's name may be, the name offered for a new one, the date shown beside a
// kept one, and keeping, listing and reading by name without ever replacing a file unasked.
// Must not touch: what a problem file holds (model/problem_file.h reads and writes that).
#pragma once

#include "platform/file_export.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr std::string_view problem_extension = ".trelvane.json";
/// The longest name taken, in bytes: with the extension it stays well within a file name.
inline constexpr std::size_t longest_problem_name = 120;

/// Why `name` cannot name a kept problem (it is a file's name, never a path), as a sentence
/// for the user; nothing when it can.
std::optional<std::string> problem_name_fault(std::string_view name);

/// "2026-12-24 05.41": the name offered for a problem saved at this local time.
std::string problem_stem(const std::tm& local_time);

/// "24 Dec 2026, 05:41": when a kept problem was saved, for the list of kept problems.
std::string kept_date(const std::tm& local_time);

struct KeptProblem {
    std::string name;         ///< without the extension
    std::int64_t saved_ms{0}; ///< milliseconds since 1970 (its file's modification time)
};

class ProblemShelf {
  public:
    virtual ~ProblemShelf() = default;
    /// Where the problems are kept, for messages ("/home/ann/Documents/Trelvane").
    virtual std::string where() const = 0;
    /// The problems kept, the newest first (then by name).
    virtual std::vector<KeptProblem> list() const = 0;
    virtual bool has(const std::string& name) const = 0;
    /// Keeps `text` as `name` (a name problem_name_fault takes): a new problem, or in place of
    /// the one of that name only when `replace`. `where` is the file written.
    virtual ExportOutcome keep(const std::string& name, std::string_view text, bool replace) = 0;
    /// The text kept as `name`, or nothing with `error` saying why.
    virtual std::optional<std::string> read(const std::string& name, std::string* error) const = 0;
};

/// Problems as files NAME.trelvane.json in one folder, made when the first is kept.
class FolderShelf final : public ProblemShelf {
  public:
    explicit FolderShelf(std::string folder) : folder_(std::move(folder)) {}
    std::string where() const override { return folder_; }
    std::vector<KeptProblem> list() const override;
    bool has(const std::string& name) const override;
    ExportOutcome keep(const std::string& name, std::string_view text, bool replace) override;
    std::optional<std::string> read(const std::string& name, std::string* error) const override;

  private:
    std::string path_of(const std::string& name) const;
    std::string folder_;
};

/// Problems kept in memory, each newer than the last (tests, and runs that must not write the
/// user's files).
class MemoryShelf final : public ProblemShelf {
  public:
    std::string where() const override { return "memory"; }
    std::vector<KeptProblem> list() const override;
    bool has(const std::string& name) const override { return kept_.count(name) > 0; }
    ExportOutcome keep(const std::string& name, std::string_view text, bool replace) override;
    std::optional<std::string> read(const std::string& name, std::string* error) const override;

  private:
    struct Kept {
        std::string text;
        std::int64_t saved_ms;
    };
    std::map<std::string, Kept> kept_;
    std::int64_t clock_ = 0;
};

} // namespace tv
