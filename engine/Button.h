#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/VisualChange.h"

// A clickable widget. A click reaches it only while it is active in the tree, enabled and interactable:
// the pointer went down and came up over it (or over one of its children).
class Button : public Component {
public:
    Button();

    // Listeners run on every click, in the order they were added.
    Event<> onClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable == interactable_) return;
        interactable_ = interactable;
        NoteVisualChange(*this);  // the window draws a widget that cannot be used faded
    }
    // The image whose sprite shows the button's state: targetImage when set, else the Image on the
    // button's node.
    Ref<Image> GetImage() const;
    Ref<Image> targetImage;
    // Clicks the button as the pointer would (nothing when it is not active in the tree or interactable).
    void Press();

protected:
    void OnPointerClick(const PointerEvent&) override { Press(); }

private:
    bool interactable_ = true;
};
