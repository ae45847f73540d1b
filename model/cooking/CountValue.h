#pragma once

#include "core/CDouble.h"

// What one sales tick of one menu dish brought: the dishes sold and the money taken for them less
// their ingredient cost. Both are 0 when nothing was sold.
class CountValue {
public:
    CountValue() = default;
    CountValue(const CDouble& count, const CDouble& value) : Count(count), Value(value) {}

    CDouble Count;  // dishes sold, a whole number
    CDouble Value;  // money taken less ingredient cost
};
