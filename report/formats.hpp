#pragma once
// Display formats of the listing: money "#,##0.00;[RED]-#,##0.00", the edit mask
// "###,###,###,##0.00" and "[general]". A value is shown after rounding to the places the format
// shows, so the sign and the colour follow the rounded value.

#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/table.hpp"

#include <string>
#include <string_view>

namespace report {

// A value as printed: its text and whether it is drawn in red.
struct shown {
    std::string text;
    bool red = false;
};

// Thousands grouped with ',', two decimals rounded half away from zero, a leading '-' when the
// rounded value is negative; "" for null.
std::string grouped_two_places(const runtime::nullable<runtime::decimal>& ac_valor);

// A cell under a display format: a format with a "#,##0.00" pattern groups and shows two places,
// red for negatives when its negative section says [RED]; "[general]" (any case) shows numbers
// plainly and dates as dd/mm/yyyy. Null shows as "".
shown format_cell(const runtime::cell& ac_valor, std::string_view as_formato);

} // namespace report
