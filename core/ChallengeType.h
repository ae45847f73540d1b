#pragma once

#include <string>

// The special challenge a player may be in.
enum class ChallengeType : int {
    None = 0,
    PupilPupilChallenge = 1,
    ChallengerChallenge = 2,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(ChallengeType value);
