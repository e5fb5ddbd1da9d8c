#include "runtime/table.hpp"

#include "runtime/errors.hpp"

#include <gtest/gtest.h>

using runtime::column_type;
using runtime::decimal;
using runtime::table;
using namespace runtime::literals;

namespace {

std::shared_ptr<const runtime::table_definition> two_columns() {
    return std::make_shared<runtime::table_definition>(runtime::table_definition{
        "d_prueba",
        {{"factor", column_type::decimal, "Factor", ""},
         {"periodo", column_type::long_, "Periodo", ""}}});
}

} // namespace

TEST(table, rows_number_from_one_start_null_and_renumber_on_delete) {
    table t(two_columns());
    EXPECT_EQ(t.rowcount(), 0);
    EXPECT_EQ(t.insertrow(0), 1);
    EXPECT_EQ(t.insertrow(0), 2);
    EXPECT_TRUE(t.getitemdecimal(2, "factor").is_null());
    t.set_item(1, "factor", 1.5_dec);
    t.set_item(2, "factor", 2.5_dec);
    t.set_item(2, "periodo", runtime::nullable<std::int32_t>(7));
    EXPECT_EQ(t.insertrow(1), 1); // before row 1
    EXPECT_EQ(t.getitemdecimal(2, "factor").value(), 1.5_dec);
    t.deleterow(1);
    t.deleterow(1);
    EXPECT_EQ(t.rowcount(), 1);
    EXPECT_EQ(t.getitemdecimal(1, "factor").value(), 2.5_dec);
    EXPECT_EQ(t.get_long(1, "periodo").value(), 7);
    EXPECT_EQ(t.getitemdecimal(1, "periodo").value(), 7_dec);
}

TEST(table, missing_rows_columns_and_definition_raise) {
    table t(two_columns());
    t.insertrow(0);
    EXPECT_THROW(t.getitemdecimal(0, "factor"), runtime::row_not_found);
    EXPECT_THROW(t.getitemdecimal(2, "factor"), runtime::row_not_found);
    EXPECT_THROW(t.set_item(5, "factor", 1_dec), runtime::row_not_found);
    EXPECT_THROW(t.deleterow(2), runtime::row_not_found);
    EXPECT_THROW(t.getitemdecimal(1, "nada"), runtime::error);
    EXPECT_THROW(t.set_item(1, "periodo", 1_dec), runtime::error);
    table vacia;
    EXPECT_THROW(vacia.insertrow(0), runtime::null_object);
}

TEST(table, text_entry_and_item_error) {
    struct capturing : table {
        using table::table;
        std::string rechazado;
        runtime::long_t code = 0;

        runtime::long_t on_itemerror(runtime::long_t, const runtime::column& c,
                                     const std::string& data) override {
            rechazado = c.name + "=" + data;
            return code;
        }
    } t(two_columns());
    t.insertrow(0);
    EXPECT_EQ(t.set_text(1, 0, "12.5"), 1);
    EXPECT_EQ(t.getitemdecimal(1, "factor").value(), 12.5_dec);
    EXPECT_EQ(t.set_text(1, 0, ""), 1);
    EXPECT_TRUE(t.getitemdecimal(1, "factor").is_null());
    EXPECT_THROW(t.set_text(1, 0, "abc"), runtime::conversion_error);
    EXPECT_EQ(t.rechazado, "factor=abc");
    t.code = 3;
    EXPECT_EQ(t.set_text(1, 1, "x1"), -1);
    EXPECT_TRUE(t.get_long(1, 1).is_null());
}

TEST(table, names_alike_in_length_and_first_letter_find_their_own_column) {
    auto def = std::make_shared<runtime::table_definition>(runtime::table_definition{
        "d_prueba",
        {{"anual", column_type::decimal, "", ""},
         {"amort", column_type::decimal, "", ""},
         {"anua", column_type::decimal, "", ""},
         {"", column_type::decimal, "", ""}}});
    table t(def);
    t.reserve(3); // room made ahead changes nothing that is held
    t.insertrow(0);
    t.set_item(1, "anual", 1_dec);
    t.set_item(1, "amort", 2_dec);
    t.set_item(1, "anua", 3_dec);
    t.set_item(1, "", 4_dec);
    t.reserve(100);
    EXPECT_EQ(t.column_index("amort"), 1u);
    EXPECT_EQ(t.getitemdecimal(1, "anual").value(), 1_dec);
    EXPECT_EQ(t.getitemdecimal(1, "amort").value(), 2_dec);
    EXPECT_EQ(t.getitemdecimal(1, "anua").value(), 3_dec);
    EXPECT_EQ(t.getitemdecimal(1, "").value(), 4_dec);
    EXPECT_THROW(t.column_index("anuales"), runtime::error);
    EXPECT_THROW(t.column_index("a"), runtime::error);
    EXPECT_EQ(t.rowcount(), 1);
}
