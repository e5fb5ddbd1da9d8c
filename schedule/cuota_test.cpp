#include "schedule/u_cuadro.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace runtime::literals;
using runtime::decimal;
using runtime::nullable;

double num(const nullable<decimal>& v) {
    return v.value().to_double();
}

TEST(uf_calculacuotaconstante, both_interest_modes_and_the_inverse) {
    schedule::u_cuadro e;
    const auto v = e.uf_calculacuotaconstante(std::string("V"), 12000_dec, 12, 1_dec);
    const auto a = e.uf_calculacuotaconstante(std::string("A"), 12000_dec, 12, 1_dec);
    EXPECT_NEAR(num(v), 1066.185464, 1e-6);
    EXPECT_NEAR(num(a), 1056.197372, 1e-6);
    EXPECT_EQ(v.value(), 12000_dec * 0.01_dec / (1_dec - runtime::pow(1.01_dec, -12_dec)));

    const auto capital = e.uf_calculacuotaconstantecapital(std::string("V"), v, 12, 1_dec);
    EXPECT_NEAR(num(capital), 12000, 1e-24);
    const auto capital_a = e.uf_calculacuotaconstantecapital(std::string("A"), a, 12, 1_dec);
    EXPECT_NEAR(num(capital_a), 12000, 1e-24);
}

TEST(uf_calculacuotaconstante, zero_rate_periods_codes_and_nulls) {
    schedule::u_cuadro e;
    const std::string V = "V";

    const struct {
        const char* caso;
        runtime::string modo;
        nullable<decimal> capital;
        nullable<runtime::integer> n;
        nullable<decimal> tipo;
        nullable<decimal> cuota;   // uf_calculacuotaconstante
        nullable<decimal> inversa; // uf_calculacuotaconstantecapital on the same terms
    } casos[] = {
        {"rate 0, 12 periods", V, 12000_dec, 12, 0_dec, 1000_dec, 144000_dec},
        {"rate 0, 0 periods counts 1", V, 12000_dec, 0, 0_dec, 12000_dec, 12000_dec},
        {"rate 0, negative periods count 1", V, 12000_dec, -3, 0_dec, 12000_dec, 12000_dec},
        {"rate 0 with another code", std::string("X"), 12000_dec, 12, 0_dec, 1000_dec, 144000_dec},
        {"another code at a non-zero rate", std::string("X"), 12000_dec, 12, 1_dec, 0_dec, 0_dec},
        {"lower case is another code", std::string("v"), 12000_dec, 12, 1_dec, 0_dec, 0_dec},
        {"null code at a non-zero rate", {}, 12000_dec, 12, 1_dec, 0_dec, 0_dec},
        {"null capital", V, {}, 12, 1_dec, {}, {}},
        {"null rate", V, 12000_dec, 12, {}, {}, {}},
        {"null count", V, 12000_dec, {}, 1_dec, {}, {}},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_PRED2(runtime::identical<decimal>,
                     e.uf_calculacuotaconstante(c.modo, c.capital, c.n, c.tipo), c.cuota);
        EXPECT_PRED2(runtime::identical<decimal>,
                     e.uf_calculacuotaconstantecapital(c.modo, c.capital, c.n, c.tipo), c.inversa);
    }
}

TEST(uf_calculacuotaconstante, no_periods_at_a_rate_divides_by_zero) {
    schedule::u_cuadro e;
    for (const char* modo : {"V", "A"}) {
        SCOPED_TRACE(modo);
        EXPECT_THROW(e.uf_calculacuotaconstante(std::string(modo), 12000_dec, 0, 1_dec),
                     runtime::division_by_zero);
        EXPECT_PRED2(runtime::identical<decimal>,
                     e.uf_calculacuotaconstantecapital(std::string(modo), 1000_dec, 0, 1_dec),
                     nullable<decimal>(0_dec));
    }
}

} // namespace
