// Every price the game asks, at every level and count its numbers can hold: above 0, never lower for a
// higher level or a larger count, and a purchase never leaves the buyer with more than before. A late game
// reaches levels where sums of large terms cancel in doubles, and every sum stops at the largest double.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/UpgradeType.h"
#include "model/progression/Upgrades.h"
#include "tests/support/ScopedGame.h"

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
const std::vector<double> kLevels = {0,    1,    2,    10,   999,  1000,  1e4,   1e6,   1e9,     1e12,
                                     1e15, 1e16, 1e17, 1e20, 1e50, 1e100, 1e200, 1e300, kLargest};
const std::vector<double> kCounts = {1, 2, 10, 1000, 1e6, 1e9, 1e12};

// The price of `count` more of a thing that stands at `level`.
struct PriceCurve {
    std::string name;
    std::function<CDouble(double level, double count)> price;
    std::vector<double> levels = kLevels;
    std::vector<double> counts = kCounts;
};

class PricesTest : public testing::Test {
protected:
    std::vector<PriceCurve> Curves() {
        std::vector<PriceCurve> curves;
        curves.push_back({"training building", [](double level, double count) {
                              Building building;
                              building.Level = level;
                              return building.LevelUpCost(count);
                          }});
        const struct {
            const char* name;
            CDouble Area::*building;
            CDouble (Area::*cost)(const CDouble&) const;
        } kinds[] = {
            {"population building 1", &Area::PopulationBuilding1, &Area::PopulationBuilding1Cost},
            {"population building 2", &Area::PopulationBuilding2, &Area::PopulationBuilding2Cost},
            {"population building 3", &Area::PopulationBuilding3, &Area::PopulationBuilding3Cost},
            {"income building 1", &Area::IncomeBuilding1, &Area::IncomeBuilding1Cost},
            {"income building 2", &Area::IncomeBuilding2, &Area::IncomeBuilding2Cost},
            {"income building 3", &Area::IncomeBuilding3, &Area::IncomeBuilding3Cost},
            {"ultimate building", &Area::UltimateBuilding, &Area::UltimateBuildingCost},
        };
        for (const auto& kind : kinds) {
            curves.push_back({kind.name, [kind](double level, double count) {
                                  Area area;
                                  area.*kind.building = level;
                                  return (area.*kind.cost)(count);
                              }});
        }
        // The interior goes up to level 50 and the staff places up to 10: a count takes it no higher.
        curves.push_back({"restaurant interior",
                          [](double level, double count) {
                              Restaurant restaurant;
                              restaurant.InteriorLevel = level;
                              return restaurant.InteriorUpgradeCost(level + count);
                          },
                          {0, 1, 2, 10, 25, 40},
                          {1, 2, 10}});
        curves.push_back({"staff places",
                          [](double level, double count) {
                              Restaurant restaurant;
                              restaurant.PersonalSpace = level;
                              return restaurant.SpaceUpgradeCost(level + count);
                          },
                          {5, 6, 7, 8},
                          {1, 2}});
        // The shop prices by the value an upgrade has reached, each from its least value; the count is
        // the step the shop offers.
        const struct {
            UpgradeType type;
            CDouble Upgrades::*value;
            double least;
        } upgrades[] = {
            {UpgradeType::MaxIngredients, &Upgrades::MaxIngredients, 4},
            {UpgradeType::MaxIngredientQuality, &Upgrades::MaxIngredientQuality, 20},
            {UpgradeType::MaxIngredientFreshness, &Upgrades::MaxIngredientFreshness, 20},
            {UpgradeType::MaxRecipesInMenu, &Upgrades::MaxRecipesInMenu, 4},
            {UpgradeType::MaxConcurrentResearches, &Upgrades::MaxConcurrentResearches, 1},
            {UpgradeType::SecretForRecipes, &Upgrades::SecretForRecipes, 1},
            {UpgradeType::DoublePrice, &Upgrades::PriceMultiplierMax, 1},
            {UpgradeType::SecretsDividerBonus, &Upgrades::SecretsDividerBonus, 0},
        };
        for (const auto& upgrade : upgrades) {
            curves.push_back({"shop: " + ToString(upgrade.type),
                              [upgrade](double level, double) {
                                  Upgrades store;
                                  store.*upgrade.value = std::max(level, upgrade.least);
                                  return store.GetUpgradeCost(upgrade.type, 1);
                              },
                              kLevels,
                              {1}});
        }
        // Research is paid by the second it runs: the money of a whole level, and of `count` ms of it.
        curves.push_back({"research level",
                          [this](double level, double) { return ResearchAt(level).CostTotal(); },
                          kLevels,
                          {1}});
        curves.push_back({"research time", [this](double level, double count) {
                              return ResearchAt(level).Cost * CDouble(count) / CDouble(1000);
                          }});
        // Staff cost their salary, which grows with their stats from the first point on. (A waiter's two
        // salary rules meet at 670000 with a small step down: the game pays them so.)
        const std::vector<double> stats(kLevels.begin() + 1, kLevels.end());
        curves.push_back({"staff cook",
                          [](double level, double) {
                              Cook cook;
                              cook.Speed = level;
                              return cook.Salary();
                          },
                          stats,
                          {1}});
        curves.push_back({"waiter",
                          [](double level, double) {
                              Waiter waiter;
                              waiter.Speed = level;
                              return waiter.Salary();
                          },
                          stats,
                          {1}});
        return curves;
    }

    Research ResearchAt(double level) {
        Research research;
        research.Level = level;
        research.Init(state, 100, 25000, 1);
        return research;
    }

    ScopedGame game;
    GameState& state = *App::State;
};

TEST_F(PricesTest, EveryPriceIsPositiveAndNeverFallsAsTheLevelOrTheCountRises) {
    for (const PriceCurve& curve : Curves()) {
        SCOPED_TRACE(curve.name);
        for (size_t c = 0; c < curve.counts.size(); ++c) {
            for (size_t l = 0; l < curve.levels.size(); ++l) {
                const double level = curve.levels[l];
                const double count = curve.counts[c];
                SCOPED_TRACE(testing::Message() << count << " more at level " << level);
                const double price = curve.price(level, count).Value();
                EXPECT_GT(price, 0);
                if (l > 0) {
                    EXPECT_GE(price, curve.price(curve.levels[l - 1], count).Value()) << "a lower level";
                }
                if (c > 0) {
                    EXPECT_GE(price, curve.price(level, curve.counts[c - 1]).Value()) << "a smaller count";
                }
            }
        }
    }
}

// A purchase takes its price, so the money after it is never above the money before.
TEST_F(PricesTest, APurchaseNeverLeavesMoreMoneyThanBefore) {
    const double moneys[] = {0, 5000, 1e20, 1e300, kLargest};
    for (double level : kLevels) {
        for (double count : kCounts) {
            for (double money : moneys) {
                SCOPED_TRACE(testing::Message() << count << " more at level " << level << " with " << money);
                Building building;
                building.Level = level;
                state.Money = money;
                const CDouble bought = building.Upgrade(state, count);
                EXPECT_LE(state.Money.Value(), money) << "training building";
                EXPECT_EQ(building.Level.Value(), bought == CDouble(0) ? level : level + count);

                Upgrades store;
                store.CookingMedals = money;
                store.MaxIngredients = std::max(level, 4.0);
                store.Upgrade(UpgradeType::MaxIngredients, 1);
                EXPECT_LE(store.CookingMedals.Value(), money) << "shop";

                Research research = ResearchAt(level);
                research.IsActive = true;
                state.Money = money;
                research.UpdateProgress(count, state, nullptr, "Tested", "");
                EXPECT_LE(state.Money.Value(), money) << "research";
            }
        }
    }
}

}  // namespace
