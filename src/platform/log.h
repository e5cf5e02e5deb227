// The diagnostic log: lines the app writes for people and tests to read.
//
// Owns: the last lines of this run (a bounded ring, so a long session never grows it) and the
// echo to stderr, where control bytes are shown escaped rather than sent to the terminal.
// Must not touch: anything else; it is a sink.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tv {

class Log {
  public:
    /// How many of the latest lines are kept; older ones are dropped (they were echoed).
    static constexpr std::size_t lines_kept = 1000;

    void write(std::string line);
    /// The latest lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    /// Echo each line to stderr as it is written (on for the app, off in tests).
    void set_echo(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }

  private:
    std::deque<std::string> lines_;
    bool echo_ = false;
};

} // namespace tv
