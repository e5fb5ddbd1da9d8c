#include "cli/format.hpp"

#include <gtest/gtest.h>

namespace {

using namespace runtime::literals;
using runtime::nullable;

TEST(money_text, spanish_grouping_two_places_sign_of_the_rounded_value) {
    const struct {
        const char* caso;
        nullable<runtime::decimal> valor;
        const char* esperado;
    } filas[] = {
        {"thousands", 60000_dec, "60.000,00"},
        {"rounded half away from zero", 5136.445_dec, "5.136,45"},
        {"millions", 1234567.891_dec, "1.234.567,89"},
        {"under a thousand", 999.999_dec, "1.000,00"},
        {"negative", -3.5912_dec, "-3,59"},
        {"tiny negative rounds to zero", -0.004_dec, "0,00"},
        {"zero", 0_dec, "0,00"},
        {"null", {}, ""},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(cli::money_text(f.valor), f.esperado);
    }
}

TEST(general_text, every_digit_with_a_comma) {
    EXPECT_EQ(cli::general_text(12874.6337890625_dec), "12874,6337890625");
    EXPECT_EQ(cli::plain_text(12874.6337890625_dec), "12874.6337890625");
    EXPECT_EQ(cli::general_text(nullable<runtime::decimal>{}), "");
}

} // namespace
