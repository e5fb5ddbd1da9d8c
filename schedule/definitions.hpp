#pragma once
// The engine's table definitions: d_cuadro_recibos (the repayment schedule, one row per receipt)
// and d_polinomio (the terms of the TAE polynomial), and lookup of a definition by name.
//
// Decimal columns keep every value at full precision: a table stores what the engine computed,
// never a value reduced to the places of the display format. The engine reads earlier rows back
// from its tables, so rounding on storage would change the last digits of every later row.

#include "runtime/table.hpp"

#include <memory>
#include <string_view>

namespace schedule {

// periodo (long), fecha (date), anual, interes, cuota, amortiza, pendiente, potencia (decimal).
std::shared_ptr<const runtime::table_definition> d_cuadro_recibos();

// factor, potencia (decimal).
std::shared_ptr<const runtime::table_definition> d_polinomio();

// The definition with that name ("d_cuadro_recibos", "d_polinomio", "d_cuenta"); any other name,
// or a null one, raises runtime::error.
std::shared_ptr<const runtime::table_definition> find_definition(std::string_view nombre);

} // namespace schedule
