#pragma once

#include <cstdint>

#include "core/CDouble.h"

// Clamps and defaults for values read from records or computed by the rules.
class Check {
public:
    // Below `min` (plain comparison) or not a number gives `min`, else above `max` gives `max`, else the
    // value itself. The lower bound is tested first (it decides when min > max and the value lies below
    // min).
    static CDouble MinMax(const CDouble& valueToCheck, const CDouble& min, const CDouble& max);
    static int32_t MinMax(int32_t valueToCheck, int32_t min, int32_t max);
    // `min` when `value` is below it (plain comparison, Below) or not a number, else `value`: a floor
    // that no NaN passes, for amounts that become money.
    static CDouble AtLeast(const CDouble& value, const CDouble& min);
    // Whether `value` is below `min` (plain comparison) or not a number: the test of a floor that a
    // loader repairs, written so that no NaN passes it.
    static bool Below(const CDouble& value, double min) { return !(value.Value() >= min); }
    // `defaultIf0` when `value` == 0 by the two-decimal equality, else `value`.
    static CDouble NotNull(const CDouble& value, int32_t defaultIf0);
};
