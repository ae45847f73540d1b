// The consumables of the upgrade store, the fairy-dust shop and the weekly reward.

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/Statistics.h"
#include "model/cooking/Areas.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Upgrades.h"

// Spends the player's stored items and fairy dust and turns them into medals, tokens, potions,
// draws, money or permanent flags. Each spending method tests its condition first and leaves with
// nothing changed when it fails, then alters the balances of this object and reports by toast; the
// weekly reward returns its text instead. Lucky draws and research potions also reach into the
// running game, while the weekly methods work on the game state passed to them. Packs, the shop
// and the weekly reward can add lucky draws and potions, which the other methods here later use
// up.
void Upgrades::UseDailyPack() {
    if (!(DailyPacks > CDouble(0)) || !(TimeLeftForDailyPack <= CDouble(0))) return;
    // The timer is set afresh, not added to, so time waited past zero earns nothing: from
    // -3,600,000 ms it goes to 84,600,000, not to 81,000,000.
    TimeLeftForDailyPack = CDouble(Conv::OneDayMs - 30 * Conv::OneMinuteMs);
    DailyPacks -= 1;
    // Pack medals go to the balance directly: not rounded, not counted as gained.
    CookingMedals += 5;
    LuckyDraws += 1;
    ScreenHooks::Toast("You received 5 Cooking Medals and one Lucky Draw!");
}

void Upgrades::UseResearchPotion() {
    if (!(ResearchPotions > CDouble(0))) return;
    ResearchPotionActive = true;
    ResearchPotions -= 1;
    // The flag is already set when the research speeds are recomputed, so the potion counts at
    // once. Without a running game the potion is still spent and only the flag is kept.
    if (App::State) App::State->UpdateResearchSpeedMultis();
    ScreenHooks::Toast("Your research speed is now twice as fast until you retire!");
}

void Upgrades::UseTrainingPotion() {
    if (!(TrainingPotions > CDouble(0))) return;
    // The trainings take the flag into account at their next recomputation of speed.
    TrainingPotionActive = true;
    TrainingPotions -= 1;
    ScreenHooks::Toast("Your training speed is now twice as fast until you retire!");
}

void Upgrades::UseLuckyDraw() {
    if (LuckyDraws <= CDouble(0)) {
        ScreenHooks::Toast("You don't have any lucky draws!");
        return;
    }
    // The prize table, the restaurants' profit and the money balance all belong to the running
    // game, so without one the draw is neither made nor spent.
    GameState* state = App::State.get();
    if (!state) return;
    const LuckyType prize = state->Lucky->Draw();
    // A draw that yields no prize did not take place: the draw stays in the store.
    if (prize == LuckyType::None) return;

    // One hour of the owned restaurants' profit, at least 10000; a profit that is no number (a damaged
    // price) pays the floor instead of turning the money into no number.
    const CDouble base = Check::AtLeast(state->Areas->TotalBalanceMin() * 60, 10000);
    // Stays 0 for a prize that is not money, so the shared lines after the switch can add it and
    // pass it to the text without asking which prize it was.
    CDouble money = 0;
    // Lucky medals go to the balance and to their own counter, not through AddCookingMedals, so
    // TotalGainedCookingMedals does not move.
    auto medals = [this](int count) {
        CookingMedals += count;
        CookingMedalsFromLuckyDraws += count;
    };
    switch (prize) {
        case LuckyType::FairyToken:
            MagicTokens += 1;
            break;
        case LuckyType::Medal1:
            medals(1);
            break;
        case LuckyType::GPMedal2:
            medals(2);
            break;
        case LuckyType::GPMedal5:
            medals(5);
            break;
        case LuckyType::Medal10:
            medals(10);
            break;
        case LuckyType::GPMedal25:
            medals(25);
            break;
        case LuckyType::Medal50:
            medals(50);
            break;
        case LuckyType::GPMedal100:
            medals(100);
            break;
        case LuckyType::GPMedal250:
            medals(250);
            break;
        case LuckyType::ResearchPotion:
            ResearchPotions += 1;
            break;
        case LuckyType::TrainingPotion:
            TrainingPotions += 1;
            break;
        // The three money prizes multiply the floored base, so the floor scales too: a profit of
        // 500 a minute gives a base of 30000 and Money3 pays 90000, while 100 a minute gives 6000,
        // is lifted to 10000, and Money8 pays 80000.
        case LuckyType::Money1:
            money = base;
            break;
        case LuckyType::Money3:
            money = base * 3;
            break;
        case LuckyType::Money8:
            money = base * 8;
            break;
        case LuckyType::None:
            break;
    }
    LuckyDraws -= 1;
    state->Money += money;
    ScreenHooks::Toast(LuckyDraw::DrawText(prize, money));
}

// Dust equal to the cost is enough and leaves 0. The price comes from the caller and is not
// compared with the item here, so the caller must pass the one that belongs to it.
void Upgrades::BuyFairyDustItem(Consumable itemid, const CDouble& cost) {
    if (FairyDust < cost) return;
    // What the item grants and says; an item the shop does not sell for dust grants nothing, so it is
    // refused before any dust is taken.
    std::string toast;
    auto medals = [&](int count) {
        CookingMedals += count;
        toast = "You received " + CDouble(count).ToGuiText(true) + " Cooking Medals!";
    };
    switch (itemid) {
        case Consumable::CookingMedals25:
            medals(25);
            break;
        case Consumable::CookingMedals50:
            medals(50);
            break;
        case Consumable::CookingMedals100:
            medals(100);
            break;
        case Consumable::CookingMedals250:
            medals(250);
            break;
        case Consumable::CookingMedals500:
            medals(500);
            break;
        case Consumable::ResearchPotion:
            ResearchPotions += 1;
            toast = "You received one Research Potion!";
            break;
        case Consumable::ResearchPotion10:
            ResearchPotions += 10;
            toast = "You received 10 Research Potions!";
            break;
        case Consumable::TrainingPotion:
            TrainingPotions += 1;
            toast = "You received one Training Potion!";
            break;
        case Consumable::TrainingPotion10:
            TrainingPotions += 10;
            toast = "You received 10 Training Potions!";
            break;
        case Consumable::LuckyDraw:
            LuckyDraws += 1;
            toast = "You received one Lucky Draw!";
            break;
        case Consumable::LuckyDraw10:
            LuckyDraws += 10;
            toast = "You received 10 Lucky Draws!";
            break;
        case Consumable::LuckyDraw50:
            LuckyDraws += 50;
            toast = "You received 50 Lucky Draws!";
            break;
        case Consumable::TokenCheap:
            HasPurchasedLimitedToken = true;
            MagicTokens += 1;
            toast = "You received one Magic Token!";
            break;
        case Consumable::Token:
            MagicTokens += 1;
            toast = "You received one Magic Token!";
            break;
        case Consumable::Token3:
            MagicTokens += 3;
            toast = "You received 3 Magic Tokens!";
            break;
        // Only the count rises; the pack timer is untouched. Since each opening restarts the 23.5
        // hours, 15 packs need at least 14 waits, or 329 hours, from first to last.
        case Consumable::DailyPack15:
            DailyPacks += 15;
            toast = "You received 15 Daily Packs!";
            break;
        case Consumable::DailyPack30:
            DailyPacks += 30;
            toast = "You received 30 Daily Packs!";
            break;
        case Consumable::InstantBattle:
            HasInstantBattle = true;
            toast =
                "You will now win cooking battles instantly if your stats are at least 10 times as high as "
                "your opponents!";
            break;
        case Consumable::FeedAll:
            HasFeedAll = true;
            toast = "You can now feed all your fairies with one button!";
            break;
        case Consumable::None:
        case Consumable::StarterPack:
            break;
    }
    // An empty toast is the sign that nothing was granted. A new item must therefore set its text
    // in the switch, or it would be handed out without the dust being taken.
    if (toast.empty()) return;
    FairyDust -= cost;
    ScreenHooks::Toast(toast);
}

// Reaching a target exactly is enough, but one counter below its target refuses the whole reward.
// The statistics object must exist, as it is used without a test.
bool Upgrades::IsWeeklyRewardAvailable(const GameState& state) const {
    if (WeeklyRewardObtained) return false;
    const Statistics& s = *state.Statistic;
    return s.WeeklyFairyFeeds >= s.WeeklyFairyFeedsNeeded &&
           s.WeeklyResearchLevels >= s.WeeklyResearchLevelsNeeded &&
           s.WeeklyRetires >= s.WeeklyRetiresNeeded && s.WeeklySoldDishes >= s.WeeklySoldDishesNeeded &&
           s.WeeklyStats >= s.WeeklyStatsNeeded && s.WeeklyWonDuels >= s.WeeklyWonDuelsNeeded;
}

// The flag set here makes a second call return "", even if the counters reach their new targets;
// nothing in this method clears it again.
std::string Upgrades::GetWeeklyReward(GameState& state) {
    if (!IsWeeklyRewardAvailable(state)) return "";
    WeeklyRewardObtained = true;
    Statistics& s = *state.Statistic;
    // These are the same six counters the availability test reads, so a counter added there has to
    // be added here too, or its progress would carry over.
    for (CDouble* counter : {&s.WeeklyFairyFeeds, &s.WeeklyResearchLevels, &s.WeeklyRetires,
                             &s.WeeklySoldDishes, &s.WeeklyStats, &s.WeeklyWonDuels}) {
        *counter = 0;
    }
    s.SetupWeeklyQuest();
    // Unlike pack and shop medals, these count as gained and round the balance: 12.4 medals become
    // 22, and the total gained rises by 10.
    AddCookingMedals(10);
    LuckyDraws += 5;
    ResearchPotions += 1;
    TrainingPotions += 1;
    s.WeeklyQuestsFinished += 1;
    return "You received 10 Cooking Medals, 5 Lucky Draws, 1 Research Potion, and 1 Training Potion!";
}
