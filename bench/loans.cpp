#include "bench/loans.hpp"

#include "interest/rates.hpp"
#include "interest/solver.hpp"
#include "interest/solver_detail.hpp"

namespace bench {

void build(schedule::u_cuadro& e, metodo m, int meses) {
    using runtime::decimal;
    const runtime::nullable<runtime::date> apertura = runtime::date::from_parts(2024, 1, 15);
    const runtime::string v = std::string("V");
    const runtime::string n = std::string("N");
    const runtime::string mes = std::string("M");
    if (m == metodo::frances)
        e.uf_amortiza_frances(apertura, decimal(60000), v, decimal(5), decimal(0), n, mes, meses,
                              mes, 0, mes, 1, mes, 1, decimal(1));
    else
        e.uf_amortiza_constante(apertura, {}, decimal(60000), v, decimal(5), decimal(0), n, mes,
                                meses, mes, 0, mes, 1, mes, 1, decimal(1));
}

bool same_as_step_by_step(schedule::u_cuadro& e) {
    runtime::nullable<runtime::decimal> rapido;
    runtime::nullable<runtime::decimal> referencia;
    const bool a = interest::f_polinomioresuelve(*e.ids_tae, rapido);
    const bool b = interest::detail::f_polinomioresuelve_referencia(*e.ids_tae, referencia);
    return a == b && rapido.has_value() && referencia.has_value() &&
           rapido.value().same_representation(referencia.value()) &&
           runtime::identical(interest::f_tae(rapido, e.ic_veces_any), e.ic_tae);
}

} // namespace bench
