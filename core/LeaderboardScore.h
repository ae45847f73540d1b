#pragma once

#include "core/CDouble.h"
#include "core/LeaderBoardType.h"

// One score waiting on the desktop store's queue.
struct LeaderboardScore {
    LeaderBoardType Type = LeaderBoardType::TotalStats;
    CDouble Score = 0;

    LeaderboardScore(LeaderBoardType type, CDouble score) : Type(type), Score(score) {}
};
