#include "ui/framework/UiBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/LoadLevel.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "core/UpdateStats.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/SceneBuilder.h"
#include "engine/Slider.h"
#include "engine/services/Config.h"
#include "model/cooking/Research.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"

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

// A pause records the closing time of the moment: the one recorded, moved on by the frames run since it
// was (none here), which keeps whatever time away is yet to be caught up. The device clock is taken only
// after a catch-up since the last resume: before it, the one recorded still measures that time away.
TEST(UiBase, APauseRecordsTheDeviceClockOnlyAfterACatchUp) {
    struct Case {
        const char* name;
        bool caughtUp;
        int64_t serverTime;
        int64_t closedBefore;
        int64_t deviceAfter;
    };
    const Case cases[] = {
        // The catch-up recorded the clock's time.
        {"after a catch-up", true, kNow + 7, kNow + 7, kNow},
        {"after a catch-up by the device clock", true, 0, kNow - 900, kNow},
        {"no catch-up since the resume", false, kNow + 7, kNow - 900, kNow - 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        App::State->TimeSecGameClosed = c.closedBefore;
        App::State->TimeSecGameClosedOffline = kNow - 5000;
        App::OfflineStatsChecked = c.caughtUp;
        App::ServerTimeSec = c.serverTime;
        s.kit.clock->SetMilliseconds(kNow * 1000);

        s.kit.engine.SetPaused(true);

        EXPECT_EQ(App::State->TimeSecGameClosed, c.closedBefore);
        EXPECT_EQ(App::State->TimeSecGameClosedOffline, c.deviceAfter);
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->TimeSecGameClosed, c.closedBefore);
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

// A closing time read from a damaged save may lie anywhere: the time away is held at its type's limit
// instead of overflowing, and the catch-up takes the longest time it allows.
TEST(UiBase, AClosingTimeAtTheLowestValueCatchesUpFourteenDays) {
    Session s;
    s.game.http->Reply("servertime.php", 200, "1800000000");
    App::State->TimeSecGameClosed = std::numeric_limits<int64_t>::min();
    s.kit.engine.SetPaused(true);
    s.kit.engine.SetPaused(false);
    s.kit.RunFor(0.7, 0.1);

    EXPECT_EQ(App::ServerTimeSec, 1800000000);
    EXPECT_EQ(App::State->Statistic->TimeOffline, CDouble(kFourteenDaysMs));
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

// A pause in the idle view saves the game with what it has run: its closing times stand back by the
// seconds the view gathered and has not run, and the catch-up after the resume runs them, once, whether
// or not the view ran its next 15 s before the server's answer came.
TEST(UiBase, TheCatchUpAfterAPauseRunsTheSecondsTheIdleViewGatheredOnce) {
    struct Case {
        const char* name;
        double viewFrom;   // seconds of live play before the view opened
        int64_t closedAt;  // the closing times the pause records, seconds after kNow
        int framesBeforeTheAnswer;
    };
    const Case cases[] = {
        // At the pause (30.25 s) the view has gathered 10.25 s, its next 15 s are far off.
        {"the answer comes first", 5, 20, 1},
        // 14.75 s gathered: the view runs its 15 s in the second frame after the resume.
        {"the view runs first", 0.5, 16, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.kit.clock->SetMilliseconds(kNow * 1000);
        App::State->TimeSecGameClosed = kNow;
        App::ServerTimeSec = kNow;
        App::OfflineStatsChecked = true;
        UpdateStats::HasStartedOfflineCalc = true;
        Node::Create("Driver")->Add<UpdateStats>();
        s.kit.RunFor(c.viewFrom, 0.25);
        UpdateStats::IsAfkMode = true;
        do {
            s.kit.Frame(0.25);
        } while (UpdateStats::AutoSaveTimer > CDouble(0));
        ASSERT_EQ(App::ServerTimeSec, kNow + 30);

        s.kit.engine.SetPaused(true);
        EXPECT_EQ(App::State->TimeSecGameClosed, kNow + c.closedAt);
        EXPECT_EQ(App::State->TimeSecGameClosedOffline, kNow + c.closedAt);
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->TimeSecGameClosed, kNow + c.closedAt) << "what a kill while paused leaves";

        s.kit.engine.SetPaused(false);
        for (int frame = 0; frame < c.framesBeforeTheAnswer; ++frame)
            s.kit.Frame(0.25);
        ASSERT_FALSE(s.game.http->requests.empty());
        s.game.http->requests.back()->CompleteWithReply(200, std::to_string(kNow + 100), "HTTP/1.1 200");
        for (int frame = 0; frame < 20 && !App::OfflineStatsChecked; ++frame)
            s.kit.Frame(0.25);
        ASSERT_TRUE(App::OfflineStatsChecked);

        // Everything up to the server's 100 s has run or waits in the view, and what the view holds
        // now came after the pause: less than the frames since the resume. The catch-up left out those
        // frames, which the view runs.
        const double run = App::State->Statistic->TimePlayed.Value() / 1000;
        EXPECT_LT(UpdateStats::AfkTimer.Value(), 2.5);
        EXPECT_NEAR(run + UpdateStats::AfkTimer.Value(), 100, 1)
            << "run " << run << ", in the view " << UpdateStats::AfkTimer.Value();
    }
}

namespace {

// What answers the time requests after a resume.
enum class TimeSource { NoServer, Server, ComputersClock };

// A game caught up at the kit clock's time, its frame driver running, and `source` measuring the time
// away. Returns the clock's milliseconds at the start.
int64_t StartCaughtUp(Session& s, TimeSource source) {
    if (source == TimeSource::ComputersClock) UpdateStats::TimeServerUrl = Config::ComputerClock;
    if (source == TimeSource::NoServer) s.game.http->FailNetwork("servertime.php", "Could not resolve host");
    const int64_t startMs = s.kit.clock->UtcMilliseconds();
    App::State->TimeSecGameClosed = startMs / 1000;
    App::ServerTimeSec = startMs / 1000;
    App::OfflineStatsChecked = true;
    UpdateStats::HasStartedOfflineCalc = true;
    Node::Create("Driver")->Add<UpdateStats>();
    return startMs;
}

// Frames of a quarter second until the resume's catch-up is done; a server answers with the kit's clock.
void RunToTheCatchUp(Session& s, TimeSource source) {
    for (int frame = 0; frame < 40 && !App::OfflineStatsChecked; ++frame) {
        for (const std::shared_ptr<HttpRequest>& request : s.game.http->requests) {
            if (source == TimeSource::Server && !request->IsDone())
                request->CompleteWithReply(200, std::to_string(s.kit.clock->UtcSeconds()), "HTTP/1.1 200");
        }
        s.kit.Frame(0.25);
    }
}

// The seconds of game time run: every middle step, live or caught up, adds its length to the play time;
// the rest of a step waits in its timer.
double SecondsRun(const GameState& state) {
    return state.Statistic->TimePlayed.Value() / 1000 + UpdateStats::LongTimer.Value();
}

}  // namespace

// A minimised or hidden window counts as paused, but its frames go on running and saving the game: the
// catch-up after it comes back leaves out what they ran, whichever clock measures the time away. Time
// that no frame ran (the computer asleep) is still caught up.
TEST(UiBase, TheCatchUpAfterAPauseWhoseFramesRanOnRunsOnlyTheSecondsTheyDidNot) {
    struct Case {
        const char* name;
        TimeSource source;
        double pausedSec;   // with frames running
        int64_t asleepSec;  // at the end of the pause, with no frames
    };
    const Case cases[] = {
        // Three 30 s steps and their saves while paused.
        {"no server, running all along", TimeSource::NoServer, 95, 0},
        {"a server that answers, running all along", TimeSource::Server, 95, 0},
        {"this computer's clock, running all along", TimeSource::ComputersClock, 95, 0},
        {"no server, asleep for ten minutes", TimeSource::NoServer, 95, 600},
        {"a server that answers, asleep for ten minutes", TimeSource::Server, 95, 600},
        {"this computer's clock, asleep for ten minutes", TimeSource::ComputersClock, 95, 600},
        // Back before the next 30 s step: the closing time the pause took from the server clock is the
        // one of the step 10 s before it.
        {"a server that answers, a short pause", TimeSource::Server, 15, 0},
        {"this computer's clock, a short pause", TimeSource::ComputersClock, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const int64_t startMs = StartCaughtUp(s, c.source);
        s.kit.RunFor(10, 0.25);  // paused between two 30 s steps
        s.kit.engine.SetPaused(true);
        s.kit.RunFor(c.pausedSec, 0.25);
        s.kit.clock->AdvanceMilliseconds(c.asleepSec * 1000);
        s.kit.engine.SetPaused(false);
        RunToTheCatchUp(s, c.source);
        ASSERT_TRUE(App::OfflineStatsChecked);

        const double passed = static_cast<double>(s.kit.clock->UtcMilliseconds() - startMs) / 1000;
        EXPECT_NEAR(SecondsRun(*App::State), passed, 1);
        EXPECT_NEAR(App::State->Statistic->TimeOffline.Value() / 1000, static_cast<double>(c.asleepSec), 1);
        EXPECT_EQ(UiMain::InfoDialogs.size(), c.asleepSec > 300 ? 1u : 0u);
    }
}

// A kill while paused leaves the last save, made by the frames of the pause: the next start catches up
// the time since it.
TEST(UiBase, AKillWhilePausedLeavesTheLastSaveAndTheNextStartCatchesUpFromIt) {
    for (TimeSource source : {TimeSource::Server, TimeSource::ComputersClock}) {
        SCOPED_TRACE(source == TimeSource::Server ? "a server" : "this computer's clock");
        std::string save;
        int64_t startMs = 0;
        int64_t killedMs = 0;
        double runAtSave = 0;
        {
            Session s;
            startMs = StartCaughtUp(s, source);
            s.kit.RunFor(10, 0.25);
            s.kit.engine.SetPaused(true);
            s.kit.RunFor(95, 0.25);
            killedMs = s.kit.clock->UtcMilliseconds();
            save = s.game.store->GetString(Storage::AutoSave, "");
            std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
            ASSERT_TRUE(saved);
            runAtSave = saved->Statistic->TimePlayed.Value() / 1000;
            EXPECT_NEAR(runAtSave, 90, 1) << "the last 30 s step saved";
        }

        Session next;
        const int64_t restartSec = (killedMs + 600000) / 1000;
        next.kit.clock->SetMilliseconds(restartSec * 1000);
        next.game.store->SetString(Storage::AutoSave, save);
        if (source == TimeSource::Server) {
            next.game.http->Reply("servertime.php", 200, std::to_string(restartSec));
        } else {
            UpdateStats::TimeServerUrl = Config::ComputerClock;
        }
        App::State = Storage::LoadGameState(Storage::AutoSave);
        ASSERT_TRUE(App::State);
        Node::Create("Driver")->Add<UpdateStats>();
        next.kit.RunFor(3.2, 0.1);

        ASSERT_TRUE(App::OfflineStatsChecked);
        EXPECT_NEAR(runAtSave + App::State->Statistic->TimeOffline.Value() / 1000,
                    static_cast<double>(restartSec * 1000 - startMs) / 1000, 1);
    }
}

namespace {

// The settings dialog opened by the main screen, which remembers its volume slider.
Ref<Slider> OpenSettings(MainScene& s) {
    s.Main()->ShowSettingsDialog();
    return s.Main()->SliderVolume;
}

}  // namespace

TEST(UiBase, AMovedVolumeSliderIsStoredWhileTheSettingsDialogIsOpenAndNotAfter) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    Ref<Slider> slider = OpenSettings(s);
    ASSERT_TRUE(slider);
    s.kit.Frame();
    EXPECT_FLOAT_EQ(App::State->GameSettings->Volume, 0.7f) << "an unmoved slider changes nothing";
    slider->SetValue(0.25f);
    s.kit.Frame();
    EXPECT_FLOAT_EQ(App::State->GameSettings->Volume, 0.25f);

    // The dialog closes; a new game replaces the state with its own volume.
    ASSERT_TRUE(s.kit.Click("Canvas/DialogSettings/Panel/BtnBack"));
    App::State = GameWithEveryTab();
    App::State->GameSettings->Volume = 0.7f;
    s.kit.RunFor(0.5);
    EXPECT_FLOAT_EQ(App::State->GameSettings->Volume, 0.7f) << "the closed dialog's slider is not compared";

    // Opened again and moved: stored again.
    OpenSettings(s);
    slider->SetValue(0.5f);
    s.kit.Frame();
    EXPECT_FLOAT_EQ(App::State->GameSettings->Volume, 0.5f);
}

TEST(UiBase, EmptyingAListKeepsTheContainerAndDestroysEveryRowInactiveOnesIncluded) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef list = Node::Create("SvElements", s.Find("Canvas"));
    NodeRef first = Node::Create("Row", list);
    NodeRef label = Node::Create("Text", first);
    NodeRef hidden = Node::Create("Row", list);
    hidden->SetActive(false);
    NodeRef kept = Node::Create("Row", list);
    NodeRef keptChild = Node::Create("Text", kept);

    UiBase::DestroyChildElements(list, kept);
    EXPECT_TRUE(list);
    EXPECT_FALSE(first);
    EXPECT_FALSE(label);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(keptChild) << "the kept object's children belong to the container's subtree";

    UiBase::DestroyChildElements(list);
    EXPECT_TRUE(list);
    EXPECT_EQ(list->ChildCount(), 0u);
    UiBase::DestroyChildElements(list);  // an empty container: nothing to do
    EXPECT_TRUE(list);
}

TEST(UiBase, DestroyingProgressRowsSkipsRowsAlreadyGone) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    UiBase::DestroyElements(std::vector<CSliderElement<Research>>{});
    NodeRef list = Node::Create("SvElements", s.Find("Canvas"));
    std::vector<CSliderElement<Research>> rows(3);
    for (CSliderElement<Research>& row : rows)
        row.BaseObject = Node::Create("RecipeResearch", list);
    rows[1].BaseObject->Destroy();
    UiBase::DestroyElements(rows);
    EXPECT_EQ(list->ChildCount(), 0u);
    EXPECT_EQ(rows.size(), 3u) << "the list itself is the caller's";
}

TEST(UiBase, ATooltipIsSetOnlyOnAWidgetThatCarriesOne) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    Ref<UiMain> main = s.Main();
    EXPECT_FALSE(main->SetMouseOver(s.Find("Canvas/Hud/TextMoney"), "Money", "Your money."));
    main->CloseMouseOverOnEnter(s.Find("Canvas/Hud/TextMoney"));
    main->CloseMouseOverOnEnter({});
    Ref<MouseOver> tooltip = main->SetMouseOver(s.Find("Canvas/Hud/BtnAfk"), "Afk", "Idle.", 125, 150);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->Position, Vec2(125.5f, 150));
    EXPECT_TRUE(tooltip->ToolTip == s.Find("Canvas/_BaseTools/ToolTip"));
}

TEST(UiBase, AScenesBackButtonGoesBackOneScene) {
    TestKit kit;
    ScopedGame game;
    GameSetup::RegisterComponents();
    SceneBuilder scene("Stats");
    auto canvas = scene.Canvas();
    canvas.Child("BtnBack", {10, 10, 100, 40}).With<Image>().With<Button>();
    canvas.Child("_BaseTools");
    kit.Load(scene.Build(), "Stats");
    NodeRef back = kit.Find("Canvas/BtnBack");
    Preferences::SetString(LoadLevel::LastSceneKey, "Main");
    Ref<UiBase> screen = Node::Create("Screen")->Add<UiBase>();
    screen->BtnBack = back->Get<Button>();
    kit.Frame();
    ASSERT_TRUE(kit.Click(back));
    EXPECT_TRUE(kit.engine.SceneLoadPending());
}
