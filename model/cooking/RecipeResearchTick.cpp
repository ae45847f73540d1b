// The research tick of a recipe and the hand-over of the running research along the research list.

#include <algorithm>

#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Tutorial.h"

namespace {

// A recipe's research levels take 25000 ms at their base, and cost 100 plus one per 100 g of the dish.
constexpr double kResearchBaseTimeMs = 25000;

CDouble ResearchBaseCost(const Recipe& recipe) {
    return CDouble(100) + recipe.TotalWeight() / 100;
}

// A research whose target is set and reached, as the tick tests it (the level at least the target)...
bool TargetReached(const Research& research) {
    return research.NextAt != CDouble(0) && research.Level >= research.NextAt;
}

// ...and as the hand-over tests a candidate (the target not above the level).
bool IsFinished(const Research& research) {
    return research.NextAt != CDouble(0) && research.NextAt <= research.Level;
}

// Starts the first research of `candidate` that is neither finished nor running; false when it has none.
bool StartNext(Recipe& candidate) {
    for (Research* research : {candidate.QualityResearch.get(), candidate.SpeedResearch.get()}) {
        if (!IsFinished(*research) && !research->IsActive) {
            research->IsActive = true;
            return true;
        }
    }
    return false;
}

// Hands the running research on from `done` to the next recipe of the research list that has research
// left; past the end of the list, to the first recipe when its quality research is not through.
void PassOn(const Recipe& done, const std::vector<std::shared_ptr<Recipe>>& list) {
    auto self =
        std::find_if(list.begin(), list.end(), [&](const auto& recipe) { return recipe.get() == &done; });
    if (self == list.end()) return;
    for (auto candidate = self + 1; candidate != list.end(); ++candidate) {
        if (StartNext(**candidate)) return;
    }
    const Research& firstQuality = *list.front()->QualityResearch;
    if (firstQuality.Level == CDouble(0) || firstQuality.Level < firstQuality.NextAt)
        StartNext(*list.front());
}

}  // namespace

void Recipe::UpdateResearchDuration(const CDouble& ms, GameState& state, std::string* builder) {
    Research& quality = *QualityResearch;
    Research& speed = *SpeedResearch;
    if (!quality.IsActive && !speed.IsActive) return;
    const CDouble baseCost = ResearchBaseCost(*this);
    for (Research* research : {&quality, &speed}) {
        if (!research->IsInitialized) research->Init(state, baseCost, kResearchBaseTimeMs, 1);
    }

    CDouble qualityGain = quality.UpdateProgress(ms, state, builder, Name, " Quality Research");
    bool done = false;
    if ((qualityGain == CDouble(-1) || qualityGain > CDouble(0)) && TargetReached(quality)) {
        quality.IsActive = false;
        // The speed research follows the quality research of the same recipe.
        if (speed.IsActive || IsFinished(speed)) {
            done = true;
        } else {
            speed.IsActive = true;
        }
    }

    CDouble speedGain = speed.UpdateProgress(ms, state, builder, Name, " Speed Research");
    bool speedStopped = speedGain == CDouble(-1) || speedGain > CDouble(0);
    if ((speedStopped || done) && (done || TargetReached(speed))) {
        if (!done) speed.IsActive = false;
        PassOn(*this, state.RecipesForResearch);
    }

    if (!state.Tutorial->AllGoalsReached) ScreenHooks::SetNextAction(Actions::Init);
}

void Recipe::ShowResearchCurves(GameState& state, const CDouble& speed) {
    const CDouble baseCost = ResearchBaseCost(*this);
    for (const std::shared_ptr<Research>& research : {QualityResearch, SpeedResearch}) {
        if (research) research->ShowLevelCurve(state, speed, baseCost, kResearchBaseTimeMs);
    }
}
