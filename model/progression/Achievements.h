#pragma once

#include <array>
#include <string>

// The thirteen tiered achievements, each tied to one statistic.
enum class Achievements : int {
    TotalStats = 0,
    Magic = 1,
    SecretsGained = 2,
    DishesSold = 3,
    IncomeTotal = 4,
    BattlesWon = 5,
    Pupils = 6,
    MedalsSpent = 7,
    HighestArea = 8,
    HighestChallengerDifficulty = 9,
    UltimateChefDifficulty = 10,
    ChallengesCC = 11,
    ChallengesPP = 12,
};

// Every value in value order.
inline constexpr std::array<Achievements, 13> AllAchievements = {
    Achievements::TotalStats,
    Achievements::Magic,
    Achievements::SecretsGained,
    Achievements::DishesSold,
    Achievements::IncomeTotal,
    Achievements::BattlesWon,
    Achievements::Pupils,
    Achievements::MedalsSpent,
    Achievements::HighestArea,
    Achievements::HighestChallengerDifficulty,
    Achievements::UltimateChefDifficulty,
    Achievements::ChallengesCC,
    Achievements::ChallengesPP,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Achievements value);
