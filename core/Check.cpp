/*
 * Bounds quantities and replaces zeros; the CDouble bounds share Below, whose negated test sends
 * NaN to the minimum.
 */
#include "core/Check.h"

CDouble Check::MinMax(const CDouble& valueToCheck, const CDouble& min, const CDouble& max) {
    if (Below(valueToCheck, min.Value())) return min;
    if (valueToCheck > max) return max;
    return valueToCheck;
}

int32_t Check::MinMax(int32_t valueToCheck, int32_t min, int32_t max) {
    if (valueToCheck < min) return min;
    if (valueToCheck > max) return max;
    return valueToCheck;
}

CDouble Check::AtLeast(const CDouble& value, const CDouble& min) {
    return Below(value, min.Value()) ? min : value;
}

CDouble Check::NotNull(const CDouble& value, int32_t defaultIf0) {
    // Equality works on rounded hundredths, so 0.004 takes the default while 0.006 is kept.
    if (value == CDouble(0)) return CDouble(defaultIf0);
    return value;
}
