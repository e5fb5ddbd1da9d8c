// The bisection behind the TAE, with the same midpoints, stop and leftover value as the
// step-by-step evaluation (solver_reference.cpp) but a cheap evaluation of P at each midpoint.
//
// Only three facts about P(b) = Σ factor / b ^ potencia (b = 1 + midpoint) steer the bisection:
// whether |P| < 0.01, and otherwise its sign. P is first evaluated in double precision by
// Horner's scheme in v = 1 / b, with an a-priori bound on its distance to the value the
// step-by-step decimal evaluation would give. When the bound cannot decide, P is evaluated again
// by Horner's scheme in decimal with a far smaller bound, and only when that cannot decide
// either (|P| within about 1e-22 of 0.01) are the terms powered and divided one by one as
// written. Tables the bounds do not cover (null terms, huge values, other column types) and
// midpoints where a decimal power could overflow go to the step-by-step evaluation, so the
// runtime errors raised are the same too.
//
// Horner's scheme: the exponents are split into a fractional part q and a whole part k; terms
// with the same q form a group, P = Σ over groups of b ^ -(q + kmin) · H(v), where H is a
// polynomial in v with whole exponents k - kmin ≥ 0, evaluated from the highest down.

#include "interest/solver.hpp"

#include "interest/solver_detail.hpp"
#include "runtime/whole.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace interest {

namespace {

using detail::midpoint_observer;
using detail::outcome;
using detail::tier;
using runtime::decimal;
using runtime::nullable;

// Unit roundoff of double and of decimal128 (34 digits), rounding to nearest.
constexpr double u_bin = 0x1p-53;
constexpr double u_dec = 5e-34;

// Relative error allowed for one decimal power b ^ p, times (1 + |p|). The decimal library's
// power is measured at up to 4.4e-34 × (1 + |p|); the allowance is over a thousand times that.
constexpr double pow_dec_rel = 1e-30;

// The double library's pow, 1 / b and the decimal-to-double conversion are taken to be within
// two units in the last place (glibc's pow and conversions are within one); every bound below
// counts 4·u_bin for one of them.

// Tables with a larger factor or exponent are evaluated step by step.
constexpr double max_factor = 1e100;
constexpr double max_potencia = 1e6;

// A midpoint is evaluated step by step when a decimal power or quotient could come near the
// decimal overflow at e^14145 (or underflow to zero): b ^ p, or |factor| · b ^ -p for negative
// exponents. Group weights b ^ -p above e^200 are taken relative to the largest one.
constexpr double max_growth = 200;
constexpr double max_decay = 14000;

// Absolute slack for underflow in either arithmetic: with factors below 1e100 and every weight
// below e^200, 2^-1074 per operation cannot add up to it.
constexpr double underflow_slack = 1e-90;

// One coefficient of a group's polynomial in v, in Horner order.
struct step {
    double c;          // coefficient, double
    double a;          // sum of the absolute values of the factors it merges
    decimal c_dec;     // coefficient, decimal
    std::uint32_t gap; // index into the gaps: v is raised to it before this coefficient
};

struct group {
    decimal base;   // exponent of the lowest term of the group: q + kmin
    double base_d;  // the same in double
    bool base_zero; // base is 0, so the group needs no weight
    bool dense;     // every gap is 1: the coefficients are also laid out for a 4-way Horner
    std::size_t first;
    std::size_t last;        // one past
    std::size_t dense_first; // ascending coefficients from here, padded with zeros to
    std::size_t dense_size;  // a multiple of 4
};

struct prepared {
    std::vector<step> steps;
    std::vector<double> dense_c; // dense groups' coefficients, lowest power of v first
    std::vector<double> dense_a;
    std::vector<group> groups;
    std::vector<std::int64_t> gaps; // distinct distances between exponents; gaps[0] is 1
    double p_max = 0;
    double p_min = 0;
    double log_factor_max = 0; // ln(1 + the largest |factor|)
    double kappa_bin = 0;      // relative bound of the double evaluation
    double kappa_dec = 0;      // relative bound of the decimal Horner evaluation
    double dec_rel = 0;        // relative distance of the step-by-step value to the exact P
};

enum class table_kind { regular, has_null, irregular };

struct term {
    std::int64_t k; // whole part of the exponent
    double fd;
    decimal f;
};

struct group_build {
    decimal q;
    decimal base; // exponent of a term with the lowest k
    std::int64_t kmin;
    std::vector<term> terms;
};

// 10^k for -290 ≤ k ≤ 290 at index k + 290, each the double nearest to it.
struct powers_of_ten {
    std::array<double, 581> table{};

    powers_of_ten() {
        for (int k = -290; k <= 290; ++k)
            table[static_cast<std::size_t>(k + 290)] =
                std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    }
};

const powers_of_ten ten_to;

// A decimal as a double within 4 roundings of its value (the bounds allow 5): the coefficient
// (two roundings) scaled by a power of ten (one rounding for the power, one for the scaling).
// Far from the double range the library's conversion is used.
double to_double_fast(const decimal& x) {
    const decimal::parts_type p = x.parts();
    if (p.exponent < -290 || p.exponent > 290)
        return x.to_double();
    // A coefficient below 2^63 converts as a signed number, the same value in one instruction.
    const double c = p.coefficient_high == 0 && p.coefficient_low < (std::uint64_t{1} << 63)
                         ? static_cast<double>(static_cast<std::int64_t>(p.coefficient_low))
                         : static_cast<double>(p.coefficient_high) * 0x1p64 +
                               static_cast<double>(p.coefficient_low);
    const double r = c * ten_to.table[static_cast<std::size_t>(p.exponent + 290)];
    return p.negative ? -r : r;
}

// The whole number p when it plainly is one of at most a million in size; false otherwise
// (split_exponent decides then).
bool plain_whole(const decimal& p, std::int64_t& k) {
    const decimal::parts_type x = p.parts();
    if (x.coefficient_high != 0 || x.coefficient_low > 1000000)
        return false;
    std::uint64_t c = x.coefficient_low;
    if (x.exponent >= 0) {
        for (int i = 0; i < x.exponent && c != 0; ++i) {
            c *= 10;
            if (c > 1000000)
                return false;
        }
    } else {
        for (int i = 0; i < -x.exponent && c != 0; ++i) {
            if (c % 10 != 0)
                return false;
            c /= 10;
        }
    }
    k = x.negative ? -static_cast<std::int64_t>(c) : static_cast<std::int64_t>(c);
    return true;
}

// Splits p into k + q with k whole and 0 ≤ q < 1, exactly; false when that cannot be done.
bool split_exponent(const decimal& p, double pd, std::int64_t& k, decimal& q) {
    const double fl = std::floor(pd);
    k = static_cast<std::int64_t>(fl);
    if (fl == pd && decimal(k) == p) {
        q = decimal{0};
        return true;
    }
    q = p - decimal(k);
    if (q.is_negative()) {
        --k;
        q = p - decimal(k);
    } else if (!(q < decimal{1})) {
        ++k;
        q = p - decimal(k);
    }
    return !q.is_negative() && q < decimal{1} && q + decimal(k) == p;
}

// Reads the terms once and lays them out for Horner's scheme.
table_kind prepare(const runtime::table& t,
                   std::size_t li_factor,
                   std::size_t li_potencia,
                   runtime::long_t ll_filas,
                   prepared& out) {
    std::vector<group_build> builds;
    std::map<decimal, std::size_t> by_q;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t whole_group = none; // the group of whole exponents, q = 0
    std::size_t last_group = none;
    double p_abs_max = 0;
    double factor_abs_max = 0;
    out.p_max = -HUGE_VAL;
    out.p_min = HUGE_VAL;
    for (runtime::long_t j = 1; j <= ll_filas; ++j) {
        const nullable<decimal> f = t.get_decimal(j, li_factor);
        const nullable<decimal> p = t.get_decimal(j, li_potencia);
        if (f.is_null() || p.is_null())
            return table_kind::has_null;
        const double fd = to_double_fast(f.value());
        const double pd = to_double_fast(p.value());
        if (!(std::fabs(fd) <= max_factor) || !(std::fabs(pd) <= max_potencia))
            return table_kind::irregular;
        std::int64_t k = 0;
        decimal q;
        std::size_t g = none;
        if (plain_whole(p.value(), k)) {
            g = whole_group;
        } else {
            if (!split_exponent(p.value(), pd, k, q))
                return table_kind::irregular;
            if (q.is_zero()) {
                g = whole_group;
            } else if (last_group != none && last_group != whole_group &&
                       builds[last_group].q == q) {
                g = last_group;
            } else if (const auto it = by_q.find(q); it != by_q.end()) {
                g = it->second;
            }
        }
        if (g == none) {
            g = builds.size();
            builds.push_back({q, p.value(), k, {}});
            if (q.is_zero()) {
                // Loan tables put nearly every term here.
                builds[g].terms.reserve(static_cast<std::size_t>(ll_filas));
                whole_group = g;
            } else {
                by_q.emplace(q, g);
            }
        }
        last_group = g;
        group_build& b = builds[g];
        if (k < b.kmin) {
            b.kmin = k;
            b.base = p.value();
        }
        b.terms.push_back({k, fd, f.value()});
        out.p_max = std::max(out.p_max, pd);
        out.p_min = std::min(out.p_min, pd);
        factor_abs_max = std::max(factor_abs_max, std::fabs(fd));
        p_abs_max = std::max(p_abs_max, std::fabs(pd));
    }
    out.log_factor_max = std::log1p(factor_abs_max);

    std::map<std::int64_t, std::uint32_t> gap_index;
    out.steps.reserve(static_cast<std::size_t>(ll_filas));
    out.gaps = {1};
    gap_index.emplace(1, 0);
    double horner_max = 0; // the largest relative bound of one group's Horner scheme, in units
    double offset_max = 0; // the largest whole distance d within a group
    double base_max = 0;
    for (group_build& b : builds) {
        auto& ts = b.terms;
        // Highest exponent first; loan tables come in ascending order.
        if (std::is_sorted(ts.begin(), ts.end(),
                           [](const term& x, const term& y) { return x.k < y.k; }))
            std::reverse(ts.begin(), ts.end());
        else
            std::stable_sort(ts.begin(), ts.end(),
                             [](const term& x, const term& y) { return x.k > y.k; });
        group g{b.base, to_double_fast(b.base), b.base.is_zero(), true, out.steps.size(), 0, 0, 0};
        const std::int64_t d_top = ts.front().k - b.kmin;
        base_max = std::max(base_max, std::fabs(g.base_d));
        std::int64_t previous = 0;
        for (std::size_t i = 0; i < ts.size();) {
            const std::int64_t k = ts[i].k;
            step s{ts[i].fd, std::fabs(ts[i].fd), ts[i].f, 0};
            if (i > 0) {
                const std::int64_t gap = previous - k;
                auto [it, added] =
                    gap_index.emplace(gap, static_cast<std::uint32_t>(out.gaps.size()));
                if (added)
                    out.gaps.push_back(gap);
                s.gap = it->second;
                g.dense = g.dense && s.gap == 0;
            }
            for (++i; i < ts.size() && ts[i].k == k; ++i) {
                s.c += ts[i].fd;
                s.a += std::fabs(ts[i].fd);
                s.c_dec += ts[i].f;
            }
            out.steps.push_back(s);
            previous = k;
        }
        g.last = out.steps.size();
        const double m = static_cast<double>(g.last - g.first);
        const double d = static_cast<double>(d_top);
        offset_max = std::max(offset_max, d);
        if (g.dense) {
            // Ascending powers of v, padded with exact zeros up to a multiple of 4.
            const std::size_t size = (g.last - g.first + 3) / 4 * 4;
            g.dense_first = out.dense_c.size();
            g.dense_size = size;
            out.dense_c.resize(g.dense_first + size, 0.0);
            out.dense_a.resize(g.dense_first + size, 0.0);
            for (std::size_t i = g.first; i < g.last; ++i) {
                out.dense_c[g.dense_first + (g.last - 1 - i)] = out.steps[i].c;
                out.dense_a[g.dense_first + (g.last - 1 - i)] = out.steps[i].a;
            }
            // Four chains in w = v^4: per term, 2 roundings and the error of w (15) per power of
            // w, d / 4 + 1 of them, plus v^3 (11) and the final combination.
            horner_max = std::max(horner_max, 40 + 4.25 * d);
        } else {
            // 2 roundings and one power of v (4) per step, and the error of v (3) carried to d.
            horner_max = std::max(horner_max, 6 * m + 3 * d);
        }
        out.groups.push_back(g);
    }

    // Relative bounds per term, in units of the roundoff: the conversion (5) and merging of the
    // factors (n), Horner's scheme, the group weight (its power and rounding, the errors of b
    // and of the exponent carried through it) and the sum over groups. 1.01 covers second-order
    // terms.
    const double n = static_cast<double>(ll_filas);
    const double m = static_cast<double>(out.steps.size());
    const double gs = static_cast<double>(out.groups.size());
    out.kappa_bin = 1.01 * u_bin * (n + 5 + horner_max + 6 + 5.5 * base_max + gs);
    out.kappa_dec = 1.01 * (u_dec * (n + 2 * m + offset_max + gs + 4) +
                            pow_dec_rel * (m + offset_max + 2 + base_max));
    out.dec_rel = 1.01 * ((n + 2) * u_dec + pow_dec_rel * (1 + p_abs_max));
    return table_kind::regular;
}

// Scratch space reused from midpoint to midpoint.
struct scratch {
    std::vector<double> vg;
    std::vector<decimal> vg_dec;
};

// Thresholds around 0.01 with room for the rounding of the comparisons themselves.
constexpr double low_bin = 0.0099999999999;
constexpr double high_bin = 0.0100000000001;

struct bin_result {
    bool decided;
    outcome result;
    double s_up;  // bound on Σ |term| · e^-scale
    double scale; // ln of the factor the double evaluation left out
};

bin_result evaluate_binary(const prepared& pp, const decimal& b, scratch& sc) {
    const double bd = b.to_double();
    const double v = 1.0 / bd;
    sc.vg.resize(pp.gaps.size());
    sc.vg[0] = v;
    for (std::size_t i = 1; i < pp.gaps.size(); ++i)
        sc.vg[i] = std::pow(v, static_cast<double>(pp.gaps[i]));
    // Weights b ^ -base beyond e^200 (negative exponents) are taken relative to the largest, so
    // that P is evaluated as P · e^-scale.
    const double lb = std::log(bd);
    double scale = 0;
    for (const group& g : pp.groups)
        if (!g.base_zero)
            scale = std::max(scale, -g.base_d * lb);
    const bool scaled = scale > max_growth;
    if (!scaled)
        scale = 0;
    double p_sum = 0;
    double s_sum = 0;
    const double v2 = v * v;
    const double v3 = v2 * v;
    const double v4 = v2 * v2;
    for (const group& g : pp.groups) {
        double r = 0;
        double s = 0;
        if (g.dense) {
            // P = Q0(v^4) + v Q1(v^4) + v^2 Q2(v^4) + v^3 Q3(v^4): four independent chains.
            const double* c = pp.dense_c.data() + g.dense_first;
            const double* a = pp.dense_a.data() + g.dense_first;
            double q0 = 0, q1 = 0, q2 = 0, q3 = 0;
            double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (std::size_t i = g.dense_size; i != 0; i -= 4) {
                q0 = q0 * v4 + c[i - 4];
                q1 = q1 * v4 + c[i - 3];
                q2 = q2 * v4 + c[i - 2];
                q3 = q3 * v4 + c[i - 1];
                s0 = s0 * v4 + a[i - 4];
                s1 = s1 * v4 + a[i - 3];
                s2 = s2 * v4 + a[i - 2];
                s3 = s3 * v4 + a[i - 1];
            }
            r = ((q0 + v * q1) + v2 * q2) + v3 * q3;
            s = ((s0 + v * s1) + v2 * s2) + v3 * s3;
        } else {
            r = pp.steps[g.first].c;
            s = pp.steps[g.first].a;
            for (std::size_t i = g.first + 1; i < g.last; ++i) {
                const double x = sc.vg[pp.steps[i].gap];
                r = r * x + pp.steps[i].c;
                s = s * x + pp.steps[i].a;
            }
        }
        if (scaled) {
            // Within the weight's bound: the errors of ln b and of the exponent, carried through.
            const double w = std::exp(-g.base_d * lb - scale);
            r *= w;
            s *= w;
        } else if (!g.base_zero) {
            const double w = std::pow(bd, -g.base_d);
            r *= w;
            s *= w;
        }
        p_sum += r;
        s_sum += s;
    }
    const double s_up = s_sum / (1 - pp.kappa_bin) * (1 + 1e-10) + underflow_slack;
    const double e = (pp.kappa_bin + pp.dec_rel) * s_up * (1 + 1e-10) + underflow_slack;
    const double a = std::fabs(p_sum);
    // 0.01 in the units of the evaluation; beyond the double range, below 1e-300.
    const double low = scaled ? 0.01 * std::exp(-scale) * (1 - 1e-6) : low_bin;
    const double high = scaled ? std::max(0.01 * std::exp(-scale) * (1 + 1e-6), 1e-300) : high_bin;
    if (!std::isfinite(a) || !std::isfinite(e) || pp.kappa_bin > 1e-3)
        return {false, outcome::found, s_up, scale};
    if (a + e <= low)
        return {true, outcome::found, s_up, scale};
    if (a - e >= high)
        return {true, p_sum > 0 ? outcome::raise : outcome::lower, s_up, scale};
    return {false, outcome::found, s_up, scale};
}

bool evaluate_decimal(
    const prepared& pp, const decimal& b, const bin_result& br, scratch& sc, outcome& result) {
    const double s_up = br.s_up * std::exp(br.scale);
    static const decimal low_dec = decimal::parse("0.009999999999999999999999999999");
    static const decimal high_dec = decimal::parse("0.010000000000000000000000000001");
    if (!std::isfinite(s_up) || pp.kappa_dec > 1e-12)
        return false;
    const decimal v = decimal{1} / b;
    sc.vg_dec.resize(pp.gaps.size());
    sc.vg_dec[0] = v;
    for (std::size_t i = 1; i < pp.gaps.size(); ++i)
        sc.vg_dec[i] = runtime::pow(v, decimal(pp.gaps[i]));
    decimal p_sum{0};
    for (const group& g : pp.groups) {
        decimal r = pp.steps[g.first].c_dec;
        for (std::size_t i = g.first + 1; i < g.last; ++i)
            r = r * sc.vg_dec[pp.steps[i].gap] + pp.steps[i].c_dec;
        if (!g.base_zero)
            r = r / runtime::pow(b, g.base);
        p_sum += r;
    }
    const double e = (pp.kappa_dec + pp.dec_rel) * s_up * 1.001 + underflow_slack;
    const decimal e_dec = decimal::from_double(e);
    const decimal a = runtime::abs(p_sum);
    if (a + e_dec < low_dec) {
        result = outcome::found;
        return true;
    }
    if (a - e_dec > high_dec) {
        result = p_sum > decimal{0} ? outcome::raise : outcome::lower;
        return true;
    }
    return false;
}

bool numeric(const runtime::table& t, std::size_t col) {
    const auto type = t.definition().columns[col].type;
    return type == runtime::column_type::decimal || type == runtime::column_type::long_;
}

} // namespace

namespace detail {

bool f_polinomioresuelve_observado(const runtime::table& adw_polinomio,
                                   nullable<decimal>& ac_solucion,
                                   const midpoint_observer& observador) {
    ac_solucion = decimal{0};
    const runtime::long_t ll_filas = adw_polinomio.rowcount();
    if (ll_filas == 0)
        return true;
    const std::size_t li_factor = adw_polinomio.column_index("factor");
    const std::size_t li_potencia = adw_polinomio.column_index("potencia");
    if (!numeric(adw_polinomio, li_factor) || !numeric(adw_polinomio, li_potencia))
        return f_polinomioresuelve_referencia(adw_polinomio, ac_solucion, observador);

    prepared pp;
    const table_kind kind = prepare(adw_polinomio, li_factor, li_potencia, ll_filas, pp);
    if (kind == table_kind::irregular)
        return f_polinomioresuelve_referencia(adw_polinomio, ac_solucion, observador);
    if (kind == table_kind::has_null) {
        // The sum is null at every midpoint, so the bounds never move: all 100 midpoints are
        // 0.5. One evaluation raises whatever the powers of the non-null times raise.
        const decimal lc_med = (decimal{1} + decimal{0}) / decimal{2};
        ac_solucion = decimal{1} + lc_med;
        f_polinomio_en(adw_polinomio, li_factor, li_potencia, ll_filas, ac_solucion.value());
        if (observador)
            for (int i = 0; i < 100; ++i)
                observador({lc_med, outcome::null_sum, tier::step_by_step});
        return false;
    }

    const decimal lc_tolerancia = decimal::parse("0.01");
    scratch sc;
    decimal lc_min{0};
    decimal lc_max{1};
    for (runtime::long_t ll_iteraciones = 0; ll_iteraciones < 100;) {
        ++ll_iteraciones;
        const decimal lc_med = (lc_max + lc_min) / decimal{2};
        ac_solucion = decimal{1} + lc_med;
        const decimal lc_base = ac_solucion.value();

        outcome result = outcome::found;
        tier via = tier::step_by_step;
        const double l = std::log1p(to_double_fast(lc_med));
        const bool in_range = pp.p_max * l <= max_decay &&
                              (pp.p_min >= 0 || -pp.p_min * l + pp.log_factor_max <= max_decay);
        bool decided = false;
        if (in_range) {
            const bin_result br = evaluate_binary(pp, lc_base, sc);
            if (br.decided) {
                decided = true;
                result = br.result;
                via = tier::binary;
            } else if (evaluate_decimal(pp, lc_base, br, sc, result)) {
                decided = true;
                via = tier::decimal;
            }
        }
        if (!decided) {
            const decimal lc_valor =
                f_polinomio_en(adw_polinomio, li_factor, li_potencia, ll_filas, lc_base).value();
            if (runtime::abs(lc_valor) < lc_tolerancia)
                result = outcome::found;
            else
                result = lc_valor > decimal{0} ? outcome::raise : outcome::lower;
        }
        if (observador)
            observador({lc_med, result, via});
        if (result == outcome::found) {
            ac_solucion = lc_base - decimal{1};
            return true;
        }
        if (result == outcome::raise)
            lc_min = lc_med;
        else
            lc_max = lc_med;
    }
    return false;
}

} // namespace detail

bool f_polinomioresuelve(const runtime::table& adw_polinomio,
                         runtime::nullable<runtime::decimal>& ac_solucion) {
    return detail::f_polinomioresuelve_observado(adw_polinomio, ac_solucion, {});
}

} // namespace interest
