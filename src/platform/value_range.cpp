/*
 * Tests a number against inclusive bounds and words those bounds for messages.
 */
#include "platform/value_range.h"

#include "platform/numbers.h"

#include <cmath>

namespace tv {

// NaN is refused because its comparisons are false; with whole set, 2.5 fails as its floor is 2.
bool ValueRange::admits(double value) const {
    return value >= lowest && value <= highest && (!whole || std::floor(value) == value);
}

std::string ValueRange::text() const {
    const auto number = [this](double v) {
        return whole ? std::to_string(static_cast<long long>(v))
                     : format_general(static_cast<float>(v));
    };
    return (whole ? "a whole number from " : "a number from ") + number(lowest) + " to " +
           number(highest);
}

} // namespace tv
