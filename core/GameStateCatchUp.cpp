// The offline catch-up: the time the game was away, up to 14 days, applied in one middle and one short
// step with a report, and the quantities it may not break.

#include <limits>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/QuantityGuard.h"
#include "core/ScreenHooks.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Log.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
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

constexpr int64_t kLongestCatchUpMs = UpdateStats::LongestCatchUpSec * 1000;
// A catch-up longer than this is counted and reported.
constexpr int64_t kReportedCatchUpMs = 300000;

using Guard = QuantityGuard;

constexpr Guard::Member<Statistics> kStatistics[] = {
    {&Statistics::TimePlayed, "TimePlayed"},
    {&Statistics::TimePlayedThisRun, "TimePlayedThisRun"},
    {&Statistics::Pupils, "Pupils"},
    {&Statistics::TotalIncome, "TotalIncome"},
    {&Statistics::TotalDishesSold, "TotalDishesSold"},
    {&Statistics::TotalIncomeThisRun, "TotalIncomeThisRun"},
    {&Statistics::TimeOffline, "TimeOffline"},
    {&Statistics::TotalDishesSoldThisRun, "TotalDishesSoldThisRun"},
    {&Statistics::TotalWins, "TotalWins"},
    {&Statistics::TotalLosses, "TotalLosses"},
    {&Statistics::ResearchSpendingsThisRun, "ResearchSpendingsThisRun"},
    {&Statistics::ResearchSpendingsTotal, "ResearchSpendingsTotal"},
    {&Statistics::WeeklyResearchLevels, "WeeklyResearchLevels"},
    {&Statistics::WeeklyStats, "WeeklyStats"},
    {&Statistics::WeeklySoldDishes, "WeeklySoldDishes"},
    {&Statistics::WeeklyWonDuels, "WeeklyWonDuels"},
    {&Statistics::FairyMagicInTimer, "FairyMagicInTimer"},
    {&Statistics::InstantWinTimer, "InstantWinTimer"},
    {&Statistics::ChallengerTimer, "ChallengerTimer"},
    {&Statistics::ChallengersDefeated, "ChallengersDefeated"},
    {&Statistics::ChallengerDifficulty, "ChallengerDifficulty"},
    {&Statistics::ChallengerWins, "ChallengerWins"},
    {&Statistics::SecretsGainedThisRun, "SecretsGainedThisRun"},
    {&Statistics::SecretsGainedTotal, "SecretsGainedTotal"},
    {&Statistics::StrongestChallengerDefeated, "StrongestChallengerDefeated"},
    {&Statistics::ChallengeTimer, "ChallengeTimer"},
    {&Statistics::HighestAreaOwned, "HighestAreaOwned"},
    {&Statistics::AutoProgressTimer, "AutoProgressTimer"},
    {&Statistics::TotalMagicGained, "TotalMagicGained"},
    {&Statistics::HighestBaseStats, "HighestBaseStats"},
};

constexpr Guard::Member<::Upgrades> kUpgrades[] = {
    {&Upgrades::CookingMedals, "CookingMedals"},
    {&Upgrades::TotalGainedCookingMedals, "TotalGainedCookingMedals"},
    {&Upgrades::TimeLeftForDailyPack, "TimeLeftForDailyPack"},
    {&Upgrades::TimeLeftForWeekly, "TimeLeftForWeekly"},
    {&Upgrades::FairyDust, "FairyDust"},
};

constexpr Guard::Member<Cook> kCook[] = {
    {&Cook::Speed, "Speed"},
    {&Cook::Precision, "Precision"},
    {&Cook::Sense, "Sense"},
    {&Cook::Instinct, "Instinct"},
    {&Cook::Taste, "Taste"},
    {&Cook::Intelligence, "Intelligence"},
    {&Cook::Idea, "Idea"},
    {&Cook::BaseSpeed, "BaseSpeed"},
    {&Cook::BasePrecision, "BasePrecision"},
    {&Cook::BaseSense, "BaseSense"},
    {&Cook::BaseInstinct, "BaseInstinct"},
    {&Cook::BaseTaste, "BaseTaste"},
    {&Cook::BaseIntelligence, "BaseIntelligence"},
    {&Cook::BaseIdea, "BaseIdea"},
    {&Cook::Experience, "Experience"},
    {&Cook::Preparation, "Preparation"},
    {&Cook::Fame, "Fame"},
    {&Cook::BattlesWon, "BattlesWon"},
    {&Cook::BattlesLost, "BattlesLost"},
    {&Cook::CurrentTrainingTime, "CurrentTrainingTime"},
};

constexpr Guard::Member<Waiter> kWaiter[] = {
    {&Waiter::Speed, "Speed"},
    {&Waiter::Intelligence, "Intelligence"},
    {&Waiter::Charisma, "Charisma"},
    {&Waiter::Experience, "Experience"},
    {&Waiter::CurrentTrainingTime, "CurrentTrainingTime"},
};

constexpr Guard::Member<Training> kTraining[] = {
    {&Training::BaseLevel, "BaseLevel"},
    {&Training::CurrentTime, "CurrentTime"},
};

constexpr Guard::Member<Fairy> kFairy[] = {
    {&Fairy::Level, "Level"},
    {&Fairy::Magic, "Magic"},
    {&Fairy::Experience, "Experience"},
    {&Fairy::CurrentMeditationTime, "CurrentMeditationTime"},
    {&Fairy::FeedCoolDown, "FeedCoolDown"},
};

constexpr Guard::Member<::Restaurant> kRestaurant[] = {
    {&Restaurant::DishesSold, "DishesSold"}, {&Restaurant::Happiness, "Happiness"},
    {&Restaurant::Revenue, "Revenue"},       {&Restaurant::CostIngredients, "CostIngredients"},
    {&Restaurant::CostStaff, "CostStaff"},   {&Restaurant::CostMaintenance, "CostMaintenance"},
    {&Restaurant::AdTimer, "AdTimer"},
};

constexpr Guard::Member<Recipe> kMenuEntry[] = {
    {&Recipe::TotalSales, "TotalSales"},
    {&Recipe::Turnover, "Turnover"},
    {&Recipe::CurrentSellTime, "CurrentSellTime"},
};

constexpr Guard::Member<::Research> kResearch[] = {
    {&Research::Level, "Level"},
    {&Research::CurrentTime, "CurrentTime"},
};

// Every quantity the steps of a catch-up and its duels change: the money and timers of the state, the
// statistics, the countdowns and currencies, the player, the trainings and fairies, every restaurant
// with its menu and staff, the staff in training and the researches.
void WatchCaughtUpQuantities(GameState& state, Guard& guard) {
    for (CDouble* value : {&state.Money, &state.MoneySinceRetirement, &state.SaleryTimer, &state.WorkProgress,
                           &state.ExploreProgress, &state.RestaurantCloseTimer}) {
        guard.Watch(nullptr, *value, "a timer or the money", "the game");
    }
    guard.WatchMembers(state.Statistic, kStatistics, "the statistics");
    guard.WatchMembers(state.Upgrades, kUpgrades, "the upgrades");
    guard.WatchMembers(state.Player, kCook, "the player");
    for (size_t i = 0; i < state.PlayerTrainings.size(); ++i)
        guard.WatchMembers(state.PlayerTrainings[i], kTraining, "training", static_cast<int32_t>(i));
    for (size_t i = 0; i < state.Fairies.size(); ++i)
        guard.WatchMembers(state.Fairies[i], kFairy, "fairy", static_cast<int32_t>(i));
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        const std::shared_ptr<Restaurant>& restaurant = area->Restaurant;
        guard.WatchMembers(restaurant, kRestaurant, "the restaurant of area", area->index);
        for (const std::shared_ptr<Recipe>& entry : restaurant->Menu)
            guard.WatchMembers(entry, kMenuEntry, "a menu entry of area", area->index);
        for (const std::shared_ptr<Cook>& cook : restaurant->Staff->Cooks) {
            if (cook != state.Player) guard.WatchMembers(cook, kCook, "a cook of area", area->index);
        }
        for (const std::shared_ptr<Waiter>& waiter : restaurant->Staff->Waiters)
            guard.WatchMembers(waiter, kWaiter, "a waiter of area", area->index);
    }
    for (size_t i = 0; i < state.Recipes.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        guard.WatchMembers(state.Recipes[i]->QualityResearch, kResearch, "the quality research of recipe",
                           index);
        guard.WatchMembers(state.Recipes[i]->SpeedResearch, kResearch, "the speed research of recipe", index);
    }
    for (size_t i = 0; i < state.Themes.size(); ++i)
        guard.WatchMembers(state.Themes[i]->Research, kResearch, "the research of theme",
                           static_cast<int32_t>(i));
}

}  // namespace

void GameState::StartOfflineCalc(int64_t timeSec, bool fromBattle) {
    // The time of a duel's scene ran while its area was still the opponent's.
    const std::shared_ptr<Area> wonInDuel = fromBattle ? AreaWonInDuel : nullptr;
    AreaWonInDuel = nullptr;
    if (timeSec <= 0) {
        Log::Error("Time is negative! " + std::to_string(timeSec));
        // Nothing to catch up is a catch-up done all the same: the closing time stands for now, so that
        // the 30 s step goes on moving it and a kill counts nothing twice.
        UpdateStats::CatchUpDone(*this, 0);
        return;
    }
    // Compared in seconds: the seconds of an online load come from the server, and a huge count would
    // overflow in milliseconds.
    int64_t ms = kLongestCatchUpMs;
    if (timeSec > kLongestCatchUpMs / 1000) {
        Log::Debug("Time higher than 14 days. Reduced to 14 days. " + std::to_string(timeSec));
    } else {
        ms = timeSec * 1000;
    }
    if (fromBattle) Log::Debug("Battle time: " + std::to_string(timeSec));

    std::string report;
    // The time runs from a closing time that stood back by the idle view's seconds not run yet.
    UpdateStats::CatchUpRan(*this);
    UpdateStats::CatchUpDone(*this, timeSec);
    const CDouble moneyBefore = Money;
    Guard guard;
    WatchCaughtUpQuantities(*this, guard);

    UpdateMiddleDuration(ms, &report, wonInDuel.get());
    UpdateShortDuration(ms, &report, wonInDuel.get());
    // With auto-progress on, the middle step has put the time on the auto-progress timer once already;
    // the duels count it again.
    const std::string duels = FightOfflineDuels(ms);

    guard.RestoreNonFinite();
    if (Money < CDouble(0)) {
        Money = 0;
        for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
            if (!area->IsPlayerProperty) continue;
            for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks)
                cook->IsTraining = false;
            for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
                waiter->IsTraining = false;
        }
        Init();
    }
    const CDouble balance = Money - moneyBefore;
    ScreenHooks::CaughtUp();

    if (ms <= kReportedCatchUpMs || fromBattle) return;
    Statistic->TimeOffline += CDouble(ms);
    ScreenHooks::ShowInfoDialog("Offline progress",
                                "You were offline for " + Conv::MsToGuiText(ms, true) +
                                    ".\nIn that time you made a total balance of " + balance.DollarText() +
                                    "\n" + report + "\n" + duels,
                                true);
}
