/*
 * Maps challenge values to text: with no default case, a value such as 7 leaves the switch and
 * gives "7".
 */
#include "core/ChallengeType.h"

std::string ToString(ChallengeType value) {
    switch (value) {
        case ChallengeType::None:
            return "None";
        case ChallengeType::PupilPupilChallenge:
            return "PupilPupilChallenge";
        case ChallengeType::ChallengerChallenge:
            return "ChallengerChallenge";
    }
    return std::to_string(static_cast<int>(value));
}
