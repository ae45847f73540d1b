/*
 * Checks how an area turns its building counts into income, population, prices and flavour texts,
 * and how it shortens a name read from a save. The tests set the counts directly on a fresh Area,
 * while the building multiplier lives in the running game that the fixture holds, so it has to be
 * set before a value is read. Income and population grow with that multiplier, prices with its
 * square, and the flavour texts follow from the resulting income and population. Prices are
 * checked first through the static GetCost, then through the cost method of each kind.
 */
#include "model/cooking/Area.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"
#include "model/progression/Upgrades.h"
#include "tests/support/ScopedGame.h"

namespace {

// The buildings, income and population read the running game's building upgrade.
class AreaTest : public testing::Test {
protected:
    // Writes through App::State, so it needs the fixture's game to be alive; areas created before
    // the call read the new value too.
    void SetBuildingMulti(double multi) { App::State->Upgrades->BuildingMulti = multi; }

    // gtest builds a new fixture for each test, so this is constructed before the test body runs
    // and destroyed after it.
    ScopedGame game;
};

// The rows fix the weights: 20, 200 and 2000 people and 10, 50 and 150 income for the three kinds
// of each, and 5000 people and 250 income for an ultimate building. Three of the first income
// building and one ultimate give 3 x 10 + 250 = 280, and at multiplier 2.5 they give 700.
TEST_F(AreaTest, IncomeAndPopulationWeighEachBuildingAndTheUpgrade) {
    // The row with counts 2 to 8 gives every building a different count, so two swapped weights
    // would change a sum.
    const struct {
        double population1, population2, population3, income1, income2, income3, ultimate, multi;
        double income, population;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 1, 0, 0},         {0, 0, 0, 3, 0, 0, 1, 1, 280, 5000},
        {1, 0, 0, 0, 0, 0, 0, 1, 0, 20},        {0, 1, 0, 0, 1, 0, 0, 1, 50, 200},
        {0, 0, 1, 0, 0, 1, 0, 1, 150, 2000},    {2, 3, 4, 5, 6, 7, 8, 1, 3400, 48640},
        {0, 0, 0, 3, 0, 0, 1, 2.5, 700, 12500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "income " << c.income << ", population " << c.population);
        SetBuildingMulti(c.multi);
        Area area;
        area.PopulationBuilding1 = c.population1;
        area.PopulationBuilding2 = c.population2;
        area.PopulationBuilding3 = c.population3;
        area.IncomeBuilding1 = c.income1;
        area.IncomeBuilding2 = c.income2;
        area.IncomeBuilding3 = c.income3;
        area.UltimateBuilding = c.ultimate;
        EXPECT_EQ(area.Income(), c.income);
        EXPECT_EQ(area.Population(), c.population);
    }
}

// Two buildings at 50 each earn 100. The income multiplier of 3 must show up in IncomeInflated
// alone, giving 300, and leave Income as it was.
TEST_F(AreaTest, InflatedIncomeIsWhatThePlayerSees) {
    Area area;
    area.IncomeBuilding2 = 2;
    App::IncomeMulti = 3;
    EXPECT_EQ(area.Income(), 100);
    EXPECT_EQ(area.IncomeInflated(), 300);
}

// The price is the mean price times the count. For 2.5 buildings from 0 at base 100 and step 10,
// the mean is 100 + 10 x 1.5 / 2 = 107.5, which gives 268.75. A multiplier of 10 makes each price
// 100 times as high, and a count of 0 costs nothing.
TEST_F(AreaTest, EveryFurtherBuildingCostsOneStepMoreAndTheUpgradeCountsSquared) {
    const struct {
        double base, step, current, count, multi, cost;
    } cases[] = {
        {500000, 100000, 0, 1, 1, 500000},
        {500000, 100000, 2, 3, 1, 2400000},  // 700000 + 800000 + 900000
        {500000, 100000, 0, 1, 10, 50000000},
        {500000, 100000, 2, 3, 10, 240000000},
        {500000, 100000, 5, 0, 1, 0},
        {100, 10, 0, 2.5, 1, 268.75},  // the rule is a formula, so a part building has a price too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " + " << c.count << " at x" << c.multi);
        SetBuildingMulti(c.multi);
        EXPECT_EQ(Area::GetCost(c.base, c.step, c.current, c.count), c.cost);
    }
}

// The count's mean price times the count is what (first + last) x (count + 1) / 2 - last, the price's
// first form, says too: wherever that form was exact in doubles, the price is the same to the last bit.
TEST_F(AreaTest, BuildingCostIsTheFirstAndLastPriceWhereverThatWasExact) {
    // Here last is the price one past the final building bought, which is why it is subtracted
    // again. For 3 more at 2, first is 700000 and last 1000000: 1700000 x 4 / 2 - 1000000 =
    // 2400000.
    auto firstAndLast = [](double base, double step, double current, double count, double multi) {
        const CDouble first = CDouble(base) + CDouble(step) * CDouble(current);
        const CDouble last = CDouble(base) + CDouble(step) * (CDouble(current) + CDouble(count));
        return (((first + last) * CDouble(count) / 2 + (first + last) / 2 - last) * CDouble(multi) *
                CDouble(multi))
            .Value();
    };
    std::vector<double> values;
    for (int i = 0; i <= 120; ++i)
        values.push_back(i);
    // Adds part counts and large ones. 0.5 serves only as a current count, since the loop skips
    // counts below 1.
    for (double more : {0.5, 2.5, 999.0, 1000.0, 12345.0, 1e5, 1e6, 3e7})
        values.push_back(more);
    const double kinds[][2] = {{500000, 100000},           {7500000, 1500000},   {100000000, 20000000},
                               {5000000, 1000000},         {75000000, 15000000}, {1000000000, 200000000},
                               {10000000000.0, 2000000000}};
    int compared = 0;
    for (double multi : {1.0, 10.0}) {
        SetBuildingMulti(multi);
        for (const auto& kind : kinds) {
            for (double current : values) {
                for (double count : values) {
                    // The step is positive, so last is at least first, and 2 x last is an upper
                    // bound for first + last.
                    const double last = kind[0] + kind[1] * (current + count);
                    // Exact while (first + last) x count lies below 2^53.
                    if (count < 1 || 2 * last * count >= 9007199254740992.0) continue;
                    // ASSERT rather than EXPECT, so the first mismatch ends the test instead of
                    // flooding the log from these nested loops.
                    ASSERT_EQ(Area::GetCost(kind[0], kind[1], current, count).Value(),
                              firstAndLast(kind[0], kind[1], current, count, multi))
                        << kind[0] << ": " << current << " + " << count << " at x" << multi;
                    ++compared;
                }
            }
        }
    }
    // Guards the skip above: there are 129 x 129 x 7 x 2 = 232974 combinations, and a filter that
    // dropped too many would otherwise let the test pass with little compared.
    EXPECT_GT(compared, 100000);
}

// All seven counts differ, so a cost method that read another kind's count would give a wrong
// price. The expected prices hold no multiplier, so the game has to start with it at 1.
TEST_F(AreaTest, EachKindPricesFromItsOwnCount) {
    Area area;
    area.PopulationBuilding1 = 1;
    area.PopulationBuilding2 = 2;
    area.PopulationBuilding3 = 3;
    area.IncomeBuilding1 = 4;
    area.IncomeBuilding2 = 5;
    area.IncomeBuilding3 = 6;
    area.UltimateBuilding = 7;
    const struct {
        const char* kind;
        CDouble (Area::*cost)(const CDouble&) const;
        double base, step, current;
    } kinds[] = {
        {"population 1", &Area::PopulationBuilding1Cost, 500000, 100000, 1},
        {"population 2", &Area::PopulationBuilding2Cost, 7500000, 1500000, 2},
        {"population 3", &Area::PopulationBuilding3Cost, 100000000, 20000000, 3},
        {"income 1", &Area::IncomeBuilding1Cost, 5000000, 1000000, 4},
        {"income 2", &Area::IncomeBuilding2Cost, 75000000, 15000000, 5},
        {"income 3", &Area::IncomeBuilding3Cost, 1000000000, 200000000, 6},
        {"ultimate", &Area::UltimateBuildingCost, 10000000000.0, 2000000000, 7},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // One more costs the base plus a step for each building already there; two more add a step.
        EXPECT_EQ((area.*k.cost)(1), k.base + k.step * k.current);
        // For population 2, with 2 standing, one more costs 7500000 + 2 x 1500000 = 10500000, and
        // two more cost 2 x 10500000 + 1500000 = 22500000.
        EXPECT_EQ((area.*k.cost)(2), 2 * (k.base + k.step * k.current) + k.step);
    }
}

// The two comparisons differ at the edge: a population of 1000 keeps the first text and 1020, one
// building more, gets the second, while an income of exactly 250 already gets its second text.
TEST_F(AreaTest, FlavourTextsFollowPopulationAboveAndIncomeAtLeastTheirThresholds) {
    // Population 20 per first building, income 10 per first income building, multiplier 1.
    const struct {
        double population, income;
        const char* populationText;
        const char* incomeText;
    } cases[] = {
        {0, 0, "Almost nobody lives here.", "so poor that they live under the bridge"},
        {1000, 240, "Almost nobody lives here.", "so poor that they live under the bridge"},
        {1020, 250, "not as empty anymore", "their own paper houses"},
        {5000, 280, "not as empty anymore", "their own paper houses"},
        {5020, 500, "almost counts as a town", "one room flat"},
        {25020, 1000, "mid sized town", "still poor"},
        {100020, 2000, "A large city.", "average income"},
        {500020, 4000, "half a million", "upper middle class"},
        {1000020, 10000, "A megacity.", "more than enough money"},
        {5000020, 50000, "usual megacity", "kind of rich"},
        {10000020, 100000, "too many people in this city", "almost manager class"},
        {25000020, 1000000, "hyper mega city", "can't even count their money"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "population " << c.population << ", income " << c.income);
        Area area;
        area.Description = "A town.";
        // Turns the wanted value back into a count: 1020 people are 51 buildings, and an income of
        // 250 is 25.
        area.PopulationBuilding1 = c.population / 20;
        area.IncomeBuilding1 = c.income / 10;
        const std::string text = area.DescWithFlavor();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("A town.\n", 0), 0u) << text;
        const size_t second = text.find('\n', 8);
        // "A town.\n" takes 8 characters, so the search starts at the population line and finds
        // the break that ends it. Splitting there makes a text in the wrong line fail.
        ASSERT_NE(second, std::string::npos) << text;
        EXPECT_NE(text.substr(8, second - 8).find(c.populationText), std::string::npos) << text;
        EXPECT_NE(text.substr(second + 1).find(c.incomeText), std::string::npos) << text;
    }
}

// The area has 5000 people, not above 5000, and an income of 30 + 250 = 280, so both lines show
// their second text.
TEST_F(AreaTest, FlavourTextsAreTheGamesOwnWordsAndReadTheUpgradedValues) {
    Area area;
    area.Description = "Rolling hills.";
    area.IncomeBuilding1 = 3;
    area.UltimateBuilding = 1;
    EXPECT_EQ(area.DescWithFlavor(),
              "Rolling hills.\n"
              "The location here is not as empty anymore. Sometimes you can even see people!\n"
              "The people here have enough money to have their own paper houses! They don't last long, "
              "though.");
    // The building upgrade moves the thresholds' readings; the income multiplier does not.
    App::IncomeMulti = 100;
    // Doubles the readings to 10000 people and an income of 560, one text further each. Had the
    // income multiplier of 100 counted, 56000 would pick a much richer text.
    SetBuildingMulti(2);
    EXPECT_NE(area.DescWithFlavor().find("almost counts as a town"), std::string::npos);
    EXPECT_NE(area.DescWithFlavor().find("one room flat"), std::string::npos);
}

// A name from a save is held to the widest name of letters, by characters and by width in both of the
// font's weights, so that the symbols wider than any letter cannot pass the screens' buttons either.
TEST_F(AreaTest, ANameFromASaveIsNoWiderThanTheWidestNameOfLetters) {
    const TextMetrics& metrics = TextMetrics::Current();
    // Takes a string because one character can be several bytes in UTF-8; times counts characters,
    // not bytes.
    auto repeated = [](const std::string& character, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += character;
        return text;
    };
    const std::string widest = repeated(Area::WidestNameCharacter, Area::MaxNameLength);
    struct Case {
        const char* name;
        std::string text;
        std::string kept;  // empty: as many of the text's characters as fit
    };
    const Case cases[] = {
        {"the template's longest", "Saltmarsh Harbour", "Saltmarsh Harbour"},
        {"the widest letter, twice the length", repeated(Area::WidestNameCharacter, 34), widest},
        // The bound written out, not read from Area::MaxNameLength: 17 "Œ" are the widest name that fits
        // between the map's buttons, and the template's longest name has as many characters.
        {"the widest name that fits", repeated("\xC5\x92", 40), repeated("\xC5\x92", 17)},
        {"narrow letters", std::string(40, 'i'), std::string(Area::MaxNameLength, 'i')},
        {"per ten thousand signs", repeated("\xE2\x80\xB1", 34), ""},
        {"per mille signs after a name", "Bay " + repeated("\xE2\x80\xB0", 30), ""},
        {"syllabics", repeated("\xE1\x99\xB4", 34), ""},
        {"markup and a line break", "<size=300>\nTown", "<size=300> Town"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = Area::NameFromSave(c.text);
        // Rows without a fixed result depend on the font's widths, so they check only that
        // something is left and that it is an unchanged start of the text.
        if (!c.kept.empty()) {
            EXPECT_EQ(kept, c.kept);
        } else {
            EXPECT_FALSE(kept.empty());
            EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "a start of the name: " << kept;
        }
        for (bool bold : {false, true}) {
            EXPECT_LE(metrics.Width(kept, bold, 26), metrics.Width(widest, bold, 26)) << kept;
            // Cut no further than it had to be.
            if (kept.size() < c.text.size() && Utf8::Count(kept) < Area::MaxNameLength) {
                // Reached only when the text was cut before the character limit, so width was the
                // reason. One character more must then be too wide in at least one weight.
                const std::string more(Utf8::FirstCharacters(c.text, Utf8::Count(kept) + 1));
                EXPECT_TRUE(metrics.Width(more, false, 26) > metrics.Width(widest, false, 26) ||
                            metrics.Width(more, true, 26) > metrics.Width(widest, true, 26))
                    << more;
            }
        }
    }
}

}  // namespace
