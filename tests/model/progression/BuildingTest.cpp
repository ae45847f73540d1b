#include "model/progression/Building.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/ScopedGame.h"

namespace {

TEST(BuildingTest, InitialListHoldsTheSevenBuildingsNamedInWords) {
    const char* names[] = {
        "Boxing Center",        "Dojo", "Museum", "Rain Forest", "Spice Testing Center", "Library",
        "Ninja Training Center"};
    auto buildings = Building::Initial();
    ASSERT_EQ(buildings.size(), 7u);
    for (size_t i = 0; i < buildings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<size_t>(buildings[i]->Type), i);
        EXPECT_EQ(buildings[i]->Name, names[i]);
        EXPECT_EQ(buildings[i]->ToString(), names[i]);
        EXPECT_EQ(buildings[i]->Level, CDouble(0));
        EXPECT_FALSE(buildings[i]->Description.empty());
    }
    EXPECT_EQ(buildings[3]->Description.back(), ' ');  // the rain forest's text ends with a blank
}

TEST(BuildingTest, RecordRoundTripsAndRebuildsNameAndDescription) {
    Building building;
    building.Type = Buildings::SpiceTestingCenter;
    building.Level = 20;
    std::string record = building.Serialize();
    EXPECT_EQ(RecordBody(record), "4;20;");

    Building read(record);
    EXPECT_EQ(read.Type, Buildings::SpiceTestingCenter);
    EXPECT_EQ(read.Level, CDouble(20));
    EXPECT_EQ(read.Name, "Spice Testing Center");
    EXPECT_EQ(read.Description.substr(0, 20), "This is just a huge ");
    EXPECT_EQ(read.Serialize(), record);

    Building empty(RecordOf(""));
    EXPECT_EQ(empty.Type, Buildings::BoxingCenter);
    EXPECT_EQ(empty.Name, "Boxing Center");
}

TEST(BuildingTest, MultiplierAndBoostFollowTheLevel) {
    Building building;
    EXPECT_EQ(building.Multiplier(), CDouble(1));
    EXPECT_EQ(building.Boost(), CDouble(0));
    building.Level = 20;
    EXPECT_EQ(building.Multiplier(), CDouble(2));
    EXPECT_EQ(building.Boost(), CDouble(100));
}

TEST(BuildingTest, LevelUpCostGrowsWithEachLevelAndTheTargetsBand) {
    struct Case {
        double level, levels, cost;
    };
    const Case cases[] = {
        {0, 1, 5000},  // the first level costs 5000, not 0
        {1, 1, 5000},
        {2, 1, 10000},
        {10, 1, 50000},
        {0, 10, 230000},                      // 5000 + 5000 x (1 + 2 + ... + 9)
        {999, 1, 999 * 5000.0},               // a target of 1000 is not above 1000
        {1000, 1, 1000 * 5000.0 * 5},         // above 1000: x5
        {995, 10, 9995 * 5000.0 * 5},         // the band of the target prices the whole purchase
        {10000, 1, 10000 * 5000.0 * 5 * 10},  // above 10000: x10 more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CDouble(c.level).ToString() + " + " + CDouble(c.levels).ToString());
        Building building;
        building.Level = c.level;
        EXPECT_EQ(building.LevelUpCost(c.levels), CDouble(c.cost));
        EXPECT_EQ(building.GetUpgradeLevels(c.levels), CDouble(c.levels));
    }
    // Above 10^9 every band applies. The triangular numbers lose digits this high, hence the ratio.
    Building top;
    top.Level = 1e9;
    EXPECT_NEAR(top.LevelUpCost(1).Value() / (1e9 * 5000 * 5 * 10 * 15 * 20 * 25 * 30 * 40), 1, 1e-6);
}

// The levels' sum n x (2L + n - 1) / 2 is the difference of the triangle numbers up to the target and up
// to the level, less n, which the price was once computed as: wherever that was exact in doubles, the
// price is the same to the last bit.
TEST(BuildingTest, LevelUpCostIsTheTriangleNumbersPriceWhereverThatWasExact) {
    auto triangles = [](double fromLevel, double levels) {
        const CDouble level = fromLevel;
        const CDouble target = level + CDouble(levels);
        CDouble cost = (target * (target + CDouble(1)) / CDouble(2) -
                        level * (level + CDouble(1)) / CDouble(2) - CDouble(levels)) *
                       CDouble(5000);
        if (level == CDouble(0)) cost += CDouble(5000);
        const double bands[][2] = {{1e3, 5},  {1e4, 10}, {1e5, 15}, {1e6, 20},
                                   {1e7, 25}, {1e8, 30}, {1e9, 40}};
        for (const auto& band : bands) {
            if (target > CDouble(band[0])) cost *= CDouble(band[1]);
        }
        return cost.Value();
    };
    std::vector<double> values;
    for (int i = 0; i <= 300; ++i)
        values.push_back(i);
    for (double big : {999.0, 1000.0, 1001.0, 9999.0, 10001.0, 123456.0, 999999.0, 1000001.0, 9999999.0,
                       1e7 + 1, 3e7, 9e7})
        values.push_back(big);
    int compared = 0;
    for (double level : values) {
        for (double levels : values) {
            // Exact while the larger triangle number's product lies below 2^53.
            const double target = level + levels;
            if (levels < 1 || target * (target + 1) >= 9007199254740992.0) continue;
            Building building;
            building.Level = level;
            ASSERT_EQ(building.LevelUpCost(levels).Value(), triangles(level, levels))
                << level << " + " << levels;
            ++compared;
        }
    }
    EXPECT_GT(compared, 90000);
}

TEST(BuildingTest, UpgradeBuysWhatTheMoneyCovers) {
    ScopedGame game;
    App::BuyCostMulti = 2;
    GameState state;
    Building building;
    building.Level = 10;
    EXPECT_EQ(building.LevelUpCost(1), CDouble(100000));

    state.Money = 99999;
    EXPECT_EQ(building.Upgrade(state, 1), CDouble(0));
    EXPECT_EQ(state.Money, CDouble(99999));
    EXPECT_EQ(building.Level, CDouble(10));

    state.Money = 100000 + 110000;  // exactly two levels
    EXPECT_EQ(building.Upgrade(state, 2), CDouble(2));
    EXPECT_EQ(state.Money, CDouble(0));
    EXPECT_EQ(building.Level, CDouble(12));
}

TEST(BuildingTest, UpgradeRefusesCountsBelowOne) {
    // Such counts cost nothing or less than nothing: they would pay the player and take levels away,
    // or take the first level's 5000 for no level.
    struct Case {
        double level, levels;
    };
    const Case cases[] = {{5, -1}, {0, -3}, {0, 0}, {5, 0}, {5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CDouble(c.level).ToString() + " + " + CDouble(c.levels).ToString());
        GameState state;
        state.Money = 1000000;
        Building building;
        building.Level = c.level;
        EXPECT_EQ(building.Upgrade(state, c.levels), CDouble(0));
        EXPECT_EQ(state.Money, CDouble(1000000));
        EXPECT_EQ(building.Level, CDouble(c.level));
    }
}

}  // namespace
