#include "interest/solver.hpp"

#include "runtime/whole.hpp"

namespace interest {

bool f_polinomioresuelve(const runtime::table& adw_polinomio,
                         runtime::nullable<runtime::decimal>& ac_solucion) {
    using runtime::decimal;
    using runtime::nullable;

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
        nullable<decimal> lc_polinomio = decimal{0};
        for (runtime::long_t j = 1; j <= ll_filas; ++j) {
            const nullable<decimal> lc_factor = adw_polinomio.get_decimal(j, li_factor);
            const nullable<decimal> lc_potencia = adw_polinomio.get_decimal(j, li_potencia);
            nullable<decimal> lc_monomio;
            if (lc_potencia.has_value())
                lc_monomio = lc_factor / nullable<decimal>(runtime::pow(ac_solucion.value(),
                                                                        lc_potencia.value()));
            lc_polinomio = lc_polinomio + lc_monomio;
        }
        // A null term leaves the sum null: neither bound moves and the midpoint repeats.
        if (lc_polinomio.is_null())
            continue;
        const decimal lc_valor = lc_polinomio.value();
        if (runtime::abs(lc_valor) < lc_tolerancia) {
            lb_encontrado = true;
            ac_solucion = ac_solucion.value() - decimal{1};
            return lb_encontrado;
        }
        if (lc_valor > decimal{0})
            lc_min = lc_med;
        if (lc_valor < decimal{0})
            lc_max = lc_med;
    }
    return lb_encontrado;
}

} // namespace interest
