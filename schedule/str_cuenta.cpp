#include "schedule/str_cuenta.hpp"

#include "runtime/errors.hpp"
#include "schedule/table_view.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <variant>

namespace schedule {

namespace {

using runtime::date;
using runtime::decimal;
using runtime::integer;
using runtime::long_t;
using runtime::nullable;

using member = std::variant<nullable<integer> str_cuenta::*,
                            nullable<long_t> str_cuenta::*,
                            nullable<decimal> str_cuenta::*,
                            nullable<date> str_cuenta::*,
                            runtime::string str_cuenta::*>;

struct field {
    std::string_view name;
    field_type type;
    member ptr;
};

// clang-format off
const std::array<field, 121> fields = {{
    {"tcod_cuen", field_type::integer, &str_cuenta::tcod_cuen},
    {"cod_cuent", field_type::string, &str_cuenta::cod_cuent},
    {"cta_relac", field_type::string, &str_cuenta::cta_relac},
    {"cod_plane", field_type::string, &str_cuenta::cod_plane},
    {"cod_deleg", field_type::integer, &str_cuenta::cod_deleg},
    {"cod_grupo", field_type::string, &str_cuenta::cod_grupo},
    {"cod_dispo", field_type::string, &str_cuenta::cod_dispo},
    {"num_firma", field_type::long_, &str_cuenta::num_firma},
    {"ind_comun", field_type::string, &str_cuenta::ind_comun},
    {"ind_cance", field_type::string, &str_cuenta::ind_cance},
    {"ind_conce", field_type::string, &str_cuenta::ind_conce},
    {"ind_renov", field_type::string, &str_cuenta::ind_renov},
    {"ind_domes", field_type::string, &str_cuenta::ind_domes},
    {"ind_bloqu", field_type::string, &str_cuenta::ind_bloqu},
    {"ind_notas", field_type::string, &str_cuenta::ind_notas},
    {"ind_cuota", field_type::string, &str_cuenta::ind_cuota},
    {"ind_int_var", field_type::string, &str_cuenta::ind_int_var},
    {"ind_repen", field_type::string, &str_cuenta::ind_repen},
    {"fec_apert", field_type::date, &str_cuenta::fec_apert},
    {"fec_descu", field_type::date, &str_cuenta::fec_descu},
    {"fec_exced", field_type::date, &str_cuenta::fec_exced},
    {"fec_cance", field_type::date, &str_cuenta::fec_cance},
    {"fec_venci", field_type::date, &str_cuenta::fec_venci},
    {"fec_moros", field_type::date, &str_cuenta::fec_moros},
    {"fec_comis", field_type::date, &str_cuenta::fec_comis},
    {"fec_ult_ope", field_type::date, &str_cuenta::fec_ult_ope},
    {"fec_ult_val", field_type::date, &str_cuenta::fec_ult_val},
    {"fec_ult_liq", field_type::date, &str_cuenta::fec_ult_liq},
    {"fec_pro_liq", field_type::date, &str_cuenta::fec_pro_liq},
    {"fec_ult_ren", field_type::date, &str_cuenta::fec_ult_ren},
    {"fec_ult_ext", field_type::date, &str_cuenta::fec_ult_ext},
    {"fec_ult_eli", field_type::date, &str_cuenta::fec_ult_eli},
    {"fec_ult_amo", field_type::date, &str_cuenta::fec_ult_amo},
    {"dia_ajuste", field_type::long_, &str_cuenta::dia_ajuste},
    {"fec_pro_amo", field_type::date, &str_cuenta::fec_pro_amo},
    {"fec_pro_liqf", field_type::date, &str_cuenta::fec_pro_liqf},
    {"fec_pro_amof", field_type::date, &str_cuenta::fec_pro_amof},
    {"int_plan", field_type::string, &str_cuenta::int_plan},
    {"por_deudo", field_type::decimal, &str_cuenta::por_deudo},
    {"por_acree", field_type::decimal, &str_cuenta::por_acree},
    {"por_exced", field_type::decimal, &str_cuenta::por_exced},
    {"por_nodis", field_type::decimal, &str_cuenta::por_nodis},
    {"por_apert", field_type::decimal, &str_cuenta::por_apert},
    {"por_cance", field_type::decimal, &str_cuenta::por_cance},
    {"por_corre", field_type::decimal, &str_cuenta::por_corre},
    {"por_subve", field_type::decimal, &str_cuenta::por_subve},
    {"por_moras", field_type::decimal, &str_cuenta::por_moras},
    {"por_int30", field_type::decimal, &str_cuenta::por_int30},
    {"por_int60", field_type::decimal, &str_cuenta::por_int60},
    {"por_int90", field_type::decimal, &str_cuenta::por_int90},
    {"por_int120", field_type::decimal, &str_cuenta::por_int120},
    {"por_int", field_type::decimal, &str_cuenta::por_int},
    {"por_nomi", field_type::decimal, &str_cuenta::por_nomi},
    {"ind_tip_int", field_type::string, &str_cuenta::ind_tip_int},
    {"tip_per_liq", field_type::string, &str_cuenta::tip_per_liq},
    {"per_liq", field_type::long_, &str_cuenta::per_liq},
    {"tip_per_dur", field_type::string, &str_cuenta::tip_per_dur},
    {"per_dur", field_type::long_, &str_cuenta::per_dur},
    {"tip_per_car", field_type::string, &str_cuenta::tip_per_car},
    {"per_car", field_type::long_, &str_cuenta::per_car},
    {"tip_per_amo", field_type::string, &str_cuenta::tip_per_amo},
    {"per_amo", field_type::long_, &str_cuenta::per_amo},
    {"razon", field_type::decimal, &str_cuenta::razon},
    {"pts_descu", field_type::decimal, &str_cuenta::pts_descu},
    {"sal_libre", field_type::decimal, &str_cuenta::sal_libre},
    {"res_capit", field_type::decimal, &str_cuenta::res_capit},
    {"sal_capit", field_type::decimal, &str_cuenta::sal_capit},
    {"sal_conce", field_type::decimal, &str_cuenta::sal_conce},
    {"sal_amort", field_type::decimal, &str_cuenta::sal_amort},
    {"sal_entre", field_type::decimal, &str_cuenta::sal_entre},
    {"res_histo", field_type::decimal, &str_cuenta::res_histo},
    {"sal_histo", field_type::decimal, &str_cuenta::sal_histo},
    {"sal_reten", field_type::decimal, &str_cuenta::sal_reten},
    {"sal_compe", field_type::decimal, &str_cuenta::sal_compe},
    {"sal_pagare", field_type::decimal, &str_cuenta::sal_pagare},
    {"sal_ult_ext", field_type::decimal, &str_cuenta::sal_ult_ext},
    {"sal_ult_liq", field_type::decimal, &str_cuenta::sal_ult_liq},
    {"anualidad", field_type::decimal, &str_cuenta::anualidad},
    {"any_act", field_type::long_, &str_cuenta::any_act},
    {"sal_med_act", field_type::decimal, &str_cuenta::sal_med_act},
    {"sal_me3_act", field_type::decimal, &str_cuenta::sal_me3_act},
    {"gas_man_act", field_type::decimal, &str_cuenta::gas_man_act},
    {"sal_deu_act", field_type::decimal, &str_cuenta::sal_deu_act},
    {"sal_acr_act", field_type::decimal, &str_cuenta::sal_acr_act},
    {"sal_ret_act", field_type::decimal, &str_cuenta::sal_ret_act},
    {"sal_fin_act", field_type::decimal, &str_cuenta::sal_fin_act},
    {"any_ant", field_type::long_, &str_cuenta::any_ant},
    {"sal_med_ant", field_type::decimal, &str_cuenta::sal_med_ant},
    {"sal_me3_ant", field_type::decimal, &str_cuenta::sal_me3_ant},
    {"gas_man_ant", field_type::decimal, &str_cuenta::gas_man_ant},
    {"sal_deu_ant", field_type::decimal, &str_cuenta::sal_deu_ant},
    {"sal_acr_ant", field_type::decimal, &str_cuenta::sal_acr_ant},
    {"sal_ret_ant", field_type::decimal, &str_cuenta::sal_ret_ant},
    {"sal_fin_ant", field_type::decimal, &str_cuenta::sal_fin_ant},
    {"num_hoj_ext", field_type::long_, &str_cuenta::num_hoj_ext},
    {"num_hoj_liq", field_type::long_, &str_cuenta::num_hoj_liq},
    {"num_ope_any", field_type::long_, &str_cuenta::num_ope_any},
    {"num_lin_lib", field_type::long_, &str_cuenta::num_lin_lib},
    {"cod_rgfin", field_type::char_, &str_cuenta::cod_rgfin},
    {"cod_rgmon", field_type::char_, &str_cuenta::cod_rgmon},
    {"cod_rgpla", field_type::char_, &str_cuenta::cod_rgpla},
    {"cod_rgrea", field_type::char_, &str_cuenta::cod_rgrea},
    {"cod_rgsit", field_type::char_, &str_cuenta::cod_rgsit},
    {"cod_compu", field_type::long_, &str_cuenta::cod_compu},
    {"cod_final", field_type::string, &str_cuenta::cod_final},
    {"desoper", field_type::string, &str_cuenta::desoper},
    {"estado", field_type::char_, &str_cuenta::estado},
    {"dias_min", field_type::long_, &str_cuenta::dias_min},
    {"comi_min", field_type::decimal, &str_cuenta::comi_min},
    {"comi_domi_acep", field_type::decimal, &str_cuenta::comi_domi_acep},
    {"comi_domi", field_type::decimal, &str_cuenta::comi_domi},
    {"comi_sin", field_type::decimal, &str_cuenta::comi_sin},
    {"comi_devol_min", field_type::decimal, &str_cuenta::comi_devol_min},
    {"comi_devol", field_type::decimal, &str_cuenta::comi_devol},
    {"gasto_reper", field_type::string, &str_cuenta::gasto_reper},
    {"ind_ircm", field_type::char_, &str_cuenta::ind_ircm},
    {"num_reci", field_type::long_, &str_cuenta::num_reci},
    {"cod_termi", field_type::string, &str_cuenta::cod_termi},
    {"sal_exc_act", field_type::decimal, &str_cuenta::sal_exc_act},
    {"sal_exc_ant", field_type::decimal, &str_cuenta::sal_exc_ant},
    {"sal_dispo", field_type::decimal, &str_cuenta::sal_dispo},
}};
// clang-format on

const std::array<str_cuenta_field, 121> public_fields = [] {
    std::array<str_cuenta_field, 121> r{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        r[i] = {fields[i].name, fields[i].type};
    return r;
}();

const field& find_field(std::string_view nombre) {
    for (const auto& f : fields)
        if (f.name == nombre)
            return f;
    throw runtime::error("El campo '" + std::string(nombre) + "' no existe en str_cuenta");
}

runtime::column_type column_of(field_type t) {
    switch (t) {
    case field_type::integer:
    case field_type::long_:
        return runtime::column_type::long_;
    case field_type::decimal:
        return runtime::column_type::decimal;
    case field_type::date:
        return runtime::column_type::date;
    case field_type::string:
    case field_type::char_:
        return runtime::column_type::string;
    }
    return runtime::column_type::string;
}

nullable<integer> to_integer(nullable<long_t> v, std::string_view campo) {
    if (v.is_null())
        return {};
    if (v.value() < -32768 || v.value() > 32767)
        throw runtime::conversion_error("El campo '" + std::string(campo) +
                                        "' no admite el valor " + std::to_string(v.value()));
    return static_cast<integer>(v.value());
}

// The column of the i-th field: in d_cuenta and tables laid out like it, the i-th column, found
// without a search by name.
std::optional<std::size_t>
column_of_field(const runtime::table& t, std::size_t i, std::string_view nombre) {
    const auto& columnas = t.definition().columns;
    if (i < columnas.size() && columnas[i].name == nombre)
        return i;
    return t.definition().find(nombre);
}

} // namespace

std::span<const str_cuenta_field> str_cuenta_fields() {
    return public_fields;
}

namespace {

// Spaces (code 32 only) removed at both ends, without a copy.
std::string_view trimmed(std::string_view s) {
    std::size_t inicio = 0;
    std::size_t fin = s.size();
    while (inicio < fin && s[inicio] == ' ')
        ++inicio;
    while (fin > inicio && s[fin - 1] == ' ')
        --fin;
    return s.substr(inicio, fin - inicio);
}

// Trimmed text to a long as runtime::to_long reads it (an optional sign, digits); text it
// rejects goes to runtime::to_long for its message.
long_t whole_number(std::string_view texto) {
    std::string_view v = texto;
    if (!v.empty() && v[0] == '+')
        v.remove_prefix(1);
    long_t out = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || ec != std::errc{} || ptr != v.data() + v.size())
        return runtime::to_long(runtime::string(std::string(texto))).value();
    return out;
}

void set_value(str_cuenta& astr_cuenta, const field& f, std::string_view as_texto) {
    const std::string_view texto = trimmed(as_texto);
    const bool vacio = texto.empty();
    switch (f.type) {
    case field_type::integer: {
        const nullable<integer> v =
            vacio ? nullable<integer>{} : to_integer(whole_number(texto), f.name);
        astr_cuenta.*std::get<nullable<integer> str_cuenta::*>(f.ptr) = v;
        break;
    }
    case field_type::long_: {
        const nullable<long_t> v =
            vacio ? nullable<long_t>{} : nullable<long_t>(whole_number(texto));
        astr_cuenta.*std::get<nullable<long_t> str_cuenta::*>(f.ptr) = v;
        break;
    }
    case field_type::decimal: {
        const nullable<decimal> v =
            vacio ? nullable<decimal>{} : nullable<decimal>(decimal::parse(texto));
        astr_cuenta.*std::get<nullable<decimal> str_cuenta::*>(f.ptr) = v;
        break;
    }
    case field_type::date: {
        nullable<date> v;
        if (!vacio)
            v = texto.find('/') != std::string_view::npos ? date::parse_dmy(texto)
                                                          : date::parse_iso(texto);
        astr_cuenta.*std::get<nullable<date> str_cuenta::*>(f.ptr) = v;
        break;
    }
    case field_type::char_:
        if (texto.size() > 1)
            throw runtime::conversion_error("El campo '" + std::string(f.name) +
                                            "' admite un solo carácter: '" + std::string(texto) +
                                            "'");
        [[fallthrough]];
    case field_type::string:
        astr_cuenta.*std::get<runtime::string str_cuenta::*>(f.ptr) =
            vacio ? runtime::string{} : runtime::string(std::string(texto));
        break;
    }
}

} // namespace

void set_field(str_cuenta& astr_cuenta, std::string_view as_campo, std::string_view as_texto) {
    set_value(astr_cuenta, find_field(as_campo), as_texto);
}

std::optional<std::size_t> str_cuenta_field_index(std::string_view as_campo) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == as_campo)
            return i;
    return std::nullopt;
}

void set_field(str_cuenta& astr_cuenta, std::size_t ai_campo, std::string_view as_texto) {
    set_value(astr_cuenta, fields.at(ai_campo), as_texto);
}

std::shared_ptr<const runtime::table_definition> d_cuenta() {
    static const auto def = [] {
        runtime::table_definition d;
        d.name = "d_cuenta";
        for (const auto& f : fields) {
            const std::string nombre(f.name);
            d.columns.push_back({nombre, column_of(f.type), nombre, "[general]"});
        }
        return std::make_shared<const runtime::table_definition>(std::move(d));
    }();
    return def;
}

str_cuenta from_row(const runtime::table& adw_cuenta, long_t al_fila) {
    if (al_fila < 1 || al_fila > adw_cuenta.rowcount())
        throw runtime::row_not_found(al_fila);
    str_cuenta r;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto& f = fields[i];
        const auto col = column_of_field(adw_cuenta, i, f.name);
        if (!col)
            continue;
        switch (f.type) {
        case field_type::integer:
            r.*std::get<nullable<integer> str_cuenta::*>(f.ptr) =
                to_integer(adw_cuenta.get_long(al_fila, *col), f.name);
            break;
        case field_type::long_:
            r.*std::get<nullable<long_t> str_cuenta::*>(f.ptr) = adw_cuenta.get_long(al_fila, *col);
            break;
        case field_type::decimal:
            r.*std::get<nullable<decimal> str_cuenta::*>(f.ptr) =
                adw_cuenta.get_decimal(al_fila, *col);
            break;
        case field_type::date:
            r.*std::get<nullable<date> str_cuenta::*>(f.ptr) = adw_cuenta.get_date(al_fila, *col);
            break;
        case field_type::string:
        case field_type::char_:
            r.*std::get<runtime::string str_cuenta::*>(f.ptr) =
                adw_cuenta.get_string(al_fila, *col);
            break;
        }
    }
    return r;
}

void to_row(const str_cuenta& astr_cuenta, runtime::table& adw_cuenta, long_t al_fila) {
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto& f = fields[i];
        const auto found = column_of_field(adw_cuenta, i, f.name);
        const std::size_t col = found ? *found : adw_cuenta.column_index(f.name);
        switch (f.type) {
        case field_type::integer: {
            const auto& v = astr_cuenta.*std::get<nullable<integer> str_cuenta::*>(f.ptr);
            adw_cuenta.set_item(al_fila, col,
                                v.is_null() ? nullable<long_t>{} : nullable<long_t>(v.value()));
            break;
        }
        case field_type::long_:
            adw_cuenta.set_item(al_fila, col,
                                astr_cuenta.*std::get<nullable<long_t> str_cuenta::*>(f.ptr));
            break;
        case field_type::decimal:
            adw_cuenta.set_item(al_fila, col,
                                astr_cuenta.*std::get<nullable<decimal> str_cuenta::*>(f.ptr));
            break;
        case field_type::date:
            adw_cuenta.set_item(al_fila, col,
                                astr_cuenta.*std::get<nullable<date> str_cuenta::*>(f.ptr));
            break;
        case field_type::string:
        case field_type::char_:
            adw_cuenta.set_item(al_fila, col,
                                astr_cuenta.*std::get<runtime::string str_cuenta::*>(f.ptr));
            break;
        }
    }
}

table_view to_view(const str_cuenta& astr_cuenta) {
    table_view v(d_cuenta());
    const long_t fila = v.insertrow(0);
    to_row(astr_cuenta, v, fila);
    v.setrow(fila);
    return v;
}

} // namespace schedule
