// Parsing typed numbers and the few display formats of the app.
//
// Owns: the one parser every input field goes through and the fixed-point and general formats
// of displayed numbers. All of it is locale-independent, so a user's locale never changes what
// a field accepts or how a result reads.
// Must not touch: the scene, widgets or any state; these are pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// Parses a typed decimal number: surrounding spaces or tabs, an optional sign, digits with at
/// most one decimal separator ('.' or ','; digits may be missing on one side but not both) and
/// an optional exponent (e/E, optional sign, at least one digit). Returns the value rounded to
/// single precision, or nullopt for anything else ("inf", "nan", hex, "1,000.5", ...) and for
/// values too large for a float (e.g. "1e39"). Values too small for a float read as zero.
std::optional<float> parse_number(std::string_view text);

/// Whether parse_number refuses `text` only for its size: it is written as a number, but one
/// too large for a float ("1e39", 256 digits), so that a message can say so rather than call
/// it no number.
bool too_large_a_number(std::string_view text);

/// Parses a whole number: surrounding spaces or tabs, an optional sign and decimal digits.
/// Returns nullopt for anything else or when the value does not fit an int.
std::optional<int> parse_int(std::string_view text);

/// Fixed-point text with `decimals` digits after the point (clamped to 0...20), as printf's
/// "%.*f" writes it in the C locale: 2.7 with 3 decimals gives "2.700". A result that rounds to
/// zero has no minus sign ("0.0", never "-0.0"); NaN and infinities give "-".
std::string format_fixed(float value, int decimals);

/// The general format of a single-precision number: the value rounded to 7 significant digits
/// (halves away from zero), trailing zeros and a trailing point dropped; scientific notation
/// with a capital E, a sign and at least two exponent digits unless the decimal exponent lies
/// in -5 < e < 7. Examples: 95 -> "95", 0.0001 -> "0.0001", 1e-5 -> "1E-05",
/// 12345678 -> "1.234568E+07". Zero gives "0"; NaN and infinities give "-".
std::string format_general(float value);

/// The decimal number a single-precision value stands for: the value to the 7 significant
/// digits a float holds, taken as a double. A field typed "0.3" holds 0.3f; this gives 0.3,
/// not 0.30000001192092896, and 8.43 cm, 0.084300004f as metres, gives 0.0843, so
/// double-precision results start from what the user typed.
double decimal_value(float value);

/// `value` to `digits` significant digits (1...17), as short as that allows: 101.25 with 4
/// gives "101.3", 0.00012345 gives "0.0001235", 1234567 gives "1.235e+06". A result that
/// rounds to zero is "0"; NaN and infinities give "-".
std::string format_significant(double value, int digits);

/// `value` to 3 significant digits, trailing zeros kept so that the digits shown are the digits
/// known: 1 -> "1.00", 0.01276 -> "0.0128", 14651 -> "14700", -59.37 -> "-59.4". Fixed notation
/// from 1e-9 to below 1e12 ("0.0000120", "4670000"), scientific outside it ("1.23e-10"). Never "0"
/// or "0.0" for a value that is not zero; zero gives "0", NaN and infinities "-".
std::string format_readable(double value);

/// What a displayed quantity measures, in SI units: metres, newtons, newton metres, pascals.
enum class Quantity { Length, Force, Moment, Stress };

/// The units results are shown in: SI, or US customary (inches and feet, pounds-force and
/// kips, psi and ksi).
enum class UnitSystem { SI, US };

// The exact factors of the US customary units.
inline constexpr double metres_per_inch = 0.0254;
inline constexpr double metres_per_foot = 0.3048;
inline constexpr double kilograms_per_pound = 0.45359237;
inline constexpr double newtons_per_pound_force = 4.4482216152605;
inline constexpr double pascals_per_psi =
    newtons_per_pound_force / (metres_per_inch * metres_per_inch);

/// `value` (SI units of `kind`) with format_readable's 3 significant digits in the unit that
/// reads best: the largest of the kind's units in which it is at least 1 (lengths in µm, mm or
/// m; forces in N or kN; moments in N m or kN m; stresses in kPa, MPa or GPa), the smallest
/// below that. 5.94e-5 m -> "59.4 µm", 1000 N -> "1.00 kN", 1.057e4 N m -> "10.6 kN m",
/// 0.9996 m -> "1.00 m". Zero reads "0 mm", "0 N", "0 N m" or "0 MPa"; NaN and infinities "-".
/// In US customary units the kinds read in in or ft, lbf or kip, lbf ft or kip ft, psi or ksi
/// (0.0254 m -> "1.00 in", 4448.2 N -> "1.00 kip"); a zero reads "0 in", "0 lbf", "0 lbf ft"
/// or "0 psi".
std::string format_quantity(double value, Quantity kind, UnitSystem system = UnitSystem::SI);

/// The shortest text that reads back as the same double ("0.3", "1e-07", "-2.5"); "nan",
/// "inf" and "-inf" for values that are no number. For files that other programs read back.
std::string format_exact(double value);

} // namespace tv
