#pragma once
// str_cuenta: the loan-account record, 121 fields in a fixed order, and the ways a host builds
// one: a field set by name from text, a table row read into a record, and a one-row view of a
// record for uf_prestamo_cuadro.

#include "runtime/date.hpp"
#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/table.hpp"
#include "runtime/text.hpp"
#include "runtime/whole.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace schedule {

class table_view;

// Every field starts null. Codes are strings whose first character is the code; the char
// fields hold at most one character.
struct str_cuenta {
    runtime::nullable<runtime::integer> tcod_cuen;      // 1
    runtime::string cod_cuent;                          // 2
    runtime::string cta_relac;                          // 3
    runtime::string cod_plane;                          // 4
    runtime::nullable<runtime::integer> cod_deleg;      // 5
    runtime::string cod_grupo;                          // 6
    runtime::string cod_dispo;                          // 7
    runtime::nullable<runtime::long_t> num_firma;       // 8
    runtime::string ind_comun;                          // 9
    runtime::string ind_cance;                          // 10
    runtime::string ind_conce;                          // 11
    runtime::string ind_renov;                          // 12
    runtime::string ind_domes;                          // 13
    runtime::string ind_bloqu;                          // 14
    runtime::string ind_notas;                          // 15
    runtime::string ind_cuota;                          // 16
    runtime::string ind_int_var;                        // 17
    runtime::string ind_repen;                          // 18
    runtime::nullable<runtime::date> fec_apert;         // 19
    runtime::nullable<runtime::date> fec_descu;         // 20
    runtime::nullable<runtime::date> fec_exced;         // 21
    runtime::nullable<runtime::date> fec_cance;         // 22
    runtime::nullable<runtime::date> fec_venci;         // 23
    runtime::nullable<runtime::date> fec_moros;         // 24
    runtime::nullable<runtime::date> fec_comis;         // 25
    runtime::nullable<runtime::date> fec_ult_ope;       // 26
    runtime::nullable<runtime::date> fec_ult_val;       // 27
    runtime::nullable<runtime::date> fec_ult_liq;       // 28
    runtime::nullable<runtime::date> fec_pro_liq;       // 29
    runtime::nullable<runtime::date> fec_ult_ren;       // 30
    runtime::nullable<runtime::date> fec_ult_ext;       // 31
    runtime::nullable<runtime::date> fec_ult_eli;       // 32
    runtime::nullable<runtime::date> fec_ult_amo;       // 33
    runtime::nullable<runtime::long_t> dia_ajuste;      // 34
    runtime::nullable<runtime::date> fec_pro_amo;       // 35
    runtime::nullable<runtime::date> fec_pro_liqf;      // 36
    runtime::nullable<runtime::date> fec_pro_amof;      // 37
    runtime::string int_plan;                           // 38
    runtime::nullable<runtime::decimal> por_deudo;      // 39
    runtime::nullable<runtime::decimal> por_acree;      // 40
    runtime::nullable<runtime::decimal> por_exced;      // 41
    runtime::nullable<runtime::decimal> por_nodis;      // 42
    runtime::nullable<runtime::decimal> por_apert;      // 43
    runtime::nullable<runtime::decimal> por_cance;      // 44
    runtime::nullable<runtime::decimal> por_corre;      // 45
    runtime::nullable<runtime::decimal> por_subve;      // 46
    runtime::nullable<runtime::decimal> por_moras;      // 47
    runtime::nullable<runtime::decimal> por_int30;      // 48
    runtime::nullable<runtime::decimal> por_int60;      // 49
    runtime::nullable<runtime::decimal> por_int90;      // 50
    runtime::nullable<runtime::decimal> por_int120;     // 51
    runtime::nullable<runtime::decimal> por_int;        // 52
    runtime::nullable<runtime::decimal> por_nomi;       // 53
    runtime::string ind_tip_int;                        // 54
    runtime::string tip_per_liq;                        // 55
    runtime::nullable<runtime::long_t> per_liq;         // 56
    runtime::string tip_per_dur;                        // 57
    runtime::nullable<runtime::long_t> per_dur;         // 58
    runtime::string tip_per_car;                        // 59
    runtime::nullable<runtime::long_t> per_car;         // 60
    runtime::string tip_per_amo;                        // 61
    runtime::nullable<runtime::long_t> per_amo;         // 62
    runtime::nullable<runtime::decimal> razon;          // 63
    runtime::nullable<runtime::decimal> pts_descu;      // 64
    runtime::nullable<runtime::decimal> sal_libre;      // 65
    runtime::nullable<runtime::decimal> res_capit;      // 66
    runtime::nullable<runtime::decimal> sal_capit;      // 67
    runtime::nullable<runtime::decimal> sal_conce;      // 68
    runtime::nullable<runtime::decimal> sal_amort;      // 69
    runtime::nullable<runtime::decimal> sal_entre;      // 70
    runtime::nullable<runtime::decimal> res_histo;      // 71
    runtime::nullable<runtime::decimal> sal_histo;      // 72
    runtime::nullable<runtime::decimal> sal_reten;      // 73
    runtime::nullable<runtime::decimal> sal_compe;      // 74
    runtime::nullable<runtime::decimal> sal_pagare;     // 75
    runtime::nullable<runtime::decimal> sal_ult_ext;    // 76
    runtime::nullable<runtime::decimal> sal_ult_liq;    // 77
    runtime::nullable<runtime::decimal> anualidad;      // 78
    runtime::nullable<runtime::long_t> any_act;         // 79
    runtime::nullable<runtime::decimal> sal_med_act;    // 80
    runtime::nullable<runtime::decimal> sal_me3_act;    // 81
    runtime::nullable<runtime::decimal> gas_man_act;    // 82
    runtime::nullable<runtime::decimal> sal_deu_act;    // 83
    runtime::nullable<runtime::decimal> sal_acr_act;    // 84
    runtime::nullable<runtime::decimal> sal_ret_act;    // 85
    runtime::nullable<runtime::decimal> sal_fin_act;    // 86
    runtime::nullable<runtime::long_t> any_ant;         // 87
    runtime::nullable<runtime::decimal> sal_med_ant;    // 88
    runtime::nullable<runtime::decimal> sal_me3_ant;    // 89
    runtime::nullable<runtime::decimal> gas_man_ant;    // 90
    runtime::nullable<runtime::decimal> sal_deu_ant;    // 91
    runtime::nullable<runtime::decimal> sal_acr_ant;    // 92
    runtime::nullable<runtime::decimal> sal_ret_ant;    // 93
    runtime::nullable<runtime::decimal> sal_fin_ant;    // 94
    runtime::nullable<runtime::long_t> num_hoj_ext;     // 95
    runtime::nullable<runtime::long_t> num_hoj_liq;     // 96
    runtime::nullable<runtime::long_t> num_ope_any;     // 97
    runtime::nullable<runtime::long_t> num_lin_lib;     // 98
    runtime::string cod_rgfin;                          // 99
    runtime::string cod_rgmon;                          // 100
    runtime::string cod_rgpla;                          // 101
    runtime::string cod_rgrea;                          // 102
    runtime::string cod_rgsit;                          // 103
    runtime::nullable<runtime::long_t> cod_compu;       // 104
    runtime::string cod_final;                          // 105
    runtime::string desoper;                            // 106
    runtime::string estado;                             // 107
    runtime::nullable<runtime::long_t> dias_min;        // 108
    runtime::nullable<runtime::decimal> comi_min;       // 109
    runtime::nullable<runtime::decimal> comi_domi_acep; // 110
    runtime::nullable<runtime::decimal> comi_domi;      // 111
    runtime::nullable<runtime::decimal> comi_sin;       // 112
    runtime::nullable<runtime::decimal> comi_devol_min; // 113
    runtime::nullable<runtime::decimal> comi_devol;     // 114
    runtime::string gasto_reper;                        // 115
    runtime::string ind_ircm;                           // 116
    runtime::nullable<runtime::long_t> num_reci;        // 117
    runtime::string cod_termi;                          // 118
    runtime::nullable<runtime::decimal> sal_exc_act;    // 119
    runtime::nullable<runtime::decimal> sal_exc_ant;    // 120
    runtime::nullable<runtime::decimal> sal_dispo;      // 121
};

// Type of a record field; integer and char are kept apart from long and string because the
// record declares them so (in a table they are long and string columns).
enum class field_type { integer, long_, decimal, date, string, char_ };

// Name and type of one field, in record order.
struct str_cuenta_field {
    std::string_view name;
    field_type type;
};

// The 121 fields in record order.
std::span<const str_cuenta_field> str_cuenta_fields();

// Sets the named field from text: empty text (or only spaces) is null; decimals with a point;
// dates dd/mm/yyyy or YYYY-MM-DD; whole numbers with an optional sign; char fields take one
// character at most. An unknown name raises runtime::error and malformed text
// runtime::conversion_error; the record is unchanged in both cases.
void set_field(str_cuenta& astr_cuenta, std::string_view as_campo, std::string_view as_texto);

// Position of the named field in str_cuenta_fields(); nothing for an unknown name.
std::optional<std::size_t> str_cuenta_field_index(std::string_view as_campo);

// set_field on the field at position ai_campo of str_cuenta_fields(), for a caller that looked
// the name up once; a position past the last field raises std::out_of_range.
void set_field(str_cuenta& astr_cuenta, std::size_t ai_campo, std::string_view as_texto);

// Definition "d_cuenta": one column per record field, same names and order (integer fields as
// long columns, char fields as string columns).
std::shared_ptr<const runtime::table_definition> d_cuenta();

// The record held in row al_fila of a table with the record's column names; a field whose
// column the table lacks stays null. A missing row raises row_not_found.
str_cuenta from_row(const runtime::table& adw_cuenta, runtime::long_t al_fila);

// Writes every field of the record into row al_fila of a table over d_cuenta (or any table with
// all the record's columns; a missing column raises runtime::error).
void to_row(const str_cuenta& astr_cuenta, runtime::table& adw_cuenta, runtime::long_t al_fila);

// A view over d_cuenta holding the record in its one row, which is the current row.
table_view to_view(const str_cuenta& astr_cuenta);

} // namespace schedule
