#pragma once
// Numbers on screen in the Spanish convention: a decimal comma and a point for digit grouping
// (60.000,00), and text typed that way read back into decimals.

#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"

#include <QString>

namespace calculator {

// Two decimals with digit grouping, a leading minus for negatives: "60.000,00", "-1.234,50".
QString money_text(const runtime::decimal& ac_valor);

// Every digit the decimal carries, with a decimal comma and no grouping: "12874,6337890625".
QString general_text(const runtime::decimal& ac_valor);

// Text typed by the operator: optional minus, digits with points for grouping, an optional
// decimal comma. Without a comma, a single point not followed by exactly three digits is read as
// the decimal point ("0.5", but "60.000" is sixty thousand). Surrounding spaces are ignored;
// empty text is null; anything else raises runtime::conversion_error.
runtime::nullable<runtime::decimal> parse_decimal(const QString& texto);

} // namespace calculator
