#pragma once
// Leap years, month and year lengths, day numbers in a 360-day year. Year-basis codes: "N"
// natural year (365/366 days, calendar days), "C" commercial year (360 days, 30-day months).

#include "runtime/date.hpp"
#include "runtime/nullable.hpp"
#include "runtime/text.hpp"
#include "runtime/whole.hpp"

namespace calendar {

using runtime::integer;
using runtime::long_t;
using runtime::nullable;

// Gregorian leap year; null when ai_anyo is null.
nullable<bool> f_bisiesto(nullable<integer> ai_anyo);

// Days in the month, decided by the month number alone (13 gives 30, 14 gives 31, null 30);
// February of a null year has 28. Never null.
integer f_diasmes(nullable<integer> ai_mes, nullable<integer> ai_ano);

// Days in the month by table lookup; a month outside 1 to 12 raises index_out_of_bounds and a
// null month null_subscript. A null year is not a leap year.
integer f_num_dias_mes(nullable<integer> ai_mes, nullable<integer> ai_anyo);

// 366 for a leap year, otherwise 365 (also for a null year).
integer f_diasanycivil(nullable<integer> ai_any);

// Days in the year of ad_fecha under the basis: "N" 365/366 (365 for a null date); any other
// code, null included, 360.
long_t f_diasanycivilcomercial(const runtime::string& achr_nc, nullable<runtime::date> ad_fecha);

// Day number of the date in a 360-day year, 1 to 360 (31st counts as 30th, February 28 and 29
// as 30th); null for a null date.
nullable<integer> f_dianumero(nullable<runtime::date> ad_fecha);

} // namespace calendar
