/*
 * Asks for clicks only and runs onClick's listeners from Press, the path shared by pointer clicks
 * and direct calls.
 */
#include "engine/Button.h"

#include "engine/Node.h"

Button::Button() {
    HandlePointer(PointerEvents::Click);
    SetReceivesSteps(false);
}

Ref<Image> Button::GetImage() const {
    if (targetImage) return targetImage;
    NodeRef node = GetNode();
    return node ? node->Get<Image>() : Ref<Image>();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !interactable_) return;
    onClick.Invoke();
}
