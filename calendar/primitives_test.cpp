#include "calendar/primitives.hpp"
#include "runtime/errors.hpp"

#include <gtest/gtest.h>

using calendar::integer;
using runtime::date;
using runtime::nullable;

namespace {

nullable<date> iso(const char* texto) {
    return date::parse_iso(texto);
}

} // namespace

TEST(f_bisiesto, gregorian_rule_and_null) {
    const struct {
        const char* caso;
        nullable<integer> anyo;
        nullable<bool> esperado;
    } filas[] = {
        {"1900 century", integer{1900}, false}, {"2000 fourth century", integer{2000}, true},
        {"2023 common", integer{2023}, false},  {"2024 leap", integer{2024}, true},
        {"2100 century", integer{2100}, false}, {"null", {}, {}},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_PRED2(runtime::identical<bool>, calendar::f_bisiesto(f.anyo), f.esperado);
    }
}

TEST(f_diasmes, by_month_number_alone) {
    const struct {
        const char* caso;
        nullable<integer> mes;
        nullable<integer> anyo;
        integer esperado;
    } filas[] = {
        {"February 2024", integer{2}, integer{2024}, 29},
        {"February 2023", integer{2}, integer{2023}, 28},
        {"February 1900", integer{2}, integer{1900}, 28},
        {"February of a null year", integer{2}, {}, 28},
        {"July", integer{7}, integer{2023}, 31},
        {"August", integer{8}, integer{2023}, 31},
        {"September", integer{9}, integer{2023}, 30},
        {"month 0", integer{0}, integer{2023}, 30},
        {"month 13", integer{13}, integer{2023}, 30},
        {"month 14", integer{14}, integer{2023}, 31},
        {"month -1", integer{-1}, integer{2023}, 30},
        {"month -3", integer{-3}, integer{2023}, 30},
        {"null month", {}, integer{2023}, 30},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(calendar::f_diasmes(f.mes, f.anyo), f.esperado);
    }
}

TEST(f_num_dias_mes, agrees_with_the_calendar_over_four_centuries) {
    for (int anyo = 1900; anyo <= 2300; ++anyo) {
        for (int mes = 1; mes <= 12; ++mes) {
            const auto ultimo = std::chrono::year_month_day_last{
                std::chrono::year{anyo},
                std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(mes)}}};
            const auto esperado = static_cast<integer>(unsigned(ultimo.day()));
            const integer li_mes = static_cast<integer>(mes);
            const integer li_anyo = static_cast<integer>(anyo);
            ASSERT_EQ(calendar::f_num_dias_mes(li_mes, li_anyo), esperado) << anyo << "-" << mes;
            ASSERT_EQ(calendar::f_diasmes(li_mes, li_anyo), esperado) << anyo << "-" << mes;
        }
    }
    EXPECT_EQ(calendar::f_num_dias_mes(integer{2}, {}), 28);
}

TEST(f_num_dias_mes, month_outside_the_table_raises) {
    EXPECT_THROW(calendar::f_num_dias_mes(integer{0}, integer{2023}), runtime::index_out_of_bounds);
    EXPECT_THROW(calendar::f_num_dias_mes(integer{13}, integer{2023}),
                 runtime::index_out_of_bounds);
    EXPECT_THROW(calendar::f_num_dias_mes(integer{-1}, integer{2023}),
                 runtime::index_out_of_bounds);
    EXPECT_THROW(calendar::f_num_dias_mes({}, integer{2023}), runtime::null_subscript);
}

TEST(f_diasanycivil, leap_null_and_common) {
    EXPECT_EQ(calendar::f_diasanycivil(integer{2024}), 366);
    EXPECT_EQ(calendar::f_diasanycivil(integer{2023}), 365);
    EXPECT_EQ(calendar::f_diasanycivil(integer{1900}), 365);
    EXPECT_EQ(calendar::f_diasanycivil({}), 365);
}

TEST(f_diasanycivilcomercial, natural_only_for_exact_code) {
    const struct {
        const char* caso;
        runtime::string codigo;
        nullable<date> fecha;
        calendar::long_t esperado;
    } filas[] = {
        {"N leap year", std::string("N"), iso("2024-06-30"), 366},
        {"N common year", std::string("N"), iso("2023-06-30"), 365},
        {"N null date", std::string("N"), {}, 365},
        {"C", std::string("C"), iso("2024-06-30"), 360},
        {"lower-case n", std::string("n"), iso("2024-06-30"), 360},
        {"N with a space", std::string("N "), iso("2024-06-30"), 360},
        {"null code", {}, iso("2024-06-30"), 360},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(calendar::f_diasanycivilcomercial(f.codigo, f.fecha), f.esperado);
    }
}

TEST(f_dianumero, thirty_day_months) {
    const struct {
        const char* fecha;
        integer esperado;
    } filas[] = {
        {"2023-01-01", 1},  {"2023-01-30", 30},  {"2023-01-31", 30},  {"2023-02-27", 57},
        {"2023-02-28", 60}, {"2024-02-28", 60},  {"2024-02-29", 60},  {"2023-03-01", 61},
        {"2023-03-31", 90}, {"2023-07-15", 195}, {"2023-12-31", 360},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.fecha);
        EXPECT_PRED2(runtime::identical<integer>, calendar::f_dianumero(iso(f.fecha)),
                     nullable<integer>(f.esperado));
    }
    EXPECT_TRUE(calendar::f_dianumero({}).is_null());
}
