// Two copies of the real program on one data folder: the one that started first keeps the folder, the
// second reads the stored game and saves nothing, so that neither puts back the other's progress.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/app/ProgramRun.h"

namespace {

constexpr double Patience = 120;

// The game stored under "AutoSave.txt" in `run`'s store, read as a second copy would read it; none
// when there is none.
std::string StoredText(const ProgramRun& run) {
    SqlitePreferences store(run.StorePath(), SqlitePreferences::Access::ReadOnly);
    return store.Read(Storage::AutoSave).value;
}

std::shared_ptr<GameState> StoredGame(const ProgramRun& run) {
    const std::string text = StoredText(run);
    return text.empty() ? nullptr : Storage::FromCompressedString(text);
}

double PlayedSeconds(const ProgramRun& run) {
    std::shared_ptr<GameState> game = StoredGame(run);
    return game ? game->Statistic->TimePlayed.Double() / 1000 : 0;
}

std::string LogOf(const ProgramRun& run) {
    return ReadWholeFile(run.folder + "/state/velmora/velmora.log");
}

// A second installation of the program that shares `first`'s data folder and keeps its own log.
void ShareDataFolder(ProgramRun& second, const ProgramRun& first) {
    second.AsPlayersInstallation();
    second.env["XDG_DATA_HOME"] = first.folder + "/data";
}

}  // namespace

TEST(TwoCopies, TheSecondCopyOnOneDataFolderSavesNothingAndPutsNoProgressBack) {
    ProgramRun first;
    first.AsPlayersInstallation();
    GameState ann;
    ann.NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
    ASSERT_TRUE(first.InstallSave(ann));

    // The first copy plays on, fast, until it is stopped; it has played some minutes before the second
    // one starts.
    std::string error;
    ASSERT_TRUE(first.Start({"--headless", "--fast"}, error)) << error;
    ASSERT_TRUE(WaitUntil([&] { return PlayedSeconds(first) > 120 || !first.process->Running(); }, Patience))
        << first.Stderr();
    ASSERT_TRUE(first.process->Running()) << first.Stderr();
    // Held still (it keeps the folder), so that whatever is stored from now on is the second copy's.
    ASSERT_TRUE(first.process->Hold()) << first.Stderr();
    const std::string storedBefore = StoredText(first);

    // The second copy plays 40 s of its own (one 30-second save and the save at quit, were it to save).
    ProgramRun second;
    ShareDataFolder(second, first);
    ASSERT_TRUE(second.Start({"--headless", "--fast", "--frames", "1200"}, error)) << error;
    std::optional<int> status = second.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << second.Stderr();
    const std::string secondLog = LogOf(second);
    EXPECT_NE(secondLog.find("Another copy of the game is running"), std::string::npos) << secondLog;
    EXPECT_NE(secondLog.find("Loaded the game of \"Ann\""), std::string::npos) << "it shows the stored game";
    EXPECT_EQ(secondLog.find("Saved the game under"), std::string::npos) << secondLog;
    // Read while the first copy is still held: once it runs again its own next save changes the store.
    EXPECT_EQ(StoredText(first), storedBefore) << "the second copy put the first one's game back";
    first.process->Resume();

    // The first copy goes on saving.
    const double playedBefore = PlayedSeconds(first);
    ASSERT_TRUE(WaitUntil([&] { return PlayedSeconds(first) > playedBefore; }, Patience)) << first.Stderr();
    EXPECT_EQ(StoredGame(first)->Player->Name(), "Ann");
    EXPECT_EQ(LogOf(first).find("Another copy"), std::string::npos);

    // Once the first copy has ended, the folder is free for the next one.
    first.process->Stop();
    ProgramRun third;
    ShareDataFolder(third, first);
    ASSERT_TRUE(third.Start({"--headless", "--fast", "--frames", "60"}, error)) << error;
    status = third.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << third.Stderr();
    EXPECT_EQ(LogOf(third).find("Another copy"), std::string::npos) << LogOf(third);
    EXPECT_NE(LogOf(third).find("Saved the game under"), std::string::npos) << LogOf(third);
}
