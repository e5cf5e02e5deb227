#include "platform/float_text.h"

#include <array>
#include <charconv>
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

template <typename T, typename Convert>
std::optional<T> read_with(std::string_view text, bool* underflow, Convert convert) {
    if (underflow) *underflow = false;
    bool nonzero = false;
    if (!plain_decimal(text, nonzero)) return std::nullopt;
#if defined(__cpp_lib_to_chars)
    // Where the C++ library reads floating point itself, a value in the normal range is the
    // same correctly rounded number strtod gives, without a copy to terminate; the rest (a
    // value beyond the range, or as small as a denormal) is left to strtod.
    T fast = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fast);
    if (error == std::errc{} && end == text.data() + text.size() &&
        (std::isnormal(fast) || (fast == 0 && !nonzero)))
        return fast;
#endif
    const std::string copy(text); // strtod needs a terminated string
    T value = convert(copy.c_str());
    if (std::isinf(value)) return std::nullopt;
    if (value == 0 && nonzero) {
        if (underflow) *underflow = true;
        return std::nullopt;
    }
    return value;
}

std::string snprintf_text(const char* format, int precision, double value) {
    std::vector<char> buffer(64);
    for (;;) {
        const int n = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(static_cast<std::size_t>(n) + 1);
    }
}

// What printf writes for `value` with `format` ("%.*f", "%.*e" or "%.*g") and `precision`.
// Where the C++ library has std::to_chars for floating point, which is specified to write
// exactly printf's text, that writes it at a fraction of printf's cost.
std::string printf_text(const char* format, int precision, double value) {
#if defined(__cpp_lib_to_chars)
    if (std::isfinite(value)) {
        const std::chars_format style = format[3] == 'f'   ? std::chars_format::fixed
                                        : format[3] == 'e' ? std::chars_format::scientific
                                                           : std::chars_format::general;
        std::array<char, 64> buffer;
        const auto [end, error] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, precision);
        if (error == std::errc{}) return std::string(buffer.data(), end);
    }
#endif
    return snprintf_text(format, precision, value);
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

// An unsigned integer of up to 256 bits, lowest limb first: room for a float's mantissa times
// 2^104 (the largest float) or times 10^54 (the smallest denormal's digits, and one spare).
class WideInteger {
  public:
    explicit WideInteger(std::uint32_t value) { limbs_[0] = value; }

    void shift_left(int bits) {
        for (; bits >= 32; bits -= 32) {
            for (std::size_t i = limbs_.size() - 1; i > 0; --i) limbs_[i] = limbs_[i - 1];
            limbs_[0] = 0;
        }
        if (bits == 0) return;
        for (std::size_t i = limbs_.size() - 1; i > 0; --i)
            limbs_[i] = limbs_[i] << bits | limbs_[i - 1] >> (32 - bits);
        limbs_[0] <<= bits;
    }

    void shift_right(int bits) {
        for (; bits >= 32; bits -= 32) {
            for (std::size_t i = 0; i + 1 < limbs_.size(); ++i) limbs_[i] = limbs_[i + 1];
            limbs_.back() = 0;
        }
        if (bits == 0) return;
        for (std::size_t i = 0; i + 1 < limbs_.size(); ++i)
            limbs_[i] = limbs_[i] >> bits | limbs_[i + 1] << (32 - bits);
        limbs_.back() >>= bits;
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }

    // Rounds down, as every step of the digits must.
    void divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            rest = rest << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(rest / divisor);
            rest %= divisor;
        }
    }

    // The value when it fits 64 bits, else the largest 64-bit value.
    std::uint64_t saturated() const {
        for (std::size_t i = 2; i < limbs_.size(); ++i)
            if (limbs_[i] != 0) return UINT64_MAX;
        return std::uint64_t{limbs_[1]} << 32 | limbs_[0];
    }

  private:
    std::array<std::uint32_t, 8> limbs_{};
};

// floor(mantissa * 2^binary * 10^decimal), capped at the largest 64-bit value.
std::uint64_t scaled_down(std::uint32_t mantissa, int binary, int decimal) {
    constexpr std::uint32_t billion = 1000000000;
    WideInteger n(mantissa);
    if (binary > 0) n.shift_left(binary);
    for (; decimal >= 9; decimal -= 9) n.multiply(billion);
    for (; decimal > 0; --decimal) n.multiply(10);
    // Multiplied first and then cut, so that only the last step rounds down.
    if (binary < 0) n.shift_right(-binary);
    for (; decimal <= -9; decimal += 9) n.divide(billion);
    for (; decimal < 0; ++decimal) n.divide(10);
    return n.saturated();
}

} // namespace

LeadingDigits leading_digits(float value, int count) {
    int binary = 0;
    const float fraction = std::frexp(std::fabs(value), &binary);
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    binary -= 24;
    std::uint64_t low = 1;
    for (int i = 1; i < count; ++i) low *= 10;
    const std::uint64_t high = low * 10;
    // The estimate from the logarithm is at most one off; the digits themselves tell.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    for (;;) {
        const std::uint64_t digits = scaled_down(mantissa, binary, count - 1 - exponent);
        if (digits >= high) {
            ++exponent;
        } else if (digits < low) {
            --exponent;
        } else {
            return {static_cast<std::uint32_t>(digits), exponent};
        }
    }
}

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
