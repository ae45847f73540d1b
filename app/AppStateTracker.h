#pragma once

#include <SDL.h>

#include <optional>

class Engine;

// Turns the window's events into the engine's application state: focus, pause (the window minimised or
// hidden) and resume, and quit (the window closed, Ctrl+Q, or SIGINT/SIGTERM, which SDL reports as a quit
// event). Window systems report one change several times, or take it back at once (a new window is
// shown, hidden and shown again while it is mapped): the events of one frame are read first and the
// engine then hears what changed, once.
class AppStateTracker {
public:
    // Reads one event; returns true when it was about the application's state. A quit reaches the engine
    // at once.
    bool Handle(const SDL_Event& event, Engine& engine);
    // Tells the engine what the events read since the last call changed; call once after each batch.
    void Apply(Engine& engine);

    bool Minimized() const { return minimized_; }
    bool Hidden() const { return hidden_; }

private:
    bool minimized_ = false;
    bool hidden_ = false;
    std::optional<bool> focused_;  // the last focus the window reported, when it reported one
};
