// The consumables of the upgrade store, the fairy-dust shop and the weekly reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"

namespace {

// `u` refers to the Upgrades object inside the running game. A test resets it by assigning a new
// Upgrades, which overwrites that object in place, so the game and the test keep looking at the
// same one. The order of the members matters: the game must exist before the references are bound.
class UpgradesConsumablesTest : public testing::Test {
protected:
    ScopedGame game;
    GameState& state = *App::State;
    Upgrades& u = *state.Upgrades;
};

// Opening a pack needs a pack in stock and a timer that has run out. It takes one pack, starts the
// timer again and grants 5 medals and one draw; a refused call changes nothing and shows no
// message.
TEST_F(UpgradesConsumablesTest, ADailyPackOpensOncePerDay) {
    u.DailyPacks = 2;
    // A fractional start makes rounding visible: 0.5 + 5 has to stay 5.5.
    u.CookingMedals = 0.5;
    u.UseDailyPack();
    EXPECT_EQ(u.DailyPacks, CDouble(1));
    EXPECT_EQ(u.TimeLeftForDailyPack, CDouble(84600000));
    EXPECT_EQ(u.CookingMedals, CDouble(5.5)) << "pack medals are not rounded";
    EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(0));
    EXPECT_EQ(u.LuckyDraws, CDouble(1));
    EXPECT_EQ(UiMain::PendingToast, "You received 5 Cooking Medals and one Lucky Draw!");

    // The message of the first pack would still be there, so it is cleared to prove that the
    // refused call sets none.
    UiMain::PendingToast.clear();
    u.TimeLeftForDailyPack = 0.01;
    u.UseDailyPack();
    EXPECT_EQ(u.DailyPacks, CDouble(1)) << "the timer has not run out";
    EXPECT_EQ(UiMain::PendingToast, "");
    // A timer below zero counts as run out, just like one at zero would have to.
    u.TimeLeftForDailyPack = -1500;
    u.UseDailyPack();
    EXPECT_EQ(u.DailyPacks, CDouble(0));
    // The pack just opened started the timer again. Running it out once more leaves the empty
    // stock as the only reason for the refusal.
    u.TimeLeftForDailyPack = -1500;
    u.UseDailyPack();
    EXPECT_EQ(u.DailyPacks, CDouble(0)) << "no pack left";
    // Four calls, two packs opened, two draws: the refused calls granted none.
    EXPECT_EQ(u.LuckyDraws, CDouble(2));
}

TEST_F(UpgradesConsumablesTest, PotionsDoubleASpeedUntilRetirement) {
    auto recipe = std::make_shared<Recipe>();
    // The game's recipes are replaced by one the test holds, so the effect on its research speed
    // can be read directly.
    state.Recipes = {recipe};
    // Without a potion the call does nothing and stays silent, unlike a lucky draw, which tells
    // the player that none is left.
    u.UseResearchPotion();
    EXPECT_FALSE(u.ResearchPotionActive) << "no potion held";
    EXPECT_EQ(UiMain::PendingToast, "");

    u.ResearchPotions = 1;
    u.UseResearchPotion();
    EXPECT_TRUE(u.ResearchPotionActive);
    EXPECT_EQ(u.ResearchPotions, CDouble(0));
    EXPECT_EQ(recipe->SpeedResearch->SpeedMulti, CDouble(2)) << "research speeds are recomputed";
    EXPECT_EQ(UiMain::PendingToast, "Your research speed is now twice as fast until you retire!");

    u.TrainingPotions = 3;
    u.UseTrainingPotion();
    EXPECT_TRUE(u.TrainingPotionActive);
    // One potion is used up per call, 3 to 2, and the rest stay in stock.
    EXPECT_EQ(u.TrainingPotions, CDouble(2));
    EXPECT_EQ(UiMain::PendingToast, "Your training speed is now twice as fast until you retire!");
}

TEST_F(UpgradesConsumablesTest, ALuckyDrawNeedsADraw) {
    // A negative count is treated like none and is left as it is, not corrected to 0.
    for (double draws : {0.0, -1.0}) {
        u.LuckyDraws = draws;
        // Comparing the whole record catches any saved change to the lucky draw, not just a new
        // last prize.
        const std::string lucky = state.Lucky->Serialize();
        u.UseLuckyDraw();
        EXPECT_EQ(UiMain::PendingToast, "You don't have any lucky draws!");
        EXPECT_EQ(u.LuckyDraws, CDouble(draws));
        EXPECT_EQ(state.Lucky->Serialize(), lucky) << "nothing is drawn";
    }
}

// The pool position of the first entry of `prize`, for a scripted pick.
int32_t FirstEntryOf(LuckyType prize) {
    const std::vector<LuckyType>& pool = LuckyDraw::Pool();
    // This is a position in the pool, not the number of the prize. A prize that is not in the pool
    // would give the pool's size, one past the last valid pick, so it only suits prizes the pool
    // holds.
    return static_cast<int32_t>(std::find(pool.begin(), pool.end(), prize) - pool.begin());
}

TEST_F(UpgradesConsumablesTest, ALuckyDrawGrantsItsPrize) {
    auto random = std::make_shared<FakeRandom>();
    // The test keeps its own pointer to the same generator, so it can script a new pick for each
    // case after the generator is installed.
    ScopedRandom scoped(random);
    const struct {
        LuckyType prize;
        // A pointer to a member lets one loop check a different counter for each prize. For money
        // it is null, so it must be tested before use.
        CDouble Upgrades::*field;  // what the prize adds to; none for money
        double gained;
        double money;  // without an owned restaurant the money prizes count from 10000
    } cases[] = {
        {LuckyType::FairyToken, &Upgrades::MagicTokens, 1, 0},
        {LuckyType::Medal1, &Upgrades::CookingMedals, 1, 0},
        {LuckyType::GPMedal2, &Upgrades::CookingMedals, 2, 0},
        {LuckyType::GPMedal5, &Upgrades::CookingMedals, 5, 0},
        {LuckyType::Medal10, &Upgrades::CookingMedals, 10, 0},
        {LuckyType::GPMedal25, &Upgrades::CookingMedals, 25, 0},
        {LuckyType::Medal50, &Upgrades::CookingMedals, 50, 0},
        {LuckyType::GPMedal100, &Upgrades::CookingMedals, 100, 0},
        {LuckyType::GPMedal250, &Upgrades::CookingMedals, 250, 0},
        {LuckyType::ResearchPotion, &Upgrades::ResearchPotions, 1, 0},
        {LuckyType::TrainingPotion, &Upgrades::TrainingPotions, 1, 0},
        {LuckyType::Money1, nullptr, 0, 10000},
        {LuckyType::Money3, nullptr, 0, 30000},
        {LuckyType::Money8, nullptr, 0, 80000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.prize));
        // Resets every counter of the upgrades. Money and the last prize live outside that object
        // and are therefore set on their own below.
        u = Upgrades();
        u.LuckyDraws = 2;
        // Starting above zero shows that the prize is added and not assigned: Money3 has to end at
        // 30007.
        state.Money = 7;
        state.Lucky->LastLuckyDraw = LuckyType::Medal1;
        random->ints = {FirstEntryOf(c.prize)};
        const CDouble before = c.field ? u.*c.field : CDouble(0);

        u.UseLuckyDraw();
        EXPECT_EQ(state.Lucky->LastLuckyDraw, c.prize);
        EXPECT_EQ(u.LuckyDraws, CDouble(1));
        if (c.field) {
            EXPECT_EQ(u.*c.field - before, CDouble(c.gained));
        }
        // Medals from a draw go to two counters, the stock and the one for draws. For any other
        // prize the draw counter has to stay 0.
        const bool medals = c.field == &Upgrades::CookingMedals;
        EXPECT_EQ(u.CookingMedalsFromLuckyDraws, CDouble(medals ? c.gained : 0));
        EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(0)) << "draw medals are not counted as gained";
        EXPECT_EQ(state.Money, CDouble(7 + c.money));
        // The expected text comes from DrawText itself, so this checks that the toast names the
        // right prize and amount, not how it is worded.
        EXPECT_EQ(UiMain::PendingToast, LuckyDraw::DrawText(c.prize, c.money));
    }
}

TEST_F(UpgradesConsumablesTest, MoneyPrizesPayAnHourOfTheOwnedRestaurantsProfit) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Two restaurants that each make 1000 a second on one dish; only the owned one counts.
    for (bool owned : {true, false}) {
        auto area = std::make_shared<Area>();
        // Both restaurants earn the same, so counting the unowned one as well would double the
        // payout and fail the test.
        area->IsPlayerProperty = owned;
        area->Restaurant->IsClosed = false;
        auto dish = std::make_shared<Recipe>();
        dish->SellPrice = 1000;
        dish->TotalSellTimeMs = 1000;
        area->Restaurant->Menu.push_back(dish);
        state.Areas->AllAreas.push_back(area);
    }
    // The first area pushed is the owned one. This relies on the list of areas being empty when
    // the test begins.
    const CDouble perMinute = state.Areas->AllAreas.front()->Restaurant->BalanceMin();
    // One dish at 1000 sold every 1000 ms makes 60000 a minute, less 10 for maintenance: 59990.
    ASSERT_EQ(perMinute, CDouble(60000 - 10)) << "less the maintenance of five places";
    const struct {
        LuckyType prize;
        double factor;
    } cases[] = {{LuckyType::Money1, 1}, {LuckyType::Money3, 3}, {LuckyType::Money8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.prize));
        state.Money = 0;
        u.LuckyDraws = 1;
        state.Lucky->LastLuckyDraw = LuckyType::Medal1;
        random->ints = {FirstEntryOf(c.prize)};
        u.UseLuckyDraw();
        // The factor multiplies an hour's profit: 59990 x 60 = 3599400 for Money1, 10798200 for
        // Money3 and 28795200 for Money8.
        EXPECT_EQ(state.Money, perMinute * 60 * c.factor);
    }
}

TEST_F(UpgradesConsumablesTest, AProfitThatIsNoNumberPaysTheMoneyPrizesFloor) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // An owned restaurant whose dish price is no number (a damaged save): so is its profit.
    auto area = std::make_shared<Area>();
    area->IsPlayerProperty = true;
    area->Restaurant->IsClosed = false;
    auto dish = std::make_shared<Recipe>();
    // NaN passes through sums and products, and every ordering comparison with it is false. A
    // plain "less than the floor" test would therefore let it through to the player's money.
    dish->SellPrice = std::nan("");
    dish->TotalSellTimeMs = 1000;
    area->Restaurant->Menu.push_back(dish);
    state.Areas->AllAreas.push_back(area);
    // Makes sure the bad price really reaches the total; otherwise the cases below would test an
    // ordinary profit.
    ASSERT_TRUE(std::isnan(state.Areas->TotalBalanceMin().Value()));
    const struct {
        LuckyType prize;
        double money;
    } cases[] = {{LuckyType::Money1, 10000}, {LuckyType::Money3, 30000}, {LuckyType::Money8, 80000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.prize));
        state.Money = 7;
        u.LuckyDraws = 1;
        state.Lucky->LastLuckyDraw = LuckyType::Medal1;
        random->ints = {FirstEntryOf(c.prize)};
        u.UseLuckyDraw();
        // Compares the raw doubles, where NaN equals nothing, so a balance spoiled by the profit
        // cannot pass.
        EXPECT_EQ(state.Money.Value(), 7 + c.money);
        EXPECT_EQ(UiMain::PendingToast, LuckyDraw::DrawText(c.prize, c.money));
    }
}

// Each purchase takes the price passed in from the dust, adds to one counter and sets a message.
// The table's cost is both handed to the call and used to fund it.
TEST_F(UpgradesConsumablesTest, TheFairyDustShopGrantsWhatItSells) {
    const struct {
        Consumable item;
        double cost;
        CDouble Upgrades::*field;
        double gained;
        const char* toast;
    } cases[] = {
        {Consumable::CookingMedals25, 140000, &Upgrades::CookingMedals, 25,
         "You received 25 Cooking Medals!"},
        {Consumable::CookingMedals50, 275000, &Upgrades::CookingMedals, 50,
         "You received 50 Cooking Medals!"},
        {Consumable::CookingMedals100, 500000, &Upgrades::CookingMedals, 100,
         "You received 100 Cooking Medals!"},
        {Consumable::CookingMedals250, 1200000, &Upgrades::CookingMedals, 250,
         "You received 250 Cooking Medals!"},
        {Consumable::CookingMedals500, 2000000, &Upgrades::CookingMedals, 500,
         "You received 500 Cooking Medals!"},
        {Consumable::ResearchPotion, 25000, &Upgrades::ResearchPotions, 1,
         "You received one Research Potion!"},
        {Consumable::ResearchPotion10, 225000, &Upgrades::ResearchPotions, 10,
         "You received 10 Research Potions!"},
        {Consumable::TrainingPotion, 25000, &Upgrades::TrainingPotions, 1,
         "You received one Training Potion!"},
        {Consumable::TrainingPotion10, 225000, &Upgrades::TrainingPotions, 10,
         "You received 10 Training Potions!"},
        {Consumable::LuckyDraw, 25000, &Upgrades::LuckyDraws, 1, "You received one Lucky Draw!"},
        {Consumable::LuckyDraw10, 225000, &Upgrades::LuckyDraws, 10, "You received 10 Lucky Draws!"},
        {Consumable::LuckyDraw50, 999999, &Upgrades::LuckyDraws, 50, "You received 50 Lucky Draws!"},
        {Consumable::TokenCheap, 140000, &Upgrades::MagicTokens, 1, "You received one Magic Token!"},
        {Consumable::Token, 285000, &Upgrades::MagicTokens, 1, "You received one Magic Token!"},
        {Consumable::Token3, 750000, &Upgrades::MagicTokens, 3, "You received 3 Magic Tokens!"},
        {Consumable::DailyPack15, 140000, &Upgrades::DailyPacks, 15, "You received 15 Daily Packs!"},
        {Consumable::DailyPack30, 275000, &Upgrades::DailyPacks, 30, "You received 30 Daily Packs!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.item));
        u = Upgrades();
        // The extra 0.5 has to be left over, which shows that exactly the price is taken and the
        // rest is not rounded.
        u.FairyDust = c.cost + 0.5;
        // Shop medals are not rounded either: 0.25 + 25 has to differ from the start by exactly
        // 25.
        u.CookingMedals = 0.25;
        const CDouble before = u.*c.field;
        u.BuyFairyDustItem(c.item, c.cost);
        EXPECT_EQ(u.FairyDust, CDouble(0.5));
        EXPECT_EQ(u.*c.field - before, CDouble(c.gained));
        EXPECT_EQ(UiMain::PendingToast, c.toast);
        EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(0)) << "shop medals are not counted as gained";
        // Token and TokenCheap both grant one token, but only the cheap one marks the limited
        // offer as used.
        EXPECT_EQ(u.HasPurchasedLimitedToken, c.item == Consumable::TokenCheap);
    }

    u = Upgrades();
    // Enough for exactly two items at 140000. The first purchase leaves 140000 and the second
    // brings the dust to 0.
    u.FairyDust = 280000;
    u.BuyFairyDustItem(Consumable::InstantBattle, 140000);
    EXPECT_TRUE(u.HasInstantBattle);
    EXPECT_EQ(
        UiMain::PendingToast,
        "You will now win cooking battles instantly if your stats are at least 10 times as high as your "
        "opponents!");
    u.BuyFairyDustItem(Consumable::FeedAll, 140000);
    EXPECT_TRUE(u.HasFeedAll);
    EXPECT_EQ(u.FairyDust, CDouble(0)) << "exactly the price is enough";
    EXPECT_EQ(UiMain::PendingToast, "You can now feed all your fairies with one button!");
}

TEST_F(UpgradesConsumablesTest, TheFairyDustShopTakesNothingForWhatItDoesNotSell) {
    // One hundredth short of the price: the purchase is refused, and dust and draws both stay as
    // they were.
    u.FairyDust = 24999.99;
    u.BuyFairyDustItem(Consumable::LuckyDraw, 25000);
    EXPECT_EQ(u.FairyDust, CDouble(24999.99));
    EXPECT_EQ(u.LuckyDraws, CDouble(0));

    // Items that grant nothing for dust: nothing is paid.
    u.FairyDust = 1000000;
    for (Consumable item : {Consumable::None, Consumable::StarterPack, static_cast<Consumable>(55)}) {
        SCOPED_TRACE(ToString(item));
        UiMain::PendingToast.clear();
        // The dust held is well above the price, so a refusal here comes from the item. The whole
        // record is compared, so neither a payment nor any other saved change can go unnoticed.
        const std::string before = u.Serialize();
        u.BuyFairyDustItem(item, 140000);
        EXPECT_EQ(u.Serialize(), before);
        EXPECT_EQ(UiMain::PendingToast, "");
    }
}

// The six weekly counters of the statistics, each at its target.
void FinishWeek(Statistics& s) {
    // Copies the targets instead of using fixed numbers, because taking the weekly reward draws
    // new ones.
    s.WeeklyFairyFeeds = s.WeeklyFairyFeedsNeeded;
    s.WeeklyResearchLevels = s.WeeklyResearchLevelsNeeded;
    s.WeeklyRetires = s.WeeklyRetiresNeeded;
    s.WeeklySoldDishes = s.WeeklySoldDishesNeeded;
    s.WeeklyStats = s.WeeklyStatsNeeded;
    s.WeeklyWonDuels = s.WeeklyWonDuelsNeeded;
}

TEST_F(UpgradesConsumablesTest, TheWeeklyRewardNeedsEveryCounterAtItsTarget) {
    Statistics& s = *state.Statistic;
    // Pointers to members let the loop put one counter at a time below its target.
    CDouble Statistics::*counters[] = {&Statistics::WeeklyFairyFeeds, &Statistics::WeeklyResearchLevels,
                                       &Statistics::WeeklyRetires,    &Statistics::WeeklySoldDishes,
                                       &Statistics::WeeklyStats,      &Statistics::WeeklyWonDuels};
    for (auto counter : counters) {
        // All six are filled again in each round, so the counter lowered last time is back at its
        // target and exactly one falls short.
        FinishWeek(s);
        s.*counter = s.*counter - 1;
        EXPECT_FALSE(u.IsWeeklyRewardAvailable(state));
        // An empty text is how the call reports that nothing was granted.
        EXPECT_EQ(u.GetWeeklyReward(state), "");
        EXPECT_FALSE(u.WeeklyRewardObtained);
    }
    FinishWeek(s);
    s.WeeklyWonDuels = s.WeeklyWonDuelsNeeded - 0.001;  // equal at two decimals
    EXPECT_TRUE(u.IsWeeklyRewardAvailable(state));
    // The counters are still at their targets, so the flag alone blocks the reward.
    u.WeeklyRewardObtained = true;
    EXPECT_FALSE(u.IsWeeklyRewardAvailable(state));
}

TEST_F(UpgradesConsumablesTest, TheWeeklyRewardIsTakenOnce) {
    Statistics& s = *state.Statistic;
    FinishWeek(s);
    // Unlike the medals of a daily pack, these are rounded after adding: 0.4 + 10 = 10.4 becomes
    // 10. The total of gained medals receives the plain 10.
    u.CookingMedals = 0.4;
    EXPECT_EQ(u.GetWeeklyReward(state),
              "You received 10 Cooking Medals, 5 Lucky Draws, 1 Research Potion, and 1 Training Potion!");
    EXPECT_TRUE(u.WeeklyRewardObtained);
    EXPECT_EQ(u.CookingMedals, CDouble(10)) << "added as a medal reward, then rounded";
    EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(10));
    EXPECT_EQ(u.LuckyDraws, CDouble(5));
    EXPECT_EQ(u.ResearchPotions, CDouble(1));
    EXPECT_EQ(u.TrainingPotions, CDouble(1));
    EXPECT_EQ(s.WeeklyQuestsFinished, CDouble(1));
    // Taking the reward also starts the counters over, so the progress just rewarded cannot count
    // towards the new targets.
    for (const CDouble& counter : {s.WeeklyFairyFeeds, s.WeeklyResearchLevels, s.WeeklyRetires,
                                   s.WeeklySoldDishes, s.WeeklyStats, s.WeeklyWonDuels}) {
        EXPECT_EQ(counter, CDouble(0));
    }
    // New targets, drawn in their ranges.
    EXPECT_GE(s.WeeklyWonDuelsNeeded, CDouble(10));
    // The upper end is exclusive: the target may be 10 but must stay below 20.
    EXPECT_LT(s.WeeklyWonDuelsNeeded, CDouble(20));

    // Taken this week: not again, even with every counter at its target once more.
    FinishWeek(s);
    // FinishWeek met the new targets, so WeeklyRewardObtained is what refuses this call, and
    // neither the draws nor the count of finished quests rise again.
    EXPECT_EQ(u.GetWeeklyReward(state), "");
    EXPECT_EQ(u.LuckyDraws, CDouble(5));
    EXPECT_EQ(s.WeeklyQuestsFinished, CDouble(1));
}

}  // namespace
