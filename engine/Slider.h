#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/VisualChange.h"

// A value between a minimum and a maximum. Setting the value clamps it and runs onValueChanged when it
// changes (not again from inside onValueChanged). The fill node's rectangle shows the value.
class Slider : public Component {
public:
    Slider();

    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return min_; }
    void SetMinValue(float value);
    float MaxValue() const { return max_; }
    void SetMaxValue(float value);
    // The value as a fraction from min to max.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable == interactable_) return;
        interactable_ = interactable;
        NoteVisualChange(*this);  // the window draws a widget that cannot be used faded
    }
    // The node whose right anchor follows the value (anchorMax.x = fraction); may be empty.
    NodeRef fill;

protected:
    void OnPointerDown(const PointerEvent& event) override { Drag(event); }
    void OnDrag(const PointerEvent& event) override { Drag(event); }

private:
    float Clamp(float value) const;
    void Apply(float value, bool notify);
    void ShowFill();
    void Drag(const PointerEvent& event);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    bool notifying_ = false;
};
