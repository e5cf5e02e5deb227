// The portable float texts must match what <charconv> writes and reads on this library, for
// the values dumps and displays meet and for random bit patterns across the whole range.
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace tv {
namespace {

// The reference text: to_chars without a format gives the shortest digits that read back as the
// same value. It writes no terminating null, so the string must end at the returned pointer.
template <typename T> std::string charconv_shortest(T value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// Copying the bytes avoids the undefined behaviour of reading through a cast pointer. Bits must be
// at least as large as T, or the copy would read past it.
template <typename T, typename Bits> T from_bits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatText, ShortestMatchesCharconvOnChosenValues) {
    for (float f : {0.1f, 1e-4f, 1e-5f, 123456.0f, 1234567.0f, 1e20f, 3.4028235e38f, 1.4e-45f,
                    1.17549435e-38f, -2.5f, 0.003f, 9.81f, 7850.0f, 2.1e11f, 1e7f, 16777216.0f})
        EXPECT_EQ(shortest_text(f), charconv_shortest(f)) << f;
    for (double d : {0.1, 1e-300, 5e-324, 1.7976931348623157e308, 2.0 / 3.0, 1e15, 123.456e-7})
        EXPECT_EQ(shortest_text(d), charconv_shortest(d)) << d;
}

TEST(FloatText, ShortestMatchesCharconvOnRandomBitPatterns) {
    // A fixed seed gives the same patterns in each run, so a failure can be repeated.
    std::mt19937_64 bits(20240611);
    for (int i = 0; i < 20000; ++i) {
        const auto f = from_bits<float>(static_cast<std::uint32_t>(bits()));
        // An exponent of all ones is infinity or NaN, for which there are no digits to compare.
        if (std::isfinite(f)) {
            ASSERT_EQ(shortest_text(f), charconv_shortest(f)) << f;
        }
        const auto d = from_bits<double>(bits());
        if (std::isfinite(d)) {
            ASSERT_EQ(shortest_text(d), charconv_shortest(d)) << d;
        }
    }
}

TEST(FloatText, ReadsLikeCharconvAndRoundTrips) {
    std::mt19937_64 bits(7);
    for (int i = 0; i < 5000; ++i) {
        const auto f = from_bits<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isfinite(f)) continue;
        const std::string text = shortest_text(f);
        ASSERT_EQ(read_float(text), f) << text;
        // Thirty decimals are far more than a float needs, so the reader must round a long digit
        // string correctly, not just accept short ones.
        const std::string long_text = scientific_text(f, 30);
        float expected = 0;
        std::from_chars(long_text.data(), long_text.data() + long_text.size(), expected);
        ASSERT_EQ(read_float(long_text), expected) << long_text;
    }
}

TEST(FloatText, RangeAndMalformedTexts) {
    bool underflow = false;
    // Too large and too small both come back empty; only the flag tells them apart.
    EXPECT_FALSE(read_float("3.5e38", &underflow));
    EXPECT_FALSE(underflow);
    EXPECT_FALSE(read_float("1e-50", &underflow));
    EXPECT_TRUE(underflow);
    // The flag is still true from the call before, so this also proves that a successful read
    // clears it.
    EXPECT_EQ(read_float("1e-40", &underflow), std::strtof("1e-40", nullptr)); // a denormal
    EXPECT_FALSE(underflow);
    // Zero digits are exactly zero whatever the exponent, so this is no underflow.
    EXPECT_EQ(read_float("0e-999", &underflow), 0.0f);
    EXPECT_FALSE(read_double("1e400"));
    // The reader is stricter than strtod: it takes no leading plus, surrounding spaces,
    // hexadecimal, or names for infinity and NaN.
    for (const char* bad :
         {"", "-", ".", "1e", "1e+", "+1", "1.2.3", " 1", "1 ", "inf", "nan", "0x10", "1,5"})
        EXPECT_FALSE(read_double(bad)) << '"' << bad << '"';
}

TEST(FloatText, FixedAndScientificAreExact) {
    EXPECT_EQ(fixed_text(2.7, 3), "2.700");
    EXPECT_EQ(fixed_text(0.125, 2), "0.12"); // halfway cases round to even, as printf does
    EXPECT_EQ(fixed_text(3.4028234663852886e38, 0), "340282346638528859811704183484516925440");
    // These are the digits of the stored binary value, which lies slightly above 0.1.
    EXPECT_EQ(scientific_text(0.1f, 20), "1.00000001490116119385e-01");
    EXPECT_EQ(scientific_text(1.5, 0), "2e+00");
}

// Every text is the C library's printf text to the character, and every reading strtod's to
// the bit, whichever way the library at hand does it: random values of every magnitude, ties,
// denormals and long fixed texts among them.
TEST(FloatText, TextsAreThoseOfPrintfAndReadAsStrtodReadsThem) {
    auto printf_of = [](const char* format, int precision, double value) {
        char buffer[512];
        const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
        return std::string(buffer, static_cast<std::size_t>(n));
    };
    std::mt19937_64 random(7);
    std::vector<double> values = {0.0,    -0.0,   0.125, 2.5,      1e22,   9.9999999e-5,
                                  1e-300, 5e-324, 1e308, 123456.5, 0.0625, -7.0};
    for (int i = 0; i < 3000; ++i) {
        const double v = from_bits<double>(random());
        if (std::isfinite(v)) values.push_back(v);
        values.push_back(
            static_cast<double>(from_bits<float>(static_cast<std::uint32_t>(random()))));
    }
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        for (int p : {0, 1, 2, 3, 6, 7, 9, 17}) {
            EXPECT_EQ(general_text(v, p), printf_of("%.*g", p, v)) << v << " " << p;
            EXPECT_EQ(scientific_text(v, p), printf_of("%.*e", p, v)) << v << " " << p;
            if (std::fabs(v) < 1e100) {
                EXPECT_EQ(fixed_text(v, p), printf_of("%.*f", p, v)) << v;
            }
        }
        // And each reads back as strtod and strtof read it, denormals and all.
        for (const std::string& t : {general_text(v, 17), general_text(v, 9), general_text(v, 3)}) {
            const std::optional<double> d = read_double(t);
            const double libc = std::strtod(t.c_str(), nullptr);
            if (std::isfinite(libc) && (libc != 0 || v == 0)) {
                ASSERT_TRUE(d) << t;
                EXPECT_EQ(std::memcmp(&*d, &libc, sizeof libc), 0) << t;
            }
            const std::optional<float> f = read_float(t);
            const float libc_f = std::strtof(t.c_str(), nullptr);
            if (std::isfinite(libc_f) && (libc_f != 0 || v == 0)) {
                ASSERT_TRUE(f) << t;
                EXPECT_EQ(std::memcmp(&*f, &libc_f, sizeof libc_f), 0) << t;
            }
        }
    }
}

// The leading digits as the whole exact expansion gives them: 150 digits after the point of
// the scientific form hold every digit a float has.
LeadingDigits digits_of_expansion(float value, int count) {
    const std::string exact = scientific_text(std::fabs(value), 150);
    std::string digits;
    for (char c : exact.substr(0, exact.find('e')))
        if (c != '.' && digits.size() < static_cast<std::size_t>(count)) digits += c;
    return {static_cast<std::uint32_t>(std::stoul(digits)),
            std::atoi(exact.c_str() + exact.find('e') + 1)};
}

TEST(FloatText, LeadingDigitsAreThoseOfTheExactExpansion) {
    struct Case {
        float value;
        int count;
        std::uint32_t digits;
        int exponent;
    };
    const Case cases[] = {
        {0.1f, 8, 10000000, -1},           // 0.100000001490116...: cut, not rounded
        {0.3f, 8, 30000001, -1},           // 0.300000011920928...
        {9999999.0f, 8, 99999990, 6},      // just under a power of ten
        {1e7f, 8, 10000000, 7},            // a power of ten exactly
        {1234568.5f, 8, 12345685, 6},      // a halfway case keeps its 5
        {-2.5f, 1, 2, 0},                  // the sign plays no part
        {3.4028235e38f, 9, 340282346, 38}, // the largest float
        {1.4e-45f, 9, 140129846, -45},     // the smallest denormal
        {1.17549435e-38f, 8, 11754943, -38},
        {16777216.0f, 2, 16, 7},
    };
    for (const Case& c : cases) {
        const LeadingDigits got = leading_digits(c.value, c.count);
        EXPECT_EQ(got.digits, c.digits) << c.value;
        EXPECT_EQ(got.exponent, c.exponent) << c.value;
    }
    std::mt19937_64 bits(424242);
    for (int i = 0; i < 20000; ++i) {
        const auto f = from_bits<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isfinite(f) || f == 0) continue;
        const int count = 1 + i % 9;
        const LeadingDigits expected = digits_of_expansion(f, count);
        const LeadingDigits got = leading_digits(f, count);
        ASSERT_EQ(got.digits, expected.digits) << f << " " << count;
        ASSERT_EQ(got.exponent, expected.exponent) << f;
    }
}

} // namespace
} // namespace tv
