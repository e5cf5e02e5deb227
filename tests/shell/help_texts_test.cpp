/*
 * Checks the help texts as data: which operations exist and in what order, how a lookup by name
 * behaves, and the wording itself. The order and lookup cases work on the main table alone, while
 * the search for known mistakes also takes in the added texts. Expected names and messages are
 * written out here a second time, so a change to a text or to the order has to be made in both
 * places. The cases share no state.
 */
#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The list fixes both the set of operations and their order. A new text in the main table needs
// its name added here at the same position, since every later row is compared by index.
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
    // Fatal, because the loop uses one index for both lists and a shorter list would be read past
    // its end.
    ASSERT_EQ(texts.size(), std::size(operations));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].operation, operations[i]) << "row " << i;
        // A name used twice fails here. A lookup by name can return only one entry, so the other
        // would be out of reach.
        EXPECT_TRUE(seen.insert(std::string(texts[i].operation)).second) << texts[i].operation;
        EXPECT_FALSE(texts[i].header.empty()) << texts[i].operation;
        EXPECT_FALSE(texts[i].message.empty()) << texts[i].operation;
        // Compares addresses and not contents: the lookup must return the table's own entry, not a
        // copy. This also needs the table to stay in one place between calls.
        EXPECT_EQ(tv::find_help_text(operations[i]), &texts[i]) << operations[i];
    }
}

// Names match whole and with their case. An empty name, "AngleTooBig" in other capitals and
// "angletoobi", one letter short of a real name, must each give null and not the nearest entry.
TEST(HelpTexts, UnknownOperationIsNotFound) {
    EXPECT_EQ(tv::find_help_text(""), nullptr);
    EXPECT_EQ(tv::find_help_text("AngleTooBig"), nullptr);
    EXPECT_EQ(tv::find_help_text("angletoobi"), nullptr);
}

// Twelve of the 25 texts are compared whole, with punctuation and spacing. Adjacent string
// literals are joined without a separator, so the space at the end of a line is part of the
// message, and losing it would fail the comparison.
TEST(HelpTexts, MessagesAreVerbatim) {
    struct Case {
        const char* operation;
        const char* header;
        // Some messages quote worked numbers. In the force text a pound is 0.45359237 kg, which at
        // 9.81 N per kg weighs 4.4497 N, against 4.4482 N for 1 lbf: 0.034 % more. Another factor
        // would need new wording in the table and here.
        const char* message;
    };
    // Copied independently of the table under test.
    const Case cases[] = {
        {"nothinginputted", "No valid input given",
         "At least one of the input fields seems to be empty. Please fill in the required value "
         "or remove the unused force."},
        {"weirdratio", "Wrong aspect ratio",
         "Your phone operates with a non-standard aspect ratio, this app is optimized for 8:16 "
         "use. Please go to your phone settings -> display -> app scaling, and select for "
         "Trelvane the compatibility (16:9) option."},
        {"ps", "Polystyrene (PS)",
         "A cheap and very common plastic, can be transparent or coloured. Can also be made into "
         "styrofoam. Resin identification code: 6."},
        {"polypropylenebuttonhelp", "Polypropylene",
         "Also known as polypropene (PP), is a largely used plastic with good mechanical "
         "properties. Can be transparent or colored, mainly used for packaging. Resin "
         "identification code: 5."},
        {"engineeringbuttonhelp", "Engineering mode",
         "This mode is as powerful as the normal mode, but quicker for people experienced with "
         "structural mechanics"},
        {"freecamerasensitivityhelp", "Free camera sensitivity",
         "Using the slider you can adjust the sensitivity of the free camera, which is activated "
         "in the top right corner. The '+' side indicates a big shift with small movements made "
         "on screen, the '-' side works the opposite."},
        {"cprobleem", "Warning: inaccurate situation",
         "A horizontal force on this U-shape, will also cause a 'twisting' deformation of the "
         "beam, this is not simulated in this version of Trelvane."},
        {"lengthtoolong", "Length above 20 m",
         "The maximum length the app can use is 20 m, please choose a shorter beam."},
        {"differentsimulationshelp", "Different kinds of simulations",
         "In this menu you can alter the type of simulation, a realistic one with a "
         "color gradient depending on the maximum deflection. An exaggerated view that is best "
         "used with small, unnoticeable deflections. And a deformation that colors the parts of "
         "the beam red that are going to yield and probably fail."},
        {"belastinghelp", "Load and support selection",
         "In this menu you can choose the type of loading your beam is subjected to. The "
         "magnitude of force and its location along the beam, measured from the clamp, can be "
         "inputted. A moment turns the beam at a point, the way a bracket does; a part load "
         "covers a stretch from its start to its end, per metre, even or growing from q1 to q2."},
        {"forcehelp", "Force selection",
         "In this menu you choose the amount of force that the beam should hold. If you are "
         "unsure of the exact loading, estimate a high amount so your actual loading will "
         "probably hold. A force is given in N, kN, lbf or kip, or as the weight of a mass in kg, "
         "g or lb. A mass weighs 9.81 N per kg, the same for a pound, so 1 lb weighs 4.45 N: "
         "0.034 % more than 1 lbf, which is the exact pound-force. Besides forces you can add a "
         "moment (N m, kN m, lbf ft or kip ft, with the way it turns the free end) and a part "
         "load from a start to an end whose size per metre runs from q1 to q2: equal for books "
         "on a shelf, one of them 0 for water or soil pressure."},
        {"angletoobig", "Error",
         "The formulae used for these results are not accurate, the (angle of) deflection is too "
         "large. Try increasing the cross section or choose a stronger material to increase the "
         "strength of the beam."},
    };
    for (const Case& c : cases) {
        const tv::HelpText* text = tv::find_help_text(c.operation);
        // Stops the case at an operation that isn't found, because the next lines read through the
        // pointer.
        ASSERT_NE(text, nullptr) << c.operation;
        EXPECT_EQ(text->header, c.header) << c.operation;
        EXPECT_EQ(text->message, c.message) << c.operation;
    }
}

// Words the app once showed misspelled, and the one wrong statement: none may come back in any
// message, old or new.
TEST(HelpTexts, NoMessageCarriesAKnownMistake) {
    // Each entry is a fragment searched for anywhere in a text, not a whole word. "known als"
    // would therefore also hit "known also", so a new message with that wording fails and needs
    // another phrase or a longer fragment here. "powerfull" leaves the correct "powerful" alone.
    const char* const mistakes[] = {"powerfull",   "known als", "please chose",  "a unused",
                                    "unnoticable", "stryofoam", "colorgradient", "far side"};
    // Gathers both tables in one list so that the same search covers them. The begin and end come
    // from separate calls, which works only while both calls refer to the same storage.
    std::vector<tv::HelpText> all(tv::help_texts().begin(), tv::help_texts().end());
    all.insert(all.end(), tv::added_help_texts().begin(), tv::added_help_texts().end());
    for (const tv::HelpText& text : all)
        for (const char* mistake : mistakes) {
            // npos is what find() returns when the fragment is absent, so equality means that the
            // header is free of it.
            EXPECT_EQ(text.header.find(mistake), std::string_view::npos) << text.operation;
            // The output adds the fragment to the operation, because one message is searched for
            // all eight and the name alone wouldn't tell which was found.
            EXPECT_EQ(text.message.find(mistake), std::string_view::npos)
                << text.operation << ": " << mistake;
        }
}

} // namespace
