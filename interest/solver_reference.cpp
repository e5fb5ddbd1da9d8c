// The bisection as written: every midpoint raises every term to its power in decimal.

#include "interest/solver_detail.hpp"
#include "runtime/whole.hpp"

namespace interest::detail {

using runtime::decimal;
using runtime::nullable;

nullable<decimal> f_polinomio_en(const runtime::table& adw_polinomio,
                                 std::size_t li_factor,
                                 std::size_t li_potencia,
                                 runtime::long_t ll_filas,
                                 const decimal& ac_base) {
    nullable<decimal> lc_polinomio = decimal{0};
    for (runtime::long_t j = 1; j <= ll_filas; ++j) {
        const nullable<decimal> lc_factor = adw_polinomio.get_decimal(j, li_factor);
        const nullable<decimal> lc_potencia = adw_polinomio.get_decimal(j, li_potencia);
        nullable<decimal> lc_monomio;
        // The power is taken whenever the time is there, even for a null factor.
        if (lc_potencia.has_value())
            lc_monomio = lc_factor / nullable<decimal>(runtime::pow(ac_base, lc_potencia.value()));
        lc_polinomio = lc_polinomio + lc_monomio;
    }
    return lc_polinomio;
}

bool f_polinomioresuelve_referencia(const runtime::table& adw_polinomio,
                                    nullable<decimal>& ac_solucion,
                                    const midpoint_observer& observador) {
    ac_solucion = decimal{0};
    const runtime::long_t ll_filas = adw_polinomio.rowcount();
    if (ll_filas == 0)
        return true;

    const std::size_t li_factor = adw_polinomio.column_index("factor");
    const std::size_t li_potencia = adw_polinomio.column_index("potencia");
    const decimal lc_tolerancia = decimal::parse("0.01");
    decimal lc_min{0};
    decimal lc_max{1};
    bool lb_encontrado = false;
    for (runtime::long_t ll_iteraciones = 0; ll_iteraciones < 100;) {
        ++ll_iteraciones;
        const decimal lc_med = (lc_max + lc_min) / decimal{2};
        // The caller's variable holds 1 + r while the terms are evaluated.
        ac_solucion = decimal{1} + lc_med;
        const nullable<decimal> lc_polinomio =
            f_polinomio_en(adw_polinomio, li_factor, li_potencia, ll_filas, ac_solucion.value());
        // A null term leaves the sum null: neither bound moves and the midpoint repeats.
        if (lc_polinomio.is_null()) {
            if (observador)
                observador({lc_med, outcome::null_sum, tier::step_by_step});
            continue;
        }
        const decimal lc_valor = lc_polinomio.value();
        if (runtime::abs(lc_valor) < lc_tolerancia) {
            if (observador)
                observador({lc_med, outcome::found, tier::step_by_step});
            lb_encontrado = true;
            ac_solucion = ac_solucion.value() - decimal{1};
            return lb_encontrado;
        }
        if (observador)
            observador({lc_med, lc_valor > decimal{0} ? outcome::raise : outcome::lower,
                        tier::step_by_step});
        if (lc_valor > decimal{0})
            lc_min = lc_med;
        if (lc_valor < decimal{0})
            lc_max = lc_med;
    }
    return lb_encontrado;
}

} // namespace interest::detail
