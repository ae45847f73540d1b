// Stored saves that once crashed the game, hung its start or were overwritten by the next autosave.
// Each goes through start-up as the game runs it (part 1 loads it, the frame driver runs part 2 and
// takes the server's answer, the game saves): no crash (the sanitizer builds stop at any undefined
// behaviour), no hang, no whole save in the log, and the stored text kept aside before the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "core/UpdateStats.h"
#include "engine/Node.h"
#include "model/progression/Cook.h"
#include "tests/support/LateGame.h"
#include "tests/support/LateGameSave.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordScan.h"
#include "tests/support/SavedQuantities.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

// A save string kept in tests/fixtures/saves/ (one line).
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/saves/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::string text;
    std::getline(file, text);
    return text;
}

// An LZF stream that expands without limit: one literal "A", then `references` back references of 264
// bytes at distance 1, then the trailer. Made here, as the stored text of a 256 MB save is 4 MB.
std::string LzfBomb(int references) {
    std::string lzf("\x00\x41", 2);
    for (int i = 0; i < references; ++i)
        lzf += std::string("\xE0\xFF\x00", 3);
    lzf += "\x11-9001-HelloCheater";
    return Conv::ToBase64(lzf);
}

}  // namespace

TEST(DamagedSave, LoadsWithoutACrashOrAHangAndIsKeptAside) {
    struct Case {
        std::string name;
        std::function<std::string()> saveString;
        const SavedQuantity* quantity =
            nullptr;  // a quantity whose field holds a number text the game never writes
    };
    std::vector<Case> cases = {
        // The first 44 characters of a real save: an empty state, which the next autosave overwrote.
        {"damaged head", [] { return Fixture("damaged-head.save.txt"); }},
        // 10,000 recipes and 2,000 research entries in 1,260 characters: start-up took seconds.
        {"research ids", [] { return Fixture("research-ids-quadratic.save.txt"); }},
        // An achievement with a top tier of 1E+308: the tier sum overflowed.
        {"achievement tier", [] { return Fixture("achievement-tier-overflow.save.txt"); }},
        // A closing time of the 64-bit minimum: the time away overflowed at the server's answer.
        {"closing time", [] { return Fixture("closing-time-overflow.save.txt"); }},
        // 32 MB and just under 256 MB of decompressed text from 0.5 and 4 MB: the memory of several
        // copies and a log line as long as the save.
        {"LZF bomb of 32 MB", [] { return LzfBomb(127100); }},
        {"LZF bomb of 256 MB", [] { return LzfBomb(1016785); }},
    };
    // Not-a-number and the infinities: "TrainingSpeed" Infinity divided by zero in every step, a NaN
    // secret chance was converted to an int, and each value stayed in every later save.
    for (OddNumberSave& odd : OddNumberSaves("Ann"))
        cases.push_back({odd.name, [text = odd.saveString] { return text; }, odd.quantity});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKit kit;
        ScopedGame game;
        LogCapture log;
        const std::string stored = c.saveString();
        ASSERT_FALSE(stored.empty());
        game.store->SetString(Storage::AutoSave, stored);
        game.http->Reply("servertime.php", 200, "1800000000");

        App::Init(nullptr, 0);
        Node::Create("Driver")->Add<UpdateStats>();
        kit.RunFor(3.5, 0.1);  // part 2 after one second, the server's answer after three
        ASSERT_TRUE(App::State);
        EXPECT_EQ(App::ServerTimeSec, 1800000000);
        if (c.quantity) {
            EXPECT_TRUE(std::isfinite(c.quantity->of(*App::State).Value()));
            EXPECT_FALSE(log.Contains("divide by zero"));
        }
        App::SaveGameState();
        // The game goes on with what loaded, and what it saves is whole.
        const std::optional<std::string> saved =
            Storage::DecompressString(game.store->GetString(Storage::AutoSave, ""));
        ASSERT_TRUE(saved);
        EXPECT_EQ(NonFiniteFields(saved->substr(0, saved->find("-9001-"))), std::vector<std::string>{});

        std::vector<std::string> kept;
        for (const auto& [key, value] : game.store->Values()) {
            if (key.rfind(App::UnreadableSavePrefix, 0) == 0) kept.push_back(value);
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], stored);
        // The stored text was moved aside; the game that runs is saved in its place, but a state
        // without a player is no game and is never saved.
        EXPECT_NE(game.store->GetString(Storage::AutoSave, ""), stored);
        EXPECT_EQ(game.store->HasKey(Storage::AutoSave), !App::State->Player->Name().empty());
        // Told once, and first: a catch-up's report that replaces the queued dialogs leaves it.
        ASSERT_FALSE(UiMain::InfoDialogs.empty());
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Save could not be read");
        EXPECT_EQ(std::count_if(UiMain::InfoDialogs.begin(), UiMain::InfoDialogs.end(),
                                [](const auto& dialog) { return dialog.Header == "Save could not be read"; }),
                  1);
        for (const std::string& line : log.lines)
            EXPECT_LT(line.size(), 1000u) << Conv::LogExcerpt(line);
    }
}

namespace {

// How many fields of `record` did not read whole as their type when it was loaded as a game state.
uint64_t DamagedFields(const std::string& record) {
    const uint64_t before = Conv::FailedRecordReads();
    GameState loaded(record);
    return Conv::FailedRecordReads() - before;
}

}  // namespace

// A save this build writes reads back whole, also after 14 days away and an autosave's worth of play:
// any field it wrote that its reader could not read would make the next start keep the save aside.
TEST(DamagedSave, ASaveOfALateGameReadsBackWhole) {
    ScopedGame game;
    LogCapture log;
    std::shared_ptr<GameState> state = LateGame();
    EXPECT_EQ(DamagedFields(state->Serialize()), 0u);
    state->StartOfflineCalc(14 * 86400, false);
    for (int step = 0; step < 600; ++step) {
        state->UpdateShortDuration(50, nullptr);
        if (step % 10 == 0) state->UpdateMiddleDuration(500, nullptr);
    }
    state->Update30Sec();
    EXPECT_EQ(DamagedFields(state->Serialize()), 0u);
    EXPECT_FALSE(log.Contains("A record field is no"));
}

// Letters in a field the game wrote as a number are no number the game wrote: the save is damaged, as
// it is with "NaN" there. Each kind of number field is tried in every record that holds it; a field the
// readers skip (a reserved one) changes nothing of the game when it is damaged, and only such a field
// may go unnoticed.
TEST(DamagedSave, LettersInAnyNumberFieldOfALateGameAreDamage) {
    ScopedGame game;
    LogCapture log;
    const LateGameSave save;
    ASSERT_GT(save.numbers.size(), 150u);
    const std::string whole = GameState(save.record).Serialize();
    std::vector<std::string> skipped;
    for (const std::string& kind : save.numbers) {
        SCOPED_TRACE(kind);
        const uint64_t damaged = DamagedFields(save.tree.WithKind(kind, "abc"));
        if (damaged == 0) {
            // Unnoticed: only right when the readers drop the field, whatever number it holds.
            EXPECT_EQ(GameState(save.tree.WithKind(kind, "97")).Serialize(), whole)
                << "letters in " << kind << " read as 0 without a word";
            skipped.push_back(kind);
            continue;
        }
        EXPECT_EQ(damaged, static_cast<uint64_t>(save.leavesOfKind.at(kind)));
    }
    // The reserved fields: one of each cook record and two of the upgrades, at most.
    EXPECT_LE(skipped.size(), 12u) << testing::PrintToString(skipped);
    EXPECT_TRUE(log.Contains("A record field is no number: abc; it reads as 0"));
}
