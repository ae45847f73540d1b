#pragma once

class Engine;

// What the run loop needs from the place the game runs in: a window, or nothing at all (headless).
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // Handles what happened since the last frame (input, window and application changes) and gives the
    // engine the screen size for the next frame. May ask the engine to quit.
    virtual void BeforeFrame(Engine& engine) = 0;
    // Shows the frame that has just run.
    virtual void AfterFrame(Engine& engine) = 0;
    // Waits `seconds` before the next frame (the host may wake early for input).
    virtual void Wait(double seconds) = 0;
};
