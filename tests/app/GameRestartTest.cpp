// The real program run headless twice on folders of its own, against the loopback servers: the first run
// starts a new game and saves it, the second loads it and catches up the time in between.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Cook.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/support/SaveServer.h"

namespace {

constexpr double Patience = 120;
constexpr int64_t ServerTime = 1700000000;
const std::string Answer = "UpdateServerTime: ";
const std::string Saved = "Saved the game under AutoSave.txt";
const std::string Quit = "servertime quit: ";

// One player's installation: the program's data, configuration and log folders, with the servers of
// its configuration pointing at `server`.
class Installation {
public:
    explicit Installation(const SaveServer& server) : Installation() {
        run_.env["XDG_CONFIG_HOME"] = run_.folder + "/config";
        std::filesystem::create_directories(run_.folder + "/config/velmora");
        std::ofstream(run_.folder + "/config/velmora/config.toml")
            << "[servers]\ntime = \"" << server.BaseUrl() << "\"\nsave = \"" << server.SaveServerUrl()
            << "\"\npoints = \"" << server.PointsServerUrl() << "\"\n";
    }
    // A new player's installation: no configuration file at all.
    Installation() {
        run_.env["XDG_DATA_HOME"] = run_.folder + "/data";
        run_.env["XDG_CONFIG_HOME"] = run_.folder + "/no-config";
        run_.env["XDG_STATE_HOME"] = run_.folder + "/state";
        run_.env["XDG_CACHE_HOME"] = run_.folder + "/cache";
    }

    // Runs the program headless and fast for `frames` frames; its exit status, -1 when it did not end.
    int Play(int frames) {
        std::string error;
        if (!run_.Start({"--headless", "--fast", "--frames", std::to_string(frames)}, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        std::optional<int> status = run_.process->WaitFor(Patience);
        return status ? *status : -1;
    }
    // Runs the program headless and fast until the time server's answer is in and a 30-second save has
    // come after it, then ends it as the desktop ends a program (SIGTERM: the game quits and saves); its
    // exit status, -1 when it got no answer or did not end. However many frames a fast run gets through
    // before the loopback server's answer lands, this run has the answer and a save after it.
    int PlayUntilSavedAfterTheAnswer(const std::vector<std::string>& more = {}) {
        const size_t from = Log().size();
        std::string error;
        std::vector<std::string> args = {"--headless", "--fast"};
        args.insert(args.end(), more.begin(), more.end());
        if (!run_.Start(args, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        auto savedAfterTheAnswer = [&] {
            const std::string log = Log().substr(from);
            const size_t answer = log.find(Answer);
            return answer != std::string::npos && log.find(Saved, answer) != std::string::npos;
        };
        if (!WaitUntil([&] { return savedAfterTheAnswer() || !run_.process->Running(); }, Patience) ||
            !savedAfterTheAnswer()) {
            ADD_FAILURE() << "no answer of the time server and save after it:\n" << Log().substr(from);
            return -1;
        }
        kill(run_.process->Pid(), SIGTERM);
        std::optional<int> status = run_.process->WaitFor(Patience);
        return status ? *status : -1;
    }
    // Where a run's --state-file goes.
    std::string StatePath() const { return run_.folder + "/state.txt"; }
    // The whole log file of every run so far.
    std::string Log() const { return ReadWholeFile(run_.folder + "/state/velmora/velmora.log"); }
    std::string Stderr() const { return run_.Stderr(); }
    // The game time the last run went through, in seconds, as it told at its end.
    double GameSeconds() const {
        const std::string ended = " frames: ";
        const std::string text = Stderr();
        const size_t at = text.find(ended, text.find("Headless run ended after "));
        return at == std::string::npos ? -1 : std::stod(text.substr(at + ended.size()));
    }
    // The game the program stored under "AutoSave.txt" in its preferences store; none when there is none.
    std::shared_ptr<GameState> StoredGame() const {
        SqlitePreferences store(run_.folder + "/data/velmora/" + SqlitePreferences::FileName);
        if (!store.HasKey(Storage::AutoSave)) return nullptr;
        return Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    }

private:
    ProgramRun run_;
};

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The part of `text` from the first `part` on; "" when there is none.
std::string From(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The server's time that the last quit of `run`'s log names ("servertime quit: N"); -1 without one.
int64_t ClockAtQuit(const std::string& run) {
    const size_t at = run.rfind(Quit);
    return at == std::string::npos ? -1 : std::stoll(run.substr(at + Quit.size()));
}

}  // namespace

TEST(GameRestart, TheFirstRunStartsAndSavesANewGameAndTheSecondLoadsIt) {
    SaveServer server;
    server.SetTime(ServerTime);
    Installation player(server);

    ASSERT_EQ(player.PlayUntilSavedAfterTheAnswer(), 0) << player.Stderr();
    const std::string first = player.Log();
    EXPECT_EQ(Occurrences(first, "Init part 1"), 1u) << first;
    EXPECT_EQ(Occurrences(first, "Gamestate is null!"), 1u);
    EXPECT_EQ(Occurrences(first, "Init part 2"), 1u);
    EXPECT_GE(Occurrences(first, Answer), 1u);
    EXPECT_EQ(Occurrences(first, Answer + std::to_string(ServerTime)), Occurrences(first, Answer));
    // The last save is the one at quit.
    EXPECT_EQ(Occurrences(From(first, Quit), Saved), 1u) << first;

    std::shared_ptr<GameState> saved = player.StoredGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Player->Name(), "Default");
    // The game closes at the moment of the quit: the server's answer moved on by the frames run since
    // its reply (its 3 s wait and the play after it), as the clock at the quit says.
    const int64_t closedFirst = saved->TimeSecGameClosed;
    EXPECT_NEAR(closedFirst, ClockAtQuit(first), 1) << first;
    EXPECT_GE(closedFirst, ServerTime + 3);
    EXPECT_LE(closedFirst, ServerTime + player.GameSeconds()) << player.Stderr();
    const CDouble playedFirst = saved->Statistic->TimePlayed;
    EXPECT_NEAR(playedFirst.Double(), player.GameSeconds() * 1000, 1000) << player.Stderr();
    EXPECT_EQ(saved->Statistic->TimeOffline, CDouble(0));

    // Nine and a half minutes after the first run closed, by the server's clock, the game is started
    // again: longer than the five minutes from which a catch-up counts as time offline.
    const int64_t startedAgain = closedFirst + 570;
    server.SetTime(startedAgain);
    ASSERT_EQ(player.PlayUntilSavedAfterTheAnswer(), 0) << player.Stderr();
    const std::string both = player.Log();
    ASSERT_EQ(both.compare(0, first.size(), first), 0) << "the log file keeps the earlier run";
    const std::string second = both.substr(first.size());
    EXPECT_EQ(Occurrences(second, "Loaded the game of \"Default\" from AutoSave.txt"), 1u) << second;
    EXPECT_EQ(Occurrences(second, "Gamestate is null!"), 0u);
    EXPECT_GE(Occurrences(second, Answer), 1u) << second;
    EXPECT_EQ(Occurrences(second, Answer + std::to_string(startedAgain)), Occurrences(second, Answer));
    EXPECT_EQ(Occurrences(From(second, Quit), Saved), 1u) << second;

    std::shared_ptr<GameState> again = player.StoredGame();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Player->Name(), "Default");
    // Away from the closing time of the first run to the server's time at the second, less the frames
    // this run went through before the server's reply: they ran live.
    const double offlineSec = again->Statistic->TimeOffline.Double() / 1000;
    EXPECT_LE(offlineSec, 570) << second;
    EXPECT_GE(offlineSec, 565) << second;
    EXPECT_NEAR(again->Statistic->TimePlayed.Double(),
                playedFirst.Double() + offlineSec * 1000 + player.GameSeconds() * 1000, 1000)
        << player.Stderr();
    EXPECT_NEAR(again->TimeSecGameClosed, ClockAtQuit(second), 1) << second;
}

// A new player has no config.toml: this computer's clock measures the time away, so a start ten minutes
// after the quit catches them up and reports them. The clock of the two fast runs is set to start where
// the test wants it.
TEST(GameRestart, WithoutAConfigFileTheNextStartCatchesUpTheTimeAwayByThisComputersClock) {
    Installation player;
    ASSERT_EQ(player.PlayUntilSavedAfterTheAnswer({"--clock-start", std::to_string(ServerTime)}), 0)
        << player.Stderr();
    const std::string first = player.Log();
    EXPECT_EQ(Occurrences(first, "Web request"), 0u) << "nothing is asked of a time server\n" << first;
    EXPECT_EQ(Occurrences(first, Answer + std::to_string(ServerTime)), 1u) << first;
    std::shared_ptr<GameState> saved = player.StoredGame();
    ASSERT_TRUE(saved);
    const CDouble playedFirst = saved->Statistic->TimePlayed;
    EXPECT_EQ(saved->Statistic->TimeOffline, CDouble(0));
    const int64_t closedFirst = saved->TimeSecGameClosed;
    EXPECT_NEAR(closedFirst, ClockAtQuit(first), 1) << first;

    const int64_t startedAgain = closedFirst + 600;
    ASSERT_EQ(player.PlayUntilSavedAfterTheAnswer(
                  {"--clock-start", std::to_string(startedAgain), "--state-file", player.StatePath()}),
              0)
        << player.Stderr();
    std::shared_ptr<GameState> again = player.StoredGame();
    ASSERT_TRUE(again);
    // The catch-up adds to the time offline exactly when it reports it: the ten minutes, but for the
    // frame before this computer's clock answered, which ran live.
    EXPECT_EQ(again->Statistic->TimeOffline, CDouble(599000)) << player.Log().substr(first.size());
    EXPECT_NEAR(again->Statistic->TimePlayed.Double(),
                playedFirst.Double() + 600000 + player.GameSeconds() * 1000, 1500)
        << player.Stderr();
    // ... and the report is on the screen.
    Rect report;
    EXPECT_TRUE(StateFile(player.StatePath()).RectOf("rect.Canvas/_BaseTools/InfoView", report));
}

// With a time server configured that does not answer, a start catches up nothing, as before.
TEST(GameRestart, WithoutTheServerTheRunKeepsTheClosingTimeOfTheLastOne) {
    SaveServer server;
    server.SetTime(ServerTime);
    Installation player(server);
    ASSERT_EQ(player.PlayUntilSavedAfterTheAnswer(), 0) << player.Stderr();
    std::shared_ptr<GameState> first = player.StoredGame();
    ASSERT_TRUE(first);
    ASSERT_GT(first->TimeSecGameClosed, ServerTime) << player.Log();

    // No answer comes, so no frame of this run can come before it.
    server.Stop();
    const size_t logged = player.Log().size();
    ASSERT_EQ(player.Play(1200), 0) << player.Stderr();
    std::shared_ptr<GameState> saved = player.StoredGame();
    ASSERT_TRUE(saved);
    // The closing time moves on by the 40 s the frames ran, so that the server's next answer catches up
    // only the time no frame ran.
    EXPECT_NEAR(saved->TimeSecGameClosed, first->TimeSecGameClosed + player.GameSeconds(), 1);
    EXPECT_EQ(saved->Statistic->TimeOffline, first->Statistic->TimeOffline);
    EXPECT_NE(player.Log().find(Quit + "0", logged), std::string::npos) << player.Log().substr(logged);
}
