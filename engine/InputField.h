#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "engine/VisualChange.h"

// A single-line text input. Every edit (typed or pasted text, a deletion, or SetText from code) that
// changes the text runs onValueChanged with the new text. A listener that writes a cleaned text back with
// SetText from inside onValueChanged changes the text without running the listeners again, so it cannot
// loop. The text is always valid UTF-8 and holds at most CharacterLimit() characters (code points): any
// text that comes in has its ill-formed bytes replaced by U+FFFD before the limit counts it.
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
    // ASCII characters that typed and pasted text never brings in (a game's field separators, say), so
    // that they take no room under the limit. Text set from code is taken as it is.
    const std::string& DroppedCharacters() const { return dropped_; }
    void SetDroppedCharacters(std::string characters) { dropped_ = std::move(characters); }
    // Whether the text holds as many characters as the limit allows: typing adds nothing more.
    bool IsFull() const { return characterLimit_ > 0 && characters_ >= static_cast<size_t>(characterLimit_); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable == interactable_) return;
        interactable_ = interactable;
        NoteVisualChange(*this);  // the window draws a widget that cannot be used faded
    }
    bool IsFocused() const;
    // Takes the focus: typed text comes here.
    void Focus();

    // The text widget that shows the text (as plain text: the field turns its rich text off), and the
    // one shown while it is empty; either may be empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    // Engine input: text typed or pasted at the end, and the editing keys.
    void Type(std::string_view typed) { Insert(characters_, typed); }
    // Puts `typed` before character `index` (clamped to the text) as one edit, cleaned as Utf8::Cleaned
    // cleans it: ill-formed bytes become U+FFFD, the line breaks inside it a space, control characters,
    // format characters and DroppedCharacters() are left out, and only as many characters as the limit
    // still has room for go in (a full field takes none). Nothing happens while the field cannot be
    // used. Linear in the sizes of the text and of what is typed, so a paste of any size is one pass.
    void Insert(size_t index, std::string_view typed);
    void Backspace();
    void EndEdit();

protected:
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void OnEnable() override { Show(); }

private:
    void Apply(std::string text, bool notify);
    void Show();

    std::string text_;
    size_t characters_ = 0;  // of text_
    std::string dropped_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool notifying_ = false;
};
