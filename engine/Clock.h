#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The device clock. Game code reads time only through Clock::Current(), so tests can install a fake.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the Unix epoch, UTC.
    virtual int64_t UtcSeconds() const = 0;
    // Milliseconds since the Unix epoch, UTC.
    virtual int64_t UtcMilliseconds() const = 0;
    // The device's local time of day, always in the one long format "HH:MM:SS" (24 hours).
    virtual std::string LocalTimeText() const = 0;

    // The installed clock: the system clock unless a test installed another.
    static Clock& Current();
    // Installs `clock`; an empty pointer restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);
};

// A clock that stands still until moved; for tests and for `--fast` headless runs.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utcMilliseconds = 0, int utcOffsetSeconds = 0)
        : now_(utcMilliseconds), offset_(utcOffsetSeconds) {}

    int64_t UtcSeconds() const override { return now_ / 1000; }
    int64_t UtcMilliseconds() const override { return now_; }
    std::string LocalTimeText() const override;

    void SetMilliseconds(int64_t utcMilliseconds) { now_ = utcMilliseconds; }
    void AdvanceMilliseconds(int64_t milliseconds) { now_ += milliseconds; }

private:
    int64_t now_;
    int offset_;
};
