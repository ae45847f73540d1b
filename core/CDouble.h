#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "core/NumberDisplay.h"

// The one error the game's rules raise: a CDouble divided by exactly 0.
class DivideByZeroError : public std::exception {
public:
    const char* what() const noexcept override { return "Attempted to divide by zero."; }
};

// The number type of every game quantity: money, stats, levels, multipliers, timers in milliseconds.
// A value holding one double; it fixes how quantities compare, round, enter records and are shown.
//
// Comparison rules, which differ on purpose:
//   ==, !=  compare the two-decimal record texts (Serialize(2)), so |x| < 0.005 equals 0.
//   >, <    compare the doubles.
//   >=      left double greater, or equal by ==.   <=  left double not greater (no rounding).
// Arithmetic returns new values; Floor(), Ceile() and Round() change the variable they are called on.
class CDouble {
public:
    CDouble() = default;
    CDouble(int32_t value) : value_(static_cast<double>(value)) {}   // NOLINT: converts like a number
    CDouble(uint32_t value) : value_(static_cast<double>(value)) {}  // NOLINT
    CDouble(int64_t value) : value_(static_cast<double>(value)) {}   // NOLINT
    CDouble(uint64_t value) : value_(static_cast<double>(value)) {}  // NOLINT
    CDouble(double value) : value_(value) {}                         // NOLINT
    // Reads `text` by the number parsing rule; text that does not parse, and "", give 0.
    explicit CDouble(const std::string& text);

    double Value() const { return value_; }
    double Double() const { return value_; }

    // Arithmetic stops at the largest finite double of either sign: a sum or product past it stays
    // there instead of turning infinite, so every quantity the game computes enters a save as a number
    // that reads back (and no infinity can make a NaN by meeting another). A NaN operand gives NaN.
    friend CDouble operator+(const CDouble& a, const CDouble& b) { return Finite(a.value_ + b.value_); }
    friend CDouble operator-(const CDouble& a, const CDouble& b) { return Finite(a.value_ - b.value_); }
    friend CDouble operator*(const CDouble& a, const CDouble& b) { return Finite(a.value_ * b.value_); }
    // Throws DivideByZeroError when `b` holds exactly 0 (0.001 is a valid divisor).
    friend CDouble operator/(const CDouble& a, const CDouble& b) {
        if (b.value_ == 0.0) throw DivideByZeroError();
        return Finite(a.value_ / b.value_);
    }
    CDouble operator-() const { return CDouble(-value_); }
    CDouble& operator+=(const CDouble& b) { return *this = *this + b; }
    CDouble& operator-=(const CDouble& b) { return *this = *this - b; }
    CDouble& operator*=(const CDouble& b) { return *this = *this * b; }
    CDouble& operator/=(const CDouble& b) { return *this = *this / b; }
    CDouble& operator++() { return *this = Finite(value_ + 1); }
    CDouble operator++(int) {
        CDouble old = *this;
        ++*this;
        return old;
    }
    CDouble& operator--() { return *this = Finite(value_ - 1); }
    CDouble operator--(int) {
        CDouble old = *this;
        --*this;
        return old;
    }

    friend bool operator==(const CDouble& a, const CDouble& b) {
        // Equal hundredths give equal record texts while they have at most 15 digits; the rest (huge,
        // infinite, not-a-number) compares the texts themselves.
        double scaledA = a.value_ * 100.0;
        double scaledB = b.value_ * 100.0;
        if (std::fabs(scaledA) < 1e15 && std::fabs(scaledB) < 1e15)
            return Hundredths(scaledA) == Hundredths(scaledB);
        return EqualRecordTexts(a, b);
    }
    friend bool operator!=(const CDouble& a, const CDouble& b) { return !(a == b); }
    friend bool operator>(const CDouble& a, const CDouble& b) { return a.value_ > b.value_; }
    friend bool operator<(const CDouble& a, const CDouble& b) { return a.value_ < b.value_; }
    // The same as Compare(a, b) >= 0 and Compare(a, b) <= 0, without the branches.
    friend bool operator>=(const CDouble& a, const CDouble& b) {
        return (static_cast<int>(a > b) | static_cast<int>(a == b)) != 0;
    }
    friend bool operator<=(const CDouble& a, const CDouble& b) { return !(a > b); }
    // 1 when a > b, else 0 when a == b (two decimals), else -1.
    static int Compare(const CDouble& a, const CDouble& b) {
        if (a > b) return 1;
        return a == b ? 0 : -1;
    }

    // Set the value to its floor / ceiling and return the new value.
    CDouble Floor();
    CDouble Ceile();
    // Sets the value to the nearest whole number, halves to the even neighbour.
    void Round();
    CDouble Floored() const;
    CDouble Ceiled() const;
    CDouble Rounded() const;  // halves to even

    // Truncation toward zero, or with `round` halves to even; saturates at the type's limits.
    int32_t ToInt(bool round = false) const;
    int64_t ToLong(bool round = false) const;
    // Nearest float; values at or above the largest float give the largest float.
    float ToFloat() const;

    // Record text. digits > 0: rounded to `digits` decimals (exact halves toward zero), empty when the
    // result lies strictly between -0.01 and 0.01, else its general number text. digits 0 (or less): the
    // general number text of the full value. Never depends on the process locale.
    std::string Serialize(int digits = 2) const;
    // General number text: 15 significant digits, "1E+15" style beyond the fixed range.
    std::string ToString() const;

    // Display texts in the current NumberDisplay mode ("1,234", "1.234 million", "1.23457 E+6", ...).
    // Below 1000 the value is shown whole, or with up to two decimals when `onlyWholeNumbers` is false;
    // infinite and not-a-number values from 1000 on show "∞". Halves round away from zero, on the
    // decimal digits of the value (12.345 shows 12.35).
    std::string ToGuiText(bool onlyWholeNumbers) const;
    std::string GuiText() const { return ToGuiText(true); }
    std::string ToDollarText(bool wholeNumbers) const { return "$ " + ToGuiText(wholeNumbers); }
    std::string DollarText() const { return "$ " + ToGuiText(true); }

    // Names of 10^6, 10^9, ... 10^303: entry i names 10 to the power 3i + 6.
    static const std::array<std::string, 100> NumberNames;
    // The display mode used while no game state exists.
    static ::NumberDisplay NumberDisplay;
    // Where ToGuiText reads the running game's mode from (the player's number setting); set by the
    // game shell once a game state exists. When empty, CDouble::NumberDisplay is used.
    static std::function<::NumberDisplay()> DisplayModeSource;

    // `value`, or the largest finite double of its sign when it lies beyond (an infinity included);
    // NaN stays NaN. It runs after every operation of the hottest loops, where a result almost never
    // lies beyond: a branch that is always foreseen stays off a chain of sums, where a clamp (maxsd,
    // minsd) would lengthen it.
    static double Finite(double value) {
        constexpr double largest = std::numeric_limits<double>::max();
        if (std::fabs(value) > largest) [[unlikely]]
            return std::copysign(largest, value);
        return value;
    }

private:
    // `scaled` (below 1E+15 in magnitude) rounded to a whole number with exact halves toward zero: the
    // rounding of the record texts.
    static int64_t Hundredths(double scaled) {
        int64_t whole = static_cast<int64_t>(scaled);
        double rest = scaled - static_cast<double>(whole);
        // Branch-free: the comparison rules run in the game's hottest loops on unpredictable values.
        return whole + static_cast<int64_t>(rest > 0.5) - static_cast<int64_t>(rest < -0.5);
    }
    static bool EqualRecordTexts(const CDouble& a, const CDouble& b);

    double value_ = 0.0;
};

// Writes the general number text (test failure messages, debugging).
std::ostream& operator<<(std::ostream& out, const CDouble& value);

// General number texts and parsing shared by CDouble and the record format. None depends on the locale.
namespace NumberText {
// 15 significant digits of the exact binary value, halves away from zero (only a value that is exactly
// a half, such as 1000000000000005, rounds up as one: 0.3000000000000005 is held as 0.3000000000000000488
// and gives "0.3"), trailing zeros dropped, "." as decimal point, no grouping. Fixed notation from 0.0001 up
// to (not including) 1E+15, else "1.5E+15" / "1E-05"; "0" for zero (also -0); "Infinity", "-Infinity", "NaN".
std::string FromDouble(double value);
// The same rule (and the same fixed range) with 7 significant digits of the float: 0.7f gives "0.7".
std::string FromFloat(float value);
// Fixed notation with exactly `decimals` places after the point ("3.13" for 3.125f and 2), halves away
// from zero on the shortest decimal form of the value; no "-" when the rounded value is 0. Non-finite
// values give FromFloat's text.
std::string FixedFromFloat(float value, int decimals);
// Optional blanks (space, tab, line breaks) around an optional sign, digits with an optional "." and
// fraction, and an optional exponent ("E" or "e", sign, digits); or "NaN", "Infinity", "-Infinity".
// Magnitudes beyond the type's range read as its largest value, below it as 0. False when the text
// does not parse (then `out` is 0).
bool Parse(std::string_view text, double& out);
bool Parse(std::string_view text, float& out);
// `text` without the blanks (space, tab, line breaks) the number texts allow around them.
std::string_view TrimBlanks(std::string_view text);
}  // namespace NumberText
