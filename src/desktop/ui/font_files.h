// Finding and reading the app's typeface, DejaVu Sans (Debian package fonts-dejavu-core).
//
// Owns: where the font files are looked for.
// Must not touch: atlases or GL (the UI and caption fonts build their own).
#pragma once

#include <string>
#include <vector>

namespace tv::desktop {

/// The bytes of DejaVu Sans (or DejaVu Sans Bold), found in the usual font folders and in
/// $XDG_DATA_DIRS; empty when the file is missing or unreadable.
std::vector<unsigned char> read_font_file(bool bold);

/// Latin, Latin-1, Greek and the few symbols engineering texts use (dashes, superscripts,
/// arrows, minus, almost equal and other relations), as a zero-terminated list of inclusive
/// code point ranges.
const unsigned short* font_glyph_ranges();

} // namespace tv::desktop
