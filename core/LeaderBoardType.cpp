/*
 * Turns a leaderboard type into text through one switch, with each case returning a literal equal
 * to the enumerator's name; Leaderboards puts this text in its error log.
 */
#include "core/LeaderBoardType.h"

std::string ToString(LeaderBoardType value) {
    switch (value) {
        case LeaderBoardType::TotalStats:
            return "TotalStats";
        case LeaderBoardType::TotalDishesSold:
            return "TotalDishesSold";
        case LeaderBoardType::BattlesWon:
            return "BattlesWon";
        case LeaderBoardType::Pupils:
            return "Pupils";
        case LeaderBoardType::MedalsSpent:
            return "MedalsSpent";
        case LeaderBoardType::ChallengerBattlesWon:
            return "ChallengerBattlesWon";
        case LeaderBoardType::TotalFairyGrowth:
            return "TotalFairyGrowth";
        case LeaderBoardType::IncomeTotal:
            return "IncomeTotal";
        case LeaderBoardType::TotalSecrets:
            return "TotalSecrets";
        case LeaderBoardType::Happiness:
            return "Happiness";
        case LeaderBoardType::StrongestUC:
            return "StrongestUC";
    }
    // The switch has no default, so a value without a case ends up here: 11 cast to the type gives
    // "11".
    return std::to_string(static_cast<int>(value));
}
