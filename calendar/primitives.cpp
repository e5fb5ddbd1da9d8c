#include "calendar/primitives.hpp"

#include "runtime/errors.hpp"

#include <array>

namespace calendar {

namespace {

bool es_bisiesto(int anyo) {
    return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0;
}

// Month lengths of a common year, months 1 to 12.
constexpr std::array<integer, 12> dias_por_mes = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

nullable<bool> f_bisiesto(nullable<integer> ai_anyo) {
    if (ai_anyo.is_null())
        return {};
    return es_bisiesto(ai_anyo.value());
}

integer f_diasmes(nullable<integer> ai_mes, nullable<integer> ai_ano) {
    if (ai_mes.is_null())
        return 30;
    const int li_mes = ai_mes.value();
    if (li_mes == 2)
        return runtime::is_true(f_bisiesto(ai_ano)) ? 29 : 28;
    // The remainder keeps the dividend's sign, so negative months are never "odd" here.
    const bool lb_impar = li_mes % 2 == 1;
    const bool lb_par = li_mes % 2 == 0;
    if ((lb_impar && li_mes <= 7) || (lb_par && li_mes > 7))
        return 31;
    return 30;
}

integer f_num_dias_mes(nullable<integer> ai_mes, nullable<integer> ai_anyo) {
    if (ai_mes.is_null())
        throw runtime::null_subscript();
    const int li_mes = ai_mes.value();
    if (li_mes < 1 || li_mes > 12)
        throw runtime::index_out_of_bounds(li_mes);
    if (li_mes == 2 && runtime::is_true(f_bisiesto(ai_anyo)))
        return 29;
    return dias_por_mes[static_cast<std::size_t>(li_mes - 1)];
}

integer f_diasanycivil(nullable<integer> ai_any) {
    return runtime::is_true(f_bisiesto(ai_any)) ? 366 : 365;
}

long_t f_diasanycivilcomercial(const runtime::string& achr_nc, nullable<runtime::date> ad_fecha) {
    if (runtime::is_true(achr_nc == runtime::string("N")))
        return f_diasanycivil(runtime::year(ad_fecha));
    return 360;
}

nullable<integer> f_dianumero(nullable<runtime::date> ad_fecha) {
    if (ad_fecha.is_null())
        return {};
    const runtime::date& ld_fecha = ad_fecha.value();
    const int li_mes = ld_fecha.month();
    int li_dia = ld_fecha.day();
    if (li_dia == 31)
        li_dia = 30;
    if (li_mes == 2 && (li_dia == 28 || li_dia == 29))
        li_dia = 30;
    return static_cast<integer>((li_mes - 1) * 30 + li_dia);
}

} // namespace calendar
