/*
 * Turns the figures of a run's summary into display lines without touching any state. Forces and
 * moments are given to four significant digits, while lengths go through millimetres_text, which
 * the pages also call directly so that positions read alike. The yield flag is settled before the
 * utilisation line, since it chooses that line's wording.
 */
#include "render/summary_text.h"

#include "platform/numbers.h"

#include <cmath>

namespace tv {

namespace {

std::string newtons(double v) { return format_significant(v, 4) + " N"; }
std::string newton_metres(double v) { return format_significant(v, 4) + " N m"; }

} // namespace

std::string millimetres_text(double metres) {
    return format_fixed(static_cast<float>(metres * 1000), 1) + " mm";
}

SummaryText summary_text(const ResultsSummary& s) {
    SummaryText t;
    t.reactions = "Clamp: y " + newtons(s.reaction_y.force) + ", " +
                  newton_metres(s.reaction_y.moment) + "; z " + newtons(s.reaction_z.force) + ", " +
                  newton_metres(s.reaction_z.moment);
    t.deflection = "Max deflection " + millimetres_text(s.deflection.value) +
                   (s.deflection_vertical ? " y (vertical)" : " z (sideways)") + " at " +
                   millimetres_text(s.deflection.place);
    t.stress = "Max stress " + format_significant(s.stress.value / 1e6, 4) + " MPa at " +
               millimetres_text(s.stress.place);
    const std::string share =
        std::isfinite(s.utilisation)
            ? format_fixed(static_cast<float>(s.utilisation * 100), 1) + " % of yield stress"
            : std::string("yield stress unknown");
    // With no safety factor, a utilisation of exactly 0 reads "no stress" and anything else a
    // dash.
    const std::string safety = s.safety_factor
                                   ? format_fixed(static_cast<float>(*s.safety_factor), 2)
                                   : std::string(s.utilisation == 0 ? "no stress" : "-");
    // Reaching the yield stress exactly counts as yielding; a NaN utilisation compares false and
    // gives no warning.
    t.yields = s.utilisation >= 1;
    if (t.yields)
        t.utilisation =
            "Warning: " + share + " is reached, the beam yields (safety factor " + safety + ")";
    else
        t.utilisation = share + ", safety factor " + safety;
    return t;
}

} // namespace tv
