#pragma once
// f_color: colour names, Spanish or English, to colour values (red + 256 × green + 65536 × blue).

#include "runtime/text.hpp"
#include "runtime/whole.hpp"

#include <QColor>

namespace calculator {

// The value of the named colour, compared in lower case (spaces count); 0 (black) for a name not
// in the table, for the empty text and for null.
runtime::long_t f_color(const runtime::string& as_color);

// A colour value as a QColor.
QColor to_qcolor(runtime::long_t al_color);

} // namespace calculator
