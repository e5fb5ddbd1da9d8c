#include "runtime/decimal_fast.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace runtime::decimal_fast {

namespace {

__extension__ using u128 = unsigned __int128;
using u64 = std::uint64_t;

constexpr int bias = 6176;
// Operands of the arithmetic shortcuts keep |exponent| within this band, so that no result comes
// near the limits of the type (−6176 … 6111): nothing overflows, nothing is subnormal or clamped.
constexpr int exponent_band = 3000;
constexpr u64 coefficient_high_mask = 0x1FFFFFFFFFFFFULL;

// Unsigned 192-bit value, w[0] the least significant word.
struct u192 {
    u64 w[3];
};

constexpr std::array<u128, 39> make_pow10_128() {
    std::array<u128, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}

constexpr std::array<u128, 39> pow10_128 = make_pow10_128();

// The largest coefficient that, scaled by 10^d, still leaves room in 128 bits for adding
// another coefficient (below 10^34).
constexpr std::array<u128, 39> make_align_limit() {
    std::array<u128, 39> t{};
    for (std::size_t d = 0; d < t.size(); ++d)
        t[d] = (~u128{0} - pow10_128[34]) / pow10_128[d];
    return t;
}

constexpr std::array<u128, 39> align_limit = make_align_limit();

constexpr u192 times(const u192& v, u64 m) {
    const u128 p0 = static_cast<u128>(v.w[0]) * m;
    const u128 p1 = static_cast<u128>(v.w[1]) * m + static_cast<u64>(p0 >> 64);
    const u128 p2 = static_cast<u128>(v.w[2]) * m + static_cast<u64>(p1 >> 64);
    return {{static_cast<u64>(p0), static_cast<u64>(p1), static_cast<u64>(p2)}};
}

// 10^0 … 10^57, every power below 2^192.
constexpr std::array<u192, 58> make_pow10_192() {
    std::array<u192, 58> t{};
    t[0] = {{1, 0, 0}};
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = times(t[i - 1], 10);
    return t;
}

constexpr std::array<u192, 58> pow10_192 = make_pow10_192();

constexpr bool less(const u192& a, const u192& b) {
    if (a.w[2] != b.w[2])
        return a.w[2] < b.w[2];
    if (a.w[1] != b.w[1])
        return a.w[1] < b.w[1];
    return a.w[0] < b.w[0];
}

constexpr int bit_width(const u192& v) {
    if (v.w[2] != 0)
        return 128 + static_cast<int>(std::bit_width(v.w[2]));
    if (v.w[1] != 0)
        return 64 + static_cast<int>(std::bit_width(v.w[1]));
    return static_cast<int>(std::bit_width(v.w[0]));
}

// Decimal digits of v (0 for zero). With b bits the value lies in [2^(b−1), 2^b), so it has t or
// t + 1 digits, t = ⌊b · log10 2⌋ (1233/4096 below 2^192); one comparison decides.
constexpr int digits(const u192& v) {
    const int t = (bit_width(v) * 1233) >> 12;
    return t + (less(v, pow10_192[static_cast<std::size_t>(t)]) ? 0 : 1);
}

constexpr bool digits_are_exact() {
    for (std::size_t n = 1; n < pow10_192.size(); ++n) {
        const u192 p = pow10_192[n];
        const u192 below = p.w[0] != 0   ? u192{{p.w[0] - 1, p.w[1], p.w[2]}}
                           : p.w[1] != 0 ? u192{{~0ULL, p.w[1] - 1, p.w[2]}}
                                         : u192{{~0ULL, ~0ULL, p.w[2] - 1}};
        if (digits(p) != static_cast<int>(n) + 1 || digits(below) != static_cast<int>(n))
            return false;
    }
    for (int b = 1; b <= 192; ++b) {
        u192 low{{0, 0, 0}};
        low.w[(b - 1) / 64] = 1ULL << ((b - 1) % 64);
        u192 high{{0, 0, 0}};
        for (int i = 0; i < b; ++i)
            high.w[i / 64] |= 1ULL << (i % 64);
        for (const u192& v : {low, high}) {
            int n = 0;
            while (n < 58 && !less(v, pow10_192[static_cast<std::size_t>(n)]))
                ++n;
            if (digits(v) != n)
                return false;
        }
    }
    return true;
}

static_assert(digits_are_exact());

int digits(u128 v) {
    return digits(u192{{static_cast<u64>(v), static_cast<u64>(v >> 64), 0}});
}

// A divisor below 2^64 shifted so that its top bit is set, with its reciprocal
// ⌊(2^128 − 1) / d⌋ − 2^64: each word of a division then takes two multiplications instead of
// a hardware division (Möller and Granlund, "Improved division by invariant integers").
struct divisor {
    u64 normalized;
    u64 reciprocal;
    int shift;
};

constexpr divisor make_divisor(u64 d) {
    const int shift = std::countl_zero(d);
    const u64 n = d << shift;
    return {n, static_cast<u64>(~u128{0} / n - (u128{1} << 64)), shift};
}

// (hi · 2^64 + lo) / d for a normalized d and hi < d; the remainder into rem.
constexpr u64 divide_words(u64 hi, u64 lo, const divisor& d, u64& rem) {
    u128 q = static_cast<u128>(d.reciprocal) * hi + ((static_cast<u128>(hi) << 64) | lo);
    u64 q1 = static_cast<u64>(q >> 64) + 1;
    const u64 q0 = static_cast<u64>(q);
    u64 r = lo - q1 * d.normalized;
    // Taken about half the time: without a branch.
    const u64 over = 0 - static_cast<u64>(r > q0);
    q1 += over;
    r += over & d.normalized;
    if (r >= d.normalized) {
        ++q1;
        r -= d.normalized;
    }
    rem = r;
    return q1;
}

// v / d, the remainder into rem.
constexpr u192 divide(const u192& v, const divisor& d, u64& rem) {
    const int s = d.shift;
    // v · 2^s in four words; the top one is below 2^s, so below the normalized divisor.
    const u64 n0 = v.w[0] << s;
    const u64 n1 = s == 0 ? v.w[1] : (v.w[1] << s) | (v.w[0] >> (64 - s));
    const u64 n2 = s == 0 ? v.w[2] : (v.w[2] << s) | (v.w[1] >> (64 - s));
    const u64 n3 = s == 0 ? 0 : v.w[2] >> (64 - s);
    u64 r = n3;
    u192 q{{0, 0, 0}};
    q.w[2] = divide_words(r, n2, d, r);
    q.w[1] = divide_words(r, n1, d, r);
    q.w[0] = divide_words(r, n0, d, r);
    rem = r >> s;
    return q;
}

constexpr std::array<divisor, 20> make_pow10_divisors() {
    std::array<divisor, 20> t{};
    for (std::size_t k = 0; k < t.size(); ++k)
        t[k] = make_divisor(static_cast<u64>(pow10_128[k]));
    return t;
}

// 10^0 … 10^19 as divisors.
constexpr std::array<divisor, 20> pow10_divisors = make_pow10_divisors();

constexpr bool divisions_are_exact() {
    const u192 samples[] = {{{0, 0, 0}},
                            {{~0ULL, ~0ULL, ~0ULL}},
                            {{0x378D8E63FFFFFFFFULL, 0x1ED09BEAD87C0ULL, 0}},
                            {{1, 0, 1}},
                            {{0x123456789ABCDEFULL, 0xFEDCBA987654321ULL, 0x1}}};
    for (const u192& v : samples) {
        for (std::size_t k = 1; k < pow10_divisors.size(); ++k) {
            const u64 d = static_cast<u64>(pow10_128[k]);
            u64 rem = 0;
            const u192 q = divide(v, pow10_divisors[k], rem);
            // q · d + rem must give v back, with rem < d.
            const u192 back = times(q, d);
            const u128 low = (static_cast<u128>(back.w[1]) << 64 | back.w[0]) + rem;
            const u128 want = static_cast<u128>(v.w[1]) << 64 | v.w[0];
            if (rem >= d || low != want || back.w[2] + (low < rem ? 1 : 0) != v.w[2])
                return false;
        }
    }
    return true;
}

static_assert(divisions_are_exact());

u128 low_128(const u192& v) {
    return (static_cast<u128>(v.w[1]) << 64) | v.w[0];
}

// Unsigned 256-bit value, w[0] the least significant word: products of two wide coefficients.
struct u256 {
    u64 w[4];
};

constexpr u256 times(const u256& v, u64 m) {
    u256 r{};
    u64 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 p = static_cast<u128>(v.w[i]) * m + carry;
        r.w[i] = static_cast<u64>(p);
        carry = static_cast<u64>(p >> 64);
    }
    return r;
}

// 10^0 … 10^77, every power below 2^256.
constexpr std::array<u256, 78> make_pow10_256() {
    std::array<u256, 78> t{};
    t[0] = {{1, 0, 0, 0}};
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = times(t[i - 1], 10);
    return t;
}

constexpr std::array<u256, 78> pow10_256 = make_pow10_256();

constexpr bool less(const u256& a, const u256& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i];
    return false;
}

constexpr int bit_width(const u256& v) {
    for (int i = 3; i >= 0; --i)
        if (v.w[i] != 0)
            return 64 * i + static_cast<int>(std::bit_width(v.w[i]));
    return 0;
}

// Decimal digits of v, as for 192 bits (1233/4096 stays exact below 2^256).
constexpr int digits(const u256& v) {
    const int t = (bit_width(v) * 1233) >> 12;
    return t + (less(v, pow10_256[static_cast<std::size_t>(t)]) ? 0 : 1);
}

constexpr bool wide_digits_are_exact() {
    for (int b = 1; b <= 256; ++b) {
        u256 low{};
        low.w[(b - 1) / 64] = 1ULL << ((b - 1) % 64);
        u256 high{};
        for (int i = 0; i < b; ++i)
            high.w[i / 64] |= 1ULL << (i % 64);
        for (const u256& v : {low, high}) {
            int n = 0;
            while (n < 78 && !less(v, pow10_256[static_cast<std::size_t>(n)]))
                ++n;
            if (digits(v) != n)
                return false;
        }
    }
    return true;
}

static_assert(wide_digits_are_exact());

// The full product of two coefficients below 2^128.
u256 product(u128 a, u128 b) {
    const u64 a0 = static_cast<u64>(a);
    const u64 a1 = static_cast<u64>(a >> 64);
    const u64 b0 = static_cast<u64>(b);
    const u64 b1 = static_cast<u64>(b >> 64);
    const u128 p00 = static_cast<u128>(a0) * b0;
    const u128 p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0;
    const u128 p11 = static_cast<u128>(a1) * b1;
    const u128 middle = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    const u128 upper = (middle >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<u64>(p11);
    return {{static_cast<u64>(p00), static_cast<u64>(middle), static_cast<u64>(upper),
             static_cast<u64>((upper >> 64) + static_cast<u64>(p11 >> 64))}};
}

// v / d, the remainder into rem.
u256 divide(const u256& v, const divisor& d, u64& rem) {
    const int s = d.shift;
    u64 n[5];
    n[4] = s == 0 ? 0 : v.w[3] >> (64 - s);
    for (int i = 3; i >= 0; --i)
        n[i] = s == 0 ? v.w[i] : (v.w[i] << s) | (i > 0 ? v.w[i - 1] >> (64 - s) : 0);
    u64 r = n[4];
    u256 q{};
    for (int i = 3; i >= 0; --i)
        q.w[i] = divide_words(r, n[i], d, r);
    rem = r >> s;
    return q;
}

struct operand {
    u128 coefficient;
    int exponent;
    bool negative;
};

// A canonical finite encoding with |exponent| ≤ band.
bool unpack(const decimal& d, operand& o, int band) {
    const u64 hi = d.high_word();
    if (((hi >> 61) & 3) == 3)
        return false;
    o.coefficient = (static_cast<u128>(hi & coefficient_high_mask) << 64) | d.low_word();
    if (o.coefficient >= pow10_128[34])
        return false;
    o.exponent = static_cast<int>((hi >> 49) & 0x3FFF) - bias;
    if (o.exponent < -band || o.exponent > band)
        return false;
    o.negative = (hi >> 63) != 0;
    return true;
}

decimal pack(bool negative, u128 coefficient, int exponent) {
    const u64 hi = (static_cast<u64>(negative) << 63) | (static_cast<u64>(exponent + bias) << 49) |
                   static_cast<u64>(coefficient >> 64);
    return decimal::from_words(static_cast<u64>(coefficient), hi);
}

// v / d for v below 2^128, the remainder into rem.
u128 divide(u128 v, const divisor& d, u64& rem) {
    const int s = d.shift;
    const u64 lo = static_cast<u64>(v);
    const u64 hi = static_cast<u64>(v >> 64);
    const u64 n1 = s == 0 ? hi : (hi << s) | (lo >> (64 - s));
    u64 r = s == 0 ? 0 : hi >> (64 - s);
    const u64 q1 = divide_words(r, n1, d, r);
    const u64 q0 = divide_words(r, lo << s, d, r);
    rem = r >> s;
    return (static_cast<u128>(q1) << 64) | q0;
}

// ±c · 10^exponent, c of 34 digits, plus one unit when what was dropped (cmp: below, at or above
// half a unit) asks for it, ties to even.
decimal finish(bool negative, u128 c, int exponent, int cmp) {
    if (cmp > 0 || (cmp == 0 && (c & 1) != 0)) {
        ++c;
        if (c == pow10_128[34]) {
            c = pow10_128[33];
            ++exponent;
        }
    }
    return pack(negative, c, exponent);
}

// ±v · 10^exponent rounded to 34 digits, ties to even. With sticky, the value is a little more
// than v (by less than one unit of v's last digit), and v has more than 34 digits.
decimal round_pack(bool negative, u128 v, int exponent, bool sticky) {
    if (v < pow10_128[34])
        return pack(negative, v, exponent);
    // Below 2^128, so at most 39 digits: one to five to drop.
    int k = 1;
    while (k < 5 && v >= pow10_128[34 + k])
        ++k;
    u64 rest = 0;
    const u128 c = divide(v, pow10_divisors[k], rest);
    const u64 half = 5 * static_cast<u64>(pow10_128[k - 1]);
    return finish(negative, c, exponent + k, rest < half ? -1 : rest > half || sticky ? 1 : 0);
}

decimal round_pack(bool negative, const u192& v, int exponent) {
    if (v.w[2] == 0)
        return round_pack(negative, low_128(v), exponent, false);
    const int k = digits(v) - 34;
    u64 rest = 0;
    u192 q;
    int cmp; // the dropped digits against half a unit of the last kept one
    if (k <= 19) {
        q = divide(v, pow10_divisors[k], rest);
        const u64 half = 5 * static_cast<u64>(pow10_128[k - 1]);
        cmp = rest < half ? -1 : rest > half ? 1 : 0;
    } else {
        u64 low_rest = 0;
        const u192 q1 = divide(v, pow10_divisors[19], low_rest);
        q = divide(q1, pow10_divisors[k - 19], rest);
        const u64 half = 5 * static_cast<u64>(pow10_128[k - 20]);
        cmp = rest < half ? -1 : rest > half || low_rest != 0 ? 1 : 0;
    }
    return finish(negative, low_128(q), exponent + k, cmp);
}

u192 widen(u128 v) {
    return {{static_cast<u64>(v), static_cast<u64>(v >> 64), 0}};
}

// |a| against |b| (-1, 0, 1) for canonical operands of any exponent.
int compare_magnitude(const operand& a, const operand& b) {
    if (a.coefficient == 0 || b.coefficient == 0)
        return (a.coefficient != 0) - (b.coefficient != 0);
    bool swapped = false;
    const operand* hi = &a;
    const operand* lo = &b;
    if (a.exponent < b.exponent) {
        std::swap(hi, lo);
        swapped = true;
    }
    const int d = hi->exponent - lo->exponent;
    int r;
    // hi's coefficient aligned to lo's exponent; at 10^38 or more it exceeds any coefficient.
    if (d > 38 || hi->coefficient >= pow10_128[38 - d]) {
        r = 1;
    } else {
        const u128 aligned = hi->coefficient * pow10_128[d];
        r = aligned < lo->coefficient ? -1 : aligned > lo->coefficient ? 1 : 0;
    }
    return swapped ? -r : r;
}

BID_UINT128 raw(const decimal& d) {
    BID_UINT128 r;
    r.w[0] = d.low_word();
    r.w[1] = d.high_word();
    return r;
}

decimal cook(const BID_UINT128& r) {
    return decimal::from_words(r.w[0], r.w[1]);
}

} // namespace

// a + b when a's coefficient, aligned to b's exponent, would not fit in 128 bits: a is then
// scaled to 37 or 38 digits, and b's digits below that only decide the rounding, as a sticky
// digit (b is smaller than one unit of the 34th digit of a).
decimal add_far(const operand& a, const operand& b) {
    const int j = 38 - digits(a.coefficient);
    const int drop = a.exponent - b.exponent - j;
    const u128 scaled = a.coefficient * pow10_128[j];
    u128 kept = 0;
    bool sticky = b.coefficient != 0;
    if (drop < 34) {
        u64 rest = 0;
        kept = divide(b.coefficient, pow10_divisors[drop < 19 ? drop : 19], rest);
        sticky = rest != 0;
        if (drop > 19) {
            kept = divide(kept, pow10_divisors[drop - 19], rest);
            sticky = sticky || rest != 0;
        }
    }
    // Subtracting a fraction of a unit: one unit less, and the fraction's complement is sticky.
    const u128 sum = a.negative == b.negative ? scaled + kept : scaled - kept - (sticky ? 1 : 0);
    return round_pack(a.negative, sum, b.exponent + drop, sticky);
}

bool add(const decimal& x, const decimal& y, bool negate_b, decimal& out) {
    operand a;
    operand b;
    if (!unpack(x, a, exponent_band) || !unpack(y, b, exponent_band))
        return false;
    b.negative = b.negative != negate_b;
    if (a.exponent < b.exponent)
        std::swap(a, b);
    // Align a to b's (smaller) exponent when the sum stays within 128 bits.
    const int d = a.exponent - b.exponent;
    u128 ca = a.coefficient;
    if (ca != 0 && d > 0) {
        if (d > 38 || ca > align_limit[d]) {
            out = add_far(a, b);
            return true;
        }
        ca *= pow10_128[d];
    }
    const u128 cb = b.coefficient;
    u128 sum;
    bool negative;
    if (a.negative == b.negative) {
        sum = ca + cb;
        negative = a.negative;
    } else if (ca >= cb) {
        sum = ca - cb;
        // An exact zero from opposite signs is +0 when rounding to nearest.
        negative = sum != 0 && a.negative;
    } else {
        sum = cb - ca;
        negative = b.negative;
    }
    // Most sums are exact: 34 digits or fewer at the smaller exponent.
    out = sum < pow10_128[34] ? pack(negative, sum, b.exponent)
                              : round_pack(negative, sum, b.exponent, false);
    return true;
}

// ±v · 10^exponent rounded to 34 digits, ties to even, v of more than 38 digits (a product of
// two wide coefficients: 39 to 68 digits, so 5 to 34 to drop).
decimal round_pack_wide(bool negative, const u256& v, int exponent) {
    const int k = digits(v) - 34;
    u64 rest = 0;
    u256 q;
    int cmp; // the dropped digits against half a unit of the last kept one
    if (k <= 19) {
        q = divide(v, pow10_divisors[k], rest);
        const u64 half = 5 * static_cast<u64>(pow10_128[k - 1]);
        cmp = rest < half ? -1 : rest > half ? 1 : 0;
    } else {
        u64 low_rest = 0;
        q = divide(divide(v, pow10_divisors[19], low_rest), pow10_divisors[k - 19], rest);
        const u64 half = 5 * static_cast<u64>(pow10_128[k - 20]);
        cmp = rest < half ? -1 : rest > half || low_rest != 0 ? 1 : 0;
    }
    return finish(negative, (static_cast<u128>(q.w[1]) << 64) | q.w[0], exponent + k, cmp);
}

bool multiply(const decimal& x, const decimal& y, decimal& out) {
    operand a;
    operand b;
    if (!unpack(x, a, exponent_band) || !unpack(y, b, exponent_band))
        return false;
    if ((b.coefficient >> 64) != 0)
        std::swap(a, b);
    const bool negative = a.negative != b.negative;
    const int exponent = a.exponent + b.exponent;
    if ((b.coefficient >> 64) != 0) {
        // Both at least 2^64: the product is at least 2^128, more than 38 digits.
        out = round_pack_wide(negative, product(a.coefficient, b.coefficient), exponent);
        return true;
    }
    const u192 p = times(widen(a.coefficient), static_cast<u64>(b.coefficient));
    const u128 low = low_128(p);
    out = p.w[2] == 0 && low < pow10_128[34] ? pack(negative, low, exponent)
                                             : round_pack(negative, p, exponent);
    return true;
}

bool divide(const decimal& x, const decimal& y, decimal& out) {
    operand a;
    operand b;
    if (!unpack(x, a, exponent_band) || !unpack(y, b, exponent_band))
        return false;
    if (b.coefficient == 0 || (b.coefficient >> 64) != 0)
        return false;
    const bool negative = a.negative != b.negative;
    const int preferred = a.exponent - b.exponent;
    if (a.coefficient == 0) {
        out = pack(negative, 0, preferred);
        return true;
    }
    const u64 cb = static_cast<u64>(b.coefficient);
    // Schedules divide by a few constants over and over: keep the last reciprocal.
    thread_local divisor by = make_divisor(1);
    thread_local u64 by_value = 1;
    if (cb != by_value) {
        by = make_divisor(cb);
        by_value = cb;
    }
    // Scale the dividend so that the quotient has 34 digits. With na and nb digits, a · 10^s / b
    // lies in (10^32, 10^34) for s = 33 − na + nb; below 10^33 (a · 10^s < b · 10^33) one more
    // place is taken.
    int s = 33 - digits(a.coefficient) + digits(b.coefficient);
    u192 n = widen(a.coefficient);
    for (int left = s; left > 0; left -= 19)
        n = times(n, static_cast<u64>(pow10_128[left < 19 ? left : 19]));
    if (less(n, times(pow10_192[33], cb))) {
        n = times(n, 10);
        ++s;
    }
    u64 rem = 0;
    u128 c = n.w[2] == 0 ? divide(low_128(n), by, rem) : low_128(divide(n, by, rem));
    int exponent = preferred - s;
    if (rem != 0) {
        out = finish(negative, c, exponent, rem < cb - rem ? -1 : rem > cb - rem ? 1 : 0);
        return true;
    }
    // Exact: the closest exponent to the preferred one, dropping trailing zeros up to it (at
    // most 33, taken 16, 16, 8, 4, 2, 1 at a time).
    for (const int chunk : {16, 16, 8, 4, 2, 1}) {
        if (preferred - exponent < chunk)
            continue;
        u64 digits_dropped = 0;
        const u128 shorter = divide(c, pow10_divisors[chunk], digits_dropped);
        if (digits_dropped == 0) {
            c = shorter;
            exponent += chunk;
        }
    }
    out = pack(negative, c, exponent);
    return true;
}

bool compare(const decimal& x, const decimal& y, std::strong_ordering& out) {
    operand a;
    operand b;
    if (!unpack(x, a, bias) || !unpack(y, b, bias))
        return false;
    const bool a_zero = a.coefficient == 0;
    const bool b_zero = b.coefficient == 0;
    if (a_zero && b_zero) {
        out = std::strong_ordering::equal;
    } else if (a_zero || b_zero || a.negative != b.negative) {
        // Signs decide: a zero counts as neither.
        const int sa = a_zero ? 0 : a.negative ? -1 : 1;
        const int sb = b_zero ? 0 : b.negative ? -1 : 1;
        out = sa <=> sb;
    } else {
        const int m = compare_magnitude(a, b);
        out = (a.negative ? -m : m) <=> 0;
    }
    return true;
}

bool to_double(const decimal& x, double& out) {
    static constexpr double pow10_double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    operand a;
    if (!unpack(x, a, 22) || (a.coefficient >> 53) != 0)
        return false;
    // Both the coefficient and the power of ten are exact doubles: one rounding.
    const double c = static_cast<double>(static_cast<u64>(a.coefficient));
    const double r = a.exponent >= 0 ? c * pow10_double[a.exponent] : c / pow10_double[-a.exponent];
    out = a.negative ? -r : r;
    return true;
}

bool to_string(const decimal& x, std::string& out) {
    operand a;
    if (!unpack(x, a, exponent_band))
        return false;
    if (a.coefficient == 0) {
        out.assign(1, '0');
        return true;
    }
    // The coefficient's digits: below 2^64 at once, else the part above 10^19 and then 19 more.
    char d[40];
    char* end;
    if ((a.coefficient >> 64) == 0) {
        end = std::to_chars(d, d + 20, static_cast<u64>(a.coefficient)).ptr;
    } else {
        u64 low = 0;
        const u64 high = static_cast<u64>(divide(a.coefficient, pow10_divisors[19], low));
        end = std::to_chars(d, d + 20, high).ptr;
        char* low_end = std::to_chars(end, end + 20, low).ptr;
        const auto width = low_end - end;
        // Left-pad the lower part to 19 digits.
        std::memmove(end + (19 - width), end, static_cast<std::size_t>(width));
        std::memset(end, '0', static_cast<std::size_t>(19 - width));
        end += 19;
    }
    int n = static_cast<int>(end - d);
    // Places after the point, less the trailing zeros among them.
    int places = a.exponent < 0 ? -a.exponent : 0;
    while (places > 0 && d[n - 1] == '0') {
        --n;
        --places;
    }
    const int zeros = a.exponent > 0 ? a.exponent : places > n ? places - n : 0;
    // The text is written whole into t; longer ones (far exponents) are left to the library.
    char t[96];
    if (n + zeros + 3 > static_cast<int>(sizeof t))
        return false;
    char* p = t;
    if (a.negative)
        *p++ = '-';
    if (places == 0) {
        p = std::copy(d, d + n, p);
        p = std::fill_n(p, zeros, '0');
    } else if (n > places) {
        p = std::copy(d, d + (n - places), p);
        *p++ = '.';
        p = std::copy(d + (n - places), d + n, p);
    } else {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, zeros, '0');
        p = std::copy(d, d + n, p);
    }
    out.assign(t, static_cast<std::size_t>(p - t));
    return true;
}

std::string library_to_string(const decimal& d) {
    // The library writes [sign]coefficientE[sign]exponent; rewrite it in plain notation.
    char buf[128];
    _IDEC_flags flags = 0;
    bid128_to_string(buf, raw(d), &flags);
    std::string_view s(buf);
    const bool negativo = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    const auto e = s.find('E');
    std::string coef(s.substr(0, e));
    int exponente = 0;
    if (e != std::string_view::npos) {
        auto ex = s.substr(e + 1);
        if (!ex.empty() && ex[0] == '+')
            ex.remove_prefix(1);
        std::from_chars(ex.data(), ex.data() + ex.size(), exponente);
    }
    std::string out;
    if (exponente >= 0) {
        out = coef;
        if (out != "0")
            out.append(static_cast<std::size_t>(exponente), '0');
    } else {
        const auto frac = static_cast<std::size_t>(-exponente);
        if (coef.size() <= frac)
            coef.insert(0, frac - coef.size() + 1, '0');
        std::string entero = coef.substr(0, coef.size() - frac);
        std::string decimales = coef.substr(coef.size() - frac);
        while (!decimales.empty() && decimales.back() == '0')
            decimales.pop_back();
        out = decimales.empty() ? entero : entero + "." + decimales;
    }
    if (negativo && out != "0")
        out.insert(0, 1, '-');
    return out;
}

decimal library_add(const decimal& a, const decimal& b) {
    _IDEC_flags flags = 0;
    return cook(bid128_add(raw(a), raw(b), BID_ROUNDING_TO_NEAREST, &flags));
}

decimal library_subtract(const decimal& a, const decimal& b) {
    _IDEC_flags flags = 0;
    return cook(bid128_sub(raw(a), raw(b), BID_ROUNDING_TO_NEAREST, &flags));
}

decimal library_multiply(const decimal& a, const decimal& b) {
    _IDEC_flags flags = 0;
    return cook(bid128_mul(raw(a), raw(b), BID_ROUNDING_TO_NEAREST, &flags));
}

decimal library_divide(const decimal& a, const decimal& b) {
    _IDEC_flags flags = 0;
    return cook(bid128_div(raw(a), raw(b), BID_ROUNDING_TO_NEAREST, &flags));
}

bool library_less(const decimal& a, const decimal& b) {
    _IDEC_flags flags = 0;
    return bid128_quiet_less(raw(a), raw(b), &flags) != 0;
}

double library_to_double(const decimal& a) {
    _IDEC_flags flags = 0;
    return bid128_to_binary64(raw(a), BID_ROUNDING_TO_NEAREST, &flags);
}

} // namespace runtime::decimal_fast
