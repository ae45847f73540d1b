#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Marks the root of a drawn tree: its node fills the window, measured in canvas units scaled from a
// reference resolution (1200 x 750), so that one canvas unit is one pixel at that resolution. Between the
// width and the height the scale follows both evenly (the geometric mean of the two ratios).
class ScreenCanvas : public Component {
public:
    ScreenCanvas() { SetReceivesSteps(false); }

    float referenceWidth = 1200;
    float referenceHeight = 750;

    // Screen pixels per canvas unit for a window of `width` x `height` pixels.
    float ScaleFor(float width, float height) const;

private:
    mutable float cachedWidth_ = -1;
    mutable float cachedHeight_ = -1;
    mutable float cachedReferenceWidth_ = -1;
    mutable float cachedReferenceHeight_ = -1;
    mutable float cachedScale_ = 1;
};
