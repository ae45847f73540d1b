#pragma once

#include <cmath>

// A product of factors, taken in the order given, that no step overflows or underflows on its way:
// only a product that truly lies beyond the double range is infinite (or 0). A dish's time per sale is
// one, where factors that are huge together (a price and the secrets that raised it) cancel.
//
// The product is a plain double times a power of two. A step multiplies or divides the double plainly
// and keeps the result while it lies in the safe range; a step whose result leaves it is taken again on
// the scaled form: both operands as a fraction in [0.5, 1) and a power of two, the result split the same
// way. A product whose steps all stay in the range costs a multiplication or division and a range test
// a step.
//
// Why the safe range is safe. Every step, plain or scaled, rounds its exact result to the nearest
// double once. The scaled form rounds the exact result times a power of two, as a fraction in
// [0.25, 2), which is always a normal double: 53 bits, never an overflow or a subnormal. A plain step
// rounds to the same 53 bits, and scaling by a power of two changes no bit of that rounding, wherever
// its exact result is a normal double. Where the exact result lies below 2^-1022, the plain result is a
// subnormal of fewer bits, or 0, and at most 2^-1022 in magnitude; where it passes the largest double,
// the plain result is the largest double or infinite. A plain result from 2^-1000 up to 2^1000 in
// magnitude therefore comes from a normal exact result and is the scaled form's, bit for bit; the
// margins of 2^22 and 2^24 keep the test clear of both edges. The test is of the result, so no operand
// needs a bound: a huge factor whose product is ordinary stays a plain step. 0, infinities and NaN
// fail the range and take the scaled form's step, which treats them as a plain product would.
//
// Value() gives the product rounded once into the double range, as the scaled form does at its end.
class ScaledProduct {
public:
    explicit ScaledProduct(double value) : value_(value) {}

    ScaledProduct& operator*=(double factor) { return Multiply(factor, 0); }
    ScaledProduct& operator*=(const ScaledProduct& factor) {
        return Multiply(factor.value_, factor.exponent_);
    }
    ScaledProduct& operator/=(double divisor) {
        const double quotient = value_ / divisor;
        if (InSafeRange(quotient)) [[likely]] {
            value_ = quotient;
        } else {
            Rescale(divisor, 0, true);
        }
        return *this;
    }

    double Value() const { return exponent_ == 0 ? value_ : std::ldexp(value_, exponent_); }

private:
    static constexpr double kSafeLowest = 0x1p-1000;
    static constexpr double kSafeHighest = 0x1p+1000;

    // False for NaN as well.
    static bool InSafeRange(double value) {
        const double magnitude = std::fabs(value);
        return magnitude >= kSafeLowest && magnitude <= kSafeHighest;
    }

    ScaledProduct& Multiply(double factor, int factorExponent) {
        const double product = value_ * factor;
        if (InSafeRange(product)) [[likely]] {
            value_ = product;
            exponent_ += factorExponent;
        } else {
            Rescale(factor, factorExponent, false);
        }
        return *this;
    }

    struct Parts {
        double fraction;
        int exponent;
    };
    // `value` times 2^`exponent` as a fraction in [0.5, 1) and a power of two; 0, infinities and NaN
    // stand as they are, so they reach the result as a plain product would take them there.
    static Parts Split(double value, int exponent) {
        if (!std::isfinite(value)) return {value, exponent};
        int shift = 0;
        const double fraction = std::frexp(value, &shift);
        return {fraction, exponent + shift};
    }

    // The step on the scaled form, with `operand` times 2^`operandExponent`. Kept out of line, so that
    // the plain steps stay short.
    [[gnu::noinline, gnu::cold]] void Rescale(double operand, int operandExponent, bool divide) {
        const Parts left = Split(value_, exponent_);
        const Parts right = Split(operand, operandExponent);
        const Parts result = divide ? Split(left.fraction / right.fraction, left.exponent - right.exponent)
                                    : Split(left.fraction * right.fraction, left.exponent + right.exponent);
        value_ = result.fraction;
        exponent_ = result.exponent;
    }

    // The product is value_ times 2^exponent_.
    double value_;
    int exponent_ = 0;
};
