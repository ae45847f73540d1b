#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Node;

// Space kept free inside a row container, canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// The base of components that size or place nodes in the layout pass (row containers and the content
// size fitter). Their own fields may be changed at any time; call MarkLayoutDirty() after a change.
class LayoutController : public Component {
public:
    // The size this node would like, given `width` available (<= 0: unknown).
    virtual Vec2 Preferred(Node& node, float width) = 0;
    // Sizes and places what this controller controls.
    virtual void Arrange(Node& node) = 0;

protected:
    LayoutController() { SetReceivesSteps(false); }
};
