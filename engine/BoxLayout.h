#pragma once

#include "engine/LayoutController.h"

// A row container that stacks its active children from the top (VerticalLayout) or from the left
// (HorizontalLayout), each with `spacing` between them, and sets their anchors to the upper left. Along the
// stacking direction a child keeps its own size unless `controlChildMain` (then it gets its preferred
// size); across it the child fills the container unless `controlChildCross` is off.
class BoxLayout : public LayoutController {
public:
    Padding padding;
    float spacing = 0;
    bool controlChildMain = false;
    bool controlChildCross = true;

    Vec2 Preferred(Node& node, float width) override;
    void Arrange(Node& node) override;

protected:
    explicit BoxLayout(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};
