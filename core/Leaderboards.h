#pragma once

#include "core/LeaderBoardType.h"

class GameState;

// The leaderboard scores of the game. No platform sends them; the frame driver, start-up and the events
// that change a statistic hand their scores in here.
class Leaderboards {
public:
    // Computes the score of `type` from `state` and hands it on (queued on the desktop store). Until the
    // scores' rules are built it computes and queues nothing.
    static void SubmitStat(LeaderBoardType type, GameState& state, bool force);
};
