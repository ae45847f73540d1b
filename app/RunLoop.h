#pragma once

#include <functional>
#include <memory>

#include "app/FramePacer.h"

class Engine;
class FrameHost;
class ManualClock;

// Drives the engine's frames in a host until the game quits or a frame limit is reached. Each frame: the
// host handles events, the engine runs Frame(dt), the host shows it, then the loop waits for the target
// frame rate. In fast mode the game's clock (Clock::Current()) is a manual clock that moves on by exactly
// each frame's time, so N frames are N target frame times of play however quickly they run.
class RunLoop {
public:
    struct Settings {
        // Frames to run; 0 runs until the game quits.
        long frames = 0;
        bool fast = false;
        // In fast mode, the Unix seconds the game's clock starts at; 0 starts it at the system clock's now.
        long long clockStartSec = 0;
        // Runs after every frame and once more when the loop ends (`finished` true).
        std::function<void(bool finished)> afterFrame;
    };

    RunLoop(Engine& engine, FrameHost& host, Settings settings, FramePacer pacer = FramePacer());

    // Runs the frames. Ends with the game's quit delivered exactly once (when the frame limit is reached the
    // loop asks for it). Returns the number of frames run. In fast mode the clock installed for the run is
    // replaced by the system clock at the end.
    long Run();

    // Seconds of game time the frames run so far have added up to.
    double GameSeconds() const { return gameSeconds_; }

private:
    void AdvanceClock(double dt);

    Engine& engine_;
    FrameHost& host_;
    Settings settings_;
    FramePacer pacer_;
    std::shared_ptr<ManualClock> clock_;
    long long clockStartMs_ = 0;
    double gameSeconds_ = 0;
};
