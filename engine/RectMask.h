#pragma once

#include "engine/Component.h"

// Clips the drawing and the hit testing of its node's subtree to the node's rectangle (a scroll view's
// viewport carries one).
class RectMask : public Component {
public:
    RectMask() { SetReceivesSteps(false); }
};
