// A save from outside (the online load, a transfer, a save file) may hold any finite number in any
// field. None of them may make the model compute NaN, which would be written into the next save, nor
// turn the money's sign over.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "tests/support/LateGameSave.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

// The sweep is split into this many tests, which CTest runs side by side.
constexpr int kShards = 16;

// Fields at the top of the number range whose costs still outgrow the money in the rules that price
// and pay (ingredients at the largest quality, a price multiplier, the secrets, a waiter's
// stats, a dish's bonuses and counts): they are checked for NaN, not yet for the money.
const std::set<std::string> kMoneyNotYetHeld = {
    "11.1 = 1E+308",         "11.2 = 1E+308",         "11.38 = 1E+308",        "15.38 = 1E+308",
    "8.0.4.15.1.2 = 1E+308", "8.0.4.15.1.3 = 1E+308", "8.0.4.15.1.4 = 1E+308", "8.0.4.15.1.5 = 1E+308",
    "9.14 = -1E+308",        "9.14 = 1E+308",         "9.15 = -1E+308",        "9.15 = 1E+308",
    "9.3.1 = 1E+308",
};

// Every kind of number field of the save: those that hold a number, and the empty ones whose reader
// reads numbers (letters there are damage), so that a quantity at 0 in this game is tried too.
std::vector<std::string> NumberKinds(const LateGameSave& save) {
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : save.leavesOfKind) {
        if (LateGameSave::IsText(kind)) continue;
        bool number = save.numbers.count(kind) > 0;
        if (!number) {
            const uint64_t before = Conv::FailedRecordReads();
            GameState loaded(save.tree.WithKind(kind, "abc"));
            number = Conv::FailedRecordReads() > before;
        }
        if (number) kinds.push_back(kind);
    }
    return kinds;
}

class ExtremeSaveValues : public testing::TestWithParam<int> {};

// Each kind of number field at -1E+308 and at 1E+308 in every record that holds it: loaded, caught up
// over 14 days (the longest catch-up) and played for 100 s, with three autosaves.
TEST_P(ExtremeSaveValues, NoFieldAtTheEndOfTheNumberRangeMakesNaNOrTurnsTheMoneyOver) {
    ScopedGame game;
    LateGameOptions options;
    options.ownedAreas = 12;
    const LateGameSave save(options);
    const std::vector<std::string> kinds = NumberKinds(save);
    ASSERT_GT(kinds.size(), 250u);
    for (size_t k = static_cast<size_t>(GetParam()); k < kinds.size(); k += kShards) {
        for (const char* value : {"-1E+308", "1E+308"}) {
            const std::string name = kinds[k] + " = " + value;
            SCOPED_TRACE(name);
            LogCapture log;
            auto state = std::make_shared<GameState>(save.tree.WithKind(kinds[k], value));
            App::State = state;
            const bool solvent = !(state->Money < CDouble(0)) && kMoneyNotYetHeld.count(name) == 0;
            state->StartOfflineCalc(14 * 86400, false);
            EXPECT_FALSE(solvent && state->Money < CDouble(0)) << "after the catch-up";
            for (int step = 1; step <= 2000; ++step) {
                state->UpdateShortDuration(50, nullptr);
                if (step % 10 == 0) state->UpdateMiddleDuration(500, nullptr);
                if (step % 600 == 0) {
                    state->Update30Sec();
                    state->Serialize();
                    EXPECT_FALSE(solvent && state->Money < CDouble(0)) << "after " << step / 20 << " s";
                }
            }
            for (const std::string& line : log.lines)
                EXPECT_EQ(line.find("NaN"), std::string::npos) << Conv::LogExcerpt(line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ExtremeSaveValues, testing::Range(0, kShards));

}  // namespace
