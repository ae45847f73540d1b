/*
 * Keeps a number within a range and mirrors it as the fill node's right anchor. Value, range and
 * whole-number changes all go through Apply, which clamps, stores, redraws and then notifies; a
 * drag arrives there as a fraction of the slider's width.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"

Slider::Slider() {
    HandlePointer(PointerEvents::Down | PointerEvents::Drag);
    SetReceivesSteps(false);
}

float Slider::Clamp(float value) const {
    if (std::isnan(value)) value = min_;
    // std::clamp needs its bounds in order, and min_ may exceed max_, for instance while the two
    // are being set one after the other.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify) {
    value = Clamp(value);
    if (value == value_) return;
    value_ = value;
    ShowFill();
    if (!notify || notifying_) return;
    notifying_ = true;
    onValueChanged.Invoke(value_);
    notifying_ = false;
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Apply(value_, true);
    // Apply returns early when the value stays the same, yet its fraction has moved: 5 in 0 to 10
    // is 0.5, but in 2 to 10 it is 0.375.
    ShowFill();
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Apply(value_, true);
    ShowFill();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Apply(value_, true);
}

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_ + (max_ - min_) * fraction);
}

void Slider::ShowFill() {
    if (Node* node = fill.Get()) {
        if (Ref<RectTransform> rect = node->Rect()) {
            rect->SetAnchorMax({std::clamp(NormalizedValue(), 0.0f, 1.0f), rect->AnchorMax().y});
        }
    }
}

void Slider::Drag(const PointerEvent& event) {
    // This stops pointer input only; SetValue still works from code.
    if (!interactable_) return;
    Rect area = Engine::Get().ScreenRect(node());
    if (area.width <= 0) return;
    SetNormalizedValue(std::clamp((event.screen.x - area.x) / area.width, 0.0f, 1.0f));
}
