/*
 * Pins down escape_url byte by byte: reserved, control and non-ASCII bytes become a percent sign
 * and two lowercase hex digits, and the rest pass through unchanged.
 */
#include "shell/url_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeUrl, FeedbackMailSubjectAndBody) {
    EXPECT_EQ(tv::escape_url("Feedback about Trelvane"), "Feedback%20about%20Trelvane");
    // Carriage return and line feed are escaped separately, as %0d%0a, and a space becomes %20,
    // not a plus sign.
    EXPECT_EQ(tv::escape_url("Hi,\r\n Version: 1.6 \r\n Model of phone:"),
              "Hi%2c%0d%0a%20Version%3a%201.6%20%0d%0a%20Model%20of%20phone%3a");
}

TEST(EscapeUrl, SingleCharacters) {
    struct Case {
        // Holding std::string keeps the length with the bytes, so the input with an embedded NUL
        // reaches escape_url as three bytes instead of ending after the first.
        std::string in, out;
    };
    const Case cases[] = {
        {"a+b", "a%2bb"},
        {" ", "%20"},
        {",", "%2c"},
        {":", "%3a"},
        {"@", "%40"},
        {"&", "%26"},
        {";", "%3b"},
        {"<", "%3c"},
        {">", "%3e"},
        {"=", "%3d"},
        {"?", "%3f"},
        {"\"", "%22"},
        {"'", "%27"},
        {"/", "%2f"},
        {"\\", "%5c"},
        {"!", "%21"},
        {"#", "%23"},
        {"%", "%25"},
        {"$", "%24"},
        {"{", "%7b"},
        {"}", "%7d"},
        {"|", "%7c"},
        {"^", "%5e"},
        {"[", "%5b"},
        {"]", "%5d"},
        {"`", "%60"},
        {"\t", "%09"},
        {"\x1f", "%1f"},
        {"\x7f", "%7f"},
        // Outside the reserved list, so left alone.
        {"~()*", "~()*"},
        {"AZaz09.-_", "AZaz09.-_"},
        // UTF-8 bytes are escaped one by one: e-acute is C3 A9.
        {"caf\xc3\xa9", "caf%c3%a9"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the quoted input tells which case
    // failed.
    for (const Case& c : cases) EXPECT_EQ(tv::escape_url(c.in), c.out) << '"' << c.in << '"';
}

} // namespace
