/*
 * Sends text from code, typing and deletion alike through Apply, which stores and shows the whole
 * new text before it notifies, so a listener reads the current value. The focus lives in the
 * engine: the field asks for it and compares itself with the engine's holder. Positions are
 * counted in characters and turned into byte offsets before the text is cut.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"
#include "engine/Utf8.h"

InputField::InputField() {
    HandlePointer(PointerEvents::Click);
    SetReceivesSteps(false);
}

void InputField::Apply(std::string text, bool notify) {
    Utf8::Repair(text);
    if (characterLimit_ > 0)
        text.resize(Utf8::FirstCharacters(text, static_cast<size_t>(characterLimit_)).size());
    if (text == text_) return;
    text_ = std::move(text);
    characters_ = Utf8::Count(text_);
    Show();
    // A SetText from inside a listener is stored and shown, then stops here; listeners later in
    // the same round still get the copy taken below.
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
    // What the player types shows as typed: "<b>" in a name is no markup, and the window places the
    // caret by the plain text's characters.
    if (Text* shown = textComponent.Get()) {
        shown->SetSupportRichText(false);
        shown->SetText(text_);
    }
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

void InputField::Insert(size_t index, std::string_view typed) {
    if (!interactable_ || IsFull()) return;
    // IsFull has returned above, so the subtraction cannot wrap: limit 10 with 7 characters leaves
    // 3, and 0 arises only without a limit.
    const size_t room = characterLimit_ > 0 ? static_cast<size_t>(characterLimit_) - characters_ : 0;
    const std::string inserted = Utf8::Cleaned(typed, room, dropped_);
    if (inserted.empty()) return;
    const size_t at = Utf8::Offset(text_, index);
    std::string text;
    text.reserve(text_.size() + inserted.size());
    text.append(text_, 0, at).append(inserted).append(text_, at);
    Apply(std::move(text), true);
}

void InputField::Backspace() {
    if (!interactable_ || text_.empty()) return;
    // "aé" is 2 characters in 3 bytes: cutting at character 1 removes both bytes of the last one.
    SetText(text_.substr(0, Utf8::Offset(text_, characters_ - 1)));
}

void InputField::EndEdit() {
    std::string value = text_;
    onEndEdit.Invoke(value);
}
