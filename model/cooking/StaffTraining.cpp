#include "model/cooking/StaffTraining.h"

#include <cmath>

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
