/*
 * Runs the sales contest between the player's line-up and the ultimate chef. Init clears the
 * previous log and sales, then CalculateResult draws the opponent's sales, averages the line-up,
 * adds up each entry's sales and settles the outcome in the game state. Entries pass one of two
 * filters: Sells for the contest itself, IsComplete for the reward after a win.
 */
#include "model/progression/UltimateChefBattle.h"

#include <cmath>

#include "core/GameState.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "core/Statistics.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"

namespace {

// The line-up's size: the averages divide by it whatever the number of entries that sell.
constexpr int kLineUpSize = 13;

bool IsComplete(const std::shared_ptr<CookDish>& entry) {
    return entry && entry->Dish && entry->Cook && entry->Waiter1 && entry->Waiter2;
}

// Whether the entry sells in the contest: complete, and not cooked by the player, who manages instead.
bool Sells(const std::shared_ptr<CookDish>& entry) {
    return IsComplete(entry) && !entry->Cook->IsPlayer;
}

// Looks the theme up by type; one that is not in the state's list, as Themes::None may be, counts
// as level 0.
CDouble ThemeResearchLevel(const GameState& state, Themes type) {
    for (const std::shared_ptr<Theme>& theme : state.Themes) {
        if (theme->Type == type) return theme->Research->Level;
    }
    return 0;
}

CDouble RandomFactor() {
    return CDouble(static_cast<double>(Random::Range(0.9f, 1.1f)));
}

}  // namespace

void UltimateChefBattle::Init(GameState& /*state*/, bool initPlayerStaff) {
    BattleLog.clear();
    PlayerSales = 0;
    if (initPlayerStaff) PlayerStaff.clear();
}

// Init has to run before each call: PlayerSales and BattleLog are only added to here, so a second
// contest would otherwise start with the sales of the first.
bool UltimateChefBattle::CalculateResult(GameState& state) {
    const CDouble u = state.UltimateChefDifficulty;
    // Each difficulty step multiplies the target by 5: difficulty 2 gives 100 x 25 = 2500, which
    // the random factor spreads over about 2250 to 2750.
    CPUSales = CDouble(100) * CDouble(std::pow(5.0, u.Value())) * RandomFactor();
    const CDouble happiness = Statistics::Happiness(state);
    const CDouble population = Statistics::Population(state);

    // A percentage made of 100 plus the fifth root of the player's stats: stats of 100000 give 10
    // + 100 = 110, so every sale is multiplied by 1.1.
    const CDouble manager = CDouble(std::pow(state.Player->TotalStats().Value(), 0.2)) + CDouble(100);
    BattleLog += RichText::Escape(state.Player->Name()) +
                 " managed the battle and increased the sales of all your dishes by " +
                 manager.ToGuiText(false) + "%\n";

    CDouble quality = 0;
    CDouble speedResearch = 0;
    CDouble themeResearch = 0;
    for (auto it = PlayerStaff.rbegin(); it != PlayerStaff.rend(); ++it) {
        if (!Sells(*it)) continue;
        const CookDish& entry = **it;
        quality += entry.Dish->TotalQuality();
        speedResearch += entry.Dish->SpeedResearch->Level;
        themeResearch += ThemeResearchLevel(state, entry.Theme);
    }
    // An unfilled or player-cooked place still counts in the divisor: ten selling dishes with a
    // summed quality of 1300 average 100, not 130.
    const CDouble q = quality / CDouble(kLineUpSize);
    const CDouble r = speedResearch / CDouble(kLineUpSize);
    const CDouble h = themeResearch / CDouble(kLineUpSize);

    // A second pass, because every sale uses the averages of the whole line-up. Going backwards
    // makes the log list the last entry first.
    for (auto it = PlayerStaff.rbegin(); it != PlayerStaff.rend(); ++it) {
        if (!Sells(*it)) continue;
        const CookDish& entry = **it;
        Recipe& dish = *entry.Dish;
        // The product of all factors, so one weak factor lowers the whole sale. Taste and
        // combination are neutral at 50: (50 + 50) / 100 = 1, while 100 gives 1.5.
        CDouble s = population / CDouble(5000000) * happiness / CDouble(100000) * q * (CDouble(20) + r) /
                    CDouble(1000) * (CDouble(50) + dish.Taste()) / CDouble(100) *
                    (CDouble(50) + dish.Combination()) / CDouble(100) * (CDouble(100) + h) / CDouble(2000) *
                    entry.Cook->TotalStatsWithUpgrades(state) / CDouble(10000000) *
                    entry.Waiter1->TotalStats(state) / CDouble(1000000) * entry.Waiter2->TotalStats(state) /
                    CDouble(1000000) * RandomFactor();
        s += CDouble(1);
        // An entry without a theme is not penalised, and either of the dish's two themes is a
        // match.
        if (entry.Theme != Themes::None && entry.Theme != dish.Theme && entry.Theme != dish.ThemeSecondary)
            s *= CDouble(0.2);
        const CDouble sold = s * manager / CDouble(100);
        PlayerSales += sold;
        BattleLog += RichText::Escape(entry.Cook->Name()) + " sold " + sold.GuiText() + " dishes of " +
                     RichText::Escape(dish.Name) + "\n";
    }

    if (PlayerSales <= CPUSales) {
        ScreenHooks::Toast("You lost against Dizuvazi Rare V" + u.GuiText() + "...");
        return false;
    }
    // Recorded before the difficulty goes up, so the statistic holds the level that was beaten.
    if (state.Statistic->StrongestUlimateChef < u) {
        state.Statistic->StrongestUlimateChef = u;
        Leaderboards::SubmitStat(LeaderBoardType::StrongestUC, state, false);
    }
    state.UltimateChefDifficulty += CDouble(1);
    state.Upgrades->AddCookingMedals(1);
    for (const std::shared_ptr<CookDish>& entry : PlayerStaff) {
        // IsComplete rather than Sells: a dish cooked by the player sold nothing but still gets
        // the bonus.
        if (!IsComplete(entry)) continue;
        entry->Dish->TasteBonus += CDouble(0.1);
        entry->Dish->CombiBonus += CDouble(1);
    }
    return true;
}
