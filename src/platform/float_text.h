// Reading and writing floating-point text the same way on every C++ library we build with.
//
// Owns: the conversions between binary floating point and decimal text that numbers.h and the
// JSON module build on. They give the C library's strtod/strtof and snprintf results, which are
// exact on every target we ship (glibc natively, musl in the browser); where <charconv> has its
// floating-point half (natively; not the browser's library), it computes them faster, being
// specified to give the very same texts and values.
// Must not touch: any state; the program never switches the C locale away from "C", which
// these functions rely on for the decimal point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// Reads a whole decimal text of the form [-]digits[.digits][e[+|-]digits] (at least one
/// digit before the exponent) as a float, correctly rounded. nullopt for any other text and for
/// values too large for a float; values too small for one read as a denormal or, below half the
/// smallest denormal, as nullopt too: `underflow` (when given) is then set, so that a caller
/// can tell a tiny value from garbage.
std::optional<float> read_float(std::string_view text, bool* underflow = nullptr);

/// The same for double precision.
std::optional<double> read_double(std::string_view text, bool* underflow = nullptr);

/// The shortest text that reads back as exactly `value` (fixed or scientific notation,
/// whichever is shorter, fixed on a tie; exponents as "e+20", "e-05"), as std::to_chars writes
/// it without a format: 0.1f -> "0.1", 1e-4f -> "1e-04", 123456.0f -> "123456".
std::string shortest_text(float value);
std::string shortest_text(double value);

/// printf's "%.*f" and "%.*e" in the C locale: exact decimal expansions, correctly rounded.
std::string fixed_text(double value, int decimals);
std::string scientific_text(double value, int decimals);
/// printf's "%.*g": `significant` digits, trailing zeros dropped.
std::string general_text(double value, int significant);

/// The first `count` (1 to 9) significant digits of the exact decimal expansion of |value|,
/// cut off, not rounded, and the decimal exponent of the first of them: 0.1f, which is
/// 0.100000001490116..., gives 10000000 and -1 for 8 digits. `value` must be finite and not
/// zero. It does with integer arithmetic what printing every digit of the expansion does, at
/// a small part of the cost.
struct LeadingDigits {
    std::uint32_t digits = 0; ///< exactly `count` decimal digits, the first not zero
    int exponent = 0;
};
LeadingDigits leading_digits(float value, int count);

} // namespace tv
