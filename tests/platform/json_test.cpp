/*
 * Pins the Json value type: building it, reading it, writing it as text and parsing it back. Most
 * cases go through a parsing helper that reports the parser's message, then compare either values
 * or dumped text. Reading is lenient, with missing members and wrong types giving empty results,
 * while parsing is strict and gives an error instead of a partial value. Object order and the
 * exact form of numbers are part of what is checked, so a change in either shows up here.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace tv {

// Failures show the value as text instead of its bytes.
void PrintTo(const Json& value, std::ostream* out) { *out << value.dump(-1); }

namespace {

// On a failed parse this records the failure and returns null, so the caller runs on without
// dereferencing an empty optional.
Json parse_ok(std::string_view text) {
    std::string error;
    std::optional<Json> value = Json::parse(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(Json());
}

// Mixes floats, quotes to escape, a null, nested objects and empty containers, so that one round
// trip meets them together.
Json sample_document() {
    Json slices = Json::array();
    slices.push(Json::object().set("x", 0.0f).set("deflection", -1.25e-4f));
    slices.push(Json::object().set("x", 0.4f).set("deflection", -5.208333e-7f));
    return Json::object()
        .set("name", "square \"0.05\"")
        .set("count", 100)
        .set("simulate", false)
        .set("missing", nullptr)
        .set("slices", slices)
        .set("empty_list", Json::array())
        .set("empty_map", Json::object());
}

TEST(Json, RoundTripsThroughTextAtEveryIndent) {
    // Floats are written as their shortest text, which reads back as the nearest double, not
    // as the float widened; the text itself must come back unchanged.
    const Json document = sample_document();
    // The reference for each indent: after parsing, the layout must leave no trace.
    const std::string compact = document.dump(-1);
    for (int indent : {-1, 0, 2, 4}) {
        const Json parsed = parse_ok(document.dump(indent));
        EXPECT_EQ(parsed.dump(-1), compact) << "indent " << indent;
        // Compares two parsed values, not the parsed one with the original, whose floats were
        // widened: 0.4f as a double is not the double read from "0.4".
        EXPECT_EQ(parsed, parse_ok(compact)) << "indent " << indent;
    }
    // These numbers are doubles from the start, so here the parsed value must equal the original
    // itself.
    const Json exact = Json::object().set("half", 0.5).set("third", 1.0 / 3.0).set("list", [] {
        Json list = Json::array();
        list.push("x");
        list.push(Json());
        return list;
    }());
    EXPECT_EQ(parse_ok(exact.dump()), exact);
}

TEST(Json, PrettyAndCompactLayout) {
    const Json value = Json::object().set("a", 1).set("b", Json::array()).set("c", [] {
        Json list = Json::array();
        list.push(true);
        list.push("x");
        return list;
    }());
    // A negative indent puts the value on one line without spaces.
    EXPECT_EQ(value.dump(-1), R"({"a":1,"b":[],"c":[true,"x"]})");
    // Empty containers stay closed up as [] even when indenting.
    EXPECT_EQ(value.dump(2),
              "{\n  \"a\": 1,\n  \"b\": [],\n  \"c\": [\n    true,\n    \"x\"\n  ]\n}");
}

TEST(Json, KeysKeepInsertionOrderAndReplaceInPlace) {
    Json value = Json::object().set("zeta", 1).set("alpha", 2).set("mid", 3);
    // Setting an existing key swaps the value but keeps its position, so the size stays 3.
    value.set("alpha", "replaced");
    ASSERT_EQ(value.size(), 3u);
    EXPECT_EQ(value.items()[0].first, "zeta");
    EXPECT_EQ(value.items()[1].first, "alpha");
    EXPECT_EQ(value.items()[2].first, "mid");
    EXPECT_EQ(value["alpha"].as_string(), "replaced");
    EXPECT_EQ(value.dump(-1), R"({"zeta":1,"alpha":"replaced","mid":3})");
    // Parsing keeps the order of the text, and a repeated key keeps its first place.
    const Json parsed = parse_ok(R"({"b":1,"a":2,"b":3})");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed.items()[0].first, "b");
    // The repeated key keeps its first place but takes its last value, so 3 wins over 1.
    EXPECT_EQ(parsed["b"].as_number(), 3.0);
}

TEST(Json, MissingMembersAndWrongTypesReadAsEmpty) {
    const Json value = parse_ok(R"({"list":[1,2],"text":"t"})");
    EXPECT_TRUE(value["nothing"].is_null());
    // A string key on an array gives null, so chained lookups need no check at each step.
    EXPECT_TRUE(value["list"]["nested"].is_null());
    // The list has two elements, so index 2 is the first one past the end.
    EXPECT_TRUE(value["list"].at(2).is_null());
    EXPECT_TRUE(value.at(0).is_null());
    EXPECT_FALSE(value.contains("nothing"));
    EXPECT_TRUE(value.contains("text"));
    // NaN marks "not a number" here, as 0 would look like real data. It doesn't equal itself,
    // hence isnan.
    EXPECT_TRUE(std::isnan(value["text"].as_number()));
    EXPECT_TRUE(std::isnan(value["nothing"].as_number()));
    EXPECT_EQ(value["list"].as_string(), "");
    EXPECT_FALSE(value["text"].as_bool());
    EXPECT_EQ(value["text"].size(), 0u);
    EXPECT_EQ(value["list"].elements().size(), 2u);
}

TEST(Json, EscapesStrings) {
    EXPECT_EQ(Json("quote\" back\\slash / tab\t nl\n").dump(),
              R"("quote\" back\\slash / tab\t nl\n")");
    // Control bytes below 0x20 are escaped with lower-case hex digits, while 0x7f is written as it
    // is. The slash in the case above also stays plain.
    EXPECT_EQ(Json(std::string("\x01\x1f\x7f", 3)).dump(), "\"\\u0001\\u001f\x7f\"");
    // The explicit length of 8 is needed because building from the literal alone would stop at the
    // null byte.
    EXPECT_EQ(Json(std::string("nul\0byte", 8)).dump(), R"("nul\u0000byte")");
    EXPECT_EQ(Json("caf\xc3\xa9 \xe2\x89\x88 \xf0\x9f\x98\x80").dump(),
              "\"caf\xc3\xa9 \xe2\x89\x88 \xf0\x9f\x98\x80\"");
    // Broken UTF-8 would make the whole dump unreadable; it becomes U+FFFD instead.
    EXPECT_EQ(Json("a\xff"
                   "b\xc3")
                  .dump(),
              "\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\"");
    // The count of 15 covers the embedded null and the three letters after it.
    const std::string awkward("\"\\\b\f\n\r\t\x01 \xc3\xa9\0end", 15);
    EXPECT_EQ(parse_ok(Json(awkward).dump()).as_string(), awkward);
}

TEST(Json, DecodesUnicodeEscapes) {
    EXPECT_EQ(parse_ok(R"("\u0041\u00e9\u2248")").as_string(), "A\xc3\xa9\xe2\x89\x88");
    // A surrogate pair joins into one code point: 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, which
    // takes four bytes in UTF-8.
    EXPECT_EQ(parse_ok(R"("\ud83d\ude00")").as_string(), "\xf0\x9f\x98\x80");
    EXPECT_EQ(parse_ok(R"("\uD83D\uDE00")").as_string(), "\xf0\x9f\x98\x80");
    // An escaped null is valid and becomes a real byte in the string.
    EXPECT_EQ(parse_ok(R"("\u0000")").as_string(), std::string(1, '\0'));
    EXPECT_EQ(parse_ok(R"("\/\b\f\n\r\t")").as_string(), "/\b\f\n\r\t");
}

TEST(Json, NumbersReadBackExactly) {
    // Includes the largest float and denormals. 16777217 is no float: the literal already rounds
    // to 16777216, and that is what must come back.
    const float floats[] = {0.1f,          0.4f,   -1.25e-4f,       5.208333e-7f, 7e10f,
                            3.4028235e38f, 1e-45f, 1.17549435e-38f, 16777217.0f,  2.7f};
    for (float f : floats) {
        const Json parsed = parse_ok(Json(f).dump());
        // as_number gives a double, so it is narrowed before comparing; the double itself can
        // differ from the widened float.
        EXPECT_EQ(static_cast<float>(parsed.as_number()), f) << Json(f).dump();
    }
    // Doubles that a float can hold exactly too: the float's shortest text would read back as
    // another double.
    const double doubles[] = {0.1,    1.0 / 3.0,  2.0 / 3.0 * 1e300, 4.9406564584124654e-324,
                              -1e-10, 3250302.25, 0.5000000596046448};
    for (double d : doubles) {
        EXPECT_EQ(parse_ok(Json(d).dump()).as_number(), d) << Json(d).dump();
    }
    const Json read = parse_ok("3250302.250");
    EXPECT_EQ(parse_ok(read.dump()), read);
    EXPECT_EQ(Json(0.1f).dump(), "0.1");
}

TEST(Json, WholeNumbersHaveNoPointAndNonFiniteIsNull) {
    EXPECT_EQ(Json(42).dump(), "42");
    EXPECT_EQ(Json(-7.0).dump(), "-7");
    // Negative zero loses its sign in the text.
    EXPECT_EQ(Json(-0.0).dump(), "0");
    EXPECT_EQ(Json(2700.0f).dump(), "2700");
    // Larger than 32 bits can hold, so it would show a narrowing on the way in.
    EXPECT_EQ(Json(static_cast<std::size_t>(123456789012)).dump(), "123456789012");
    // JSON has no spelling for NaN or infinity, so they are written as null and no longer read
    // back as numbers.
    EXPECT_EQ(Json(std::numeric_limits<double>::quiet_NaN()).dump(), "null");
    EXPECT_EQ(Json(std::numeric_limits<float>::infinity()).dump(), "null");
    EXPECT_EQ(Json::object().set("v", -std::numeric_limits<double>::infinity()).dump(-1),
              R"({"v":null})");
}

TEST(Json, ParsesEveryKindOfValue) {
    // Uses the four kinds of JSON whitespace, at both ends and around the separators.
    const Json value = parse_ok(" \t\r\n{ \"a\" : [ 1 , -2.5e+2 , 0 , -0.0, 1E3 ] ,\"b\":true,"
                                "\"c\":false, \"d\":null, \"e\":\"\", \"f\":{} } \n");
    EXPECT_EQ(value["a"].at(1).as_number(), -250.0);
    EXPECT_EQ(value["a"].at(4).as_number(), 1000.0);
    EXPECT_TRUE(value["b"].as_bool());
    EXPECT_TRUE(value["c"].is_bool());
    EXPECT_TRUE(value["d"].is_null());
    EXPECT_TRUE(value["e"].is_string());
    EXPECT_TRUE(value["f"].is_object());
    // A document may be a bare number or string, not only a container.
    EXPECT_EQ(parse_ok("7").as_number(), 7.0);
    EXPECT_EQ(parse_ok("\"top\"").as_string(), "top");
}

TEST(Json, RejectsMalformedInput) {
    // Near the end, the surrogate escapes are a lone high half, a high half without a partner and
    // a lone low half. The raw bytes after them are a stray byte, an overlong slash, an encoded
    // surrogate, a code point above U+10FFFF and a cut-off sequence. 1e400 exceeds a double and is
    // refused instead of becoming infinity.
    const char* cases[] = {
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "{'a':1}",
        "{\"a\":}",
        "[1 2]",
        "01",
        "-",
        "+1",
        "1.",
        ".5",
        "1e",
        "1e+",
        "0x10",
        "NaN",
        "Infinity",
        "-Infinity",
        "tru",
        "nul",
        "True",
        "1 2",
        "[] []",
        "\"abc",
        "\"a\nb\"",
        "\"a\tb\"",
        "\"\\x41\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "\"\\ud83d\"",
        "\"\\ud83dx\"",
        "\"\\ude00\"",
        "\"\\ud83d\\u0041\"",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x89\"",
        "1e400",
        "-1e400",
        "[1]x",
        "/*c*/1",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message from the case before can't satisfy the check.
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error).has_value()) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
}

TEST(Json, ErrorNamesLineAndColumn) {
    std::string error;
    EXPECT_FALSE(Json::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", &error).has_value());
    // Lines and columns count from 1. The parser skips the space after "b" and stops at the 2, the
    // seventh character of the third line.
    EXPECT_EQ(error, "line 3, column 7: expected ':'");
}

TEST(Json, NestingIsLimitedTo256Levels) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // 256 is the deepest level accepted and 257 the first refused, so both sides of the limit are
    // held.
    EXPECT_TRUE(Json::parse(nested(256)).has_value());
    EXPECT_FALSE(Json::parse(nested(257)).has_value());
    // Far deeper hostile input must fail cleanly, not overflow the stack.
    EXPECT_FALSE(Json::parse(std::string(1'000'000, '[')).has_value());
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += "{\"k\":";
    // The text is complete and well formed, so depth alone makes it fail. It shows that objects
    // count towards the limit as arrays do.
    EXPECT_FALSE(Json::parse(objects + "1" + std::string(300, '}')).has_value());
}

TEST(Json, SetAndPushTurnOtherValuesIntoContainers) {
    Json value = 5;
    // The number 5 is dropped: set makes the value an object holding only the new key.
    value.set("k", 1);
    EXPECT_TRUE(value.is_object());
    EXPECT_EQ(value.size(), 1u);
    // A default Json is null, and push turns it into an array.
    Json list;
    list.push(1);
    list.push("two");
    EXPECT_EQ(list.dump(-1), R"([1,"two"])");
}

} // namespace
} // namespace tv
