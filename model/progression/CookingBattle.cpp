/*
 * Runs a cooking duel as a clock that drives two cooks against each other. Start settles the
 * opponent, theme, dish and judges; each UpdateDuration call then moves the clock and steps first
 * the player, then the computer cook. Within a step a cook's stages advance before its action
 * does, and the actions reach directly into the other cook's levels. The two BattleFinished flags
 * are the shared end signal: a cook may set its own, and running out of time sets both.
 * Cook::InitBattle reads the computer cook's dish, so for that cook it belongs after Start.
 */
#include "model/progression/CookingBattle.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/StaffTraining.h"
#include "model/progression/Cook.h"
#include "model/progression/Judge.h"

namespace {

// Counts as on when there is no game or no settings, so the player's cook then acts by itself.
bool AutoBattleOn() {
    return !App::State || !App::State->GameSettings || App::State->GameSettings->AutoBattle;
}

// The automatic action against `opponent`: its arrangement first, then preparation while it has at
// least as much of that as of cooked food, else its cooking.
BattleAction AutomaticAction(const Cook& opponent) {
    // With nothing arranged, 3 prepared and 3 cooked levels lead to Manipulate, 2 and 3 to Taunt.
    // An opponent with no levels at all is manipulated.
    if (opponent.PresentationLevel > CDouble(0)) return BattleAction::Demotivate;
    if (opponent.PreparationLevel >= opponent.CookingLevel) return BattleAction::Manipulate;
    return BattleAction::Taunt;
}

// A new action is started after the running one was updated, so it gets its first time on the next
// step. The cooldown of 2000 ms must drop below zero, which takes 41 steps of 50 ms.
void StepCook(Cook& cook, Cook& opponent, const CDouble& ms, const CDouble& totalTimeMs,
              const CDouble& timeLeft, bool actsByItself) {
    cook.UpdateDurationBattle(ms, totalTimeMs, timeLeft);
    cook.UpdateBattleAction(ms, opponent);
    if (actsByItself && cook.CPUActionCooldown < CDouble(0) && cook.CurrentAction == BattleAction::None)
        cook.StartAction(AutomaticAction(opponent));
}

}  // namespace

// The cooks and the area are never left null, so the other methods use them without checks.
CookingBattle::CookingBattle()
    : Player(std::make_shared<Cook>()), CPU(std::make_shared<Cook>()), BattleArea(std::make_shared<Area>()) {}

void CookingBattle::Start(std::shared_ptr<Area> area, std::shared_ptr<Cook> player, const CDouble& time,
                          std::shared_ptr<Cook> challenger,
                          const std::vector<std::shared_ptr<Recipe>>& recipes) {
    BattleArea = area ? std::move(area) : std::make_shared<Area>();
    Player = player ? std::move(player) : std::make_shared<Cook>();
    if (challenger) {
        CPU = std::move(challenger);
        Theme = CPU->ChallengerBattleTheme;
        std::shared_ptr<Recipe> dish;
        // The list is sorted from best to worst, so the first recipe with the theme is the best
        // one.
        for (const std::shared_ptr<Recipe>& recipe : ByQuality(recipes, true)) {
            if (recipe->Theme == Theme) {
                dish = recipe;
                break;
            }
        }
        // The fallback takes the first recipe in the caller's order, without regard to quality or
        // Mandragora.
        if (!dish) {
            Theme = Themes::None;
            if (!recipes.empty()) dish = recipes.front();
        }
        // The challenger cooks a copy: its research levels are set for the duel and must not reach the
        // player's own recipe.
        CPU->CpuBattleRecipe =
            dish ? std::make_shared<Recipe>(dish->Serialize()) : std::make_shared<Recipe>();
    } else {
        // The owner is used directly, not as a copy, so the duel changes the area's own cook.
        CPU = BattleArea->Owner ? BattleArea->Owner : std::make_shared<Cook>();
        Theme = BattleArea->BattleTheme;
    }
    TotalTimeMs = time;
    TimeMs = 0;
    judges = Judge::GetRandom3();
}

void CookingBattle::UpdateDuration(const CDouble& ms) {
    // Tested before the clock moves: a duel of 100 ms in 50 ms steps works on steps 1 and 2 and
    // ends on step 3.
    if (TimeMs >= TotalTimeMs) {
        EndBattle();
        return;
    }
    TimeMs += ms;
    const CDouble timeLeft = TotalTimeMs - TimeMs;
    // The player goes first, so an action of the player that resolves in this step already counts
    // when the computer cook moves. A cook that has finished is skipped, but can still be the
    // target of the other's action.
    if (!Player->BattleFinished) StepCook(*Player, *CPU, ms, TotalTimeMs, timeLeft, AutoBattleOn());
    if (!CPU->BattleFinished) StepCook(*CPU, *Player, ms, TotalTimeMs, timeLeft, true);
}

bool CookingBattle::IsFinished() const {
    return Player->BattleFinished && CPU->BattleFinished;
}

void CookingBattle::EndBattle() {
    Player->BattleFinished = true;
    CPU->BattleFinished = true;
}

bool CookingBattle::FitsTheme(const Recipe& recipe) const {
    return Theme == Themes::None || Theme == recipe.Theme;
}

bool CookingBattle::FitsSecondaryTheme(const Recipe& recipe) const {
    return Theme == Themes::None || Theme == recipe.ThemeSecondary;
}

float CookingBattle::Progress() const {
    return StaffTraining::Progress(TimeMs, TotalTimeMs);
}

std::string CookingBattle::PercentText() const {
    return StaffTraining::PercentText(Progress());
}

bool CookingBattle::HasMandragora(const Recipe& recipe) {
    if (!recipe.Ingredients) return false;
    return std::any_of(recipe.Ingredients->begin(), recipe.Ingredients->end(),
                       [](const auto& ingredient) { return ingredient->Type == Ingredients::Mandragora; });
}

// Null entries are dropped even when Mandragora is allowed, so the result can be shorter than the
// input.
std::vector<std::shared_ptr<Recipe>> CookingBattle::ByQuality(
    const std::vector<std::shared_ptr<Recipe>>& recipes, bool withoutMandragora) {
    // The quality is computed once per recipe: it walks the ingredients every time.
    std::vector<std::pair<CDouble, std::shared_ptr<Recipe>>> keyed;
    keyed.reserve(recipes.size());
    for (const std::shared_ptr<Recipe>& recipe : recipes) {
        if (!recipe || (withoutMandragora && HasMandragora(*recipe))) continue;
        keyed.emplace_back(recipe->TotalQuality(), recipe);
    }
    // The sort must be stable to keep recipes of equal quality in the caller's order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::shared_ptr<Recipe>> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed)
        ordered.push_back(std::move(entry.second));
    return ordered;
}

// Lowers a copy of the name byte by byte. The unsigned char parameter matters because tolower is
// undefined for negative values. An empty part is found in every name.
bool CookingBattle::NameHolds(const Cook& cook, const std::string& lowerCasePart) {
    std::string name = cook.Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(lowerCasePart) != std::string::npos;
}
