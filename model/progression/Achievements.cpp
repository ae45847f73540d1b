/*
 * Gives each achievement its name as text. Achievement.cpp builds both the displayed name and the
 * picture paths from these texts, so changing one changes the title and the pictures looked up for
 * it.
 */
#include "model/progression/Achievements.h"

std::string ToString(Achievements value) {
    switch (value) {
        case Achievements::TotalStats:
            return "TotalStats";
        case Achievements::Magic:
            return "Magic";
        case Achievements::SecretsGained:
            return "SecretsGained";
        case Achievements::DishesSold:
            return "DishesSold";
        case Achievements::IncomeTotal:
            return "IncomeTotal";
        case Achievements::BattlesWon:
            return "BattlesWon";
        case Achievements::Pupils:
            return "Pupils";
        case Achievements::MedalsSpent:
            return "MedalsSpent";
        case Achievements::HighestArea:
            return "HighestArea";
        case Achievements::HighestChallengerDifficulty:
            return "HighestChallengerDifficulty";
        case Achievements::UltimateChefDifficulty:
            return "UltimateChefDifficulty";
        case Achievements::ChallengesCC:
            return "ChallengesCC";
        case Achievements::ChallengesPP:
            return "ChallengesPP";
    }
    // With no default above, a compiler can warn about a value without a case; an integer such as
    // 13 comes out as "13".
    return std::to_string(static_cast<int>(value));
}
