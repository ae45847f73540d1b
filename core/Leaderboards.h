#pragma once

#include <cstdint>
#include <stack>
#include <vector>

#include "core/CDouble.h"
#include "core/LeaderBoardType.h"
#include "core/LeaderboardScore.h"

class GameState;

// The leaderboard scores of the game. No platform sends them: on the desktop store an accepted score is
// queued (nothing empties the queue yet), elsewhere it goes nowhere. The frame driver, start-up and the
// events that change a statistic hand their scores in here.
class Leaderboards {
public:
    // The one process-wide instance.
    static Leaderboards Instance;

    // Scores accepted on the desktop store, newest on top.
    std::stack<LeaderboardScore, std::vector<LeaderboardScore>> ScoresToSubmit;

    // The score of `type` from `state`, before it is cut to a whole number. Computing the TotalStats score
    // first raises the state's all-time record of total stats to the player's current total.
    static CDouble Score(LeaderBoardType type, GameState& state);
    // Computes the score of `type` and hands it on cut to a whole number; a score that reads as 0 at two
    // decimals (or is not a number at all) is logged as an error and goes no further.
    static void SubmitStat(LeaderBoardType type, GameState& state, bool force);
    // Filters and queues: nothing in test mode, nothing for a blacklisted state or with the player's
    // highscore setting off unless `force`; on the desktop store the score is queued.
    static void SubmitStat(LeaderBoardType type, int32_t score, GameState& state, bool force);
};
