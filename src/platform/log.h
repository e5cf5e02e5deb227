// The diagnostic log: lines the app writes for people and tests to read.
//
// Owns: the list of lines of this run and the echo to stderr.
// Must not touch: anything else; it is a sink.
#pragma once

#include <string>
#include <vector>

namespace tv {

class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    /// Echo each line to stderr as it is written (on for the app, off in tests).
    void set_echo(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

} // namespace tv
