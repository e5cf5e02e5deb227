/*
 * Checks UTF-8 one sequence at a time and builds escaping, counting and shortening on that check.
 * Each of the three walks the text by the length the check returns and treats 0 as a single bad
 * byte, so the walk moves on even through broken input.
 */
#include "platform/utf8.h"

#include <algorithm>
#include <cstdio>

namespace tv {

// The position must lie inside the text, since the lead byte is read before any length check.
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte alone; later bytes take the full 80 to BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        // Stray continuation bytes, C0 and C1 (always overlong) and leads from F5 up end here.
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (pos + length > text.size()) return 0;
    // E0 80 80 fails here: 80 is below A0, and the value would fit in fewer bytes.
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char b) {
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        const std::size_t length = utf8_sequence_length(text, pos);
        // U+0080 to U+009F are C2 80 to C2 9F: controls, though well-formed.
        const bool c1 =
            length == 2 && b == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0;
        if (length == 0 || c1 || b < 0x20 || b == 0x7F) {
            // A C1 control is escaped whole, so U+0085 becomes \xc2\x85. Otherwise one byte is
            // escaped and the next is judged afresh.
            const std::size_t bytes = c1 ? 2 : 1;
            for (std::size_t i = 0; i < bytes; ++i)
                escape(static_cast<unsigned char>(text[pos + i]));
            pos += bytes;
            continue;
        }
        out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

// A two-byte letter followed by a stray FF counts as 2.
std::size_t character_count(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++characters)
        pos += std::max<std::size_t>(1, utf8_sequence_length(text, pos));
    return characters;
}

std::string shortened(std::string_view text, std::size_t most) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < most; ++characters)
        end += std::max<std::size_t>(1, utf8_sequence_length(text, end));
    // Reaching the end means the text fits, including one of exactly the allowed length.
    if (end >= text.size()) return std::string(text);
    char size[32];
    const double bytes = static_cast<double>(text.size());
    // The size is that of the whole text in bytes, so 1536 bytes read as 1.5 kB.
    if (bytes >= 1024.0 * 1024.0)
        std::snprintf(size, sizeof size, "%.1f MB", bytes / (1024.0 * 1024.0));
    else if (bytes >= 1024.0)
        std::snprintf(size, sizeof size, "%.1f kB", bytes / 1024.0);
    else
        std::snprintf(size, sizeof size, "%zu bytes", text.size());
    return std::string(text.substr(0, end)) + "\u2026 (" + size + ")";
}

} // namespace tv
