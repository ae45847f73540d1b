#pragma once

#include "app/FrameHost.h"

// Runs the game without a window: no drawing, no input, silent audio. SIGINT and SIGTERM ask the game to
// quit (so it saves as on closing the window) instead of ending the process on the spot.
class HeadlessHost : public FrameHost {
public:
    // Installs the signal handlers; the destructor restores the previous ones.
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void BeforeFrame(Engine& engine) override;
    void AfterFrame(Engine&) override {}
    void Wait(double seconds) override;

    // True once SIGINT or SIGTERM has arrived since the host was made.
    static bool StopRequested();
};
