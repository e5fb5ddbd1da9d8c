#include "schedule/definitions.hpp"
#include "schedule/u_ds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using runtime::long_t;

// A store whose definition has a tipo_documento column, as a bulk-loaded table would.
class carga : public ::testing::Test {
protected:
    void SetUp() override {
        using runtime::column_type;
        auto def = std::make_shared<const runtime::table_definition>(runtime::table_definition{
            "d_carga",
            {{"importe", column_type::decimal, "Importe", "[general]"},
             {"tipo_documento", column_type::string, "Tipo", "[general]"}}});
        ds.set_definition(def);
        for (int i = 0; i < 9; ++i)
            ds.insertrow(0);
    }

    schedule::u_ds ds;
};

TEST(u_ds, a_new_store) {
    schedule::u_ds ds;
    EXPECT_TRUE(runtime::is_true(ds.ib_reset));
    EXPECT_FALSE(runtime::is_true(ds.ib_carga));
    EXPECT_EQ(ds.il_filas_insertadas.value(), 0);
    EXPECT_EQ(ds.il_filas_actualizadas.value(), 0);
    EXPECT_EQ(ds.il_filas_borradas.value(), 0);
    EXPECT_EQ(ds.il_sqldbcode.value(), 0);
    EXPECT_EQ(ds.is_error_fich.value(), "");
    EXPECT_EQ(ds.dataobject(), "");
}

TEST(u_ds, dataobject_by_name) {
    schedule::u_ds ds;
    ds.dataobject("d_polinomio");
    EXPECT_EQ(ds.dataobject(), "d_polinomio");
    EXPECT_EQ(ds.column_count(), 2u);
    ds.insertrow(0);
    EXPECT_THROW(ds.dataobject("d_no_existe"), runtime::error);
    EXPECT_EQ(ds.dataobject(), "d_polinomio");
    EXPECT_EQ(ds.rowcount(), 1);
    schedule::u_ds rec("d_cuadro_recibos");
    EXPECT_EQ(rec.column_index("potencia"), 7u);
}

TEST(u_ds, update_counts_rows) {
    schedule::u_ds ds("d_polinomio");
    ds.insertrow(0);
    ds.insertrow(0);
    ds.update();
    EXPECT_EQ(ds.il_filas_insertadas.value(), 2);
    ds.set_item(1, "factor", runtime::nullable<runtime::decimal>(runtime::decimal(5)));
    ds.deleterow(2);
    ds.update();
    EXPECT_EQ(ds.il_filas_insertadas.value(), 0);
    EXPECT_EQ(ds.il_filas_actualizadas.value(), 1);
    EXPECT_EQ(ds.il_filas_borradas.value(), 1);
}

TEST(u_ds, dberror_is_recorded) {
    schedule::u_ds ds;
    EXPECT_EQ(ds.dberror(-3, std::string("sin conexión"), std::string("SELECT 1"),
                         schedule::dwbuffer::delete_, 4),
              0);
    EXPECT_EQ(ds.il_sqldbcode.value(), -3);
    EXPECT_EQ(ds.is_sqlerrtext.value(), "sin conexión");
    EXPECT_EQ(ds.is_sqlsyntax.value(), "SELECT 1");
    EXPECT_EQ(ds.idb_buffer_error, schedule::dwbuffer::delete_);
    EXPECT_EQ(ds.il_fila_error.value(), 4);
}

TEST(u_ds, retrieve_resets_unless_told_to_keep) {
    schedule::u_ds origen("d_polinomio");
    origen.insertrow(0);
    origen.set_item(1, "factor", runtime::nullable<runtime::decimal>(runtime::decimal(7)));
    schedule::u_ds ds("d_polinomio");
    ds.insertrow(0);
    EXPECT_EQ(ds.retrievestart(), 0);
    EXPECT_EQ(ds.retrieve(origen), 1);
    EXPECT_EQ(ds.getitemdecimal(1, "factor").value(), runtime::decimal(7));
    ds.ib_reset = false;
    EXPECT_EQ(ds.retrievestart(), 2);
    EXPECT_EQ(ds.retrieve(origen), 2);
    ds.ib_reset = runtime::nullable<bool>(); // null is not false
    EXPECT_EQ(ds.retrievestart(), 0);
    schedule::u_ds otro("d_cuadro_recibos");
    EXPECT_THROW(ds.retrieve(otro), runtime::error);
    EXPECT_EQ(ds.rowcount(), 2);
}

TEST_F(carga, outside_bulk_load_an_item_error_is_reported) {
    EXPECT_THROW(ds.set_text(7, 0, "abc"), runtime::conversion_error);
    EXPECT_EQ(ds.is_error_fich.value(), "");
    EXPECT_TRUE(ds.get_string(7, "tipo_documento").is_null());
}

TEST_F(carga, bulk_load_collects_one_line_per_rejected_value) {
    ds.ib_carga = true;
    ds.is_error_fich = std::string("   "); // only spaces: no leading line break
    EXPECT_EQ(ds.set_text(7, 0, " abc "), -1);
    EXPECT_EQ(ds.is_error_fich.value(), "- El campo 'importe' no admite el valor 'abc' (Fila: 7)");
    EXPECT_EQ(ds.get_string(7, "tipo_documento").value(), "*");
    EXPECT_EQ(ds.set_text(9, 0, "1,5"), -1);
    EXPECT_EQ(ds.is_error_fich.value(),
              "- El campo 'importe' no admite el valor 'abc' (Fila: 7)\r\n"
              "- El campo 'importe' no admite el valor '1,5' (Fila: 9)");
    EXPECT_TRUE(ds.getitemdecimal(9, "importe").is_null());
    EXPECT_EQ(ds.set_text(8, 0, "2.5"), 1);
    EXPECT_TRUE(ds.get_string(8, "tipo_documento").is_null());
}

TEST(u_ds, bulk_load_without_a_tipo_documento_column) {
    schedule::u_ds ds("d_polinomio");
    ds.insertrow(0);
    ds.ib_carga = true;
    EXPECT_EQ(ds.set_text(1, 0, "x"), -1);
    EXPECT_EQ(ds.is_error_fich.value(), "- El campo 'factor' no admite el valor 'x' (Fila: 1)");
    // A null collection makes every later message null.
    ds.is_error_fich = runtime::string();
    EXPECT_EQ(ds.set_text(1, 0, "y"), -1);
    EXPECT_TRUE(ds.is_error_fich.is_null());
}

} // namespace
