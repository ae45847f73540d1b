// The time steps of GameState. Live play runs the short step every 50 ms and the middle step every
// 500 ms (15000 ms each in idle mode), the housekeeping step every 30 s; a catch-up runs one middle and
// one short step over the whole time away (GameStateCatchUp.cpp). Every sub-step takes a span of any
// length and settles the whole periods it holds at once, so that 14 days cost about one live step.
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
#include "core/UpdateStats.h"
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

// The levels a training gains in each turn of the auto-move setting, once it trains from a level the
// setting moves on at.
CDouble LevelsPerTurn(TrainingAutoMove autoMove) {
    switch (autoMove) {
        case TrainingAutoMove::Five:
            return 5;
        case TrainingAutoMove::Ten:
            return 10;
        default:
            return 1;
    }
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

// Trains the active training, or whichever one it hands on to, with `ms` of a step of either length.
CDouble TrainOne(Training& training, const CDouble& ms, GameState& state, std::string* builder,
                 bool longStep) {
    return longStep ? training.UpdateLongProgress(ms, state) : training.UpdateProgress(ms, state, builder);
}

// The time of one step for the trainings that run without auto-move: every training active at the start
// of the step trains with the whole step, and one that reaches its target hands what it did not need to
// the training it started, which trains with that alone, so that no time is given twice. The last
// training starts an earlier one, which the walk then takes up from the start of the list.
void TrainActiveOnes(GameState& state, const CDouble& ms, std::string* builder, bool longStep) {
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
            handedOn = TrainOne(training, given, state, builder, longStep);
        }
        if (!(handedOn > CDouble(0))) return;
    }
}

// Whole rounds of the list at once: every training, from the first to the last, gains `perTurn` levels
// in each round, starting from a level the setting moves on at with no time of its own. A round takes
// the time of each training's levels at its speed; every round after it takes the same and B more,
// since each of those levels is perTurn levels higher, so k rounds take k A + B k (k - 1) / 2. Returns
// what is left of `ms` (game time) after the whole rounds it buys, less than one more round.
CDouble TrainWholeRounds(GameState& state, const CDouble& ms, const CDouble& perTurn) {
    std::vector<std::shared_ptr<Training>>& trainings = state.PlayerTrainings;
    double first = 0;   // A
    double growth = 0;  // B
    for (const std::shared_ptr<Training>& training : trainings) {
        const double speed = training->SpeedMulti.Value();
        // A training that cannot train ends the turns where it stands: they go on one by one.
        if (!(speed > 0) || !(training->TotalTimeMsBase > CDouble(0))) return ms;
        first += training->TimeForLevels(perTurn).Value() / speed;
        growth += 0.5 * training->TotalTimeMsBase.Value() * perTurn.Value() * perTurn.Value() / speed;
    }
    const double left = ms.Value();
    auto roundsTime = [&](double k) { return k * first + growth * k * (k - 1) / 2; };
    // The root of (B / 2) k² + (A - B / 2) k = left, then the whole rounds whose time it holds.
    const double linear = first - growth / 2;
    double rounds = std::floor(2 * left / (linear + std::sqrt(linear * linear + 2 * growth * left)));
    if (!(rounds > 0)) return ms;
    for (int i = 0; i < 2 && rounds > 0 && roundsTime(rounds) > left; ++i)
        rounds -= 1;
    for (int i = 0; i < 2 && roundsTime(rounds + 1) <= left; ++i)
        rounds += 1;
    if (!(rounds > 0)) return ms;

    const CDouble levels = perTurn * CDouble(rounds);
    for (const std::shared_ptr<Training>& training : trainings) {
        training->BaseLevel += levels;
        training->TotalTimeMs = training->TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * training->BaseLevel);
        state.Statistic->WeeklyStats += levels;
    }
    const double rest = left - roundsTime(rounds);
    return rest > 0 ? CDouble(rest) : CDouble(0);
}

// The index of the first active training; the size of the list when none is.
size_t FirstActive(const std::vector<std::shared_ptr<Training>>& trainings) {
    for (size_t i = 0; i < trainings.size(); ++i) {
        if (trainings[i]->IsActive) return i;
    }
    return trainings.size();
}

// The time of a long step with an auto-move setting, taken in turns as live play takes it: the active
// training trains up to the level where the setting moves on, hands the rest to the next, and after the
// last the first trains again. Once every training has had a whole turn in the step, each stands at a
// level the setting moves on at with no time of its own, and the whole rounds that the time left buys
// are settled at once; the turns of the last round follow. So a step costs at most about three rounds
// of turns, however long it is.
void TrainInTurns(GameState& state, const CDouble& ms) {
    std::vector<std::shared_ptr<Training>>& trainings = state.PlayerTrainings;
    KeepFirstActive(trainings);
    const size_t count = trainings.size();
    // With no training running nothing trains, as in live play.
    if (FirstActive(trainings) == count) return;
    const CDouble perTurn = LevelsPerTurn(state.GameSettings->AutoMove);
    // A step that starts at the first training has given every one a whole turn at the end of its first
    // round, else at the end of its second.
    const int wholeTurnsAfter = FirstActive(trainings) == 0 ? 1 : 2;
    int roundsEnded = 0;
    CDouble left = ms;
    // Three rounds of turns and one more, for what the rounding of the whole rounds may leave.
    const size_t most = 4 * count + 1;
    for (size_t turn = 0; turn < most && left > CDouble(0); ++turn) {
        const size_t active = FirstActive(trainings);
        if (active == count) return;
        left = trainings[active]->UpdateLongProgress(left, state);
        const bool roundEnded = active + 1 == count && trainings.front()->IsActive;
        if (roundEnded && left > CDouble(0) && ++roundsEnded >= wholeTurnsAfter)
            left = TrainWholeRounds(state, left, perTurn);
    }
}

// Evens the trainings out as live play with auto-move keeps them: each at the same level a whole number
// of turns up, the first ones a turn higher and the one that had the last turn in between (with One
// that is within a level of each other, the earlier ones the higher), with the sum of the levels kept.
// Levels too far apart for that, without taking a training below the level it had before the step, and
// levels that are not whole numbers, stay as they are.
void EvenOut(std::vector<std::shared_ptr<Training>>& trainings, const std::vector<CDouble>& before,
             const CDouble& perTurn) {
    CDouble sum = 0;
    for (const std::shared_ptr<Training>& training : trainings)
        sum += training->BaseLevel;
    if (sum != sum.Floored()) return;
    const CDouble count = CDouble(static_cast<int64_t>(trainings.size()));
    const CDouble even = (sum / (count * perTurn)).Floored() * perTurn;
    const CDouble above = sum - even * count;  // the levels of the turns beyond `even`, less than a round
    std::vector<CDouble> levels;
    for (size_t i = 0; i < trainings.size(); ++i) {
        const CDouble turn = above - perTurn * CDouble(static_cast<int64_t>(i));
        const CDouble level = even + (turn > perTurn ? perTurn : turn > CDouble(0) ? turn : CDouble(0));
        if (level < before[i]) return;
        levels.push_back(level);
    }
    for (size_t i = 0; i < trainings.size(); ++i)
        trainings[i]->BaseLevel = levels[i];
}

// The player's trainings. Live, only the active one trains. A long step (the catch-up, idle mode)
// recomputes the speeds first and gives the time as live steps would have: with auto-move to each
// training in turn, without it to the active one up to its target and then to the next; when that
// leaves the levels close together, or in idle mode for a player without the advanced training options,
// they are evened out as live play keeps them.
void UpdateTrainings(GameState& state, const CDouble& ms, std::string* builder) {
    std::vector<std::shared_ptr<Training>>& trainings = state.PlayerTrainings;
    const bool longStep = builder || UpdateStats::IsAfkMode;
    const bool spread = longStep && SpreadsOverAllTrainings(state.GameSettings->AutoMove);
    const CDouble firstBefore = trainings.front()->BaseLevel;
    std::vector<CDouble> before;
    for (const std::shared_ptr<Training>& training : trainings)
        before.push_back(training->BaseLevel);
    if (longStep) {
        for (const std::shared_ptr<Training>& training : trainings)
            training->UpdateSpeedMulti(state);
    }
    if (spread) {
        TrainInTurns(state, ms);
    } else {
        TrainActiveOnes(state, ms, builder, longStep);
    }

    CDouble sum = 0;
    CDouble lowest = 0;
    CDouble highest = 0;
    int32_t active = 0;
    for (const std::shared_ptr<Training>& training : trainings) {
        sum += training->BaseLevel;
        if (training->IsActive) ++active;
        // Untrained levels of 0 are passed over.
        const CDouble& level = training->BaseLevel;
        if (lowest == CDouble(0) || level < lowest) lowest = level;
        if (highest == CDouble(0) || level > highest) highest = level;
    }

    if (active > 1) KeepFirstActive(trainings);
    if (spread) {
        const bool closeTogether = trainings.front()->BaseLevel - firstBefore > CDouble(5) &&
                                   (highest - lowest) / sum < CDouble(0.05);
        if (closeTogether || (UpdateStats::IsAfkMode && !state.GameSettings->AdvTrainingOptions))
            EvenOut(trainings, before, LevelsPerTurn(state.GameSettings->AutoMove));
    }
    if (builder) {
        for (size_t i = 0; i < trainings.size(); ++i) {
            const CDouble gained = trainings[i]->BaseLevel - before[i];
            if (gained > CDouble(0))
                *builder += trainings[i]->Name + " was increased by " + gained.GuiText() + " levels.\n";
        }
    }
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
                      " killed someone in your restaurant in " + area.Name +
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
