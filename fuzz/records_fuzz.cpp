// Loan-record CSV lines through quelvar-cli prestamo: the standard header, then up to three lines
// of any text, in CSV and JSON, on one thread or two. Any outcome is output and messages per
// record; anything else is a finding.

#include "cli/commands.hpp"
#include "cli/csv.hpp"
#include "cli/values.hpp"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Schedules of more than 50 years are the engine target's: here their output would only use up
// the time allowed for one input. per_dur is field 11 of the header below, its unit field 10.
bool long_schedule(const std::string& lineas) {
    std::istringstream in(lineas);
    cli::csv_reader lector(in);
    std::vector<std::string> campos;
    try {
        while (lector.next(campos)) {
            if (campos.size() < 11)
                continue;
            try {
                const long meses = std::labs(cli::parse_file_long("per_dur", campos[10]));
                if (meses * (campos[9].rfind('A', 0) == 0 ? 12 : 1) > 600)
                    return true;
            } catch (const cli::usage_error&) {
            }
        }
    } catch (const cli::usage_error&) {
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool json = (data[0] & 1) != 0;
    // One thread, or two to go through the parallel pipeline.
    const char* hilos = (data[0] & 2) != 0 ? "2" : "1";
    std::string lineas(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Three lines at most, so that one input stays one small batch.
    std::size_t fin = 0;
    for (int i = 0; i < 3 && fin < lineas.size(); ++i) {
        const std::size_t nl = lineas.find('\n', fin);
        fin = nl == std::string::npos ? lineas.size() : nl + 1;
    }
    lineas.resize(fin);
    const std::string entrada =
        "cod_cuent,ind_cuota,ind_tip_int,fec_apert,fec_pro_liqf,sal_conce,por_deudo,por_subve,"
        "por_apert,tip_per_dur,per_dur,tip_per_car,per_car,tip_per_liq,per_liq,tip_per_amo,"
        "per_amo\n" +
        lineas;
    if (long_schedule(lineas))
        return 0;
    const char* argv[] = {"quelvar-cli",         "prestamo", "--cuentas", "-", "--formato",
                          json ? "json" : "csv", "--hilos",  hilos};
    std::istringstream in(entrada);
    std::ostringstream out;
    std::ostringstream err;
    cli::run(static_cast<int>(std::size(argv)), argv, cli::io{in, out, err, false});
    return 0;
}
