#include "core/UpdateStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/AndroidHelper.h"
#include "core/Conv.h"
#include "core/LoadLevel.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Node.h"
#include "engine/services/Config.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

constexpr int64_t kNow = 1700000000;

std::shared_ptr<GameState> NewGame(const std::string& name = "Driver") {
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Male, name, std::make_shared<Avatar>());
    return state;
}

// The time steps leave a trace that counts them: every short step takes its length from the
// daily-pack countdown, every middle step adds its length to the play time.
double ShortStepMs() {
    return -App::State->Upgrades->TimeLeftForDailyPack.Value();
}
double MiddleStepMs() {
    return App::State->Statistic->TimePlayed.Value();
}

// One run of the game: an engine with a manual clock, fresh statics, fakes, and the log.
struct Session {
    TestKit kit;
    ScopedGame game;
    LogCapture log;

    // Puts the frame driver into the scene; its start runs in the next frame.
    void AddDriver() { Node::Create("Driver")->Add<UpdateStats>(); }
};

// The seconds of game time the state has run: every middle step, live or caught up, adds its length to
// the play time.
double SecondsRun(const GameState& state) {
    return state.Statistic->TimePlayed.Value() / 1000;
}

// Frames of a quarter second until the 30 s step has saved: the server clock then stands at the time
// that passed, to the second.
void RunToTheNextAutoSave(TestKit& kit) {
    do {
        kit.Frame(0.25);
    } while (UpdateStats::AutoSaveTimer > CDouble(0));
}

// A game that was caught up at kNow and whose server clock is known: the start-up catch-up is done.
void StartCaughtUp(Session& s) {
    App::State = NewGame();
    App::State->TimeSecGameClosed = kNow;
    App::ServerTimeSec = kNow;
    App::OfflineStatsChecked = true;
    UpdateStats::HasStartedOfflineCalc = true;
    s.AddDriver();
}

}  // namespace

TEST(UpdateStats, AtMostOneShortAndOneMiddleStepRunPerFrame) {
    Session s;
    App::State = NewGame();
    s.AddDriver();
    for (int frame = 0; frame < 10; ++frame)
        s.kit.Frame(0.1);

    EXPECT_DOUBLE_EQ(ShortStepMs(), 10 * 50);
    EXPECT_NEAR(UpdateStats::ShortTimer.Value(), 10 * 0.05, 1e-9);
    // A step is due only once its timer is strictly past it: 1 s of frames has passed 0.5 s once.
    EXPECT_DOUBLE_EQ(MiddleStepMs(), 500);
    s.kit.Frame(0.1);
    EXPECT_DOUBLE_EQ(MiddleStepMs(), 1000);
}

TEST(UpdateStats, SlowFramesSlowTheGameDownButDropNoTime) {
    Session s;
    App::State = NewGame();
    s.AddDriver();
    double total = 0;
    for (int frame = 0; frame < 10; ++frame) {
        s.kit.Frame(0.3);
        total += 0.3;
    }
    EXPECT_DOUBLE_EQ(ShortStepMs(), 10 * 50);
    // Short frames work the backlog off, one step each.
    for (int frame = 0; frame < 200; ++frame) {
        s.kit.Frame(0.01);
        total += 0.01;
    }
    EXPECT_NEAR(ShortStepMs() / 1000 + UpdateStats::ShortTimer.Value(), total, 1e-6);
    EXPECT_LE(UpdateStats::ShortTimer.Value(), 0.05 + 1e-9);
    EXPECT_NEAR(MiddleStepMs() / 1000 + UpdateStats::LongTimer.Value(), total, 1e-6);
}

// The idle step runs the 15 s it gathered as live steps: 300 short steps of 50 ms and 30 middle ones.
TEST(UpdateStats, IdleModeRunsFifteenSecondsOfLiveStepsAtATime) {
    Session s;
    App::State = NewGame();
    // The weekly countdown runs out in the second short step and starts again from its full length:
    // the 298 steps after it count down from there, where one step of 15 s would have dropped them.
    App::State->Upgrades->TimeLeftForWeekly = 100;
    UpdateStats::AfkTimer = 16;
    UpdateStats::AfkMode();
    EXPECT_DOUBLE_EQ(ShortStepMs(), 15000);
    EXPECT_DOUBLE_EQ(MiddleStepMs(), 15000);
    EXPECT_DOUBLE_EQ(UpdateStats::AfkTimer.Value(), 1);
    EXPECT_DOUBLE_EQ(App::State->Upgrades->TimeLeftForWeekly.Value(), 601200000.0 - 298 * 50);

    // In frames: the normal timers stand still, and 15 s gather before anything runs.
    s.AddDriver();
    UpdateStats::IsAfkMode = true;
    UpdateStats::AfkTimer = 0;
    s.kit.RunFor(14.9, 0.1);
    EXPECT_DOUBLE_EQ(ShortStepMs(), 15000);
    EXPECT_DOUBLE_EQ(UpdateStats::ShortTimer.Value(), 0);
    EXPECT_DOUBLE_EQ(UpdateStats::LongTimer.Value(), 0);
    s.kit.RunFor(0.2, 0.1);
    EXPECT_DOUBLE_EQ(ShortStepMs(), 30000);
    EXPECT_DOUBLE_EQ(MiddleStepMs(), 30000);
}

// The 30 s step moves the clock on by the whole seconds since it stood for the server's time (its age,
// whose fraction stays), and the closing time by the frames run since it was recorded: time away that no
// catch-up has run yet stays to be caught up, and no second is counted twice, clock or no clock.
TEST(UpdateStats, TheThirtySecondStepMovesTheClockRecordsTheClosingTimeAndSaves) {
    struct Case {
        const char* name;
        int64_t serverTime;
        bool caughtUp;  // the catch-up has run: the closing time is the clock's
        int64_t closedBefore;
        int64_t serverAfter;
        int64_t closedAfter;
    };
    const Case cases[] = {
        {"known clock after a catch-up", kNow, true, kNow, kNow + 30, kNow + 30},
        {"known clock, the catch-up yet to come", kNow, false, kNow - 50, kNow + 30, kNow - 20},
        {"known clock, nothing recorded", kNow, false, 0, kNow + 30, kNow + 30},
        // The server never answered: the next answer catches up the 50 s and not the 30 s run here.
        {"unknown clock", 0, true, kNow - 50, 0, kNow - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::State = NewGame();
        App::ServerTimeSec = c.serverTime;
        App::State->TimeSecGameClosed = c.closedBefore;
        if (c.caughtUp) UpdateStats::CatchUpDone(*App::State, 0);
        s.AddDriver();
        s.kit.RunFor(30, 0.25);
        ASSERT_FALSE(s.game.store->HasKey(Storage::AutoSave));

        s.kit.Frame(0.25);  // 30.25 s: the clock moves by 30 s, not 31, and keeps the quarter second

        EXPECT_EQ(App::ServerTimeSec, c.serverAfter);
        if (c.serverTime > 0) {
            EXPECT_NEAR(UpdateStats::ServerTimeAgeSec, 0.25, 1e-9);
        }
        EXPECT_EQ(App::State->TimeSecGameClosed, c.closedAfter);
        EXPECT_DOUBLE_EQ(UpdateStats::AutoSaveTimer.Value(), 0);
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->TimeSecGameClosed, c.closedAfter);
        // The save comes after the frame's time steps.
        EXPECT_EQ(saved->Upgrades->TimeLeftForDailyPack, App::State->Upgrades->TimeLeftForDailyPack);
    }
}

TEST(UpdateStats, TheGameSavesEveryThirtySecondsOfGameTime) {
    Session s;
    App::State = NewGame();
    s.AddDriver();
    s.kit.RunFor(29.9, 0.1);
    EXPECT_EQ(s.game.store->flushes, 0);
    s.kit.RunFor(0.3, 0.1);
    EXPECT_EQ(s.game.store->flushes, 1);
    s.kit.RunFor(30, 0.1);
    EXPECT_EQ(s.game.store->flushes, 2);
    // Every 30 s step keeps the record of the player's base stats too, which the trainings raise.
    App::State->Statistic->HighestBaseStats = 0;
    s.kit.RunFor(30, 0.1);
    EXPECT_GT(App::State->Statistic->HighestBaseStats.Value(), 0);
    EXPECT_LE(App::State->Statistic->HighestBaseStats.Value(), App::State->Player->TotalBaseStats().Value());
}

TEST(UpdateStats, TheFifteenMinuteStepAsksForAnOnlineSaveUnlessSavingIsSuspended) {
    Session s;
    App::State = NewGame();
    s.AddDriver();
    s.kit.Frame(0.1);
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "suspended" : "saving");
        UiMain::NextAction = Actions::None;
        UpdateStats::StopAutoSave = stopped;
        UpdateStats::AutoOnlineSaveTimer = 899.95;
        s.log.lines.clear();
        s.kit.Frame(0.1);
        EXPECT_TRUE(s.log.Contains("OnlineSave"));
        EXPECT_EQ(UiMain::NextAction, stopped ? Actions::None : Actions::AutoSaveOnline);
        EXPECT_DOUBLE_EQ(UpdateStats::AutoOnlineSaveTimer.Value(), 0);
    }
}

TEST(UpdateStats, EveryFrameAddsToTheManualRequestTimerAndTheHalfHourAsksForTheTimeAgain) {
    Session s;
    App::State = NewGame();
    s.AddDriver();
    s.kit.Frame(0.1);
    ASSERT_EQ(s.game.http->requests.size(), 1u);
    EXPECT_EQ(s.game.http->requests[0]->Url(), "http://time.test/servertime.php?action=getservertime");
    EXPECT_NEAR(UiBase::TimeSinceLastOnlineRequest.Value(), 30.1, 1e-9);

    UpdateStats::GetServerTimeTimer = 1799.95;
    s.kit.Frame(0.1);
    EXPECT_EQ(s.game.http->requests.size(), 2u);
    EXPECT_DOUBLE_EQ(UpdateStats::GetServerTimeTimer.Value(), 0);
}

TEST(UpdateStats, PartTwoRunsInTheFirstFramePastOneSecond) {
    Session s;
    App::Init(NewGame(), 0);
    s.AddDriver();
    for (int frame = 0; frame < 4; ++frame)
        s.kit.Frame(0.25);
    EXPECT_FALSE(s.log.Contains("Init part 2"));
    s.kit.Frame(0.25);
    EXPECT_TRUE(s.log.Contains("Init part 2"));
    EXPECT_EQ(UiMain::NextAction, Actions::SetAvatar);
}

TEST(UpdateStats, TheServerAnswerCatchesUpTheTimeSinceClosingThreeSecondsLater) {
    Session s;
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
    App::State = NewGame();
    App::State->TimeSecGameClosed = kNow - 1000;
    s.AddDriver();
    s.kit.RunFor(2.9, 0.1);
    EXPECT_EQ(App::ServerTimeSec, 0);
    s.kit.RunFor(0.3, 0.1);

    EXPECT_EQ(App::ServerTimeSec, kNow);
    EXPECT_TRUE(s.log.Contains("UpdateServerTime: " + std::to_string(kNow)));
    EXPECT_TRUE(UpdateStats::HasStartedOfflineCalc);
    EXPECT_TRUE(App::OfflineStatsChecked);
    // The closing time is the server's time of the moment: its answer moved on by the 3 s wait.
    EXPECT_EQ(App::State->TimeSecGameClosed, kNow + 3);
    // The 1000 s the server counts, less the frame that ran before its reply: 999 s, the rest of a
    // second waits for the next catch-up.
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(999000));
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");
}

// With no time server configured, this computer's clock answers the server-time request: nothing is
// sent, and its answer goes through what a server's does, the wait, the check and the log line included.
TEST(UpdateStats, WithoutATimeServerThisComputersClockAnswersAsAServerWould) {
    struct Case {
        const char* name;
        int64_t clockSec;   // what this computer's clock reads
        double caughtUpMs;  // 0: no catch-up
    };
    const Case cases[] = {
        // Less the frame before the answer.
        {"a clock 1000 s after the closing time", kNow + 1000, 999000},
        {"a clock that reads 1970", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        UpdateStats::TimeServerUrl = Config::ComputerClock;
        s.kit.clock->SetMilliseconds(c.clockSec * 1000);
        App::State = NewGame();
        App::State->TimeSecGameClosed = kNow;
        s.AddDriver();
        s.kit.RunFor(2.9, 0.1);
        EXPECT_EQ(App::ServerTimeSec, 0) << "the answer is used 3 s after it came, as a server's";
        s.kit.RunFor(0.3, 0.1);

        EXPECT_TRUE(s.game.http->requests.empty()) << "nothing is sent";
        EXPECT_TRUE(s.log.Contains("UpdateServerTime: " + std::to_string(c.clockSec)));
        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(c.caughtUpMs));
        if (c.caughtUpMs == 0) {
            EXPECT_EQ(App::ServerTimeSec, 0);
            EXPECT_TRUE(s.log.Contains("The server time is not a Unix time in seconds"));
            EXPECT_FALSE(UpdateStats::HasStartedOfflineCalc) << "a later good answer still catches up";
            continue;
        }
        EXPECT_EQ(App::ServerTimeSec, c.clockSec);
        EXPECT_EQ(App::State->TimeSecGameClosed, c.clockSec + 3);
        ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");

        // The half-hourly refresh reads the clock again; in step with the frames, it only moves the
        // game's clock.
        s.kit.RunFor(10, 0.1);
        UpdateStats::GetServerTimeTimer = 1800;
        const int64_t asked = (s.kit.clock->UtcMilliseconds() + 100) / 1000;  // in the next frame
        s.kit.RunFor(4, 0.1);
        EXPECT_EQ(App::ServerTimeSec, asked);
        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(c.caughtUpMs));
    }
}

TEST(UpdateStats, TheTimeAwayIsHeldAtTheLimitsOfItsType) {
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    const int64_t cases[][3] = {
        {kNow, kNow - 1000, 1000},    {kNow, kNow + 5, -5},  {1800000000, lowest, highest},
        {1800000000, -1, 1800000001}, {-5, highest, lowest},
    };
    for (const auto& [server, closed, away] : cases)
        EXPECT_EQ(UpdateStats::TimeAwaySec(server, closed), away) << server << " - " << closed;

    // A closing time from a damaged save: the answer catches up the longest time, 14 days.
    Session s;
    s.game.http->Reply("servertime.php", 200, "1800000000");
    App::State = NewGame();
    App::State->TimeSecGameClosed = lowest;
    s.AddDriver();
    s.kit.RunFor(3.2, 0.1);
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(14 * Conv::OneDayMs));
}

TEST(UpdateStats, AServerTimeThatIsNoPlausibleUnixTimeIsAFailedRequest) {
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        // Taken, the next 30-second step overflowed the clock.
        {"the largest 64-bit value", "9223372036854775807"},
        {"milliseconds", "1700000000000"},
        {"a time before the game existed", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.game.http->Reply("servertime.php", 200, c.body);
        App::State = NewGame();
        App::State->TimeSecGameClosed = kNow - 600;
        s.AddDriver();
        s.kit.RunFor(35, 0.1);  // the answer, then the 30-second step and its save

        EXPECT_EQ(App::ServerTimeSec, 0);
        EXPECT_FALSE(UpdateStats::HasStartedOfflineCalc) << "the next good answer still catches up";
        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(0));
        // Moved on by the 30 s the frames ran: the next good answer catches up the 600 s, once.
        EXPECT_EQ(App::State->TimeSecGameClosed, kNow - 600 + 30);
        EXPECT_TRUE(s.game.store->HasKey(Storage::AutoSave));
        EXPECT_TRUE(s.log.Contains("The server time is not a Unix time in seconds"));
    }
}

TEST(UpdateStats, TheClockMovesOnByWholeSecondsAndNeverPastTheLimit) {
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t time;
        double seconds;
        int64_t moved;
    };
    const Case cases[] = {
        {kNow, 30.7, kNow + 30},     {kNow, 0.9, kNow},      {kNow, -30, kNow},   {kNow, std::nan(""), kNow},
        {highest - 10, 30, highest}, {kNow, 1e300, highest}, {-5, 1e19, highest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateStats::AddSeconds(c.time, c.seconds), c.moved) << c.time << " + " << c.seconds;
}

TEST(UpdateStats, AHugeServerReplyIsLoggedByItsHeadOnly) {
    Session s;
    s.game.http->Reply("servertime.php", 200, std::string(1u << 20, '7'));
    App::State = NewGame();
    s.AddDriver();
    s.kit.RunFor(3.2, 0.1);
    EXPECT_TRUE(s.log.Contains("UpdateServerTime: 7777"));
    EXPECT_TRUE(s.log.Contains("(1048576 bytes)"));
    for (const std::string& line : s.log.lines)
        EXPECT_LT(line.size(), 1000u);
}

TEST(UpdateStats, TheCatchUpRunsOnceWhicheverOfPartTwoAndTheAnswerComesSecond) {
    struct Case {
        const char* name;
        bool answerFirst;
        int64_t handedSeconds;  // seconds away that came with the state (an online load)
        int64_t closedAgo;
        int64_t caughtUpSec;
        int64_t closedAt;  // the server's time of the last catch-up, after kNow
    };
    const Case cases[] = {
        // The answer catches up 999 s: the frame before its reply ran live. Its closing time is the
        // answer moved on by the 3 s wait.
        {"part 2 first", false, 0, 1000, 999, 3},
        // Part 2, 5 s after the reply, finds nothing left.
        {"the answer first", true, 0, 1000, 999, 5},
        // Part 2 catches up the handed seconds while the server clock is still unknown; the answer
        // then finds nothing left.
        {"part 2 first with an online load's seconds", false, 1000, 1000, 1000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
        std::shared_ptr<GameState> state = NewGame();
        state->TimeSecGameClosed = kNow - c.closedAgo;
        App::Init(state, c.handedSeconds);
        if (c.answerFirst) App::InitPart2Timer = -1;  // part 2 waits until the answer is in
        s.AddDriver();
        s.kit.RunFor(4, 0.1);
        if (c.answerFirst) {
            EXPECT_EQ(App::ServerTimeSec, kNow);
            App::InitPart2Timer = 0;
        }
        s.kit.RunFor(4, 0.1);

        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(c.caughtUpSec * 1000.0));
        EXPECT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_NEAR(App::State->TimeSecGameClosed, kNow + c.closedAt, 1);
    }
}

TEST(UpdateStats, AFailedOrUnreadableAnswerLeavesTheCatchUpToALaterAnswer) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        bool networkError;
    };
    const Case cases[] = {
        {"network error", 0, "", true},
        {"server error", 500, "Internal error", false},
        {"not a number", 200, "abc", false},
        {"a page instead of a number", 200, "<html>1700000000</html>", false},
        {"zero", 200, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::State = NewGame();
        App::State->TimeSecGameClosed = kNow - 1000;
        s.AddDriver();
        s.kit.Frame(0.1);
        ASSERT_EQ(s.game.http->requests.size(), 1u);
        if (c.networkError) {
            s.game.http->requests[0]->CompleteWithNetworkError("Could not connect");
        } else {
            s.game.http->requests[0]->CompleteWithReply(c.status, c.body,
                                                        "HTTP/1.1 " + std::to_string(c.status));
        }
        s.kit.RunFor(4, 0.1);

        EXPECT_EQ(App::ServerTimeSec, 0);
        EXPECT_FALSE(UpdateStats::HasStartedOfflineCalc);
        EXPECT_EQ(App::State->TimeSecGameClosed, kNow - 1000);
        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(0));
        EXPECT_FALSE(s.log.Contains("Time is negative!"));

        // The half-hourly refresh brings the first good answer, and with it the catch-up: the 1800 s
        // by the server and its 3 s wait, less the 7.2 s the frames ran before the answer was used.
        s.game.http->Reply("servertime.php", 200, std::to_string(kNow + 800));
        UpdateStats::GetServerTimeTimer = 1800;
        s.kit.RunFor(4, 0.1);
        EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(1795000));
    }
}

// After the catch-up the frames run the time, and a later answer moves the clock. What no frame ran (the
// computer asleep, the process stopped) is caught up once, when it is more than a few seconds; a closing
// time that stands ahead of the clock (the clock was set back) is taken back to it, so that the next
// time away is not swallowed.
TEST(UpdateStats, AnswersAfterTheCatchUpCatchUpOnlyWhatNoFrameRan) {
    struct Case {
        const char* name;
        int64_t answerAfter;  // what the refresh answers, seconds after the first answer
        double caughtUpSec;   // by the refresh
        int64_t closedAfter;  // seconds after the first answer
    };
    const Case cases[] = {
        {"in step with the frames", 4, 0, 3},
        // Less the 4 s the frames ran and the rest of a second the first catch-up left.
        {"5000 s that no frame ran", 5000, 4997, 5003},
        {"an hour behind the closing time", -3600, 0, -3597},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
        App::State = NewGame();
        App::State->TimeSecGameClosed = kNow - 1000;
        s.AddDriver();
        s.kit.RunFor(4, 0.1);
        ASSERT_EQ(App::State->Statistic->TimeOffline, CDouble(999000));
        ASSERT_EQ(App::State->TimeSecGameClosed, kNow + 3);

        s.game.http->rules.clear();
        s.game.http->Reply("servertime.php", 200, std::to_string(kNow + c.answerAfter));
        UpdateStats::GetServerTimeTimer = 1800;
        s.kit.RunFor(4, 0.1);
        EXPECT_EQ(App::ServerTimeSec, kNow + c.answerAfter);
        EXPECT_NEAR(App::State->Statistic->TimeOffline.Value() / 1000 - 999, c.caughtUpSec, 1);
        EXPECT_EQ(App::State->TimeSecGameClosed, kNow + c.closedAfter);
    }
}

TEST(UpdateStats, AfterADuelTheTimeInTheBattleSceneIsCaughtUpWithoutAReport) {
    Session s;
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
    App::State = NewGame();
    UpdateStats::HasStartedOfflineCalc = true;   // the start-up catch-up happened long ago
    App::State->TimeSecGameClosed = kNow - 400;  // recorded when the battle scene was entered
    s.AddDriver();
    s.kit.Frame(0.1);
    EXPECT_TRUE(s.game.http->requests.empty());  // a reload of the main scene starts no request

    UpdateStats::StartOfflineCalcAfterBattle = true;
    s.kit.RunFor(4, 0.1);

    EXPECT_FALSE(UpdateStats::StartOfflineCalcAfterBattle);
    // The 400 s by the server, less the frame of the main scene before its reply.
    EXPECT_TRUE(s.log.Contains("Battle time: 399"));
    EXPECT_GE(App::State->Statistic->TimePlayed, CDouble(399000));
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(0));
    EXPECT_TRUE(UiMain::InfoDialogs.empty());
}

TEST(UpdateStats, TheStartKeepsTheScreenOnAndSignsInOnThePhone) {
    Session s;
    App::CurrentPlatform = Platform::Android;
    App::State = NewGame();
    AndroidHelper::GooglePlayActivated = false;
    s.AddDriver();
    s.kit.Frame(0.1);

    EXPECT_EQ(s.kit.engine.SleepTimeout(), -1);
    EXPECT_EQ(s.game.account->activations, 1);
    EXPECT_EQ(s.game.account->signIns, 1);
    EXPECT_EQ(App::State->AndroidId, "fake-android-user");
    EXPECT_EQ(UiMain::NextAction, Actions::InitialLoadOnline);
    EXPECT_TRUE(AndroidHelper::GooglePlayActivated);
    AndroidHelper::GooglePlayActivated = false;
}

TEST(UpdateStats, SignInKeepsAKnownPhoneIdAndDoesNothingMoreWhenSignedInOrOffThePhone) {
    struct Case {
        const char* name;
        Platform platform;
        bool signedIn;
        bool succeeds;
        int signIns;
        const char* androidId;
    };
    const Case cases[] = {
        {"already signed in", Platform::Android, true, true, 0, "0"},
        {"sign-in fails", Platform::Android, false, false, 1, "0"},
        {"a known id stays", Platform::Android, false, true, 1, "kept-id"},
        {"not the phone", Platform::Steam, false, true, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::CurrentPlatform = c.platform;
        App::State = NewGame();
        App::State->AndroidId = std::string(c.androidId) == "kept-id" ? "kept-id" : "0";
        s.game.account->signedIn = c.signedIn;
        s.game.account->signInSucceeds = c.succeeds;
        s.AddDriver();
        s.kit.Frame(0.1);
        EXPECT_EQ(s.game.account->signIns, c.signIns);
        EXPECT_EQ(App::State->AndroidId, c.androidId);
    }
    AndroidHelper::GooglePlayActivated = false;
}

TEST(UpdateStats, AFailingAccountServiceIsLoggedAndStartUpGoesOn) {
    Session s;
    class BrokenAccount : public FakeAccount {
    public:
        void Activate() override { throw std::runtime_error("no services on this device"); }
    };
    GameServicesAccount::Install(std::make_shared<BrokenAccount>());
    App::CurrentPlatform = Platform::Android;
    App::State = NewGame();
    s.AddDriver();
    s.kit.Frame(0.1);
    EXPECT_TRUE(s.log.Contains("Failed to init playservices!"));
    EXPECT_TRUE(s.log.Contains("no services on this device"));
    EXPECT_EQ(s.game.http->requests.size(), 1u);
    GameServicesAccount::Install(s.game.account);
}

// The quit's closing time stands for the moment of the quit: after the catch-up the server's time now,
// and without a clock the last closing time moved on by the frames run since, so that the next answer
// catches up only the time no frame ran.
TEST(UpdateStats, QuitRecordsTheClosingTimeOfTheMomentAndSaves) {
    struct Case {
        const char* name;
        int64_t serverTime;
        int64_t closedAt;
        int64_t expected;
        int64_t clockAtQuit;
    };
    const Case cases[] = {
        {"a known clock after the catch-up", kNow, kNow, kNow + 10, kNow + 10},
        {"an unknown clock", 0, kNow - 3600, kNow - 3590, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::State = NewGame();
        App::State->TimeSecGameClosed = c.closedAt;
        App::ServerTimeSec = c.serverTime;
        if (c.serverTime > 0) UpdateStats::CatchUpDone(*App::State, 0);
        s.AddDriver();
        s.kit.RunFor(10.2, 0.1);

        s.kit.engine.Quit();

        EXPECT_EQ(App::State->TimeSecGameClosed, c.expected);
        EXPECT_TRUE(s.log.Contains("servertime quit: " + std::to_string(c.clockAtQuit)));
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->TimeSecGameClosed, c.expected);
    }
}

// The idle view runs nothing until 15 s have gathered, and keeps what it gathered after Back until it
// opens again. A save made meanwhile holds none of those seconds, so its closing time stands back by
// them: the next start's catch-up runs them, after a quit as after a kill.
TEST(UpdateStats, TheNextStartCatchesUpTheSecondsTheIdleViewGatheredAndHadNotRun) {
    struct Case {
        const char* name;
        bool back;  // Back to the tabs before the save
        bool quit;  // false: killed 5 s after the save
        double gathered;
    };
    const Case cases[] = {
        {"a quit in the view", false, true, 7.25},
        {"a kill in the view", false, false, 7.25},
        {"a quit after Back", true, true, 5},
        {"a kill after Back", true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string save;
        double runAtSave = 0;
        {
            Session s;
            StartCaughtUp(s);
            s.kit.RunFor(8, 0.25);
            UpdateStats::IsAfkMode = true;  // the view runs its first 15 s at 23.25 s
            if (c.back) {
                s.kit.RunFor(20, 0.25);
                UpdateStats::IsAfkMode = false;
            }
            RunToTheNextAutoSave(s.kit);  // at 30.25 s
            ASSERT_EQ(App::ServerTimeSec, kNow + 30);
            ASSERT_NEAR(UpdateStats::AfkTimer.Value(), c.gathered, 1e-6);
            if (c.quit) {
                s.kit.engine.Quit();
            } else {
                s.kit.RunFor(5, 0.25);
            }
            std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
            ASSERT_TRUE(saved);
            // The time run live, but for the rest of a middle step.
            runAtSave = SecondsRun(*saved);
            EXPECT_NEAR(runAtSave, 30.25 - c.gathered, 0.5);
            save = s.game.store->GetString(Storage::AutoSave, "");
        }

        Session next;
        next.game.store->SetString(Storage::AutoSave, save);
        next.game.http->Reply("servertime.php", 200, std::to_string(kNow + 1000));
        App::State = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(App::State);
        next.AddDriver();
        next.kit.RunFor(3.2, 0.1);

        ASSERT_TRUE(App::OfflineStatsChecked);
        // What the save had run, what the catch-up ran and the frames of this run make the server's
        // time now (its answer and the 3 s wait), but for the rest of a middle step and the part of a
        // second the catch-up leaves to the next one.
        EXPECT_NEAR(SecondsRun(*App::State), 1000 + 3, 2) << "the save had run " << runAtSave;
    }
}

// Entering the battle scene records the closing time the catch-up after the duel measures from: it
// stands back by the seconds the idle view gathered, the catch-up runs them, and the view, opened
// again, does not run them a second time.
TEST(UpdateStats, TheCatchUpAfterADuelRunsTheSecondsTheIdleViewGatheredOnce) {
    Session s;
    for (const char* name : {"Main", "Battle"})
        s.kit.resources->AddTemplate(std::string("scenes/") + name,
                                     std::string("nodes:\n  - name: In") + name + "\n");
    s.kit.engine.LoadScene("Main");
    s.kit.Frame(0.25);
    StartCaughtUp(s);
    s.kit.RunFor(8, 0.25);
    UpdateStats::IsAfkMode = true;
    s.kit.RunFor(20, 0.25);
    UpdateStats::IsAfkMode = false;  // Back, with 5 s gathered
    RunToTheNextAutoSave(s.kit);
    ASSERT_NEAR(UpdateStats::AfkTimer.Value(), 5, 1e-6);
    const double runBefore = SecondsRun(*App::State);

    LoadLevel::Load(Scenes::Battle, false);
    s.kit.Frame(0.25);
    ASSERT_EQ(s.kit.engine.SceneName(), "Battle");
    // What a save made in the battle scene (the finish dialog's) leaves to the next start.
    EXPECT_EQ(App::State->TimeSecGameClosed, kNow + 25);

    // The duel's finish: back to the main scene, whose frame driver asks for the time.
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow + 400));
    UpdateStats::StartOfflineCalcAfterBattle = true;
    LoadLevel::Load(Scenes::Main, false);
    s.kit.Frame(0.25);
    s.AddDriver();
    for (int frame = 0; frame < 100 && !s.log.Contains("Battle time: "); ++frame)
        s.kit.Frame(0.25);

    // The view's 5 s and the 370 s since the save, less the frame of the main scene before the reply.
    EXPECT_TRUE(s.log.Contains("Battle time: 374"));
    EXPECT_NEAR(UpdateStats::AfkTimer.Value(), 0, 1e-6);
    // The view's 5 s and the 370 s since the save ran once each; the frames between the answer and
    // its use ran live as well.
    EXPECT_NEAR(SecondsRun(*App::State) - runBefore, 375 + 3, 1);
}

TEST(UpdateStats, ServerTimeRepliesArePlausibleUnixSeconds) {
    struct Case {
        const char* body;
        bool ok;
        int64_t seconds;
    };
    const Case cases[] = {
        {"1700000000", true, 1700000000},
        {" 1700000000\n", true, 1700000000},
        {"abc", false, 0},
        {"", false, 0},
        {"17.5", false, 0},
        {"-5", false, 0},
        {"0", false, 0},
        {"99999999999999999999", false, 0},
        {"9223372036854775807", false, 0},
        {"1700000000000", false, 0},  // milliseconds
        {"1000", false, 0},
        {"946684800", true, 946684800},      // 2000-01-01
        {"32503679999", true, 32503679999},  // the last second before the year 3000
        {"32503680000", false, 0},
    };
    for (const Case& c : cases) {
        int64_t seconds = 0;
        EXPECT_EQ(UpdateStats::ParseServerTime(c.body, seconds), c.ok) << c.body;
        EXPECT_EQ(seconds, c.seconds) << c.body;
    }
}
