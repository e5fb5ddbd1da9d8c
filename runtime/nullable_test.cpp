#include "runtime/date.hpp"
#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/text.hpp"
#include "runtime/whole.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using runtime::decimal;
using runtime::is_true;
using runtime::nullable;
using namespace runtime::literals;

TEST(nullable, null_operand_gives_null_and_counts_as_false) {
    const nullable<decimal> n;
    const nullable<decimal> x = 2_dec;
    EXPECT_TRUE((n + x).is_null());
    EXPECT_TRUE((x * n).is_null());
    EXPECT_TRUE((n / 0_dec).is_null()); // no division is tried
    EXPECT_TRUE((n == n).is_null());
    // Unlike NaN, "null != 0" is not true: it is null, so a condition on it is false.
    EXPECT_FALSE(is_true(n != 0_dec));
    EXPECT_FALSE(is_true(n == 0_dec));
    EXPECT_TRUE(is_true(x != 0_dec));
    EXPECT_TRUE(runtime::identical(n, nullable<decimal>{}));
    EXPECT_FALSE(runtime::identical(n, x));
    EXPECT_THROW(n.value(), runtime::null_object);
    static_assert(!std::is_convertible_v<nullable<bool>, bool>);
}

TEST(nullable, three_valued_logic) {
    const nullable<bool> t = true, f = false, u;
    EXPECT_TRUE(is_true(t && t));
    EXPECT_FALSE(is_true(u && t));
    EXPECT_TRUE((u && t).is_null());
    EXPECT_TRUE(runtime::identical(u && f, nullable<bool>(false)));
    EXPECT_TRUE(is_true(u || t));
    EXPECT_TRUE((!u).is_null());
}

TEST(nullable, whole_numbers_wrap_and_divide_by_zero_raises) {
    const nullable<std::int16_t> i = std::int16_t{3000};
    EXPECT_EQ((i * std::int16_t{12}).value(), static_cast<std::int16_t>(36000));
    EXPECT_EQ(runtime::narrow(nullable<std::int32_t>(70000)).value(), 4464);
    EXPECT_THROW(nullable<std::int32_t>(5) / nullable<std::int32_t>(0), runtime::division_by_zero);
    EXPECT_EQ(runtime::trunc_to_long(-7.9), -7);
    EXPECT_EQ(runtime::trunc_to_long(12.0 / 5), 2);
    EXPECT_THROW(runtime::trunc_to_long(1e12), runtime::overflow);
}

TEST(nullable, implicit_conversions_only) {
    const runtime::string codigo = "V";
    EXPECT_TRUE(is_true(codigo == runtime::string("V")));
    static_assert(!std::is_convertible_v<int, nullable<decimal>>);
    static_assert(std::is_convertible_v<const char*, runtime::string>);
}

TEST(nullable, decimals_and_dates_hold_null_without_a_flag) {
    static_assert(sizeof(nullable<decimal>) == sizeof(decimal));
    static_assert(sizeof(nullable<runtime::date>) == sizeof(runtime::date));
    // Values at the edges of the representations stay values through copies and conversions.
    for (const decimal& d :
         {decimal{}, -0_dec, decimal::parse("9999999999999999999999999999999999e6000"),
          decimal::parse("-1e-6176")}) {
        SCOPED_TRACE(d.to_string());
        nullable<decimal> x = d;
        const nullable<decimal> copia = x;
        ASSERT_TRUE(copia.has_value());
        EXPECT_TRUE(copia.value().same_representation(d));
        x.set_null();
        EXPECT_TRUE(x.is_null());
        EXPECT_EQ(x.get_if(), nullptr);
        EXPECT_FALSE(x.optional().has_value());
    }
    for (const runtime::date& d : {runtime::date::from_parts(1, 1, 1), runtime::date{},
                                   runtime::date::from_parts(9999, 12, 31)}) {
        SCOPED_TRACE(d.to_iso());
        nullable<runtime::date> f = d;
        EXPECT_TRUE(runtime::identical(f, nullable<runtime::date>(d)));
        EXPECT_FALSE(runtime::identical(f, nullable<runtime::date>()));
        f.set_null();
        EXPECT_TRUE(f.is_null());
        EXPECT_TRUE(runtime::year(f).is_null());
    }
    EXPECT_TRUE(runtime::to_decimal(nullable<std::int32_t>()).is_null());
    EXPECT_EQ(runtime::to_decimal(nullable<std::int32_t>(7)).value(), 7_dec);
}
