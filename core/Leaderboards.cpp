/*
 * Turns the statistics of a game state into leaderboard scores and decides which of them are
 * queued. A submission by type computes the score, drops it when it is zero or not finite, and
 * passes the whole number to the second overload, which applies the state's flags and the platform
 * check. Accepted scores collect in the shared Instance.
 */
#include "core/Leaderboards.h"

#include <cmath>
#include <memory>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"

Leaderboards Leaderboards::Instance;

namespace {

// Compresses huge values into a small range: 1024 gives 1000, and each doubling adds 100.
CDouble HundredLog2(const CDouble& value) {
    return CDouble(100.0 * std::log2(value.Value()));
}

}  // namespace

// Needs state.Statistic to be set, since it is dereferenced unchecked; a missing player or fairy
// is tolerated.
CDouble Leaderboards::Score(LeaderBoardType type, GameState& state) {
    Statistics& stats = *state.Statistic;
    switch (type) {
        case LeaderBoardType::TotalStats: {
            CDouble total = state.Player ? state.Player->TotalStats() : CDouble(0);
            // The record only rises, so a current total of 512 after a record of 1024 still scores
            // 1000.
            if (total > stats.TotalStatsAllTime) stats.TotalStatsAllTime = total;
            return HundredLog2(stats.TotalStatsAllTime);
        }
        case LeaderBoardType::TotalDishesSold:
            return stats.TotalDishesSold / CDouble(100000);
        case LeaderBoardType::BattlesWon:
            return stats.TotalWins;
        case LeaderBoardType::Pupils:
            return stats.Pupils;
        case LeaderBoardType::MedalsSpent:
            return stats.MedalsSpent;
        case LeaderBoardType::ChallengerBattlesWon:
            return stats.ChallengersDefeated;
        case LeaderBoardType::TotalFairyGrowth: {
            CDouble growth = 0;
            for (const std::shared_ptr<Fairy>& fairy : state.Fairies)
                if (fairy) growth += fairy->MagicGrowth;
            return growth;
        }
        case LeaderBoardType::IncomeTotal:
            // Income below 1 counts as 1, which keeps the logarithm at 0 instead of negative or
            // infinite.
            return HundredLog2(stats.TotalIncome < CDouble(1) ? CDouble(1) : stats.TotalIncome);
        case LeaderBoardType::TotalSecrets:
            return stats.SecretsGainedTotal;
        case LeaderBoardType::Happiness:
            return Statistics::Happiness(state);
        case LeaderBoardType::StrongestUC:
            return stats.StrongestUlimateChef;
    }
    return 0;
}

void Leaderboards::SubmitStat(LeaderBoardType type, GameState& state, bool force) {
    CDouble score = Score(type, state);
    // A record of 0 total stats makes the logarithm infinite; cut to a whole number it would enter the
    // board as the lowest score there is.
    if (score == CDouble(0) || !std::isfinite(score.Value())) {
        Log::Error("Stat is null, can't submit score! " + ToString(type));
        return;
    }
    SubmitStat(type, score.ToInt(false), state, force);
}

// Callers that come here directly skip the zero and finite checks above.
void Leaderboards::SubmitStat(LeaderBoardType type, int32_t score, GameState& state, bool force) {
    if ((state.IsBlackListed && !force) || state.IsTestMode) return;
    // A state without settings passes as if the highscore setting were on.
    if (state.GameSettings && !state.GameSettings->SubmitHighscore && !force) return;
    if (App::CurrentPlatform == Platform::Steam) Instance.ScoresToSubmit.push(LeaderboardScore(type, score));
}
