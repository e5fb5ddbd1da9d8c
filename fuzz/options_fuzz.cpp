// quelvar-cli's option values: every subcommand but the PDF output, with any text as the value of
// any of its options. Any outcome is an exit status with its message; anything else is a
// finding.

#include "cli/commands.hpp"
#include "cli/values.hpp"
#include "fuzz/fuzz_input.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One loan record for the early repayments.
const char* const cuenta =
    "cod_cuent,ind_cuota,ind_tip_int,fec_apert,fec_pro_liqf,sal_conce,por_deudo,por_subve,"
    "por_apert,tip_per_dur,per_dur,tip_per_car,per_car,tip_per_liq,per_liq,tip_per_amo,per_amo,"
    "sal_capit,anualidad\n"
    "C-1,C,V,15/01/2024,,60000,5,0,1,M,12,M,0,M,1,M,1,50000,5136.45\n";

// Schedules of more than 50 years are the engine target's: here their output would only use up
// the time allowed for one input.
bool long_schedule(const std::string& opcion, const std::string& valor) {
    if (opcion != "--duracion" && opcion != "--carencia" && opcion != "--liquidacion" &&
        opcion != "--amortizacion")
        return false;
    try {
        const cli::period p = cli::parse_period(opcion, valor);
        return std::abs(p.cuenta) * (p.unidad == "M" ? 1 : 12) > 600;
    } catch (const cli::usage_error&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    static const std::vector<std::vector<std::string>> subcomandos = {
        {"cuadro", "--importe", "--interes", "--subvencion", "--apertura", "--duracion",
         "--carencia", "--liquidacion", "--amortizacion", "--anyo", "--cuota", "--intereses",
         "--fecha-apertura", "--fecha-1fact", "--formato", "--imprime-pie"},
        {"tae", "--veces-any"},
        {"reduce-plazo", "--plazo"},
        {"reduce-cuota", "--fecha-anticipo", "--importe-anticipo", "--formato"},
    };
    const auto& s = subcomandos[static_cast<std::size_t>(in.pick(4))];
    std::vector<std::string> args = {"quelvar-cli", s[0]};
    std::string entrada;
    if (s[0] == "cuadro") {
        args.insert(args.end(), {"--fecha-apertura", "15/01/2024", "--fecha-1fact", "15/01/2024"});
    } else if (s[0] == "tae") {
        args.insert(args.end(), {"--polinomio", "-"});
        entrada = "factor,potencia\n-1000,0\n1100,1\n";
    } else {
        args.insert(args.end(), {"--cuenta", "-"});
        entrada = cuenta;
        if (s[0] == "reduce-plazo")
            args.insert(args.end(), {"--plazo", "6"});
        else
            args.insert(args.end(),
                        {"--fecha-anticipo", "15/06/2024", "--importe-anticipo", "5000"});
    }
    for (int i = in.pick(6); i > 0; --i) {
        const std::string& opcion = s[1 + static_cast<std::size_t>(in.pick(int(s.size()) - 1))];
        std::string valor = in.text(24);
        valor.resize(std::min(valor.size(), valor.find('\0'))); // as argv would carry it
        // The PDF output writes files: it has tests of its own.
        if (opcion == "--formato" && valor == "pdf")
            valor = "csv";
        if (long_schedule(opcion, valor))
            return 0;
        args.push_back(opcion);
        args.push_back(valor);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    // FUZZ_SHOW=1 prints the command line of each input, to turn a finding into a test.
    static const bool mostrar = std::getenv("FUZZ_SHOW") != nullptr;
    if (mostrar) {
        for (const std::string& a : args)
            std::fprintf(stderr, "'%s' ", a.c_str());
        std::fprintf(stderr, "\n");
    }
    std::istringstream entrada_std(entrada);
    std::ostringstream out;
    std::ostringstream err;
    cli::run(static_cast<int>(argv.size()), argv.data(), cli::io{entrada_std, out, err, false});
    return 0;
}
