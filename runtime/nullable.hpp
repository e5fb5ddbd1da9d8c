#pragma once
// clang-format 14 mangles requires-clauses, so this file is kept out of it.
// clang-format off
// nullable<T>: every value of the system may be null. Arithmetic with a null operand gives null;
// comparisons give nullable<bool>, which never converts to bool: a condition is written
// is_true(x), and that spelling carries the rule that null counts as false.

#include "runtime/decimal.hpp"
#include "runtime/errors.hpp"

#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace runtime {

template <class T>
class nullable;

// A type may name a bit pattern that is never one of its values: null_marker<T> with
// `static T make()` and `static bool is(const T&)`. nullable<T> then holds a null as that pattern,
// with no flag beside the value, so that it travels in registers like the value itself.
template <class T>
struct null_marker;

namespace detail {

template <class T>
concept has_null_marker = requires(const T& v) {
    { null_marker<T>::make() } -> std::same_as<T>;
    { null_marker<T>::is(v) } -> std::same_as<bool>;
};

// The part of std::optional's interface nullable uses, over a value with a null marker.
template <class T>
class marked {
public:
    marked() : v_(null_marker<T>::make()) {}

    marked(T v) : v_(v) {}

    bool has_value() const { return !null_marker<T>::is(v_); }

    explicit operator bool() const { return has_value(); }

    const T& operator*() const { return v_; }

    void reset() { v_ = null_marker<T>::make(); }

private:
    T v_;
};

template <class T>
using nullable_storage = std::conditional_t<has_null_marker<T>, marked<T>, std::optional<T>>;

// Whole-number arithmetic wraps at the width of the type, as the platform's does: compute wide,
// then narrow (well defined since C++20).
template <class T, class F>
T whole_op(T a, T b, F f) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return static_cast<T>(f(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b)));
    } else {
        return static_cast<T>(f(a, b));
    }
}

template <class T>
T whole_div(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        if (b == 0)
            throw division_by_zero();
        return static_cast<T>(static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b));
    } else {
        return a / b;
    }
}

} // namespace detail

template <class T>
class nullable {
public:
    using value_type = T;

    nullable() = default;

    nullable(std::nullopt_t) {}

    nullable(T v) : v_(std::move(v)) {}

    // Text from a literal: "V" makes a string directly.
    template <class U>
        requires(std::is_same_v<T, std::string> && std::is_convertible_v<const U*, std::string>)
    nullable(const U* u) : v_(std::string(u)) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_constructible_v<T, const U&> &&
                 std::is_convertible_v<const U&, T>)
    nullable(const nullable<U>& o) {
        if (o.has_value())
            v_ = T(o.value());
    }

    bool is_null() const { return !v_.has_value(); }

    bool has_value() const { return v_.has_value(); }

    // The value; using a null as a value is the runtime's null-object error.
    const T& value() const {
        if (!v_)
            throw null_object("valor nulo");
        return *v_;
    }

    T value_or(T otro) const { return v_ ? *v_ : std::move(otro); }

    // The value, or nothing when null.
    std::optional<T> optional() const {
        if (!v_)
            return std::nullopt;
        return *v_;
    }

    // The value when there is one, otherwise nullptr; no copy.
    const T* get_if() const { return v_ ? &*v_ : nullptr; }

    void set_null() { v_.reset(); }

    friend nullable operator+(const nullable& a, const nullable& b)
        requires requires(T x) { x + x; }
    {
        if (!a.v_ || !b.v_)
            return {};
        return detail::whole_op(*a.v_, *b.v_, [](auto x, auto y) { return x + y; });
    }

    friend nullable operator-(const nullable& a, const nullable& b)
        requires requires(T x) { x - x; }
    {
        if (!a.v_ || !b.v_)
            return {};
        return detail::whole_op(*a.v_, *b.v_, [](auto x, auto y) { return x - y; });
    }

    friend nullable operator*(const nullable& a, const nullable& b)
        requires requires(T x) { x* x; }
    {
        if (!a.v_ || !b.v_)
            return {};
        return detail::whole_op(*a.v_, *b.v_, [](auto x, auto y) { return x * y; });
    }

    // A null operand gives null before any division is tried; a zero divisor raises.
    friend nullable operator/(const nullable& a, const nullable& b)
        requires requires(T x) { x / x; }
    {
        if (!a.v_ || !b.v_)
            return {};
        return detail::whole_div(*a.v_, *b.v_);
    }

    friend nullable operator-(const nullable& a)
        requires requires(T x) { -x; }
    {
        if (!a.v_)
            return {};
        return static_cast<T>(-*a.v_);
    }

    friend nullable<bool> operator==(const nullable& a, const nullable& b)
        requires std::equality_comparable<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return *a.v_ == *b.v_;
    }

    friend nullable<bool> operator!=(const nullable& a, const nullable& b)
        requires std::equality_comparable<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return !(*a.v_ == *b.v_);
    }

    friend nullable<bool> operator<(const nullable& a, const nullable& b)
        requires std::totally_ordered<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return *a.v_ < *b.v_;
    }

    friend nullable<bool> operator<=(const nullable& a, const nullable& b)
        requires std::totally_ordered<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return *a.v_ <= *b.v_;
    }

    friend nullable<bool> operator>(const nullable& a, const nullable& b)
        requires std::totally_ordered<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return *a.v_ > *b.v_;
    }

    friend nullable<bool> operator>=(const nullable& a, const nullable& b)
        requires std::totally_ordered<T>
    {
        if (!a.v_ || !b.v_)
            return {};
        return *a.v_ >= *b.v_;
    }

private:
    detail::nullable_storage<T> v_;
};

// A decimal never holds a NaN (operations without a finite result raise), so a signalling NaN
// with this payload marks a null decimal.
template <>
struct null_marker<decimal> {
    static constexpr std::uint64_t low = 0x6e756c6c6e756c6cULL;
    static constexpr std::uint64_t high = 0x7e00000000000000ULL;

    static decimal make() { return decimal::from_words(low, high); }

    static bool is(const decimal& d) { return d.low_word() == low && d.high_word() == high; }
};

// The one way to use a nullable<bool> as a condition: null counts as false.
inline bool is_true(const nullable<bool>& c) {
    return c.has_value() && c.value();
}

inline bool is_true(bool c) {
    return c;
}

// Three-valued not: null stays null.
inline nullable<bool> operator!(const nullable<bool>& c) {
    if (c.is_null())
        return {};
    return !c.value();
}

// Three-valued and/or (a false operand decides "and", a true one decides "or", even with a null).
inline nullable<bool> operator&&(const nullable<bool>& a, const nullable<bool>& b) {
    if ((a.has_value() && !a.value()) || (b.has_value() && !b.value()))
        return false;
    if (a.is_null() || b.is_null())
        return {};
    return true;
}

inline nullable<bool> operator||(const nullable<bool>& a, const nullable<bool>& b) {
    if ((a.has_value() && a.value()) || (b.has_value() && b.value()))
        return true;
    if (a.is_null() || b.is_null())
        return {};
    return false;
}

template <class T>
bool is_null(const nullable<T>& v) {
    return v.is_null();
}

// Null-aware identity: null equals null, and two values are identical when they compare equal.
template <class T>
bool identical(const nullable<T>& a, const nullable<T>& b) {
    if (a.is_null() || b.is_null())
        return a.is_null() && b.is_null();
    return a.value() == b.value();
}

template <class T>
std::ostream& operator<<(std::ostream& os, const nullable<T>& v) {
    if (v.is_null())
        return os << "null";
    if constexpr (std::is_same_v<T, std::int16_t>)
        return os << static_cast<int>(v.value());
    else
        return os << v.value();
}

// gtest prints nullables through this.
template <class T>
void PrintTo(const nullable<T>& v, std::ostream* os) {
    *os << v;
}

} // namespace runtime
// clang-format on
