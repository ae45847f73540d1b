#pragma once

#include <functional>

// Decides each frame's length and how long to wait before the next frame. In real time, frames start
// at the target frame rate and each one is as long as the time that really passed; in fast mode every
// frame is exactly one target frame time long and nothing waits.
class FramePacer {
public:
    // Monotonic seconds.
    using TimeSource = std::function<double()>;

    // `now` defaults to the steady clock.
    explicit FramePacer(TimeSource now = {});

    // The frame time, seconds, for the frame that starts now. `targetFrameRate` <= 0 means no target.
    double StartFrame(int targetFrameRate, bool fast);
    // Seconds to wait after the frame that started last, so that the next one starts on time (0 when late,
    // in fast mode, or without a target).
    double WaitBeforeNext(int targetFrameRate, bool fast) const;

    // The frame time of one frame at `targetFrameRate` (60 frames a second without a target).
    static double FrameTime(int targetFrameRate);

private:
    TimeSource now_;
    bool started_ = false;
    double lastStart_ = 0;
    double nextDeadline_ = 0;
};
