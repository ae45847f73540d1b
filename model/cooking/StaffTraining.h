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

    // How a salary follows from the stat sum x (stats and experience): x x App::BuyCostMulti / Divisor
    // below 670000, LogFactor x log base 1.0001 of x from there (Waiter::Salary, Cook::Salary).
    struct SalaryRule {
        double Divisor;
        double LogFactor;
    };
    static constexpr SalaryRule kWaiterSalary{7, 0.7};
    static constexpr SalaryRule kCookSalary{5, 1};

    // Of `minutes` salary minutes, those that credit work experience to a member of stat sum `from`
    // whose sum grows by `perMinute` each minute: every minute without a cap, else the whole minutes
    // that start with the salary below `cap`, as minute by minute play credits them. So a long step
    // stops at the cap as live play does instead of crediting all its minutes past it.
    static CDouble MinutesBelowCap(const SalaryRule& rule, double from, double perMinute,
                                   const CDouble& minutes, const CDouble& cap);

    // 1 - (total - current) / total; 0 when that is not a finite number (a cycle of length 0).
    static float Progress(const CDouble& current, const CDouble& total);
    // The whole percent of `progress` (truncated) followed by "%"; "0%" for a progress that is not finite.
    static std::string PercentText(float progress);
};
