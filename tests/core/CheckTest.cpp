/*
 * Pins how Check bounds numbers and replaces zeros, for CDouble and for int. Clamps and floors
 * compare the raw doubles, while NotNull decides at two decimals; rows such as -0.001 and 0.004
 * keep the two rules apart. Results are compared exactly, so a value that Check rounds on its way
 * through would fail.
 */
#include "core/Check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct ClampCase {
    double value;
    double min;
    double max;
    double expected;
};

TEST(Check, ClampsCDoublesByPlainComparison) {
    const ClampCase cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {-0.001, 0, 10, 0},  // below by the doubles although equal at two decimals
        {10.004, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        {3, 5, 1, 5},  // the lower bound is tested first
        {7, 5, 1, 1},
        // Not a number is below every floor.
        {std::nan(""), 0, 10, 0},
        {std::nan(""), 5, 1, 5},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Check::MinMax(CDouble(c.value), CDouble(c.min), CDouble(c.max)).Value(), c.expected);
    }
    // A value inside the range comes back unchanged, with all its decimals.
    EXPECT_EQ(Check::MinMax(CDouble(2.123456), CDouble(0), CDouble(10)).Value(), 2.123456);
}

TEST(Check, BelowIsTheTestOfAFloorThatNoNotANumberPasses) {
    // Every comparison with NaN is false in C++, so a plain "value < min" would let it pass; the
    // NaN row demands true.
    const struct {
        double value;
        double min;
        bool below;
    } cases[] = {
        {0.999, 1, true},
        {1, 1, false},
        {5, 1, false},
        {-0.001, 0, true},
        {std::nan(""), 0, true},
        {-std::numeric_limits<double>::infinity(), 0, true},
        {std::numeric_limits<double>::infinity(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Check::Below(CDouble(c.value), c.min), c.below);
    }
}

TEST(Check, ClampsInts) {
    // Each row holds value, min, max and the expected result. With the bounds crossed, 3 is below
    // 5 and gives 5, while 7 passes the floor and is then cut to 1.
    const int cases[][4] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
                            {0, 0, 0, 0},  {3, 5, 1, 5},   {7, 5, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Check::MinMax(c[0], c[1], c[2]), c[3]);
}

TEST(Check, NotNullReplacesWhatEqualsZeroAtTwoDecimals) {
    struct Case {
        double value;
        int defaultIf0;
        double expected;
    };
    // The default replaces zeros, not negatives, so -3 stays. 0.006 is 0.01 at two decimals and is
    // kept, and it comes back as 0.006, not rounded.
    const Case cases[] = {
        {0, 1, 1}, {0.004, 1, 1}, {-0.004, 7, 7}, {0.006, 1, 0.006}, {-3, 1, -3}, {250, 1, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Check::NotNull(CDouble(c.value), c.defaultIf0).Value(), c.expected);
    }
}

TEST(Check, AtLeastIsAFloorThatNoNotANumberPasses) {
    const double nan = std::nan("");
    EXPECT_EQ(Check::AtLeast(CDouble(nan), CDouble(10000)).Value(), 10000);
    EXPECT_EQ(Check::AtLeast(CDouble(9999.99), CDouble(10000)).Value(), 10000);
    // Below by the doubles, though equal at two decimals: the floor is the plain comparison of Below.
    EXPECT_EQ(Check::AtLeast(CDouble(9999.999), CDouble(10000)).Value(), 10000);
    EXPECT_EQ(Check::AtLeast(CDouble(10000.004), CDouble(10000)).Value(), 10000.004);
    EXPECT_EQ(Check::AtLeast(CDouble(25000), CDouble(10000)).Value(), 25000);
}
