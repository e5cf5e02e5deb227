// The values a settable number takes: a script's `set FIELD VALUE` and `call OPERATION ARG`
// refuse anything outside, so a count or an index can never ask for more than the app can give.
//
// Owns: the range and the words that name it; pure functions only.
// Must not touch: the fields or operations that carry a range.
#pragma once

#include <limits>
#include <string>

namespace tv {

struct ValueRange {
    double lowest = 0;
    double highest = 0;
    bool whole = false; ///< only whole numbers

    bool admits(double value) const;
    /// What the range takes, for a message: "a whole number from 1 to 500".
    std::string text() const;
};

/// Any whole number an int holds: an index that needs no bound of its own, such as a unit index,
/// which changes nothing outside the unit table, still comes whole and never as 3e38.
inline constexpr ValueRange any_int{std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max(), true};

} // namespace tv
