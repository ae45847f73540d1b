/*
 * Edits the focused field's text through a caret and an anchor, both character indexes that
 * Utf8::Offset turns into byte offsets just before the text is cut. Typing and deleting call Sync
 * first; the moving methods do not, and work on the field synced last. Listeners may change the
 * text during an edit, so positions are clamped to a freshly read length afterwards.
 */
#include "app/FieldEditor.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Utf8.h"

size_t FieldEditor::Length() const {
    const InputField* field = field_.Get();
    return field != nullptr ? Utf8::Count(field->GetText()) : 0;
}

bool FieldEditor::Editable() const {
    const InputField* field = field_.Get();
    return field != nullptr && field->Interactable() && field->IsActiveAndEnabled();
}

void FieldEditor::Sync(Engine& engine) {
    Ref<InputField> focused = engine.FocusedInput();
    if (!(focused == field_)) {
        field_ = focused;
        caret_ = anchor_ = Length();
        return;
    }
    size_t length = Length();
    // Clamping each end by itself can shrink a selection: with caret 8 and anchor 3, a text cut to
    // 5 characters leaves 3 to 5 selected, and one cut to 2 leaves nothing selected.
    caret_ = std::min(caret_, length);
    anchor_ = std::min(anchor_, length);
}

std::string FieldEditor::SelectedText() const {
    const InputField* field = field_.Get();
    if (field == nullptr || !HasSelection()) return {};
    const std::string& text = field->GetText();
    size_t from = Utf8::Offset(text, std::min(caret_, anchor_));
    size_t to = Utf8::Offset(text, std::max(caret_, anchor_));
    return text.substr(from, to - from);
}

bool FieldEditor::EraseSelection() {
    // Having nothing to erase counts as success, so that Type goes on to insert.
    if (!HasSelection()) return true;
    if (!Editable()) return false;
    InputField& field = *field_;
    const std::string& text = field.GetText();
    size_t first = std::min(caret_, anchor_);
    size_t from = Utf8::Offset(text, first);
    size_t to = Utf8::Offset(text, std::max(caret_, anchor_));
    field.SetText(text.substr(0, from) + text.substr(to));
    caret_ = anchor_ = std::min(first, Length());
    return true;
}

void FieldEditor::Type(Engine& engine, const std::string& typed) {
    Sync(engine);
    if (!Editable()) return;
    InputField* field = field_.Get();
    // Text the field takes nothing of (control characters, say) types nothing, and so replaces no
    // selection.
    if (Utf8::Cleaned(typed, 1, field->DroppedCharacters()).empty() || !EraseSelection()) return;
    // Measured once the selection is gone, so that the growth below counts only the insertion.
    size_t length = Length();
    field->Insert(caret_, typed);
    // A listener may have cleaned the text up: the caret stays behind the typed text where it can, and
    // inside the text in any case.
    size_t now = Length();
    // The caret moves by what the text really grew: from 2 in a text of 5 characters that becomes
    // 8, it goes to 5. A text that did not grow moves it nowhere, except back inside the end.
    caret_ = anchor_ = std::min(caret_ + (now > length ? now - length : 0), now);
}

void FieldEditor::Backspace(Engine& engine) {
    Sync(engine);
    if (!Editable()) return;
    if (HasSelection()) {
        EraseSelection();
        return;
    }
    if (caret_ == 0) return;
    if (caret_ >= Length()) {
        engine.KeyDown(Key::Backspace);
        caret_ = anchor_ = Length();
        return;
    }
    const std::string& text = field_->GetText();
    size_t from = Utf8::Offset(text, caret_ - 1);
    size_t to = Utf8::Offset(text, caret_);
    field_->SetText(text.substr(0, from) + text.substr(to));
    caret_ = anchor_ = std::min(caret_ - 1, Length());
}

void FieldEditor::Delete(Engine& engine) {
    Sync(engine);
    if (!Editable()) return;
    if (HasSelection()) {
        EraseSelection();
        return;
    }
    if (caret_ >= Length()) return;
    const std::string& text = field_->GetText();
    size_t from = Utf8::Offset(text, caret_);
    size_t to = Utf8::Offset(text, caret_ + 1);
    field_->SetText(text.substr(0, from) + text.substr(to));
    caret_ = anchor_ = std::min(caret_, Length());
}

void FieldEditor::Move(int delta, bool select) {
    if (!select && HasSelection()) {
        // The size of `delta` does not matter here: with 3 to 7 selected, any move left lands on 3
        // and any other on 7.
        caret_ = anchor_ = delta < 0 ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
        return;
    }
    // Signed, because a move left from 0 would wrap round in size_t; Place clamps the upper end.
    long target = static_cast<long>(caret_) + delta;
    Place(target < 0 ? 0 : static_cast<size_t>(target), select);
}

void FieldEditor::Home(bool select) {
    Place(0, select);
}

void FieldEditor::End(bool select) {
    Place(Length(), select);
}

void FieldEditor::Place(size_t index, bool select) {
    caret_ = std::min(index, Length());
    if (!select) anchor_ = caret_;
}

void FieldEditor::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}
