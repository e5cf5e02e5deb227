/*
 * Covers the path of untrusted text to the user: printable escapes bytes a terminal would obey,
 * shortened cuts long tokens, and Log keeps a bounded list of lines. Log stores each line as it
 * was written and escapes only the copy echoed to stderr, so the kept lines and the echo can
 * differ.
 */
#include "platform/log.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string in, out;
    };
    // Escaping works byte by byte: the C1 control c2 9b becomes \xc2\x9b, while the no-break space
    // c2 a0, just past the C1 range, is kept. Some literals are split because a hex escape would
    // otherwise swallow the digits after it.
    const Case cases[] = {
        {"plain text, 12.5 kN", "plain text, 12.5 kN"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"two\nlines\r\tand a tab", "two\\x0alines\\x0d\\x09and a tab"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "31m C1 CSI",
         "\\xc2\\x9b31m C1 CSI"},
        {"\x9b"
         "31m lone CSI byte",
         "\\x9b31m lone CSI byte"},
        {"\xff\xfe truncated \xe2\x82", "\\xff\\xfe truncated \\xe2\\x82"},
        {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},
        {"Stahl \xc2\xa0 \xe2\x82\xac \xf0\x9f\x94\xa9 Ma\xc3\x9f",
         "Stahl \xc2\xa0 \xe2\x82\xac \xf0\x9f\x94\xa9 Ma\xc3\x9f"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

TEST(Shortened, CutsALongTokenToReadableCharactersWithItsSize) {
    struct Case {
        std::string in, out;
    };
    const std::string eighty(80, 'a');
    // 79 letters and a euro sign are 80 characters in 82 bytes: the sign is never cut in half.
    const std::string euro = std::string(79, 'b') + "\xe2\x82\xac";
    // The limit of 80 counts characters, while the size in brackets is the whole input in bytes:
    // 79 letters and two euro signs are 79 + 6 = 85. Larger units step by 1024, so 2048 bytes read
    // as 2.0 kB.
    const Case cases[] = {
        {"", ""},
        {eighty, eighty},
        {eighty + "z", eighty + "\u2026 (81 bytes)"},
        {euro + "\xe2\x82\xac", euro + "\u2026 (85 bytes)"},
        {std::string(2048, 'c'), std::string(80, 'c') + "\u2026 (2.0 kB)"},
        {std::string(15 << 20, 'd'), std::string(80, 'd') + "\u2026 (15.0 MB)"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortened(c.in), c.out) << c.in.size();
}

TEST(Log, KeepsTheLatestLinesOnly) {
    Log log;
    for (std::size_t i = 0; i < Log::lines_kept + 500; ++i) log.write("line " + std::to_string(i));
    ASSERT_EQ(log.lines().size(), Log::lines_kept);
    EXPECT_EQ(log.lines().front(), "line 500");
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(Log::lines_kept + 499));
    EXPECT_FALSE(log.contains("line 499"));
    EXPECT_TRUE(log.contains("line 500"));
}

TEST(Log, EchoesControlBytesEscapedAndKeepsTheLineAsWritten) {
    Log log;
    log.set_echo(true);
    ::testing::internal::CaptureStderr();
    log.write("link settings: unknown setting \x1b[31mred");
    // The echo ends in a newline of its own; the stored line below has none and still holds the
    // raw escape byte.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "link settings: unknown setting \\x1b[31mred\n");
    EXPECT_EQ(log.lines().back(), "link settings: unknown setting \x1b[31mred");
}

} // namespace
} // namespace tv
