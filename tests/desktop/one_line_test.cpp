// A field's value that its box cannot hold is cut at its end on one line, never wrapped.
#include "desktop/ui/one_line.h"

#include <gtest/gtest.h>

namespace tv::desktop {
namespace {

// Ten pixels a character, whatever its bytes, so that widths are easy to read.
float width_of(std::string_view text) {
    float w = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += 10;
    return w;
}

TEST(OneLine, ATextTooWideIsCutAtItsEndWithAnEllipsis) {
    const std::string long_number(256, '2');
    const struct {
        std::string text;
        float room;
        std::string shown;
    } cases[] = {
        {"12.5", 40, "12.5"},
        {"12.5", 39, "12\u2026"},
        {long_number, 100, std::string(9, '2') + "\u2026"},
        {"\u00e9\u00e9\u00e9\u00e9", 30, "\u00e9\u00e9\u2026"}, // never half a character
        {"123", 5, "\u2026"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + " in " + std::to_string(c.room));
        const std::string shown = one_line(c.text, c.room, width_of);
        EXPECT_EQ(shown, c.shown);
        if (c.room >= 10) {
            EXPECT_LE(width_of(shown), c.room);
        }
    }
}

} // namespace
} // namespace tv::desktop
