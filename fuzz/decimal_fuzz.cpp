// The decimal shortcuts against the decimal floating-point library: whenever a shortcut takes
// its operands, it must give the library's bits (and the library's text and double), and text
// read by decimal::parse must read as the library reads it.

#include "runtime/decimal.hpp"
#include "runtime/decimal_fast.hpp"
#include "runtime/errors.hpp"

#include <bit>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using runtime::decimal;
namespace fast = runtime::decimal_fast;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// Raw words now and then (any encoding at all); mostly a sign, a coefficient of 1 to 34 digits
// and an exponent, near everyday values or anywhere.
decimal draw(FuzzedDataProvider& p) {
    const std::uint64_t lo = p.ConsumeIntegral<std::uint64_t>();
    const std::uint64_t hi = p.ConsumeIntegral<std::uint64_t>();
    const int form = p.ConsumeIntegralInRange<int>(0, 7);
    if (form == 0)
        return decimal::from_words(lo, hi);
    __extension__ using u128 = unsigned __int128;
    u128 limit = 1;
    for (int n = p.ConsumeIntegralInRange<int>(0, 34); n > 0; --n)
        limit *= 10;
    const u128 c = ((static_cast<u128>(hi) << 64) | lo) % limit;
    const int e = form == 1 ? p.ConsumeIntegralInRange<int>(-6176, 6111)
                            : p.ConsumeIntegralInRange<int>(-60, 20);
    const bool negative = p.ConsumeBool();
    const std::uint64_t high = (static_cast<std::uint64_t>(negative) << 63) |
                               (static_cast<std::uint64_t>(e + 6176) << 49) |
                               static_cast<std::uint64_t>(c >> 64);
    return decimal::from_words(static_cast<std::uint64_t>(c), high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider p(data, size);
    const decimal a = draw(p);
    const decimal b = draw(p);
    decimal r;
    if (fast::add(a, b, false, r))
        check(r.same_representation(fast::library_add(a, b)));
    if (fast::add(a, b, true, r))
        check(r.same_representation(fast::library_subtract(a, b)));
    if (fast::multiply(a, b, r))
        check(r.same_representation(fast::library_multiply(a, b)));
    if (fast::divide(a, b, r))
        check(r.same_representation(fast::library_divide(a, b)));
    std::strong_ordering order = std::strong_ordering::equal;
    if (fast::compare(a, b, order)) {
        check((order < 0) == fast::library_less(a, b));
        check((order > 0) == fast::library_less(b, a));
    }
    double d = 0;
    if (fast::to_double(a, d))
        check(std::bit_cast<std::uint64_t>(d) ==
              std::bit_cast<std::uint64_t>(fast::library_to_double(a)));
    std::string text;
    if (fast::to_string(a, text))
        check(text == fast::library_to_string(a));
    // Text read by decimal::parse, which reads short texts itself.
    const std::string typed = p.ConsumeRemainingBytesAsString();
    try {
        check(runtime::decimal::parse(typed).same_representation(fast::library_from_string(typed)));
    } catch (const runtime::error&) {
        // Malformed, or beyond the range.
    }
    return 0;
}
