/*
 * Reads the system time and holds the one installed clock; both clock types format local time
 * through TimeOfDay.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::string TimeOfDay(int64_t secondsOfDay) {
    // Wraps any count into one day. For -3600 the remainder stays -3600, adding 86400 gives 82800,
    // and the text is 23:00:00.
    secondsOfDay %= 86400;
    if (secondsOfDay < 0) secondsOfDay += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(secondsOfDay / 3600),
                  static_cast<int>(secondsOfDay / 60 % 60), static_cast<int>(secondsOfDay % 60));
    return text;
}

class SystemClock : public Clock {
public:
    int64_t UtcSeconds() const override { return UtcMilliseconds() / 1000; }

    int64_t UtcMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    std::string LocalTimeText() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return TimeOfDay(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    }
};

// The static inside the function is built on first use, so it is ready even during static
// initialisation.
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

// A later Install may free the clock behind this reference, so don't store it.
Clock& Clock::Current() {
    return *Installed();
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::string ManualClock::LocalTimeText() const {
    int64_t seconds = now_ / 1000 + offset_;
    return TimeOfDay(seconds);
}
