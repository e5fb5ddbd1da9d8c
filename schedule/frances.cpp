// The French schedule: a constant instalment, interest on the outstanding capital, the last row
// repaying whatever capital remains.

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

nullable<decimal> u_cuadro::uf_amortiza_frances(nullable<date> ad_fec_apert,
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
    nullable<long_t> ll_dias;

    // Labels and reset.
    ic_tanto_interes = ac_por_int;
    ic_tanto_subvencion = ac_por_sub;
    is_metodo = text("FRANCES");
    is_intereses = lb_vencidos ? text("VENCIDOS") : text("ANTICIPADOS");
    nullable<decimal> lc_cuota_constante = decimal{0};
    nullable<decimal> lc_interes_anticipados = decimal{0};
    nullable<decimal> lc_suma_interes = decimal{0};
    uf_vacia_ids();

    // Net rate.
    ac_por_int = interest::f_positivanumero(ac_por_int - ac_por_sub);

    // Period lengths in months.
    detail::to_months(achr_per_dur, al_per_dur, achr_per_car, al_per_car, achr_per_liq, al_per_liq,
                      achr_per_amo, al_per_amo, ic_veces_any);

    // Amortisation periods after the grace period.
    const nullable<long_t> ll_per_dur_amor =
        detail::to_long(detail::quotient(al_per_dur - al_per_car, al_per_amo));

    // Key dates.
    calendar::f_periodocalcula(meses(), runtime::narrow(al_per_liq), ad_fec_apert, ld_fec_fac);
    id_fec_pro_liq = ld_fec_fac;
    calendar::f_periodocalcula(meses(), runtime::narrow(al_per_car), ad_fec_apert, ld_fec_tra);
    calendar::f_periodocalcula(meses(), runtime::narrow(al_per_amo), ld_fec_tra, ld_fec_amo);
    id_fec_pro_amo = ld_fec_amo;
    calendar::f_periodocalcula(meses(), runtime::narrow(al_per_dur), ad_fec_apert, id_fec_venci);
    nullable<long_t> ll_sum_per_liq = al_per_liq;

    // Opening row.
    long_t ll_fila = rec.insertrow(0);
    rec.set_item(ll_fila, c_periodo(), nullable<long_t>(0));
    rec.set_item(ll_fila, c_fecha(), ad_fec_apert);
    rec.set_item(ll_fila, c_pendiente(), ac_capital);
    rec.set_item(ll_fila, c_amortiza(), dec(0));
    rec.set_item(ll_fila, c_potencia(), dec(0));

    // Counts and instalment.
    const nullable<long_t> ll_period = detail::to_long(detail::quotient(al_per_dur, al_per_liq));
    const long_t ll_civcom = calendar::f_diasanycivilcomercial(achr_ind_any, ad_fec_apert);
    const nullable<decimal> lc_interes_periodo =
        interest::f_interesanualaperiodico(ac_por_int, meses(), al_per_liq, 0);
    lc_cuota_constante = uf_calculacuotaconstante(
        achr_ind_int, ac_capital, runtime::narrow(ll_per_dur_amor), lc_interes_periodo);

    // Interest charged at opening in advance mode.
    if (lb_anticipados) {
        rec.set_item(ll_fila, c_interes(),
                     nullable<decimal>(interest::f_calculainteresesanticipado(
                         lc_cuota_constante, ac_por_int, al_per_liq, ll_period)));
        rec.set_item(ll_fila, c_anual(), rec.get_decimal(ll_fila, c_interes()));
    }

    // Settlement rows.
    detail::reserve_rows(rec, ll_period);
    while (runtime::is_true(nullable<long_t>(ll_fila) <= ll_period)) {
        ll_fila = rec.insertrow(0);
        rec.set_item(ll_fila, c_anual(), dec(0));
        rec.set_item(ll_fila, c_amortiza(), dec(0));
        rec.set_item(ll_fila, c_periodo(), nullable<long_t>(ll_fila - 1));
        rec.set_item(ll_fila, c_potencia(), nullable<long_t>(ll_fila - 1));
        rec.set_item(ll_fila, c_cuota(), dec(0));

        // Every settlement date is counted from the opening date.
        calendar::f_periodocalcula(meses(), runtime::narrow(ll_sum_per_liq), ad_fec_apert,
                                   ld_fec_aux_1);
        rec.set_item(ll_fila, c_fecha(), ld_fec_aux_1);
        ll_sum_per_liq = ll_sum_per_liq + al_per_liq;

        // The row's own values are taken from the variables just written into it.
        const nullable<date> ld_fecha = ld_fec_aux_1;
        if (lb_vencidos)
            ll_dias = calendar::f_fechadistancia(achr_ind_any, rec.get_date(ll_fila - 1, c_fecha()),
                                                 ld_fecha);

        const bool lb_amortiza =
            runtime::is_true(runtime::month(ld_fecha) == runtime::month(ld_fec_amo) &&
                             runtime::year(ld_fecha) == runtime::year(ld_fec_amo));

        // Interest codes other than "V" and "A" have no interest formula: such a row charges
        // no interest.
        nullable<decimal> lc_interes = decimal{0};
        if (lb_vencidos)
            lc_interes = interest::f_calculaintereses(rec.get_decimal(ll_fila - 1, c_pendiente()),
                                                      ac_por_int, ll_dias, ll_civcom);
        else if (lb_anticipados)
            lc_interes = interest::f_calculainteresesanticipado(
                lc_cuota_constante, ac_por_int, al_per_liq,
                ll_period - nullable<long_t>(ll_fila) + nullable<long_t>(1));

        if (lb_amortiza) {
            rec.set_item(ll_fila, c_anual(), lc_cuota_constante);
            rec.set_item(ll_fila, c_interes(), lc_interes);
            const nullable<decimal> lc_cuota = lc_cuota_constante - lc_interes;
            rec.set_item(ll_fila, c_cuota(), lc_cuota);
            rec.set_item(ll_fila, c_amortiza(),
                         rec.get_decimal(ll_fila - 1, c_amortiza()) + lc_cuota);
            rec.set_item(ll_fila, c_pendiente(),
                         rec.get_decimal(ll_fila - 1, c_pendiente()) - lc_cuota);
            calendar::f_periodocalcula(meses(), runtime::narrow(al_per_amo), ld_fec_amo,
                                       ld_fec_tra);
            ld_fec_amo = ld_fec_tra;
        } else {
            rec.set_item(ll_fila, c_interes(), lc_interes);
            rec.set_item(ll_fila, c_anual(), lc_interes);
            rec.set_item(ll_fila, c_cuota(), dec(0));
            rec.set_item(ll_fila, c_amortiza(), rec.get_decimal(ll_fila - 1, c_amortiza()));
            rec.set_item(ll_fila, c_pendiente(), rec.get_decimal(ll_fila - 1, c_pendiente()));
        }
    }

    // Closing. Without settlement rows the opening row is the last row and keeps its
    // values: the last-row adjustment needs a row before it.
    if (ll_fila >= 2) {
        if (runtime::is_true(rec.get_decimal(ll_fila, c_pendiente()) != dec(0))) {
            rec.set_item(ll_fila, c_cuota(), rec.get_decimal(ll_fila - 1, c_pendiente()));
            rec.set_item(ll_fila, c_amortiza(),
                         rec.get_decimal(ll_fila - 1, c_pendiente()) +
                             rec.get_decimal(ll_fila - 1, c_amortiza()));
            rec.set_item(ll_fila, c_anual(),
                         rec.get_decimal(ll_fila, c_cuota()) +
                             rec.get_decimal(ll_fila, c_interes()));
            rec.set_item(ll_fila, c_pendiente(), dec(0));
        }
        if (lb_anticipados) {
            rec.set_item(ll_fila, c_anual(),
                         rec.get_decimal(ll_fila, c_anual()) -
                             rec.get_decimal(ll_fila, c_interes()));
            rec.set_item(ll_fila, c_interes(), dec(0));
        }
    }
    for (long_t i = 1; i <= ll_fila; ++i)
        lc_suma_interes =
            lc_suma_interes + interest::f_nonulonumero(rec.get_decimal(i, c_interes()));
    lc_interes_anticipados = interest::f_nonulonumero(rec.get_decimal(1, c_interes()));

    // Results.
    ic_anualidad = lc_cuota_constante;
    ic_interes_anticipados = lc_interes_anticipados;
    ic_suma_interes = lc_suma_interes;
    ic_tae = uf_tae(ac_capital * ac_por_apert / dec(100));
    return ic_anualidad;
}

} // namespace schedule
