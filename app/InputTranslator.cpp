/*
 * Feeds SDL events into the engine and keeps a caret editor in step with the engine's focused
 * field. Handle scales mouse positions to screen pixels before hit-testing them, and hands key
 * presses to HandleKey, which offers them to the focused field before mapping them to an engine
 * key. Between events only the drag flag and the held widget persist, both cleared when the left
 * button goes up. Mouse-button and key handling call editor_.Sync before relying on the editor's
 * field, because the focus may have moved in the engine.
 */
#include "app/InputTranslator.h"

#include "app/FieldGeometry.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

namespace {

std::string ReadSystemClipboard() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    // SDL hands over a buffer that must be returned with SDL_free, so the text is copied first.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void WriteSystemClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool IsWidget(const Node& node) {
    return node.Get<Button>() || node.Get<Toggle>() || node.Get<InputField>() || node.Get<Slider>() ||
           node.Get<Scrollbar>();
}

}  // namespace

// An empty std::function tests false and is replaced by the SDL version, so HandleFieldKey can
// call both members without checking them.
InputTranslator::InputTranslator(ClipboardReader read, ClipboardWriter write)
    : readClipboard_(read ? std::move(read) : ClipboardReader(ReadSystemClipboard)),
      writeClipboard_(write ? std::move(write) : ClipboardWriter(WriteSystemClipboard)) {}

std::optional<Key> InputTranslator::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// With a pointer scale of 2, window position (100, 50) becomes screen position (200, 100).
Vec2 InputTranslator::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * pointerScale_.x, static_cast<float>(y) * pointerScale_.y};
}

bool InputTranslator::OnFocusedField(Engine& engine, Vec2 screen) const {
    const InputField* field = editor_.Field().Get();
    if (field == nullptr) return false;
    const Node* fieldNode = field->GetNode().Get();
    // The hit may be a child of the field, such as its text, so the walk goes up through the
    // parents. When nothing is hit the loop does not run and the answer is false.
    for (Node* up = engine.HitTest(screen).Get(); up != nullptr; up = up->Parent().Get()) {
        if (up == fieldNode) return true;
    }
    return false;
}

void InputTranslator::PlaceCaretAt(Engine& engine, Vec2 screen, bool select) {
    const InputField* field = editor_.Field().Get();
    if (field == nullptr) return;
    FieldGeometry geometry = FieldGeometry::Of(engine, *field);
    // Only the horizontal position picks the index, so a drag that strays above or below the field
    // still moves the caret. Without valid geometry the caret stays where it is.
    if (geometry.valid) editor_.Place(geometry.IndexAt(screen.x), select);
}

bool InputTranslator::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            Vec2 screen = ToScreen(event.motion.x, event.motion.y);
            engine.PointerMove(screen);
            // No check that the pointer is still on the field: a selection begun there keeps
            // following the pointer outside it.
            if (selecting_) PlaceCaretAt(engine, screen, true);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 screen = ToScreen(event.button.x, event.button.y);
            pressed_ = {};
            // Stops at the nearest widget going upwards, so a press on a label inside a button
            // records the button.
            for (Node* up = engine.HitTest(screen).Get(); up != nullptr; up = up->Parent().Get()) {
                if (IsWidget(*up)) {
                    pressed_ = up->Self();
                    break;
                }
            }
            // Must come before OnFocusedField, which tests the editor's field: onField then means
            // the field already had the focus before this press. The second Sync picks up any
            // focus change made by PointerDown.
            editor_.Sync(engine);
            bool onField = OnFocusedField(engine, screen);
            engine.PointerDown(screen, 0);
            // Keeps the drag going when the pointer leaves the window (a slider pulled past its end).
            SDL_CaptureMouse(SDL_TRUE);
            editor_.Sync(engine);
            if (onField) {
                // A double click selects everything and leaves selecting_ unset, so a small
                // movement before the release does not replace that selection.
                if (event.button.clicks >= 2) {
                    editor_.SelectAll();
                } else {
                    PlaceCaretAt(engine, screen, (SDL_GetModState() & KMOD_SHIFT) != 0);
                    selecting_ = true;
                }
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 screen = ToScreen(event.button.x, event.button.y);
            SDL_CaptureMouse(SDL_FALSE);
            // Remembered before the reset, because placing the caret at the end of a drag would
            // drop the selection just made.
            bool wasSelecting = selecting_;
            selecting_ = false;
            pressed_ = {};
            // Read before PointerUp, which may move the focus; comparing afterwards tells a newly
            // focused field from one that had it already.
            Ref<InputField> before = engine.FocusedInput();
            engine.PointerUp(screen, 0);
            editor_.Sync(engine);
            // A click that gave a field the focus puts the caret where it landed.
            if (!wasSelecting && !(engine.FocusedInput() == before) && OnFocusedField(engine, screen)) {
                PlaceCaretAt(engine, screen, false);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float delta = event.wheel.preciseY;
            // SDL marks reversed scrolling as flipped; negating brings it back to the usual
            // direction, so a flipped 1.5 is passed on as -1.5.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta != 0) engine.Scroll(ToScreen(event.wheel.mouseX, event.wheel.mouseY), delta);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Leaving the window is reported only when no selection drag is running and no widget
            // is held, since a captured drag goes on outside.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && !selecting_ && !pressed_) {
                engine.PointerLeave();
                return true;
            }
            return false;
        // Characters arrive here as text, already composed by the keyboard layout; HandleKey has
        // no mapping for letters.
        case SDL_TEXTINPUT:
            editor_.Type(engine, event.text.text);
            return true;
        case SDL_KEYDOWN:
            return HandleKey(event.key, engine);
        default:
            return false;
    }
}

bool InputTranslator::HandleKey(const SDL_KeyboardEvent& key, Engine& engine) {
    editor_.Sync(engine);
    // The field gets the first say: Left moves the caret and stops here, while Enter or Up is not
    // an editing key and goes on to the engine.
    if (editor_.Field() && HandleFieldKey(key, engine)) return true;
    std::optional<Key> mapped = MapKey(key.keysym.sym);
    if (!mapped) return false;
    // The game reads "went down"; a key held down is one press. Backspace repeats for the field.
    if (key.repeat != 0 && *mapped != Key::Backspace) return true;
    engine.KeyDown(*mapped);
    return true;
}

bool InputTranslator::HandleFieldKey(const SDL_KeyboardEvent& key, Engine& engine) {
    bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // AltGr can be reported as Ctrl+Alt, so Ctrl counts only without Alt; otherwise typing a
    // character with AltGr could trigger a shortcut.
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & KMOD_ALT) == 0;
    // These keys act with or without Ctrl, and key.repeat is not looked at, so holding one repeats
    // the edit.
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            editor_.Move(-1, shift);
            return true;
        case SDLK_RIGHT:
            editor_.Move(1, shift);
            return true;
        case SDLK_HOME:
            editor_.Home(shift);
            return true;
        case SDLK_END:
            editor_.End(shift);
            return true;
        case SDLK_BACKSPACE:
            editor_.Backspace(engine);
            return true;
        case SDLK_DELETE:
            editor_.Delete(engine);
            return true;
        default:
            break;
    }
    if (!ctrl) return false;
    switch (key.keysym.sym) {
        case SDLK_a:
            editor_.SelectAll();
            return true;
        case SDLK_c:
            // Without a selection the clipboard keeps its content, but the key still counts as
            // handled.
            if (editor_.HasSelection()) writeClipboard_(editor_.SelectedText());
            return true;
        case SDLK_x:
            if (editor_.HasSelection()) {
                // The text has to be read before Delete removes it.
                writeClipboard_(editor_.SelectedText());
                editor_.Delete(engine);
            }
            return true;
        case SDLK_v:
            editor_.Type(engine, readClipboard_());
            return true;
        default:
            return false;
    }
}
