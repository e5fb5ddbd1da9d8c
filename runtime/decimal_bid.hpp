#pragma once
// The decimal floating-point library's declarations, and a decimal to and from its 128-bit
// operand type: the same two words, no conversion.

#include "runtime/decimal.hpp"

extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace runtime::bid {

inline BID_UINT128 raw(const decimal& d) {
    BID_UINT128 r;
    r.w[0] = d.low_word();
    r.w[1] = d.high_word();
    return r;
}

inline decimal cook(const BID_UINT128& r) {
    return decimal::from_words(r.w[0], r.w[1]);
}

} // namespace runtime::bid
