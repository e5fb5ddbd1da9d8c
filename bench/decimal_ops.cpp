// The decimal operations a schedule runs per row, through the runtime (decimal/...) and through
// the decimal floating-point library alone (decimal_library/...), on the operands they meet
// there: amounts with two places, 34-digit interest and rates, small factors and divisors, and
// the conversions to double and text and from text.

#include "runtime/decimal.hpp"
#include "runtime/decimal_fast.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace {

using runtime::decimal;
namespace fast = runtime::decimal_fast;

// A few operands of each kind, cycled so that no branch sees one value only.
struct operands {
    std::array<decimal, 4> amount;     // two places
    std::array<decimal, 4> wide;       // 34 digits
    std::array<decimal, 4> small;      // factors and divisors: 5, 31, 100, 12
    std::array<decimal, 4> day_factor; // 36500, 1200, 36000, 12
};

const operands& values() {
    static const operands v = [] {
        using namespace runtime::literals;
        operands o;
        o.amount = {60000.00_dec, 322.09_dec, 1234.56_dec, 59677.91_dec};
        o.wide = {decimal(1) / decimal(3), 246.5753424657534246575342465753425_dec,
                  0.004166666666666666666666666666666667_dec,
                  1130.959252453285312741309591223105_dec};
        o.small = {decimal(5), decimal(31), decimal(100), decimal(12)};
        o.day_factor = {decimal(36500), decimal(1200), decimal(36000), decimal(12)};
        return o;
    }();
    return v;
}

template <class Op>
void run(benchmark::State& state, Op op) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(i & 3));
        ++i;
    }
}

void add_wide(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        const decimal& a = v.wide[i];
        const decimal& b = v.wide[(i + 1) & 3];
        return library ? fast::library_add(a, b) : a + b;
    });
}

void add_amount_wide(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_add(v.amount[i], v.wide[i]) : v.amount[i] + v.wide[i];
    });
}

void add_amounts(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        const decimal& b = v.amount[(i + 1) & 3];
        return library ? fast::library_add(v.amount[i], b) : v.amount[i] + b;
    });
}

void multiply_small(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_multiply(v.wide[i], v.small[i]) : v.wide[i] * v.small[i];
    });
}

void multiply_wide(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        const decimal& b = v.wide[(i + 1) & 3];
        return library ? fast::library_multiply(v.wide[i], b) : v.wide[i] * b;
    });
}

void divide_small(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_divide(v.wide[i], v.day_factor[i])
                       : v.wide[i] / v.day_factor[i];
    });
}

void divide_amount(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_divide(v.amount[i], v.day_factor[i])
                       : v.amount[i] / v.day_factor[i];
    });
}

void less(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_less(v.amount[i], v.wide[i]) : v.amount[i] < v.wide[i];
    });
}

void to_double_amount(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_to_double(v.amount[i]) : v.amount[i].to_double();
    });
}

void to_double_wide(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_to_double(v.wide[i]) : v.wide[i].to_double();
    });
}

void to_string_amount(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_to_string(v.amount[i]) : v.amount[i].to_string();
    });
}

void to_string_wide(benchmark::State& s, bool library) {
    const auto& v = values();
    run(s, [&](std::size_t i) {
        return library ? fast::library_to_string(v.wide[i]) : v.wide[i].to_string();
    });
}

void parse_amount(benchmark::State& s, bool library) {
    static const std::array<std::string, 4> texts = {"60000.00", "322.09", "1234.56", "5.25"};
    run(s, [&](std::size_t i) {
        return library ? fast::library_from_string(texts[i]) : decimal::parse(texts[i]);
    });
}

#define DECIMAL_BENCHMARK(name)                                                                    \
    BENCHMARK_CAPTURE(name, library, true)->Name("decimal_library/" #name);                        \
    BENCHMARK_CAPTURE(name, runtime, false)->Name("decimal/" #name)

DECIMAL_BENCHMARK(add_wide);
DECIMAL_BENCHMARK(add_amount_wide);
DECIMAL_BENCHMARK(add_amounts);
DECIMAL_BENCHMARK(multiply_small);
DECIMAL_BENCHMARK(multiply_wide);
DECIMAL_BENCHMARK(divide_small);
DECIMAL_BENCHMARK(divide_amount);
DECIMAL_BENCHMARK(less);
DECIMAL_BENCHMARK(to_double_amount);
DECIMAL_BENCHMARK(to_double_wide);
DECIMAL_BENCHMARK(to_string_amount);
DECIMAL_BENCHMARK(to_string_wide);
DECIMAL_BENCHMARK(parse_amount);

} // namespace
