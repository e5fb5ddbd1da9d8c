#include "bench/double_proxy.hpp"

#include <cmath>

namespace bench {

namespace {

using std::chrono::days;
using std::chrono::months;
using std::chrono::sys_days;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

// k months after the date, the day clamped to the month's length.
year_month_day plus_months(const year_month_day& d, int k) {
    year_month_day r = d + months{k};
    if (!r.ok())
        r = year_month_day_last(r.year(), std::chrono::month_day_last(r.month()));
    return r;
}

int days_in_year(const year_month_day& d) {
    return d.year().is_leap() ? 366 : 365;
}

// The rows shared by both schedules: each receipt's interest on the capital outstanding at the
// start of its period for the actual days, the capital share given by cuota_capital.
template <class Share>
void rows(const proxy_loan& p, proxy_result& r, Share cuota_capital) {
    r.factor.assign({p.capital * p.por_apert / 100, -p.capital});
    r.potencia.assign({0, 0});
    const int civcom = days_in_year(p.apertura);
    double pendiente = p.capital;
    sys_days anterior{p.apertura};
    for (int k = 1; k <= p.meses; ++k) {
        const sys_days fecha{plus_months(p.apertura, k)};
        const double dias = static_cast<double>((fecha - anterior).count());
        const double interes = pendiente * p.por_int * dias / (civcom * 100.0);
        double capital = cuota_capital(interes);
        if (k == p.meses)
            capital = pendiente;
        pendiente -= capital;
        r.factor.push_back(capital + interes);
        r.potencia.push_back(k);
        anterior = fecha;
    }
    r.cuota = r.factor.size() > 2 ? r.factor[2] : 0;
}

} // namespace

void proxy_biseccion(proxy_result& r) {
    double lo = 0;
    double hi = 1;
    r.encontrada = false;
    for (int i = 0; i < 100; ++i) {
        const double med = (lo + hi) / 2;
        r.tasa = 1 + med;
        double polinomio = 0;
        for (std::size_t j = 0; j < r.factor.size(); ++j)
            polinomio += r.factor[j] / std::pow(r.tasa, r.potencia[j]);
        if (std::fabs(polinomio) < 0.01) {
            r.tasa -= 1;
            r.encontrada = true;
            break;
        }
        if (polinomio > 0)
            lo = med;
        else
            hi = med;
    }
    r.tae = std::pow(1 + r.tasa, 12.0) - 1;
}

void proxy_frances(const proxy_loan& p, proxy_result& r) {
    const double i = p.por_int / 12 / 100;
    const double cuota = p.capital * i / (1 - std::pow(1 + i, -p.meses));
    rows(p, r, [cuota](double interes) { return cuota - interes; });
    proxy_biseccion(r);
}

void proxy_constante(const proxy_loan& p, proxy_result& r) {
    const double share = p.capital / p.meses;
    rows(p, r, [share](double) { return share; });
    proxy_biseccion(r);
}

} // namespace bench
