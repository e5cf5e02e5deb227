// The texts of the results summary: what the clamp holds, the largest deflection, the largest
// stress with its share of the yield stress and the safety factor, and the yield warning.
//
// Owns: wording and number formats of those lines (pure; the pages show them).
// Must not touch: the scene.
#pragma once

#include "model/beam_results.h"
#include "platform/numbers.h"

#include <string>

namespace tv {

struct SummaryText {
    std::string reactions;
    std::string deflection;
    std::string stress;
    std::string utilisation; ///< share of the yield stress and safety factor, or the warning
    bool yields = false;     ///< the largest stress reaches the yield stress
};

/// The summary of a run in the units of `system`; every number that is not one reads "-".
SummaryText summary_text(const ResultsSummary& summary, UnitSystem system = UnitSystem::SI);

} // namespace tv
