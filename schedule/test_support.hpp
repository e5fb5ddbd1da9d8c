#pragma once
// Small helpers for the schedule tests: terms passed by name and cell reads as doubles.

#include "schedule/u_cuadro.hpp"

#include <string>

namespace schedule::test {

// Loan terms in the engine's argument order; the defaults are the calculator's default loan
// opened on 15 January 2024.
struct terms {
    runtime::nullable<runtime::date> fec_apert = runtime::date::from_parts(2024, 1, 15);
    runtime::nullable<runtime::date> fec_1fact = {};
    runtime::nullable<runtime::decimal> capital = runtime::decimal(60000);
    std::string ind_int = "V";
    runtime::nullable<runtime::decimal> por_int = runtime::decimal(5);
    runtime::nullable<runtime::decimal> por_sub = runtime::decimal(0);
    std::string ind_any = "N";
    std::string per_dur = "M";
    runtime::nullable<runtime::long_t> dur = 12;
    std::string per_car = "M";
    runtime::nullable<runtime::long_t> car = 0;
    std::string per_liq = "M";
    runtime::nullable<runtime::long_t> liq = 1;
    std::string per_amo = "M";
    runtime::nullable<runtime::long_t> amo = 1;
    runtime::nullable<runtime::decimal> por_apert = runtime::decimal(0);
};

inline runtime::nullable<runtime::decimal> frances(u_cuadro& e, const terms& t) {
    return e.uf_amortiza_frances(t.fec_apert, t.capital, t.ind_int, t.por_int, t.por_sub, t.ind_any,
                                 t.per_dur, t.dur, t.per_car, t.car, t.per_liq, t.liq, t.per_amo,
                                 t.amo, t.por_apert);
}

inline runtime::nullable<runtime::decimal> constante(u_cuadro& e, const terms& t) {
    return e.uf_amortiza_constante(t.fec_apert, t.fec_1fact, t.capital, t.ind_int, t.por_int,
                                   t.por_sub, t.ind_any, t.per_dur, t.dur, t.per_car, t.car,
                                   t.per_liq, t.liq, t.per_amo, t.amo, t.por_apert);
}

// A decimal cell as a double; NaN for null.
inline double num(const runtime::table& t, runtime::long_t fila, const char* col) {
    const auto v = t.getitemdecimal(fila, col);
    return v.is_null() ? __builtin_nan("") : v.value().to_double();
}

inline double num(const runtime::nullable<runtime::decimal>& v) {
    return v.is_null() ? __builtin_nan("") : v.value().to_double();
}

} // namespace schedule::test
