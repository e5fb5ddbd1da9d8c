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
    std::int64_t numero = 0; // position in the input, from 0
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

// Records handed to worker threads through a queue; results come back into a ring of slots, one
// per record in flight, and are written by the caller's thread in input order.
class pipeline {
public:
    pipeline(const record_layout& d, const batch_options& o)
        : disposicion_(d)
        , opciones_(o)
        , slots_(4 * o.hilos + 16) {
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
        std::int64_t leidos = 0;
        std::int64_t escritos = 0;
        const auto en_vuelo = static_cast<std::int64_t>(slots_.size());
        while (leyendo || escritos < leidos) {
            if (leyendo && leidos - escritos < en_vuelo) {
                job j;
                j.numero = leidos;
                if (read(lector, j, error_lectura)) {
                    {
                        std::lock_guard<std::mutex> l(m_);
                        trabajos_.push_back(std::move(j));
                    }
                    hay_trabajo_.notify_one();
                    ++leidos;
                } else {
                    leyendo = false;
                }
                continue;
            }
            slot& s = slots_[static_cast<std::size_t>(escritos % en_vuelo)];
            result r;
            {
                std::unique_lock<std::mutex> l(m_);
                hecho_.wait(l, [&] { return s.listo; });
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
    struct slot {
        result r;
        bool listo = false;
    };

    void work() {
        while (true) {
            job j;
            {
                std::unique_lock<std::mutex> l(m_);
                hay_trabajo_.wait(l, [&] { return cerrado_ || !trabajos_.empty(); });
                if (trabajos_.empty())
                    return;
                j = std::move(trabajos_.front());
                trabajos_.pop_front();
            }
            result r = process(j, disposicion_, opciones_);
            {
                std::lock_guard<std::mutex> l(m_);
                slot& s = slots_[static_cast<std::size_t>(
                    j.numero % static_cast<std::int64_t>(slots_.size()))];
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
    std::deque<job> trabajos_;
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
