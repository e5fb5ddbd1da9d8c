#include "cli/csv.hpp"

#include "cli/values.hpp"

#include <algorithm>

namespace cli {

namespace {

bool odd_quotes(std::string_view s) {
    return std::count(s.begin(), s.end(), '"') % 2 != 0;
}

} // namespace

bool csv_reader::next_text(std::string& registro) {
    while (true) {
        if (!std::getline(in_, registro))
            return false;
        ++linea_;
        linea_registro_ = linea_;
        if (registro.empty() || registro == "\r")
            continue;
        // Every quote opens or closes a quoted field, and a doubled quote inside one does both:
        // a line ends inside a quoted field when the record so far holds an odd number of them.
        bool entre_comillas = odd_quotes(registro);
        while (entre_comillas) {
            if (!std::getline(in_, linea_texto_))
                throw usage_error("línea " + std::to_string(linea_registro_) +
                                  ": comillas sin cerrar al final del fichero");
            ++linea_;
            registro += '\n';
            registro += linea_texto_;
            entre_comillas = odd_quotes(linea_texto_) != entre_comillas;
        }
        return true;
    }
}

bool csv_reader::next(std::vector<std::string>& campos) {
    campos.clear();
    if (!next_text(texto_))
        return false;
    split_record(texto_, campos);
    return true;
}

void split_record(std::string_view t, std::vector<std::string>& campos) {
    const std::size_t fin = t.size();
    std::size_t n = 0;
    std::size_t i = 0;
    while (true) {
        if (n == campos.size())
            campos.emplace_back();
        std::string& campo = campos[n++];
        campo.clear();
        bool entre_comillas = false;
        while (i < fin) {
            if (entre_comillas) {
                const std::size_t j = std::min(t.find('"', i), fin);
                campo.append(t, i, j - i);
                i = j;
                if (i == fin)
                    break;
                ++i;
                if (i < fin && t[i] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    entre_comillas = false;
                }
            } else {
                std::size_t j = i;
                while (j < fin && t[j] != ',' && t[j] != '"')
                    ++j;
                // The CR of a CRLF line end is not part of the last field.
                const std::size_t e = (j == fin && t[fin - 1] == '\r') ? fin - 1 : j;
                campo.append(t, i, std::max(e, i) - i);
                i = j;
                if (i == fin || t[i] == ',')
                    break;
                entre_comillas = true;
                ++i;
            }
        }
        if (i < fin && t[i] == ',') {
            ++i;
            continue;
        }
        break;
    }
    campos.resize(n);
}

std::string csv_field(std::string_view campo) {
    std::string r;
    append_csv_field(r, campo);
    return r;
}

void append_csv_field(std::string& out, std::string_view campo) {
    if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += campo;
        return;
    }
    out += '"';
    for (char c : campo) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace cli
