#include "runtime/date.hpp"

#include "runtime/errors.hpp"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace runtime {

namespace {

namespace chr = std::chrono;

[[noreturn]] void bad_date(std::string_view texto) {
    throw conversion_error("La fecha '" + std::string(texto) + "' no es válida");
}

bool in_range(const chr::year_month_day& ymd) {
    const int y = int(ymd.year());
    return ymd.ok() && y >= date::min_year && y <= date::max_year;
}

// Reads exactly the digits of [b, e) as a number, at least one digit.
bool read_number(std::string_view s, int& out) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

} // namespace

date::date(chr::year_month_day ymd) {
    if (!in_range(ymd))
        throw conversion_error("Fecha fuera de rango");
    partes_ = pack(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

void date::invalid_parts(int anyo, int mes, int dia) {
    throw conversion_error("La fecha " + std::to_string(dia) + "/" + std::to_string(mes) + "/" +
                           std::to_string(anyo) + " no es válida");
}

date date::parse_dmy(std::string_view texto) {
    const auto p1 = texto.find('/');
    const auto p2 = p1 == std::string_view::npos ? p1 : texto.find('/', p1 + 1);
    if (p2 == std::string_view::npos)
        bad_date(texto);
    const auto sd = texto.substr(0, p1);
    const auto sm = texto.substr(p1 + 1, p2 - p1 - 1);
    const auto sy = texto.substr(p2 + 1);
    int d = 0, m = 0, y = 0;
    if (sd.size() > 2 || sm.size() > 2 || sy.size() != 4 || !read_number(sd, d) ||
        !read_number(sm, m) || !read_number(sy, y))
        bad_date(texto);
    try {
        return from_parts(y, m, d);
    } catch (const conversion_error&) {
        bad_date(texto);
    }
}

date date::parse_iso(std::string_view texto) {
    int d = 0, m = 0, y = 0;
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-' ||
        !read_number(texto.substr(0, 4), y) || !read_number(texto.substr(5, 2), m) ||
        !read_number(texto.substr(8, 2), d))
        bad_date(texto);
    try {
        return from_parts(y, m, d);
    } catch (const conversion_error&) {
        bad_date(texto);
    }
}

date date::today() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

date date::plus_days(std::int64_t n) const {
    if (n > 4'000'000 || n < -4'000'000)
        throw conversion_error("Fecha fuera de rango");
    return date(chr::year_month_day{sys_days() + chr::days{n}});
}

std::string date::to_dmy() const {
    char buf[32]; // room for any int16 fields, which a valid date never needs
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", int(day()), int(month()), int(year()));
    return buf;
}

std::string date::to_iso() const {
    char buf[32]; // room for any int16 fields, which a valid date never needs
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", int(year()), int(month()), int(day()));
    return buf;
}

std::ostream& operator<<(std::ostream& os, const date& d) {
    return os << d.to_iso();
}

nullable<date> relative_date(const nullable<date>& d, const nullable<std::int32_t>& n) {
    if (d.is_null() || n.is_null())
        return {};
    return d.value().plus_days(n.value());
}

} // namespace runtime
