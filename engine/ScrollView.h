#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scrollbar.h"

// Shows a tall content node through a viewport (give the viewport a RectMask). The content's top is
// placed at the viewport's top moved by the scroll offset; the vertical scrollbar, when set, drives and
// follows the position (1 = top).
class ScrollView : public Component {
public:
    ScrollView();

    NodeRef viewport;
    NodeRef content;
    Ref<Scrollbar> verticalScrollbar;
    // Units scrolled per wheel step.
    float scrollStep = 40;

    // The vertical position, 1 at the top and 0 at the bottom.
    float VerticalPosition() const { return position_; }
    void SetVerticalPosition(float position);
    // Scrolls the least needed to show `node` (a node inside the content) in the viewport.
    void ScrollTo(NodeRef node);
    // Places the content for the current position (the layout pass calls it).
    void Apply();

protected:
    void OnEnable() override;
    void OnScroll(const PointerEvent&, float delta) override;

private:
    float Overflow() const;
    float position_ = 1;
    bool listening_ = false;
};
