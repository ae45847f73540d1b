#pragma once

#include <cstdint>
#include <memory>

#include "core/CDouble.h"
#include "core/Platform.h"

class GameState;

// The static holder of the running game. Only the statics the model reads live here so far; the
// shell's start-up, saving and scene operations join them later.
class App {
public:
    // The platform; Kongregate at process start, Android once any screen component is enabled.
    static Platform CurrentPlatform;
    // The live game state; a new default state (player without a name) at process start.
    static std::shared_ptr<GameState> State;
    // Last known server time in Unix seconds; 0 while the server has not answered.
    static int64_t ServerTimeSec;
    // Multiplier of prices and costs; 1.
    static CDouble BuyCostMulti;
    // Income multiplier from the income upgrade; never below 1.
    static CDouble IncomeMulti;
};
