#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
struct FakeTime {
    double now = 100;
    FramePacer Pacer() {
        return FramePacer([this] { return now; });
    }
};

}  // namespace

TEST(FramePacer, RealTimeFramesLastAsLongAsTheTimeThatPassed) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    EXPECT_DOUBLE_EQ(pacer.StartFrame(30, false), 1.0 / 30) << "the first frame is one frame time long";
    time.now += 0.010;
    EXPECT_NEAR(pacer.WaitBeforeNext(30, false), 1.0 / 30 - 0.010, 1e-9);
    time.now += 1.0 / 30 - 0.010;
    EXPECT_NEAR(pacer.StartFrame(30, false), 1.0 / 30, 1e-9);
    // A frame that overran: no wait, and the next one is as long as it really was.
    time.now += 0.1;
    EXPECT_EQ(pacer.WaitBeforeNext(30, false), 0);
    EXPECT_NEAR(pacer.StartFrame(30, false), 0.1, 1e-9);
}

TEST(FramePacer, SleepingTooLongNowAndThenDoesNotLowerTheRate) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.StartFrame(10, false);
    time.now += 0.102;  // woke 2 ms late
    pacer.StartFrame(10, false);
    time.now += 0.01;
    EXPECT_NEAR(pacer.WaitBeforeNext(10, false), 0.088, 1e-9) << "the next frame keeps the schedule";
    // After a long stall the schedule starts again instead of racing to catch up.
    time.now += 5;
    pacer.StartFrame(10, false);
    EXPECT_NEAR(pacer.WaitBeforeNext(10, false), 0.1, 1e-9);
}

TEST(FramePacer, FastFramesAreExactlyOneFrameTimeAndNeverWait) {
    struct Case {
        int rate;
        double frameTime;
    };
    for (Case c : {Case{30, 1.0 / 30}, Case{10, 0.1}, Case{0, 1.0 / 60}, Case{-1, 1.0 / 60}}) {
        SCOPED_TRACE(c.rate);
        FakeTime time;
        FramePacer pacer = time.Pacer();
        for (int i = 0; i < 3; ++i) {
            time.now += 0.5;
            EXPECT_DOUBLE_EQ(pacer.StartFrame(c.rate, true), c.frameTime);
            EXPECT_EQ(pacer.WaitBeforeNext(c.rate, true), 0);
        }
    }
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.StartFrame(0, false);
    EXPECT_EQ(pacer.WaitBeforeNext(0, false), 0) << "without a target frames follow one another";
}
