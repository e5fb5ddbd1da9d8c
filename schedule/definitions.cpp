#include "schedule/definitions.hpp"

#include "runtime/errors.hpp"
#include "schedule/str_cuenta.hpp"

#include <string>

namespace schedule {

namespace {

constexpr const char* money = "#,##0.00;[RED]-#,##0.00";
constexpr const char* general = "[general]";

} // namespace

std::shared_ptr<const runtime::table_definition> d_cuadro_recibos() {
    using runtime::column_type;
    static const auto def = std::make_shared<const runtime::table_definition>(
        runtime::table_definition{"d_cuadro_recibos",
                                  {
                                      {"periodo", column_type::long_, "Periodo", general},
                                      {"fecha", column_type::date, "Fecha", general},
                                      {"anual", column_type::decimal, "Anual", money},
                                      {"interes", column_type::decimal, "Interes", money},
                                      {"cuota", column_type::decimal, "Cuota", money},
                                      {"amortiza", column_type::decimal, "Amortizado", money},
                                      {"pendiente", column_type::decimal, "Pendiente", money},
                                      {"potencia", column_type::decimal, "Potencia", general},
                                  }});
    return def;
}

std::shared_ptr<const runtime::table_definition> d_polinomio() {
    using runtime::column_type;
    static const auto def = std::make_shared<const runtime::table_definition>(
        runtime::table_definition{"d_polinomio",
                                  {
                                      {"factor", column_type::decimal, "Factor", money},
                                      {"potencia", column_type::decimal, "Potencia", general},
                                  }});
    return def;
}

std::shared_ptr<const runtime::table_definition> find_definition(std::string_view nombre) {
    if (nombre == "d_cuadro_recibos")
        return d_cuadro_recibos();
    if (nombre == "d_polinomio")
        return d_polinomio();
    if (nombre == "d_cuenta")
        return d_cuenta();
    throw runtime::error("La definición de tabla '" + std::string(nombre) + "' no existe");
}

} // namespace schedule
