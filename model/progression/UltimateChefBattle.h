#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "model/progression/CookDish.h"

// The ultimate chef sales contest of the player's staff line-up. One object lives in the game state as
// a cache (it is not saved); the contest's rules join it with the map screen.
class UltimateChefBattle {
public:
    std::vector<std::shared_ptr<CookDish>> PlayerStaff;  // the line-up
    std::string BattleLog;
    CDouble PlayerSales = 0;  // dishes the line-up sold
    CDouble CPUSales = 0;     // dishes the ultimate chef sold
};
