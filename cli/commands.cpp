#include "cli/commands.hpp"

#include "calculator/rules.hpp"
#include "cli/batch.hpp"
#include "cli/csv.hpp"
#include "cli/format.hpp"
#include "cli/pdf_output.hpp"
#include "cli/records.hpp"
#include "cli/values.hpp"
#include "report/entidad_settings.hpp"
#include "report/listado_pdf.hpp"
#include "runtime/errors.hpp"
#include "schedule/definitions.hpp"
#include "schedule/u_cuadro.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

constexpr int status_ok = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;

constexpr const char* version_text = "quelvar-cli 0.1.0";

// The input named by a path; "-" is standard input.
class input_file {
public:
    input_file(const std::string& ruta, std::istream& estandar) {
        if (ruta == "-") {
            in_ = &estandar;
            return;
        }
        file_ = std::make_unique<std::ifstream>(ruta, std::ios::binary);
        if (!*file_)
            throw usage_error("No se puede abrir el fichero '" + ruta + "'");
        in_ = file_.get();
    }

    std::istream& stream() { return *in_; }

private:
    std::unique_ptr<std::ifstream> file_;
    std::istream* in_ = nullptr;
};

struct cuadro_options {
    std::string importe = "60000";
    std::string interes = "5";
    std::string subvencion = "0";
    std::string apertura = "1";
    std::string duracion = "12M";
    std::string carencia = "0M";
    std::string liquidacion = "1M";
    std::string amortizacion = "1M";
    std::string anyo = "natural";
    std::string cuota = "constante";
    std::string intereses = "vencidos";
    std::string fecha_apertura;
    std::string fecha_1fact;
    std::string formato = "tabla";
    std::string salida;
    std::string imprime_pie;
};

// --salida and --imprime-pie belong to --formato pdf, which needs --salida. The terms block
// switch when given, checked before anything is computed.
std::optional<runtime::long_t>
pdf_options(bool pdf, const std::string& salida, const std::string& imprime_pie) {
    if (!pdf) {
        if (!salida.empty() || !imprime_pie.empty())
            throw usage_error("--salida e --imprime-pie solo se usan con --formato pdf");
        return std::nullopt;
    }
    if (salida.empty())
        throw usage_error("--formato pdf necesita --salida");
    if (imprime_pie.empty())
        return std::nullopt;
    return static_cast<runtime::long_t>(parse_choice("--imprime-pie", imprime_pie, {"0", "1"}));
}

output_format parse_format(const std::string& texto, bool con_tabla) {
    if (con_tabla)
        return static_cast<output_format>(
            parse_choice("--formato", texto, {"tabla", "csv", "json"}));
    return parse_choice("--formato", texto, {"csv", "json"}) == 0 ? output_format::csv
                                                                  : output_format::json;
}

// The form's terms from the options, every value checked before anything is computed.
calculator::form_terms terms_from(const cuadro_options& o) {
    calculator::form_terms t;
    t.uo_importe = parse_amount("--importe", o.importe);
    t.uo_interes = parse_amount("--interes", o.interes);
    t.uo_subvencion = parse_amount("--subvencion", o.subvencion);
    t.uo_por_apert = parse_amount("--apertura", o.apertura);
    const period dur = parse_period("--duracion", o.duracion);
    const period car = parse_period("--carencia", o.carencia);
    const period liq = parse_period("--liquidacion", o.liquidacion);
    const period amo = parse_period("--amortizacion", o.amortizacion);
    t.ddlb_unidades_tiempo_duracion = dur.unidad;
    t.em_duracion = dur.cuenta;
    t.ddlb_unidades_tiempo_carencia = car.unidad;
    t.em_carencia = car.cuenta;
    t.ddlb_unidades_tiempo_liquidacion = liq.unidad;
    t.em_liquidacion = liq.cuenta;
    t.ddlb_unidades_tiempo_amortizacion = amo.unidad;
    t.em_amortizacion = amo.cuenta;
    t.ddlb_ind_any = std::string(
        parse_choice("--anyo", o.anyo, {"natural", "comercial"}) == 0 ? "Natural" : "Comercial");
    t.ddlb_tipo_cuota =
        std::string(parse_choice("--cuota", o.cuota, {"constante", "variable"}) == 0 ? "Constante"
                                                                                     : "Variable");
    t.tipo_interes = std::string(
        parse_choice("--intereses", o.intereses, {"vencidos", "anticipados"}) == 0 ? "V" : "A");
    t.em_fecha_apertura = o.fecha_apertura.empty()
                              ? runtime::date::today()
                              : parse_date_dmy("--fecha-apertura", o.fecha_apertura);
    t.em_fecha_1fact = o.fecha_1fact.empty() ? runtime::date::today()
                                             : parse_date_dmy("--fecha-1fact", o.fecha_1fact);
    return t;
}

// The one place where a finished schedule becomes output.
void emit(const schedule::u_cuadro& e, output_format formato, io& c) {
    c.out << render(e, formato, render_options{c.out_is_terminal});
}

int do_cuadro(const cuadro_options& o, io& c) {
    const bool pdf = o.formato == "pdf";
    const output_format formato = pdf ? output_format::tabla : parse_format(o.formato, true);
    const auto pie = pdf_options(pdf, o.salida, o.imprime_pie);
    const calculator::form_terms t = terms_from(o);
    const calculator::validation v = calculator::wf_valida(t);
    if (!v) {
        c.err << v.mensaje << '\n';
        return status_usage;
    }
    schedule::u_cuadro luo_cuadro;
    calculator::run_schedule(luo_cuadro, t);
    if (pdf) {
        report::gui_session gui;
        write_listing_pdf(luo_cuadro, pie, report::entidad_from_settings(), o.salida);
        c.out << o.salida << '\n';
        return status_ok;
    }
    emit(luo_cuadro, formato, c);
    return status_ok;
}

int do_tae(const std::string& ruta, const std::string& veces, io& c) {
    runtime::decimal lc_veces_any;
    try {
        lc_veces_any = runtime::decimal::parse(veces);
    } catch (const runtime::error&) {
        throw usage_error("Valor no válido para --veces-any: '" + veces +
                          "' (se espera un número con punto decimal)");
    }
    input_file f(ruta, c.in);
    csv_reader lector(f.stream());
    std::vector<std::string> campos;
    if (!lector.next(campos))
        throw usage_error("El fichero del polinomio está vacío: falta la cabecera factor,potencia");
    std::size_t col_factor = campos.size();
    std::size_t col_potencia = campos.size();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (campos[i] == "factor" && col_factor == campos.size())
            col_factor = i;
        else if (campos[i] == "potencia" && col_potencia == campos.size())
            col_potencia = i;
        else
            throw usage_error("La cabecera del polinomio debe ser factor,potencia (columna '" +
                              campos[i] + "')");
    }
    if (col_factor == campos.size() || col_potencia == campos.size())
        throw usage_error("La cabecera del polinomio debe ser factor,potencia");
    const std::size_t n = campos.size();
    runtime::table lds_polinomio(schedule::d_polinomio());
    while (lector.next(campos)) {
        const std::string linea = "línea " + std::to_string(lector.line()) + ": ";
        if (campos.size() != n)
            throw usage_error(linea + "se esperan 2 campos y hay " + std::to_string(campos.size()));
        const runtime::long_t r = lds_polinomio.insertrow(0);
        for (const auto& [col, nombre] :
             {std::pair{col_factor, "factor"}, std::pair{col_potencia, "potencia"}}) {
            const std::string& texto = campos[col];
            if (texto.empty())
                continue;
            try {
                lds_polinomio.set_item(
                    r, nombre,
                    runtime::nullable<runtime::decimal>(parse_file_decimal(nombre, texto)));
            } catch (const usage_error& e) {
                throw usage_error(linea + e.what());
            }
        }
    }
    const calculator::tae_result res = calculator::tae_command(lds_polinomio, lc_veces_any);
    c.out << calculator::tae_text(res.tae).value_or(std::string()) << '\n';
    if (!res.encontrada)
        c.err << "Aviso: no se encontró una raíz del polinomio entre el 0 % y el 100 % por "
                 "periodo; la TAE no es válida.\n";
    return status_ok;
}

// --hilos: 1 to 1024 threads; empty is every core.
unsigned thread_count(const std::string& texto) {
    if (texto.empty())
        return std::max(1u, std::thread::hardware_concurrency());
    const runtime::long_t n = parse_count("--hilos", texto);
    if (n < 1 || n > 1024)
        throw usage_error("Valor no válido para --hilos: '" + texto +
                          "' (se espera un número de hilos entre 1 y 1024)");
    return static_cast<unsigned>(n);
}

int do_prestamo(const std::string& ruta,
                const std::string& formato_texto,
                const std::string& salida,
                const std::string& imprime_pie,
                const std::string& hilos,
                bool resumen,
                io& c) {
    const bool pdf = formato_texto == "pdf";
    const output_format formato = pdf ? output_format::csv : parse_format(formato_texto, false);
    const auto pie = pdf_options(pdf, salida, imprime_pie);
    if (pdf && resumen)
        throw usage_error("--resumen no se usa con --formato pdf");
    const unsigned ll_hilos = thread_count(hilos);
    input_file f(ruta, c.in);
    csv_reader lector(f.stream());
    std::vector<std::string> campos;
    if (!lector.next(campos))
        throw usage_error("El fichero de cuentas está vacío: falta la cabecera");
    const record_layout disposicion = record_layout::from_header(campos, prestamo_cuadro_fields());
    // One PDF per account in the folder --salida, created when missing.
    std::unique_ptr<report::gui_session> gui;
    report::entidad entidad;
    std::set<std::string> usados;
    if (pdf) {
        std::error_code ec;
        std::filesystem::create_directories(salida, ec);
        if (!std::filesystem::is_directory(salida))
            throw runtime::error("No se puede crear la carpeta '" + salida + "'");
        gui = std::make_unique<report::gui_session>();
        entidad = report::entidad_from_settings();
    } else {
        // Records are computed in parallel and written in input order, a few at a time.
        if (formato == output_format::csv)
            c.out << (resumen ? summary_header() : csv_header(true));
        const bool ok =
            run_batch(lector, disposicion, batch_options{formato, resumen, ll_hilos}, c.out, c.err);
        return ok ? status_ok : status_failed;
    }
    bool fallo = false;
    while (true) {
        try {
            if (!lector.next(campos))
                break;
        } catch (const usage_error& e) {
            c.err << e.what() << '\n';
            fallo = true;
            break;
        }
        const std::string linea = "línea " + std::to_string(lector.line()) + ": ";
        try {
            const schedule::str_cuenta registro = disposicion.record(campos);
            record_output resultado;
            const auto fichero = write_record_pdf(registro, pie, entidad, salida, usados);
            resultado.built = fichero.has_value();
            if (fichero)
                resultado.text = fichero->string() + "\n";
            if (!resultado.built)
                c.err << linea << "la cuenta '" << registro.cod_cuent.value_or(std::string())
                      << "' tiene el tipo de cuota '" << registro.ind_cuota.value_or(std::string())
                      << "', que no lleva cuadro\n";
            c.out << resultado.text;
        } catch (const std::exception& e) {
            c.err << linea << e.what() << '\n';
            fallo = true;
        }
    }
    return fallo ? status_failed : status_ok;
}

// The record of a one-record CSV, with the instalment kind checked for the early repayments.
schedule::str_cuenta single_account(const std::string& ruta, io& c) {
    static constexpr std::string_view requeridos[] = {"ind_cuota"};
    input_file f(ruta, c.in);
    return read_single_record(f.stream(), requeridos);
}

bool has_schedule_kind(const schedule::str_cuenta& r, io& c) {
    const std::string tipo = r.ind_cuota.value_or(std::string());
    if (tipo == "C" || tipo == "V")
        return true;
    c.err << "La cuenta tiene el tipo de cuota '" << tipo
          << "': solo los tipos C y V admiten amortización anticipada\n";
    return false;
}

int do_reduce_plazo(const std::string& ruta, const std::string& plazo, io& c) {
    const runtime::long_t ll_plazo = parse_count("--plazo", plazo);
    schedule::str_cuenta r = single_account(ruta, c);
    if (!has_schedule_kind(r, c))
        return status_usage;
    schedule::u_cuadro luo_cuadro;
    luo_cuadro.uf_prestamo_reduce_plazo(r, ll_plazo);
    c.out << plain_text(luo_cuadro.ic_amortizado) << '\n';
    return status_ok;
}

int do_reduce_cuota(const std::string& ruta,
                    const std::string& fecha,
                    const std::string& importe,
                    const std::string& formato_texto,
                    io& c) {
    const output_format formato = parse_format(formato_texto, true);
    const runtime::date ld_fecha = parse_date_dmy("--fecha-anticipo", fecha);
    const runtime::decimal lc_importe = parse_amount("--importe-anticipo", importe);
    const schedule::str_cuenta r = single_account(ruta, c);
    if (!has_schedule_kind(r, c))
        return status_usage;
    schedule::u_cuadro luo_cuadro;
    luo_cuadro.notifier = [&c](const std::string& titulo, const std::string& texto) {
        c.err << titulo << ": " << texto << '\n';
    };
    luo_cuadro.uf_prestamo_reduce_cuota(r, ld_fecha, lc_importe);
    emit(luo_cuadro, formato, c);
    return status_ok;
}

// Runs one subcommand, turning its errors into a message and an exit status.
int guarded(io& c, const std::function<int()>& accion) {
    try {
        return accion();
    } catch (const usage_error& e) {
        c.err << e.what() << '\n';
        return status_usage;
    } catch (const runtime::error& e) {
        c.err << e.what() << '\n';
        return status_failed;
    } catch (const std::exception& e) {
        c.err << "Error: " << e.what() << '\n';
        return status_failed;
    }
}

// CLI11's own parse errors in Spanish.
std::string parse_error_text(const CLI::ParseError& e) {
    const std::string m = e.what();
    const auto tras = [&](const std::string& s) {
        const auto p = s.find(": ");
        return p == std::string::npos ? s : s.substr(p + 2);
    };
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (m.rfind("A subcommand", 0) == 0)
            return "Falta el subcomando: cuadro, tae, prestamo, reduce-plazo o reduce-cuota";
        const auto p = m.find(" is required");
        return "Falta la opción obligatoria " + (p == std::string::npos ? m : m.substr(0, p));
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // CLI11 lists the extra arguments last first; give them back in the order typed.
        std::istringstream palabras(tras(m));
        std::vector<std::string> extras{std::istream_iterator<std::string>(palabras), {}};
        std::string texto;
        for (auto it = extras.rbegin(); it != extras.rend(); ++it)
            texto += (texto.empty() ? "" : " ") + *it;
        return (extras.size() > 1 ? "Argumentos no reconocidos: " : "Argumento no reconocido: ") +
               texto;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
        return "Falta el valor de la opción " + m.substr(0, m.find(':'));
    return "Argumentos no válidos: " + m;
}

void spanish_help(CLI::App& app) {
    auto f = std::make_shared<CLI::Formatter>();
    f->label("Usage", "Uso");
    f->label("OPTIONS", "OPCIONES");
    f->label("SUBCOMMAND", "SUBCOMANDO");
    f->label("SUBCOMMANDS", "SUBCOMANDOS");
    f->label("REQUIRED", "(obligatoria)");
    f->label("TEXT", "TEXTO");
    f->column_width(34);
    app.formatter(f);
    app.option_defaults()->group("Opciones");
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
}

} // namespace

int run(int argc, const char* const* argv, io c) {
    CLI::App app("Cuotas de préstamos: cuadro de amortización, polinomio y TAE.", "quelvar-cli");
    spanish_help(app);
    app.set_version_flag("--version", version_text, "Muestra la versión y termina");
    app.require_subcommand(1);
    app.footer("Use 'quelvar-cli SUBCOMANDO --help' para ver las opciones de cada subcomando.");

    std::function<int()> accion;

    cuadro_options co;
    CLI::App* cuadro = app.add_subcommand(
        "cuadro", "Cuadro de amortización, polinomio y TAE de las condiciones de un préstamo.");
    cuadro->group("Subcomandos");
    cuadro->add_option("--importe", co.importe, "Importe del préstamo (60000)")->type_name("X");
    cuadro->add_option("--interes", co.interes, "Interés nominal anual, % (5)")->type_name("X");
    cuadro->add_option("--subvencion", co.subvencion, "Parte subvencionada del interés, % (0)")
        ->type_name("X");
    cuadro->add_option("--apertura", co.apertura, "Comisión de apertura, % (1)")->type_name("X");
    cuadro
        ->add_option("--duracion", co.duracion, "Duración: número y unidad M meses o A años (12M)")
        ->type_name("NU");
    cuadro->add_option("--carencia", co.carencia, "Carencia (0M)")->type_name("NU");
    cuadro->add_option("--liquidacion", co.liquidacion, "Periodo de liquidación (1M)")
        ->type_name("NU");
    cuadro->add_option("--amortizacion", co.amortizacion, "Periodo de amortización (1M)")
        ->type_name("NU");
    cuadro->add_option("--anyo", co.anyo, "Año para contar los días: natural o comercial (natural)")
        ->type_name("natural|comercial");
    cuadro
        ->add_option("--cuota", co.cuota,
                     "constante (cuadro francés) o variable (capital constante) (constante)")
        ->type_name("constante|variable");
    cuadro->add_option("--intereses", co.intereses, "Intereses vencidos o anticipados (vencidos)")
        ->type_name("vencidos|anticipados");
    cuadro->add_option("--fecha-apertura", co.fecha_apertura, "Fecha de apertura (hoy)")
        ->type_name("DD/MM/AAAA");
    cuadro
        ->add_option("--fecha-1fact", co.fecha_1fact,
                     "Fecha de la primera facturación, cuota variable (hoy)")
        ->type_name("DD/MM/AAAA");
    cuadro->add_option("--formato", co.formato, "Salida: tabla, csv, json o pdf (tabla)")
        ->type_name("tabla|csv|json|pdf");
    cuadro->add_option("--salida", co.salida, "Fichero del listado, con --formato pdf")
        ->type_name("FICHERO");
    cuadro
        ->add_option("--imprime-pie", co.imprime_pie,
                     "1 imprime el bloque de condiciones del listado pdf (el del motor: 0)")
        ->type_name("0|1");
    cuadro->footer("Importes y porcentajes: sin signo, hasta 12 cifras enteras y 2 decimales, con "
                   "punto o coma.\n"
                   "Ejemplo:\n  quelvar-cli cuadro --importe 60000 --interes 5 --duracion 1A "
                   "--fecha-apertura 15/01/2024 --formato json");
    cuadro->callback([&] { accion = [&] { return do_cuadro(co, c); }; });

    std::string tae_fichero;
    std::string tae_veces = "12";
    CLI::App* tae = app.add_subcommand(
        "tae", "TAE × 100 de un polinomio en CSV (cabecera factor,potencia; vacío se lee 0).");
    tae->group("Subcomandos");
    tae->add_option("--polinomio", tae_fichero, "Fichero CSV del polinomio ('-': entrada estándar)")
        ->required()
        ->type_name("FICHERO");
    tae->add_option("--veces-any", tae_veces, "Periodos por año (12)")->type_name("N");
    tae->footer("Ejemplo:\n  quelvar-cli tae --polinomio polinomio.csv --veces-any 12");
    tae->callback([&] { accion = [&] { return do_tae(tae_fichero, tae_veces, c); }; });

    std::string pr_fichero;
    std::string pr_formato = "csv";
    std::string pr_salida;
    std::string pr_imprime_pie;
    CLI::App* prestamo = app.add_subcommand(
        "prestamo", "Cuadro de cada cuenta de préstamo de un CSV con campos de str_cuenta.");
    prestamo->group("Subcomandos");
    prestamo
        ->add_option("--cuentas", pr_fichero,
                     "Fichero CSV de cuentas, una por línea ('-': entrada estándar)")
        ->required()
        ->type_name("FICHERO");
    prestamo
        ->add_option("--formato", pr_formato,
                     "Salida: csv, json (un objeto por línea) o pdf (un listado por cuenta) (csv)")
        ->type_name("csv|json|pdf");
    prestamo
        ->add_option("--salida", pr_salida,
                     "Carpeta de los listados, con --formato pdf: uno por cuenta, con el nombre "
                     "de su cod_cuent")
        ->type_name("CARPETA");
    prestamo
        ->add_option("--imprime-pie", pr_imprime_pie,
                     "1 imprime el bloque de condiciones de los listados pdf (el del motor: 0)")
        ->type_name("0|1");
    std::string pr_hilos;
    bool pr_resumen = false;
    prestamo
        ->add_option("--hilos", pr_hilos,
                     "Hilos de cálculo; la salida sigue el orden de la entrada (todos los núcleos)")
        ->type_name("N");
    prestamo->add_flag("--resumen", pr_resumen,
                       "Una línea por cuenta: cod_cuent, anualidad, suma_interes, tae y "
                       "tae_encontrada (1 o 0), en lugar del cuadro");
    prestamo->footer(
        "La cabecera nombra campos de str_cuenta en cualquier orden; al menos los que lee el "
        "cuadro:\n  cod_cuent, ind_cuota, ind_tip_int, fec_apert, fec_pro_liqf, sal_conce, "
        "por_deudo, por_subve,\n  por_apert, tip_per_dur, per_dur, tip_per_car, per_car, "
        "tip_per_liq, per_liq, tip_per_amo, per_amo.\n"
        "Fechas DD/MM/AAAA o AAAA-MM-DD, decimales con punto. Un registro erróneo se informa con "
        "su línea\ny se salta; el estado de salida es 1 si alguno falló.\n"
        "Ejemplo:\n  quelvar-cli prestamo --cuentas cuentas.csv --formato json");
    prestamo->callback([&] {
        accion = [&] {
            return do_prestamo(pr_fichero, pr_formato, pr_salida, pr_imprime_pie, pr_hilos,
                               pr_resumen, c);
        };
    });

    std::string rp_fichero;
    std::string rp_plazo;
    CLI::App* reduce_plazo = app.add_subcommand(
        "reduce-plazo", "Capital a amortizar anticipadamente para dejar N cuotas (ic_amortizado).");
    reduce_plazo->group("Subcomandos");
    reduce_plazo->add_option("--cuenta", rp_fichero, "CSV de una cuenta: cabecera y un registro")
        ->required()
        ->type_name("FICHERO");
    reduce_plazo->add_option("--plazo", rp_plazo, "Cuotas que quedan tras el anticipo")
        ->required()
        ->type_name("N");
    reduce_plazo->footer(
        "Lee ind_cuota, ind_tip_int, por_deudo, por_subve, tip_per_amo, per_amo, sal_capit y "
        "anualidad.\nEjemplo:\n  quelvar-cli reduce-plazo --cuenta cuenta.csv --plazo 24");
    reduce_plazo->callback(
        [&] { accion = [&] { return do_reduce_plazo(rp_fichero, rp_plazo, c); }; });

    std::string rc_fichero;
    std::string rc_fecha;
    std::string rc_importe;
    std::string rc_formato = "tabla";
    CLI::App* reduce_cuota = app.add_subcommand(
        "reduce-cuota", "Cuadro del préstamo que queda tras un anticipo que reduce la cuota.");
    reduce_cuota->group("Subcomandos");
    reduce_cuota->add_option("--cuenta", rc_fichero, "CSV de una cuenta: cabecera y un registro")
        ->required()
        ->type_name("FICHERO");
    reduce_cuota->add_option("--fecha-anticipo", rc_fecha, "Fecha del anticipo")
        ->required()
        ->type_name("DD/MM/AAAA");
    reduce_cuota->add_option("--importe-anticipo", rc_importe, "Capital amortizado anticipadamente")
        ->required()
        ->type_name("X");
    reduce_cuota->add_option("--formato", rc_formato, "Salida: tabla, csv o json (tabla)")
        ->type_name("tabla|csv|json");
    reduce_cuota->footer("Ejemplo:\n  quelvar-cli reduce-cuota --cuenta cuenta.csv "
                         "--fecha-anticipo 10/04/2024 --importe-anticipo 5000");
    reduce_cuota->callback([&] {
        accion = [&] { return do_reduce_cuota(rc_fichero, rc_fecha, rc_importe, rc_formato, c); };
    });

    for (CLI::App* s : {cuadro, tae, prestamo, reduce_plazo, reduce_cuota})
        s->get_help_ptr()->group("Opciones");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help of the subcommand that asked for it, if any.
        c.out << app.help();
        return status_ok;
    } catch (const CLI::CallForVersion&) {
        c.out << version_text << '\n';
        return status_ok;
    } catch (const CLI::ParseError& e) {
        c.err << parse_error_text(e) << "\nUse 'quelvar-cli --help' para ver la ayuda.\n";
        return status_usage;
    }
    return accion ? guarded(c, accion) : status_usage;
}

} // namespace cli
