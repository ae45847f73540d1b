#include "model/progression/UltimateChefBattle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Upgrades.h"
#include "tests/model/progression/DuelFixtures.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiMain.h"

namespace {

// A contest against the Dizuvazi Rare in a game that owns one area of `population` people with a
// restaurant of happiness 100000. Every line-up entry cooks a plain portion of quality 60 (total
// quality 16, taste 10, no pairings) with a cook of 10 million total stats and two waiters of one
// million; the player's cook has no stats, so the management adds nothing (100 %).
struct Contest {
    explicit Contest(double population = 5e9) {
        App::State->Player->SetName("Tester");
        App::State->Player->IsPlayer = true;
        auto area = std::make_shared<Area>();
        area->IsPlayerProperty = true;
        area->PopulationBuilding3 = population / 2000;
        area->Restaurant->Happiness = 100000;
        App::State->Areas->AllAreas = {area};
        App::State->UltimateChefDifficulty = 1;
        App::State->Statistic->StrongestUlimateChef = 0;
        contest.Init(*App::State, true);
    }

    std::shared_ptr<CookDish> Entry(const std::string& cookName, Themes theme,
                                    Themes dishTheme = Themes::Rice) {
        auto entry = std::make_shared<CookDish>();
        entry->Theme = theme;
        entry->Dish = PlainDish(cookName + "'s dish", dishTheme, {PlainPortion(Ingredients::Rice, 100, 1)});
        entry->Cook = EvenCook(cookName, 1e7 / 7);
        entry->Waiter1 = std::make_shared<Waiter>();
        entry->Waiter1->Speed = 1e6;
        entry->Waiter2 = std::make_shared<Waiter>();
        entry->Waiter2->Speed = 1e6;
        contest.PlayerStaff.push_back(entry);
        return entry;
    }

    ScopedGame game;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
    UltimateChefBattle contest;
};

TEST(UltimateChefBattleTest, EachEntrySellsByTheLineUpAveragesDividedByThirteen) {
    Contest c;
    c.Entry("Ann", Themes::Rice);
    // The player's own entry sells nothing and counts nowhere, yet the averages divide by 13.
    auto own = c.Entry("Tester", Themes::None);
    own->Cook = App::State->Player;
    c.Entry("Bob", Themes::Rice);
    c.random->floats = {1.0f, 1.1f, 0.9f};
    EXPECT_FALSE(c.contest.CalculateResult(*App::State));

    EXPECT_EQ(c.contest.CPUSales, CDouble(500));
    // s = 5e9 / 5e6 x 1 x Q x 20 / 1000 x 0.6 x 0.5 x 100 / 2000 x 1 x 1 x 1 x the draw, + 1, with
    // Q = (16 + 16) / 13: 0.3 x Q x the draw + 1. The entries sell from the last to the first.
    const double q = 32.0 / 13.0;
    const double bob = 0.3 * q * 1.1 + 1;
    const double ann = 0.3 * q * static_cast<double>(0.9f) + 1;
    EXPECT_NEAR(c.contest.PlayerSales.Value(), bob + ann, 1e-6);
    EXPECT_EQ(c.contest.BattleLog,
              "Tester managed the battle and increased the sales of all your dishes by 100%\n"
              "Bob sold 2 dishes of Bob's dish\nAnn sold 2 dishes of Ann's dish\n");
    EXPECT_EQ(UiMain::ToastText, "You lost against Dizuvazi Rare V1...");
    EXPECT_EQ(App::State->UltimateChefDifficulty, CDouble(1));
}

TEST(UltimateChefBattleTest, AnEntryServingAThemeItsDishLacksSellsAFifth) {
    struct Case {
        Themes entryTheme;
        Themes dishTheme;
        Themes secondary;
        double share;
    };
    const Case cases[] = {{Themes::Rice, Themes::Rice, Themes::None, 1},
                          {Themes::None, Themes::Fish, Themes::None, 1},
                          {Themes::Fish, Themes::Rice, Themes::Fish, 1},
                          {Themes::Fish, Themes::Rice, Themes::Meat, 0.2}};
    for (const Case& k : cases) {
        // Without people the formula gives nothing and the entry sells the 1 that is always added.
        Contest c(0);
        c.Entry("Ann", k.entryTheme, k.dishTheme)->Dish->ThemeSecondary = k.secondary;
        c.contest.CalculateResult(*App::State);
        EXPECT_NEAR(c.contest.PlayerSales.Value(), k.share, 1e-12) << ToString(k.entryTheme);
    }
}

TEST(UltimateChefBattleTest, EqualSalesLoseAndOneMoreDishWins) {
    for (int entries : {100, 101}) {
        // At difficulty 0 the Dizuvazi Rare sells 100; every entry sells exactly 1.
        Contest c(0);
        App::State->UltimateChefDifficulty = 0;
        for (int i = 0; i < entries; ++i)
            c.Entry("Cook " + std::to_string(i), Themes::Rice);
        c.random->floats = {1.0f};
        const bool won = c.contest.CalculateResult(*App::State);
        EXPECT_EQ(c.contest.PlayerSales, CDouble(entries));
        EXPECT_EQ(c.contest.CPUSales, CDouble(100));
        EXPECT_EQ(won, entries == 101);
    }
}

TEST(UltimateChefBattleTest, AWinRaisesTheDifficultyPaysAMedalAndImprovesEveryDish) {
    Contest c(5e11);
    for (int i = 0; i < 12; ++i)
        c.Entry("Cook " + std::to_string(i), Themes::Rice);
    auto own = c.Entry("Tester", Themes::None);
    own->Cook = App::State->Player;
    App::State->Player->Speed = 33554432;  // 32 to the power 5: the management adds 32 %
    const CDouble medals = App::State->Upgrades->CookingMedals;
    ASSERT_TRUE(c.contest.CalculateResult(*App::State));
    EXPECT_EQ(c.contest.BattleLog.substr(0, c.contest.BattleLog.find('\n')),
              "Tester managed the battle and increased the sales of all your dishes by 132%");
    EXPECT_EQ(App::State->UltimateChefDifficulty, CDouble(2));
    EXPECT_EQ(App::State->Statistic->StrongestUlimateChef, CDouble(1));
    EXPECT_EQ(App::State->Upgrades->CookingMedals, medals + CDouble(1));
    for (const auto& entry : c.contest.PlayerStaff) {
        EXPECT_EQ(entry->Dish->TasteBonus, CDouble(0.1));
        EXPECT_EQ(entry->Dish->CombiBonus, CDouble(1));
    }

    // The next contest at difficulty 2 clears the log and the sales first; the record stays.
    c.contest.Init(*App::State, false);
    EXPECT_EQ(c.contest.BattleLog, "");
    EXPECT_EQ(c.contest.PlayerSales, CDouble(0));
    EXPECT_EQ(c.contest.PlayerStaff.size(), 13u);
    App::State->Statistic->StrongestUlimateChef = 5;
    c.contest.CalculateResult(*App::State);
    EXPECT_EQ(App::State->Statistic->StrongestUlimateChef, CDouble(5));
}

TEST(UltimateChefBattleTest, AnEntryWithoutItsDishCookOrWaiterIsLeftOut) {
    Contest c(0);
    c.Entry("Ann", Themes::Rice);
    c.Entry("No dish", Themes::Rice)->Dish = nullptr;
    c.Entry("No cook", Themes::Rice)->Cook = nullptr;
    c.Entry("No first waiter", Themes::Rice)->Waiter1 = nullptr;
    auto noSecond = c.Entry("No second waiter", Themes::Rice);
    noSecond->Waiter2 = nullptr;
    c.contest.PlayerStaff.push_back(nullptr);
    App::State->UltimateChefDifficulty = -3;  // sells less than one dish
    EXPECT_TRUE(c.contest.CalculateResult(*App::State));
    EXPECT_EQ(c.contest.PlayerSales, CDouble(1));
    EXPECT_EQ(c.contest.BattleLog.find("No "), std::string::npos);
    EXPECT_EQ(noSecond->Dish->TasteBonus, CDouble(0));
    EXPECT_EQ(c.contest.PlayerStaff.front()->Dish->TasteBonus, CDouble(0.1));
}

}  // namespace
