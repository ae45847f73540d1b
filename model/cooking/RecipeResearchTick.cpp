// The research tick of a recipe and the hand-over of the running research along the research list.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "engine/RichText.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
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

// One tick of `research`. Its line in the report names the recipe as the player typed it: the report is
// rich text, so the line is escaped there (it holds no markup of the game's own), while the research's
// log lines keep the name plain.
CDouble Tick(Research& research, const CDouble& ms, GameState& state, std::string* builder,
             const std::string& name, std::string_view kind) {
    if (!builder) return research.UpdateProgress(ms, state, nullptr, name, kind);
    std::string line;
    const CDouble gain = research.UpdateProgress(ms, state, &line, name, kind);
    *builder += RichText::Escape(line);
    return gain;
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

    CDouble qualityGain = Tick(quality, ms, state, builder, Name, " Quality Research");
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

    CDouble speedGain = Tick(speed, ms, state, builder, Name, " Speed Research");
    bool speedStopped = speedGain == CDouble(-1) || speedGain > CDouble(0);
    if ((speedStopped || done) && (done || TargetReached(speed))) {
        if (!done) speed.IsActive = false;
        PassOn(*this, state.RecipesForResearch);
    }

    if (!state.Tutorial->AllGoalsReached) ScreenHooks::SetNextAction(Actions::Init);
}

void Recipe::SetResearchFigures(GameState& state) {
    SetResearchFigures(state, Research::SpeedOf(state));
}

void Recipe::SetResearchFigures(GameState& state, const CDouble& speed) {
    const CDouble baseCost = ResearchBaseCost(*this);
    for (const std::shared_ptr<Research>& research : {QualityResearch, SpeedResearch}) {
        if (research) research->SetLevelFigures(state, speed, baseCost, kResearchBaseTimeMs);
    }
}
