#include "ui/framework/UiBase.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Node.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

constexpr int64_t kNow = 1700000000;  // the test kit's clock starts here (seconds)
constexpr int64_t kFourteenDaysMs = 14 * 86400000LL;

int Count(const LogCapture& log, const std::string& part) {
    int count = 0;
    for (const std::string& line : log.lines)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// A running game with two screen components in the scene.
struct Session {
    Session() {
        App::State = std::make_shared<GameState>();
        App::State->NewGame(Gender::Female, "Paused", std::make_shared<Avatar>());
        Node::Create("ScreenA")->Add<UiBase>();
        Node::Create("ScreenB")->Add<UiBase>();
        kit.Frame();
    }

    TestKit kit;
    ScopedGame game;
    LogCapture log;
};

}  // namespace

TEST(UiBase, EnablingAScreenSwitchesThePlatform) {
    TestKit kit;
    ScopedGame game;
    EXPECT_EQ(App::CurrentPlatform, Platform::Kongregate);
    Node::Create("Screen")->Add<UiBase>();
    EXPECT_EQ(App::CurrentPlatform, Platform::Android);

    UiBase::ScreenPlatform = Platform::Steam;
    Node::Create("Other")->Add<UiBase>();
    EXPECT_EQ(App::CurrentPlatform, Platform::Steam);
}

TEST(UiBase, PauseAndResumeAreHandledOnceHoweverManyScreensExist) {
    Session s;
    int flushes = s.game.store->flushes;
    s.kit.engine.SetPaused(true);
    EXPECT_EQ(Count(s.log, "Game Paused"), 1);
    EXPECT_EQ(s.game.store->flushes, flushes + 1);
    EXPECT_TRUE(s.game.store->HasKey(Storage::AutoSave));

    App::ServerTimeSec = kNow;
    App::OfflineStatsChecked = true;
    s.kit.engine.SetPaused(false);
    EXPECT_EQ(Count(s.log, "Back from paused"), 1);
    EXPECT_EQ(App::ServerTimeSec, 0);
    EXPECT_FALSE(App::OfflineStatsChecked);
    EXPECT_EQ(s.game.http->requests.size(), 1u);

    s.kit.engine.SetPaused(true);
    EXPECT_EQ(Count(s.log, "Game Paused"), 2);
}

TEST(UiBase, PauseRecordsTheClosingTimesOnlyAfterACatchUp) {
    struct Case {
        const char* name;
        bool caughtUp;
        int64_t serverTime;
        int64_t closedAfter;
        int64_t deviceAfter;
    };
    const Case cases[] = {
        {"after a catch-up", true, kNow + 7, kNow + 7, kNow},
        {"after a catch-up by the device clock", true, 0, kNow - 900, kNow},
        {"no catch-up since the resume", false, kNow + 7, kNow - 900, kNow - 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::State->TimeSecGameClosed = kNow - 900;
        App::State->TimeSecGameClosedOffline = kNow - 5000;
        App::OfflineStatsChecked = c.caughtUp;
        App::ServerTimeSec = c.serverTime;
        s.kit.clock->SetMilliseconds(kNow * 1000);

        s.kit.engine.SetPaused(true);

        EXPECT_EQ(App::State->TimeSecGameClosed, c.closedAfter);
        EXPECT_EQ(App::State->TimeSecGameClosedOffline, c.deviceAfter);
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->TimeSecGameClosed, c.closedAfter);
    }
}

TEST(UiBase, AfterAResumeTheServersTimeCatchesUpTheTimeAway) {
    Session s;
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow + 2000));
    App::State->TimeSecGameClosed = kNow - 1000;
    s.kit.engine.SetPaused(true);
    s.kit.engine.SetPaused(false);
    s.kit.RunFor(0.3, 0.1);
    EXPECT_EQ(App::ServerTimeSec, 0);
    s.kit.RunFor(0.4, 0.1);

    EXPECT_EQ(App::ServerTimeSec, kNow + 2000);
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(3000000));
    EXPECT_EQ(App::State->TimeSecGameClosed, kNow + 2000);
    EXPECT_TRUE(App::OfflineStatsChecked);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");
}

TEST(UiBase, WithoutTheServerTheDeviceClockGivesTheTimeAwayUpToFourteenDays) {
    struct Case {
        const char* name;
        long status;  // 0: the server cannot be reached
        std::string body;
        int64_t deviceRecorded;  // seconds before now; 0: none recorded
        double caughtUpMs;
    };
    const Case cases[] = {
        {"unreachable, 20 days ago", 0, "", 20 * 86400, static_cast<double>(kFourteenDaysMs)},
        {"unreachable, an hour ago", 0, "", 3600, 3600000},
        {"an answer that is no number", 200, "Service unavailable", 3600, 3600000},
        {"unreachable, nothing recorded", 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        if (c.status == 0) {
            s.game.http->FailNetwork("servertime.php", "Could not resolve host");
        } else {
            s.game.http->Reply("servertime.php", c.status, c.body);
        }
        App::State->TimeSecGameClosed = kNow - 99999;
        App::State->TimeSecGameClosedOffline = c.deviceRecorded > 0 ? kNow - c.deviceRecorded : 0;
        s.kit.clock->SetMilliseconds(kNow * 1000);

        // No catch-up has run in this session, so the pause leaves the recorded times alone.
        s.kit.engine.SetPaused(true);
        s.kit.engine.SetPaused(false);
        s.kit.RunFor(1, 0.1);

        EXPECT_EQ(App::ServerTimeSec, 0);
        EXPECT_NEAR(App::State->Statistic->TimeOffline.Value(), c.caughtUpMs, 1000)
            << "within the frames' second";
        // The closing time moves on by the seconds caught up, so a later server answer does not count
        // them again.
        EXPECT_EQ(App::State->TimeSecGameClosed,
                  kNow - 99999 + static_cast<int64_t>(App::State->Statistic->TimeOffline.Value() / 1000));
        if (c.caughtUpMs == 0) {
            EXPECT_TRUE(s.log.Contains("Time is negative! 0"));
        }
    }
}

TEST(UiBase, TimeCaughtUpByTheDeviceClockIsNotCaughtUpAgainByTheNextServerAnswer) {
    Session s;
    s.game.http->FailNetwork("servertime.php", "Could not resolve host");
    App::State->TimeSecGameClosed = kNow - 3600;
    App::State->TimeSecGameClosedOffline = kNow - 3600;
    s.kit.clock->SetMilliseconds(kNow * 1000);
    s.kit.engine.SetPaused(true);
    s.kit.engine.SetPaused(false);
    s.kit.RunFor(1, 0.1);
    ASSERT_NEAR(App::State->Statistic->TimeOffline.Value(), 3600000, 1000);
    const double byDevice = App::State->Statistic->TimeOffline.Value();

    // Paused again with the server clock still unknown, and back 1000 s later by the server's clock.
    s.kit.engine.SetPaused(true);
    s.game.http->rules.clear();
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow + 1000));
    s.kit.engine.SetPaused(false);
    s.kit.RunFor(1, 0.1);

    EXPECT_EQ(App::ServerTimeSec, kNow + 1000);
    EXPECT_NEAR(App::State->Statistic->TimeOffline.Value() - byDevice, 1000000, 2000);
    EXPECT_EQ(App::State->TimeSecGameClosed, kNow + 1000);
}

TEST(UiBase, AServerAnswerOfNoTimeAwayIsNotTakenForAnUnknownOne) {
    Session s;
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
    // Closed at the server's time by a catch-up moments ago; the device time is from a pause days ago.
    App::State->TimeSecGameClosed = kNow;
    App::State->TimeSecGameClosedOffline = kNow - 10 * 86400;
    s.kit.clock->SetMilliseconds(kNow * 1000);
    s.kit.engine.SetPaused(true);
    s.kit.engine.SetPaused(false);
    s.kit.RunFor(1, 0.1);

    EXPECT_EQ(App::ServerTimeSec, kNow);
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(0));
    EXPECT_TRUE(s.log.Contains("Time is negative! 0"));
    EXPECT_TRUE(UiMain::InfoDialogs.empty());
}
