/*
 * Pins down json_text and parse_json from both sides. Values are built in memory and their text
 * compared to the character, then text is parsed back and compared with the value it came from.
 * Writing is lenient: broken UTF-8 and non-finite numbers are replaced so that the output stays
 * valid JSON. Reading is strict and reports a reason and position. Changes to number or string
 * text need both directions kept in step, since the round-trip tests feed json_text's output
 * straight into parse_json.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace tv {

// Failures show the value as text instead of its bytes.
void PrintTo(const Json& value, std::ostream* out) { *out << json_text(value, -1); }

namespace {

// A parse failure is recorded without ending the test, and the caller gets a default Json, so its
// own comparison still runs.
Json parse_ok(std::string_view text) {
    std::string error;
    std::optional<Json> value = parse_json(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(Json());
}

TEST(Json, LayoutAtEveryIndentKeepsInsertionOrder) {
    Json value = Json::object();
    value["zeta"] = 1;
    value["b"] = Json::array();
    value["alpha"] = Json::array({true, "x"});
    value["zeta"] = 2; // a replaced key keeps its place
    EXPECT_EQ(json_text(value, -1), R"({"zeta":2,"b":[],"alpha":[true,"x"]})");
    // Indent 0 still breaks lines and puts a space after the colon; of the indents tried here, -1
    // alone gives the one-line form. An empty array stays [] in each layout.
    EXPECT_EQ(json_text(value, 0), "{\n\"zeta\": 2,\n\"b\": [],\n\"alpha\": [\ntrue,\n\"x\"\n]\n}");
    EXPECT_EQ(json_text(value, 2),
              "{\n  \"zeta\": 2,\n  \"b\": [],\n  \"alpha\": [\n    true,\n    \"x\"\n  ]\n}");
    // Both sides are compared in the compact form, so whitespace drops out while a change in key
    // order still shows.
    for (int indent : {-1, 0, 2, 4})
        EXPECT_EQ(json_text(parse_ok(json_text(value, indent)), -1), json_text(value, -1));
}

TEST(Json, NumberText) {
    // A Json remembers whether it was built from a float or a double: 0.1f gives 0.1, but the same
    // value widened gives 0.10000000149011612. The shorter of fixed and scientific wins and a tie
    // goes to fixed: 1e-04 beats 0.0001, while -0.000125 is as short as -1.25e-04.
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {-1.25e-4f, "-0.000125"},
        {1e-4f, "1e-04"},
        {5.208333e-7f, "5.208333e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {2700.0f, "2700"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {1.0 / 3.0, "0.3333333333333333"},
        {42, "42"},
        {-7.0, "-7"},
        {-0.0, "0"},
        {static_cast<std::size_t>(123456789012), "123456789012"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_text(c.value), c.text);
}

TEST(Json, NumbersReadBackExactly) {
    // The list reaches the smallest denormal and the largest float. 16777217 is 2^24 + 1, which no
    // float holds, so the literal itself is already 16777216.
    const float floats[] = {0.1f,          0.4f,   -1.25e-4f,       5.208333e-7f, 7e10f,
                            3.4028235e38f, 1e-45f, 1.17549435e-38f, 16777217.0f,  2.7f};
    for (float f : floats) {
        const Json parsed = parse_ok(json_text(Json(f)));
        EXPECT_EQ(parsed.get<float>(), f) << json_text(Json(f));
    }
    const double doubles[] = {0.1,    1.0 / 3.0,  2.0 / 3.0 * 1e300, 4.9406564584124654e-324,
                              -1e-10, 3250302.25, 0.5000000596046448};
    for (double d : doubles) EXPECT_EQ(parse_ok(json_text(Json(d))).get<double>(), d);
}

TEST(Json, BrokenUtf8IsWrittenAsReplacementCharacter) {
    // Broken UTF-8 would make the whole dump unreadable; it becomes U+FFFD instead.
    EXPECT_EQ(json_text(Json("a\xff"
                             "b\xc3")),
              "\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\"");
    // The length is given because the text holds a NUL, where a plain literal would end.
    const std::string awkward("\"\\\b\f\n\r\t\x01 \xc3\xa9\0end", 15);
    EXPECT_EQ(json_text(Json(awkward)), "\"\\\"\\\\\\b\\f\\n\\r\\t\\u0001 \xc3\xa9\\u0000end\"");
    EXPECT_EQ(parse_ok(json_text(Json(awkward))).get<std::string>(), awkward);
}

TEST(Json, RejectsMalformedInput) {
    const char* cases[] = {
        "",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{a:1}",
        "01",
        "1.",
        ".5",
        "NaN",
        "Infinity",
        "tru",
        "[] []",
        "\"abc",
        "\"a\nb\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\xff\"",
        "\"\xed\xa0\x80\"",
        "\"\xe2\x89\"",
        "1e400",
        "-1e400",
        "[1e400]",
        "/*c*/1",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parse_json(text, &error).has_value()) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
}

TEST(Json, ErrorNamesLineAndColumn) {
    std::string error;
    EXPECT_FALSE(parse_json("{\n  \"a\": 1,\n  \"b\" 2\n}", &error).has_value());
    // Both counts start at 1: on the third line the stray 2 follows two spaces, "b" and a space,
    // which makes it column 7. The test looks at the prefix alone, so the wording after it is free
    // to change.
    EXPECT_EQ(error.rfind("line 3, column 7: ", 0), 0u) << error;
}

TEST(Json, NestingIsLimitedTo256Levels) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_TRUE(parse_json(nested(256)).has_value());
    EXPECT_FALSE(parse_json(nested(257)).has_value());
    // Far deeper hostile input must fail cleanly, not overflow the stack.
    EXPECT_FALSE(parse_json(std::string(1'000'000, '[')).has_value());
    // These brackets are balanced, so depth is the one reason to refuse them; the million opening
    // brackets above also lack their ends.
    EXPECT_FALSE(parse_json(nested(100'000)).has_value());
    std::string objects;
    // Objects count towards the same limit as arrays.
    for (int i = 0; i < 300; ++i) objects += "{\"k\":";
    EXPECT_FALSE(parse_json(objects + "1" + std::string(300, '}')).has_value());
}

} // namespace
} // namespace tv
