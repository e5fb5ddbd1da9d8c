#include "runtime/text.hpp"

#include "runtime/errors.hpp"

#include <charconv>

namespace runtime {

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

string trim(const string& s) {
    if (s.is_null())
        return {};
    return trim(std::string_view(s.value()));
}

string lower(const string& s) {
    if (s.is_null())
        return {};
    std::string r = s.value();
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

string first_char(const string& s) {
    if (s.is_null())
        return {};
    return s.value().substr(0, 1);
}

string to_text(const nullable<decimal>& v) {
    if (v.is_null())
        return {};
    return v.value().to_string();
}

string to_text(const nullable<std::int32_t>& v) {
    if (v.is_null())
        return {};
    return std::to_string(v.value());
}

string to_text(const nullable<date>& v) {
    if (v.is_null())
        return {};
    return v.value().to_dmy();
}

nullable<std::int32_t> to_long(const string& s) {
    if (s.is_null())
        return {};
    const std::string t = trim(std::string_view(s.value()));
    std::string_view v(t);
    if (!v.empty() && v[0] == '+')
        v.remove_prefix(1);
    std::int32_t out = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || ec != std::errc{} || ptr != v.data() + v.size())
        throw conversion_error("El texto '" + s.value() + "' no es un número entero válido");
    return out;
}

nullable<decimal> to_decimal(const string& s) {
    if (s.is_null())
        return {};
    return decimal::parse(trim(std::string_view(s.value())));
}

} // namespace runtime
