#include "calculator/f_color.hpp"

#include <array>
#include <string_view>

namespace calculator {

namespace {

struct colour_name {
    std::string_view espanol;
    std::string_view ingles; // empty when the colour has no English synonym
    runtime::long_t valor;
};

// Searched top to bottom, each row's Spanish name before its English one.
constexpr std::array<colour_name, 23> colores{{
    {"negro", "black", 0},
    {"blanco", "white", 16777215},
    {"rojo", "red", 255},
    {"fucsia", "fuchsia", 16711935},
    {"lima", "lime", 65280},
    {"amarillo", "yellow", 65535},
    {"amarillo claro", "yellow 2", 8454143},
    {"azul", "blue", 16711680},
    {"agua", "aqua", 16776960},
    {"marron", "maroon", 128},
    {"purpura", "purple", 8388736},
    {"verde", "green", 32768},
    {"oliva", "olive", 32896},
    {"marino", "navy", 8388608},
    {"azul verdoso", "teal", 8421376},
    {"gris", "gray", 8421504},
    {"plata", "silver", 12632256},
    {"menta", "mint", 12639424},
    {"cielo", "sky", 15780518},
    {"crema", "cream", 15400703},
    {"gris medio", "medium gray", 10789024},
    {"naranja", "", 33023},
    {"menta oscuro", "", 10931878},
}};

} // namespace

runtime::long_t f_color(const runtime::string& as_color) {
    const runtime::string ls_color = runtime::lower(as_color);
    if (ls_color.is_null() || ls_color.value().empty())
        return 0;
    const std::string_view nombre = ls_color.value();
    for (const auto& c : colores) {
        if (nombre == c.espanol || (!c.ingles.empty() && nombre == c.ingles))
            return c.valor;
    }
    return 0;
}

QColor to_qcolor(runtime::long_t al_color) {
    return QColor(al_color & 0xFF, (al_color >> 8) & 0xFF, (al_color >> 16) & 0xFF);
}

} // namespace calculator
