#include "interest/rates.hpp"

#include "calendar/distances.hpp"
#include "interest/helpers.hpp"
#include "runtime/errors.hpp"

namespace interest {

namespace {

// A whole number divided in double precision; a zero divisor is the runtime's error, as it is for
// every division of the system.
double cociente_doble(double dividendo, long_t divisor) {
    if (divisor == 0)
        throw runtime::division_by_zero();
    return dividendo / static_cast<double>(divisor);
}

} // namespace

nullable<decimal> f_interesanualaperiodico(nullable<decimal> ac_interes_anual,
                                           const runtime::string& achr_tipo_periodo,
                                           nullable<long_t> al_periodo,
                                           nullable<long_t> al_dias_anual) {
    if (achr_tipo_periodo.has_value() && achr_tipo_periodo.value() != "D") {
        // The count travels as an integer into the month conversion, keeping its low 16 bits.
        const nullable<long_t> ll_meses =
            calendar::f_periodoenmes(achr_tipo_periodo, runtime::narrow(al_periodo));
        if (ll_meses.is_null())
            return {};
        // Periods per year and the rate per period are double quotients stored as a decimal;
        // that rounding is intended.
        const double ld_veces = cociente_doble(12.0, ll_meses.value());
        if (ac_interes_anual.is_null())
            return {};
        return decimal::from_double(ac_interes_anual.value().to_double() / ld_veces);
    }
    return ac_interes_anual / runtime::to_decimal(al_dias_anual);
}

decimal f_calculaintereses(nullable<decimal> ac_importe,
                           nullable<decimal> ac_interes,
                           nullable<long_t> al_dias,
                           nullable<long_t> al_civcom) {
    const nullable<long_t> ll_divisor = al_civcom * nullable<long_t>(100);
    const nullable<decimal> lc_valor = ((ac_importe * ac_interes) * runtime::to_decimal(al_dias)) /
                                       runtime::to_decimal(ll_divisor);
    return f_nonulonumero(lc_valor);
}

decimal f_calculainteresesanticipado(nullable<decimal> ac_importe,
                                     nullable<decimal> ac_interes,
                                     nullable<long_t> al_perli,
                                     nullable<long_t> al_periodo) {
    if (al_perli.is_null())
        return decimal{0};
    const decimal lc_01 = decimal::from_double(cociente_doble(1200.0, al_perli.value()));
    if (ac_interes.is_null() || al_periodo.is_null() || ac_importe.is_null())
        return decimal{0};
    const decimal lc_02 =
        runtime::pow(decimal{1} - ac_interes.value() / lc_01, decimal(al_periodo.value()));
    const decimal lc_03 = ac_importe.value() * lc_02;
    const decimal lc_04 = ac_importe.value() - lc_03;
    return lc_04;
}

nullable<decimal> f_tae(nullable<decimal> ac_tasa_efectiva_periodo,
                        nullable<decimal> ac_veces_any) {
    if (ac_tasa_efectiva_periodo.is_null() || ac_veces_any.is_null())
        return {};
    return runtime::pow(decimal{1} + ac_tasa_efectiva_periodo.value(), ac_veces_any.value()) -
           decimal{1};
}

} // namespace interest
