#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"

class GameState;

// What the training of staff cooks and of waiters has in common: the speed factor, the bound of the
// salary-cap rescaling, and the progress of a cycle as the staff screens show it.
class StaffTraining {
public:
    StaffTraining() = delete;

    // The training speed of every staff member in `state`: the training-speed upgrade (percent) / 100,
    // x 2 under the training potion, x (1 + the master's speed bonus / 100), x the training creatures'
    // factor, x the strongest ultimate chef beaten to the power 1.5 once that is above 1.
    static CDouble SpeedMulti(const GameState& state);

    // Whether `cap` is a salary cap at all: only a cap above 0 stops a training.
    static bool IsCap(const CDouble& cap) { return cap > CDouble(0); }

    // The most steps of each of the two loops that bring a reported training's salary back to its cap
    // (5 % steps down while at or above it, then 1 % steps up while below it), so that stats no factor
    // can move (infinite, not a number) cannot freeze the game. Enough for any finite salary: 0.95 to
    // this power takes the largest double below 1E-130.
    static constexpr int32_t kMaxRescaleSteps = 20000;

    // 1 - (total - current) / total; 0 when that is not a finite number (a cycle of length 0).
    static float Progress(const CDouble& current, const CDouble& total);
    // The whole percent of `progress` (truncated) followed by "%"; "0%" for a progress that is not finite.
    static std::string PercentText(float progress);
};
