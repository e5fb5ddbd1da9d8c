#pragma once
// Values for the fuzz targets drawn from libFuzzer's bytes: codes (right, wrong, lowercase,
// empty, null), counts, dates, decimals and text, each possibly null.

#include "runtime/date.hpp"
#include "runtime/decimal.hpp"
#include "runtime/nullable.hpp"
#include "runtime/text.hpp"
#include "runtime/whole.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace fuzz {

class input {
public:
    input(const std::uint8_t* data, std::size_t size) : p_(data, size) {}

    bool flag() { return p_.ConsumeBool(); }

    int pick(int n) { return p_.ConsumeIntegralInRange<int>(0, n - 1); }

    // One of the codes the engine knows, a wrong or lowercase letter, a longer text, empty or
    // null.
    runtime::string code() {
        static const char* const codes[] = {"V", "A", "N", "C", "M",  "D",  "B", "P",
                                            "X", "v", "m", "",  "MM", " M", "Z"};
        const int i = pick(16);
        if (i == 15)
            return {};
        return std::string(codes[i]);
    }

    // A count from -40,000 to 40,000, mostly small; sometimes null.
    runtime::nullable<runtime::long_t> count() {
        switch (pick(8)) {
        case 0:
            return {};
        case 1:
            return p_.ConsumeIntegralInRange<runtime::long_t>(-40000, 40000);
        default:
            return p_.ConsumeIntegralInRange<runtime::long_t>(-2, 480);
        }
    }

    // Any calendar date of years 1 to 9999; sometimes null.
    runtime::nullable<runtime::date> day() {
        if (pick(10) == 0)
            return {};
        const int anyo = pick(8) == 0 ? p_.ConsumeIntegralInRange<int>(runtime::date::min_year,
                                                                       runtime::date::max_year)
                                      : p_.ConsumeIntegralInRange<int>(1990, 2060);
        const int mes = p_.ConsumeIntegralInRange<int>(1, 12);
        const int dia = p_.ConsumeIntegralInRange<int>(1, 28 + pick(4));
        try {
            return runtime::date::from_parts(anyo, mes, dia);
        } catch (const runtime::error&) {
            return runtime::date::from_parts(anyo, mes, 28);
        }
    }

    // A decimal from 0 to 10^12 with up to 8 places; sometimes null.
    runtime::nullable<runtime::decimal> amount() {
        if (pick(12) == 0)
            return {};
        const auto entero = p_.ConsumeIntegralInRange<std::int64_t>(0, 1000000000000LL);
        const int lugares = pick(9);
        return runtime::decimal::parse(std::to_string(entero) + "E-" + std::to_string(lugares));
    }

    std::string text(std::size_t max) { return p_.ConsumeRandomLengthString(max); }

    std::string rest() { return p_.ConsumeRemainingBytesAsString(); }

private:
    FuzzedDataProvider p_;
};

} // namespace fuzz
