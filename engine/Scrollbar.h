#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"

// A scroll position from 0 to 1; for a vertical bar 1 is the top. Setting the value runs onValueChanged
// when it changes (not again from inside onValueChanged).
class Scrollbar : public Component {
public:
    Scrollbar();

    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The visible share of the content, 0 to 1 (set by the scroll view).
    float Size() const { return size_; }
    void SetSize(float size);
    // The handle node, placed to show value and size; may be empty.
    NodeRef handle;

protected:
    void OnPointerDown(const PointerEvent& event) override { Drag(event); }
    void OnDrag(const PointerEvent& event) override { Drag(event); }
    void OnScroll(const PointerEvent&, float delta) override { SetValue(value_ + delta * 0.1f); }

private:
    void Apply(float value, bool notify);
    void ShowHandle();
    void Drag(const PointerEvent& event);

    float value_ = 1;
    float size_ = 1;
    bool notifying_ = false;
};
