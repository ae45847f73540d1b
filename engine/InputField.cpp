#include "engine/InputField.h"

#include "engine/Engine.h"

namespace {

// The number of UTF-8 characters in `text`.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

}  // namespace

InputField::InputField() {
    HandlePointer(PointerEvents::Click);
    SetReceivesSteps(false);
}

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit_ > 0 && CharacterCount(text) > static_cast<size_t>(characterLimit_)) {
        text = FirstCharacters(text, static_cast<size_t>(characterLimit_));
    }
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (!notify || notifying_) return;
    notifying_ = true;
    std::string value = text_;
    onValueChanged.Invoke(value);
    notifying_ = false;
}

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->SetText(text_);
    if (Text* hint = placeholder.Get()) {
        if (NodeRef hintNode = hint->GetNode()) hintNode->SetActive(text_.empty());
    }
}

bool InputField::IsFocused() const {
    return Engine::Exists() && Engine::Get().FocusedInput().Get() == this;
}

void InputField::Focus() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    Engine::Get().SetFocusedInput(Ref<InputField>(this));
}

void InputField::Type(const std::string& character) {
    if (!interactable_) return;
    SetText(text_ + character);
}

void InputField::Backspace() {
    if (!interactable_ || text_.empty()) return;
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    SetText(text_.substr(0, end));
}

void InputField::EndEdit() {
    std::string value = text_;
    onEndEdit.Invoke(value);
}
