// Fitting a text onto one line of a given width: the field's value that the box cannot hold
// whole is shown cut, never wrapped over what lies under its box.
// Must not touch: fonts or drawing; the width of a text is the caller's to measure.
#pragma once

#include "platform/utf8.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktop {

/// What marks a text cut short at its end.
inline constexpr std::string_view ellipsis = "\u2026";

/// `text` itself when `width_of(text)` is at most `room`; else its longest start that, with
/// the ellipsis after it, is at most `room` wide (a UTF-8 character is never cut in two), or the
/// ellipsis alone when no start fits. The start is kept because a number reads from its first
/// digits; `width_of` is called a few times, not once per character.
template <class WidthOf>
std::string one_line(std::string_view text, float room, const WidthOf& width_of) {
    if (width_of(text) <= room) return std::string(text);
    std::vector<std::size_t> cuts; // byte counts of the starts that end on a character
    for (std::size_t i = std::max<std::size_t>(1, utf8_sequence_length(text, 0)); i < text.size();
         i += std::max<std::size_t>(1, utf8_sequence_length(text, i)))
        cuts.push_back(i);
    auto with_ellipsis = [&](std::size_t bytes) {
        return std::string(text.substr(0, bytes)) + std::string(ellipsis);
    };
    // The widths grow with the start: the longest that fits is found by halving.
    std::size_t lo = 0, hi = cuts.size(); // cuts[0, lo) fit; cuts[hi, ...) do not
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (width_of(with_ellipsis(cuts[mid])) <= room)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? std::string(ellipsis) : with_ellipsis(cuts[lo - 1]);
}

} // namespace tv::desktop
