// The queries and player actions of GameState that the screens, the time steps and the other rules
// share: the map's two area actions, derived values, the inflation migration, research counts, titles
// and sums.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

namespace {

// A progress of 0 .. 1 in percent with two decimals ("37.50%"), whatever the locale. Like every
// display text, halves round away from zero on the decimal digits of the percentage (a progress of
// 1/32 reads 3.13%, not the 3.12% that rounding the binary value half to even would give).
std::string PercentText(float progress) {
    float percent = progress * 100.0f;
    // Tested after the multiplication, so that a finite progress whose percentage overflows is
    // caught along with NaN and infinity.
    if (!std::isfinite(percent)) return "0.00%";
    return NumberText::FixedFromFloat(percent, 2) + "%";
}

// 1 - (total - progress) / total; 0 while no cycle runs (the screens ask only while one does).
float CycleProgress(const CDouble& progress, const CDouble& total) {
    if (total.Value() == 0) return 0;
    // A progress of 5000 in a total of 20000 gives 1 - 15000 / 20000 = 0.25. Nothing is clamped: a
    // progress beyond the total gives more than 1.
    return (CDouble(1) - (total - progress) / total).ToFloat();
}

// The magic the unlocked fairies hold now.
CDouble UnlockedMagic(const std::vector<std::shared_ptr<Fairy>>& fairies) {
    CDouble magic = 0;
    for (const std::shared_ptr<Fairy>& fairy : fairies) {
        if (fairy->IsUnlocked) magic += fairy->Magic;
    }
    return magic;
}

// Without a current area the caller gets a default Area of its own, which is not added to the map,
// and can read its fields without a null test.
std::shared_ptr<Area> CurrentAreaOf(const Areas& areas) {
    return areas.CurrentArea ? areas.CurrentArea : std::make_shared<Area>();
}

}  // namespace

// Works as a switch: the first call starts exploring, the next one stops it. The timer holds the
// length of one cycle, not the time left, and 0 means that nothing runs.
void GameState::Explore() {
    if (TotalExploreTimer == CDouble(0)) {
        // Work and exploration exclude each other. Each sub-step runs whenever its own timer is
        // above 0, so a work timer left standing would go on paying during the exploration.
        TotalWorkTimer = 0;
        std::shared_ptr<Area> area = CurrentAreaOf(*Areas);
        // Later areas take longer: index 10 gives 10 * 1000 + 5000 = 15000 ms, which an AreaMulti
        // of 2 halves to 7500. The index is widened first so that the product cannot overflow 32
        // bits.
        TotalExploreTimer = CDouble(static_cast<int64_t>(area->index) * 1000 + 5000) / Master->AreaMulti;
        AreaActionInfo = "You are exploring the area in " + RichText::Escape(area->Name) + "...";
    } else {
        TotalExploreTimer = 0;
    }
}

// The same kind of switch as Explore, but with a cycle length that does not depend on the area:
// 20000 ms, or 10000 with an AreaMulti of 2.
void GameState::Work() {
    if (TotalWorkTimer != CDouble(0)) {
        TotalWorkTimer = 0;
        return;
    }
    TotalExploreTimer = 0;
    TotalWorkTimer = CDouble(20000) / Master->AreaMulti;
    std::shared_ptr<Area> area = CurrentAreaOf(*Areas);
    // An area may have no owner; a default Cook then supplies the name and the salary for the
    // text.
    std::shared_ptr<Cook> owner = area->Owner ? area->Owner : std::make_shared<Cook>();
    AreaActionInfo = "You are working for " + RichText::Escape(owner->Name()) + " for " +
                     (owner->Salary() * App::IncomeMulti / CDouble(3)).DollarText() + ".";
}

// Only the cycle lengths are cleared, which is enough to make UpdateWork and UpdateExploration
// return at once. UpdateExploration calls this itself when the preparation is full.
void GameState::StopExploreOrWork() {
    TotalExploreTimer = 0;
    TotalWorkTimer = 0;
}

bool GameState::IsWorkingInNewArea() const {
    return TotalWorkTimer > CDouble(0);
}

bool GameState::IsExploringInNewArea() const {
    return TotalExploreTimer > CDouble(0);
}

float GameState::ProgressWork() const {
    return CycleProgress(WorkProgress, TotalWorkTimer);
}

float GameState::ProgressExplore() const {
    return CycleProgress(ExploreProgress, TotalExploreTimer);
}

std::string GameState::PercentTextWork() const {
    return PercentText(ProgressWork());
}

std::string GameState::PercentTextExplore() const {
    return PercentText(ProgressExplore());
}

// Returns the lowest unused id: with 1, 2 and 4 taken it is 3. When all of 1 to 499 are taken the
// result is 0, which lies outside the range and so cannot be mistaken for a free id.
int32_t GameState::GetFreeRecipeId() const {
    std::unordered_set<int32_t> taken;
    for (const std::shared_ptr<Recipe>& recipe : Recipes)
        taken.insert(recipe->Id2);
    for (int32_t id = 1; id <= 499; ++id) {
        if (taken.count(id) == 0) return id;
    }
    return 0;
}

void GameState::CheckInflation() {
    if (!(Upgrades->Inflation > CDouble(0))) return;
    // Must be worked out before the two fields are reset below. With an Inflation of 100 and a
    // BuyCost of 60 it is 100 * 0.3 + (100 - 60 + 100) * 0.3 = 30 + 42 = 72 medals.
    CDouble back = (Upgrades->Inflation * CDouble(0.3) +
                    (Upgrades->Inflation - Upgrades->BuyCost + CDouble(100)) * CDouble(0.3))
                       .Rounded();
    // Zeroing this is what keeps the refund from being paid twice: the next call returns at the
    // test above.
    Upgrades->Inflation = 0;
    Upgrades->BuyCost = 100;
    Upgrades->CookingMedals += back;
    // Medals given back no longer count as spent, so the statistic falls by the same amount as the
    // balance rises.
    Statistic->MedalsSpent -= back;
    ScreenHooks::ShowInfoDialog(
        "Inflation removed",
        "With the last update the inflation and buy cost were removed. Instead there is now an income "
        "upgrade. This does the same as both of the others together for the price of both of them "
        "together.\nI did this because the inflation confused some people and was not really useful "
        "without buying the buy cost decrease.\n\nYour previous upgrades for inflation and buy cost were "
        "removed and you received " +
            back.GuiText() + " cooking medals back.");
}

// A recipe can count twice, once for each of its researches. Update30Sec takes this as its
// starting count when it stops researches beyond the allowed number.
int32_t GameState::CurrentActiveResearches() const {
    int32_t active = 0;
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        active += recipe->QualityResearch->IsActive ? 1 : 0;
        active += recipe->SpeedResearch->IsActive ? 1 : 0;
    }
    for (const std::shared_ptr<Theme>& theme : Themes)
        active += theme->Research->IsActive ? 1 : 0;
    return active;
}

// Covers idle researches too, whereas the 30 s step refreshes only those it lets run on.
void GameState::UpdateResearchSpeedMultis() {
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        recipe->QualityResearch->UpdateSpeedMulti(*this);
        recipe->SpeedResearch->UpdateSpeedMulti(*this);
    }
    for (const std::shared_ptr<Theme>& theme : Themes)
        theme->Research->UpdateSpeedMulti(*this);
}

std::string GameState::CheckThingsLeftToDo() const {
    const CDouble threeHours(3 * Conv::OneHourMs);
    bool hungry = std::any_of(Fairies.begin(), Fairies.end(), [&](const std::shared_ptr<Fairy>& fairy) {
        return fairy->IsUnlocked && fairy->HungerTimeLeft() > threeHours;
    });
    std::string warning = hungry ? "Your fairies are hungry." : "";
    // The test for an empty list comes first because front() on one is undefined; a map without
    // areas counts as first area not owned.
    bool firstAreaOwned = !Areas->AllAreas.empty() && Areas->AllAreas.front()->IsPlayerProperty;
    if (firstAreaOwned) return warning;
    return "You didn't even beat John Doe and achieved nothing..." + warning;
}

// Sums only the ten highest levels among all recipe and theme researches, so with twelve of them
// the two lowest add nothing.
CDouble GameState::TotalResearchLevels() const {
    std::vector<CDouble> levels;
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        // Speed enters through TotalSpeedResearchLevel here, while TotalRecipeResearchLevels adds
        // the plain Level.
        levels.push_back(recipe->TotalSpeedResearchLevel());
        levels.push_back(recipe->QualityResearch->Level);
    }
    for (const std::shared_ptr<Theme>& theme : Themes)
        levels.push_back(theme->Research->Level);
    // With fewer than ten levels the sort must stop at the end of the list, or its middle iterator
    // would lie beyond it.
    size_t counted = std::min<size_t>(10, levels.size());
    std::partial_sort(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(counted), levels.end(),
                      [](const CDouble& a, const CDouble& b) { return a > b; });
    CDouble total = 0;
    for (size_t i = 0; i < counted; ++i)
        total += levels[i];
    return total;
}

CDouble GameState::TotalRecipeResearchLevels() const {
    CDouble total = 0;
    for (const std::shared_ptr<Recipe>& recipe : Recipes)
        total += recipe->SpeedResearch->Level + recipe->QualityResearch->Level;
    return total;
}

CDouble GameState::TotalThemeResearchLevels() const {
    CDouble total = 0;
    for (const std::shared_ptr<Theme>& theme : Themes)
        total += theme->Research->Level;
    return total;
}

std::vector<std::shared_ptr<Area>> GameState::AreasOwned() const {
    std::vector<std::shared_ptr<Area>> owned;
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (area->IsPlayerProperty) owned.push_back(area);
    }
    return owned;
}

// The boost compounds: three owned areas give 100 * 1.1 * 1.1 * 1.1 = 133.1, so 33.1 percent is
// returned. With none owned it is 0.
CDouble GameState::AreaRebirthBoostPercent() const {
    CDouble boost = 100;
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (area->IsPlayerProperty) boost *= CDouble(1.1);
    }
    return boost - CDouble(100);
}

std::vector<std::shared_ptr<Ingredient>> GameState::GetIngredients(IngredientCat cat) {
    std::vector<std::shared_ptr<Ingredient>> found;
    for (const std::shared_ptr<Ingredient>& ingredient : Ingredients) {
        // A side effect on shared objects: every ingredient is raised or lowered to the upgrades'
        // values, including those of other categories that are not returned.
        ingredient->Quality = Upgrades->MaxIngredientQuality;
        ingredient->Fresh = Upgrades->MaxIngredientFreshness;
        if (ingredient->Category == cat) found.push_back(ingredient);
    }
    return found;
}

CDouble GameState::UnlockedFairies() const {
    return CDouble(static_cast<int64_t>(
        std::count_if(Fairies.begin(), Fairies.end(),
                      [](const std::shared_ptr<Fairy>& fairy) { return fairy->IsUnlocked; })));
}

CDouble GameState::AvgGoodFeedings() const {
    CDouble unlocked = UnlockedFairies();
    // Without an unlocked fairy the average is 0 instead of a division by zero; AvgFeedings does
    // the same.
    if (unlocked.Value() == 0) return 0;
    return Statistic->FairyGoodFeedsInTimer / unlocked;
}

CDouble GameState::AvgFeedings() const {
    CDouble unlocked = UnlockedFairies();
    if (unlocked.Value() == 0) return 0;
    return Statistic->FairyFeedsInTimer / unlocked;
}

CDouble GameState::MagicSinceBag() const {
    return Statistic->FairyMagicInTimer + UnlockedMagic(Fairies);
}

CDouble GameState::FairyBoost(FairySkill skill) const {
    CDouble sum = 0;
    for (const std::shared_ptr<Fairy>& fairy : Fairies) {
        if (!fairy->IsUnlocked) continue;
        // A fairy holding the skill in two slots adds its boost twice.
        for (FairySkill held : {fairy->Skill1, fairy->Skill2, fairy->Skill3}) {
            if (held == skill) sum += fairy->SkillBoost(skill);
        }
    }
    // The floor at 0 keeps FairyMulti from dropping below 1.
    return sum < CDouble(0) ? CDouble(0) : sum;
}

// Turns percent into a factor: a boost of 50 gives (50 + 100) / 100 = 1.5.
CDouble GameState::FairyMulti(FairySkill skill) const {
    return (FairyBoost(skill) + 100) / 100;
}

CDouble GameState::MagicTotal() const {
    return Statistic->TotalMagicGained + UnlockedMagic(Fairies);
}

CDouble GameState::GetKeshScore() const {
    const Statistics& s = *Statistic;
    if (s.HighestAreaOwned < CDouble(30)) return 0;
    // The factors with 1 added may be 0 without wiping out the score. A 0 in one of the others
    // makes the product 0, and the score with it.
    CDouble product = s.HighestAreaOwned * s.TotalWins * s.TotalDishesSold * s.ChallengersDefeated *
                      (CDouble(1) + s.StrongestChallengerDefeated) * (CDouble(1) + s.CompletedPPCs) *
                      (CDouble(1) + s.CompletedCCs) * s.SecretsGainedTotal * s.TimePlayed;
    // The logarithm of 0 is minus infinity and that of a value below 1 is negative, so the product
    // is lifted to 1, which scores 0.
    if (product < CDouble(1)) product = 1;
    // A logarithm to the base 1.001: doubling the product adds about 693 points, however large it
    // already is.
    return std::log(product.Value()) / std::log(1.001);
}

int64_t GameState::SteamIdLong() const {
    return Conv::StringToLong(SteamId);
}

// Hires at most one person per pass from the state's own Staff, the hire pool, into `roster`, the
// staff of this restaurant.
void GameState::Autohire(Restaurant& restaurant, const CDouble& count) {
    const auto owned = static_cast<int32_t>(AreasOwned().size());
    ::Staff& roster = *restaurant.Staff;
    // A pass that hires nobody leaves everything as it was, so the passes after it would hire nobody.
    for (int64_t pass = 0; CDouble(pass) < count; ++pass) {
        if (!GameSettings->AutoHireStaff) return;
        // Needs room for one more: with a PersonalSpace of 5 and five people the hiring ends.
        if (!(restaurant.PersonalSpace > CDouble(roster.Cooks.size() + roster.Waiters.size()))) return;
        const bool waiterAvailable = Staff->IsWaiterAvailable(owned);
        bool hired = false;
        // Waiters come first, but once there is one, cooks are hired until there are two. An empty
        // roster with both kinds available thus gets a waiter, two cooks, then waiters only.
        if (!waiterAvailable || (!roster.Waiters.empty() && roster.Cooks.size() < 2)) {
            if (Staff->IsCookAvailable(owned)) {
                // front() on an empty list is undefined, so the availability test has to come
                // before it.
                hired = Staff->HireCook(Staff->Cooks.front(), roster);
            } else if (waiterAvailable) {
                hired = Staff->HireWaiter(Staff->Waiters.front(), roster);
            }
        } else {
            hired = Staff->HireWaiter(Staff->Waiters.front(), roster);
        }
        if (!hired) return;
    }
}
