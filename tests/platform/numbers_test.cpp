/*
 * Checks the number texts a user types and reads. parse_number and parse_int turn text into a
 * value or nothing, and too_large_a_number tells an overflow from text that is no number. The
 * format functions go the other way: format_fixed to a given number of decimals, format_general to
 * seven significant digits, and format_readable to three, which format_quantity shows with a unit
 * that suits the size. The last test joins the two halves, so what format_general and format_fixed
 * write must stay within what parse_number accepts.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace tv {
namespace {

struct Accepted {
    const char* text;
    float value;
};

TEST(ParseNumber, AcceptsTheDecimalSyntax) {
    // Dot and comma both serve as the decimal mark, and digits may be missing on one side of it.
    // Spaces and tabs around the number are dropped. A value too small for a float is accepted as
    // zero, and a zero mantissa stays zero however large its exponent.
    const Accepted cases[] = {
        {"0", 0.0f},
        {"42", 42.0f},
        {"-3", -3.0f},
        {"+3", 3.0f},
        {"2.5", 2.5f},
        {"2,5", 2.5f},
        {"5.", 5.0f},
        {".5", 0.5f},
        {",5", 0.5f},
        {"-.5", -0.5f},
        {"+5,", 5.0f},
        {"1e3", 1000.0f},
        {"1E3", 1000.0f},
        {"1e+3", 1000.0f},
        {"2.5e-3", 0.0025f},
        {",5E1", 5.0f},
        {"  7  ", 7.0f},
        {"\t-7.25\t", -7.25f},
        {"007", 7.0f},
        {"7e0", 7.0f},
        {"69000000000", 69000000000.0f},
        {"3.4028234e38", std::numeric_limits<float>::max()},
        {"1e-50", 0.0f},
        {"0e99999999999", 0.0f},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_number(c.text);
        // The assertion ends the test before an empty result could be dereferenced.
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, RejectsEverythingElse) {
    // Since a comma is a decimal mark, 1,000.5 has two marks and is refused instead of being
    // guessed at as a grouped thousand. Newlines and the no-break space are not trimmed as spaces
    // and tabs are. Overflow counts as a failure, so 1e39 gives nothing, whereas the underflow of
    // 1e-50 above gives zero.
    const char* cases[] = {
        "",
        "   ",
        ".",
        ",",
        "-",
        "+",
        "+-1",
        "--1",
        "1,000.5",
        "1.2.3",
        "1,2,3",
        "1.2,3",
        "abc",
        "1a",
        "a1",
        "inf",
        "-inf",
        "nan",
        "NaN",
        "infinity",
        "0x10",
        "0x1p3",
        "1e",
        "1e+",
        "1e-",
        "e5",
        ".e5",
        "1e5.5",
        "1 000",
        "1\n",
        "\n1",
        "1 e5",
        "- 1",
        "1e39",
        "-1e39",
        "3.5e38",
        "1e99999999999999999999",
        "1f",
        "\xc2\xa0"
        "1",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(parse_number(text).has_value()) << '"' << text << '"';
    }
}

TEST(ParseNumber, TellsANumberTooLargeFromNoNumber) {
    // True needs both a well-formed number and a magnitude beyond the float range. So 1e39
    // qualifies, but 1e39x and inf do not, and neither does an underflow such as 1e-60.
    const struct {
        std::string text;
        bool too_large;
    } cases[] = {
        {std::string(256, '2'), true},
        {"1e39", true},
        {"-3.5e38", true},
        {" 1e99999 ", true},
        {"3.4e38", false},
        {"1e-60", false},
        {"12", false},
        {"1,000.5", false},
        {"1e39x", false},
        {"inf", false},
        {"", false},
        {"e39", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(too_large_a_number(c.text), c.too_large) << '"' << c.text << '"';
}

TEST(ParseNumber, RoundsOnceToSinglePrecision) {
    // Going through double first would round this halfway-plus-a-little value the wrong way.
    // This lies a hair above the midpoint between 1 and the next float, closer than a double
    // can tell apart.
    const auto parsed = parse_number("1.00000005960464477539930598");
    // The text exceeds the midpoint 1 + 2^-24 by about 9e-21, while doubles just above 1 lie
    // 2.2e-16 apart. A double would land on the midpoint itself, and narrowing that would pick the
    // even neighbour, 1.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(parse_number("0.1"), 0.1f);
}

TEST(ParseNumber, TinyValuesKeepTheirSign) {
    const auto parsed = parse_number("-1e-60");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, 0.0f);
    // The comparison above cannot see the sign, because -0 equals 0.
    EXPECT_TRUE(std::signbit(*parsed));
}

TEST(ParseInt, AcceptsPlainWholeNumbers) {
    EXPECT_EQ(parse_int("0"), 0);
    EXPECT_EQ(parse_int(" 12 "), 12);
    EXPECT_EQ(parse_int("\t-12"), -12);
    EXPECT_EQ(parse_int("+12"), 12);
    EXPECT_EQ(parse_int("2147483647"), std::numeric_limits<int>::max());
    // The lowest int has no positive counterpart, so its digits cannot be read as a positive int
    // and negated afterwards.
    EXPECT_EQ(parse_int("-2147483648"), std::numeric_limits<int>::min());
}

TEST(ParseInt, RejectsOtherTextAndOverflow) {
    // Marks and exponents that parse_number takes are refused here even when the value is whole,
    // as in 1.0 and 1e3. The limits are exact on both sides: one past either end gives nothing
    // instead of wrapping.
    const char* cases[] = {"",    " ",   "-",          "+",           "+-1",
                           "--1", "1.0", "1,0",        "1e3",         "0x1",
                           "12a", "1 2", "2147483648", "-2147483649", "99999999999999999999"};
    for (const char* text : cases) {
        EXPECT_FALSE(parse_int(text).has_value()) << '"' << text << '"';
    }
}

// A float with the exact text format_general must give for it.
struct Formatted {
    float value;
    const char* text;
};

TEST(FormatFixed, WritesTheRequestedDecimals) {
    EXPECT_EQ(format_fixed(2.7f, 3), "2.700");
    EXPECT_EQ(format_fixed(1000.0f, 1), "1000.0");
    EXPECT_EQ(format_fixed(-12.345f, 2), "-12.35"); // -12.3450003 as a float
    // The rounding carries into the whole part.
    EXPECT_EQ(format_fixed(0.96f, 1), "1.0");
    EXPECT_EQ(format_fixed(3.14159f, 0), "3");
    // A negative number of decimals counts as none.
    EXPECT_EQ(format_fixed(1.5f, -4), "2");
}

TEST(FormatFixed, ZeroHasNoMinusSign) {
    EXPECT_EQ(format_fixed(-0.0f, 1), "0.0");
    EXPECT_EQ(format_fixed(-0.04f, 1), "0.0");
    EXPECT_EQ(format_fixed(-0.4f, 0), "0");
    // The sign goes by the rounded digits, not by the value: -0.04 ends up as 0.0 and loses its
    // minus, while -0.06 rounds to -0.1 and keeps it.
    EXPECT_EQ(format_fixed(-0.06f, 1), "-0.1");
}

TEST(FormatFixed, NonFiniteIsADash) {
    // The dash is for display only: parse_number refuses a lone "-", so it never reads back as a
    // number.
    EXPECT_EQ(format_fixed(std::numeric_limits<float>::quiet_NaN(), 2), "-");
    EXPECT_EQ(format_fixed(std::numeric_limits<float>::infinity(), 2), "-");
    EXPECT_EQ(format_fixed(-std::numeric_limits<float>::infinity(), 2), "-");
}

TEST(FormatGeneral, MatchesTheRuntimeDefault) {
    const float side = 0.05f;
    // Seven significant digits with trailing zeros dropped. Fixed notation covers 0.0001 up to
    // just below ten million: 9999999 stays as it is, but 12345678 becomes 1.234568E+07 and
    // 0.00001 becomes 1E-05. The exponent has a capital E, a sign and at least two digits.
    const Formatted cases[] = {
        {side * side * side * side / 12.0f, "5.208333E-07"},
        {69000000000.0f, "6.9E+10"},
        {95.0f, "95"},
        {9.5e7f / 1000000.0f, "95"},
        {2.5f, "2.5"},
        {-2.5f, "-2.5"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {100.0f, "100"},
        {1e38f, "1E+38"},
        {1e-40f, "9.999946E-41"}, // subnormal: 9.99994610e-41,
        {2700.0f, "2700"},
        {0.001f * 2700.0f, "2.7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_general(c.value), c.text) << "expected " << c.text;
    }
}

// Ties go the other way from fixed_text, which rounds halves to even: 1234568.5 must give 1234569,
// where rounding to even would give 1234568.
TEST(FormatGeneral, RoundingCarriesIntoTheExponent) {
    // 9999999.5 rounds up to ten million, which no longer fits fixed notation.
    EXPECT_EQ(format_general(9999999.5f), "1E+07");
    EXPECT_EQ(format_general(0.99999999f), "1");
    // The float is about 9.99999974e-05, which seven digits round to 1.000000e-04. The notation
    // has to be chosen by the exponent after rounding: -4 still gets fixed notation, while -5
    // would give 1E-04.
    EXPECT_EQ(format_general(0.000099999997f), "0.0001");
    // An exact halfway case goes away from zero.
    EXPECT_EQ(format_general(1234568.5f), "1234569");
}

TEST(FormatGeneral, NonFiniteIsADash) {
    EXPECT_EQ(format_general(std::numeric_limits<float>::quiet_NaN()), "-");
    EXPECT_EQ(format_general(-std::numeric_limits<float>::infinity()), "-");
}

// Three significant digits, the zeros that are known kept, never a zero for a value that is
// not one, and a rounding that carries into the next digit or unit.
TEST(FormatReadable, ShowsThreeSignificantDigits) {
    // Rounding comes first and the decimals follow from its result: 9.996 becomes 10.0 with one
    // decimal, and 999.6 becomes 1000 with none. Digits past the third turn into zeros, as in
    // 14651 to 14700. Scientific form is expected at 1.2e-10 and 1.234e12 but not at 2.5527e-7 or
    // 4674142.5; the cases leave open where between them it begins.
    const std::pair<double, const char*> cases[] = {
        {1, "1.00"},
        {0.01276, "0.0128"},
        {14651, "14700"},
        {-59.37, "-59.4"},
        {9.996, "10.0"},
        {999.6, "1000"},
        {0.00012, "0.000120"},
        {1.2e-5, "0.0000120"},
        {-2.5527e-7, "-0.000000255"},
        {123456, "123000"},
        {1234567, "1230000"},
        {4674142.5, "4670000"},
        {1.2e-10, "1.20e-10"},
        {1.234e12, "1.23e+12"},
        {0.5, "0.500"},
        {-0.0004, "-0.000400"},
        {0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
        {-std::numeric_limits<double>::infinity(), "-"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(format_readable(value), text) << value;
}

// The decimal a float stands for stops at the seven digits a float holds.
TEST(DecimalValue, DropsTheNoiseOfSinglePrecision) {
    // Plain widening would give 0.300000011920929, so the result has to be the double nearest the
    // short decimal, and the comparison is exact.
    EXPECT_EQ(decimal_value(0.3f), 0.3);
    EXPECT_EQ(decimal_value(8.43f / 100), 0.0843);
    EXPECT_EQ(decimal_value(6.9e10f), 6.9e10);
    // An eighth digit is rounded away, not cut: 1.2345678 becomes 1.234568.
    EXPECT_EQ(decimal_value(-1.2345678f), -1.234568);
}

TEST(FormatQuantity, ChoosesTheUnitThatReadsBest) {
    struct Case {
        double value;
        Quantity kind;
        const char* text;
    };
    // Values come in metres, newtons, newton metres and pascals. The unit is chosen by the rounded
    // number: 0.9996 m would read 1000 mm, so it becomes 1.00 m, and 999999 Pa becomes 1.00 MPa.
    // Below the smallest unit the number itself shrinks, as in 0.250 kPa. Zero has a set unit for
    // each kind, which need not be the smallest, and a non-finite value is a dash with no unit.
    const Case cases[] = {{-5.94e-5, Quantity::Length, "-59.4 µm"},
                          {-3.56e-5, Quantity::Length, "-35.6 µm"},
                          {1e-9, Quantity::Length, "0.00100 µm"},
                          {0.4, Quantity::Length, "400 mm"},
                          {0.9996, Quantity::Length, "1.00 m"},
                          {0.0009996, Quantity::Length, "1.00 mm"},
                          {1.99, Quantity::Length, "1.99 m"},
                          {0, Quantity::Length, "0 mm"},
                          {1000, Quantity::Force, "1.00 kN"},
                          {276.6, Quantity::Force, "277 N"},
                          {0.25, Quantity::Force, "0.250 N"},
                          {-1500, Quantity::Force, "-1.50 kN"},
                          {1.057e4, Quantity::Moment, "10.6 kN m"},
                          {105.3, Quantity::Moment, "105 N m"},
                          {0, Quantity::Moment, "0 N m"},
                          {1.92e6, Quantity::Stress, "1.92 MPa"},
                          {6.9e10, Quantity::Stress, "69.0 GPa"},
                          {250, Quantity::Stress, "0.250 kPa"},
                          {999999, Quantity::Stress, "1.00 MPa"},
                          {0, Quantity::Stress, "0 MPa"},
                          {std::numeric_limits<double>::quiet_NaN(), Quantity::Force, "-"},
                          {std::numeric_limits<double>::infinity(), Quantity::Length, "-"}};
    for (const Case& c : cases) EXPECT_EQ(format_quantity(c.value, c.kind), c.text) << c.value;
}

TEST(FormatQuantity, ReadsInUsCustomaryUnitsWhenAsked) {
    struct Case {
        double value;
        Quantity kind;
        const char* text;
    };
    // The input stays in SI and is converted before the unit is chosen: 0.30 m is 11.8 in, still
    // short of a foot, and 1.057e4 N m is about 7796 lbf ft, hence 7.80 kip ft. Three digits hold
    // here too: 6.9e10 Pa is about 10008 ksi and reads 10000 ksi.
    const Case cases[] = {{0.0254, Quantity::Length, "1.00 in"},
                          {-0.001, Quantity::Length, "-0.0394 in"},
                          {0.3048, Quantity::Length, "1.00 ft"},
                          {0.30, Quantity::Length, "11.8 in"},
                          {6, Quantity::Length, "19.7 ft"},
                          {0, Quantity::Length, "0 in"},
                          {4.4482216152605, Quantity::Force, "1.00 lbf"},
                          {4448.2216152605, Quantity::Force, "1.00 kip"},
                          {1000, Quantity::Force, "225 lbf"},
                          {1.3558179483314, Quantity::Moment, "1.00 lbf ft"},
                          {1.057e4, Quantity::Moment, "7.80 kip ft"},
                          {0, Quantity::Moment, "0 lbf ft"},
                          {6894.757293168361, Quantity::Stress, "1.00 psi"},
                          {6.9e10, Quantity::Stress, "10000 ksi"},
                          {2.5e8, Quantity::Stress, "36.3 ksi"},
                          {0, Quantity::Stress, "0 psi"},
                          {std::numeric_limits<double>::quiet_NaN(), Quantity::Stress, "-"}};
    // The unit system is named here; the test above leaves it out and gets metric units.
    for (const Case& c : cases)
        EXPECT_EQ(format_quantity(c.value, c.kind, UnitSystem::US), c.text) << c.value;
}

TEST(Numbers, TypicalValuesSurviveFormatAndParse) {
    // Small and large magnitudes make format_general use its exponent form, so this also checks
    // that parse_number reads the capital E.
    const float values[] = {0.4f,    0.05f,    2700.0f, 7e10f,    9.5e7f, 5.208333e-7f,
                            -0.001f, 123.456f, 1e-5f,   3.3e-30f, 1.5f,   -42.0f};
    for (float value : values) {
        const std::string text = format_general(value);
        const auto parsed = parse_number(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Seven digits hold a float to within about one part in 10^7.
        EXPECT_NEAR(*parsed, value, std::fabs(value) * 1e-6f) << text;
    }
    // These values have at most three decimals, so the fixed text loses nothing and the comparison
    // can be exact.
    for (float value : {2.7f, -3.25f, 1000.0f, 0.005f}) {
        EXPECT_EQ(parse_number(format_fixed(value, 3)), std::round(value * 1000.0f) / 1000.0f);
    }
}

} // namespace
} // namespace tv
