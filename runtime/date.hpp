#pragma once
// date: a calendar date without time of day, held as year, month and day in one word, with day
// arithmetic on std::chrono. A date object is always a valid date; null dates are nullable<date>.

#include "runtime/nullable.hpp"

#include <chrono>
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace runtime {

class date {
public:
    // Years the type holds; outside them a date is an error, never a wrapped value.
    static constexpr int min_year = 1;
    static constexpr int max_year = 9999;

    // 1900-01-01, the platform's empty date.
    date() : partes_(pack(1900, 1, 1)) {}

    explicit date(std::chrono::year_month_day ymd);

    // The date from its parts; an impossible date (31 February, month 13) or a year outside
    // min_year to max_year raises conversion_error.
    static date from_parts(int anyo, int mes, int dia) {
        if (mes < 1 || mes > 12 || dia < 1 || anyo < min_year || anyo > max_year ||
            dia > days_in_month(anyo, mes))
            invalid_parts(anyo, mes, dia);
        return date(pack(anyo, mes, dia), checked{});
    }

    // Days in month mes (1 to 12) of year anyo, Gregorian leap years.
    static constexpr int days_in_month(int anyo, int mes) {
        if (mes == 2)
            return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0 ? 29 : 28;
        return mes == 4 || mes == 6 || mes == 9 || mes == 11 ? 30 : 31;
    }

    // "dd/mm/yyyy" (one or two digits for day and month, four for the year); anything else, or
    // an impossible date, raises conversion_error.
    static date parse_dmy(std::string_view texto);

    // "YYYY-MM-DD"; anything else raises conversion_error.
    static date parse_iso(std::string_view texto);

    static date today();

    std::int16_t year() const { return static_cast<std::int16_t>(partes_ >> 16); }

    std::int16_t month() const { return static_cast<std::int16_t>((partes_ >> 8) & 0xff); }

    std::int16_t day() const { return static_cast<std::int16_t>(partes_ & 0xff); }

    std::chrono::year_month_day ymd() const {
        return std::chrono::year_month_day{std::chrono::year{year()},
                                           std::chrono::month{unsigned(month())},
                                           std::chrono::day{unsigned(day())}};
    }

    std::chrono::sys_days sys_days() const { return std::chrono::sys_days{ymd()}; }

    // n days later (earlier when n is negative); leaving the years the type holds raises
    // conversion_error.
    date plus_days(std::int64_t n) const;

    // Days from this date to `otra` (negative when `otra` is earlier).
    std::int32_t days_until(const date& otra) const {
        return static_cast<std::int32_t>((otra.sys_days() - sys_days()).count());
    }

    std::string to_dmy() const; // "dd/mm/yyyy"
    std::string to_iso() const; // "YYYY-MM-DD"

    friend bool operator==(const date& a, const date& b) = default;

    // Year, month and day packed in that order compare as the dates do.
    friend std::strong_ordering operator<=>(const date& a, const date& b) {
        return a.partes_ <=> b.partes_;
    }

private:
    struct checked {};

    // A date its caller has already checked.
    date(std::uint32_t partes, checked) : partes_(partes) {}

    static constexpr std::uint32_t pack(int anyo, int mes, int dia) {
        return static_cast<std::uint32_t>(anyo) << 16 | static_cast<std::uint32_t>(mes) << 8 |
               static_cast<std::uint32_t>(dia);
    }

    [[noreturn]] static void invalid_parts(int anyo, int mes, int dia);

    friend struct null_marker<date>;

    // Year << 16 | month << 8 | day: one word, cheap to copy and to compare.
    std::uint32_t partes_;
};

// A null date is the word 0, which no date holds (years start at 1).
template <>
struct null_marker<date> {
    static date make() { return date(0, date::checked{}); }

    static bool is(const date& d) { return d.partes_ == 0; }
};

std::ostream& operator<<(std::ostream& os, const date& d);

// Null-propagating date services.
inline nullable<std::int16_t> day(const nullable<date>& d) {
    if (d.is_null())
        return {};
    return d.get_if()->day();
}

inline nullable<std::int16_t> month(const nullable<date>& d) {
    if (d.is_null())
        return {};
    return d.get_if()->month();
}

inline nullable<std::int16_t> year(const nullable<date>& d) {
    if (d.is_null())
        return {};
    return d.get_if()->year();
}

// The date n days later; null when either is null.
nullable<date> relative_date(const nullable<date>& d, const nullable<std::int32_t>& n);

// Days from `desde` to `hasta`, negative when `hasta` is earlier; null when either is null.
inline nullable<std::int32_t> days_after(const nullable<date>& desde, const nullable<date>& hasta) {
    if (desde.is_null() || hasta.is_null())
        return {};
    return desde.get_if()->days_until(*hasta.get_if());
}

} // namespace runtime
