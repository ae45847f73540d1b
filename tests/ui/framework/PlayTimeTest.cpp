// The play time against the time passed, over a player's days: from a new game's first start, through
// play, a hidden window, the computer asleep, a duel, quits, kills, restarts and time away, to the last
// quit, the game runs every second once. Each run of the program is a fresh engine and fresh statics
// over the save the last one left, and the test kit's clock goes on from one run to the next.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/LoadLevel.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "core/UpdateStats.h"
#include "engine/Node.h"
#include "engine/services/Config.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "ui/framework/UiBase.h"

namespace {

constexpr int64_t kStartMs = 1700000000000;
constexpr double kFrameSec = 0.25;

// What measures the time away.
enum class Measure { ComputersClock, Server };

struct Step {
    enum Kind {
        Play,        // the window shown, frames running
        Hide,        // the window minimised for `seconds`, its frames running, then shown again
        Minimise,    // the window minimised, its frames running
        Restore,     // the window shown again
        Sleep,       // the computer asleep for `seconds` with the window shown: no frames
        Duel,        // a duel of `seconds` in the battle scene, then back to the main scene
        Quit,        // the player closes the game
        Kill,        // the process ends without a quit
        Away,        // `seconds` with the game closed
        ServerDown,  // the time server stops answering
        ServerUp,
        ChooseCook,  // character selection starts the game (a new player in the window)
    } kind;
    double seconds = 0;
};

// The runs of the program on one player's computer.
class Player {
public:
    // `window`: a new player chooses a cook first, as in the window; headless, the first start begins a
    // game for "Default".
    Player(Measure measure, bool window) : measure_(measure), window_(window) {}

    void Do(const Step& step) {
        if (!run_ && step.kind != Step::Away && step.kind != Step::ServerDown && step.kind != Step::ServerUp)
            Start();
        switch (step.kind) {
            case Step::Play:
                Frames(step.seconds);
                break;
            case Step::Hide:
                run_->kit.engine.SetPaused(true);
                CheckClosedNow("the pause");
                Frames(step.seconds);
                run_->kit.engine.SetPaused(false);
                break;
            case Step::Minimise:
                run_->kit.engine.SetPaused(true);
                CheckClosedNow("the pause");
                break;
            case Step::Restore:
                run_->kit.engine.SetPaused(false);
                break;
            case Step::Sleep:
                run_->kit.clock->AdvanceMilliseconds(static_cast<int64_t>(step.seconds * 1000));
                break;
            case Step::Duel:
                FightADuel(step.seconds);
                break;
            case Step::Quit:
                run_->kit.engine.Quit();
                CheckClosedNow("the quit");
                End();
                break;
            case Step::Kill:
                End();
                break;
            case Step::Away:
                clockMs_ += static_cast<int64_t>(step.seconds * 1000);
                break;
            case Step::ServerDown:
                serverUp_ = false;
                break;
            case Step::ServerUp:
                serverUp_ = true;
                break;
            case Step::ChooseCook: {
                auto state = std::make_shared<GameState>();
                App::Init(state, 0);
                state->NewGame(Gender::Female, "Chooser", std::make_shared<Avatar>());
                App::SaveGameState();
                gameStartMs_ = run_->kit.clock->UtcMilliseconds();
                break;
            }
        }
    }

    // The play time the store holds, in seconds.
    double PlayedSec() const {
        ScopedGame game;
        game.store->SetString(Storage::AutoSave, save_);
        std::shared_ptr<GameState> saved = Storage::LoadGameState(Storage::AutoSave);
        return saved ? saved->Statistic->TimePlayed.Value() / 1000 : -1;
    }
    // Whether the running game has queued the "Offline progress" report.
    bool Reported() const {
        for (const auto& dialog : UiMain::InfoDialogs) {
            if (dialog.Header == "Offline progress") return true;
        }
        return false;
    }
    // The seconds from the game's start to the last run's end.
    double PassedSec() const { return static_cast<double>(clockMs_ - gameStartMs_) / 1000; }

private:
    struct Run {
        TestKit kit;
        ScopedGame game;
        LogCapture log;
    };

    void Start() {
        run_ = std::make_unique<Run>();
        Run& r = *run_;
        r.kit.clock->SetMilliseconds(clockMs_);
        for (const char* name : {"Main", "Battle"})
            r.kit.resources->AddTemplate(std::string("scenes/") + name, "nodes: []\n");
        r.kit.engine.LoadScene("Main");
        r.kit.Frame(0);
        if (!save_.empty()) r.game.store->SetString(Storage::AutoSave, save_);
        if (measure_ == Measure::ComputersClock) UpdateStats::TimeServerUrl = Config::ComputerClock;
        App::NewPlayerChoosesCook = window_;
        AddMainScreens();
        // What the main screen's start does without a game.
        App::Init(nullptr, 0);
        if (gameStartMs_ < 0 && App::State->Player && !App::State->Player->Name().empty())
            gameStartMs_ = clockMs_;
    }

    void End() {
        save_ = run_->game.store->GetString(Storage::AutoSave, "");
        clockMs_ = run_->kit.clock->UtcMilliseconds();
        run_.reset();
    }

    static void AddMainScreens() {
        Node::Create("Screen")->Add<UiBase>();
        Node::Create("Driver")->Add<UpdateStats>();
    }

    // Frames of a quarter second; the time server answers each request in the frame that sends it.
    void Frames(double seconds) {
        Run& r = *run_;
        for (double left = seconds; left > 1e-9; left -= kFrameSec) {
            const double dt = std::min(left, kFrameSec);
            r.game.http->rules.clear();
            if (serverUp_) {
                const int64_t replySec = (r.kit.clock->UtcMilliseconds() + std::llround(dt * 1000)) / 1000;
                r.game.http->Reply("servertime.php", 200, std::to_string(replySec));
            } else {
                r.game.http->FailNetwork("servertime.php", "Could not connect to server");
            }
            r.kit.Frame(dt);
            if (App::State && App::State->TimeSecGameClosed > r.kit.clock->UtcSeconds() && !ahead_) {
                ahead_ = true;
                ADD_FAILURE() << "a closing time later than the clock: " << App::State->TimeSecGameClosed
                              << " at " << r.kit.clock->UtcSeconds();
            }
        }
    }

    // A closing time recorded with a clock that has answered stands for the moment it is recorded.
    void CheckClosedNow(const char* when) const {
        if (!App::State || App::ServerTimeSec <= 0 || !App::OfflineStatsChecked) return;
        EXPECT_NEAR(App::State->TimeSecGameClosed, run_->kit.clock->UtcSeconds(), 1)
            << "the closing time of " << when;
    }

    // The battle scene runs no frame driver; back in the main scene the frame driver catches up the duel.
    void FightADuel(double seconds) {
        LoadLevel::Load(Scenes::Battle, false);
        CheckClosedNow("the duel's start");
        Frames(kFrameSec);
        Node::Create("BattleScreen")->Add<UiBase>();
        Frames(seconds);
        UpdateStats::StartOfflineCalcAfterBattle = true;
        LoadLevel::Load(Scenes::Main, false);
        Frames(kFrameSec);
        AddMainScreens();
    }

    Measure measure_;
    bool window_;
    bool serverUp_ = true;
    bool ahead_ = false;  // told once
    std::unique_ptr<Run> run_;
    std::string save_;
    int64_t clockMs_ = kStartMs;
    int64_t gameStartMs_ = -1;
};

struct Scenario {
    const char* name;
    Measure measure;
    bool window;
    std::vector<Step> steps;
};

void Live(const Scenario& c) {
    SCOPED_TRACE(c.name);
    Player player(c.measure, c.window);
    for (const Step& step : c.steps)
        player.Do(step);
    EXPECT_NEAR(player.PlayedSec(), player.PassedSec(), 2);
}

using S = Step;

}  // namespace

// A catch-up that finds nothing to catch up (a new game, a restart at once, an answer behind the closing
// time) ends the check as one that ran: the 30 s step goes on moving the closing time, and a kill counts
// nothing twice.
TEST(PlayTime, ACatchUpWithNothingToCatchUpLeavesTheClosingTimeMoving) {
    const Scenario scenarios[] = {
        {"a new game killed after 99 s and started again",
         Measure::ComputersClock,
         false,
         {{S::Play, 99}, {S::Kill}, {S::Play, 20}, {S::Quit}}},
        {"the same with a time server",
         Measure::Server,
         false,
         {{S::Play, 99}, {S::Kill}, {S::Play, 20}, {S::Quit}}},
        {"a restart at once, then a kill",
         Measure::ComputersClock,
         false,
         {{S::Play, 40}, {S::Quit}, {S::Play, 100}, {S::Kill}, {S::Away, 30}, {S::Play, 10}, {S::Quit}}},
        {"a new player's first run in the window killed",
         Measure::ComputersClock,
         true,
         {{S::Play, 10}, {S::ChooseCook}, {S::Play, 99}, {S::Kill}, {S::Play, 10}, {S::Quit}}},
    };
    for (const Scenario& c : scenarios)
        Live(c);
}

// A closing time stands for the moment it is recorded, to the second: after an answer part-way through
// the 30 s, the clock moves on by its age, not by the whole timer, and a quit, a pause or a duel's start
// takes the clock moved on by its age.
TEST(PlayTime, EveryClosingTimeStandsForTheMomentItIsRecorded) {
    const Scenario scenarios[] = {
        {"a resume early in a 30 s step, a quit and a restart within the lead",
         Measure::ComputersClock,
         false,
         {{S::Play, 33},
          {S::Hide, 60},
          {S::Play, 50},
          {S::Quit},
          {S::Away, 13},
          {S::Play, 100},
          {S::Kill},
          {S::Play, 10},
          {S::Quit}}},
        {"a resume late in a 30 s step",
         Measure::Server,
         false,
         {{S::Play, 56}, {S::Hide, 31}, {S::Play, 40}, {S::Quit}, {S::Away, 13}, {S::Play, 10}, {S::Quit}}},
        {"a quit 20 s after a 30 s step",
         Measure::ComputersClock,
         false,
         {{S::Play, 50}, {S::Quit}, {S::Away, 94.5}, {S::Play, 20}, {S::Quit}}},
        {"a duel whose catch-up comes part-way through the 30 s",
         Measure::ComputersClock,
         false,
         {{S::Play, 20}, {S::Duel, 150}, {S::Play, 40}, {S::Quit}, {S::Away, 100}, {S::Play, 10}, {S::Quit}}},
        {"a duel with a time server, then a kill",
         Measure::Server,
         false,
         {{S::Play, 47}, {S::Duel, 95}, {S::Play, 65}, {S::Kill}, {S::Play, 10}, {S::Quit}}},
        // The start-up answer's wait ends with the main scene: the game has no closing time yet when the
        // duel starts, and the answer after the duel measures it from the game's start.
        {"a duel at once after a new game's start",
         Measure::ComputersClock,
         false,
         {{S::Duel, 97}, {S::Play, 40}, {S::Quit}, {S::Away, 100}, {S::Play, 10}, {S::Quit}}},
        {"a duel at once with a time server",
         Measure::Server,
         false,
         {{S::Duel, 97}, {S::Play, 40}, {S::Quit}}},
        {"short pauses early and late in the 30 s",
         Measure::ComputersClock,
         false,
         {{S::Play, 31},
          {S::Hide, 2},
          {S::Play, 24},
          {S::Hide, 5},
          {S::Play, 12},
          {S::Quit},
          {S::Away, 5},
          {S::Play, 8},
          {S::Quit}}},
    };
    for (const Scenario& c : scenarios)
        Live(c);
}

// A run whose clock does not answer (a named time server that answered at the start and not at the
// restore) moves the closing time on by the frames it runs, so that the next answer catches up only the
// time no frame ran.
TEST(PlayTime, ARunWithoutAClockMovesItsClosingTimeOnByWhatItRuns) {
    const Scenario scenarios[] = {
        {"the server gone at the restore",
         Measure::Server,
         false,
         {{S::Play, 40},
          {S::ServerDown},
          {S::Hide, 60},
          {S::Play, 45},
          {S::Quit},
          {S::ServerUp},
          {S::Away, 30},
          {S::Play, 10},
          {S::Quit}}},
        {"the server gone from the start",
         Measure::Server,
         false,
         {{S::Play, 40},
          {S::Quit},
          {S::ServerDown},
          {S::Away, 60},
          {S::Play, 120},
          {S::Kill},
          {S::ServerUp},
          {S::Away, 20},
          {S::Play, 10},
          {S::Quit}}},
    };
    for (const Scenario& c : scenarios)
        Live(c);
}

// Time that no frame ran while the window was shown (the computer asleep, the process stopped) is caught
// up once, as after a pause, and a kill after it counts nothing again.
TEST(PlayTime, TheComputerAsleepWithTheWindowShownIsCaughtUpOnce) {
    const Scenario scenarios[] = {
        {"ten minutes asleep",
         Measure::ComputersClock,
         false,
         {{S::Play, 50}, {S::Sleep, 600}, {S::Play, 10}, {S::Quit}}},
        {"asleep, then a kill",
         Measure::ComputersClock,
         false,
         {{S::Play, 50}, {S::Sleep, 600}, {S::Play, 40}, {S::Kill}, {S::Play, 10}, {S::Quit}}},
        {"asleep with a time server",
         Measure::Server,
         false,
         {{S::Play, 50}, {S::Sleep, 600}, {S::Play, 10}, {S::Quit}}},
        {"asleep while minimised",
         Measure::ComputersClock,
         false,
         {{S::Play, 50},
          {S::Minimise},
          {S::Play, 20},
          {S::Sleep, 300},
          {S::Play, 10},
          {S::Restore},
          {S::Play, 30},
          {S::Quit}}},
        {"asleep while minimised with a time server",
         Measure::Server,
         false,
         {{S::Play, 50},
          {S::Minimise},
          {S::Play, 20},
          {S::Sleep, 300},
          {S::Play, 10},
          {S::Restore},
          {S::Play, 30},
          {S::Quit}}},
    };
    for (const Scenario& c : scenarios)
        Live(c);

    // More than five minutes: the player is told, at once.
    Player player(Measure::ComputersClock, false);
    for (const Step& step : std::vector<Step>{{S::Play, 50}, {S::Sleep, 600}, {S::Play, 4}})
        player.Do(step);
    EXPECT_TRUE(player.Reported());
}
