#pragma once

#include <array>
#include <string>

// A duel action: Manipulate removes preparation levels, Taunt cooking levels, Demotivate presentation
// levels; Defend wards one off.
enum class BattleAction : int {
    None = 0,
    Manipulate = 1,
    Taunt = 2,
    Demotivate = 3,
    Defend = 4,
};

// Every value in value order.
inline constexpr std::array<BattleAction, 5> AllBattleAction = {
    BattleAction::None,       BattleAction::Manipulate, BattleAction::Taunt,
    BattleAction::Demotivate, BattleAction::Defend,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(BattleAction value);
