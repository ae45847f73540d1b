/*
 * Holds a clamped value and a handle size, and shows both through the handle's vertical anchors.
 * Pointer input and SetValue share one path that notifies listeners, while SetValueWithoutNotify
 * takes the same path silently.
 */
#include "engine/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"

Scrollbar::Scrollbar() {
    HandlePointer(PointerEvents::Down | PointerEvents::Drag | PointerEvents::Scroll);
    SetReceivesSteps(false);
}

void Scrollbar::Apply(float value, bool notify) {
    if (std::isnan(value)) value = 0;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    ShowHandle();
    // A listener that sets the value again has it stored and shown, but starts no nested round of
    // notifications.
    if (!notify || notifying_) return;
    notifying_ = true;
    onValueChanged.Invoke(value_);
    notifying_ = false;
}

void Scrollbar::SetValue(float value) {
    Apply(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Scrollbar::SetSize(float size) {
    size_ = std::isnan(size) ? 1 : std::clamp(size, 0.0f, 1.0f);
    ShowHandle();
}

void Scrollbar::ShowHandle() {
    Node* node = handle.Get();
    if (node == nullptr) return;
    Ref<RectTransform> rect = node->Rect();
    if (!rect) return;
    // The handle travels over what its size leaves free: size 0.25 at value 1 spans anchors 0.75
    // to 1, at value 0 it spans 0 to 0.25.
    float free = 1 - size_;
    float bottom = free * value_;
    rect->SetAnchorMin({rect->AnchorMin().x, bottom});
    rect->SetAnchorMax({rect->AnchorMax().x, bottom + size_});
}

void Scrollbar::Drag(const PointerEvent& event) {
    Rect area = Engine::Get().ScreenRect(node());
    if (area.height <= 0) return;
    // Screen y grows downwards; the top of the bar is value 1.
    SetValue(1 - std::clamp((event.screen.y - area.y) / area.height, 0.0f, 1.0f));
}
