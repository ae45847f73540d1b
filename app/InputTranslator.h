#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "app/FieldEditor.h"
#include "engine/Key.h"
#include "engine/Math.h"
#include "engine/Node.h"

class Engine;

// Turns SDL's mouse, keyboard and text events into the engine's input calls, the same ones the test kit
// makes: pointer move, down and up (the engine turns a press and release over one widget into a click),
// the wheel, the keys the game reads (Escape and the arrows, Enter, Backspace, Tab) and typed text. Only
// the left mouse button presses widgets. While an input field has the focus the editing keys work on it
// (caret, selection, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V) and the arrows move the caret instead of reaching
// the game.
class InputTranslator {
public:
    using ClipboardReader = std::function<std::string()>;
    using ClipboardWriter = std::function<void(const std::string&)>;

    // Without readers and writers the system clipboard (through SDL) is used.
    explicit InputTranslator(ClipboardReader read = {}, ClipboardWriter write = {});

    // Screen pixels per window coordinate: SDL reports the pointer in window coordinates, the engine
    // takes drawable pixels.
    void SetPointerScale(float x, float y) { pointerScale_ = {x, y}; }
    // Handles one event; returns true when it was input.
    bool Handle(const SDL_Event& event, Engine& engine);
    // Follows focus changes made by the game itself; call once a frame.
    void Sync(Engine& engine) { editor_.Sync(engine); }

    // The engine key for an SDL key, if the game reads it.
    static std::optional<Key> MapKey(SDL_Keycode key);

    const FieldEditor& Editor() const { return editor_; }
    // The widget under the left button while it is held (for the pressed look); empty when none.
    NodeRef Pressed() const { return pressed_; }

private:
    Vec2 ToScreen(int x, int y) const;
    bool HandleKey(const SDL_KeyboardEvent& key, Engine& engine);
    bool HandleFieldKey(const SDL_KeyboardEvent& key, Engine& engine);
    // True when the screen point lies on the focused field's node or one of its children.
    bool OnFocusedField(Engine& engine, Vec2 screen) const;
    void PlaceCaretAt(Engine& engine, Vec2 screen, bool select);

    ClipboardReader readClipboard_;
    ClipboardWriter writeClipboard_;
    FieldEditor editor_;
    Vec2 pointerScale_{1, 1};
    NodeRef pressed_;
    bool selecting_ = false;
};
