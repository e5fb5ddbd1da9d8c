#pragma once
// Text services: trimming (the space character only), lower case, first character, and values
// as text without a format.

#include "runtime/date.hpp"
#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

using string = nullable<std::string>;

// Removes leading and trailing spaces (code 32 only); null stays null.
string trim(const string& s);
std::string trim(std::string_view s);

// ASCII lower case; null stays null.
string lower(const string& s);

// The first character as a one-character string (empty for an empty string); null stays null.
string first_char(const string& s);

// Values as text without a format; null gives null.
string to_text(const nullable<decimal>& v);
string to_text(const nullable<std::int32_t>& v);
string to_text(const nullable<date>& v); // "dd/mm/yyyy"

// Text to a long: optional sign and digits, surrounding spaces allowed; anything else raises
// conversion_error. Null stays null.
nullable<std::int32_t> to_long(const string& s);

// Text to a decimal with a point as separator; malformed text raises conversion_error.
nullable<decimal> to_decimal(const string& s);

} // namespace runtime
