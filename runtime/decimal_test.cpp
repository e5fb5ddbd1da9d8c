/*
 * Pins down the observable contract of decimal: text, conversions, arithmetic, rounding, stored
 * parts and the exception raised for each kind of failure. Table-driven tests build values through
 * literals, parse or division and compare them with to_string() or parts(). The two views differ
 * on purpose: text drops trailing zeros and the sign of zero, while parts() keeps them. The tests
 * share no state, so they can run in any order.
 */
#include "runtime/decimal.hpp"

#include "runtime/errors.hpp"

#include <gtest/gtest.h>

#include <cmath>

using runtime::decimal;
using namespace runtime::literals;

TEST(decimal, text_is_plain_without_trailing_zeros) {
    const struct {
        const char* caso;
        decimal valor;
        const char* texto;
    } filas[] = {
        {"whole", decimal(60000), "60000"},
        {"half", 0.5_dec, "0.5"},
        {"many places", 12874.6337890625_dec, "12874.6337890625"},
        {"negative", -3.59_dec, "-3.59"},
        {"trailing zeros", 2.500_dec, "2.5"},
        {"zero with places", 0.000_dec, "0"},
        {"negative zero", -0.0_dec, "0"},
        {"large exponent", decimal::parse("12E5"), "1200000"},
        {"tiny", decimal::parse("1E-20"), "0.00000000000000000001"},
        {"quotient", decimal(1) / decimal(3), "0.3333333333333333333333333333333333"},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(f.valor.to_string(), f.texto);
    }
}

// Shortest means the fewest digits that read back as the same double: 7 / 2.4 needs sixteen, and
// to_double() on that text restores it exactly. Infinity has no decimal form here and raises
// overflow.
TEST(decimal, from_double_is_the_shortest_round_trip) {
    EXPECT_EQ(decimal::from_double(12.0 / 5).to_string(), "2.4");
    EXPECT_EQ(decimal::from_double(7 / 2.4).to_string(), "2.916666666666667");
    EXPECT_EQ(decimal::from_double(0.1).to_string(), "0.1");
    EXPECT_EQ(decimal::from_double(1e21).to_string(), "1000000000000000000000");
    EXPECT_EQ((2.916666666666667_dec).to_double(), 7 / 2.4);
    EXPECT_THROW(decimal::from_double(1.0 / 0.0), runtime::overflow);
}

TEST(decimal, parse_rejects_malformed_text) {
    // The last entry is well formed, yet its exponent is rejected as a conversion error, unlike
    // the smaller out-of-range exponents that raise overflow.
    for (const char* malo : {"", "abc", "1,5", "1.2.3", "--1", "1e", ".", "+", " 1", "1 ", "nan",
                             "inf", "1e9999999"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(decimal::parse(malo), runtime::conversion_error);
    }
    EXPECT_EQ(decimal::parse(".5"), 0.5_dec);
    EXPECT_EQ(decimal::parse("+7."), decimal(7));
}

TEST(decimal, arithmetic_is_decimal_not_binary) {
    EXPECT_EQ(0.1_dec + 0.2_dec, 0.3_dec);
    // 372000 / 36500 repeats forever, so the expected text stops at 34 significant digits, two
    // before the point and 32 after.
    EXPECT_EQ(1000_dec * 12_dec * decimal(31) / decimal(36500),
              decimal::parse("10.19178082191780821917808219178082"));
    // Equality goes by value, not by the number of stored places.
    EXPECT_EQ(1.0_dec, 1.00_dec);
    EXPECT_LT(-0.01_dec, 0_dec);
    EXPECT_EQ(runtime::abs(-3.5_dec), 3.5_dec);
    EXPECT_THROW(1_dec / 0_dec, runtime::division_by_zero);
    EXPECT_THROW(0_dec / 0.000_dec, runtime::division_by_zero);
}

TEST(decimal, powers) {
    EXPECT_EQ(runtime::pow(1.5_dec, 12_dec), 129.746337890625_dec);
    EXPECT_EQ(runtime::pow(2_dec, -2_dec), 0.25_dec);
    EXPECT_EQ(runtime::pow(5_dec, 0_dec), 1_dec);
    // A fractional exponent gives an inexact result, hence the tolerance; whole exponents above
    // are compared exactly.
    EXPECT_NEAR(runtime::pow(1.01_dec, 2.4_dec).to_double(), std::pow(1.01, 2.4), 1e-15);
    EXPECT_THROW(runtime::pow(0_dec, -1_dec), runtime::division_by_zero);
    EXPECT_THROW(runtime::pow(-2_dec, 0.5_dec), runtime::overflow);
    EXPECT_THROW(runtime::pow(10_dec, 100000_dec), runtime::overflow);
}

TEST(decimal, round_halves_away_from_zero_and_to_long_truncates) {
    // A tie: rounding half to even would give 2.34. The parentheses are required, since
    // 2.345_dec.round would be read as a single number token.
    EXPECT_EQ((2.345_dec).round(2).to_string(), "2.35");
    EXPECT_EQ((-2.345_dec).round(2).to_string(), "-2.35");
    EXPECT_EQ((12.6825030131_dec).round(2).to_string(), "12.68");
    EXPECT_EQ((7.9_dec).to_long(), 7);
    EXPECT_EQ((-7.9_dec).to_long(), -7);
    // Above 2^31 − 1, so the limit is that of 32 bits even where long is wider.
    EXPECT_THROW((3000000000_dec).to_long(), runtime::overflow);
}

// The value is ±(high · 2^64 + low) · 10^exponent, so 322.09 is 32209 with exponent −2. Nothing is
// normalized: 12E5 stays 12 with exponent 5.
TEST(decimal, parts_give_sign_coefficient_and_exponent) {
    const struct {
        const char* caso;
        decimal valor;
        bool negativo;
        std::uint64_t alto;
        std::uint64_t bajo;
        int exponente;
    } filas[] = {
        {"amount", 322.09_dec, false, 0, 32209, -2},
        {"negative", -1.5_dec, true, 0, 15, -1},
        {"whole", decimal(60000), false, 0, 60000, 0},
        {"exponent form", decimal::parse("12E5"), false, 0, 12, 5},
        {"zero with places", 0.000_dec, false, 0, 0, -3},
        {"negative zero", -0.0_dec, true, 0, 0, -1},
        {"34 digits", decimal(1) / decimal(3), false, 0xa45894e48295ULL, 0x67d9da2155555555ULL,
         -34},
        {"largest coefficient", decimal::parse("9999999999999999999999999999999999"), false,
         0x1ed09bead87c0ULL, 0x378d8e63ffffffffULL, 0},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        const decimal::parts_type p = f.valor.parts();
        EXPECT_EQ(p.negative, f.negativo);
        EXPECT_EQ(p.coefficient_high, f.alto);
        EXPECT_EQ(p.coefficient_low, f.bajo);
        EXPECT_EQ(p.exponent, f.exponente);
    }
}

// Found by fuzzing: well-formed text whose value the type cannot hold.
TEST(decimal, parse_of_a_value_beyond_the_range_raises_overflow) {
    EXPECT_THROW(decimal::parse("66E42102"), runtime::overflow);
    EXPECT_THROW(decimal::parse("-1E6145"), runtime::overflow);
    // The largest power of ten that fits: a 1 followed by 6144 zeros.
    EXPECT_EQ(decimal::parse("1E6144").to_string().size(), 6145u);
}
