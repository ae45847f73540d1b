/*
 * Checks how the game's counters become leaderboard scores, and which of those scores enter the
 * submission queue. Scored() builds a state with known counters. The tests either read a score
 * straight from Leaderboards::Score or send it through SubmitStat and look at what Queue() finds
 * in the shared Leaderboards::Instance. That instance and App::CurrentPlatform are global, so the
 * tests that submit hold a ScopedGame and set the platform before the first submission.
 */
#include "core/Leaderboards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

// A state whose counters give every board a score of its own.
std::shared_ptr<GameState> Scored() {
    auto state = std::make_shared<GameState>();
    Statistics& s = *state->Statistic;
    s.TotalDishesSold = 12345678;
    s.TotalWins = 42;
    s.Pupils = 3;
    s.MedalsSpent = 990;
    s.ChallengersDefeated = 17;
    // This and the all-time total of 64 are powers of two, so the boards scored by log2 come out
    // as whole numbers: log2(1024) is 10, which gives 1000.
    s.TotalIncome = 1024;
    s.SecretsGainedTotal = 250;
    s.StrongestUlimateChef = 8.75;
    s.TotalStatsAllTime = 64;
    // Two unequal growths show that the fairy board adds them up: 1.5 + 2.25 = 3.75. The last, the
    // largest or the average alone would give another number.
    for (double growth : {1.5, 2.25}) {
        auto fairy = std::make_shared<Fairy>();
        fairy->MagicGrowth = growth;
        state->Fairies.push_back(fairy);
    }
    return state;
}

// Lists the queued scores in the order the queue hands them out. It drains a copy, because reading
// past the top means popping, so a test can call it repeatedly and still find the same entries.
std::vector<LeaderboardScore> Queue() {
    auto copy = Leaderboards::Instance.ScoresToSubmit;
    std::vector<LeaderboardScore> top;
    while (!copy.empty()) {
        top.push_back(copy.top());
        copy.pop();
    }
    return top;
}

}  // namespace

TEST(Leaderboards, EachBoardHasItsScore) {
    struct Case {
        LeaderBoardType type;
        double score;
    };
    const Case cases[] = {
        {LeaderBoardType::TotalStats, 600},  // 100 x log2(64)
        {LeaderBoardType::TotalDishesSold, 123.45678},
        {LeaderBoardType::BattlesWon, 42},
        {LeaderBoardType::Pupils, 3},
        {LeaderBoardType::MedalsSpent, 990},
        {LeaderBoardType::ChallengerBattlesWon, 17},
        {LeaderBoardType::TotalFairyGrowth, 3.75},
        {LeaderBoardType::IncomeTotal, 1000},  // 100 x log2(1024)
        {LeaderBoardType::TotalSecrets, 250},
        {LeaderBoardType::Happiness, 0},  // no restaurant owned
        {LeaderBoardType::StrongestUC, 8.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Each case gets a fresh state because scoring TotalStats can write to the state's
        // all-time record. The player here has no stats of his own, so the record of 64 stands and
        // gives the 600.
        std::shared_ptr<GameState> state = Scored();
        EXPECT_DOUBLE_EQ(Leaderboards::Score(c.type, *state).Value(), c.score);
    }
}

TEST(Leaderboards, HappinessSumsTheOwnedRestaurantsAndIncomeBelowOneCountsAsOne) {
    std::shared_ptr<GameState> state = Scored();
    state->Areas->FillData(nullptr);
    // Entries 0 and 1 are indexed below, so the test stops here if the areas were not filled.
    ASSERT_GE(state->Areas->AllAreas.size(), 2u);
    state->Areas->AllAreas[0]->IsPlayerProperty = true;
    state->Areas->AllAreas[0]->Restaurant->Happiness = 30;
    state->Areas->AllAreas[1]->Restaurant->Happiness = 500;  // not the player's
    EXPECT_DOUBLE_EQ(Leaderboards::Score(LeaderBoardType::Happiness, *state).Value(), 30);

    // Without the floor of one, log2(0.25) = -2 would make the score -200; counted as 1, the
    // income gives log2(1) = 0.
    state->Statistic->TotalIncome = 0.25;
    EXPECT_DOUBLE_EQ(Leaderboards::Score(LeaderBoardType::IncomeTotal, *state).Value(), 0);
}

TEST(Leaderboards, TheTotalStatsScoreRaisesTheAllTimeRecordEvenInTestMode) {
    ScopedGame game;
    App::CurrentPlatform = Platform::Steam;
    std::shared_ptr<GameState> state = Scored();
    state->IsTestMode = true;
    // Speed and experience add up to 128, above the 64 that Scored() records, so the record has to
    // rise.
    state->Player->Speed = 100;
    state->Player->Experience = 28;

    Leaderboards::SubmitStat(LeaderBoardType::TotalStats, *state, true);

    EXPECT_EQ(state->Statistic->TotalStatsAllTime, CDouble(128));
    EXPECT_TRUE(Queue().empty()) << "test mode submits nothing, forced or not";

    // A lower current total leaves the record alone.
    state->IsTestMode = false;
    // The current total is now 1 + 28 = 29. The score still comes from the record: 100 x log2(128)
    // = 700.
    state->Player->Speed = 1;
    Leaderboards::SubmitStat(LeaderBoardType::TotalStats, *state, false);
    EXPECT_EQ(state->Statistic->TotalStatsAllTime, CDouble(128));
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].Score, CDouble(700));
}

TEST(Leaderboards, AScoreThatReadsAsZeroIsLoggedAndGoesNoFurther) {
    struct Case {
        const char* name;
        double dishesSold;
        bool queued;
        double score;
    };
    const Case cases[] = {
        {"400 dishes: 0.004", 400, false, 0},
        {"500 dishes: 0.005 rounds to 0.00", 500, false, 0},
        {"1000 dishes: 0.01, queued cut to 0", 1000, true, 0},
        {"250000 dishes: 2.5, cut toward zero", 250000, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew inside the loop because each case counts on an empty queue: the entry left by
        // the 1000-dish case would make two in the next.
        ScopedGame game;
        LogCapture log;
        App::CurrentPlatform = Platform::Steam;
        std::shared_ptr<GameState> state = Scored();
        state->Statistic->TotalDishesSold = c.dishesSold;

        Leaderboards::SubmitStat(LeaderBoardType::TotalDishesSold, *state, false);

        EXPECT_EQ(log.Contains("Stat is null, can't submit score! TotalDishesSold"), !c.queued);
        ASSERT_EQ(Queue().size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(Queue()[0].Type, LeaderBoardType::TotalDishesSold);
            EXPECT_EQ(Queue()[0].Score, CDouble(c.score));
        }
    }
}

TEST(Leaderboards, NoTotalStatsAtAllIsNoScoreRatherThanTheLowestNumberThereIs) {
    ScopedGame game;
    LogCapture log;
    App::CurrentPlatform = Platform::Steam;
    auto state = std::make_shared<GameState>();  // no stats, no record: log2(0) is minus infinity
    Leaderboards::SubmitStat(LeaderBoardType::TotalStats, *state, false);
    EXPECT_TRUE(log.Contains("Stat is null, can't submit score! TotalStats"));
    EXPECT_TRUE(Queue().empty());
}

TEST(Leaderboards, OnlyTheDesktopStoreQueuesAndTheFiltersDecideWhat) {
    struct Case {
        const char* name;
        Platform platform;
        bool testMode;
        bool blackListed;
        bool submitHighscore;
        bool force;
        bool queued;
    };
    // Force overrides the blacklist and the player's highscore setting, but neither test mode nor
    // a platform other than the store. The forced rows pin down that difference.
    const Case cases[] = {
        {"store", Platform::Steam, false, false, true, false, true},
        {"portal", Platform::Kongregate, false, false, true, true, false},
        {"phone", Platform::Android, false, false, true, true, false},
        {"store, test mode, forced", Platform::Steam, true, false, true, true, false},
        {"store, blacklisted", Platform::Steam, false, true, true, false, false},
        {"store, blacklisted, forced", Platform::Steam, false, true, true, true, true},
        {"store, highscores off", Platform::Steam, false, false, false, false, false},
        {"store, highscores off, forced", Platform::Steam, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGame game;
        App::CurrentPlatform = c.platform;
        std::shared_ptr<GameState> state = Scored();
        state->IsTestMode = c.testMode;
        state->IsBlackListed = c.blackListed;
        state->GameSettings->SubmitHighscore = c.submitHighscore;

        Leaderboards::SubmitStat(LeaderBoardType::BattlesWon, *state, c.force);

        // An assertion that ends the test, since indexing the first entry of an empty list below
        // would be undefined.
        ASSERT_EQ(Queue().size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(Queue()[0].Score, CDouble(42));
        }
    }
}

TEST(Leaderboards, TheQueueHandsTheNewestScoreOutFirst) {
    ScopedGame game;
    App::CurrentPlatform = Platform::Steam;
    std::shared_ptr<GameState> state = Scored();
    // InitialLeaderboardSubmit takes no state, so the scores have to be reachable through
    // App::State.
    App::State = state;
    App::InitialLeaderboardSubmit();

    std::vector<LeaderboardScore> queue = Queue();
    // Happiness reads 0 without a restaurant and is not queued; the rest come newest first.
    const LeaderBoardType expected[] = {
        LeaderBoardType::StrongestUC,          LeaderBoardType::TotalSecrets,
        LeaderBoardType::TotalDishesSold,      LeaderBoardType::MedalsSpent,
        LeaderBoardType::BattlesWon,           LeaderBoardType::Pupils,
        LeaderBoardType::ChallengerBattlesWon, LeaderBoardType::TotalFairyGrowth,
        LeaderBoardType::IncomeTotal,          LeaderBoardType::TotalStats,
    };
    // The sizes must agree before the loop, which indexes both lists by the queue's length.
    ASSERT_EQ(queue.size(), std::size(expected));
    for (size_t i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue[i].Type, expected[i]) << i;
    EXPECT_EQ(queue.front().Score, CDouble(8)) << "8.75 cut toward zero";
}
