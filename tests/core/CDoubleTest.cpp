/*
 * Checks how CDouble compares, calculates, rounds, converts to integers and floats and turns into
 * text, along with the NumberText and Conv helpers that write and read such texts. Many tests are
 * tables: a row holds an input with its expected results, and a loop runs it through the real
 * operators with a trace naming the row. Three texts are kept apart: the general one with 15
 * significant digits, the record one rounded to a number of decimals, and the display one for
 * players. The display mode is static state and the locale belongs to the process, so tests that
 * touch them hold a guard object that resets them on destruction.
 */
#include "core/CDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Conv.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN differs from itself under the built-in ==, so the tables use it only where the expected
// result is a flag, an integer or a text. Where the result itself is NaN, the tests ask std::isnan
// instead.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets the display mode for one test and puts the defaults back afterwards.
class DisplayMode {
public:
    explicit DisplayMode(NumberDisplay mode) {
        // A source that is set wins over NumberDisplay, so without clearing it the mode asked for
        // could have no effect.
        CDouble::DisplayModeSource = nullptr;
        CDouble::NumberDisplay = mode;
    }
    // Goes back to fixed defaults, not to the values found at construction. Two guards must
    // therefore not overlap: the end of the inner one would leave the outer one's test in Suffix
    // mode.
    ~DisplayMode() {
        CDouble::DisplayModeSource = nullptr;
        CDouble::NumberDisplay = NumberDisplay::Suffix;
    }
};

}  // namespace

// --- comparisons ---

struct CompareCase {
    // Each operator has its own expected flag because none can be derived from school rules here.
    // For 0.004 against 0 both equal and greater are true, since == sees 0.00 on both sides while
    // > sees the full doubles.
    double a;
    double b;
    bool equal;
    bool greater;
    bool less;
    bool greaterOrEqual;
    // In the rows below this is the opposite of greater, not "less or equal". That is why NaN
    // against 1 expects true although it is neither less nor equal.
    bool lessOrEqual;
    // Greater is decided first, then equality, and what is left gives -1. So 1.004 against 1.001
    // gives 1 although the two are equal by ==, while 1.001 against 1.004 gives 0. Swapping the
    // arguments does not simply flip the sign.
    int compare;
};

TEST(CDouble, ComparesByTheRulesOfEachOperator) {
    const CompareCase cases[] = {
        // == looks at two decimals, > and < at the doubles.
        {0.004, 0, true, true, false, true, false, 1},
        {0, 0.004, true, false, true, true, true, 0},
        {-0.004, 0.004, true, false, true, true, true, 0},
        {0.005, 0, true, true, false, true, false, 1},  // 0.5 hundredths rounds toward zero
        {0.006, 0.01, true, false, true, true, true, 0},
        // >= and <= are not mirror images: 1.001 >= 1.004 but not 1.004 <= 1.001.
        {1.001, 1.004, true, false, true, true, true, 0},
        {1.004, 1.001, true, true, false, true, false, 1},
        {1, 2, false, false, true, false, true, -1},
        {2, 1, false, true, false, true, false, 1},
        {-1.5, -1.5, true, false, false, true, true, 0},
        // Beyond 15 digits the texts decide: both are "1E+20".
        {1e20, 1e20 + 16384, true, false, true, true, true, 0},
        {1e20, 2e20, false, false, true, false, true, -1},
        // Infinite and not-a-number values compare by their texts too.
        {kInf, kInf, true, false, false, true, true, 0},
        {kInf, -kInf, false, true, false, true, false, 1},
        {kNaN, kNaN, true, false, false, true, true, 0},
        {kNaN, 1, false, false, false, false, true, -1},
    };
    for (const CompareCase& c : cases) {
        CDouble a(c.a);
        CDouble b(c.b);
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(a == b, c.equal);
        // != has to be the exact opposite of ==, also for NaN against NaN, where the built-in !=
        // would give true and this one gives false.
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a >= b, c.greaterOrEqual);
        EXPECT_EQ(a <= b, c.lessOrEqual);
        EXPECT_EQ(CDouble::Compare(a, b), c.compare);
    }
}

TEST(CDouble, EqualityAgreesWithTheRecordTexts) {
    // The fast path of == must give exactly what comparing Serialize(2) gives, also at rounding edges.
    std::vector<double> values = {0,
                                  0.004,
                                  0.005,
                                  0.0051,
                                  -0.005,
                                  -0.0051,
                                  0.375,
                                  0.37,
                                  1.005,
                                  1,
                                  1234567.891,
                                  1234567.89,
                                  0.1 + 0.2,
                                  0.3,
                                  1e13,
                                  1e13 + 0.01,
                                  99999999999999.99,
                                  1e15,
                                  1e15 + 0.25,
                                  1e300,
                                  1e307,
                                  -1e307,
                                  kInf,
                                  -kInf,
                                  kNaN};
    // Runs each value against itself and each pair in both orders, so a shortcut that treats its
    // two sides differently shows up. For example 0.375 and 0.37 must be equal, both writing
    // "0.37", while 0.005 and 0.0051 must differ, as they write "" and "0.01".
    for (double a : values) {
        for (double b : values) {
            SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
            EXPECT_EQ(CDouble(a) == CDouble(b), CDouble(a).Serialize(2) == CDouble(b).Serialize(2));
        }
    }
}

TEST(CDouble, ComparesWithPlainNumbers) {
    CDouble money(12.5);
    EXPECT_TRUE(money > 12);
    // The plain number stands on the left on purpose: C++ does not convert the left operand for a
    // member operator, so a < that is a member of CDouble would not serve this line.
    EXPECT_TRUE(12 < money);
    EXPECT_TRUE(money == 12.504);
    EXPECT_TRUE(CDouble(0.001) == 0);
}

// --- arithmetic ---

TEST(CDouble, ArithmeticMakesNewValuesAndLeavesOperandsAlone) {
    // 1.5 and 2 and all results computed from them are exact in binary, so the checks can demand
    // exact equality without a tolerance.
    CDouble a(1.5);
    CDouble b(2);
    EXPECT_EQ((a + b).Value(), 3.5);
    EXPECT_EQ((a - b).Value(), -0.5);
    EXPECT_EQ((a * b).Value(), 3.0);
    EXPECT_EQ((a / b).Value(), 0.75);
    EXPECT_EQ(a.Value(), 1.5);
    EXPECT_EQ(b.Value(), 2.0);

    CDouble copy = a;
    a += b;
    EXPECT_EQ(a.Value(), 3.5);
    EXPECT_EQ(copy.Value(), 1.5);  // a value, not a shared object

    CDouble counter(5);
    // Postfix ++ hands back the value before the step, 5, while the counter moves on to 6. Prefix
    // -- hands back the value after its step, so it gives 5 again.
    CDouble before = counter++;
    EXPECT_EQ(before.Value(), 5.0);
    EXPECT_EQ(counter.Value(), 6.0);
    EXPECT_EQ((--counter).Value(), 5.0);
    EXPECT_EQ((-counter).Value(), -5.0);
}

TEST(CDouble, ArithmeticStopsAtTheLargestFiniteValue) {
    constexpr double largest = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        // Holds the finished result, because the rows differ in the operator used. The
        // calculations therefore run while the table is built, before the loop sets its first
        // trace.
        CDouble result;
        double expected;
    };
    // Shared by many rows. Those that change their operand, with ++, -- or +=, work on a temporary
    // copy so that these two keep their values.
    CDouble top(largest);
    CDouble bottom(-largest);
    // Near the largest double its neighbours lie about 2E+292 apart, so adding 1 is lost in
    // rounding and gives the same value again. Doubling it or dividing it by 0.5 does overflow,
    // and there the result must be held at the limit with its sign.
    const Case cases[] = {
        {"sum", top + top, largest},
        {"sum of negatives", bottom + bottom, -largest},
        {"difference", top - bottom, largest},
        {"product", top * CDouble(2), largest},
        {"negative product", top * CDouble(-1.5), -largest},
        {"quotient", top / CDouble(0.5), largest},
        {"increment", ++CDouble(top), largest},
        {"decrement", --CDouble(bottom), -largest},
        {"compound sum", CDouble(top) += top, largest},
        // An infinity held from elsewhere becomes finite at the next operation.
        {"infinity plus 1", CDouble(kInf) + CDouble(1), largest},
        {"minus infinity times 2", CDouble(-kInf) * CDouble(2), -largest},
        // Finite results are left exactly as they are, the largest value itself included.
        {"largest plus 1", top + CDouble(1), largest},
        {"largest minus itself", top - top, 0},
        {"ordinary sum", CDouble(1e300) + CDouble(1e300), 2e300},
        {"tiny quotient", CDouble(1e-300) / CDouble(1e300), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.Value(), c.expected);
    }
    // Not a number stays not a number; it is for the readers and the writer to keep it out of a save.
    EXPECT_TRUE(std::isnan((CDouble(kNaN) + CDouble(1)).Value()));
}

TEST(CDouble, RefusesOnlyAnExactZeroDivisor) {
    EXPECT_THROW(CDouble(5) / CDouble(0), DivideByZeroError);
    // Minus zero compares equal to zero in IEEE arithmetic, so it has to be refused in the same
    // way.
    EXPECT_THROW(CDouble(5) / CDouble(-0.0), DivideByZeroError);
    CDouble value(5);
    // The divisor must be checked before the value is changed: after the exception the value still
    // has to be 5.
    EXPECT_THROW(value /= 0, DivideByZeroError);
    EXPECT_EQ(value.Value(), 5.0);
    // 0.001 equals 0 by ==, but it is a valid divisor.
    EXPECT_DOUBLE_EQ((CDouble(5) / CDouble(0.001)).Value(), 5000.0);
    EXPECT_EQ((CDouble(0) / CDouble(3)).Value(), 0.0);
}

// --- rounding and conversions ---

struct RoundCase {
    double value;
    // Floor goes toward minus infinity and ceil toward plus infinity, so -2.5 gives -3 and -2.
    // Neither is the cut toward zero that ToInt(false) makes, where -2.7 becomes -2.
    double floored;
    double ceiled;
    double rounded;
};

TEST(CDouble, RoundsWholeNumbersWithHalvesToEven) {
    const RoundCase cases[] = {
        {2.5, 2, 3, 2}, {3.5, 3, 4, 4},         {-2.5, -3, -2, -2}, {-3.5, -4, -3, -4},
        {2.6, 2, 3, 3}, {-2.6, -3, -2, -3},     {4.2, 4, 5, 4},     {0.5, 0, 1, 0},
        {1.5, 1, 2, 2}, {-0.4, -1, -0.0, -0.0}, {7, 7, 7, 7},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.value);
        CDouble value(c.value);
        EXPECT_EQ(value.Floored().Value(), c.floored);
        // For -0.4 the row expects minus zero here and after rounding. Doubles compare 0.0 and
        // -0.0 as equal, so the check is met by either sign.
        EXPECT_EQ(value.Ceiled().Value(), c.ceiled);
        EXPECT_EQ(value.Rounded().Value(), c.rounded);
        EXPECT_EQ(value.Value(), c.value);  // the -ed forms leave the value alone

        // Floor and Ceile change the object and also return the result, so both are checked. Each
        // operation gets a fresh object, since a value that is already whole would make the next
        // one do nothing.
        CDouble floor(c.value);
        EXPECT_EQ(floor.Floor().Value(), c.floored);
        EXPECT_EQ(floor.Value(), c.floored);
        CDouble ceil(c.value);
        EXPECT_EQ(ceil.Ceile().Value(), c.ceiled);
        EXPECT_EQ(ceil.Value(), c.ceiled);
        CDouble round(c.value);
        round.Round();
        EXPECT_EQ(round.Value(), c.rounded);
    }
}

struct IntegerCase {
    double value;
    // The flag given to ToInt and ToLong picks the way: false cuts toward zero, true rounds with
    // halves to even. So 2.5 gives 2 both ways, and -3.5 gives -3 cut and -4 rounded.
    int32_t truncated;
    int32_t rounded;
    int64_t longTruncated;
    int64_t longRounded;
};

TEST(CDouble, ConvertsToIntegersWithinTheirLimits) {
    // Casting a double outside the target's range is undefined in C++, so values must be held at
    // the limits before the cast. 3e9 shows the two widths apart: it stops at the int limit but
    // passes unchanged as a long. NaN has no nearest limit and gives 0.
    constexpr int32_t intMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t intMin = std::numeric_limits<int32_t>::min();
    // This limit, 2^63 - 1, has no exact double and becomes 2^63 when converted to one. The row
    // 9223372036854775808.0 is exactly 2^63, so a range check that only asks for "greater than the
    // converted limit" would let it through to an undefined cast.
    constexpr int64_t longMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t longMin = std::numeric_limits<int64_t>::min();
    const IntegerCase cases[] = {
        {2.7, 2, 3, 2, 3},
        {-2.7, -2, -3, -2, -3},
        {2.5, 2, 2, 2, 2},
        {-3.5, -3, -4, -3, -4},
        {3e9, intMax, intMax, 3000000000, 3000000000},
        {2147483647.0, intMax, intMax, 2147483647, 2147483647},
        {2147483646.5, 2147483646, 2147483646, 2147483646, 2147483646},
        {-2147483648.0, intMin, intMin, -2147483648LL, -2147483648LL},
        {-2147483649.0, intMin, intMin, -2147483649LL, -2147483649LL},
        {-3e9, intMin, intMin, -3000000000, -3000000000},
        {1e19, intMax, intMax, longMax, longMax},
        {9223372036854775808.0, intMax, intMax, longMax, longMax},
        {-9223372036854775808.0, intMin, intMin, longMin, longMin},
        {-1e19, intMin, intMin, longMin, longMin},
        {kInf, intMax, intMax, longMax, longMax},
        {-kInf, intMin, intMin, longMin, longMin},
        {kNaN, 0, 0, 0, 0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.value);
        CDouble value(c.value);
        EXPECT_EQ(value.ToInt(false), c.truncated);
        EXPECT_EQ(value.ToInt(true), c.rounded);
        EXPECT_EQ(value.ToLong(false), c.longTruncated);
        EXPECT_EQ(value.ToLong(true), c.longRounded);
    }
}

TEST(CDouble, ConvertsToFloatWithoutTurningInfinite) {
    constexpr float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(CDouble(0.1).ToFloat(), 0.1f);
    // This double is exactly the largest float and must pass unchanged. Anything of larger size,
    // infinity included, is held at that value with its sign, because plain narrowing of 1e39
    // would give infinity.
    EXPECT_EQ(CDouble(3.4028234663852886e38).ToFloat(), largest);
    EXPECT_EQ(CDouble(1e39).ToFloat(), largest);
    EXPECT_EQ(CDouble(kInf).ToFloat(), largest);
    EXPECT_EQ(CDouble(-1e39).ToFloat(), -largest);
}

// --- number texts ---

struct TextCase {
    // Shared by the tests of the general text and of the two-decimal record text, which expect
    // different texts for the same value: 0 is "0" in one and empty in the other.
    double value;
    const char* text;
};

TEST(CDouble, WritesTheGeneralNumberText) {
    // After rounding to 15 digits, decimal exponents from -4 to 14 are written in fixed notation
    // and the others with E, a sign and at least two exponent digits. So 0.0001 stays as it is and
    // 0.00001 becomes "1E-05". Trailing zeros are dropped.
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},  // 15 digits, not the 17 of the shortest form
        {1234567.89, "1234567.89"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.000015, "-1.5E-05"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},  // the rounded value decides the notation
        {1e15, "1E+15"},
        {1000000000000005, "1.00000000000001E+15"},  // an exact half goes away from zero
        {1000000000000004, "1E+15"},
        {100000000000000.5, "100000000000001"},  // the same in fixed notation
        {0.99999999999999994, "1"},              // rounding carries through every digit
        // The digits of the value held, not of its shortest decimal form, are rounded: once, not twice.
        {0.3000000000000005, "0.3"},                        // 0.30000000000000004884...
        {9.351451683592565E+130, "9.35145168359256E+130"},  // ...5647..E+130
        {5E-324, "4.94065645841247E-324"},                  // the smallest double
        {11476287.34636415, "11476287.3463641"},            // a hair below the half
        {455553.2687650735, "455553.268765074"},            // a hair above it
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {kNaN, "NaN"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::FromDouble(c.value), c.text);
        EXPECT_EQ(CDouble(c.value).ToString(), c.text);
        // Zero decimals means that no decimal rounding takes place, not rounding to a whole
        // number, so this must match the general text, including "0" for zero.
        EXPECT_EQ(CDouble(c.value).Serialize(0), c.text);
    }
}

// Whole numbers and two-decimal record texts take a short way; it must give the general rule's text.
TEST(CDouble, ShortWaysGiveTheGeneralText) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated. The ASSERT
    // forms stop at the first bad number instead of reporting thousands.
    std::mt19937_64 generator(42);
    for (int i = 0; i < 20000; ++i) {
        // Draws the number of digits first, 1 to 15, and then a number below that power of ten.
        // Drawing straight from the full range would yield almost only long numbers, and short
        // ones would hardly be tried.
        int64_t limit = 1;
        for (int digits = static_cast<int>(generator() % 15) + 1; digits > 0; --digits)
            limit *= 10;
        int64_t hundredths = static_cast<int64_t>(generator() % static_cast<uint64_t>(limit));
        if (generator() % 2 == 0) hundredths = -hundredths;
        double value = static_cast<double>(hundredths) / 100.0;
        // Leaves out zero, the one drawn number this small, because its record text is empty while
        // its general text is "0".
        if (std::fabs(value) < 0.01) continue;
        SCOPED_TRACE(hundredths);
        // Below a hundredth's rounding the value is its own two-decimal rounding.
        ASSERT_EQ(CDouble(value).Serialize(2), NumberText::FromDouble(value));
        // A whole number against the same number written as a long, and read back.
        double whole = static_cast<double>(hundredths);
        std::string text = NumberText::FromDouble(whole);
        // From 1e15 on the general text changes to E notation, which std::to_string does not write
        // for an integer. The numbers drawn reach at most 999999999999999, so they stay in fixed
        // notation.
        if (std::fabs(whole) < 1e15) {
            ASSERT_EQ(text, std::to_string(hundredths));
        }
        double back = 0;
        ASSERT_TRUE(NumberText::Parse(text, back));
        // Exact equality is right here: a whole number of at most 15 digits is held exactly by a
        // double and loses nothing in a 15-digit text.
        ASSERT_EQ(back, whole);
    }
    EXPECT_EQ(NumberText::FromFloat(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::FromFloat(-16.0f), "-16");
}

TEST(CDouble, WritesFloatsWithSevenDigits) {
    // Digits beyond the seventh are rounded away, but a longer number is still written in fixed
    // notation. 123456789.0f is held as 123456792, which rounds to 1234568 in seven digits and is
    // filled up to "123456800".
    const std::pair<float, const char*> cases[] = {
        {0.7f, "0.7"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {0.5f, "0.5"},
        {123456789.0f, "123456800"},
        {1e20f, "1E+20"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},  // 3.4028234663852886E+38 exactly
        {8.1808285e-09f, "8.180828E-09"},  // held as 8.18082846e-09: below the half its short form shows
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::FromFloat(value), text);
    }
}

TEST(CDouble, WritesFloatsWithAFixedNumberOfDecimals) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // Unlike the general text, this one pads with zeros and stays in fixed notation, so 37.5 gives
    // "37.50". -2.675f is held as about -2.67499995, just short of the half, yet "-2.68" is
    // expected: the rounding has to start from the float's short decimal form, not from the held
    // value.
    const Case cases[] = {
        {3.125f, 2, "3.13"},  // a decimal half rounds away from zero
        {37.5f, 2, "37.50"},
        {0.0f, 2, "0.00"},
        {99.9995f, 2, "100.00"},  // the carry reaches a new leading digit
        {-2.675f, 2, "-2.68"},
        {-0.004f, 2, "0.00"},  // rounds to zero: no minus sign
        {1234567.0f, 0, "1234567"},
        {0.00001f, 3, "0.000"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FixedFromFloat(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(CDouble, WritesRecordTextsAtTwoDecimals) {
    // Whatever rounds to zero is written as an empty text. Halves go toward zero here, 37.5
    // hundredths giving 37, whereas display texts and FixedFromFloat send them away from zero.
    // Values too large to scale by 100 must skip the scaling, as they would become infinite.
    const TextCase cases[] = {
        {0, ""},
        {0.004, ""},
        {-0.004, ""},
        {0.005, ""},
        {-0.005, ""},
        {0.0051, "0.01"},
        {0.01, "0.01"},
        {-0.01, "-0.01"},
        {0.375, "0.37"},  // exact halves go toward zero
        {0.875, "0.87"},
        {-0.375, "-0.37"},
        {1.005, "1"},  // 100.49999... hundredths
        {2.5, "2.5"},
        {1234567.891, "1234567.89"},
        {1e15, "1E+15"},
        {1e307, "1E+307"},  // would overflow when scaled by 100
        {-1e307, "-1E+307"},
        {kInf, "Infinity"},
        {kNaN, "NaN"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDouble(c.value).Serialize(2), c.text);
    }
    // Three decimals scale by 1000: 0.0375 becomes 37.5 thousandths, and the half goes toward zero
    // to 37.
    EXPECT_EQ(CDouble(0.0375).Serialize(3), "0.037");
    EXPECT_EQ(CDouble(0.004).Serialize(0), "0.004");
}

struct ParseCase {
    const char* text;
    bool parses;
    // Applies to refused texts as well: Parse then has to store 0, so a caller who ignores its
    // answer still gets a defined number.
    double value;
};

TEST(CDouble, ParsesNumberTexts) {
    // Sizes beyond the range give the largest finite double. The general text of that double needs
    // this too: cut to 15 digits it reads 1.79769313486232E+308, slightly more than the
    // 1.7976931348623157E+308 it came from. Only the words the writer itself uses are taken for
    // special values, so "inf" and "nan" are refused.
    const ParseCase cases[] = {
        {"12.5", true, 12.5},
        {"  12.5\t", true, 12.5},
        {"-3", true, -3},
        {"+4", true, 4},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1E+15", true, 1e15},
        {"1e-05", true, 1e-05},
        {"2.5E3", true, 2500},
        {"1e400", true, std::numeric_limits<double>::max()},
        {"-1e400", true, -std::numeric_limits<double>::max()},
        {"1.79769313486232E+308", true, std::numeric_limits<double>::max()},
        {"1e-400", true, 0},
        {"Infinity", true, kInf},
        {"-Infinity", true, -kInf},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1,5", false, 0},
        {"1.2.3", false, 0},
        {"1 2", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"--1", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {"1e+", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"nan", false, 0},
        {"1.e5", true, 1e5},
        {"007", true, 7},
        {"12abc", false, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value no row expects, so a Parse that leaves it untouched on failure is
        // noticed.
        double value = -1;
        EXPECT_EQ(NumberText::Parse(c.text, value), c.parses);
        EXPECT_EQ(value, c.value);
        // The constructor from text has no way to report failure and yields 0, so bad text and "0"
        // look alike to its caller.
        EXPECT_EQ(CDouble(std::string(c.text)).Value(), c.value);
    }
    double nan = 0;
    EXPECT_TRUE(NumberText::Parse("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

// Whole numbers and short decimals are read without the library's conversion: each must give the very
// value (bits and sign) that std::from_chars gives, in double and in float.
TEST(CDouble, ShortNumberTextsReadAsTheLibraryReadsThem) {
    // The fixed texts sit at the edges of a short way. 16777217 is 2^24 + 1, the first whole
    // number a float cannot hold, "-0" must keep its sign, and the leading zeros of the last text
    // must not count as significant digits.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.0",
                                      "-0.0",
                                      "7",
                                      "-7",
                                      "0.1",
                                      "0.3",
                                      "2.675",
                                      "1.005",
                                      "-1.5",
                                      "123.456",
                                      "9.999999",
                                      "999999999999999",
                                      "99999999999999.9",
                                      "0.000000000000001",
                                      "1.000000000000005",
                                      "4503599627370497",
                                      "16777217",
                                      "0.1000000",
                                      "3.4028235",
                                      "1.17549435",
                                      "0000000000000000001.5"};
    std::mt19937_64 random(20261219);
    for (int i = 0; i < 20000; ++i) {
        // Gives 1 to 9 digits before the point, as the loop below includes its upper bound, and 0
        // to 16 after it. With up to 25 digits the texts fall on both sides of what a double can
        // hold exactly.
        const int whole = static_cast<int>(random() % 9);
        const int fraction = static_cast<int>(random() % 17);
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d <= whole; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (fraction > 0) {
            text += '.';
            for (int d = 0; d < fraction; ++d)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        // std::from_chars ignores the locale and accepts neither leading spaces nor a plus sign,
        // so the texts above contain neither.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double value = -1;
        ASSERT_TRUE(NumberText::Parse(text, value)) << text;
        // Compares the bits because == would accept 0 for -0.
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << text;
        float expectedFloat = 0;
        // Read from the text again instead of narrowing the double: rounding first to double and
        // then to float can differ in the last bit from rounding once.
        std::from_chars(text.data(), text.data() + text.size(), expectedFloat);
        float single = -1;
        ASSERT_TRUE(NumberText::Parse(text, single)) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(single), std::bit_cast<uint32_t>(expectedFloat)) << text;
    }
}

TEST(CDouble, EveryGeneralTextParsesBack) {
    const double values[] = {0,
                             1,
                             -2.5,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             1234567.891,
                             1e15,
                             1000000000000005,
                             1e-5,
                             -1.5e-7,
                             1e100,
                             1e-300,
                             1e308,
                             std::numeric_limits<double>::max(),
                             6.02214076e23,
                             0.0001,
                             999999999999999.9,
                             kInf,
                             -kInf};
    for (double value : values) {
        std::string text = NumberText::FromDouble(value);
        double back = 0;
        ASSERT_TRUE(NumberText::Parse(text, back)) << text;
        // Compares the texts and not the values, since 15 digits do not keep every bit. 0.1 + 0.2
        // writes "0.3" and reads back as the slightly smaller 0.3, which writes "0.3" again, so
        // repeated writing and reading does not drift.
        EXPECT_EQ(NumberText::FromDouble(back), text);
    }
    for (float value : {0.7f, 1.0f / 3.0f, 1e20f, std::numeric_limits<float>::max()}) {
        float back = 0;
        ASSERT_TRUE(NumberText::Parse(NumberText::FromFloat(value), back));
        EXPECT_EQ(NumberText::FromFloat(back), NumberText::FromFloat(value));
    }
}

// --- display texts ---

struct GuiCase {
    double value;
    // Matters only below 1000, where false allows up to two decimals. From 1000 on the value is
    // shown without its fraction or with the digits of its notation, so 1234.5 with false still
    // gives "1,235".
    bool whole;
    NumberDisplay mode;
    const char* text;
};

TEST(CDouble, ShowsDisplayTexts) {
    constexpr NumberDisplay suffix = NumberDisplay::Suffix;
    constexpr NumberDisplay scientific = NumberDisplay::Scientfific;
    constexpr NumberDisplay engineering = NumberDisplay::Engineering;
    // The value is rounded before its size is judged, so 999999.6 counts as a million. From there
    // on the exponent is brought down to a multiple of three: 12345678901 has exponent 10, taken
    // as 9, which leaves 12, then the cut digits 345, then "billion". Scientific mode rounds to
    // six digits instead, so 9999995 carries over to "1.00000 E+7".
    const GuiCase cases[] = {
        // Below 1000: whole, or up to two decimals, halves away from zero on the decimal digits.
        {0, true, suffix, "0"},
        {12.345, false, suffix, "12.35"},
        {12.5, false, suffix, "12.5"},
        {3, false, suffix, "3"},
        {0.004, false, suffix, "0"},
        {0.005, false, suffix, "0.01"},
        {2.5, true, suffix, "3"},
        {-2.5, true, suffix, "-3"},
        {999.6, true, suffix, "1000"},
        {999.994, false, suffix, "999.99"},
        {999.995, false, suffix, "1000"},
        {-12.345, false, scientific, "-12.35"},
        // Up to six digits: grouped, whatever the mode.
        {1000, true, suffix, "1,000"},
        {1234.5, true, suffix, "1,235"},
        {1234.5, false, engineering, "1,235"},
        {-1500, true, suffix, "-1,500"},
        {12345, true, scientific, "12,345"},
        {-123456, true, engineering, "-123,456"},
        {999999.4, true, suffix, "999,999"},
        // Seven digits and more.
        {999999.6, true, suffix, "1.000 million"},
        {1234567, true, suffix, "1.234 million"},
        {1234567, true, scientific, "1.23457 E+6"},
        {1234567, true, engineering, "1.234 E+6"},
        {-1234567, false, suffix, "-1.234 million"},
        {-1234567, true, scientific, "-1.23457 E+6"},
        {1239999, true, suffix, "1.239 million"},  // the three digits after the group are cut, not rounded
        {9999995, true, scientific, "1.00000 E+7"},
        {12345678901, true, suffix, "12.345 billion"},
        {12345678901, true, engineering, "12.345 E+9"},
        {123456789012, true, suffix, "123.456 billion"},
        {1e20, true, suffix, "100.000 quintillion"},
        {1e20, true, scientific, "1.00000 E+20"},
        {1e303, true, suffix, "1.000 centillion"},
        {1e305, true, suffix, "100.000 centillion"},
        {1e306, true, suffix, "1.000 E+306"},
        {1e306, true, engineering, "1.000 E+306"},
        {std::numeric_limits<double>::max(), true, suffix, "179.769 E+306"},
        {kInf, true, suffix, "\u221E"},
        {-kInf, false, engineering, "\u221E"},
        {kNaN, true, suffix, "\u221E"},
    };
    for (const GuiCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Lives for one row, so the mode is back at its default before the next row sets its own.
        DisplayMode mode(c.mode);
        EXPECT_EQ(CDouble(c.value).ToGuiText(c.whole), c.text);
    }
}

TEST(CDouble, DollarAndGuiTextsUseWholeNumbersUnlessAsked) {
    DisplayMode mode(NumberDisplay::Suffix);
    EXPECT_EQ(CDouble(5).DollarText(), "$ 5");
    EXPECT_EQ(CDouble(2.25).DollarText(), "$ 2");
    EXPECT_EQ(CDouble(2.25).ToDollarText(false), "$ 2.25");
    EXPECT_EQ(CDouble(2.25).ToDollarText(true), "$ 2");
    EXPECT_EQ(CDouble(1234567).GuiText(), "1.234 million");
}

TEST(CDouble, ReadsTheDisplayModeFromTheRunningGameWhenSet) {
    DisplayMode mode(NumberDisplay::Suffix);
    NumberDisplay playerChoice = NumberDisplay::Engineering;
    // Captures by reference, so the change of playerChoice further down must show in the next
    // text. This holds only if the source is asked each time a text is made and its answer is not
    // stored.
    CDouble::DisplayModeSource = [&playerChoice] { return playerChoice; };
    EXPECT_EQ(CDouble(1234567).GuiText(), "1.234 E+6");
    playerChoice = NumberDisplay::Scientfific;
    EXPECT_EQ(CDouble(1234567).GuiText(), "1.23457 E+6");
    // Falls back to the mode the guard set. It also drops the lambda before playerChoice, which it
    // refers to, goes out of scope.
    CDouble::DisplayModeSource = nullptr;
    EXPECT_EQ(CDouble(1234567).GuiText(), "1.234 million");
}

TEST(CDouble, NamesLargeNumbersWithTheGameSpelling) {
    // The name at index i stands for 10^(3i + 6): million at 0 for 1E+6 and trestrigintillion at
    // 32 for 1E+102. A name added or removed in the middle would shift the ones after it by a
    // factor of 1000.
    EXPECT_EQ(CDouble::NumberNames.front(), "million");
    EXPECT_EQ(CDouble::NumberNames[32], "trestrigintillion");
    EXPECT_EQ(CDouble::NumberNames[34], "quinquatrigintillion");
    EXPECT_EQ(CDouble::NumberNames[35], "sestrigintillion");
    EXPECT_EQ(CDouble::NumberNames.back(), "centillion");
    for (const std::string& name : CDouble::NumberNames)
        EXPECT_FALSE(name.empty());
}

TEST(NumberDisplay, NamesItsValues) {
    EXPECT_EQ(ToString(NumberDisplay::Suffix), "Suffix");
    EXPECT_EQ(ToString(NumberDisplay::Scientfific), "Scientfific");
    EXPECT_EQ(ToString(NumberDisplay::Engineering), "Engineering");
}

// --- independence of the process locale ---

namespace {

// Switches the process to a locale whose decimal point is "," for the lifetime of the object. When the
// machine has none installed, one is built from the system's locale sources into a private folder.
class CommaLocale {
public:
    CommaLocale() {
        // A null name only asks for the current locale. The answer is copied into a string because
        // later setlocale calls may overwrite the buffer it points to.
        previous_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            if (TrySet(name)) return;
        }
        std::string folder = (std::filesystem::temp_directory_path() / "velmora-locale-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs the
        // string's own writable buffer. folder_ is set only after that succeeds, which keeps the
        // destructor from deleting a folder this object did not make.
        if (mkdtemp(folder.data()) == nullptr) return;
        folder_ = folder;
        std::string command = "localedef -c -i de_DE -f UTF-8 '" + folder_ + "/de_DE.UTF-8' >/dev/null 2>&1";
        // -1 means that no child process could be started. A localedef that runs but fails is
        // noticed afterwards, when the locale cannot be set.
        if (std::system(command.c_str()) == -1) return;
        // Tells the C library where to look for locales, so it has to be set before the next
        // setlocale call.
        setenv("LOCPATH", folder_.c_str(), 1);
        TrySet("de_DE.UTF-8");
    }
    ~CommaLocale() {
        // The old locale comes back before the files of the built one are deleted. folder_ is
        // empty when an installed locale served, and LOCPATH is then left alone. The error code
        // keeps a failed deletion from throwing out of the destructor.
        std::setlocale(LC_ALL, previous_.c_str());
        if (!folder_.empty()) {
            unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    // A copy would restore the locale and delete the folder a second time.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    bool TrySet(const char* name) {
        if (std::setlocale(LC_ALL, name) == nullptr) return false;
        // Finding a locale by its name does not prove that it writes a comma, so the decimal point
        // in force is checked. If it is another one, the former locale is set again before the
        // next name is tried.
        if (std::string(std::localeconv()->decimal_point) == ",") {
            active_ = true;
            return true;
        }
        std::setlocale(LC_ALL, previous_.c_str());
        return false;
    }

    std::string previous_;
    std::string folder_;
    bool active_ = false;
};

}  // namespace

TEST(CDouble, NumberTextsIgnoreTheProcessLocale) {
    CommaLocale locale;
    // Without such a locale the checks below would pass without proving anything, so the test
    // reports itself as skipped.
    if (!locale.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed and none could be built "
                        "(the Debian package 'locales' provides the sources)";
    }
    DisplayMode mode(NumberDisplay::Suffix);
    EXPECT_EQ(CDouble(1234567.891).ToString(), "1234567.891");
    EXPECT_EQ(CDouble(1234567.891).Serialize(2), "1234567.89");
    EXPECT_EQ(CDouble(1.5e20).ToString(), "1.5E+20");
    EXPECT_EQ(NumberText::FromFloat(0.7f), "0.7");
    EXPECT_EQ(CDouble(12.345).ToGuiText(false), "12.35");
    // The grouping comma belongs to the display text itself and does not follow the locale, which
    // would group with another sign in German.
    EXPECT_EQ(CDouble(1234.5).GuiText(), "1,235");
    EXPECT_EQ(CDouble(1234567).GuiText(), "1.234 million");
    EXPECT_EQ(CDouble(std::string("2.5")).Value(), 2.5);
    // The comma is refused even where the locale uses it as decimal point, and refused text gives
    // 0.
    EXPECT_EQ(CDouble(std::string("2,5")).Value(), 0.0);
    // Doubles, floats and CDouble values can be mixed in one call, and a semicolon follows each
    // value, the last one included.
    EXPECT_EQ(Conv::AppendValues({0.25, 0.5f, CDouble(3.75)}), "0.25;0.5;3.75;");
    FieldArray fields = {"0.125", "1.5"};
    // Each read takes the next field, so the order of these two calls matters: the first gets
    // "0.125" and the second "1.5".
    EXPECT_EQ(Conv::PartToDouble(fields), 0.125);
    EXPECT_EQ(Conv::PartToFloat(fields), 1.5f);
}
