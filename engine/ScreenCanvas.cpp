#include "engine/ScreenCanvas.h"

#include <cmath>

float ScreenCanvas::ScaleFor(float width, float height) const {
    if (width <= 0 || height <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1;
    float scale = std::sqrt((width / referenceWidth) * (height / referenceHeight));
    return scale > 0 ? scale : 1;
}
