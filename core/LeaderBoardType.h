#pragma once

#include <string>

// The leaderboards a score is computed for.
enum class LeaderBoardType : int {
    TotalStats = 0,
    TotalDishesSold = 1,
    BattlesWon = 2,
    Pupils = 3,
    MedalsSpent = 4,
    ChallengerBattlesWon = 5,
    TotalFairyGrowth = 6,
    IncomeTotal = 7,
    TotalSecrets = 8,
    Happiness = 9,
    StrongestUC = 10,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(LeaderBoardType value);
