#pragma once

#include "engine/Math.h"

// The rectangle checks of the layout tests, with half a pixel of slack for rounding: rectangles that only
// touch do not overlap, and a rectangle on its panel's edge is inside it.
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}
