#include "cli/format.hpp"

#include "cli/csv.hpp"
#include "schedule/u_cuadro.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

namespace cli {

using runtime::decimal;
using runtime::long_t;
using runtime::nullable;

namespace {

constexpr const char* rojo = "\x1b[31m";
constexpr const char* normal = "\x1b[0m";

// The schedule's columns in display order.
constexpr const char* columnas[] = {"periodo", "fecha",    "anual",     "interes",
                                    "cuota",   "amortiza", "pendiente", "potencia"};

std::string text_or_empty(const runtime::string& s) {
    return s.value_or(std::string());
}

nlohmann::ordered_json json_decimal(const nullable<decimal>& v) {
    if (v.is_null())
        return nullptr;
    return v.value().to_string();
}

nlohmann::ordered_json json_date(const nullable<runtime::date>& v) {
    if (v.is_null())
        return nullptr;
    return v.value().to_iso();
}

nlohmann::ordered_json json_text(const runtime::string& v) {
    if (v.is_null())
        return nullptr;
    return v.value();
}

nlohmann::ordered_json json_document(const schedule::u_cuadro& e, bool con_cuenta) {
    nlohmann::ordered_json j;
    if (con_cuenta)
        j["cod_cuent"] = json_text(e.is_cod_cuent);
    j["metodo"] = json_text(e.is_metodo);
    j["intereses"] = json_text(e.is_intereses);
    j["anualidad"] = json_decimal(e.ic_anualidad);
    j["suma_interes"] = json_decimal(e.ic_suma_interes);
    j["interes_anticipados"] = json_decimal(e.ic_interes_anticipados);
    j["veces_any"] = json_decimal(e.ic_veces_any);
    j["tae"] = json_decimal(e.ic_tae);
    j["tae_encontrada"] = e.ib_tae_encontrada;
    j["fec_pro_liq"] = json_date(e.id_fec_pro_liq);
    j["fec_pro_amo"] = json_date(e.id_fec_pro_amo);
    j["fec_venci"] = json_date(e.id_fec_venci);
    auto cuadro = nlohmann::ordered_json::array();
    const runtime::table& rec = *e.ids_rec;
    for (long_t i = 1; i <= rec.rowcount(); ++i) {
        nlohmann::ordered_json fila;
        const auto periodo = rec.get_long(i, "periodo");
        fila["periodo"] = periodo.is_null() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(periodo.value());
        fila["fecha"] = json_date(rec.get_date(i, "fecha"));
        for (const char* c : {"anual", "interes", "cuota", "amortiza", "pendiente", "potencia"})
            fila[c] = json_decimal(rec.getitemdecimal(i, c));
        cuadro.push_back(std::move(fila));
    }
    j["cuadro"] = std::move(cuadro);
    auto polinomio = nlohmann::ordered_json::array();
    const runtime::table& tae = *e.ids_tae;
    for (long_t i = 1; i <= tae.rowcount(); ++i) {
        nlohmann::ordered_json fila;
        fila["factor"] = json_decimal(tae.getitemdecimal(i, "factor"));
        fila["potencia"] = json_decimal(tae.getitemdecimal(i, "potencia"));
        polinomio.push_back(std::move(fila));
    }
    j["polinomio"] = std::move(polinomio);
    return j;
}

// v in `digitos` digits with leading zeros (v from 0 to 10^digitos − 1).
void append_padded(std::string& out, int v, int digitos) {
    char buf[4];
    for (int i = digitos - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    out.append(buf, static_cast<std::size_t>(digitos));
}

// The date as date::to_iso writes it, without building a string.
void append_iso(std::string& out, const runtime::date& f) {
    const int anyo = f.year();
    if (anyo < 0 || anyo > 9999) {
        out += f.to_iso();
        return;
    }
    append_padded(out, anyo, 4);
    out += '-';
    append_padded(out, f.month(), 2);
    out += '-';
    append_padded(out, f.day(), 2);
}

// One cell of the schedule as CSV text, appended: ISO dates, decimals with every digit, null
// empty.
void append_csv_cell(std::string& out, const runtime::table& rec, long_t fila, std::size_t col) {
    const runtime::cell& c = rec.at(fila, col);
    if (const auto* l = std::get_if<long_t>(&c)) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, *l);
        out.append(buf, r.ptr);
    } else if (const auto* d = std::get_if<decimal>(&c)) {
        out += d->to_string();
    } else if (const auto* f = std::get_if<runtime::date>(&c)) {
        append_iso(out, *f);
    } else if (const auto* s = std::get_if<std::string>(&c)) {
        append_csv_field(out, *s);
    }
}

struct table_cell {
    std::string text;
    bool red = false;
};

// One cell of the schedule as the table shows it: the money columns with two decimals and
// grouping, red when negative; dates dd/mm/yyyy; potencia with every digit.
table_cell shown_cell(const runtime::table& rec, long_t fila, std::size_t col) {
    const runtime::column& def = rec.definition().columns[col];
    const runtime::cell& c = rec.at(fila, col);
    if (const auto* l = std::get_if<long_t>(&c))
        return {std::to_string(*l)};
    if (const auto* f = std::get_if<runtime::date>(&c))
        return {f->to_dmy()};
    if (const auto* d = std::get_if<decimal>(&c)) {
        if (def.format.find("0.00") != std::string::npos) {
            std::string t = money_text(*d);
            return {t, !t.empty() && t[0] == '-'};
        }
        return {general_text(*d)};
    }
    if (const auto* s = std::get_if<std::string>(&c))
        return {*s};
    return {};
}

std::string render_tabla(const schedule::u_cuadro& e, const render_options& o) {
    const runtime::table& rec = *e.ids_rec;
    const auto& cols = rec.definition().columns;
    std::vector<std::size_t> idx;
    for (const char* c : columnas)
        idx.push_back(rec.column_index(c));
    std::vector<std::vector<table_cell>> filas;
    std::vector<std::size_t> ancho;
    for (std::size_t k : idx)
        ancho.push_back(cols[k].header.size());
    for (long_t i = 1; i <= rec.rowcount(); ++i) {
        std::vector<table_cell> fila;
        for (std::size_t n = 0; n < idx.size(); ++n) {
            fila.push_back(shown_cell(rec, i, idx[n]));
            ancho[n] = std::max(ancho[n], fila.back().text.size());
        }
        filas.push_back(std::move(fila));
    }
    std::string out;
    auto pad = [](const std::string& t, std::size_t w) {
        return std::string(w - t.size(), ' ') + t;
    };
    for (std::size_t n = 0; n < idx.size(); ++n)
        out += (n ? "  " : "") + pad(cols[idx[n]].header, ancho[n]);
    out += '\n';
    for (const auto& fila : filas) {
        for (std::size_t n = 0; n < fila.size(); ++n) {
            out += n ? "  " : "";
            const std::string t = pad(fila[n].text, ancho[n]);
            out += (o.color && fila[n].red) ? rojo + t + normal : t;
        }
        out += '\n';
    }
    const bool frances = runtime::is_true(e.is_metodo == runtime::string(std::string("FRANCES")));
    out += '\n';
    out += "Método: " + text_or_empty(e.is_metodo) + '\n';
    out += "Intereses: " + text_or_empty(e.is_intereses) + '\n';
    out += std::string(frances ? "Cuota constante: " : "Capital por amortización: ") +
           money_text(e.ic_anualidad) + '\n';
    out += "Suma de intereses: " + money_text(e.ic_suma_interes) + '\n';
    out += "TAE %: " + general_text(e.ic_tae * nullable<decimal>(decimal(100))) + '\n';
    if (!e.ib_tae_encontrada)
        out += "Aviso: no se encontró una raíz del polinomio entre el 0 % y el 100 % por periodo; "
               "la TAE mostrada no es válida.\n";
    return out;
}

} // namespace

std::string money_text(const nullable<decimal>& ac_valor) {
    if (ac_valor.is_null())
        return {};
    const decimal r = ac_valor.value().round(2);
    std::string plano = abs(r).to_string();
    const auto punto = plano.find('.');
    std::string enteros = plano.substr(0, punto);
    std::string decimales = punto == std::string::npos ? "" : plano.substr(punto + 1);
    decimales.resize(2, '0');
    std::string agrupado;
    for (std::size_t i = 0; i < enteros.size(); ++i) {
        if (i > 0 && (enteros.size() - i) % 3 == 0)
            agrupado += '.';
        agrupado += enteros[i];
    }
    return (r.is_negative() && !r.is_zero() ? "-" : "") + agrupado + "," + decimales;
}

std::string general_text(const nullable<decimal>& ac_valor) {
    std::string t = plain_text(ac_valor);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

std::string plain_text(const nullable<decimal>& ac_valor) {
    if (ac_valor.is_null())
        return {};
    return ac_valor.value().to_string();
}

std::string csv_header(bool con_cuenta) {
    std::string out = con_cuenta ? "cod_cuent" : "";
    for (const char* c : columnas) {
        if (!out.empty())
            out += ',';
        out += c;
    }
    return out + '\n';
}

std::string csv_rows(const schedule::u_cuadro& e, bool con_cuenta) {
    const runtime::table& rec = *e.ids_rec;
    std::vector<std::size_t> idx;
    for (const char* c : columnas)
        idx.push_back(rec.column_index(c));
    const std::string cuenta = csv_field(text_or_empty(e.is_cod_cuent));
    std::string out;
    for (long_t i = 1; i <= rec.rowcount(); ++i) {
        if (con_cuenta) {
            out += cuenta;
            out += ',';
        }
        for (std::size_t n = 0; n < idx.size(); ++n) {
            if (n)
                out += ',';
            append_csv_cell(out, rec, i, idx[n]);
        }
        out += '\n';
    }
    return out;
}

std::string json_line(const schedule::u_cuadro& e) {
    return json_document(e, true).dump() + '\n';
}

std::string render(const schedule::u_cuadro& e, output_format formato, const render_options& o) {
    switch (formato) {
    case output_format::tabla:
        return render_tabla(e, o);
    case output_format::csv:
        return csv_header(false) + csv_rows(e, false);
    case output_format::json:
        return json_document(e, false).dump(2) + '\n';
    }
    return {};
}

} // namespace cli
