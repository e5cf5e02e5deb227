// A problem kept and opened through the app's own controls: the problem comes back whole, its
// calculation gives the same results bit for bit, and a file that does not fit changes nothing.
#include "app/script.h"
#include "screens/custom_materials.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

// Adds to the app fixture a problem that fills many inputs and two ways to observe the outcome.
// ProblemInForce builds on it for the parameterised cases.
class ProblemFile : public AppFixture {
  protected:
    // Results are compared as JSON text, so a single string comparison covers all the values in
    // them.
    std::string results() { return json_text(make_dump(scene, {})["results"]); }
    std::size_t custom_materials() { return ms->saved_variables_script()->names.size(); }

    /// A problem that touches every input: a custom material, an I-beam in mixed units, a
    /// length in cm, the three kinds of load, own weight, a finer render and a typed E.
    void enter_everything() {
        // The tests below rely on these values: they look for this name and for an E of 12 in the
        // saved text and alter them there.
        fill_new_material("Oak, dry", "12", "40", "750");
        ms->savenewmaterialbtn();
        // Custom materials are counted from 0, so this chooses the one just saved.
        ms->chosenmaterialnumber(0);
        ms->Ishapebutton();
        ms->dropdownunithoogte(3); // mm
        ms->inputhoogte("180");
        // A decimal comma here and a decimal point in the next line, so both ways of writing a
        // number are entered.
        ms->inputbreedte("9,5");
        ms->inputdikte("0.8");
        ms->dropdownunitlengte(2); // cm
        ms->inputlength("150");
        add_force("BSstandaard", "1,5", "KN", "Downwards");
        add_force("BSmidden", "400", "N", "To the right", "60", "cm");
        add_force("BSuniformforce", "30", "Kg", "Upwards");
        ms->includeownweight = true;
        ui::set_value(*scene.find_any("Slider_render_quality"), 0.37f);
        ms->sliderrenderquality(0.37f);
        // Differs from the material's own E of 12 GPa on purpose of the check: the typed value and
        // the material's value have to come back separately.
        ms->inputemod("11.5 GPa");
    }
};

TEST_F(ProblemFile, OpensAsSavedAndCalculatesTheSameBitForBit) {
    enter_everything();
    const std::string saved = ms->problem_text();
    calculate_and_wait();
    const std::string before = results();
    // Without this, two missing results would compare equal at the end and the test would pass
    // having calculated nothing.
    ASSERT_NE(before, "null");

    // Another problem in hand: other material, shape, length and loads.
    ms->aluminiumbutton();
    ms->rshapebutton();
    ms->inputlength("3");
    for (Object* s : ms->containersubmenuBS->children()) ms->DestroyThisGameObject(s);
    // One load is now in hand against three in the saved text, so opening has to replace the
    // loads, not add to them.
    add_force("BSstandaard", "5", "N", "Upwards");
    seconds(0.2f);

    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(saved, &fault)) << fault;
    // Writing the opened problem out again must reproduce the text exactly, which covers the
    // inputs that have no check of their own below.
    EXPECT_EQ(ms->problem_text(), saved) << "every input, colour and unit comes back";
    EXPECT_EQ(ms->material_name, "Oak, dry");
    EXPECT_EQ(custom_materials(), 1u) << "the same custom material is not added again";
    ASSERT_TRUE(ms->typed_emod.has_value());
    // The typed E is held in pascals: 11.5 GPa is 11.5e9.
    EXPECT_EQ(*ms->typed_emod, 11.5e9f);
    calculate_and_wait();
    EXPECT_EQ(results(), before);
}

// What is in force, not only what the fields show, comes back: a field shows seven digits, a
// default wall was never typed, and the engineering page's E and I hold for its calculation.
struct InForce {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique and hold only letters and digits.
    const char* name;
    void (*enter)(MainScript&);
    bool engineering; ///< calculated on the engineering page, with its typed E and I
};

class ProblemInForce : public ProblemFile, public ::testing::WithParamInterface<InForce> {
  protected:
    // The "run" part of the dump is compared along with the results, so a difference there fails
    // the test even if the results agree. It must be called with the problem already entered, as
    // it calculates what is in hand.
    std::string run_and_results() {
        if (GetParam().engineering)
            calculate_engineering_and_wait();
        else
            calculate_and_wait();
        const Json d = make_dump(scene, {});
        return json_text(d["run"]) + json_text(d["results"]);
    }
};

TEST_P(ProblemInForce, OpensWithTheSameRunAndResults) {
    GetParam().enter(*ms);
    const std::string saved = ms->problem_text();
    const std::string before = run_and_results();
    // An empty list of slices on both sides would make the final comparison meaningless.
    ASSERT_EQ(before.find("\"slices\": []"), std::string::npos) << "nothing was calculated";

    ms->aluminiumbutton();
    ms->rshapebutton();
    ms->inputouterradius("3");
    ms->inputlength("3");
    ms->inputemod("70 GPa");
    ms->inputinertia("2e-6");
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(saved, &fault)) << fault;
    EXPECT_EQ(ms->problem_text(), saved);
    EXPECT_EQ(run_and_results(), before);
}

INSTANTIATE_TEST_SUITE_P(
    , ProblemInForce,
    ::testing::Values(
        InForce{"DefaultUntouched", [](MainScript&) {}, false},
        InForce{"NineDigitWidth", [](MainScript& ms) { ms.inputbreedte("12.3456789"); }, false},
        InForce{"NineDigitLengthInMm",
                [](MainScript& ms) {
                    // Index 3 is millimetres, so the length typed next is 1.23456789 m, more
                    // digits than the field shows.
                    ms.dropdownunitlengte(3);
                    ms.inputlength("1234.56789");
                },
                false},
        InForce{"DefaultWall", [](MainScript& ms) { ms.Ishapebutton(); }, false},
        InForce{"DefaultTubeWall",
                [](MainScript& ms) {
                    // Only the outer radius is typed after this; the wall stays at its default,
                    // which must still be in force after opening.
                    ms.rhshapebutton();
                    ms.inputouterradius("3.33333333");
                },
                false},
        InForce{"EngineeringE", [](MainScript& ms) { ms.inputemod("11.23456789 GPa"); }, true},
        InForce{"EngineeringI", [](MainScript& ms) { ms.inputinertia("1.23456789e-6"); }, true}),
    [](const ::testing::TestParamInfo<InForce>& info) { return std::string(info.param.name); });

// Every kind of load comes back with its parts as entered, sideways and upright, in the units
// each offers; the run and the engineering results are the same to the last bit.
TEST_F(ProblemFile, EveryKindOfLoadOpensWithTheSameRunAndResults) {
    ms->choose_material("steelbutton");
    ms->inputlength("1.3");
    add_force("BSstandaard", "250", "g", "To the left");
    add_force("BSuniformforce", "0,7", "KN", "Downwards");
    add_span("BSmoment", {{"Text_moment", "1.234567"},
                          {"Label_moment", "kN m"},
                          {"Label_orientation", "To the right"},
                          {"Text_momentloc", "71.3"},
                          {"Label_momentloc", "cm"}});
    // A load falling from 2.5 to 0 kN/m, with its ends in different units: from 130 mm (0.13 m) to
    // 1.1 m on a beam of 1.3 m.
    add_span("BSpartial", {{"Text_partialq1", "2.5"},
                           {"Text_partialq2", "0"},
                           {"Label_partialq", "kN/m"},
                           {"Label_orientation", "Upwards"},
                           {"Text_partialstart", "130"},
                           {"Label_partialstart", "mm"},
                           {"Text_partialend", "1.1"},
                           {"Label_partialend", "m"}});
    // No units are given for this moment or its location, so the row's defaults are saved and
    // restored too.
    add_span(
        "BSmoment",
        {{"Text_moment", "40"}, {"Label_orientation", "Downwards"}, {"Text_momentloc", "0.2"}});
    add_span("BSpartial", {{"Text_partialq1", "300"},
                           {"Text_partialq2", "90"},
                           {"Label_orientation", "To the left"},
                           {"Text_partialstart", "0"},
                           {"Text_partialend", "0.65"}});
    add_force("BSmidden", "3", "N", "Upwards", "1.0", "m");
    ASSERT_EQ(ms->numberemptyfieldswipe04, 0);
    const std::string saved = ms->problem_text();
    // Proves that both kinds are in the saved text; otherwise the round trip could match without
    // them.
    for (const char* kind : {"Sub-menu-moment(Clone)", "Sub-menu-force-partial(Clone)"})
        ASSERT_NE(saved.find(kind), std::string::npos) << kind;
    // The first dump is taken before going to the engineering page, and a second one after its
    // calculation, so the text holds the results of both calculations.
    const auto run_and_results = [&] {
        calculate_and_wait();
        const Json d = make_dump(scene, {});
        ms->berekenpaginabutton();
        calculate_engineering_and_wait();
        return json_text(d["run"]) + json_text(d["results"]) +
               json_text(make_dump(scene, {})["results"]);
    };
    const std::string before = run_and_results();
    ASSERT_EQ(before.find("\"slices\": []"), std::string::npos) << "nothing was calculated";

    ms->aluminiumbutton();
    ms->inputlength("3");
    for (Object* s : ms->containersubmenuBS->children()) ms->DestroyThisGameObject(s);
    add_span("BSpartial", {{"Text_partialq1", "1"},
                           {"Text_partialq2", "1"},
                           {"Text_partialstart", "0"},
                           {"Text_partialend", "2"}});
    seconds(0.2f);
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(saved, &fault)) << fault;
    EXPECT_EQ(ms->problem_text(), saved) << "every part, unit and colour comes back";
    // Two forces, two moments, two partial loads and the middle force entered above make seven;
    // the single load put in afterwards must be gone.
    EXPECT_EQ(ms->containersubmenuBS->child_count(), 7u);
    EXPECT_EQ(run_and_results(), before);
}

// A text changed by hand in the file no longer stands for the length kept beside it: the text
// holds, as if typed.
TEST_F(ProblemFile, ALengthWhoseTextWasEditedByHandIsTheText) {
    ms->inputbreedte("12.3456789");
    std::string text = ms->problem_text();
    // The field shows 12.3456789 rounded to seven digits, and that is the text the file holds.
    const std::string from = "\"text\": \"12.34568\"";
    ASSERT_NE(text.find(from), std::string::npos);
    // Only the text changes; the length saved beside it still belongs to 12.3456789, so the two
    // now disagree.
    text.replace(text.find(from), from.size(), "\"text\": \"8\"");
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(text, &fault)) << fault;
    // The edited text wins: 8 cm is 0.08 m.
    EXPECT_EQ(ms->breedte, 0.08f);
    EXPECT_EQ(ui::text_of(*ms->breedtefield), "8");
}

TEST_F(ProblemFile, ACustomMaterialOfOtherValuesIsAddedAndChosen) {
    enter_everything();
    std::string text = ms->problem_text();
    const std::string from = "\"E_GPa\": 12", to = "\"E_GPa\": 13";
    text.replace(text.find(from), from.size(), to);
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(text, &fault)) << fault;
    // The saved material no longer matches the one already present, so it becomes a second entry,
    // with index 1.
    EXPECT_EQ(custom_materials(), 2u);
    EXPECT_EQ(ms->chosennewmaterialnumber, 1);
    // This is the material's own E, 13 GPa, although the file also carries a typed E of 11.5 GPa.
    EXPECT_EQ(ms->emod, 13e9f);
}

TEST_F(ProblemFile, AProblemThatDoesNotFitChangesNothing) {
    enter_everything();
    const std::string in_hand = ms->problem_text();
    // Each case spoils one thing in an otherwise good file and expects the exact message. Loads
    // are numbered from 1 in the order they were added, so load 2 is the middle force. The
    // backslash in the name case is doubled so that the file holds a JSON escape, which the
    // message shows decoded as the bell character.
    const struct {
        const char* from;
        const char* to;
        const char* fault;
    } cases[] = {
        {"\"unit\": \"mm\"", "\"unit\": \"furlong\"",
         "the unit \"furlong\" of InputField_hoogte is unknown"},
        {"\"Dropdown_endforce\": \"KN\"", "\"Dropdown_endforce\": \"MN\"",
         "the choice \"MN\" of load 1 (Dropdown_endforce) is unknown"},
        {"Sub-menu-force-middle(Clone)", "Sub-menu-force-sideways(Clone)",
         "load 2 is of an unknown kind \"Sub-menu-force-sideways(Clone)\""},
        {"\"InputField_loca\"", "\"InputField_place\"", "load 2 has no \"InputField_place\""},
        {"\"shape\": \"i\"", "\"shape\": \"star\"", "the shape \"star\" is unknown"},
        {"\"name\": \"Oak, dry\"", "\"name\": \"Oak\\u0007\"",
         "the material's name \"Oak\a\" cannot name a material"},
        {"\"E_GPa\": 12", "\"E_GPa\": 0", "the material's E is not above 0"},
        {"\"render_quality\": 0.37", "\"render_quality\": 7",
         "the render quality is outside 0.02 to 1"},
    };
    // Moves the problem in hand away from the saved one, so that a refused file that was applied
    // even partly would show as a difference.
    ms->aluminiumbutton();
    const std::string default_material = ms->problem_text();
    for (const auto& c : cases) {
        std::string text = in_hand;
        // Replaces the first occurrence only. If the text is not found, replace throws
        // std::out_of_range, so a case cannot pass with an unaltered file.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        std::string fault;
        EXPECT_FALSE(ms->open_problem_text(text, &fault)) << c.fault;
        EXPECT_EQ(fault, c.fault);
        EXPECT_EQ(ms->problem_text(), default_material) << c.fault;
    }
    // None of the refused files may leave a material behind, including those whose name or E was
    // altered.
    EXPECT_EQ(custom_materials(), 1u);
}

TEST_F(ProblemFile, WhatTheScreensQuestionOpensAndRaisesTheirMessage) {
    ms->inputlength("25");
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(ms->problem_text(), &fault)) << fault;
    // The length of 25 m is kept as entered; the message informs but does not refuse the file.
    EXPECT_EQ(ms->length, 25.0f);
    EXPECT_EQ(help_header(), "Length above 20 m");

    // Back under 20 m, so that the length message cannot take the place of the one expected next.
    ms->inputlength("1");
    add_force("BSmidden", "10", "N", "Downwards", "-0.5", "m");
    // Closes the earlier message, so the header checked below comes from opening the problem.
    ms->close_help();
    ASSERT_TRUE(ms->open_problem_text(ms->problem_text(), &fault)) << fault;
    EXPECT_EQ(help_header(), "Location before the clamp");
    // The load at -0.5 m is kept, not dropped, and not doubled by opening the problem over itself.
    EXPECT_EQ(ms->containersubmenuBS->child_count(), 1u);
}

} // namespace
} // namespace tv
