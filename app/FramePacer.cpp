#include "app/FramePacer.h"

#include <chrono>

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer(TimeSource now) : now_(now ? std::move(now) : TimeSource(SteadySeconds)) {}

double FramePacer::FrameTime(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
}

double FramePacer::StartFrame(int targetFrameRate, bool fast) {
    double now = now_();
    double period = FrameTime(targetFrameRate);
    double dt = fast || !started_ ? period : now - lastStart_;
    if (!started_) nextDeadline_ = now;
    started_ = true;
    lastStart_ = now;
    // Deadlines follow one another, so that sleeping a little too long now and then does not lower the
    // rate; after a long stall the schedule restarts instead of racing to catch up.
    nextDeadline_ += period;
    if (nextDeadline_ < now) nextDeadline_ = now + period;
    return dt < 0 ? 0 : dt;
}

double FramePacer::WaitBeforeNext(int targetFrameRate, bool fast) const {
    if (fast || targetFrameRate <= 0 || !started_) return 0;
    double wait = nextDeadline_ - now_();
    return wait > 0 ? wait : 0;
}
