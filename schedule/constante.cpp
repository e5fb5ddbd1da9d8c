// The constant-capital schedule: equal capital shares on the amortisation dates, interest on the
// capital outstanding, receipts falling over the life of the loan.

#include "calendar/distances.hpp"
#include "calendar/primitives.hpp"
#include "interest/helpers.hpp"
#include "interest/rates.hpp"
#include "schedule/engine_math.hpp"
#include "schedule/u_cuadro.hpp"

namespace schedule {

using detail::dec;
using detail::is_code;
using detail::meses;
using detail::text;

nullable<decimal> u_cuadro::uf_amortiza_constante(nullable<date> ad_fec_apert,
                                                  nullable<date> ad_fec_1fact,
                                                  nullable<decimal> ac_capital,
                                                  const runtime::string& achr_ind_int_in,
                                                  nullable<decimal> ac_por_int,
                                                  nullable<decimal> ac_por_sub,
                                                  const runtime::string& achr_ind_any_in,
                                                  const runtime::string& achr_per_dur_in,
                                                  nullable<long_t> al_per_dur,
                                                  const runtime::string& achr_per_car_in,
                                                  nullable<long_t> al_per_car,
                                                  const runtime::string& achr_per_liq_in,
                                                  nullable<long_t> al_per_liq,
                                                  const runtime::string& achr_per_amo_in,
                                                  nullable<long_t> al_per_amo,
                                                  nullable<decimal> ac_por_apert) {
    // Codes are single characters: a longer text passes its first one.
    const runtime::string achr_ind_int = runtime::first_char(achr_ind_int_in);
    const runtime::string achr_ind_any = runtime::first_char(achr_ind_any_in);
    // Interest in arrears ("V") or in advance ("A"); another code charges none.
    const bool lb_vencidos = is_code(achr_ind_int, "V");
    const bool lb_anticipados = is_code(achr_ind_int, "A");
    runtime::string achr_per_dur = runtime::first_char(achr_per_dur_in);
    runtime::string achr_per_car = runtime::first_char(achr_per_car_in);
    runtime::string achr_per_liq = runtime::first_char(achr_per_liq_in);
    runtime::string achr_per_amo = runtime::first_char(achr_per_amo_in);
    u_ds& rec = *ids_rec;
    detail::column_ref c_amortiza(rec, "amortiza");
    detail::column_ref c_anual(rec, "anual");
    detail::column_ref c_cuota(rec, "cuota");
    detail::column_ref c_fecha(rec, "fecha");
    detail::column_ref c_interes(rec, "interes");
    detail::column_ref c_pendiente(rec, "pendiente");
    detail::column_ref c_periodo(rec, "periodo");
    detail::column_ref c_potencia(rec, "potencia");

    nullable<date> ld_fec_fac;
    nullable<date> ld_fec_tra;
    nullable<date> ld_fec_amo;
    nullable<date> ld_fec_aux_1;
    nullable<date> ld_fec_aux_2;
    nullable<long_t> ll_period;
    nullable<long_t> ll_dias;
    nullable<decimal> lc_cuota;

    // Settings and normalisation.
    ic_tanto_interes = ac_por_int;
    ic_tanto_subvencion = ac_por_sub;
    is_metodo = text("CONSTANTE");
    is_intereses = lb_vencidos ? text("VENCIDOS") : text("ANTICIPADOS");
    bool lb_liquidacion_1 = true;
    nullable<decimal> lc_suma_interes = decimal{0};
    uf_vacia_ids();

    ac_por_int = interest::f_positivanumero(ac_por_int - ac_por_sub);
    detail::to_months(achr_per_dur, al_per_dur, achr_per_car, al_per_car, achr_per_liq, al_per_liq,
                      achr_per_amo, al_per_amo, ic_veces_any);
    if (ad_fec_1fact.is_null())
        ad_fec_1fact = ad_fec_apert;

    // Key dates and amounts; a null date takes the second branch. The number of amortisations
    // is the quotient truncated toward zero.
    if (runtime::is_true(ad_fec_apert == ad_fec_1fact)) {
        calendar::f_periodocalcula(meses(), runtime::narrow(al_per_liq), ad_fec_apert, ld_fec_fac);
        calendar::f_periodocalcula(meses(), runtime::narrow(al_per_car), ad_fec_apert, ld_fec_tra);
        calendar::f_periodocalcula(meses(), runtime::narrow(al_per_amo), ld_fec_tra, ld_fec_amo);
        id_fec_pro_amo = ld_fec_amo;
        ll_period = detail::to_long(detail::quotient(al_per_dur, al_per_liq));
        nullable<long_t> ll_aux =
            detail::to_long(detail::quotient(al_per_dur - al_per_car, al_per_amo));
        if (runtime::is_true(ll_aux == nullable<long_t>(0)))
            ll_aux = 1;
        lc_cuota = ac_capital / runtime::to_decimal(ll_aux);
    } else {
        ld_fec_fac = ad_fec_1fact;
        calendar::f_periodocalcula(meses(), runtime::narrow(al_per_car), ad_fec_1fact, ld_fec_amo);
        id_fec_pro_amo = ld_fec_amo;
        const nullable<double> ld_period = detail::quotient(al_per_dur, al_per_liq);
        ll_period = detail::to_long(ld_period.is_null() ? ld_period
                                                        : nullable<double>(ld_period.value() + 1));
        const nullable<long_t> ll_aux =
            detail::to_long(detail::quotient(al_per_dur - al_per_car, al_per_amo));
        lc_cuota = ac_capital / runtime::to_decimal(ll_aux + nullable<long_t>(1));
    }
    calendar::f_periodocalcula(meses(), runtime::narrow(al_per_dur), ad_fec_1fact, id_fec_venci);
    nullable<long_t> ll_sum_per_liq = 0;

    // Opening row.
    long_t ll_fila = rec.insertrow(0);
    rec.set_item(ll_fila, c_periodo(), nullable<long_t>(0));
    rec.set_item(ll_fila, c_potencia(), dec(0));
    rec.set_item(ll_fila, c_fecha(), ad_fec_apert);
    rec.set_item(ll_fila, c_pendiente(), ac_capital);
    rec.set_item(ll_fila, c_amortiza(), dec(0));
    const long_t ll_civcom = calendar::f_diasanycivilcomercial(achr_ind_any, ad_fec_apert);

    // In advance, the interest of the first period is charged at opening.
    if (lb_anticipados) {
        calendar::f_periodocalcula(meses(), runtime::narrow(al_per_liq), ad_fec_apert, ld_fec_tra);
        ll_dias = calendar::f_fechadistancia(achr_ind_any, ad_fec_apert, ld_fec_tra);
        rec.set_item(ll_fila, c_interes(),
                     nullable<decimal>(
                         interest::f_calculaintereses(ac_capital, ac_por_int, ll_dias, ll_civcom)));
        lc_suma_interes = lc_suma_interes + rec.get_decimal(ll_fila, c_interes());
        rec.set_item(ll_fila, c_anual(), rec.get_decimal(ll_fila, c_interes()));
    }

    // Settlement rows.
    detail::reserve_rows(rec, ll_period);
    while (runtime::is_true(nullable<long_t>(ll_fila) <= ll_period)) {
        ll_fila = rec.insertrow(0);
        rec.set_item(ll_fila, c_anual(), dec(0));
        rec.set_item(ll_fila, c_amortiza(), dec(0));
        rec.set_item(ll_fila, c_cuota(), dec(0));
        rec.set_item(ll_fila, c_periodo(), nullable<long_t>(ll_fila - 1));

        // Every settlement date is counted from the first billing date.
        calendar::f_periodocalcula(meses(), runtime::narrow(ll_sum_per_liq), ld_fec_fac,
                                   ld_fec_aux_1);
        rec.set_item(ll_fila, c_fecha(), ld_fec_aux_1);
        if (lb_liquidacion_1) {
            lb_liquidacion_1 = false;
            id_fec_pro_liq = ld_fec_aux_1;
        }
        ll_sum_per_liq = ll_sum_per_liq + al_per_liq;

        ld_fec_aux_1 = rec.get_date(ll_fila - 1, c_fecha());
        ld_fec_aux_2 = rec.get_date(ll_fila, c_fecha());
        if (lb_vencidos) {
            ll_dias = calendar::f_fechadistancia(achr_ind_any, ld_fec_aux_1, ld_fec_aux_2);
        } else if (lb_anticipados) {
            calendar::f_periodocalcula(meses(), runtime::narrow(al_per_liq), ld_fec_aux_2,
                                       ld_fec_tra);
            ll_dias = calendar::f_fechadistancia(achr_ind_any, ld_fec_aux_2, ld_fec_tra);
        }

        ld_fec_aux_1 = rec.get_date(ll_fila, c_fecha());
        if (runtime::is_true(runtime::month(ld_fec_aux_1) == runtime::month(ld_fec_amo) &&
                             runtime::year(ld_fec_aux_1) == runtime::year(ld_fec_amo))) {
            rec.set_item(ll_fila, c_cuota(), lc_cuota);
            calendar::f_periodocalcula(meses(), runtime::narrow(al_per_amo), ld_fec_amo,
                                       ld_fec_tra);
            ld_fec_amo = ld_fec_tra;
        }
        rec.set_item(ll_fila, c_amortiza(),
                     rec.get_decimal(ll_fila - 1, c_amortiza()) +
                         rec.get_decimal(ll_fila, c_cuota()));
        rec.set_item(ll_fila, c_pendiente(),
                     rec.get_decimal(ll_fila - 1, c_pendiente()) -
                         rec.get_decimal(ll_fila, c_cuota()));

        // In arrears a period's interest runs on the capital at its start, in advance on the
        // capital after this row. Other interest codes have no interest base: no interest.
        nullable<decimal> lc_interes = decimal{0};
        if (lb_vencidos || lb_anticipados) {
            const long_t ll_fila_aux = lb_vencidos ? ll_fila - 1 : ll_fila;
            lc_interes = interest::f_calculaintereses(rec.get_decimal(ll_fila_aux, c_pendiente()),
                                                      ac_por_int, ll_dias, ll_civcom);
        }
        rec.set_item(ll_fila, c_interes(), lc_interes);
        lc_suma_interes = lc_suma_interes + lc_interes;
        rec.set_item(ll_fila, c_anual(), rec.get_decimal(ll_fila, c_cuota()) + lc_interes);

        if (ll_fila == 2) {
            const nullable<integer> ll_meses = calendar::f_fechadistanciames(
                rec.get_date(1, c_fecha()), rec.get_date(2, c_fecha()));
            // Months over the settlement period in double precision: fractional when the first
            // billing date is not a whole number of periods after opening.
            rec.set_item(ll_fila, c_potencia(),
                         runtime::from_double(detail::quotient(ll_meses, al_per_liq)));
        } else {
            rec.set_item(ll_fila, c_potencia(),
                         rec.get_decimal(ll_fila - 1, c_potencia()) + dec(1));
        }
    }

    // Closing.
    ic_anualidad = lc_cuota;
    ic_interes_anticipados = dec(0);
    ic_suma_interes = lc_suma_interes;
    ic_tae = uf_tae(ac_capital * ac_por_apert / dec(100));
    return dec(0);
}

} // namespace schedule
