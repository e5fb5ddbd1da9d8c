#pragma once
// The polynomial root solver behind the TAE.

#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/table.hpp"

namespace interest {

// Bisection on [0, 1] for the rate r with Σ factor / (1 + r) ^ potencia = 0 over the rows of
// adw_polinomio (decimal columns "factor" and "potencia"). True when |P| < 0.01 within 100
// midpoints: ac_solucion holds r. An empty table gives true with ac_solucion 0. False otherwise,
// with ac_solucion holding 1 + the last midpoint tried.
bool f_polinomioresuelve(const runtime::table& adw_polinomio,
                         runtime::nullable<runtime::decimal>& ac_solucion);

} // namespace interest
