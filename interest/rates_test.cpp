#include "interest/rates.hpp"
#include "runtime/errors.hpp"

#include <gtest/gtest.h>

using interest::decimal;
using interest::long_t;
using runtime::nullable;
using namespace runtime::literals;

namespace {

runtime::string codigo(const char* c) {
    return std::string(c);
}

} // namespace

TEST(f_interesanualaperiodico, period_rates) {
    const struct {
        const char* caso;
        nullable<decimal> interes;
        runtime::string codigo;
        nullable<long_t> periodo;
        nullable<long_t> dias;
        nullable<decimal> esperado;
    } filas[] = {
        {"one month", 6_dec, codigo("M"), 1, 0, 0.5_dec},
        {"twelve months", 6_dec, codigo("M"), 12, 0, 6_dec},
        {"one year", 6_dec, codigo("A"), 1, 0, 6_dec},
        {"two years", 6_dec, codigo("A"), 2, 0, 12_dec},
        {"a quarter", 5.25_dec, codigo("M"), 3, 0, 1.3125_dec},
        // 12.0 / 5 = 2.4 and 7 / 2.4 are double quotients: not the decimal 2.91666...6667.
        {"five months", 7_dec, codigo("M"), 5, 0, 2.916666666666667_dec},
        {"one day", 7.3_dec, codigo("D"), 10, 365, 0.02_dec},
        {"null code divides by the days", 7.3_dec, {}, 10, 365, 0.02_dec},
        {"a day at 360", 9_dec, codigo("D"), {}, 360, 0.025_dec},
        {"null rate", {}, codigo("M"), 1, 0, {}},
        {"null rate by days", {}, codigo("D"), 1, 365, {}},
        {"null month count", 6_dec, codigo("M"), {}, 0, {}},
        {"null day count", 6_dec, codigo("D"), 1, {}, {}},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_PRED2(runtime::identical<decimal>,
                     interest::f_interesanualaperiodico(f.interes, f.codigo, f.periodo, f.dias),
                     f.esperado);
    }
    const nullable<decimal> lc_cinco = interest::f_interesanualaperiodico(7_dec, codigo("M"), 5, 0);
    EXPECT_NE(lc_cinco.value(), 7_dec * 5_dec / 12_dec);
}

TEST(f_interesanualaperiodico, zero_divisors_raise) {
    const struct {
        const char* caso;
        runtime::string codigo;
        long_t periodo;
        long_t dias;
    } filas[] = {
        {"no months", codigo("M"), 0, 0},    {"no years", codigo("A"), 0, 0},
        {"unknown code", codigo("X"), 3, 0}, {"lower-case m", codigo("m"), 3, 360},
        {"no days", codigo("D"), 3, 0},      {"no days, null code", {}, 3, 0},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_THROW(interest::f_interesanualaperiodico(6_dec, f.codigo, f.periodo, f.dias),
                     runtime::division_by_zero);
    }
}

TEST(f_calculaintereses, interest_in_arrears) {
    const struct {
        const char* caso;
        nullable<decimal> importe;
        nullable<decimal> interes;
        nullable<long_t> dias;
        nullable<long_t> civcom;
        decimal esperado;
    } filas[] = {
        {"30 commercial days", 1000_dec, 12_dec, 30, 360, 10_dec},
        {"31 natural days", 1000_dec, 12_dec, 31, 365, 10.19178082191780821917808219178082_dec},
        {"negative days", 1000_dec, 12_dec, -30, 360, -10_dec},
        {"null amount", {}, 12_dec, 30, 360, 0_dec},
        {"null rate", 1000_dec, {}, 30, 360, 0_dec},
        {"null days", 1000_dec, 12_dec, {}, 360, 0_dec},
        {"null year", 1000_dec, 12_dec, 30, {}, 0_dec},
        {"null amount, year 0", {}, 12_dec, 30, 0, 0_dec},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(interest::f_calculaintereses(f.importe, f.interes, f.dias, f.civcom), f.esperado);
    }
    EXPECT_EQ(interest::f_calculaintereses(1000_dec, 12_dec, 31, 365).to_string(),
              "10.19178082191780821917808219178082");
    EXPECT_THROW(interest::f_calculaintereses(1000_dec, 12_dec, 30, 0), runtime::division_by_zero);
}

TEST(f_calculainteresesanticipado, interest_in_advance) {
    const struct {
        const char* caso;
        nullable<decimal> importe;
        nullable<decimal> interes;
        nullable<long_t> perli;
        nullable<long_t> periodo;
        decimal esperado;
    } filas[] = {
        {"one month", 1000_dec, 12_dec, 1, 1, 10_dec},
        {"two months", 1000_dec, 12_dec, 1, 2, 19.9_dec},
        {"one quarter", 1000_dec, 12_dec, 3, 1, 30_dec},
        // 1200.0 / 7 is stored from double precision, so the result is a hair above 70.
        {"seven months", 1000_dec, 12_dec, 7, 1, 70.0000000000000035000000000000002_dec},
        {"no interest", 1000_dec, 0_dec, 1, 5, 0_dec},
        {"no periods", 1000_dec, 12_dec, 1, 0, 0_dec},
        {"null amount", {}, 12_dec, 1, 1, 0_dec},
        {"null rate", 1000_dec, {}, 1, 1, 0_dec},
        {"null month count", 1000_dec, 12_dec, {}, 1, 0_dec},
        {"null periods", 1000_dec, 12_dec, 1, {}, 0_dec},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(interest::f_calculainteresesanticipado(f.importe, f.interes, f.perli, f.periodo),
                  f.esperado);
    }
    EXPECT_THROW(interest::f_calculainteresesanticipado(1000_dec, 12_dec, 0, 1),
                 runtime::division_by_zero);
}

TEST(f_tae, effective_annual_rate) {
    const struct {
        const char* caso;
        nullable<decimal> tasa;
        nullable<decimal> veces;
        nullable<decimal> esperado;
    } filas[] = {
        {"no interest", 0_dec, 12_dec, 0_dec},
        {"one percent monthly", 0.01_dec, 12_dec, 0.126825030131969720661201_dec},
        {"three percent quarterly", 0.03_dec, 4_dec, 0.12550881_dec},
        {"one period a year", 0.05_dec, 1_dec, 0.05_dec},
        {"null rate", {}, 12_dec, {}},
        {"null periods", 0.01_dec, {}, {}},
    };

    for (const auto& f : filas) {
        SCOPED_TRACE(f.caso);
        EXPECT_PRED2(runtime::identical<decimal>, interest::f_tae(f.tasa, f.veces), f.esperado);
    }
    // 2.4 periods a year: 1.1 ^ 2.4 − 1, within the last digits of the power.
    const decimal lc_tae = interest::f_tae(0.1_dec, 2.4_dec).value();
    EXPECT_LT(runtime::abs(lc_tae - 0.257020743087442439801915911341385_dec), 1e-30_dec);
}
