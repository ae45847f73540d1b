/*
 * Runs frames until the engine is asked to quit or the frame limit is reached. Each pass lets the
 * host act, takes the frame's length from the pacer, advances the game time, runs the engine and
 * waits. In fast mode a manual clock driven by that game time replaces the installed clock for the
 * run.
 */
#include "app/RunLoop.h"

#include <cmath>

#include "app/FrameHost.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

RunLoop::RunLoop(Engine& engine, FrameHost& host, Settings settings, FramePacer pacer)
    : engine_(engine), host_(host), settings_(std::move(settings)), pacer_(std::move(pacer)) {}

void RunLoop::AdvanceClock(double dt) {
    gameSeconds_ += dt;
    // Set from the running total, so rounding does not build up: three frames of 1/60 s give 50
    // ms, not three times 17.
    if (clock_) clock_->SetMilliseconds(clockStartMs_ + std::llround(gameSeconds_ * 1000.0));
}

long RunLoop::Run() {
    if (settings_.fast) {
        clockStartMs_ =
            settings_.clockStartSec > 0 ? settings_.clockStartSec * 1000 : Clock::Current().UtcMilliseconds();
        clock_ = std::make_shared<ManualClock>(clockStartMs_);
        Clock::Install(clock_);
    }
    long frames = 0;
    while (true) {
        host_.BeforeFrame(engine_);
        // Checked before the frame as well as after it, so a quit raised in BeforeFrame runs no
        // further frame.
        if (engine_.QuitRequested()) break;
        double dt = pacer_.StartFrame(engine_.TargetFrameRate(), settings_.fast);
        // The engine counts a frame as at most MaximumDeltaTime() long; the game's clock follows the same.
        double counted = dt > engine_.MaximumDeltaTime() ? engine_.MaximumDeltaTime() : dt;
        AdvanceClock(counted);
        engine_.Frame(dt);
        ++frames;
        host_.AfterFrame(engine_);
        if (settings_.afterFrame) settings_.afterFrame(false);
        if (engine_.QuitRequested()) break;
        if (settings_.frames > 0 && frames >= settings_.frames) {
            engine_.Quit();
            break;
        }
        // The rate is read again because the frame may have changed it.
        double wait = pacer_.WaitBeforeNext(engine_.TargetFrameRate(), settings_.fast);
        if (wait > 0) host_.Wait(wait);
    }
    // The closing call comes while the manual clock is still installed.
    if (settings_.afterFrame) settings_.afterFrame(true);
    if (clock_) {
        Clock::Install(nullptr);
        clock_.reset();
    }
    return frames;
}
