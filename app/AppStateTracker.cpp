/*
 * Sorts SDL events onto two paths: a quit goes straight to the engine, while focus, minimising and
 * hiding only set flags. Apply later compares those flags with the engine's own state and passes
 * on just the differences, so a change undone within one batch never reaches it.
 */
#include "app/AppStateTracker.h"

#include "engine/Engine.h"

bool AppStateTracker::Handle(const SDL_Event& event, Engine& engine) {
    if (event.type == SDL_QUIT) {
        engine.Quit();
        return true;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
        (event.key.keysym.mod & KMOD_CTRL) != 0 && (event.key.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0) {
        engine.Quit();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            return true;
        // Clears only the minimised flag: a window that is also hidden stays paused until it is
        // shown.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            return true;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            return true;
        case SDL_WINDOWEVENT_SHOWN:
            // Some window managers restore a window without a "restored" event: shown again means the same.
            hidden_ = false;
            minimized_ = false;
            return true;
        default:
            return false;
    }
}

void AppStateTracker::Apply(Engine& engine) {
    if (engine.QuitRequested()) return;
    bool paused = minimized_ || hidden_;
    if (paused != engine.Paused()) engine.SetPaused(paused);
    // Until the window reports a focus change, focused_ is empty and the engine keeps its own
    // value.
    if (focused_ && *focused_ != engine.Focused()) engine.SetFocused(*focused_);
}
