#include "cli/csv.hpp"

#include "cli/values.hpp"

namespace cli {

bool csv_reader::next(std::vector<std::string>& campos) {
    while (true) {
        campos.clear();
        if (!std::getline(in_, texto_))
            return false;
        ++linea_;
        linea_registro_ = linea_;
        std::string campo;
        bool entre_comillas = false;
        bool hubo_texto = false;
        std::size_t i = 0;
        while (true) {
            if (i == texto_.size()) {
                if (!entre_comillas)
                    break;
                // A quoted field goes on on the next line.
                if (!std::getline(in_, texto_))
                    throw usage_error("línea " + std::to_string(linea_registro_) +
                                      ": comillas sin cerrar al final del fichero");
                ++linea_;
                campo += '\n';
                i = 0;
                continue;
            }
            const char c = texto_[i++];
            hubo_texto = true;
            if (entre_comillas) {
                if (c == '"') {
                    if (i < texto_.size() && texto_[i] == '"') {
                        campo += '"';
                        ++i;
                    } else {
                        entre_comillas = false;
                    }
                } else {
                    campo += c;
                }
            } else if (c == '"') {
                entre_comillas = true;
            } else if (c == ',') {
                campos.push_back(std::move(campo));
                campo.clear();
            } else if (c == '\r' && i == texto_.size()) {
                // CR of a CRLF line end
            } else {
                campo += c;
            }
        }
        if (!hubo_texto || (campos.empty() && campo.empty() && texto_ == "\r"))
            continue;
        campos.push_back(std::move(campo));
        return true;
    }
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
