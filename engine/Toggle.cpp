/*
 * Value changes from clicks and code meet in SetIsOn, which updates the mark before the listeners
 * run.
 */
#include "engine/Toggle.h"

Toggle::Toggle() {
    HandlePointer(PointerEvents::Click);
    SetReceivesSteps(false);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // A set made by a listener stops here, with its value and mark already applied.
    if (notifying_) return;
    notifying_ = true;
    onValueChanged.Invoke(on);
    notifying_ = false;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable_) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Node* mark = graphic.Get()) mark->SetActive(isOn_);
}
