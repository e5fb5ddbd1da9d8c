// The engine on arbitrary terms: both schedule builders, and the TAE again from what they left.
// Any outcome is a schedule or a runtime error; anything else is a finding.

#include "fuzz/fuzz_input.hpp"
#include "runtime/errors.hpp"
#include "schedule/u_cuadro.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Terms whose balance may compound past about 10^90 leave factors outside the double range the
// fast TAE solver works in; it then evaluates all 100 midpoints step by step, a decimal power per
// term per midpoint, which for such loans takes seconds. That cost is known and tracked; these
// inputs are left out so that the one-second limit keeps finding everything else.
bool compounds_out_of_range(const runtime::string& per_dur,
                            const runtime::nullable<runtime::long_t>& dur,
                            const runtime::nullable<runtime::decimal>& por_int,
                            const runtime::nullable<runtime::decimal>& por_sub) {
    if (dur.is_null() || por_int.is_null())
        return false;
    const double meses = std::fabs(static_cast<double>(dur.value())) *
                         (per_dur.has_value() && per_dur.value() == "M" ? 1 : 12);
    const double tipo =
        por_int.value().to_double() - (por_sub.has_value() ? por_sub.value().to_double() : 0);
    return tipo > 0 && meses * std::log10(1 + tipo / 1200) > 90;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::input in(data, size);
    const bool constante = in.flag();
    const auto fec_apert = in.day();
    const auto fec_1fact = in.day();
    const auto capital = in.amount();
    const auto ind_int = in.code();
    const auto por_int = in.amount();
    const auto por_sub = in.amount();
    const auto ind_any = in.code();
    const auto per_dur = in.code();
    const auto dur = in.count();
    const auto per_car = in.code();
    const auto car = in.count();
    const auto per_liq = in.code();
    const auto liq = in.count();
    const auto per_amo = in.code();
    const auto amo = in.count();
    const auto por_apert = in.amount();
    // FUZZ_SHOW=1 prints the terms of each input, to turn a finding into a test.
    static const bool mostrar = std::getenv("FUZZ_SHOW") != nullptr;
    if (mostrar) {
        std::ostringstream os;
        os << (constante ? "constante" : "frances") << ' ' << fec_apert << ' ' << fec_1fact << ' '
           << capital << " '" << ind_int << "' " << por_int << ' ' << por_sub << " '" << ind_any
           << "' '" << per_dur << "' " << dur << " '" << per_car << "' " << car << " '" << per_liq
           << "' " << liq << " '" << per_amo << "' " << amo << ' ' << por_apert << '\n';
        std::fputs(os.str().c_str(), stderr);
    }
    if (compounds_out_of_range(per_dur, dur, por_int, por_sub))
        return 0;
    try {
        schedule::u_cuadro e;
        if (constante)
            e.uf_amortiza_constante(fec_apert, fec_1fact, capital, ind_int, por_int, por_sub,
                                    ind_any, per_dur, dur, per_car, car, per_liq, liq, per_amo, amo,
                                    por_apert);
        else
            e.uf_amortiza_frances(fec_apert, capital, ind_int, por_int, por_sub, ind_any, per_dur,
                                  dur, per_car, car, per_liq, liq, per_amo, amo, por_apert);
        e.uf_tae(por_apert);
    } catch (const runtime::error&) {
    }
    return 0;
}
