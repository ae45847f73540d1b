/*
 * Turns a window size into a canvas scale, keeping the last result with the four sizes behind it
 * so that unchanged input skips the square root.
 */
#include "engine/ScreenCanvas.h"

#include <cmath>

float ScreenCanvas::ScaleFor(float width, float height) const {
    if (width == cachedWidth_ && height == cachedHeight_ && referenceWidth == cachedReferenceWidth_ &&
        referenceHeight == cachedReferenceHeight_) {
        return cachedScale_;
    }
    float scale = 1;
    if (width > 0 && height > 0 && referenceWidth > 0 && referenceHeight > 0) {
        // A 2400 x 750 window against 1200 x 750 gives sqrt(2 * 1), about 1.41.
        scale = std::sqrt((width / referenceWidth) * (height / referenceHeight));
        if (!(scale > 0)) scale = 1;
    }
    cachedWidth_ = width;
    cachedHeight_ = height;
    cachedReferenceWidth_ = referenceWidth;
    cachedReferenceHeight_ = referenceHeight;
    cachedScale_ = scale;
    return scale;
}
