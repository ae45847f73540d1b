#pragma once

#include <array>
#include <string>

// The skills a fairy can hold; each boosts one part of the game by the fairy's magic.
enum class FairySkill : int {
    None = 0,
    Training = 1,
    Research = 2,
    Battle = 3,
    Pupil = 4,
    Mascot = 5,
    Secret = 6,
    Defender = 7,
    Combination = 8,
    Magic = 9,
    Medals = 10,
};

// Every value in value order.
inline constexpr std::array<FairySkill, 11> AllFairySkill = {
    FairySkill::None,        FairySkill::Training, FairySkill::Research, FairySkill::Battle,
    FairySkill::Pupil,       FairySkill::Mascot,   FairySkill::Secret,   FairySkill::Defender,
    FairySkill::Combination, FairySkill::Magic,    FairySkill::Medals,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(FairySkill value);
