#include "report/formats.hpp"
#include "report/listado_layout.hpp"

#include <gtest/gtest.h>

using namespace runtime::literals;

TEST(format_cell, money_groups_rounds_and_marks_negatives_red) {
    const struct {
        const char* caso;
        runtime::cell valor;
        const char* texto;
        bool rojo;
    } filas[] = {
        {"null", std::monostate{}, "", false},
        {"zero", 0_dec, "0.00", false},
        {"below a thousand", 999.5_dec, "999.50", false},
        {"a thousand", 1000_dec, "1,000.00", false},
        {"instalment", 5136.4512_dec, "5,136.45", false},
        {"millions", 1234567.891_dec, "1,234,567.89", false},
        {"half rounds away from zero", 0.005_dec, "0.01", false},
        {"rounding carries into a new group", 999999.995_dec, "1,000,000.00", false},
        {"negative", -1234.5_dec, "-1,234.50", true},
        {"negative half", -0.005_dec, "-0.01", true},
        {"negative that rounds to zero", -0.004_dec, "0.00", false},
        {"a long", runtime::long_t{-60000}, "-60,000.00", true},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        const auto r = report::format_cell(f.valor, report::money_format);
        EXPECT_EQ(r.text, f.texto);
        EXPECT_EQ(r.red, f.rojo);
    }
}

TEST(format_cell, edit_mask_groups_without_colour_and_general_is_plain) {
    const struct {
        const char* caso;
        runtime::cell valor;
        const char* formato;
        const char* texto;
    } filas[] = {
        {"mask", 1234.5_dec, "###,###,###,##0.00", "1,234.50"},
        {"mask negative stays black", -5_dec, "###,###,###,##0.00", "-5.00"},
        {"general long", runtime::long_t{12}, "[general]", "12"},
        {"general decimal keeps its digits", 0.061849_dec, "[general]", "0.061849"},
        {"general date", runtime::date::from_parts(2024, 1, 15), "[general]", "15/01/2024"},
        {"general upper case", std::string("0001"), "[GENERAL]", "0001"},
        {"no format", std::string("FRANCES"), "", "FRANCES"},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        const auto r = report::format_cell(f.valor, f.formato);
        EXPECT_EQ(r.text, f.texto);
        EXPECT_FALSE(r.red);
    }
}
