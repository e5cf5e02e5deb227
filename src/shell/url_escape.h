// Escaping of text for the query part of a URL (the feedback mail's subject and body).
//
// Owns: the byte-by-byte escape rule.
// Must not touch: URL opening or the platform; callers build and open the URL.
#pragma once

#include <string>
#include <string_view>

namespace tv {

/// Escapes UTF-8 text for a URL query: control bytes, bytes above 126 and the reserved
/// punctuation become %xx (lowercase hex), spaces become %20; letters, digits and . - _ ~ ( ) *
/// stay as they are.
std::string escape_url(std::string_view text);

} // namespace tv
