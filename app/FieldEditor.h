#pragma once

#include <cstddef>
#include <string>

#include "engine/InputField.h"
#include "engine/Ref.h"

class Engine;

// The caret and the selection of the focused input field, which the engine does not keep: the window
// edits the field's text with them. What the window types (a key's text, a composed text, a paste) goes
// in at the caret as one edit of the field (InputField::Insert), which cleans it and keeps to its limit,
// so a paste of any size is one change event and one pass over the text; deleting goes through the
// engine's Backspace at the end of the text and through InputField::SetText elsewhere. Every edit runs
// the field's change event, so its listeners (and the filters they apply) see each one. Positions count
// characters, not bytes.
class FieldEditor {
public:
    // Follows the engine's focus: a newly focused field starts with the caret at the end of its text and
    // no selection; a text shortened from code pulls the caret back into it.
    void Sync(Engine& engine);

    // The field being edited (empty when none has the focus).
    Ref<InputField> Field() const { return field_; }
    size_t Caret() const { return caret_; }
    // Where the selection started; equal to Caret() when nothing is selected.
    size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;

    // Inserts `text` at the caret as one edit, replacing the selection. Control characters are dropped,
    // ill-formed bytes become U+FFFD, and what the field's limit has no room for is left out.
    void Type(Engine& engine, const std::string& text);
    // Deletes the selection, else the character before (Backspace) or after (Delete) the caret.
    void Backspace(Engine& engine);
    void Delete(Engine& engine);
    // Moves the caret by `delta` characters; `select` extends the selection, otherwise a selection
    // collapses to its edge in the direction of the move.
    void Move(int delta, bool select);
    void Home(bool select);
    void End(bool select);
    // Puts the caret at `index` (clamped to the text).
    void Place(size_t index, bool select);
    void SelectAll();

private:
    size_t Length() const;
    // Removes the selection with SetText; false when the field cannot be edited.
    bool EraseSelection();
    bool Editable() const;

    Ref<InputField> field_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
};
