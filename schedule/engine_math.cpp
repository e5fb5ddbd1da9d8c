#include "schedule/engine_math.hpp"

#include "calendar/distances.hpp"

namespace schedule::detail {

void to_months(runtime::string& achr_per_dur,
               runtime::nullable<runtime::long_t>& al_per_dur,
               runtime::string& achr_per_car,
               runtime::nullable<runtime::long_t>& al_per_car,
               runtime::string& achr_per_liq,
               runtime::nullable<runtime::long_t>& al_per_liq,
               runtime::string& achr_per_amo,
               runtime::nullable<runtime::long_t>& al_per_amo,
               runtime::nullable<runtime::decimal>& ac_veces_any) {
    al_per_dur = calendar::f_periodoenmes(achr_per_dur, runtime::narrow(al_per_dur));
    al_per_car = calendar::f_periodoenmes(achr_per_car, runtime::narrow(al_per_car));
    al_per_liq = calendar::f_periodoenmes(achr_per_liq, runtime::narrow(al_per_liq));
    // 12 / months is taken in double precision and then stored: that rounding is intended.
    ac_veces_any = runtime::from_double(quotient(12, al_per_liq));
    al_per_amo = calendar::f_periodoenmes(achr_per_amo, runtime::narrow(al_per_amo));
    achr_per_dur = achr_per_car = achr_per_liq = achr_per_amo = text("M");
}

} // namespace schedule::detail
