#pragma once

#include "engine/LayoutController.h"

// Sizes its node to its content's preferred size: its row container's rows, or its text.
class ContentSizeFitter : public LayoutController {
public:
    bool fitWidth = false;
    bool fitHeight = true;

    Vec2 Preferred(Node& node, float width) override;
    void Arrange(Node& node) override;
};
