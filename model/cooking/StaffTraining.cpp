#include "model/cooking/StaffTraining.h"

#include <cmath>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

namespace {

// (the summed Training boost of the unlocked creatures, never below 0, + 100) / 100.
CDouble TrainingFairyMulti(const GameState& state) {
    CDouble boost = 0;
    for (const std::shared_ptr<Fairy>& fairy : state.Fairies) {
        if (!fairy->IsUnlocked) continue;
        for (FairySkill skill : {fairy->Skill1, fairy->Skill2, fairy->Skill3}) {
            if (skill == FairySkill::Training) boost += fairy->SkillBoost(FairySkill::Training);
        }
    }
    if (boost < CDouble(0)) boost = 0;
    return (boost + CDouble(100)) / CDouble(100);
}

}  // namespace

CDouble StaffTraining::SpeedMulti(const GameState& state) {
    CDouble multi = state.Upgrades->TrainingSpeed / CDouble(100);
    if (state.Upgrades->TrainingPotionActive) multi *= CDouble(2);
    multi *= CDouble(1) + state.Master->Speed / CDouble(100);
    multi *= TrainingFairyMulti(state);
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
