// The wizard's nine steps as the step row shows them: their names (what the row shows beside
// its arrows, what each arrow is called to a screen reader and what a new step announces) and
// where the arrows lie in a row that shows only some of them.
//
// Owns: the one table of step names and the arrows' placement rule. Must not touch: any object.
#pragma once

#include "model/wizard_screen.h"

#include <algorithm>

namespace tv {

inline constexpr int step_count = wizard_screen_count;
inline constexpr const char* step_names[step_count] = {
    "Welcome", "Material", "Cross-section", "Dimensions",          "Length",
    "Loads",   "Results",  "Tips",          "How it is calculated"};

/// The name of step `i` (0 to 8); "" for any other index.
inline const char* step_name(int i) { return i >= 0 && i < step_count ? step_names[i] : ""; }

/// The centre of `arrow`'s tap, from the middle of a row that shows `shown` arrows `pitch`
/// apart, while step `current` is current: the current arrow as near the middle as the ends of
/// the row allow, so that the ones beside it can be reached too.
inline float step_arrow_x(int arrow, int current, int shown, float pitch) {
    shown = std::clamp(shown, 1, step_count);
    const int first = std::clamp(current - shown / 2, 0, step_count - shown);
    return (static_cast<float>(arrow - first) - static_cast<float>(shown - 1) * 0.5f) * pitch;
}

} // namespace tv
