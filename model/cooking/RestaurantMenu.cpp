// The restaurant's menu (adding, removing, the automatic menu) and its two upgrades, the interior and
// the staff places.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Upgrades.h"

namespace {

// The running game's upgrades, or the start values while there is no game: the interior and staff
// limits never change.
const Upgrades& RunningUpgrades() {
    static const Upgrades defaults;
    return App::State && App::State->Upgrades ? *App::State->Upgrades : defaults;
}

bool HasMandragora(const Recipe& recipe) {
    return std::any_of(recipe.Ingredients->begin(), recipe.Ingredients->end(),
                       [](const auto& ingredient) { return ingredient->Type == Ingredients::Mandragora; });
}

// Takes the first recipe of main theme `theme` out of `ranked`; none when there is no such recipe.
std::shared_ptr<Recipe> TakeBest(std::vector<std::shared_ptr<Recipe>>& ranked, Themes theme) {
    auto best = std::find_if(ranked.begin(), ranked.end(),
                             [theme](const auto& recipe) { return recipe->Theme == theme; });
    if (best == ranked.end()) return nullptr;
    std::shared_ptr<Recipe> taken = *best;
    ranked.erase(best);
    return taken;
}

// The sum of (first + 2i)^2 over the levels i = 0, 1, ... below `levels` (a part level counts whole),
// in closed form: a level read from a damaged record may lie any distance away, and a loop over the
// levels could then run for ever.
CDouble SquaresOfOddSteps(const CDouble& first, const CDouble& levels) {
    const double k = std::ceil(levels.Value());
    const double c = first.Value();
    return k * c * c + 2 * c * k * (k - 1) + 2 * (k - 1) * k * (2 * k - 1) / 3;
}

}  // namespace

void Restaurant::AddRecipe(const Recipe& recipe) {
    const std::string id = recipe.Id();
    for (const std::shared_ptr<Recipe>& entry : Menu) {
        if (entry->Id() != id) continue;
        entry->SellPrice = recipe.SellPrice;
        return;
    }
    Menu.push_back(recipe.CopyForRestaurant());
}

void Restaurant::RemoveRecipe(const Recipe& recipe) {
    const std::string id = recipe.Id();
    auto entry = std::find_if(Menu.begin(), Menu.end(), [&id](const auto& item) { return item->Id() == id; });
    if (entry != Menu.end()) Menu.erase(entry);
}

void Restaurant::AutoSetRecipes(Area& area, GameState& state) {
    // Rated once each before ordering: a rating stores the recipe's popularity in this area.
    std::vector<std::pair<CDouble, std::shared_ptr<Recipe>>> scored;
    scored.reserve(state.Recipes.size());
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes)
        scored.emplace_back(recipe->Rating(false, &area, state), recipe);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first.Value() > b.first.Value(); });

    std::vector<std::shared_ptr<Recipe>> ranked;
    ranked.reserve(scored.size());
    for (const auto& [rating, recipe] : scored) {
        if (area.Name != "Hell" && HasMandragora(*recipe)) continue;
        ranked.push_back(recipe);
    }

    const std::shared_ptr<Recipe> drink = TakeBest(ranked, Themes::Drink);
    const std::shared_ptr<Recipe> dessert = TakeBest(ranked, Themes::Dessert);
    int64_t limit = state.Upgrades->MaxRecipesInMenu.ToLong();
    if (drink) --limit;
    if (dessert) --limit;

    Menu.clear();
    for (const std::shared_ptr<Recipe>& recipe : ranked) {
        if (static_cast<int64_t>(Menu.size()) >= limit) break;
        AddRecipe(*recipe);
    }
    if (drink) AddRecipe(*drink);
    if (dessert) AddRecipe(*dessert);

    SetFoodQuality();
    SetPriceVariables(area, state);
}

CDouble Restaurant::InteriorUpgradeCost(CDouble newLevel) const {
    const CDouble highest = RunningUpgrades().MaxInteriorLevel;
    if (newLevel > highest) newLevel = highest;
    if (!(newLevel > InteriorLevel)) return 0;
    // Level L to L + 1 costs (2L + 1)^2 x 10000.
    return SquaresOfOddSteps(CDouble(2) * InteriorLevel + 1, newLevel - InteriorLevel) * 10000;
}

void Restaurant::UpgradeInterior(Area& area, GameState& state, CDouble newLevel) {
    if (newLevel < InteriorLevel) return;
    const CDouble highest = state.Upgrades->MaxInteriorLevel;
    if (newLevel > highest) newLevel = highest;
    const CDouble step = newLevel - InteriorLevel;
    const CDouble cost = InteriorUpgradeCost(newLevel);
    if (!(state.Money >= cost)) return;
    state.Money -= cost;
    InteriorLevel += step;
    if (InteriorLevel > highest) InteriorLevel = highest;
    SetPriceVariables(area, state);
}

CDouble Restaurant::SpaceUpgradeCost(CDouble newLevel) const {
    const CDouble highest = RunningUpgrades().MaxStaffLevel;
    if (newLevel >= highest) newLevel = highest;
    if (!(newLevel > PersonalSpace)) return 0;
    // Place a to a + 1 of a purchase from P costs ((P + a) x 2 + 1)^2 x 10000: the start level enters
    // every term, so several places bought at once cost less than the same places bought one by one:
    // a bulk purchase is the game's own discount.
    return SquaresOfOddSteps(CDouble(4) * PersonalSpace + 1, newLevel - PersonalSpace) * 10000;
}

void Restaurant::UpgradeSpace(GameState& state, CDouble newLevel) {
    const CDouble highest = state.Upgrades->MaxStaffLevel;
    if (newLevel < PersonalSpace || PersonalSpace >= highest) return;
    CDouble step = newLevel - PersonalSpace;
    if (PersonalSpace + step > highest) step = highest - PersonalSpace;
    const CDouble cost = SpaceUpgradeCost(newLevel);
    if (!(state.Money >= cost)) return;
    state.Money -= cost;
    PersonalSpace += step;
}
