/*
 * Builds SDL events by hand, so that a test can feed an input handler without a real event queue.
 * Each builder zeroes the whole event, sets its type and fills the union member that goes with
 * that type. Fields it does not set, such as the timestamp and window id, stay 0.
 */
#pragma once

#include <SDL.h>

#include <cstring>
#include <string>

// Synthetic SDL events, as the window's event queue delivers them.
namespace SdlEvents {

inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    return event;
}
inline SDL_Event Down(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, x, y, button, clicks);
}
inline SDL_Event Up(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return MouseButton(SDL_MOUSEBUTTONUP, x, y, button);
}
inline SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}
inline SDL_Event Wheel(int x, int y, float delta) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = delta;
    // The cast cuts toward zero: a delta of 0.5 gives y = 0 while preciseY keeps the 0.5, and -1.5
    // gives -1.
    event.wheel.y = static_cast<Sint32>(delta);
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}
inline SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}
inline SDL_Event TextInput(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most 31 bytes into SDL's 32-byte buffer, and the zeroed event supplies the
    // terminator. Longer text is cut, possibly in the middle of a UTF-8 character.
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    return event;
}
inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

}  // namespace SdlEvents
