// A save from outside (the online load, a transfer, a save file) may hold any finite number in any
// field. None of them may make the model compute NaN, which would be written into the next save, nor
// turn the money's sign over.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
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

// Saves whose staff cost more a minute than their restaurants earn: a waiter of such stats draws the
// largest salary there is, and a dish of that many ingredients is never ready, so nothing sells. The
// rules let salaries take the money below 0 in live play (only the catch-up sets it back to 0), and
// they do so at a large value well inside the range too: this is the rule, not the number range.
const std::set<std::string> kSalariesAboveTheSales = {
    "8.0.4.15.1.2 = 1E+308", "8.0.4.15.1.3 = 1E+308", "8.0.4.15.1.4 = 1E+308",
    "8.0.4.15.1.5 = 1E+308", "9.3.1 = 1E+308",
};

// A large value far inside the number range, of the sign of `value`: no product of two game quantities
// brings it near the largest double.
const char* WellInside(const char* value) {
    return value[0] == '-' ? "-1E+15" : "1E+15";
}

// What a save makes of the money: loaded, caught up over 14 days (the longest catch-up) and played for
// 100 s, with three autosaves.
struct PlayedSave {
    PlayedSave(const LateGameSave& save, const std::string& kind, const std::string& value) {
        LogCapture log;
        auto state = std::make_shared<GameState>(save.tree.WithKind(kind, value));
        App::State = state;
        solvent = !(state->Money < CDouble(0));
        state->StartOfflineCalc(14 * 86400, false);
        if (state->Money < CDouble(0)) turnedOver.push_back("after the catch-up");
        for (int step = 1; step <= 2000; ++step) {
            state->UpdateShortDuration(50, nullptr);
            if (step % 10 == 0) state->UpdateMiddleDuration(500, nullptr);
            if (step % 600 == 0) {
                state->Update30Sec();
                state->Serialize();
                if (state->Money < CDouble(0))
                    turnedOver.push_back("after " + std::to_string(step / 20) + " s");
            }
        }
        lines = std::move(log.lines);
        if (!solvent) turnedOver.clear();
    }

    bool solvent = false;
    // When the money of a solvent save was below 0.
    std::vector<std::string> turnedOver;
    std::vector<std::string> lines;
};

class ExtremeSaveValues : public testing::TestWithParam<int> {};

// Each kind of number field at -1E+308 and at 1E+308 in every record that holds it. No NaN is logged,
// and the money of a solvent save stays at 0 or above, but where the salaries outgrow the sales at a
// value well inside the range too.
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
            const PlayedSave play(save, kinds[k], value);
            for (const std::string& line : play.lines)
                EXPECT_EQ(line.find("NaN"), std::string::npos) << Conv::LogExcerpt(line);
            if (kSalariesAboveTheSales.count(name) == 0) {
                EXPECT_TRUE(play.turnedOver.empty()) << "the money turned over " << play.turnedOver.front();
            } else if (!play.turnedOver.empty()) {
                EXPECT_FALSE(PlayedSave(save, kinds[k], WellInside(value)).turnedOver.empty())
                    << "the money turned over " << play.turnedOver.front() << ", and at " << WellInside(value)
                    << " it does not";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ExtremeSaveValues, testing::Range(0, kShards));

}  // namespace
