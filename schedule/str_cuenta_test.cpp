#include "schedule/str_cuenta.hpp"
#include "schedule/table_view.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace runtime::literals;
using runtime::date;

TEST(str_cuenta_fields, the_record_layout) {
    const auto campos = schedule::str_cuenta_fields();
    ASSERT_EQ(campos.size(), 121u);

    const struct {
        std::size_t posicion; // from 1
        const char* nombre;
        schedule::field_type tipo;
    } muestras[] = {
        {1, "tcod_cuen", schedule::field_type::integer},
        {2, "cod_cuent", schedule::field_type::string},
        {8, "num_firma", schedule::field_type::long_},
        {16, "ind_cuota", schedule::field_type::string},
        {19, "fec_apert", schedule::field_type::date},
        {34, "dia_ajuste", schedule::field_type::long_},
        {36, "fec_pro_liqf", schedule::field_type::date},
        {43, "por_apert", schedule::field_type::decimal},
        {46, "por_subve", schedule::field_type::decimal},
        {54, "ind_tip_int", schedule::field_type::string},
        {62, "per_amo", schedule::field_type::long_},
        {68, "sal_conce", schedule::field_type::decimal},
        {78, "anualidad", schedule::field_type::decimal},
        {99, "cod_rgfin", schedule::field_type::char_},
        {107, "estado", schedule::field_type::char_},
        {116, "ind_ircm", schedule::field_type::char_},
        {121, "sal_dispo", schedule::field_type::decimal},
    };

    for (const auto& m : muestras) {
        SCOPED_TRACE(m.nombre);
        EXPECT_EQ(campos[m.posicion - 1].name, m.nombre);
        EXPECT_EQ(campos[m.posicion - 1].type, m.tipo);
    }
    std::set<std::string_view> nombres;
    for (const auto& c : campos)
        nombres.insert(c.name);
    EXPECT_EQ(nombres.size(), 121u);
}

TEST(set_field, text_of_every_type) {
    schedule::str_cuenta r;
    schedule::set_field(r, "tcod_cuen", "-12");
    schedule::set_field(r, "cod_cuent", " 3001 ");
    schedule::set_field(r, "per_dur", "60");
    schedule::set_field(r, "sal_conce", "60000.50");
    schedule::set_field(r, "fec_apert", "15/01/2024");
    schedule::set_field(r, "fec_pro_liqf", "2024-02-15");
    schedule::set_field(r, "estado", "A");
    EXPECT_EQ(r.tcod_cuen.value(), -12);
    EXPECT_EQ(r.cod_cuent.value(), "3001");
    EXPECT_EQ(r.per_dur.value(), 60);
    EXPECT_EQ(r.sal_conce.value(), 60000.5_dec);
    EXPECT_EQ(r.fec_apert.value(), date::from_parts(2024, 1, 15));
    EXPECT_EQ(r.fec_pro_liqf.value(), date::from_parts(2024, 2, 15));
    EXPECT_EQ(r.estado.value(), "A");
    schedule::set_field(r, "sal_conce", "  ");
    EXPECT_TRUE(r.sal_conce.is_null());
}

TEST(set_field, bad_input_changes_nothing) {
    const struct {
        const char* caso;
        const char* campo;
        const char* valido;
        const char* texto;
    } casos[] = {
        {"decimal comma", "por_deudo", "4.5", "4,5"},
        {"impossible date", "fec_apert", "29/02/2024", "31/02/2024"},
        {"not a date", "fec_apert", "2024-01-15", "mañana"},
        {"integer out of range", "tcod_cuen", "-32768", "40000"},
        {"not a number", "per_dur", "12", "doce"},
        {"two characters in a char field", "estado", "A", "AB"},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        schedule::str_cuenta r;
        schedule::set_field(r, c.campo, c.valido);
        const auto antes = schedule::to_view(r);
        EXPECT_THROW(schedule::set_field(r, c.campo, c.texto), runtime::conversion_error);
        const auto despues = schedule::to_view(r);
        for (std::size_t i = 0; i < antes.column_count(); ++i)
            EXPECT_EQ(antes.at(1, i), despues.at(1, i));
    }
    schedule::str_cuenta r;
    EXPECT_THROW(schedule::set_field(r, "no_existe", "1"), runtime::error);
}

TEST(set_field, whole_numbers_by_name_and_by_position) {
    const struct {
        const char* texto;
        runtime::nullable<runtime::long_t> esperado; // null: refused
    } casos[] = {
        {"+12", 12},
        {" -7 ", -7},
        {"+-5", -5},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"12a", {}},
        {"+", {}},
        {"-", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"-2147483648", -2147483647 - 1},
    };

    const auto posicion = schedule::str_cuenta_field_index("per_dur");
    ASSERT_TRUE(posicion.has_value());
    EXPECT_EQ(schedule::str_cuenta_fields()[*posicion].name, "per_dur");
    EXPECT_FALSE(schedule::str_cuenta_field_index("no_existe").has_value());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        schedule::str_cuenta por_nombre;
        schedule::str_cuenta por_posicion;
        if (c.esperado.is_null()) {
            EXPECT_THROW(schedule::set_field(por_nombre, "per_dur", c.texto),
                         runtime::conversion_error);
            EXPECT_THROW(schedule::set_field(por_posicion, *posicion, c.texto),
                         runtime::conversion_error);
            continue;
        }
        schedule::set_field(por_nombre, "per_dur", c.texto);
        schedule::set_field(por_posicion, *posicion, c.texto);
        EXPECT_EQ(por_nombre.per_dur.value(), c.esperado.value());
        EXPECT_EQ(por_posicion.per_dur.value(), c.esperado.value());
    }
}

TEST(to_view, a_record_round_trips_through_a_view) {
    schedule::str_cuenta r;
    schedule::set_field(r, "tcod_cuen", "7");
    schedule::set_field(r, "cod_cuent", "3001");
    schedule::set_field(r, "fec_apert", "15/01/2024");
    schedule::set_field(r, "sal_conce", "60000");
    schedule::set_field(r, "per_dur", "12");
    schedule::set_field(r, "ind_ircm", "S");
    const auto v = schedule::to_view(r);
    EXPECT_EQ(v.rowcount(), 1);
    EXPECT_EQ(v.getrow(), 1);
    EXPECT_EQ(v.definition().name, "d_cuenta");
    const auto back = schedule::from_row(v, 1);
    const auto again = schedule::to_view(back);
    for (std::size_t i = 0; i < v.column_count(); ++i)
        EXPECT_EQ(v.at(1, i), again.at(1, i));
    EXPECT_EQ(back.tcod_cuen.value(), 7);
    EXPECT_TRUE(back.por_deudo.is_null());
    EXPECT_THROW(schedule::from_row(v, 2), runtime::row_not_found);
}

TEST(table_view, current_row) {
    schedule::table_view v(schedule::d_cuenta());
    EXPECT_EQ(v.getrow(), 0);
    v.insertrow(0);
    EXPECT_EQ(v.getrow(), 0);
    EXPECT_EQ(v.setrow(2), -1);
    EXPECT_EQ(v.setrow(1), 1);
    EXPECT_EQ(v.getrow(), 1);
    v.deleterow(1);
    EXPECT_EQ(v.getrow(), 0);
}

} // namespace
