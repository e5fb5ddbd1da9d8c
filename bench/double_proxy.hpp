#pragma once
// The benchmark's yardstick: the French and constant-capital schedules of a monthly loan and
// the bisection of their TAE polynomial in double precision, with one std::pow per term per
// midpoint. It does the engine's job with none of its exactness, so its time is the least the
// same steps can cost on this machine.

#include <chrono>
#include <vector>

namespace bench {

struct proxy_loan {
    double capital = 60000;
    double por_int = 5;   // nominal annual rate, percent
    double por_apert = 1; // opening commission, percent
    int meses = 12;       // monthly receipts
    std::chrono::year_month_day apertura{std::chrono::year{2024}, std::chrono::January,
                                         std::chrono::day{15}};
};

struct proxy_result {
    std::vector<double> factor;   // the TAE polynomial: commission, -capital, receipts
    std::vector<double> potencia; // their times in periods
    double cuota = 0;             // first receipt
    double tasa = 0;              // rate per period found (1 + last midpoint when none)
    bool encontrada = false;
    double tae = 0;
};

// French schedule (constant instalment, the last row repaying what remains), then its TAE.
void proxy_frances(const proxy_loan& p, proxy_result& r);

// Constant-capital schedule, then its TAE.
void proxy_constante(const proxy_loan& p, proxy_result& r);

// Bisection on [0, 1] for Σ factor / (1 + r) ^ potencia = 0, stopping at |P| < 0.01 within 100
// midpoints; fills tasa and encontrada.
void proxy_biseccion(proxy_result& r);

} // namespace bench
