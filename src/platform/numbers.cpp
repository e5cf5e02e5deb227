#include "platform/numbers.h"

#include "platform/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <system_error>
#include <utility>

namespace tv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's characters, not a copy. Only spaces and tabs go; a line
// break stays and makes the parse fail.
std::string_view trim_blanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Moves `pos` past a run of digits and returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    return pos - start;
}

} // namespace

namespace {

/// parse_number, with `*too_large` set when the text is a number too large for a float.
std::optional<float> read_number(std::string_view text, bool* too_large) {
    text = trim_blanks(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t int_start = pos;
    const std::size_t int_digits = skip_digits(text, pos);
    const std::string_view int_part = text.substr(int_start, int_digits);
    std::string_view frac_part;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        const std::size_t frac_start = pos;
        frac_part = text.substr(frac_start, skip_digits(text, pos));
    }
    if (int_part.empty() && frac_part.empty()) return std::nullopt;

    std::string_view exponent_text;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t exp_start = ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (skip_digits(text, pos) == 0) return std::nullopt;
        exponent_text = text.substr(exp_start, pos - exp_start);
    }
    if (pos != text.size()) return std::nullopt;

    // The reader takes no '+' and only '.', so hand it a normalised copy; it rounds once,
    // straight to float, never twice through double.
    std::string normal;
    normal.reserve(text.size() + 2);
    if (negative) normal += '-';
    normal += int_part.empty() ? std::string_view("0") : int_part;
    if (!frac_part.empty()) {
        normal += '.';
        normal += frac_part;
    }
    if (!exponent_text.empty()) {
        normal += 'e';
        normal += exponent_text;
    }
    bool underflow = false;
    const std::optional<float> value = read_float(normal, &underflow);
    if (underflow) return negative ? -0.0f : 0.0f;
    // The text is well formed by now: the reader refuses it only for overflowing a float.
    *too_large = !value;
    return value;
}

} // namespace

std::optional<float> parse_number(std::string_view text) {
    bool too_large = false;
    return read_number(text, &too_large);
}

bool too_large_a_number(std::string_view text) {
    bool too_large = false;
    read_number(text, &too_large);
    return too_large;
}

std::optional<int> parse_int(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus was removed by hand; without this
        // check "+-5" would read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end test is what
    // rejects "12a"; the error code covers empty text and overflow.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string format_fixed(float value, int decimals) {
    if (!std::isfinite(value)) return "-";
    decimals = std::clamp(decimals, 0, 20);
    std::string text = fixed_text(value, decimals);
    // -0.04 with one decimal arrives as "-0.0": nothing but zeros and the point follows the sign,
    // so the sign goes. "-0.1" keeps its sign.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string format_general(float value) {
    if (!std::isfinite(value)) return "-";
    if (value == 0.0f) return "0";

    // The eighth digit of the exact expansion decides the rounding, with no rounding step
    // in between.
    constexpr int significant = 7;
    const LeadingDigits lead = leading_digits(value, significant + 1);
    std::string digits = std::to_string(lead.digits);
    int exponent = lead.exponent;

    const bool round_up = digits.at(significant) >= '5';
    digits.resize(significant);
    if (round_up) {
        int i = significant - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    // Fixed notation holds only for -5 < exponent < 7: 0.0001 stays fixed, 0.00001 is 1E-05.
    if (exponent <= -5 || exponent >= significant) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const auto int_digits = static_cast<std::size_t>(exponent + 1);
        if (digits.size() <= int_digits) {
            text += digits;
            text.append(int_digits - digits.size(), '0');
        } else {
            text.append(digits, 0, int_digits);
            text += '.';
            text.append(digits, int_digits);
        }
    }
    return text;
}

double decimal_value(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Seven digits are all a float holds; an eighth is the noise of a float division
    // (8.43 / 100 is 0.084300004), never something the user typed.
    return read_double(general_text(value, 7)).value_or(static_cast<double>(value));
}

std::string format_significant(double value, int digits) {
    if (!std::isfinite(value)) return "-";
    if (value == 0) return "0";
    return general_text(value, std::clamp(digits, 1, 17));
}

std::string format_exact(double value) { return shortest_text(value); }

namespace {

// The value rounded to 3 significant digits and its decimal exponent after that rounding
// (9.996 gives 10.0 and 1), both read from one correctly rounded scientific text.
std::pair<double, int> three_digits(double value) {
    const std::string text = scientific_text(value, 2);
    const std::size_t e = text.find('e');
    return {read_double(text).value_or(value), std::atoi(text.c_str() + e + 1)};
}

struct Unit {
    double scale; ///< SI units per unit shown
    const char* name;
};

} // namespace

std::string format_readable(double value) {
    if (!std::isfinite(value)) return "-";
    if (value == 0) return "0";
    const auto [rounded, exponent] = three_digits(value);
    // Read-outs stand beside each other, so one notation serves every value a beam gives (a
    // safety factor of millions, a rotation of a millionth of a degree); only values far outside
    // those switch to powers of ten.
    if (exponent < -9 || exponent > 11) return scientific_text(rounded, 2);
    return fixed_text(rounded, std::max(0, 2 - exponent));
}

std::string format_quantity(double value, Quantity kind, UnitSystem system) {
    static constexpr Unit lengths[] = {{1e-6, "µm"}, {1e-3, "mm"}, {1, "m"}};
    static constexpr Unit forces[] = {{1, "N"}, {1e3, "kN"}};
    static constexpr Unit moments[] = {{1, "N m"}, {1e3, "kN m"}};
    static constexpr Unit stresses[] = {{1e3, "kPa"}, {1e6, "MPa"}, {1e9, "GPa"}};
    constexpr double lbf = newtons_per_pound_force, psi = pascals_per_psi;
    static constexpr Unit us_lengths[] = {{metres_per_inch, "in"}, {metres_per_foot, "ft"}};
    static constexpr Unit us_forces[] = {{lbf, "lbf"}, {lbf * 1e3, "kip"}};
    static constexpr Unit us_moments[] = {{lbf * metres_per_foot, "lbf ft"},
                                          {lbf * 1e3 * metres_per_foot, "kip ft"}};
    static constexpr Unit us_stresses[] = {{psi, "psi"}, {psi * 1e3, "ksi"}};
    // By system and kind, in the order of Quantity: its units, small to large, and the unit of
    // a zero.
    static constexpr std::pair<std::span<const Unit>, const char*> si_kinds[] = {
        {lengths, "mm"}, {forces, "N"}, {moments, "N m"}, {stresses, "MPa"}};
    static constexpr std::pair<std::span<const Unit>, const char*> us_kinds[] = {
        {us_lengths, "in"}, {us_forces, "lbf"}, {us_moments, "lbf ft"}, {us_stresses, "psi"}};
    const auto& kinds = system == UnitSystem::US ? us_kinds : si_kinds;
    const auto& [units, zero_unit] = kinds[static_cast<std::size_t>(kind)];
    if (!std::isfinite(value)) return "-";
    if (value == 0) return std::string("0 ") + zero_unit;
    // The unit is chosen by the value as it will read, so 999.6 mm shows as 1.00 m.
    const double size = std::abs(three_digits(value).first);
    const Unit* unit = &units.front();
    for (const Unit& u : units)
        if (size >= u.scale * (1 - 1e-12)) unit = &u;
    return format_readable(value / unit->scale) + " " + unit->name;
}

} // namespace tv
