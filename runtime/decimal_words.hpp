#pragma once
// Unsigned 128-, 192- and 256-bit words for the decimal shortcuts: powers of ten, products, digit
// counts, and division by a 64-bit divisor through its reciprocal.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace runtime::decimal_words {

__extension__ using u128 = unsigned __int128;
using u64 = std::uint64_t;

// Unsigned 192-bit value, w[0] the least significant word.
struct u192 {
    u64 w[3];
};

// 10^0 … 10^38, every power below 2^128.
constexpr std::array<u128, 39> make_pow10_128() {
    std::array<u128, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}

inline constexpr std::array<u128, 39> pow10_128 = make_pow10_128();

// v · m, which must stay below 2^192.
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

inline constexpr std::array<u192, 58> pow10_192 = make_pow10_192();

// a < b.
constexpr bool less(const u192& a, const u192& b) {
    if (a.w[2] != b.w[2])
        return a.w[2] < b.w[2];
    if (a.w[1] != b.w[1])
        return a.w[1] < b.w[1];
    return a.w[0] < b.w[0];
}

// The number of significant bits of v (0 for zero).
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

// digits() against counting, at every power of ten and at both ends of every bit width.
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

// Decimal digits of v (0 for zero), as for 192 bits.
constexpr int digits(u128 v) {
    const u64 hi = static_cast<u64>(v >> 64);
    const int b = hi != 0 ? 128 - std::countl_zero(hi)
                          : static_cast<int>(std::bit_width(static_cast<u64>(v)));
    const int t = (b * 1233) >> 12;
    return t + (v < pow10_128[static_cast<std::size_t>(t)] ? 0 : 1);
}

// The 128-bit digits() against the 192-bit one at both ends of every bit width.
constexpr bool narrow_digits_are_exact() {
    for (int b = 1; b <= 128; ++b) {
        const u128 low = u128{1} << (b - 1);
        const u128 high = b == 128 ? ~u128{0} : (u128{1} << b) - 1;
        for (const u128 v : {low, high, low + 1, high - 1})
            if (digits(v) != digits(u192{{static_cast<u64>(v), static_cast<u64>(v >> 64), 0}}))
                return false;
    }
    return true;
}

// A divisor below 2^64 shifted so that its top bit is set, with its reciprocal
// ⌊(2^128 − 1) / d⌋ − 2^64: each word of a division then takes two multiplications instead of
// a hardware division (Möller and Granlund, "Improved division by invariant integers").
struct divisor {
    u64 normalized;
    u64 reciprocal;
    int shift;
};

// d (nonzero) as a divisor.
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
inline constexpr std::array<divisor, 20> pow10_divisors = make_pow10_divisors();

// Quotient times divisor plus remainder gives the dividend back, for every power-of-ten divisor.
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

// The low 128 bits of v.
constexpr u128 low_128(const u192& v) {
    return (static_cast<u128>(v.w[1]) << 64) | v.w[0];
}

// Unsigned 256-bit value, w[0] the least significant word: products of two wide coefficients.
struct u256 {
    u64 w[4];
};

// v · m, which must stay below 2^256.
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

inline constexpr std::array<u256, 78> pow10_256 = make_pow10_256();

// a < b.
constexpr bool less(const u256& a, const u256& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i];
    return false;
}

// The number of significant bits of v (0 for zero).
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

// digits() against counting at both ends of every bit width.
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

// The full product of two coefficients below 2^128.
inline u256 product(u128 a, u128 b) {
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
inline u256 divide(const u256& v, const divisor& d, u64& rem) {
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

// v / d for v below 2^128, the remainder into rem.
inline u128 divide(u128 v, const divisor& d, u64& rem) {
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

// The high 128 bits of a · b.
constexpr u128 multiply_high(u128 a, u128 b) {
    const u64 a0 = static_cast<u64>(a);
    const u64 a1 = static_cast<u64>(a >> 64);
    const u64 b0 = static_cast<u64>(b);
    const u64 b1 = static_cast<u64>(b >> 64);
    const u128 p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0;
    const u128 middle =
        ((static_cast<u128>(a0) * b0) >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    return static_cast<u128>(a1) * b1 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}

// Division by 10^k of any value below 2^128 with one multiply-high: v / 10^k is
// ⌊(v / 2^k) / 5^k⌋, and for n below 2^N (N = 128 − k) and 2^(l−1) < 5^k ≤ 2^l,
// ⌊n / 5^k⌋ = ⌊n · m / 2^(N+l)⌋ with m = ⌈2^(N+l) / 5^k⌉ < 2^(N+1) (Granlund and Montgomery,
// "Division by invariant integers using multiplication", theorem 4.2).
struct pow10_reciprocal {
    u128 multiplier;
    int shift; // l − k: the product's high 128 bits are shifted by this much more
};

constexpr std::array<pow10_reciprocal, 20> make_pow10_reciprocals() {
    std::array<pow10_reciprocal, 20> t{};
    for (std::size_t k = 1; k < t.size(); ++k) {
        u64 five = 1;
        for (std::size_t i = 0; i < k; ++i)
            five *= 5;
        const int l = static_cast<int>(std::bit_width(five - 1));
        const int e = 128 - static_cast<int>(k) + l; // N + l, below 192
        u192 p{{0, 0, 0}};
        p.w[e / 64] = 1ULL << (e % 64);
        u64 rem = 0;
        const u192 q = divide(p, make_divisor(five), rem);
        t[k] = {low_128(q) + (rem != 0 ? 1 : 0), l - static_cast<int>(k)};
    }
    return t;
}

inline constexpr std::array<pow10_reciprocal, 20> pow10_reciprocals = make_pow10_reciprocals();

// v / 10^k for 1 ≤ k ≤ 19, the remainder into rem.
constexpr u128 divide_pow10(u128 v, int k, u64& rem) {
    const pow10_reciprocal& r = pow10_reciprocals[static_cast<std::size_t>(k)];
    const u128 q = multiply_high(v >> k, r.multiplier) >> r.shift;
    rem = static_cast<u64>(v) - static_cast<u64>(q) * static_cast<u64>(pow10_128[k]);
    return q;
}

// v / 10^K, the remainder into rem: divide_pow10 with the shifts and the multiplier fixed.
template <int K>

requires(K >= 1 && K <= 19) inline u128 divide_pow10(u128 v, u64& rem) {
    constexpr pow10_reciprocal r = pow10_reciprocals[K];
    const u128 q = multiply_high(v >> K, r.multiplier) >> r.shift;
    rem = static_cast<u64>(v) - static_cast<u64>(q) * static_cast<u64>(pow10_128[K]);
    return q;
}

// divide_pow10 against the exact quotient, around multiples of 10^k and at the top of the range.
constexpr bool pow10_divisions_are_exact() {
    for (int k = 1; k < 20; ++k) {
        const u128 d = pow10_128[static_cast<std::size_t>(k)];
        const u128 top = ~u128{0};
        const u128 samples[] = {0,
                                1,
                                d - 1,
                                d,
                                d + 1,
                                top,
                                top - 1,
                                top / d * d,
                                top / d * d - 1,
                                pow10_128[34],
                                pow10_128[38] - 1,
                                (top / d - 12345) * d - 1,
                                (u128{1} << 113) + 7};
        for (const u128 v : samples) {
            u64 rem = 0;
            const u128 q = divide_pow10(v, k, rem);
            if (q != v / d || rem != static_cast<u64>(v % d))
                return false;
        }
    }
    return true;
}

// v / d for v below d · 2^128 (the quotient fits in 128 bits), the remainder into rem: two
// steps instead of divide()'s three.
constexpr u128 divide_narrow(const u192& v, const divisor& d, u64& rem) {
    const int s = d.shift;
    // v · 2^s: its top word is zero and the next below the normalized divisor.
    const u64 n0 = v.w[0] << s;
    const u64 n1 = s == 0 ? v.w[1] : (v.w[1] << s) | (v.w[0] >> (64 - s));
    const u64 n2 = s == 0 ? v.w[2] : (v.w[2] << s) | (v.w[1] >> (64 - s));
    u64 r = 0;
    const u64 q1 = divide_words(n2, n1, d, r);
    const u64 q0 = divide_words(r, n0, d, r);
    rem = r >> s;
    return (static_cast<u128>(q1) << 64) | q0;
}

// v · m for v below 2^128.
constexpr u192 times(u128 v, u64 m) {
    const u128 p0 = static_cast<u128>(static_cast<u64>(v)) * m;
    const u128 p1 = static_cast<u128>(static_cast<u64>(v >> 64)) * m + static_cast<u64>(p0 >> 64);
    return {{static_cast<u64>(p0), static_cast<u64>(p1), static_cast<u64>(p1 >> 64)}};
}

// v as 192 bits.
inline u192 widen(u128 v) {
    return {{static_cast<u64>(v), static_cast<u64>(v >> 64), 0}};
}

} // namespace runtime::decimal_words
