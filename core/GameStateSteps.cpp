// The time steps of GameState. Live play runs the short step every 50 ms and the middle step every
// 500 ms, the idle view the same steps 15 s at a time, and both the housekeeping step every 30 s; a
// catch-up runs one middle and one short step over the whole time away (GameStateCatchUp.cpp). Every
// sub-step takes a span of any length and settles the whole periods it holds at once, so that 14 days
// cost about one live step.
//
// `builder`, when given, is the catch-up's report: each sub-step writes its lines there, and the steps
// put a blank line between the groups.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LeaderBoardType.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"

namespace {

constexpr int64_t kSalaryMinuteMs = 60000;
constexpr int64_t kFullPreparation = 100;
// A poison roll of this or more (out of 0..99) strikes a restaurant: 4 chances in 100 per 30 s step.
constexpr int32_t kPoisonRoll = 96;
// Mandragora is served without harm in this area alone.
constexpr const char* kPoisonFreeArea = "Hell";

void Report(std::string* builder, const std::string& text) {
    if (builder) *builder += text;
}

// Whole cycles of `total` in `progress`, which is strictly greater than `total` (> 0).
CDouble WholeCycles(const CDouble& progress, const CDouble& total) {
    return (progress / total).Floored();
}

// Work for the owner of the area the map shows: each whole cycle pays a third of the owner's salary
// and one point of preparation; the rest of the last cycle is dropped.
void UpdateWork(GameState& state, const CDouble& ms, std::string* builder) {
    if (!(state.TotalWorkTimer > CDouble(0))) return;
    state.WorkProgress += ms;
    if (!(state.WorkProgress > state.TotalWorkTimer)) return;
    const CDouble cycles = WholeCycles(state.WorkProgress, state.TotalWorkTimer);
    const std::shared_ptr<Area>& shown = state.Areas->CurrentArea;
    const CDouble salary = shown && shown->Owner ? shown->Owner->Salary() : CDouble(0);
    const CDouble pay = salary * App::IncomeMulti / App::BuyCostMulti / CDouble(3) * cycles;
    state.Money += pay;
    state.MoneySinceRetirement += pay;
    state.Statistic->TotalIncome += pay;
    state.Statistic->TotalIncomeThisRun += pay;
    if (state.Player) {
        state.Player->Preparation += cycles;
        if (state.Player->Preparation > CDouble(kFullPreparation))
            state.Player->Preparation = kFullPreparation;
    }
    state.WorkProgress = 0;
    Report(builder, "You worked a total salary of " + pay.DollarText() + "\n");
}

// Exploring the next area: two points of preparation per whole cycle; the rest of the last cycle is
// dropped. Full preparation ends the exploration, and the player goes back to cooking in the last owned
// restaurant.
void UpdateExploration(GameState& state, const CDouble& ms) {
    if (!(state.TotalExploreTimer > CDouble(0))) return;
    state.ExploreProgress += ms;
    if (!(state.ExploreProgress > state.TotalExploreTimer)) return;
    const CDouble cycles = WholeCycles(state.ExploreProgress, state.TotalExploreTimer);
    if (state.Player) {
        state.Player->Preparation += cycles * CDouble(2);
        if (state.Player->Preparation >= CDouble(kFullPreparation)) {
            state.Player->Preparation = kFullPreparation;
            state.Areas->LastOwnedArea()->Restaurant->Staff->AddCook(state.Player);
            state.StopExploreOrWork();
            ScreenHooks::RefreshMap();
            ScreenHooks::SetNextAction(Actions::Init);
        }
    }
    state.ExploreProgress = 0;
}

bool SpreadsOverAllTrainings(TrainingAutoMove autoMove) {
    return autoMove == TrainingAutoMove::One || autoMove == TrainingAutoMove::Five ||
           autoMove == TrainingAutoMove::Ten;
}

// When more than one training is active, only the first of them stays so.
void KeepFirstActive(std::vector<std::shared_ptr<Training>>& trainings) {
    bool kept = false;
    for (const std::shared_ptr<Training>& training : trainings) {
        if (training->IsActive && !kept) {
            kept = true;
            continue;
        }
        training->IsActive = false;
    }
}

// The time of one step for the trainings that run without auto-move: every training active at the start
// of the step trains with the whole step, and one that reaches its target hands what it did not need to
// the training it started, which trains with that alone, so that no time is given twice. The last
// training starts an earlier one, which the walk then takes up from the start of the list.
void TrainActiveOnes(GameState& state, const CDouble& ms, std::string* builder) {
    std::vector<std::shared_ptr<Training>>& trainings = state.PlayerTrainings;
    std::vector<bool> activeAtStart;
    for (const std::shared_ptr<Training>& training : trainings)
        activeAtStart.push_back(training->IsActive);
    CDouble handedOn = 0;
    // Each walk after the first starts at a training that has not reached its target; every training
    // it hands over from has, so two walks after the first use up the time or every target.
    for (int walk = 0; walk < 3; ++walk) {
        for (size_t i = 0; i < trainings.size(); ++i) {
            Training& training = *trainings[i];
            if (!training.IsActive) continue;
            const CDouble given = walk == 0 && activeAtStart[i] ? ms : handedOn;
            handedOn = training.UpdateProgress(given, state, builder);
        }
        if (!(handedOn > CDouble(0))) return;
    }
}

// Evens out the levels of a catch-up that trained every training, when the first one rose by more than
// 5 levels and the levels lie within 5 % of their sum (levels of 0 passed over): each takes floor(S /
// count) of their sum S, and those not running start their next level from nothing. Only when that takes
// no training below the level it had before the step (`before`): otherwise the levels stay as they were
// trained, since evening out the others alone would make levels out of nothing.
void EvenOutCloseLevels(std::vector<std::shared_ptr<Training>>& trainings,
                        const std::vector<CDouble>& before) {
    CDouble sum = 0;
    CDouble lowest = 0;
    CDouble highest = 0;
    for (const std::shared_ptr<Training>& training : trainings) {
        const CDouble& level = training->BaseLevel;
        sum += level;
        if (lowest == CDouble(0) || level < lowest) lowest = level;
        if (highest == CDouble(0) || level > highest) highest = level;
    }
    if (!(trainings.front()->BaseLevel - before.front() > CDouble(5) &&
          (highest - lowest) / sum < CDouble(0.05)))
        return;
    const CDouble even = (sum / CDouble(static_cast<int64_t>(trainings.size()))).Floored();
    for (const CDouble& level : before) {
        if (!(even >= level)) return;
    }
    for (const std::shared_ptr<Training>& training : trainings) {
        training->BaseLevel = even;
        if (!training->IsActive) training->CurrentTime = 0;
    }
}

// The player's trainings. In live steps only the active one trains. The catch-up recomputes the speeds
// first and, with an auto-move setting, shares the time equally among all trainings, since live play
// would have moved through them, and then evens out levels that lie close together.
void UpdateTrainings(GameState& state, const CDouble& ms, std::string* builder) {
    std::vector<std::shared_ptr<Training>>& trainings = state.PlayerTrainings;
    const bool spread = builder && SpreadsOverAllTrainings(state.GameSettings->AutoMove);
    if (builder) {
        for (const std::shared_ptr<Training>& training : trainings)
            training->UpdateSpeedMulti(state);
    }
    // The levels before the step, for the evening-out alone.
    std::vector<CDouble> before;
    if (spread) {
        const CDouble share = ms / CDouble(static_cast<int64_t>(trainings.size()));
        for (const std::shared_ptr<Training>& training : trainings) {
            before.push_back(training->BaseLevel);
            training->UpdateProgress(share, state, builder);
        }
    } else {
        TrainActiveOnes(state, ms, builder);
    }

    KeepFirstActive(trainings);
    if (spread) EvenOutCloseLevels(trainings, before);
    Report(builder, "\n");
}

// Staff in training, gathered in the hire pool's in-training lists. True when a training ended at its
// salary cap: the state must then be rebuilt.
bool UpdateStaffTraining(GameState& state, const CDouble& ms, std::string* builder) {
    bool ended = false;
    const std::vector<std::shared_ptr<Cook>>& cooks = state.Staff->CooksInTraining;
    for (const std::shared_ptr<Cook>& cook : cooks)
        ended = cook->UpdateDuration(ms, builder) || ended;
    if (!cooks.empty()) Report(builder, "\n");
    const std::vector<std::shared_ptr<Waiter>>& waiters = state.Staff->WaitersInTraining;
    for (const std::shared_ptr<Waiter>& waiter : waiters)
        ended = waiter->UpdateDuration(ms, builder) || ended;
    if (!waiters.empty()) Report(builder, "\n");
    return ended;
}

// The whole number of times 10 of the secret-recipe upgrade, at most 100: the chances in 1000 (less one)
// of finding a secret with each salary payment.
int32_t SecretChances(const Upgrades& upgrades) {
    const double chances = upgrades.SecretForRecipes.Floored().Value() * 10;
    // Written so that a NaN gives no chance: std::clamp would hand it on to the conversion.
    if (!(chances > 0)) return 0;
    return chances < 100 ? static_cast<int32_t>(chances) : 100;
}

// The player cooking in `restaurant` may find a secret recipe with each salary payment.
void RollForSecrets(GameState& state, const Restaurant& restaurant) {
    const int32_t chances = SecretChances(*state.Upgrades);
    for (const std::shared_ptr<Cook>& cook : restaurant.Staff->Cooks) {
        if (!cook->IsPlayer) continue;
        if (Random::Range(0, 1000) <= 1000 - chances) continue;
        state.Statistic->SecretsGainedThisRun += CDouble(1);
        state.Statistic->SecretsGainedTotal += CDouble(1);
        state.SetSecrets();
        Leaderboards::SubmitStat(LeaderBoardType::TotalSecrets, state, false);
    }
}

// Salaries and maintenance for every whole and partial minute gathered, once a minute has gathered, in
// every owned area but `leftOut`. Money may fall below 0 here.
void PaySalaries(GameState& state, const CDouble& ms, std::string* builder, const Area* leftOut) {
    state.SaleryTimer += ms;
    if (!(state.SaleryTimer >= CDouble(kSalaryMinuteMs))) return;
    const CDouble minutes = state.SaleryTimer / CDouble(kSalaryMinuteMs);
    state.SaleryTimer = 0;
    CDouble salaries = 0;
    CDouble maintenance = 0;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (!area->IsPlayerProperty || area.get() == leftOut) continue;
        const Restaurant::CostsCharged charged = area->Restaurant->ChargeCosts(minutes, *area, state);
        salaries += charged.Salaries;
        maintenance += charged.Maintenance;
        RollForSecrets(state, *area->Restaurant);
    }
    Report(builder, "You paid a total salary of " + salaries.DollarText() + ", a total maintenance fee of " +
                        maintenance.DollarText() + ".\n");
}

// The countdown of a closing of all restaurants: when it runs out every restaurant opens again, and its
// staff (the player's own cook aside) go back to work.
void UpdateClosedRestaurants(GameState& state, const CDouble& ms) {
    if (!state.AllRestaurantsClosed) return;
    state.RestaurantCloseTimer -= ms;
    if (!(state.RestaurantCloseTimer < CDouble(0))) return;
    state.AllRestaurantsClosed = false;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        area->Restaurant->IsClosed = false;
        for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks) {
            if (!cook->IsPlayer) cook->IsTraining = false;
        }
        for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
            waiter->IsTraining = false;
    }
}

// A Mandragora dish of a struck restaurant kills a guest: each such ingredient halves the money and the
// restaurant's happiness. Returns the message of the last death, "" when nobody died. A fee never adds
// money: with no money left there is nothing to take.
std::string PoisonGuests(GameState& state, Area& area) {
    std::string message;
    Restaurant& restaurant = *area.Restaurant;
    for (const std::shared_ptr<Recipe>& recipe : restaurant.Menu) {
        if (!recipe->Ingredients) continue;
        for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients) {
            if (!ingredient || ingredient->Type != Ingredients::Mandragora) continue;
            const CDouble fee = state.Money > CDouble(0) ? state.Money / CDouble(2) : CDouble(0);
            const CDouble loss = restaurant.Happiness / CDouble(2);
            state.Money -= fee;
            restaurant.Happiness -= loss;
            message = "Your dish " + RichText::Escape(recipe->Name) +
                      " killed someone in your restaurant in " + RichText::Escape(area.Name) +
                      "!\nThe happiness went down by " + loss.GuiText() + " and you had to pay a fee of " +
                      fee.DollarText() + "!";
        }
    }
    return message;
}

// Stops `research` while more researches run than the upgrades allow (counting it down in `running`),
// else brings its speed up to date. True when it still runs.
bool KeepWithinLimit(GameState& state, Research& research, int32_t& running) {
    if (!research.IsActive) return false;
    if (CDouble(running) > state.Upgrades->MaxConcurrentResearches) {
        research.IsActive = false;
        --running;
        return false;
    }
    research.UpdateSpeedMulti(state);
    return true;
}

// The menu copies of `recipe` in the owned restaurants take its research levels and are repriced.
void RepriceMenuCopies(GameState& state, const Recipe& recipe) {
    const std::string id = recipe.Id();
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        for (const std::shared_ptr<Recipe>& entry : area->Restaurant->Menu) {
            if (entry->Id() != id) continue;
            if (entry->QualityResearch != recipe.QualityResearch)
                entry->QualityResearch->Level = recipe.QualityResearch->Level;
            if (entry->SpeedResearch != recipe.SpeedResearch)
                entry->SpeedResearch->Level = recipe.SpeedResearch->Level;
            entry->Reprice(*area, state);
        }
    }
}

// The sales step meets the areas, their restaurants, the menus and the dishes cold after a frame's
// drawing, each reached through the one before. Asking for one level of every area at a time lets the
// memory fetch the lines of a level side by side, instead of walking the chains one after the other.
// Changes nothing. Always inlined: the optimiser drops a call to a function that only prefetches.
[[gnu::always_inline]] inline void PrefetchSales(const std::vector<std::shared_ptr<Area>>& areas) {
    for (const std::shared_ptr<Area>& area : areas) {
        __builtin_prefetch(&area->IsPlayerProperty);
        __builtin_prefetch(&area->Restaurant);
    }
    for (const std::shared_ptr<Area>& area : areas) {
        const Restaurant* restaurant = area->Restaurant.get();
        if (!restaurant) continue;
        __builtin_prefetch(&restaurant->IsClosed);
        __builtin_prefetch(&restaurant->Menu);
    }
    for (const std::shared_ptr<Area>& area : areas) {
        const Restaurant* restaurant = area->Restaurant.get();
        if (!restaurant || restaurant->Menu.empty()) continue;
        __builtin_prefetch(&restaurant->Menu.front());
        __builtin_prefetch(&restaurant->Menu.back());
    }
    for (const std::shared_ptr<Area>& area : areas) {
        if (area->IsPlayerProperty && area->Restaurant) area->Restaurant->PrefetchSales();
    }
}

}  // namespace

void GameState::UpdateShortDuration(const CDouble& ms, std::string* builder, const Area* leftOut) {
    // A state without a game (no trainings) does not run.
    if (PlayerTrainings.empty()) return;

    Upgrades->TimeLeftForDailyPack -= ms;
    Upgrades->TimeLeftForWeekly -= ms;
    if (Upgrades->TimeLeftForWeekly <= CDouble(0)) {
        Upgrades->TimeLeftForWeekly = CDouble(Conv::OneWeekMs - Conv::OneHourMs);
        Upgrades->WeeklyRewardObtained = false;
    }

    UpdateWork(*this, ms, builder);
    UpdateExploration(*this, ms);

    for (const std::shared_ptr<Fairy>& fairy : Fairies)
        fairy->UpdateDuration(ms, builder);
    Report(builder, "\n");

    UpdateTrainings(*this, ms, builder);
    const bool trainingEnded = UpdateStaffTraining(*this, ms, builder);

    PrefetchSales(Areas->AllAreas);
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (area->IsPlayerProperty && area.get() != leftOut)
            area->Restaurant->UpdateDuration(ms, *area, *this, builder);
    }
    Report(builder, "\n");

    for (const std::shared_ptr<Recipe>& recipe : RecipesForResearch)
        recipe->UpdateResearchDuration(ms, *this, builder);
    Report(builder, "\n");
    for (const std::shared_ptr<Theme>& theme : Themes)
        theme->UpdateProgress(ms, *this, builder);
    Report(builder, "\n");

    if (trainingEnded) Init();
}

void GameState::UpdateMiddleDuration(const CDouble& ms, std::string* builder, const Area* leftOut) {
    Statistic->TimePlayed += ms;
    Statistic->TimePlayedThisRun += ms;
    Statistic->InstantWinTimer += ms;
    Statistic->ChallengerTimer += ms;
    Statistic->ChallengeTimer += ms;

    UpdateAutoProgress(ms);
    UpdateClosedRestaurants(*this, ms);
    UpdatePlayerValues();
    PaySalaries(*this, ms, builder, leftOut);
    AutoFightChallengers(builder);
}

void GameState::Update30Sec() {
    SetIngredientCost();
    SetSecrets();
    if (Player && Player->TotalBaseStats() > Statistic->HighestBaseStats)
        Statistic->HighestBaseStats = Player->TotalBaseStats();

    std::string deathMessage;
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        Restaurant& restaurant = *area->Restaurant;
        restaurant.SetFoodQuality();
        restaurant.SetPriceVariables(*area, *this);
        for (const std::shared_ptr<Cook>& cook : restaurant.Staff->Cooks)
            cook->UpdateSpeedMulti();
        for (const std::shared_ptr<Waiter>& waiter : restaurant.Staff->Waiters)
            waiter->UpdateSpeedMulti();
        if (Random::Range(0, 100) < kPoisonRoll || area->Name == kPoisonFreeArea) continue;
        std::string message = PoisonGuests(*this, *area);
        if (!message.empty()) deathMessage = std::move(message);
    }

    for (const std::shared_ptr<Training>& training : PlayerTrainings)
        training->UpdateSpeedMulti(*this);

    int32_t running = CurrentActiveResearches();
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        const bool quality = KeepWithinLimit(*this, *recipe->QualityResearch, running);
        const bool speed = KeepWithinLimit(*this, *recipe->SpeedResearch, running);
        if (quality || speed) RepriceMenuCopies(*this, *recipe);
    }
    for (const std::shared_ptr<Theme>& theme : Themes)
        KeepWithinLimit(*this, *theme->Research, running);

    for (const std::shared_ptr<Fairy>& fairy : Fairies)
        fairy->SetMascotMulti();

    if (!deathMessage.empty())
        ScreenHooks::ShowInfoDialog("People die!", "If they are killed.\n\n" + deathMessage);
}
