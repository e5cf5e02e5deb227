#include "render/summary_text.h"

#include "platform/numbers.h"

#include <cmath>
#include <string>

namespace tv {

namespace {

// What the clamp holds in one plane, in words: its force's size and way, and its moment.
std::string held(const ClampReaction& r, const char* plus, const char* minus, UnitSystem u) {
    return format_quantity(std::abs(r.force), Quantity::Force, u) + " " +
           (r.force >= 0 ? plus : minus) + " and " +
           format_quantity(std::abs(r.moment), Quantity::Moment, u);
}

bool holds_nothing(const ClampReaction& r) { return r.force == 0 && r.moment == 0; }

std::string reactions_text(const ResultsSummary& s, UnitSystem u) {
    const bool y = !holds_nothing(s.reaction_y), z = !holds_nothing(s.reaction_z);
    if (!y && !z) return "Clamp holds nothing";
    std::string text = "Clamp holds ";
    if (y) text += held(s.reaction_y, "upwards", "downwards", u);
    if (y && z) text += "; ";
    if (z) text += held(s.reaction_z, "to the right", "to the left", u);
    return text;
}

std::string deflection_text(const ResultsSummary& s, UnitSystem u) {
    const std::string tip =
        "; the tip moves " + format_quantity(s.tip_displacement, Quantity::Length, u) + " in all";
    if (s.deflection.value == 0) return "No deflection" + tip;
    return "Max deflection " + format_quantity(s.deflection.value, Quantity::Length, u) +
           (s.deflection_vertical ? " y (vertical)" : " z (sideways)") + " at " +
           format_quantity(s.deflection.place, Quantity::Length, u) + tip;
}

// The share of the yield stress in three digits, and the safety factor; the rounding never
// crosses yield, so a text below it never reads 100 % and a factor below 1 never reads 1.00.
std::string share_text(double utilisation, bool yields) {
    if (!std::isfinite(utilisation)) return "yield stress unknown";
    const double percent = utilisation * 100;
    // Below 100, three digits round up to 100 only from 99.95 on.
    const std::string text = format_readable(percent);
    return (!yields && text == "100" ? "99.9" : text) + " % of yield stress";
}

std::string safety_text(const ResultsSummary& s, bool yields) {
    if (!s.safety_factor) return s.utilisation == 0 ? "no stress" : "-";
    const double factor = *s.safety_factor;
    const std::string text = format_readable(factor);
    return yields && factor < 1 && text == "1.00" ? "0.999" : text;
}

} // namespace

SummaryText summary_text(const ResultsSummary& s, UnitSystem u) {
    SummaryText t;
    t.reactions = reactions_text(s, u);
    t.deflection = deflection_text(s, u);
    t.stress = "Max stress " + format_quantity(s.stress.value, Quantity::Stress, u) + " at " +
               format_quantity(s.stress.place, Quantity::Length, u);
    t.yields = s.utilisation >= 1;
    const std::string share = share_text(s.utilisation, t.yields);
    const std::string safety = safety_text(s, t.yields);
    if (t.yields)
        t.utilisation =
            "Warning: " + share + " is reached, the beam yields (safety factor " + safety + ")";
    else
        t.utilisation = share + ", safety factor " + safety;
    return t;
}

} // namespace tv
