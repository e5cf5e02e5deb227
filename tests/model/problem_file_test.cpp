// Reading a problem file: every fault of the text is refused with the first one named, and
// what the writer writes reads back as it was.
#include "model/problem_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace tv {
namespace {

// The fault cases below cut and replace pieces of the text written from this problem, such as
// E_GPa 12, the length typed as 150 and the place typed as 60. A changed value here needs the
// matching search text changed there.
Problem sample() {
    Problem p;
    p.material = {"Oak", true, 12, 40, 750};
    p.shape = "i";
    p.dimensions = {{"InputField_breedte", {"9.5", "cm", {}}},
                    {"InputField_hoogte", {"180", "mm", {}}}};
    p.length = {"150", "cm", 1.5f};
    // The fourth colour component must be written as a bare 1 and come last in its array, because
    // the colour case finds it together with the closing bracket and adds a fifth number after it.
    p.loads.push_back({"Sub-menu-force-middle(Clone)",
                       {0.1f, 0.7f, 0.3f, 1},
                       {{"InputField_middleforce", "400"}, {"InputField_loca", "60"}},
                       {{"Dropdown_middleforce", "N"}, {"Dropdown_loca", "cm"}}});
    p.own_weight = true;
    p.render_quality = 0.37f;
    p.typed_emod = 11.5e9f;
    return p;
}

// Swaps the first occurrence only. A `from` that is missing fails the test but does not stop it,
// and the text comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ProblemReading, WrittenProblemReadsBackWhole) {
    const std::string text = json_text(problem_json(sample()));
    const ProblemReading r = read_problem(text);
    ASSERT_TRUE(r.problem) << r.fault;
    // Problems are compared through their written text, so a difference counts when the writer
    // writes it out.
    EXPECT_EQ(json_text(problem_json(*r.problem)), text);
    // Keys this version does not know are ignored.
    const ProblemReading extra =
        read_problem(replaced(text, "\"shape\"", "\"comment\": [1, {\"a\": null}], \"shape\""));
    ASSERT_TRUE(extra.problem) << extra.fault;
    EXPECT_EQ(json_text(problem_json(*extra.problem)), text);
}

TEST(ProblemReading, EveryFaultIsRefusedWithTheFirstNamed) {
    const std::string good = json_text(problem_json(sample()));
    // Each text breaks one thing, and `fault` is how the message must begin. The run of spaces is
    // no JSON either, so its message shows that size is checked before parsing. 1e39 fits a double
    // but exceeds the largest float, about 3.4e38, and is refused as not finite; 1e400 overflows
    // even a double, so the parser itself refuses it.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"beam", "not JSON (line 1, column 1: syntax error while parsing value - invalid "
                 "literal; last read: 'b')"},
        {good.substr(0, good.size() / 2), "not JSON ("},
        {std::string(largest_problem_file + 1, ' '), "larger than 1 MB"},
        {"[1]", "not a problem file (no JSON object)"},
        {replaced(good, "trelvane-problem", "trelvane-dump"),
         "not a problem file (its format is \"trelvane-dump\")"},
        {replaced(good, "\"version\": 1", "\"version\": 2"),
         "version 2 is newer than this app reads (1)"},
        {replaced(good, "\"version\": 1", "\"version\": 1.5"), "version 1.5 is unknown"},
        {replaced(good, "\"shape\"", "\"form\""), "no key \"shape\""},
        {replaced(good, "\"own_weight\": true", "\"own_weight\": 1"),
         "\"own_weight\" is not true or false"},
        {replaced(good, "\"text\": \"150\"", "\"text\": 150"), "\"length.text\" is not a string"},
        {replaced(good, "\"E_GPa\": 12", "\"E_GPa\": 1e39"),
         "\"material.E_GPa\" is not a finite number"},
        {replaced(good, "\"E_GPa\": 12", "\"E_GPa\": 1e400"), "not JSON (number overflow"},
        {replaced(good, "\"value_m\": 1.5", "\"value_m\": \"1.5\""),
         "\"length.value_m\" is not a number"},
        {replaced(good, "\"InputField_loca\": \"60\"", "\"InputField_loca\": 60"),
         "\"loads[0].fields.InputField_loca\" is not a string"},
        {replaced(good, "\"InputField_loca\": \"60\"",
                  "\"InputField_loca\": \"" + std::string(257, '6') + "\""),
         "\"loads[0].fields.InputField_loca\" is longer than a field holds"},
        {replaced(good, "1\n      ],", "1, 1\n      ],"),
         "\"loads[0].colour\" is not four numbers"},
    };
    for (const auto& c : cases) {
        const ProblemReading r = read_problem(c.text);
        EXPECT_FALSE(r.problem) << c.fault;
        // Only the beginning is compared, which lets "not JSON (" stand for any parser detail
        // after it. A shorter fault compares unequal.
        EXPECT_EQ(r.fault.substr(0, c.fault.size()), c.fault);
    }
    Problem many = sample();
    // One load over the limit. The written text must still stay within the size limit, or that
    // fault would be named instead.
    many.loads.resize(most_problem_loads + 1, many.loads[0]);
    EXPECT_EQ(read_problem(json_text(problem_json(many))).fault, "more than 1000 loads");
}

// A length in force is kept as a number in the float's shortest digits: read back, it must be
// that float to the last bit, over every exponent a length can have.
TEST(ProblemReading, AKeptLengthReadsBackToTheLastBit) {
    std::uint32_t state = 12345;
    for (int i = 0; i < 50000; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start gives the same sequence in
        // every run.
        state = state * 1664525u + 1013904223u;
        // The shift clears the sign bit, so the floats are zero or positive, subnormals included.
        const float f = std::bit_cast<float>(state >> 1);
        if (!std::isfinite(f)) continue;
        const std::optional<Json> back = parse_json(json_text(Json(f)));
        ASSERT_TRUE(back);
        // Reading goes from text to double to float, so both roundings are covered. Comparing bits
        // also tells zero from negative zero, which == would not.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(back->get<double>())),
                  std::bit_cast<std::uint32_t>(f))
            << json_text(Json(f));
    }
}

} // namespace
} // namespace tv
