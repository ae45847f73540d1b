#include "model/cooking/StaffTraining.h"

#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

CDouble StaffTraining::SpeedMulti(const GameState& state) {
    CDouble multi = state.Upgrades->TrainingSpeed / CDouble(100);
    if (state.Upgrades->TrainingPotionActive) multi *= CDouble(2);
    multi *= CDouble(1) + state.Master->Speed / CDouble(100);
    multi *= state.FairyMulti(FairySkill::Training);
    const CDouble strongest = state.Statistic->StrongestUlimateChef;
    if (strongest > CDouble(1)) multi *= std::pow(strongest.Value(), 1.5);
    return multi;
}

namespace {

// The stat sum from which a salary follows the logarithmic rule.
constexpr double kLogSalaryFrom = 670000;

// The smallest stat sum from `from` on whose salary reaches `cap` (> 0); infinite when none does.
double SumPayingCap(const StaffTraining::SalaryRule& rule, double from, double cap) {
    const double buyCost = App::BuyCostMulti.Value();
    if (from < kLogSalaryFrom && buyCost > 0) {
        const double linear = cap * rule.Divisor / buyCost;
        if (linear < kLogSalaryFrom) return std::max(from, linear);
    }
    // The logarithmic salary starts lower than the linear one ends; an overflow reads as never.
    const double logarithmic = std::exp(cap * std::log(1.0001) / rule.LogFactor);
    return std::max({from, kLogSalaryFrom, logarithmic});
}

}  // namespace

CDouble StaffTraining::MinutesBelowCap(const SalaryRule& rule, double from, double perMinute,
                                       const CDouble& minutes, const CDouble& cap) {
    if (!IsCap(cap) || !(perMinute > 0)) return minutes;
    const double toCap = SumPayingCap(rule, from, cap.Value()) - from;
    // A minute that starts below the cap is credited whole, the one that starts at it no longer.
    const double below = std::ceil(toCap / perMinute);
    return below < minutes.Value() ? CDouble(below) : minutes;
}

float StaffTraining::Progress(const CDouble& current, const CDouble& total) {
    const double progress = 1.0 - (total.Value() - current.Value()) / total.Value();
    if (!std::isfinite(progress)) return 0;
    return CDouble(progress).ToFloat();
}

std::string StaffTraining::PercentText(float progress) {
    const float percent = progress * 100.0f;
    if (!std::isfinite(percent)) return "0%";
    return std::to_string(CDouble(percent).ToInt()) + "%";
}
