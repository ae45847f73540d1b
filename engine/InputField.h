#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "engine/VisualChange.h"

// A single-line text input. Every edit (a typed character, a deletion, or SetText from code) that changes
// the text runs onValueChanged with the new text. A listener that writes a cleaned text back with SetText
// from inside onValueChanged changes the text without running the listeners again, so it cannot loop.
class InputField : public Component {
public:
    InputField();

    Event<const std::string&> onValueChanged;
    // Runs when the field loses the focus or Enter is pressed.
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // The most characters kept (0: no limit).
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable == interactable_) return;
        interactable_ = interactable;
        NoteVisualChange(*this);  // the window draws a widget that cannot be used faded
    }
    bool IsFocused() const;
    // Takes the focus: typed text comes here.
    void Focus();

    // The text widget that shows the text, and the one shown while it is empty; either may be empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    // Engine input: one typed character (UTF-8) and the editing keys.
    void Type(const std::string& character);
    void Backspace();
    void EndEdit();

protected:
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void OnEnable() override { Show(); }

private:
    void Apply(std::string text, bool notify);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool notifying_ = false;
};
