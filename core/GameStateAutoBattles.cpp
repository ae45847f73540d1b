// Duels without a screen: the screenless duel that auto-progress and the offline catch-up fight, its
// battle points, the auto-progress log and state machine, the automatic challenger fights and the
// catch-up's series of duels. The time steps call the last three, one call each.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AutoProgressAction.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Judge.h"
#include "model/progression/Upgrades.h"

namespace {

// The number of the map's last area: auto-progress stops once it is owned.
constexpr int32_t kLastArea = 30;
constexpr int64_t kFightingIntervalMs = 120000;
constexpr int64_t kPreparingMs = 600000;
// Time away that pays for one screenless duel of a catch-up, and the most duels of one catch-up.
constexpr int64_t kOfflineDuelMs = 600000;
constexpr int32_t kMostOfflineDuels = 30;
constexpr int32_t kMostChallengersPerStep = 12;

// Every ingredient of `dish` at `value` freshness and quality, and both research levels at `level`.
void PrepareOwnerDish(Recipe& dish, const CDouble& level, const CDouble& value) {
    dish.QualityResearch->Level = level;
    dish.SpeedResearch->Level = level;
    if (!dish.Ingredients) return;
    for (const std::shared_ptr<Ingredient>& ingredient : *dish.Ingredients) {
        ingredient->Fresh = value;
        ingredient->Quality = value;
    }
}

// Auto-progress after a won duel: it stops at the map's last area or at the player's set maximum, and
// otherwise explores the next area. An exploration already running goes on (Explore would stop it).
void GoOnAfterAutoBattleWon(GameState& state) {
    const int32_t owned = state.Areas->LastOwnedArea()->index;
    const int32_t most = state.GameSettings->AutoProgressMax;
    if (owned == kLastArea || (most > 0 && owned >= most)) {
        state.AddAutoProgressLog("Last area beaten!\n");
        state.GameSettings->AutoAction = AutoProgressAction::None;
        return;
    }
    state.AddAutoProgressLog("Starting to explore area " +
                             RichText::Escape(state.Areas->LastVisibleArea()->Name) + ".\n");
    state.Areas->RemovePlayerFromStaff();
    if (!state.IsExploringInNewArea()) state.Explore();
    state.GameSettings->AutoAction = AutoProgressAction::Exploring;
}

}  // namespace

void GameState::AddAutoProgressLog(const std::string& text) {
    Statistic->AutoProgressLog = Conv::CurrentTimeText() + text + Statistic->AutoProgressLog;
}

bool GameState::DoAutoBattle(bool start, bool offline) {
    const std::shared_ptr<Area> area = Areas->LastVisibleArea();
    if (!Areas->AllAreas.empty() && area == Areas->AllAreas.back() && area->IsPlayerProperty) return false;
    const std::shared_ptr<Cook> owner = area->Owner;
    if (!owner || owner->Name().empty() || (area->index > kLastArea - 1 && area->IsPlayerProperty)) {
        GameSettings->AutoAction = AutoProgressAction::None;
        return false;
    }
    // The logs this duel writes are shown as rich text, and the owner comes from the save.
    const std::string name = RichText::Escape(owner->Name());
    std::string notFought;
    if (Player->Fame < area->MinFame) {
        notFought = "Tried to challenge against " + name + ", but your fame was not enough.\n";
    } else if (Money < area->ChallengeFee) {
        notFought =
            "Tried to challenge against " + name + ", but you didn't have enough money for the fee.\n";
    } else if (start) {
        notFought = "Started duel against " + name + ".\n";
    }
    if (!notFought.empty()) {
        AddAutoProgressLog(notFought);
        return false;
    }

    Money -= area->ChallengeFee;
    CookingBattle battle;
    battle.Start(area, Player, 120000, nullptr, Recipes);

    // The best dish for the theme, secondary themes counting without the upgrade; with every recipe
    // holding Mandragora the dish of the player's previous duel stays.
    const std::vector<std::shared_ptr<Recipe>> candidates = CookingBattle::ByQuality(Recipes, true);
    if (!candidates.empty()) {
        std::shared_ptr<Recipe> dish = candidates.front();
        if (battle.Theme != ::Themes::None) {
            for (const std::shared_ptr<Recipe>& recipe : candidates) {
                if (recipe->Theme == battle.Theme || recipe->ThemeSecondary == battle.Theme) {
                    dish = recipe;
                    break;
                }
            }
        }
        Player->CookingDish = dish;
    }

    // No stage machine runs: both dishes are judged as if arranged to level 15.
    Player->PresentationLevel = 15;
    owner->PresentationLevel = 15;
    owner->CookingDish = owner->CpuBattleRecipe ? owner->CpuBattleRecipe : std::make_shared<Recipe>();
    PrepareOwnerDish(*owner->CookingDish,
                     Check::MinMax(Player->BattlesWon - CDouble(1), 0, 9999) * CDouble(5),
                     CDouble(area->index + 20));

    CDouble playerScore = 0;
    CDouble ownerScore = 0;
    for (const std::shared_ptr<Judge>& judge : battle.judges) {
        judge->SetScoreAfterBattle(battle);
        playerScore += judge->ScorePlayerDish;
        ownerScore += judge->ScoreCPUDish;
    }
    Player->BattleScore = CalculateBattleScore(*Player);
    owner->BattleScore = CalculateBattleScore(*owner);
    // The player's total is divided by 200 here, by 100 on the battle screen: auto-progress is meant to
    // need the stronger cook.
    const CDouble playerTotal =
        FairyMulti(FairySkill::Battle) * playerScore * Player->BattleScore / CDouble(200);
    const CDouble ownerTotal = ownerScore * owner->BattleScore / CDouble(100);

    const bool won = playerTotal > ownerTotal;
    const std::string score =
        " with a score of " + playerTotal.GuiText() + " to " + ownerTotal.GuiText() + "!";
    // Appended, not added: GCC 12 warns (-Wrestrict) of an overlap that cannot happen when a literal
    // comes first in a sum of strings here.
    std::string entry;
    if (won) {
        const std::string text = "You won" + score;
        const std::string result = AddBattleWon(owner, area);
        entry.append("\n").append(Conv::CurrentTimeText()).append(text).append(result);
        if (offline) OfflineBattleLog += "Started duel against " + name + ".\n" + text + result + "\n\n";
    } else {
        entry.append("\n").append(Conv::CurrentTimeText()).append("You lost").append(score);
        if (offline) OfflineBattleLog += "Started duel against " + name + ".\nYou lost" + score + "\n";
        Player->BattlesLost += CDouble(1);
        Statistic->TotalLosses += CDouble(1);
        LastBattleLost = true;
        Player->AddExperience(owner->BattleExpGain(*this) / CDouble(10), true);
    }

    std::string& log = Statistic->AutoProgressLog;
    log = entry + "\n" + log;
    const std::string_view kept = Statistics::BoundedAutoProgressLog(log);
    if (kept.size() < log.size()) log = std::string(kept);
    return won;
}

CDouble GameState::CalculateBattleScore(const Cook& cook) const {
    if (!cook.CookingDish) return 0;
    Recipe& dish = *cook.CookingDish;
    const CDouble n = CDouble(static_cast<int64_t>(dish.Ingredients ? dish.Ingredients->size() : 0));
    const CDouble q = (CDouble(100) + dish.TotalQuality() / CDouble(2)) / CDouble(100);
    auto stage = [&](const CDouble& a, const CDouble& b) {
        return CDouble(std::log10((a + CDouble(10) + cook.Experience).Value())) *
               CDouble(std::log10((b + CDouble(10)).Value())) * n * CDouble(2) * q;
    };
    return CDouble(30) * (stage(cook.Speed, cook.Precision) + stage(cook.Instinct, cook.Taste) +
                          stage(cook.Sense, cook.Idea));
}

void GameState::UpdateAutoProgress(const CDouble& ms) {
    AutoProgressAction& action = GameSettings->AutoAction;
    if (action == AutoProgressAction::None) return;
    CDouble& timer = Statistic->AutoProgressTimer;
    timer += ms;
    switch (action) {
        case AutoProgressAction::Exploring:
            if (Player->Preparation >= CDouble(100)) {
                AddAutoProgressLog("Finished exploring area " +
                                   RichText::Escape(Areas->LastVisibleArea()->Name) + ".\n");
                timer = 0;
                action = AutoProgressAction::Fighting;
                DoAutoBattle(true, false);
            }
            break;
        case AutoProgressAction::Fighting:
            if (timer >= CDouble(kFightingIntervalMs)) {
                timer = 0;
                if (DoAutoBattle(false, false)) {
                    GoOnAfterAutoBattleWon(*this);
                } else {
                    AddAutoProgressLog("Starting to prepare for a revenge battle.\n");
                    action = AutoProgressAction::Preparing;
                }
            }
            break;
        case AutoProgressAction::Preparing:
            if (timer >= CDouble(kPreparingMs)) {
                timer = 0;
                DoAutoBattle(true, false);
                action = AutoProgressAction::Fighting;
            }
            break;
        default:
            break;
    }
}

void GameState::AutoFightChallengers(std::string* builder) {
    Statistics& stats = *Statistic;
    if (!(stats.ChallengerTimer > CDouble(Conv::OneHourMs)) || !GameSettings->AutoFightChallenger) return;
    CDouble hours = stats.ChallengerTimer / CDouble(Conv::OneHourMs);
    if (hours > CDouble(kMostChallengersPerStep)) hours = kMostChallengersPerStep;
    const int32_t count = hours.Floored().ToInt();

    CurrentChallengerDifficulty = stats.ChallengerDifficulty;
    const double percent = (stats.CompletedPPCs * CDouble(10)).Floored().Value();
    if (Challengers.empty()) InitChallengers();
    const std::shared_ptr<Cook> challenger = Challengers.front();
    std::vector<std::shared_ptr<Recipe>> fitting;
    for (const std::shared_ptr<Recipe>& recipe : Recipes) {
        if (recipe->Theme == challenger->ChallengerBattleTheme) fitting.push_back(recipe);
    }
    std::shared_ptr<Recipe> dish;
    if (!fitting.empty()) {
        dish = fitting[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(fitting.size())))];
    } else if (!Recipes.empty()) {
        dish = Recipes.front();
    }
    ChallengerMedalCost =
        Check::MinMax((CDouble(1) + stats.ChallengerDifficulty / CDouble(3)).Floored(), 1, 3);
    ChallengerBaseCost = Check::AtLeast(MoneyEarnedLast30Min(), 10000);

    const CDouble medalsBefore = Upgrades->CookingMedals;
    const CDouble moneyBefore = Money;
    for (int32_t i = 0; i < count; ++i) {
        GetChallengerReward(percent, dish, challenger, true);
        Challengers.clear();
        InitChallengers();
    }
    if (builder) {
        *builder += "\nYou were able to beat " + std::to_string(count) + " challengers, gained " +
                    (Upgrades->CookingMedals - medalsBefore).GuiText() + " Cooking Medals and earned " +
                    (Money - moneyBefore).DollarText() + ".\n";
    }
}

std::string GameState::FightOfflineDuels(const CDouble& ms) {
    CDouble& timer = Statistic->AutoProgressTimer;
    timer += ms;
    CDouble duels = timer / CDouble(kOfflineDuelMs);
    if (duels > CDouble(kMostOfflineDuels)) duels = kMostOfflineDuels;
    const int32_t count = duels.Floored().ToInt();
    timer = 0;
    OfflineBattleLog.clear();
    for (int32_t i = 0; i < count; ++i) {
        Player->Preparation = 100;
        if (!DoAutoBattle(false, true)) break;
        // As after a live win: otherwise auto-progress would wait for an exploration nobody runs.
        if (GameSettings->AutoAction != AutoProgressAction::None) GoOnAfterAutoBattleWon(*this);
    }
    return count > 0 ? OfflineBattleLog : std::string();
}
