#pragma once
// Exact shortcuts for the decimal operations the schedules run per row, and the library calls
// they stand in for. Each shortcut gives the same decimal128 bits as the library (round to
// nearest, ties to even) for the operands it accepts, and declines (false) for the rest: special
// or non-canonical encodings, exponents far from everyday values, coefficients too wide.

#include "runtime/decimal.hpp"

#include <compare>
#include <string>
#include <string_view>

namespace runtime::decimal_fast {

// a + b (negate_b: a − b) into out; false when the operands need the library.
bool add(const decimal& a, const decimal& b, bool negate_b, decimal& out);

// a × b into out; false when the operands need the library.
bool multiply(const decimal& a, const decimal& b, decimal& out);

// a ÷ b into out when b's coefficient is nonzero and below 2^64; false otherwise (so a zero
// divisor is left to the caller).
bool divide(const decimal& a, const decimal& b, decimal& out);

// The numeric order of a and b into out (1.0 equals 1.00, −0 equals +0); false when an operand
// is not a canonical finite encoding.
bool compare(const decimal& a, const decimal& b, std::strong_ordering& out);

// The value as the nearest double when that needs one correctly rounded operation (coefficient
// below 2^53, exponent within ±22); false otherwise.
bool to_double(const decimal& a, double& out);

// The plain text of decimal::to_string into out; false when the operand needs the library.
bool to_string(const decimal& a, std::string& out);

// The value of text into out, for text already checked to be [+|-]digits[.digits] or
// [+|-].digits with an optional exponent of up to six digits; false when it has more than 34
// digits or a far exponent (the library then rounds or checks the range).
bool parse(std::string_view text, decimal& out);

// The plain text built from the library's own conversion (what decimal::to_string gives).
std::string library_to_string(const decimal& a);

// The library's own results, for comparison in benchmarks. Flags are not turned into errors.
decimal library_add(const decimal& a, const decimal& b);
decimal library_subtract(const decimal& a, const decimal& b);
decimal library_multiply(const decimal& a, const decimal& b);
decimal library_divide(const decimal& a, const decimal& b);
bool library_less(const decimal& a, const decimal& b);
double library_to_double(const decimal& a);
decimal library_from_string(const std::string& text);

} // namespace runtime::decimal_fast
