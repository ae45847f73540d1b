#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "model/progression/CookDish.h"

class GameState;

// The ultimate chef sales contest: a line-up of the player's staff, 13 dishes each with a theme, a cook
// and two waiters, sells against the Dizuvazi Rare of the game's UltimateChefDifficulty. One object
// lives in the game state (GameState::UCBattle); it is not saved. The map screen fills the line-up.
class UltimateChefBattle {
public:
    std::vector<std::shared_ptr<CookDish>> PlayerStaff;  // the line-up
    std::string BattleLog;
    CDouble PlayerSales = 0;  // dishes the line-up sold
    CDouble CPUSales = 0;     // dishes the ultimate chef sold

    // Empties the log and the line-up's sales before a contest; with `initPlayerStaff` the line-up too.
    void Init(GameState& state, bool initPlayerStaff);
    // One contest on the current line-up; true when the player won. The Dizuvazi Rare sells
    // 100 x 5^difficulty dishes, +-10 %. Each entry not cooked by the player sells by the area figures,
    // the line-up's average quality, speed research and theme research (each summed and divided by 13,
    // the line-up's size), its dish, its cook and its waiters; an entry serving a theme its dish lacks
    // sells a fifth. The player's management raises every sale. Equal sales lose (with a toast). A win
    // raises the difficulty, pays one cooking medal and gives every dish of the line-up 0.1 taste and 1
    // combination. An entry without its dish, cook or either waiter is left out of everything.
    bool CalculateResult(GameState& state);
};
