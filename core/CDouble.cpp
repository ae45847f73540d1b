#include "core/CDouble.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string_view>
#include <type_traits>

namespace {

// A positive magnitude as decimal digits: digits[0].digits[1]digits[2]... x 10^exponent.
// No leading or trailing zeros; empty digits mean zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

void DropTrailingZeros(Decimal& d) {
    size_t end = d.digits.find_last_not_of('0');
    d.digits.resize(end == std::string::npos ? 0 : end + 1);
}

// The shortest digits that read back as `magnitude` (finite, >= 0). Rounding these digits, rather than
// the binary value, is what makes decimal halves round as a player expects: 12.345 is held as
// 12.3449999..., but its shortest form is 12.345, and 1000000000000005 is exactly that.
template <typename T>
Decimal ShortestDigits(T magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    char text[64];
    std::to_chars_result written =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const char* p = text;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    int exponent = 0;
    if (p < written.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    d.exponent = exponent;
    DropTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero (may be 0 or negative: then the
// value rounds to 0 or to one unit of the first dropped position).
void RoundDigits(Decimal& d, int keep) {
    int length = static_cast<int>(d.digits.size());
    if (keep >= length) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    DropTrailingZeros(d);
}

// Rounds to `decimals` places after the point.
void RoundToDecimals(Decimal& d, int decimals) {
    if (!d.digits.empty()) RoundDigits(d, d.exponent + 1 + decimals);
}

// Plain notation of a nonzero decimal: all its digits, no exponent.
std::string FixedText(const Decimal& d) {
    if (d.digits.empty()) return "0";
    int length = static_cast<int>(d.digits.size());
    int wholeDigits = d.exponent + 1;
    if (wholeDigits <= 0) {
        std::string text = "0.";
        text.append(static_cast<size_t>(-wholeDigits), '0');
        return text + d.digits;
    }
    if (wholeDigits >= length) return d.digits + std::string(static_cast<size_t>(wholeDigits - length), '0');
    return d.digits.substr(0, static_cast<size_t>(wholeDigits)) + "." +
           d.digits.substr(static_cast<size_t>(wholeDigits));
}

// The first `precision` significant digits (at most 17) of the exact binary value of `magnitude`
// (finite, > 0), halves away from zero. Two digits more, correctly rounded, decide it unless they read
// exactly "50": then the value lies at or within a hair of the halfway point, and only its full
// expansion (at most 767 significant digits) tells a true half, which goes up, from a value below it.
Decimal ExactDigits(double magnitude, int precision) {
    char text[800];
    auto digitsOf = [&](int significant) {
        std::to_chars_result written = std::to_chars(text, text + sizeof text, magnitude,
                                                     std::chars_format::scientific, significant - 1);
        Decimal d;
        const char* p = text;
        for (; p < written.ptr && *p != 'e'; ++p) {
            if (*p != '.') d.digits += *p;
        }
        std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, d.exponent);
        return d;
    };
    Decimal d = digitsOf(precision + 2);
    if (d.digits.compare(static_cast<size_t>(precision), 2, "50") == 0) d = digitsOf(767);
    RoundDigits(d, precision);
    return d;
}

// `units` / 10^decimals in fixed notation, trailing zeros dropped: "1234.5" for 123450 and 2. The
// exact text of a decimal of at most 15 significant digits, which is also the general number text of
// the double nearest to it (|units| below 1E+15).
std::string ScaledIntegerText(int64_t units, int decimals) {
    char digits[24];
    uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    int length = static_cast<int>(end - digits);
    // Sign, whole digits (or "0"), point and the decimals: at most 1 + 19 + 1 + 19 characters.
    char text[48];
    char* out = text;
    if (units < 0) *out++ = '-';
    int whole = length - decimals;
    if (whole <= 0) {
        *out++ = '0';
    } else {
        std::memcpy(out, digits, static_cast<size_t>(whole));
        out += whole;
    }
    // The decimals without their trailing zeros; no point when none is left.
    int last = length;
    while (last > std::max(whole, 0) && digits[last - 1] == '0')
        --last;
    if (decimals > 0 && last > whole) {
        *out++ = '.';
        for (int i = whole; i < 0; ++i)
            *out++ = '0';
        int from = std::max(whole, 0);
        std::memcpy(out, digits + from, static_cast<size_t>(last - from));
        out += last - from;
    }
    return std::string(text, out);
}

// GeneralText of a finite value that is not zero: ExactDigits, the notation and its text in one buffer,
// as every number a save writes with its full precision goes through it. False, writing nothing, where
// the digits need the full expansion (a tie at the last digit kept).
bool RoundedGeneralText(double value, int precision, std::string& out) {
    if (precision < 1 || precision > 17) return false;
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                                       std::chars_format::scientific, precision + 1);
    if (written.ec != std::errc()) return false;
    char digits[24];
    int count = 0;
    const char* p = text;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    if (p + 1 >= written.ptr) return false;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    if (count != precision + 2 || (digits[precision] == '5' && digits[precision + 1] == '0')) return false;
    // The first `precision` digits, halves away from zero.
    const bool up = digits[precision] >= '5';
    count = precision;
    if (up) {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    char line[48];
    char* at = line;
    if (value < 0) *at++ = '-';
    const int whole = exponent + 1;
    if (exponent < -4 || exponent >= 15) {  // "1.5E-05", "1.00000000000001E+15"
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            std::memcpy(at, digits + 1, static_cast<size_t>(count - 1));
            at += count - 1;
        }
        *at++ = 'E';
        *at++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *at++ = '0';
        at = std::to_chars(at, line + sizeof line, magnitude).ptr;
    } else if (whole <= 0) {
        *at++ = '0';
        *at++ = '.';
        for (int i = whole; i < 0; ++i)
            *at++ = '0';
        std::memcpy(at, digits, static_cast<size_t>(count));
        at += count;
    } else if (whole >= count) {
        std::memcpy(at, digits, static_cast<size_t>(count));
        at += count;
        for (int i = count; i < whole; ++i)
            *at++ = '0';
    } else {
        std::memcpy(at, digits, static_cast<size_t>(whole));
        at += whole;
        *at++ = '.';
        std::memcpy(at, digits + whole, static_cast<size_t>(count - whole));
        at += count - whole;
    }
    out.assign(line, at);
    return true;
}

template <typename T>
std::string GeneralText(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // Whole numbers of up to `precision` digits, most numbers of a record, are their own digits.
    if (std::fabs(value) < (precision >= 15 ? 1e15 : 1e7) && std::trunc(value) == value)
        return ScaledIntegerText(static_cast<int64_t>(value), 0);
    std::string text;
    if (RoundedGeneralText(static_cast<double>(value), precision, text)) return text;
    // A float converts to the double of exactly its value.
    Decimal d = ExactDigits(std::fabs(static_cast<double>(value)), precision);
    // Built by appending: assigning or adding the sign's literal here makes GCC 12 warn (-Wrestrict) of
    // an overlap that cannot happen.
    text.clear();
    if (value < 0) text += '-';
    if (d.exponent >= -4 && d.exponent < 15) return text.append(FixedText(d));
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    int exponent = d.exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (exponent < 0) exponent = -exponent;
    if (exponent < 10) text += '0';
    text += std::to_string(exponent);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T>
bool ParseNumber(std::string_view input, T& out) {
    out = 0;
    if (input.empty()) return false;
    if (input.size() == 1 && IsDigit(input[0])) {  // the commonest field of all: 0, or one digit
        out = static_cast<T>(input[0] - '0');
        return true;
    }
    // The commonest fields, a whole number or digits "." digits, with so few digits that the digits and
    // the power of ten dividing them are exact in T: one correctly rounded division gives the value
    // from_chars gives (the nearest T to the decimal).
    {
        constexpr bool isDouble = std::is_same_v<T, double>;
        constexpr size_t kDigits = isDouble ? 15 : 7;         // below 2^53 (2^24 for float)
        constexpr size_t kLargestPower = isDouble ? 22 : 10;  // 10^k exact in T
        const bool negative = input[0] == '-';
        size_t i = negative ? 1 : 0;
        int64_t digits = 0;
        size_t count = 0;
        size_t fraction = 0;
        bool point = false;
        for (; i < input.size(); ++i) {
            const char c = input[i];
            if (IsDigit(c)) {
                digits = digits * 10 + (c - '0');
                if (++count > kDigits) break;
                if (point) ++fraction;
            } else if (c == '.' && !point && count > 0) {
                point = true;
            } else {
                break;
            }
        }
        if (i == input.size() && count > 0 && count <= kDigits && !(point && fraction == 0) &&
            fraction <= kLargestPower) {
            static constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const T value =
                fraction == 0 ? static_cast<T>(digits) : static_cast<T>(digits) / kPowers[fraction];
            out = negative ? -value : value;
            return true;
        }
    }
    // The usual field: digits, or "-" and digits, to its end, which from_chars reads as the rule does.
    if (IsDigit(input[0]) || (input[0] == '-' && input.size() > 1 && IsDigit(input[1]))) {
        T value = 0;
        std::from_chars_result read = std::from_chars(input.data(), input.data() + input.size(), value);
        if (read.ec == std::errc() && read.ptr == input.data() + input.size()) {
            out = value;
            return true;
        }
    }
    std::string_view text = NumberText::TrimBlanks(input);
    if (text == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "+Infinity" || text == "-Infinity") {
        out = text[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t start = i;
    // Where the first nonzero digit sits relative to the point, to tell overflow from underflow.
    long firstNonzeroPower = 0;
    bool seenNonzero = false;
    long power = -1;
    size_t wholeDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++wholeDigits;
        ++i;
    }
    for (size_t j = start; j < i; ++j) {
        if (!seenNonzero && text[j] != '0') {
            seenNonzero = true;
            firstNonzeroPower = static_cast<long>(i - j) - 1;
        }
    }
    size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (!seenNonzero && text[i] != '0') {
                seenNonzero = true;
                firstNonzeroPower = power;
            }
            --power;
            ++fractionDigits;
            ++i;
        }
    }
    if (wholeDigits + fractionDigits == 0) return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return false;

    T value = 0;
    std::from_chars_result read = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // The 15-digit text of the largest double (1.79769313486232E+308) lies just above it; reading
        // such a text as the largest value keeps a huge amount finite instead of turning it infinite.
        value = firstNonzeroPower + exponent > 0 ? std::numeric_limits<T>::max() : T(0);
    } else if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// Whole-number rounding of the game: exact halves go to the even neighbour.
double RoundHalfEven(double value) {
    double whole = std::trunc(value);
    if (std::fabs(value - whole) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

// The display digits of a magnitude: 15 significant digits first, as every number text of the game.
Decimal DisplayDigits(double magnitude) {
    Decimal d = ShortestDigits(magnitude);
    RoundDigits(d, 15);
    return d;
}

}  // namespace

const std::array<std::string, 100> CDouble::NumberNames = {
    "million",
    "billion",
    "trillion",
    "quadrillion",
    "quintillion",
    "sextillion",
    "septillion",
    "octillion",
    "nonillion",
    "decillion",
    "undecillion",
    "duodecillion",
    "tredecillion",
    "quattuordecillion",
    "quindecillion",
    "sexdecillion",
    "septendecillion",
    "octodecillion",
    "novemdecillion",
    "vigintillion",
    "unvigintillion",
    "duovigintillion",
    "trevigintillion",
    "quattuorvigintillion",
    "quinvigintillion",
    "sexvigintillion",
    "septenvigintillion",
    "octovigintillion",
    "novemvigintillion",
    "trigintillion",
    "untrigintillion",
    "duotrigintillion",
    "trestrigintillion",
    "quattuortrigintillion",
    "quinquatrigintillion",
    "sestrigintillion",
    "septentrigintillion",
    "octotrigintillion",
    "noventrigintillion",
    "quadragintillion",
    "unquadragintillion",
    "duoquadragintillion",
    "trequadragintillion",
    "quattuorquadragintillion",
    "quinquadragintillion",
    "sexquadragintillion",
    "septquadragintillion",
    "octoquadragintillion",
    "novemquadragintillion",
    "quinquagintillion",
    "unquinquagintillion",
    "duoquinquagintillion",
    "trequinquagintillion",
    "quattuorquinquagintillion",
    "quinquinquagintillion",
    "sexquinquagintillion",
    "septquinquagintillion",
    "octoquinquagintillion",
    "novemquinquagintillion",
    "sexagintillion",
    "unsexagintillion",
    "duosexagintillion",
    "tresexagintillion",
    "quattuorsexagintillion",
    "quinsexagintillion",
    "sexsexagintillion",
    "septsexagintillion",
    "octosexagintillion",
    "novemsexagintillion",
    "septuagintillion",
    "unseptuagintillion",
    "duoseptuagintillion",
    "treseptuagintillion",
    "quattuorseptuagintillion",
    "quinseptuagintillion",
    "sexseptuagintillion",
    "septseptuagintillion",
    "octoseptuagintillion",
    "novemseptuagintillion",
    "octogintillion",
    "unoctogintillion",
    "duooctogintillion",
    "treoctogintillion",
    "quattuoroctogintillion",
    "quinoctogintillion",
    "sexoctogintillion",
    "septoctogintillion",
    "octooctogintillion",
    "novemoctogintillion",
    "nonagintillion",
    "unnonagintillion",
    "duononagintillion",
    "trenonagintillion",
    "quattuornonagintillion",
    "quinnonagintillion",
    "sexnonagintillion",
    "septnonagintillion",
    "octononagintillion",
    "novemnonagintillion",
    "centillion",
};

::NumberDisplay CDouble::NumberDisplay = ::NumberDisplay::Suffix;
std::function<::NumberDisplay()> CDouble::DisplayModeSource;

CDouble::CDouble(const std::string& text) {
    NumberText::Parse(text, value_);
}

bool CDouble::EqualRecordTexts(const CDouble& a, const CDouble& b) {
    return a.Serialize(2) == b.Serialize(2);
}

CDouble CDouble::Floor() {
    value_ = std::floor(value_);
    return *this;
}

CDouble CDouble::Ceile() {
    value_ = std::ceil(value_);
    return *this;
}

void CDouble::Round() {
    value_ = RoundHalfEven(value_);
}

CDouble CDouble::Floored() const {
    return CDouble(std::floor(value_));
}
CDouble CDouble::Ceiled() const {
    return CDouble(std::ceil(value_));
}
CDouble CDouble::Rounded() const {
    return CDouble(RoundHalfEven(value_));
}

int32_t CDouble::ToInt(bool round) const {
    double whole = round ? RoundHalfEven(value_) : std::trunc(value_);
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (whole < -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

int64_t CDouble::ToLong(bool round) const {
    double whole = round ? RoundHalfEven(value_) : std::trunc(value_);
    if (std::isnan(whole)) return 0;
    if (whole >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (whole < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

float CDouble::ToFloat() const {
    // Beyond the float range the value stays the largest float of its sign instead of turning infinite.
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (value_ >= largest) return std::numeric_limits<float>::max();
    if (value_ <= -largest) return std::numeric_limits<float>::lowest();
    return static_cast<float>(value_);
}

std::string CDouble::Serialize(int digits) const {
    if (digits <= 0) return NumberText::FromDouble(value_);
    double factor = 1.0;
    for (int i = 0; i < digits; ++i)
        factor *= 10.0;
    double scaled = value_ * factor;
    double rounded = value_;
    // Past about 1E+306 the scaled value overflows; such a value has no decimals to round anyway, and
    // writing it as "Infinity" would lose it.
    if (std::isfinite(scaled) || !std::isfinite(value_)) {
        double whole = std::trunc(scaled);
        double rest = scaled - whole;
        if (rest > 0.5) whole += 1.0;
        if (rest < -0.5) whole -= 1.0;
        rounded = whole / factor;
        if (rounded > -0.01 && rounded < 0.01) return "";
        // The usual case: the rounded value is a decimal of at most 15 digits, written as it is.
        if (std::fabs(whole) < 1e15) return ScaledIntegerText(static_cast<int64_t>(whole), digits);
    }
    if (rounded > -0.01 && rounded < 0.01) return "";
    return NumberText::FromDouble(rounded);
}

std::string CDouble::ToString() const {
    return NumberText::FromDouble(value_);
}

std::string CDouble::ToGuiText(bool onlyWholeNumbers) const {
    ::NumberDisplay mode = DisplayModeSource ? DisplayModeSource() : NumberDisplay;
    double magnitude = std::fabs(value_);
    std::string sign = value_ < 0 ? "-" : "";

    if (magnitude < 1000) {
        Decimal d = DisplayDigits(magnitude);
        RoundToDecimals(d, onlyWholeNumbers ? 0 : 2);
        return sign + FixedText(d);
    }
    if (!std::isfinite(magnitude)) return "\u221E";

    Decimal whole = DisplayDigits(magnitude);
    RoundToDecimals(whole, 0);
    int count = whole.exponent + 1;
    std::string digits = whole.digits;
    digits.resize(static_cast<size_t>(count), '0');
    int leading = count % 3 == 0 ? 3 : count % 3;
    std::string head = digits.substr(0, static_cast<size_t>(leading));
    std::string next = digits.substr(static_cast<size_t>(leading), 3);
    if (count <= 6) return sign + head + "," + next;

    if (mode == ::NumberDisplay::Scientfific) {
        Decimal d = DisplayDigits(magnitude);
        RoundDigits(d, 6);
        std::string six = d.digits;
        six.resize(6, '0');
        return sign + six.substr(0, 1) + "." + six.substr(1) + " E+" + std::to_string(d.exponent);
    }
    int group = (count - 1) / 3;
    if (mode == ::NumberDisplay::Engineering || group >= 102) {
        return sign + head + "." + next + " E+" + std::to_string(3 * group);
    }
    return sign + head + "." + next + " " + NumberNames[static_cast<size_t>(group - 2)];
}

std::ostream& operator<<(std::ostream& out, const CDouble& value) {
    return out << value.ToString();
}

namespace NumberText {

std::string FromDouble(double value) {
    return GeneralText(value, 15);
}
std::string FromFloat(float value) {
    return GeneralText(value, 7);
}
std::string FixedFromFloat(float value, int decimals) {
    if (!std::isfinite(value)) return FromFloat(value);
    decimals = std::max(decimals, 0);
    Decimal d = ShortestDigits(std::fabs(value));
    RoundToDecimals(d, decimals);
    std::string text = FixedText(d);
    size_t point = text.find('.');
    size_t written = point == std::string::npos ? 0 : text.size() - point - 1;
    if (decimals > 0 && point == std::string::npos) text += '.';
    text.append(static_cast<size_t>(decimals) - written, '0');
    return (value < 0 && !d.digits.empty() ? "-" : "") + text;
}
bool Parse(std::string_view text, double& out) {
    return ParseNumber(text, out);
}
bool Parse(std::string_view text, float& out) {
    return ParseNumber(text, out);
}

std::string_view TrimBlanks(std::string_view text) {
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace NumberText
