// The restaurant hub's statistics tab and the mascot choice over the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cooking/Recipe.h"
#include "model/progression/Fairy.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// A game with two restaurants and the first two fairies unlocked, the first one the mascot of area
// `mascotIn` (0 for none).
std::shared_ptr<GameState> WithFairies(int mascotIn) {
    // Two restaurants are needed so that the mascot can start in one and be moved to the other.
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    state->Fairies[0]->IsUnlocked = true;
    state->Fairies[1]->IsUnlocked = true;
    // Area numbers count from 1 here, leaving 0 free to mean that the fairy serves nowhere.
    state->Fairies[0]->MascotInArea = mascotIn;
    // Init turns the area number into the restaurant's FairyMascot, so it has to follow the
    // assignment.
    state->Init();
    return state;
}

::testing::AssertionResult Choose(RestaurantScene& s, size_t row) {
    // Opens the dialog anew on each call and picks the row counted from 0. A failed step returns
    // its own result, so the caller's assertion reports what went wrong.
    if (::testing::AssertionResult opened = s.Click(StatsArea + "/BtnSetMascot"); !opened) return opened;
    NodeRef line = s.Row(MascotRows, row);
    // A missing row becomes a readable failure here and is not used as a node.
    if (!line) return ::testing::AssertionFailure() << "no mascot row " << row;
    return s.Click(line->Find("BtnSelect"));
}

}  // namespace

TEST(AreaRestStats, TheFiguresShowTheRestaurantsValuesAndFollowItEveryHalfSecond) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    Restaurant& r = s.RestaurantAt(0);
    // The values change after the tab has opened, so they can reach the screen only through its
    // periodic refresh. The run of 0.6 s below is just longer than the half second between two
    // refreshes.
    r.DishesSold = 1234;
    r.Happiness = 56.7;
    r.FoodQuality = 42;
    r.WaitingTime = 65432.9;
    r.DishCombiMulti = 1.2;
    r.IngredientsMulti = 1.05;
    r.Revenue = 98765.4;
    r.CostIngredients = 1000;
    r.CostStaff = 2000;
    r.CostMaintenance = 3000;
    s.kit.RunFor(0.6);
    // The figures check rounding and derived values: 56.7 shows as 57, 65432.9 ms as 65 full
    // seconds or 01:05, the two multipliers as 1.2 * 1.05 = 1.26, and the balance as 98,765.4 less
    // costs of 6,000, which is 92,765.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DishesSoldValue", "1,234"},
        {"RevMinValue", r.RevenueMin().DollarText()},
        {"BalanceMinValue", r.BalanceMin().DollarText()},
        {"HappinessValue", "57"},
        {"FoodQualityValue", "42"},
        {"WaitingTimeValue", "01:05 min"},
        {"DishCombiMultiValue", "1.26"},
        {"BalanceValue", "$ 92,765"},
        {"RevenueValue", "$ 98,765"},
        {"IngredientsValue", "$ 1,000"},
        {"StaffValue", "$ 2,000"},
        {"MaintenanceValue", "$ 3,000"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(RestaurantScene::TextIn(s.Find(StatsArea), name), value) << name;
}

TEST(AreaRestStats, TheLabelsExplainTheFiguresWithTodaysSalariesAndMaintenance) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    const Restaurant& r = s.RestaurantAt(0);
    // Each figure's row is called "Row" plus the figure's name and holds a label of that same
    // name, so the name appears twice in every path below.
    const std::string base = StatsArea + "/Row";
    EXPECT_EQ(s.TooltipAt(base + "DishesSold/DishesSold"),
              "Dishes Sold | How many dishes this restaurant sold in total.");
    EXPECT_EQ(s.TooltipAt(base + "BalanceMin/BalanceMin"),
              "Balance / min | How much money this restaurant will earn you in one minute with the "
              "ingredient cost, "
              "staff wages, and maintenance substracted.");
    // The amount per minute comes from the model, so the test stays right when salaries or staff
    // change.
    EXPECT_EQ(s.TooltipAt(base + "Staff/Staff"),
              "Staff | How much money you spent for your staff in total. Currently you are spending " +
                  r.StaffSalary().DollarText() + " every minute.");
    EXPECT_EQ(
        s.TooltipAt(base + "Maintenance/Maintenance"),
        "Maintenance | How much money you spent for the maintenance of this restaurant in total.\nThis also "
        "includes advertising. \nCurrently you are spending " +
            r.Maintenance().DollarText() + " every minute.");
}

TEST(AreaRestStats, TheMascotButtonShowsOnceAFairyIsUnlocked) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    // In the default game no fairy is unlocked, and a choice without candidates is not offered.
    EXPECT_FALSE(s.Active(StatsArea + "/BtnSetMascot"));
    // The fourth fairy is unlocked on purpose: finding it in row 0 below shows that the locked
    // ones before it are skipped and leave no gaps.
    s.State().Fairies[3]->IsUnlocked = true;
    // The tab is shown again after the unlocking, because the button's visibility is decided when
    // the tab is set up.
    AreaRestStats::Show();
    s.kit.Frame();
    EXPECT_TRUE(s.Active(StatsArea + "/BtnSetMascot"));
    ASSERT_TRUE(s.Click(StatsArea + "/BtnSetMascot"));
    ASSERT_EQ(s.Rows(MascotRows).size(), 1u) << "only unlocked fairies";
    EXPECT_EQ(RestaurantScene::TextIn(s.Row(MascotRows, 0), "Text"), s.State().Fairies[3]->Name);
}

TEST(AreaRestStats, AChosenMascotRaisesThePricesHereAndTheHubShowsIt) {
    RestaurantScene s(WithFairies(0));
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    Restaurant& here = s.RestaurantAt(0);
    // A copy of the price, so it keeps the value from before the mascot came.
    const CDouble plain = here.Menu.front()->SellPrice;
    std::shared_ptr<Fairy> fairy = s.State().Fairies[0];
    ASSERT_TRUE(Choose(s, 0));
    EXPECT_FALSE(s.Active(MascotDialog));
    // The link is kept on both sides, as the restaurant's FairyMascot and as the fairy's
    // MascotInArea, and the two have to agree after every choice.
    EXPECT_EQ(here.FairyMascot, fairy);
    EXPECT_EQ(fairy->MascotInArea, 1);
    EXPECT_GT(here.Menu.front()->SellPrice, plain);
    EXPECT_TRUE(s.Active(HubArea + "/Header/Fairy"));
    EXPECT_EQ(s.TooltipAt(HubArea + "/Header/Fairy"), "Mascot | Your " + fairy->Name +
                                                          " is a mascot in this restaurant. It increases the "
                                                          "price by 25% without decreasing the sell speed.");

    // Chosen again it stays, and nothing else changes.
    const CDouble boosted = here.Menu.front()->SellPrice;
    // Choosing the same fairy twice must not raise the price on top of the raised price.
    ASSERT_TRUE(Choose(s, 0));
    EXPECT_EQ(here.FairyMascot, fairy);
    EXPECT_EQ(fairy->MascotInArea, 1);
    EXPECT_EQ(here.Menu.front()->SellPrice, boosted);

    // Another fairy takes the place; the first one serves nowhere.
    ASSERT_TRUE(Choose(s, 1));
    // A restaurant has one mascot, so the newcomer replaces the first fairy, whose area number
    // falls back to 0.
    EXPECT_EQ(here.FairyMascot, s.State().Fairies[1]);
    EXPECT_EQ(fairy->MascotInArea, 0);
    EXPECT_EQ(s.State().Fairies[1]->MascotInArea, 1);
}

TEST(AreaRestStats, AMascotMovedAwayLeavesItsOldRestaurantAtItsPlainPricesAtOnce) {
    RestaurantScene s(WithFairies(2));
    Restaurant& there = s.RestaurantAt(1);
    // Confirms the starting point: the mascot is linked to the second restaurant, so its price
    // below includes the bonus.
    ASSERT_EQ(there.FairyMascot, s.State().Fairies[0]);
    const CDouble boosted = there.Menu.front()->SellPrice;
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    ASSERT_TRUE(Choose(s, 0));
    EXPECT_EQ(s.RestaurantAt(0).FairyMascot, s.State().Fairies[0]);
    // One fairy serves one restaurant, so choosing it for the first must also clear the link in
    // the second, whose hub is not even open.
    EXPECT_FALSE(there.FairyMascot);
    const CDouble afterMove = there.Menu.front()->SellPrice;
    EXPECT_LT(afterMove, boosted) << "the prices drop with the mascot, not 30 s later";
    // Calculates the prices again without the mascot. Had the move left an old price behind, this
    // call would change it and the next check would fail.
    there.SetPriceVariables(s.AreaAt(1), s.State());
    EXPECT_EQ(there.Menu.front()->SellPrice, afterMove) << "they are the plain prices already";

    // The other restaurant's hub shows no mascot at its next rebuild.
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    EXPECT_FALSE(s.Active(HubArea + "/Header/Fairy"));
}

TEST(AreaRestStats, NoneTakesTheMascotAwayAndWithoutOneOnlyClosesTheDialog) {
    RestaurantScene s(WithFairies(1));
    ASSERT_TRUE(s.OpenHub(0, "BtnStats"));
    Restaurant& here = s.RestaurantAt(0);
    // The price still includes the bonus here, so removing the mascot has to bring it below this
    // value.
    const CDouble boosted = here.Menu.front()->SellPrice;
    ASSERT_TRUE(s.Click(StatsArea + "/BtnSetMascot"));
    ASSERT_TRUE(s.Click(MascotDialog + "/Panel/BtnNone"));
    EXPECT_FALSE(s.Active(MascotDialog));
    EXPECT_FALSE(here.FairyMascot);
    // Both sides of the link are cleared, otherwise the fairy would still count as serving in area
    // 1.
    EXPECT_EQ(s.State().Fairies[0]->MascotInArea, 0);
    EXPECT_LT(here.Menu.front()->SellPrice, boosted);
    EXPECT_FALSE(s.Active(HubArea + "/Header/Fairy"));

    // Now there is no mascot left to remove, and the same button must still close the dialog.
    // BtnBack afterwards closes it without any choice.
    ASSERT_TRUE(s.Click(StatsArea + "/BtnSetMascot"));
    ASSERT_TRUE(s.Click(MascotDialog + "/Panel/BtnNone"));
    EXPECT_FALSE(s.Active(MascotDialog));
    ASSERT_TRUE(s.Click(StatsArea + "/BtnSetMascot"));
    ASSERT_TRUE(s.Click(MascotDialog + "/Panel/BtnBack"));
    EXPECT_FALSE(s.Active(MascotDialog));
}
