#include "cli/batch.hpp"

#include "cli/values.hpp"
#include "schedule/u_cuadro.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

struct job {
    std::int64_t linea = 0;
    std::vector<std::string> campos;
};

struct result {
    std::string out;
    std::string err;
    bool fallo = false;
};

// One record from its CSV fields to its output and messages.
result process(const job& j, const record_layout& disposicion, const batch_options& o) {
    result r;
    const std::string linea = "línea " + std::to_string(j.linea) + ": ";
    try {
        const schedule::str_cuenta registro = disposicion.record(j.campos);
        record_output salida;
        if (o.resumen) {
            schedule::u_cuadro luo_cuadro;
            schedule::table_view lvw_cuenta = schedule::to_view(registro);
            luo_cuadro.uf_prestamo_cuadro(lvw_cuenta);
            salida.built = luo_cuadro.ids_rec->rowcount() > 0;
            if (salida.built)
                salida.text = summary_line(luo_cuadro, o.formato);
        } else {
            salida = process_record(registro, o.formato);
        }
        if (!salida.built)
            r.err = linea + "la cuenta '" + registro.cod_cuent.value_or(std::string()) +
                    "' tiene el tipo de cuota '" + registro.ind_cuota.value_or(std::string()) +
                    "', que no lleva cuadro\n";
        r.out = std::move(salida.text);
    } catch (const std::exception& e) {
        r.err = linea + e.what() + '\n';
        r.fallo = true;
    }
    return r;
}

// The next record, or false at the end of the input or on a reading error (then in error).
bool read(csv_reader& lector, job& j, std::string& error) {
    try {
        if (!lector.next(j.campos))
            return false;
    } catch (const usage_error& e) {
        error = std::string(e.what()) + '\n';
        return false;
    }
    j.linea = lector.line();
    return true;
}

// Records handed to worker threads in chunks through a queue; each chunk's results come back
// into a ring of slots, one per chunk in flight, and are written by the caller's thread in input
// order. Chunks keep the threads from meeting at every record.
class pipeline {
public:
    static constexpr std::size_t por_lote = 16; // records per chunk

    pipeline(const record_layout& d, const batch_options& o)
        : disposicion_(d)
        , opciones_(o)
        , slots_(2 * o.hilos + 2) {
        for (unsigned i = 0; i < o.hilos; ++i)
            workers_.emplace_back([this] { work(); });
    }

    ~pipeline() {
        {
            std::lock_guard<std::mutex> l(m_);
            cerrado_ = true;
        }
        hay_trabajo_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }

    bool run(csv_reader& lector, std::ostream& out, std::ostream& err) {
        bool fallo = false;
        bool leyendo = true;
        std::string error_lectura;
        std::int64_t leidos = 0; // chunks
        std::int64_t escritos = 0;
        const auto en_vuelo = static_cast<std::int64_t>(slots_.size());
        while (leyendo || escritos < leidos) {
            if (leyendo && leidos - escritos < en_vuelo) {
                lote l;
                l.numero = leidos;
                job j;
                while (l.trabajos.size() < por_lote && (leyendo = read(lector, j, error_lectura)))
                    l.trabajos.push_back(std::move(j));
                if (!l.trabajos.empty()) {
                    {
                        std::lock_guard<std::mutex> g(m_);
                        cola_.push_back(std::move(l));
                    }
                    hay_trabajo_.notify_one();
                    ++leidos;
                }
                continue;
            }
            slot& s = slots_[static_cast<std::size_t>(escritos % en_vuelo)];
            result r;
            {
                std::unique_lock<std::mutex> g(m_);
                hecho_.wait(g, [&] { return s.listo; });
                r = std::move(s.r);
                s.listo = false;
            }
            out << r.out;
            err << r.err;
            fallo = fallo || r.fallo;
            ++escritos;
        }
        if (!error_lectura.empty()) {
            err << error_lectura;
            fallo = true;
        }
        return !fallo;
    }

private:
    struct lote {
        std::int64_t numero = 0; // position in the input, in chunks from 0
        std::vector<job> trabajos;
    };

    struct slot {
        result r; // the chunk's output and messages, in order
        bool listo = false;
    };

    void work() {
        while (true) {
            lote l;
            {
                std::unique_lock<std::mutex> g(m_);
                hay_trabajo_.wait(g, [&] { return cerrado_ || !cola_.empty(); });
                if (cola_.empty())
                    return;
                l = std::move(cola_.front());
                cola_.pop_front();
            }
            result r;
            for (const job& j : l.trabajos) {
                result uno = process(j, disposicion_, opciones_);
                r.out += uno.out;
                r.err += uno.err;
                r.fallo = r.fallo || uno.fallo;
            }
            {
                std::lock_guard<std::mutex> g(m_);
                slot& s = slots_[static_cast<std::size_t>(
                    l.numero % static_cast<std::int64_t>(slots_.size()))];
                s.r = std::move(r);
                s.listo = true;
            }
            hecho_.notify_all();
        }
    }

    const record_layout& disposicion_;
    const batch_options& opciones_;
    std::mutex m_;
    std::condition_variable hay_trabajo_;
    std::condition_variable hecho_;
    std::deque<lote> cola_;
    std::vector<slot> slots_;
    bool cerrado_ = false;
    std::vector<std::thread> workers_;
};

std::string text_of(const runtime::nullable<runtime::decimal>& v) {
    return plain_text(v);
}

} // namespace

std::string summary_header() {
    return "cod_cuent,anualidad,suma_interes,tae,tae_encontrada\n";
}

std::string summary_line(const schedule::u_cuadro& e, output_format formato) {
    const std::string cuenta = e.is_cod_cuent.value_or(std::string());
    if (formato == output_format::json) {
        nlohmann::ordered_json j;
        j["cod_cuent"] = e.is_cod_cuent.is_null() ? nlohmann::ordered_json(nullptr)
                                                  : nlohmann::ordered_json(cuenta);
        for (const auto& [nombre, valor] :
             {std::pair{"anualidad", &e.ic_anualidad},
              std::pair{"suma_interes", &e.ic_suma_interes}, std::pair{"tae", &e.ic_tae}})
            j[nombre] = valor->is_null() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(text_of(*valor));
        j["tae_encontrada"] = e.ib_tae_encontrada;
        return j.dump() + '\n';
    }
    return csv_field(cuenta) + ',' + text_of(e.ic_anualidad) + ',' + text_of(e.ic_suma_interes) +
           ',' + text_of(e.ic_tae) + ',' + (e.ib_tae_encontrada ? "1" : "0") + '\n';
}

bool run_batch(csv_reader& lector,
               const record_layout& disposicion,
               const batch_options& opciones,
               std::ostream& out,
               std::ostream& err) {
    if (opciones.hilos > 1) {
        pipeline p(disposicion, opciones);
        return p.run(lector, out, err);
    }
    bool fallo = false;
    job j;
    std::string error_lectura;
    while (read(lector, j, error_lectura)) {
        const result r = process(j, disposicion, opciones);
        out << r.out;
        err << r.err;
        fallo = fallo || r.fallo;
    }
    if (!error_lectura.empty()) {
        err << error_lectura;
        fallo = true;
    }
    return !fallo;
}

} // namespace cli
