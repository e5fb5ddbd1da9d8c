// The decimal and date text conversions: each text reads as a value or raises a runtime error
// (malformed, or out of range), and what is read writes back as text that reads as the same
// value.

#include "runtime/date.hpp"
#include "runtime/decimal.hpp"
#include "runtime/errors.hpp"
#include "runtime/text.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    try {
        const runtime::decimal d = runtime::decimal::parse(texto);
        check(runtime::decimal::parse(d.to_string()) == d);
        (void)d.to_double();
        (void)d.round(2);
        try {
            (void)d.to_long();
        } catch (const runtime::overflow&) {
        }
    } catch (const runtime::error&) {
        // Malformed text, or a value beyond the type's range.
    }
    for (const bool iso : {false, true}) {
        try {
            const runtime::date f =
                iso ? runtime::date::parse_iso(texto) : runtime::date::parse_dmy(texto);
            check(runtime::date::parse_dmy(f.to_dmy()).days_until(f) == 0);
            check(runtime::date::parse_iso(f.to_iso()).days_until(f) == 0);
        } catch (const runtime::conversion_error&) {
        }
    }
    try {
        (void)runtime::to_decimal(runtime::string(texto));
    } catch (const runtime::error&) {
    }
    try {
        (void)runtime::to_long(runtime::string(texto));
    } catch (const runtime::error&) {
    }
    return 0;
}
