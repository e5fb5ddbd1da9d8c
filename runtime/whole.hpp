#pragma once
// Whole numbers: integer is 16-bit, long 32-bit. The conversions the engine relies on.

#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"

#include <cstdint>

namespace runtime {

using integer = std::int16_t;
using long_t = std::int32_t;

// A long passed where an integer is declared keeps its low 16 bits.
inline nullable<integer> narrow(const nullable<long_t>& v) {
    if (v.is_null())
        return {};
    return static_cast<integer>(v.value());
}

// A double quotient assigned to a long: truncated toward zero; a value outside the long's range
// (or not finite) raises the overflow error.
long_t trunc_to_long(double v);

// Exact decimal of a whole number; null stays null.
inline nullable<decimal> to_decimal(const nullable<long_t>& v) {
    if (v.is_null())
        return {};
    return decimal(v.value());
}

inline nullable<decimal> to_decimal(const nullable<integer>& v) {
    if (v.is_null())
        return {};
    return decimal(v.value());
}

// The decimal as a double; null stays null.
inline nullable<double> to_double(const nullable<decimal>& v) {
    if (v.is_null())
        return {};
    return v.value().to_double();
}

// A double stored as a decimal (shortest round trip); null stays null.
inline nullable<decimal> from_double(const nullable<double>& v) {
    if (v.is_null())
        return {};
    return decimal::from_double(v.value());
}

} // namespace runtime
