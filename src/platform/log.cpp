/*
 * Stores written lines in a bounded queue that can be searched by exact match.
 */
#include "platform/log.h"
#include "platform/utf8.h"

#include <iostream>

namespace tv {

void Log::write(std::string line) {
    if (echo_) std::cerr << printable(line) << '\n';
    lines_.push_back(std::move(line));
    // One pop suffices, since each write adds one line: the 1001st drops the first.
    if (lines_.size() > lines_kept) lines_.pop_front();
}

bool Log::contains(const std::string& line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

} // namespace tv
