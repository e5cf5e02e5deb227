// Text as bytes: well-formed UTF-8, and text made safe to show on a terminal.
//
// Owns: byte-level checks of text; pure functions only.
// Must not touch: files, streams or the scene.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

/// Length of the valid UTF-8 sequence starting at text[pos] (1 to 4), or 0 when the bytes there
/// are not well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos);

/// `text` with every byte a terminal could act on written as \xNN: control characters (line
/// breaks and tabs too), DEL, the C1 controls U+0080 to U+009F and bytes that are not
/// well-formed UTF-8. Everything else, other languages' letters included, stays as it is.
std::string printable(std::string_view text);

/// The characters of `text` as a person counts them: one per UTF-8 sequence, and one per byte
/// that is not well-formed UTF-8.
std::size_t character_count(std::string_view text);

/// `text` as a message may echo it: unchanged up to `most` characters, else its first `most`
/// characters (never half of one) followed by "… (15.0 MB)", its whole size, so that a huge
/// token cannot make a huge line.
std::string shortened(std::string_view text, std::size_t most = 80);

} // namespace tv
