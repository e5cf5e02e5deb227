// The results summary's lines: the true digits in a unit that reads, the clamp in words, and a
// verdict on yielding that its numbers agree with.
#include "render/summary_text.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// 100 N down at the free end of the default beam (aluminium, 5 x 5 cm, 0.4 m).
ResultsSummary tip_load() {
    ResultsSummary s;
    s.reaction_y = {100, 40};
    s.deflection = {-5.94e-5, 0.4};
    s.deflection_vertical = true;
    s.tip_displacement = 5.94e-5;
    s.stress = {1.92e6, 0};
    s.utilisation = 0.0202;
    s.safety_factor = 1 / s.utilisation;
    return s;
}

TEST(SummaryText, SmallResultsKeepTheirDigits) {
    const SummaryText t = summary_text(tip_load());
    EXPECT_EQ(t.reactions, "Clamp holds 100 N upwards and 40.0 N m");
    EXPECT_EQ(t.deflection,
              "Max deflection -59.4 µm y (vertical) at 400 mm; the tip moves 59.4 µm in all");
    EXPECT_EQ(t.stress, "Max stress 1.92 MPa at 0 mm");
    EXPECT_EQ(t.utilisation, "2.02 % of yield stress, safety factor 49.5");
    EXPECT_FALSE(t.yields);
}

// Both planes in words and in one format, however large; the tip's movement adds the planes.
TEST(SummaryText, TheClampSaysWhatItHoldsInBothPlanes) {
    ResultsSummary s = tip_load();
    s.reaction_y = {-1000, 1000};
    s.reaction_z = {1500, -1.057e4};
    s.deflection = {0.03, 2};
    s.deflection_vertical = false;
    s.tip_displacement = 0.05;
    EXPECT_EQ(summary_text(s).reactions, "Clamp holds 1.00 kN downwards and 1.00 kN m; 1.50 kN to "
                                         "the right and 10.6 kN m");
    EXPECT_EQ(summary_text(s).deflection,
              "Max deflection 30.0 mm z (sideways) at 2.00 m; the tip moves 50.0 mm in all");
    s.reaction_y = {};
    s.reaction_z = {-3, 0};
    EXPECT_EQ(summary_text(s).reactions, "Clamp holds 3.00 N to the left and 0 N m");
}

TEST(SummaryText, NothingLoadedSaysSo) {
    ResultsSummary s;
    const SummaryText t = summary_text(s);
    EXPECT_EQ(t.reactions, "Clamp holds nothing");
    EXPECT_EQ(t.deflection, "No deflection; the tip moves 0 mm in all");
    EXPECT_EQ(t.utilisation, "0 % of yield stress, safety factor no stress");
}

// The share and the factor are rounded so that they never cross yield: the warning shows
// exactly when the text says yield is reached.
TEST(SummaryText, TheVerdictAgreesWithItsNumbers) {
    struct Case {
        double utilisation;
        const char* text;
        bool yields;
    };
    const Case cases[] = {
        {0.99996, "99.9 % of yield stress, safety factor 1.00", false},
        {0.9994, "99.9 % of yield stress, safety factor 1.00", false},
        {1, "Warning: 100 % of yield stress is reached, the beam yields (safety factor 1.00)",
         true},
        {1.00004,
         "Warning: 100 % of yield stress is reached, the beam yields (safety factor 0.999)", true},
        {2.021, "Warning: 202 % of yield stress is reached, the beam yields (safety factor 0.495)",
         true},
        {2.1394e-7, "0.0000214 % of yield stress, safety factor 4670000", false},
    };
    for (const Case& c : cases) {
        ResultsSummary s = tip_load();
        s.utilisation = c.utilisation;
        s.safety_factor = 1 / c.utilisation;
        const SummaryText t = summary_text(s);
        EXPECT_EQ(t.utilisation, c.text) << c.utilisation;
        EXPECT_EQ(t.yields, c.yields) << c.utilisation;
    }
}

} // namespace
} // namespace tv
