#include "cli/values.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace runtime::literals;

TEST(parse_amount, form_field_rules) {
    const struct {
        const char* caso;
        const char* texto;
        const char* esperado; // nullptr: refused
    } filas[] = {
        {"whole", "60000", "60000"},
        {"comma", "4,75", "4.75"},
        {"point", "4.75", "4.75"},
        {"one decimal", "0,5", "0.5"},
        {"twelve integer digits", "999999999999", "999999999999"},
        {"thirteen integer digits", "1000000000000", nullptr},
        {"three decimals", "1.234", nullptr},
        {"negative", "-5", nullptr},
        {"letters", "12a", nullptr},
        {"empty", "", nullptr},
        {"separator only", ",", nullptr},
        {"two separators", "1.2.3", nullptr},
        {"exponent", "1e3", nullptr},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        if (f.esperado == nullptr) {
            EXPECT_THROW(cli::parse_amount("--importe", f.texto), cli::usage_error);
        } else {
            EXPECT_EQ(cli::parse_amount("--importe", f.texto), runtime::decimal::parse(f.esperado));
        }
    }
}

TEST(parse_amount, message_names_option_and_value) {
    try {
        cli::parse_amount("--interes", "cinco");
        FAIL();
    } catch (const cli::usage_error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("--interes"), std::string::npos);
        EXPECT_NE(m.find("'cinco'"), std::string::npos);
    }
}

TEST(parse_period, count_and_unit) {
    const struct {
        const char* caso;
        const char* texto;
        bool valido;
        runtime::long_t cuenta;
        const char* unidad;
    } filas[] = {
        {"months", "12M", true, 12, "M"},
        {"years lower case", "2a", true, 2, "A"},
        {"bare number is months", "7", true, 7, "M"},
        {"negative passes on", "-3M", true, -3, "M"},
        {"six digits", "999999M", true, 999999, "M"},
        {"seven digits", "1000000", false, 0, ""},
        {"unknown unit", "12D", false, 0, ""},
        {"unit only", "M", false, 0, ""},
        {"fraction", "1.5A", false, 0, ""},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        if (!f.valido) {
            EXPECT_THROW(cli::parse_period("--duracion", f.texto), cli::usage_error);
            continue;
        }
        const cli::period p = cli::parse_period("--duracion", f.texto);
        EXPECT_EQ(p.cuenta, f.cuenta);
        EXPECT_EQ(p.unidad, f.unidad);
    }
}

TEST(parse_date_dmy, only_real_dates) {
    EXPECT_EQ(cli::parse_date_dmy("--fecha-apertura", "29/02/2024"),
              runtime::date::from_parts(2024, 2, 29));
    EXPECT_THROW(cli::parse_date_dmy("--fecha-apertura", "31/02/2024"), cli::usage_error);
    EXPECT_THROW(cli::parse_date_dmy("--fecha-apertura", "2024-01-15"), cli::usage_error);
}

TEST(parse_file_values, dates_in_both_forms_and_point_decimals) {
    EXPECT_EQ(cli::parse_file_date("fec_apert", "2024-01-15"),
              runtime::date::from_parts(2024, 1, 15));
    EXPECT_EQ(cli::parse_file_date("fec_apert", "15/01/2024"),
              runtime::date::from_parts(2024, 1, 15));
    EXPECT_THROW(cli::parse_file_date("fec_apert", "15-01-2024"), cli::usage_error);
    EXPECT_EQ(cli::parse_file_decimal("factor", "-60000.5"), -60000.5_dec);
    EXPECT_THROW(cli::parse_file_decimal("factor", "1,5"), cli::usage_error);
}

} // namespace
