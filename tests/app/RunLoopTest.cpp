/*
 * Runs the frame loop on a test engine and checks how many frames it runs, how it paces them, what
 * time the game sees and how it quits. Each test builds a fresh Loop, which bundles the engine, a
 * recording host and a quit counter, then hands it to a RunLoop with its settings. The host counts
 * the loop's calls and passes them to optional callbacks, through which a test can step in
 * mid-run. The pacer or the game clock supplies the time, so expected values can be worked out
 * from 30 frames a second.
 */
#include "app/RunLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/FrameHost.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/SceneBuilder.h"
#include "tests/support/TestKit.h"

namespace {

// A host that records what the loop asked of it.
struct RecordingHost : FrameHost {
    int before = 0;
    int after = 0;
    std::vector<double> waits;
    std::function<void(Engine&)> onBefore;
    std::function<void(double)> onWait;
    std::function<void()> onAfter;

    void BeforeFrame(Engine& engine) override {
        // Counted before the callback runs, so a callback that reads the count sees the current
        // call's number: 4 during the fourth call.
        ++before;
        if (onBefore) onBefore(engine);
    }
    void AfterFrame(Engine&) override {
        ++after;
        if (onAfter) onAfter();
    }
    void Wait(double seconds) override {
        waits.push_back(seconds);
        if (onWait) onWait(seconds);
    }
};

// Asks to quit in its third frame, as a game's own quit button would.
class QuitsInThirdFrame : public Component {
protected:
    void OnFrame(double) override {
        // The equality holds in one frame only, so a loop that ran on after the request would not
        // get a second one from here.
        if (++frames_ == 3) Engine::Get().Quit();
    }

private:
    int frames_ = 0;
};

struct Loop {
    TestKit kit;
    RecordingHost host;
    int quits = 0;

    Loop() {
        kit.engine.quitting.AddListener([this] { ++quits; });
        kit.engine.SetTargetFrameRate(30);
    }
    // A pacer whose clock moves a frame time at every frame start, so real-time runs need no waiting.
    FramePacer SteadyPacer() {
        // The lambda keeps a pointer to this Loop, so the Loop must outlive the pacer; the tests
        // declare it before the RunLoop for that reason.
        return FramePacer([this] { return seconds += 1.0 / 30; });
    }
    double seconds = 0;
};

}  // namespace

TEST(RunLoop, AFrameLimitRunsThatManyFramesAndThenQuitsOnce) {
    Loop loop;
    RunLoop::Settings settings;
    settings.frames = 12;
    int reports = 0;
    bool finished = false;
    settings.afterFrame = [&](bool last) {
        // Called 12 times with false and once with true; finished keeps the flag of the latest
        // call, so it also proves that the closing call came last.
        ++reports;
        finished = last;
    };
    long before = loop.kit.engine.FrameCount();
    RunLoop run(loop.kit.engine, loop.host, settings, loop.SteadyPacer());
    EXPECT_EQ(run.Run(), 12);
    EXPECT_EQ(loop.kit.engine.FrameCount() - before, 12);
    EXPECT_EQ(loop.host.after, 12);
    EXPECT_EQ(loop.quits, 1);
    EXPECT_EQ(reports, 13) << "once a frame and once at the end";
    EXPECT_TRUE(finished);
}

TEST(RunLoop, FastFramesMoveTheGamesClockByExactlyOneFrameTimeEach) {
    Loop loop;
    Clock::Install(nullptr);  // the loop installs its own clock, from the real time now
    int64_t start = Clock::Current().UtcMilliseconds();
    std::vector<int64_t> seen;
    RunLoop::Settings settings;
    settings.frames = 900;
    settings.fast = true;
    settings.afterFrame = [&](bool last) {
        // The closing call is skipped, which leaves one reading a frame: 900, not 901.
        if (!last) seen.push_back(Clock::Current().UtcMilliseconds());
    };
    RunLoop run(loop.kit.engine, loop.host, settings);
    EXPECT_EQ(run.Run(), 900);
    ASSERT_EQ(seen.size(), 900u);
    EXPECT_NEAR(static_cast<double>(seen.back() - seen.front()), 899 * 1000.0 / 30, 1)
        << "899 frame times between the first and the last";
    // The wide tolerance covers the real time that passes between reading start and the loop
    // taking its own starting time.
    EXPECT_NEAR(static_cast<double>(seen.front() - start), 1000.0 / 30, 50);
    EXPECT_NEAR(run.GameSeconds(), 900.0 / 30, 1e-9);
    EXPECT_TRUE(loop.host.waits.empty()) << "fast frames never wait";
    // The run moves the game's clock 30,000 ms ahead, so a reading under 20,000 ms shows that
    // clock is no longer installed.
    EXPECT_LT(Clock::Current().UtcMilliseconds() - start, 20000) << "the system clock is back after the run";
}

TEST(RunLoop, AFastRunsClockStartsWhereItIsToldAndTheSystemClockIsBackAfterIt) {
    Loop loop;
    Clock::Install(nullptr);
    std::vector<int64_t> seen;
    RunLoop::Settings settings;
    settings.frames = 30;
    settings.fast = true;
    settings.clockStartSec = 3000000000;
    settings.afterFrame = [&](bool last) {
        if (!last) seen.push_back(Clock::Current().UtcMilliseconds());
    };
    RunLoop run(loop.kit.engine, loop.host, settings);
    EXPECT_EQ(run.Run(), 30);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(static_cast<double>(seen.front()), 3000000000000.0 + 1000.0 / 30, 1);
    EXPECT_NEAR(static_cast<double>(seen.back()), 3000000001000.0, 1);
    EXPECT_LT(Clock::Current().UtcSeconds(), 3000000000) << "the system clock is back after the run";
}

TEST(RunLoop, AQuitFromTheHostOrTheGameEndsTheLoopWithOneQuit) {
    {
        Loop loop;
        loop.host.onBefore = [&](Engine& engine) {
            // The fourth call comes before the fourth frame, so three frames are complete when the
            // quit is asked for.
            if (loop.host.before == 4) engine.Quit();  // the window was closed
        };
        RunLoop run(loop.kit.engine, loop.host, {}, loop.SteadyPacer());
        EXPECT_EQ(run.Run(), 3) << "no frame runs after the window closed";
        EXPECT_EQ(loop.quits, 1);
    }
    {
        Loop loop;
        SceneBuilder scene("Quitter");
        scene.Root("Game").With<QuitsInThirdFrame>();
        loop.kit.Load(scene.Build());
        RunLoop::Settings settings;
        // A bound well above the expected count: if the component's quit went unnoticed, the run
        // would end at 100 and fail the check instead of going on.
        settings.frames = 100;
        RunLoop run(loop.kit.engine, loop.host, settings, loop.SteadyPacer());
        EXPECT_EQ(run.Run(), 2) << "the scene's first frame ran while loading it";
        EXPECT_EQ(loop.host.after, 2) << "the frame that asked to quit is still shown";
        EXPECT_EQ(loop.quits, 1);
    }
}

TEST(RunLoop, RealTimeFramesWaitForTheTargetFrameRate) {
    Loop loop;
    double now = 0;
    RunLoop::Settings settings;
    settings.frames = 3;
    // Each frame takes 5 ms of the 33 ms a frame has at 30 frames a second; waiting moves the clock on.
    loop.host.onAfter = [&] { now += 0.005; };
    // Without this the hand-driven clock would stand still during a wait, and the pacer would see
    // only the 5 ms of each frame go by.
    loop.host.onWait = [&](double seconds) { now += seconds; };
    RunLoop run(loop.kit.engine, loop.host, settings, FramePacer([&] { return now; }));
    run.Run();
    ASSERT_EQ(loop.host.waits.size(), 2u) << "no wait after the last frame";
    for (double wait : loop.host.waits)
        EXPECT_NEAR(wait, 1.0 / 30 - 0.005, 1e-9);
}
