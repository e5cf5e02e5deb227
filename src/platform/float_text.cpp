/*
 * Converts between decimal text and binary floating point through the C library. Readers first
 * check the text against a strict grammar and only then let strtof or strtod convert it. The
 * shortest writers go the other way by trial: they print with more and more digits until the text
 * reads back as the same value, then lay those digits out in the shorter notation. All printing
 * passes through printf_text, which grows its buffer to fit.
 */
#include "platform/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when `text` has the form the readers accept; `nonzero` tells whether a digit other
// than 0 appears before the exponent.
bool plain_decimal(std::string_view text, bool& nonzero) {
    // strtod alone would also take leading spaces, "inf", "nan", hexadecimal and trailing junk, so
    // the form is checked by hand. "-.5e3" and "1." pass; "+1", "." and "1e" do not.
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') ++pos;
    std::size_t digits = 0;
    nonzero = false;
    const auto mantissa_digits = [&] {
        while (pos < text.size() && is_digit(text[pos])) {
            nonzero = nonzero || text[pos] != '0';
            ++digits;
            ++pos;
        }
    };
    mantissa_digits();
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        mantissa_digits();
    }
    if (digits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos])) ++pos;
        if (pos == start) return false;
    }
    return pos == text.size();
}

// The conversion is a parameter so that a float is rounded once, straight from the decimal text;
// going through double could round twice.
template <typename T, typename Convert>
std::optional<T> read_with(std::string_view text, bool* underflow, Convert convert) {
    if (underflow) *underflow = false;
    bool nonzero = false;
    if (!plain_decimal(text, nonzero)) return std::nullopt;
    const std::string copy(text); // strtod needs a terminated string
    T value = convert(copy.c_str());
    // The accepted form cannot spell infinity, so an infinite result means overflow, as for "1e39"
    // read as a float.
    if (std::isinf(value)) return std::nullopt;
    // A zero result from nonzero digits is an underflow: "1e-50" as a float sets the flag, while
    // "0e5" is a true zero and is returned.
    if (value == 0 && nonzero) {
        if (underflow) *underflow = true;
        return std::nullopt;
    }
    return value;
}

std::string printf_text(const char* format, int precision, double value) {
    std::vector<char> buffer(64);
    for (;;) {
        const int n = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
        if (n < 0) return {};
        // snprintf returns the full length without the terminator, even when it had to cut the
        // text. A length equal to the buffer size therefore does not fit, and the second pass has
        // room for one more.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(static_cast<std::size_t>(n) + 1);
    }
}

// Lays out significant `digits` (no leading zero) of `magnitude` with decimal exponent
// `exponent` of the first digit in fixed or scientific notation, whichever is shorter.
std::string shortest_layout(bool negative, double magnitude, const std::string& digits,
                            int exponent) {
    const auto n = static_cast<int>(digits.size());
    std::string fixed;
    // Padding the digits with zeros would be inexact: the float 1073741824 is identified by
    // 10737418 with exponent 9, which would pad to 1073741800.
    if (exponent >= n - 1) {
        // A whole number: fixed notation writes all its digits exactly, as printf would.
        fixed = printf_text("%.*f", 0, magnitude);
    } else if (exponent >= 0) {
        // Digits "125" with exponent 1 split after two digits and give "12.5".
        const auto point = static_cast<std::size_t>(exponent + 1);
        fixed = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        // Exponent -2 puts one zero after the point, so "5" becomes "0.05".
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    scientific += exponent < 0 ? "e-" : "e+";
    const int exponent_size = std::abs(exponent);
    // The exponent has at least two digits, as printf writes it, and that width counts in the
    // comparison: 0.0001 takes 6 characters in fixed form and 5 as "1e-04".
    if (exponent_size < 10) scientific += '0';
    scientific += std::to_string(exponent_size);
    const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
    return negative ? "-" + best : best;
}

// The fewest significant digits (at most `max_digits`) that `reads_back` accepts.
template <typename T, typename ReadBack>
std::string shortest_with(T value, int max_digits, ReadBack reads_back) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // A float widens to double exactly, so the printed digits are those of the float. The sign is
    // left out here and put back by shortest_layout.
    const double magnitude = std::fabs(static_cast<double>(value));
    std::string text;
    for (int digits = 1; digits <= max_digits; ++digits) {
        text = printf_text("%.*e", digits - 1, magnitude);
        if (reads_back(text)) break;
    }
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (is_digit(text[i])) mantissa += text[i];
    // The value is not zero, so its first digit is not either, and at least one digit remains.
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    const int exponent = std::atoi(text.c_str() + e + 1);
    return shortest_layout(value < 0, magnitude, mantissa, exponent);
}

} // namespace

std::optional<float> read_float(std::string_view text, bool* underflow) {
    return read_with<float>(text, underflow, [](const char* s) { return std::strtof(s, nullptr); });
}

std::optional<double> read_double(std::string_view text, bool* underflow) {
    return read_with<double>(text, underflow,
                             [](const char* s) { return std::strtod(s, nullptr); });
}

std::string shortest_text(float value) {
    // Nine significant digits are enough to identify any float, and seventeen any double, so the
    // search ends with a text that reads back.
    return shortest_with(value, 9, [value](const std::string& t) {
        return std::strtof(t.c_str(), nullptr) == std::fabs(value);
    });
}

std::string shortest_text(double value) {
    return shortest_with(value, 17, [value](const std::string& t) {
        return std::strtod(t.c_str(), nullptr) == std::fabs(value);
    });
}

std::string fixed_text(double value, int decimals) { return printf_text("%.*f", decimals, value); }

std::string general_text(double value, int significant) {
    return printf_text("%.*g", significant, value);
}

std::string scientific_text(double value, int decimals) {
    return printf_text("%.*e", decimals, value);
}

} // namespace tv
