#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(HelpTexts, AllOperationsPresentOnceInPanelOrder) {
    const char* const operations[] = {
        "materialhelp",
        "shapehelp",
        "dimensionshelp",
        "belastinghelp",
        "lengthhelp",
        "forcehelp",
        "resultshelp",
        "differentsimulationshelp",
        "freecamerasensitivityhelp",
        "renderqualityhelp",
        "engineeringbuttonhelp",
        "easymodebuttonhelp",
        "aramidbuttonhelp",
        "polypropylenebuttonhelp",
        "abs",
        "pet",
        "ps",
        "locforcetoobig",
        "angletoobig",
        "anglekindatoobig",
        "nothinginputted",
        "diktetoobig",
        "cprobleem",
        "weirdratio",
        "lengthtoolong",
    };
    const auto texts = tv::help_texts();
    ASSERT_EQ(texts.size(), std::size(operations));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].operation, operations[i]) << "row " << i;
        EXPECT_TRUE(seen.insert(std::string(texts[i].operation)).second) << texts[i].operation;
        EXPECT_FALSE(texts[i].header.empty()) << texts[i].operation;
        EXPECT_FALSE(texts[i].message.empty()) << texts[i].operation;
        EXPECT_EQ(tv::find_help_text(operations[i]), &texts[i]) << operations[i];
    }
}

TEST(HelpTexts, UnknownOperationIsNotFound) {
    EXPECT_EQ(tv::find_help_text(""), nullptr);
    EXPECT_EQ(tv::find_help_text("AngleTooBig"), nullptr);
    EXPECT_EQ(tv::find_help_text("angletoobi"), nullptr);
}

TEST(HelpTexts, MessagesAreVerbatim) {
    struct Case {
        const char* operation;
        const char* header;
        const char* message;
    };
    // Copied independently of the table under test; typos are part of the product.
    const Case cases[] = {
        {"nothinginputted", "No valid input given",
         "At least one of the input fields seems to be empty. Please fill in the required value "
         "or remove a unused the force."},
        {"weirdratio", "Wrong aspect ratio",
         "Your phone operates with a non-standard aspect ratio, this app is optimized for 8:16 "
         "use. Please go to your phone settings -> display -> app scaling, and select for "
         "Trelvane the compatibility (16:9) option."},
        {"ps", "Polystyrene (PS)",
         "A cheap and very common plastic, can be transparent or coloured. Can also be made into "
         "stryofoam. Resin identification code: 6."},
        {"polypropylenebuttonhelp", "Polypropylene",
         "Also known als polypropene (PP), is a largely used plastic with good mechanical "
         "properties. Can be transparent or colored, mainly used for packaging. Resin "
         "identification code: 5."},
        {"engineeringbuttonhelp", "Engineering mode",
         "This mode is as powerfull as the normal mode, but quicker for people experienced with "
         "structural mechanics"},
        {"freecamerasensitivityhelp", "Free camera sensitivity",
         "Using the slider you can adjust the sensitivity of the free camera, which is activated "
         "in the top right corner. The '+' side indicates a big shift with small movements made "
         "on screen, the '-' side works the opposite."},
        {"cprobleem", "Warning: inaccurate situation",
         "A horizontal force on this U-shape, will also cause a 'twisting' deformation of the "
         "beam, this is not simulated in this version of Trelvane."},
        {"lengthtoolong", "Length above 20 m",
         "The maximum length the app can use is 20 m, please chose a shorter beam."},
        {"differentsimulationshelp", "Different kinds of simulations",
         "In this menu you can alter the type of simulation, a realistic one with a "
         "colorgradient depending on the maximum deflection. An exaggerated view that is best "
         "used with small, unnoticable deflections. And a deformation that colors the parts of "
         "the beam red that are going to yield and probably fail."},
        {"forcehelp", "Force selection",
         "In this menu you choose the amount of force that the beam should hold. If you are "
         "unsure of the exact loading, estimate a high amount so your actual loading will "
         "probably hold. A force is given in N, kN, lbf or kip, or as the weight of a mass in kg, "
         "g or lb. A mass weighs 9.81 N per kg, the same for a pound, so 1 lb weighs 4.45 N: "
         "0.034 % more than 1 lbf, which is the exact pound-force."},
        {"angletoobig", "Error",
         "The formulae used for these results are not accurate, the (angle of) deflection is too "
         "large. Try increasing the cross section or choose a stronger material to increase the "
         "strength of the beam."},
    };
    for (const Case& c : cases) {
        const tv::HelpText* text = tv::find_help_text(c.operation);
        ASSERT_NE(text, nullptr) << c.operation;
        EXPECT_EQ(text->header, c.header) << c.operation;
        EXPECT_EQ(text->message, c.message) << c.operation;
    }
}

} // namespace
