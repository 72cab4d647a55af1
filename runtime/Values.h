#pragma once
// The value rules every form and module relies on: rounding, checked integer
// arithmetic and the runtime error that ends the program. No Windows header
// here, so the rules build and are tested natively too.

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace forms {

namespace errors {
// What failed. Each value is also the exit code of the error report, so the
// code a program ended with tells which kind of failure ended it.
enum Code : int {
    InvalidRequest = 20,
    Overflow = 21,
    DivisionByZero = 22,
    IndexOutOfRange = 23,
    PictureFailed = 24,
    OutOfMemory = 25,
    SystemCallFailed = 26,
    // An exception that is none of the runtime's own: a fault in the program.
    InternalError = 27,
};
}  // namespace errors

// A failing operation raises this; nothing in the program handles it, so the
// runtime's error report ends the program (see Application.h).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(errors::Code code, const std::string& description)
        : std::runtime_error(description), code_(code) {}
    errors::Code code() const { return code_; }

private:
    errors::Code code_;
};

namespace errors {
[[noreturn]] void raise(Code code);
// The report's plain-words account of what failed.
std::string describe(Code code);
}  // namespace errors

// Nearest integer, halves to the even neighbour (22.5 -> 22, 23.5 -> 24).
double roundHalfEven(double value);

// A signed integer of fixed width whose arithmetic raises Overflow instead of
// wrapping, as the program's 16- and 32-bit variables do.
template <typename Raw>
class Checked {
public:
    constexpr Checked() = default;
    // Only the raw type converts implicitly at run time. A constant of
    // another integer type is checked as the program compiles; any other
    // value goes through narrow() or fromFloat(), which raise Overflow.
    constexpr Checked(Raw value) : value_(value) {}
    template <std::integral Constant>
        requires(!std::same_as<Constant, Raw>)
    consteval Checked(Constant constant) : value_(constantInRange(constant)) {}
    template <std::floating_point Float>
    Checked(Float) = delete;
    // Widening from a narrower checked integer never fails.
    template <typename Narrower>
        requires(sizeof(Narrower) < sizeof(Raw))
    constexpr Checked(Checked<Narrower> narrower) : value_(narrower.value()) {}

    // A float or double converts by rounding halves to even; out of range
    // is an overflow.
    static Checked fromFloat(double value) {
        const double rounded = roundHalfEven(value);
        if (!(rounded >= std::numeric_limits<Raw>::min() && rounded <= std::numeric_limits<Raw>::max()))
            errors::raise(errors::Overflow);
        return Checked(static_cast<Raw>(rounded));
    }
    // A wider integer narrows with a range check.
    static Checked narrow(long long value) {
        if (value < std::numeric_limits<Raw>::min() || value > std::numeric_limits<Raw>::max())
            errors::raise(errors::Overflow);
        return Checked(static_cast<Raw>(value));
    }

    constexpr Raw value() const { return value_; }
    explicit constexpr operator Raw() const { return value_; }
    // Single precision holds every 16-bit value and every 32-bit position
    // the program uses exactly.
    constexpr float toFloat() const { return static_cast<float>(value_); }

    friend Checked operator+(Checked a, Checked b) { return narrow(static_cast<long long>(a.value_) + b.value_); }
    friend Checked operator-(Checked a, Checked b) { return narrow(static_cast<long long>(a.value_) - b.value_); }
    friend Checked operator*(Checked a, Checked b) { return narrow(static_cast<long long>(a.value_) * b.value_); }
    Checked operator-() const { return narrow(-static_cast<long long>(value_)); }
    // Integer division truncates toward zero.
    friend Checked operator/(Checked a, Checked b) {
        if (b.value_ == 0) errors::raise(errors::DivisionByZero);
        return narrow(static_cast<long long>(a.value_) / b.value_);
    }
    friend constexpr auto operator<=>(Checked a, Checked b) = default;

private:
    template <typename Constant>
    static consteval Raw constantInRange(Constant constant) {
        if (!std::in_range<Raw>(constant)) throw "constant outside the integer's range";
        return static_cast<Raw>(constant);
    }

    Raw value_ = 0;
};

using Int16 = Checked<std::int16_t>;
using Int32 = Checked<std::int32_t>;

// Booleans of the program: true is -1, false is 0.
inline constexpr std::int16_t True = -1;
inline constexpr std::int16_t False = 0;

}  // namespace forms
