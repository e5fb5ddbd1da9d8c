#pragma once
// The whole state of an engine as lines of text, for tests that compare two engines: every
// variable, both stores' cells and their error-capture fields. Null shows as "null".

#include "schedule/u_cuadro.hpp"

#include <string>
#include <vector>

namespace schedule::test {

inline std::string shown(const runtime::nullable<runtime::decimal>& v) {
    return v.is_null() ? "null" : v.value().to_string();
}

inline std::string shown(const runtime::nullable<runtime::date>& v) {
    return v.is_null() ? "null" : v.value().to_iso();
}

inline std::string shown(const runtime::string& v) {
    return v.is_null() ? "null" : "'" + v.value() + "'";
}

inline std::string shown(const runtime::nullable<runtime::long_t>& v) {
    return v.is_null() ? "null" : std::to_string(v.value());
}

inline std::string shown(const runtime::nullable<bool>& v) {
    return v.is_null() ? "null" : (v.value() ? "true" : "false");
}

inline void add_store(std::vector<std::string>& out, const char* nombre, const u_ds& ds) {
    const std::string p = std::string(nombre) + ".";
    out.push_back(p + "dataobject=" + ds.dataobject());
    out.push_back(p + "rows=" + std::to_string(ds.rowcount()));
    for (runtime::long_t f = 1; f <= ds.rowcount(); ++f) {
        std::string fila = p + "row " + std::to_string(f) + ":";
        for (std::size_t c = 0; c < ds.column_count(); ++c) {
            const runtime::cell& v = ds.at(f, c);
            fila += ' ';
            if (const auto* l = std::get_if<runtime::long_t>(&v))
                fila += std::to_string(*l);
            else if (const auto* d = std::get_if<runtime::decimal>(&v))
                fila += d->to_string();
            else if (const auto* t = std::get_if<runtime::date>(&v))
                fila += t->to_iso();
            else if (const auto* s = std::get_if<std::string>(&v))
                fila += "'" + *s + "'";
            else
                fila += "null";
        }
        out.push_back(fila);
    }
    out.push_back(p + "ib_reset=" + shown(ds.ib_reset));
    out.push_back(p + "il_sqldbcode=" + shown(ds.il_sqldbcode));
    out.push_back(p + "is_sqlerrtext=" + shown(ds.is_sqlerrtext));
    out.push_back(p + "is_sqlsyntax=" + shown(ds.is_sqlsyntax));
    out.push_back(p + "idb_buffer_error=" + std::to_string(static_cast<int>(ds.idb_buffer_error)));
    out.push_back(p + "il_fila_error=" + shown(ds.il_fila_error));
    out.push_back(p + "il_filas_insertadas=" + shown(ds.il_filas_insertadas));
    out.push_back(p + "il_filas_actualizadas=" + shown(ds.il_filas_actualizadas));
    out.push_back(p + "il_filas_borradas=" + shown(ds.il_filas_borradas));
    out.push_back(p + "ib_carga=" + shown(ds.ib_carga));
    out.push_back(p + "is_error_fich=" + shown(ds.is_error_fich));
}

inline std::vector<std::string> snapshot(const u_cuadro& e) {
    std::vector<std::string> out;
    add_store(out, "ids_rec", *e.ids_rec);
    add_store(out, "ids_tae", *e.ids_tae);
    out.push_back("ic_anualidad=" + shown(e.ic_anualidad));
    out.push_back("ic_interes_anticipados=" + shown(e.ic_interes_anticipados));
    out.push_back("ic_suma_interes=" + shown(e.ic_suma_interes));
    out.push_back("ic_amortizado=" + shown(e.ic_amortizado));
    out.push_back("id_fec_pro_liq=" + shown(e.id_fec_pro_liq));
    out.push_back("id_fec_pro_amo=" + shown(e.id_fec_pro_amo));
    out.push_back("id_fec_venci=" + shown(e.id_fec_venci));
    out.push_back("ic_veces_any=" + shown(e.ic_veces_any));
    out.push_back("ic_tae=" + shown(e.ic_tae));
    out.push_back("is_cod_cuent=" + shown(e.is_cod_cuent));
    out.push_back("is_metodo=" + shown(e.is_metodo));
    out.push_back("is_intereses=" + shown(e.is_intereses));
    out.push_back("ic_tanto_interes=" + shown(e.ic_tanto_interes));
    out.push_back("ic_tanto_subvencion=" + shown(e.ic_tanto_subvencion));
    out.push_back("il_imprime_pie=" + shown(e.il_imprime_pie));
    out.push_back(std::string("ib_tae_encontrada=") + (e.ib_tae_encontrada ? "true" : "false"));
    return out;
}

} // namespace schedule::test
