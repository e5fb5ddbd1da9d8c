#include "report/formats.hpp"

#include <cstddef>
#include <type_traits>
#include <variant>

namespace report {

namespace {

bool is_grouped_pattern(std::string_view formato) {
    return formato.find("##0.00") != std::string_view::npos;
}

bool negative_in_red(std::string_view formato) {
    const auto seccion = formato.find(';');
    if (seccion == std::string_view::npos)
        return false;
    const auto negativa = formato.substr(seccion + 1);
    return negativa.find("[RED]") != std::string_view::npos ||
           negativa.find("[red]") != std::string_view::npos;
}

} // namespace

std::string grouped_two_places(const runtime::nullable<runtime::decimal>& ac_valor) {
    if (ac_valor.is_null())
        return {};
    const runtime::decimal redondeado = ac_valor.value().round(2);
    const bool negativo = redondeado.is_negative() && !redondeado.is_zero();
    std::string digitos = runtime::abs(redondeado).to_string();

    std::string entera = digitos;
    std::string fraccion;
    if (const auto punto = digitos.find('.'); punto != std::string::npos) {
        entera = digitos.substr(0, punto);
        fraccion = digitos.substr(punto + 1);
    }
    fraccion.resize(2, '0');

    std::string agrupada;
    const std::size_t n = entera.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            agrupada += ',';
        agrupada += entera[i];
    }
    return (negativo ? "-" : "") + agrupada + "." + fraccion;
}

shown format_cell(const runtime::cell& ac_valor, std::string_view as_formato) {
    return std::visit(
        [&](const auto& v) -> shown {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {v, false};
            } else if constexpr (std::is_same_v<T, runtime::date>) {
                return {v.to_dmy(), false};
            } else {
                const runtime::decimal d(v);
                if (!is_grouped_pattern(as_formato))
                    return {d.to_string(), false};
                std::string texto = grouped_two_places(d);
                const bool rojo = !texto.empty() && texto.front() == '-';
                return {std::move(texto), rojo && negative_in_red(as_formato)};
            }
        },
        ac_valor);
}

} // namespace report
