/*
 * Turns a battle action into text with one literal per enumerator, falling back to digits for
 * other numbers.
 */
#include "model/progression/BattleAction.h"

std::string ToString(BattleAction value) {
    switch (value) {
        case BattleAction::None:
            return "None";
        case BattleAction::Manipulate:
            return "Manipulate";
        case BattleAction::Taunt:
            return "Taunt";
        case BattleAction::Demotivate:
            return "Demotivate";
        case BattleAction::Defend:
            return "Defend";
    }
    // Reached only when no case matched: 5 gives "5".
    return std::to_string(static_cast<int>(value));
}
