#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/VisualChange.h"

// An on/off widget. Setting the value, by click or from code, runs onValueChanged only when the value
// changes; a listener that sets the value again from inside onValueChanged does not run the listeners again.
class Toggle : public Component {
public:
    Toggle();

    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the value without running the listeners.
    void SetIsOnWithoutNotify(bool on);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable == interactable_) return;
        interactable_ = interactable;
        NoteVisualChange(*this);  // the window draws a widget that cannot be used faded
    }
    // The node shown while the toggle is on (a check mark); may be empty.
    NodeRef graphic;

protected:
    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = false;
    bool interactable_ = true;
    bool notifying_ = false;
};
