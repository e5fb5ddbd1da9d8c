#pragma once
// Internals of the polynomial solver: the step-by-step reference bisection, one midpoint of it,
// and variants of both solvers that report every midpoint tried, for differential tests and
// benchmarks. Not part of the engine's interface.

#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/table.hpp"

#include <functional>

namespace interest::detail {

// What the bisection did at one midpoint.
enum class outcome {
    found,   // |P| < 0.01: the search ends
    raise,   // P > 0: the root lies above, lc_min moves up
    lower,   // P < 0: lc_max moves down
    null_sum // a null term: neither bound moves
};

// Which evaluation decided a midpoint (the reference always evaluates step by step).
enum class tier {
    binary,      // double precision with a rigorous error bound
    decimal,     // decimal Horner's scheme with a rigorous error bound
    step_by_step // every term powered and divided as written
};

struct midpoint {
    runtime::decimal lc_med;
    outcome result;
    tier via;
};

using midpoint_observer = std::function<void(const midpoint&)>;

// Σ factor / b ^ potencia over rows 1 … ll_filas, term by term in row order, each power and
// division in decimal; null as soon as one term is null. Raises what the decimal operations
// raise.
runtime::nullable<runtime::decimal> f_polinomio_en(const runtime::table& adw_polinomio,
                                                   std::size_t li_factor,
                                                   std::size_t li_potencia,
                                                   runtime::long_t ll_filas,
                                                   const runtime::decimal& ac_base);

// The bisection evaluated step by step at every midpoint; same contract as
// f_polinomioresuelve. The observer, when given, sees every midpoint.
bool f_polinomioresuelve_referencia(const runtime::table& adw_polinomio,
                                    runtime::nullable<runtime::decimal>& ac_solucion,
                                    const midpoint_observer& observador = {});

// f_polinomioresuelve with an observer of every midpoint.
bool f_polinomioresuelve_observado(const runtime::table& adw_polinomio,
                                   runtime::nullable<runtime::decimal>& ac_solucion,
                                   const midpoint_observer& observador);

} // namespace interest::detail
