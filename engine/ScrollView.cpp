/*
 * Keeps a scroll position and turns it into an offset of the content node. A new position is
 * stored, passed to the scrollbar and marks the layout dirty; the node itself moves later, in
 * Apply. View and scrollbar notify each other, and the exchange ends because a setter given the
 * value it already holds returns at once.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"

ScrollView::ScrollView() {
    HandlePointer(PointerEvents::Scroll);
    SetReceivesSteps(false);
}

void ScrollView::OnEnable() {
    // Enabling again must not add a second listener, so the flag stays set once one is registered.
    if (!listening_ && verticalScrollbar) {
        listening_ = true;
        // The listener holds the id, not `this`, and looks the view up on each change, so it does
        // nothing once the lookup finds no view.
        ObjectId self = Id();
        verticalScrollbar->onValueChanged.AddListener([self](float value) {
            if (auto* view = static_cast<ScrollView*>(Object::Lookup(self))) view->SetVerticalPosition(value);
        });
    }
    MarkLayoutDirty();
}

float ScrollView::Overflow() const {
    Node* contentNode = content.Get();
    Node* viewNode = viewport.Get();
    if (contentNode == nullptr) return 0;
    if (viewNode == nullptr) viewNode = &node();
    Ref<RectTransform> contentRect = contentNode->Rect();
    Ref<RectTransform> viewRect = viewNode->Rect();
    if (!contentRect || !viewRect) return 0;
    return std::max(0.0f, contentRect->SizeNow().y - viewRect->SizeNow().y);
}

void ScrollView::SetVerticalPosition(float position) {
    // NaN would pass through std::clamp and never equal position_, so it becomes the top.
    if (std::isnan(position)) position = 1;
    position = std::clamp(position, 0.0f, 1.0f);
    if (position == position_) return;
    // Stored before the scrollbar is told: its listener calls back into this method and must find
    // the position already equal.
    position_ = position;
    if (verticalScrollbar) verticalScrollbar->SetValue(position_);
    MarkLayoutDirty();
}

void ScrollView::Apply() {
    Node* contentNode = content.Get();
    if (contentNode == nullptr) return;
    Ref<RectTransform> rect = contentNode->Rect();
    if (!rect) return;
    // With content 1000 high in a viewport of 400 the overflow is 600, and position 0.75 puts the
    // content at y = 150.
    float overflow = Overflow();
    // The content hangs from the viewport's top; scrolling down moves it up.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, overflow * (1 - position_)});
    if (verticalScrollbar) {
        Node* viewNode = viewport ? viewport.Get() : &node();
        Ref<RectTransform> viewRect = viewNode->Rect();
        float contentHeight = rect->SizeNow().y;
        float size =
            contentHeight > 0 && viewRect ? std::min(1.0f, viewRect->SizeNow().y / contentHeight) : 1;
        verticalScrollbar->SetSize(size);
        verticalScrollbar->SetValueWithoutNotify(position_);
    }
}

void ScrollView::OnScroll(const PointerEvent&, float delta) {
    float overflow = Overflow();
    if (overflow <= 0) return;
    // The step is in canvas units, so it is divided by the overflow: 40 units of 400 move the
    // position by 0.1. A positive delta goes towards the top.
    SetVerticalPosition(position_ + delta * scrollStep / overflow);
}

void ScrollView::ScrollTo(NodeRef target) {
    Node* contentNode = content.Get();
    Node* viewNode = viewport ? viewport.Get() : &node();
    if (!target || contentNode == nullptr || viewNode == nullptr) return;
    Engine& engine = Engine::Get();
    // Pending layout changes must be applied before sizes and screen rectangles are read.
    engine.UpdateLayout();
    float overflow = Overflow();
    if (overflow <= 0) return;
    Rect view = engine.ScreenRect(*viewNode);
    Rect shown = engine.ScreenRect(*target);
    float scale = engine.CanvasScale();
    float offset = overflow * (1 - position_);  // canvas units scrolled from the top
    if (shown.y < view.y) {
        offset -= (view.y - shown.y) / scale;
    } else if (shown.y + shown.height > view.y + view.height) {
        offset += (shown.y + shown.height - view.y - view.height) / scale;
    } else {
        return;
    }
    // Turns the offset back into a position: an overflow of 600 and an offset of 150 give 0.75.
    SetVerticalPosition(1 - std::clamp(offset, 0.0f, overflow) / overflow);
    engine.UpdateLayout();
}
