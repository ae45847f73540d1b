// The real program run headless twice on folders of its own, against the loopback servers: the first run
// starts a new game and saves it, the second loads it and catches up the time in between.
#include <gtest/gtest.h>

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
#include "tests/support/SaveServer.h"

namespace {

constexpr double Patience = 120;
constexpr int64_t ServerTime = 1700000000;

// One player's installation: the program's data, configuration and log folders, with the servers of
// its configuration pointing at `server`.
class Installation {
public:
    explicit Installation(const SaveServer& server) {
        run_.env["XDG_DATA_HOME"] = run_.folder + "/data";
        run_.env["XDG_CONFIG_HOME"] = run_.folder + "/config";
        run_.env["XDG_STATE_HOME"] = run_.folder + "/state";
        run_.env["XDG_CACHE_HOME"] = run_.folder + "/cache";
        std::filesystem::create_directories(run_.folder + "/config/velmora");
        std::ofstream(run_.folder + "/config/velmora/config.toml")
            << "[servers]\ntime = \"" << server.BaseUrl() << "\"\nsave = \"" << server.SaveServerUrl()
            << "\"\npoints = \"" << server.PointsServerUrl() << "\"\n";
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
    // The whole log file of every run so far.
    std::string Log() const { return ReadWholeFile(run_.folder + "/state/velmora/velmora.log"); }
    std::string Stderr() const { return run_.Stderr(); }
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

}  // namespace

TEST(GameRestart, TheFirstRunStartsAndSavesANewGameAndTheSecondLoadsIt) {
    SaveServer server;
    server.SetTime(ServerTime);
    Installation player(server);

    ASSERT_EQ(player.Play(1200), 0) << player.Stderr();
    const std::string first = player.Log();
    EXPECT_EQ(Occurrences(first, "Init part 1"), 1u) << first;
    EXPECT_EQ(Occurrences(first, "Gamestate is null!"), 1u);
    EXPECT_EQ(Occurrences(first, "Init part 2"), 1u);
    EXPECT_EQ(Occurrences(first, "UpdateServerTime: " + std::to_string(ServerTime)), 1u);
    // The main screen asks for 30 frames a second: 1200 frames are 40 s of game time, which hold one
    // 30-second save; the last save is the one at quit.
    EXPECT_EQ(Occurrences(first, "Saved the game under AutoSave.txt"), 2u);
    EXPECT_EQ(Occurrences(first, "servertime quit: " + std::to_string(ServerTime + 30)), 1u);

    std::shared_ptr<GameState> saved = player.StoredGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Player->Name(), "Default");
    EXPECT_EQ(saved->TimeSecGameClosed, ServerTime + 30);
    const CDouble playedFirst = saved->Statistic->TimePlayed;
    EXPECT_GT(playedFirst, CDouble(39000));
    EXPECT_EQ(saved->Statistic->TimeOffline, CDouble(0));

    // Ten minutes later by the server's clock the game is started again.
    server.AdvanceTime(600);
    ASSERT_EQ(player.Play(1200), 0) << player.Stderr();
    const std::string both = player.Log();
    ASSERT_EQ(both.compare(0, first.size(), first), 0) << "the log file keeps the earlier run";
    const std::string second = both.substr(first.size());
    EXPECT_EQ(Occurrences(second, "Loaded the game of \"Default\" from AutoSave.txt"), 1u) << second;
    EXPECT_EQ(Occurrences(second, "Gamestate is null!"), 0u);
    EXPECT_EQ(Occurrences(second, "Saved the game under AutoSave.txt"), 2u);

    std::shared_ptr<GameState> again = player.StoredGame();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Player->Name(), "Default");
    // Away from the closing time of the first run (30 s into it) to the server's time at the second.
    EXPECT_EQ(again->Statistic->TimeOffline, CDouble(570000));
    EXPECT_GT(again->Statistic->TimePlayed, playedFirst + CDouble(570000 + 39000));
    EXPECT_EQ(again->TimeSecGameClosed, ServerTime + 600 + 30);
}

TEST(GameRestart, WithoutTheServerTheRunKeepsTheClosingTimeOfTheLastOne) {
    SaveServer server;
    server.SetTime(ServerTime);
    Installation player(server);
    ASSERT_EQ(player.Play(1200), 0) << player.Stderr();

    server.Stop();
    ASSERT_EQ(player.Play(1200), 0) << player.Stderr();
    std::shared_ptr<GameState> saved = player.StoredGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->TimeSecGameClosed, ServerTime + 30);
    EXPECT_NE(player.Log().find("servertime quit: 0"), std::string::npos);
}
