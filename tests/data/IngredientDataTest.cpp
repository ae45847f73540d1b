// The shipped ingredient catalogue and pairing table, read by the game's own readers.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/TextTable.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives the tests the plain cells, before a model reader has turned them into ingredients or
// pairings. A table that can't be read fails the calling test here, yet an empty table is still
// returned, so the caller needs its own size assertion before it indexes rows.
TextTable RawTable(const std::string& resourcePath, int headings) {
    std::optional<TextTable> table = TextTable::FromResource(resourcePath, headings);
    EXPECT_TRUE(table) << resourcePath;
    return table ? *table : TextTable();
}

// Ingredient::All is shared by the whole program, so it is filled before each test and cleared
// afterwards; otherwise a later test would start with this catalogue.
class CatalogueData : public testing::Test {
protected:
    void SetUp() override { Ingredient::InitAll(20, 20); }
    void TearDown() override { Ingredient::All.clear(); }
};

}  // namespace

TEST_F(CatalogueData, HoldsEveryIngredientOnceInNumberOrder) {
    // The sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(Ingredient::All.size(), AllIngredients.size());
    for (size_t i = 0; i < AllIngredients.size(); ++i) {
        EXPECT_EQ(Ingredient::All[i]->Type, AllIngredients[i]) << "line " << i + 3;
        EXPECT_EQ(Ingredient::All[i]->Name, ToString(AllIngredients[i]))
            << "names are written as the members";
    }
}

TEST_F(CatalogueData, EveryLineHasAllCellsInTheirFormat) {
    TextTable table = RawTable(Ingredient::ResourcePath, 2);
    ASSERT_EQ(table.Size(), AllIngredients.size()) << "no blank or extra lines";
    for (const TextRow& row : table) {
        const std::string where = "line " + std::to_string(row.Line() + 1) + " (" + row.Text(0) + ")";
        // This must stop the test, as the checks below read cells up to index 13.
        ASSERT_EQ(row.Size(), 14u) << where;
        // The starting value only gives TryParse somewhere to write; what counts is whether it
        // accepts the cell.
        IngredientCat category = IngredientCat::Fruit;
        EXPECT_TRUE(TryParse(row.Text(1), category)) << where;
        int32_t whole = 0;
        EXPECT_TRUE(TextTable::ParseWholeNumber(row.Text(2), whole)) << where << ": sugar must be whole";
        EXPECT_TRUE(TextTable::ParseWholeNumber(row.Text(3), whole)) << where << ": carbs must be whole";
        // The ten cells from 4 to 13 may hold fractions, unlike sugar and carbs in cells 2 and 3.
        for (size_t cell = 4; cell < 14; ++cell) {
            double value = 0;
            EXPECT_TRUE(TextTable::ParseDecimal(row.Text(cell), value)) << where << " cell " << cell;
        }
    }
}

TEST_F(CatalogueData, ValuesArePlausible) {
    for (const auto& entry : Ingredient::All) {
        const std::string& name = entry->Name;
        EXPECT_GT(entry->WeightGram, 0) << name;
        EXPECT_LE(entry->WeightGram, 250) << name;
        EXPECT_GT(entry->Cost100Gram, 0) << name;
        EXPECT_GT(entry->BuyCost(), 0) << name;
        for (const CDouble& taste :
             {entry->salty, entry->sweet, entry->spicy, entry->sour, entry->bitter, entry->taste}) {
            EXPECT_GE(taste, 0) << name;
            EXPECT_LE(taste, 300) << name;
        }
        // Nutrition is per 100 g.
        EXPECT_LE(entry->Sugar, entry->Carbs) << name;
        // Sugar is already part of the carbs, so it is not added again: carbs 60, protein 30 and
        // fat 10 just pass at 100, whatever the sugar.
        EXPECT_LE(entry->Carbs + entry->Protein + entry->Fat, 100) << name;
    }
    // Water carries no taste of its own, salt and sugar are the scale's top.
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Water)->taste, 0);
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Salt)->salty, 100);
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Sugar)->sweet, 100);
}

TEST_F(CatalogueData, HoldsTheStartingIngredientsAndEveryAreaReward) {
    // Capturing starts before the lookups, so the last check covers whatever they log.
    LogCapture log;
    EXPECT_EQ(Ingredient::BaseIngredients().size(), Ingredient::BaseTypes.size());
    for (int index = 1; index <= 30; ++index) {
        EXPECT_TRUE(Ingredient::FindInCatalogue(Ingredient::RewardAfterWin(index))) << "area " << index;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(PairingData, HeaderAndRowsNameEveryIngredientOnce) {
    TextTable table = RawTable(Combination::ResourcePath, 1);
    // The heading skipped by RawTable is not the row of names: that row is still table[0], hence
    // one row more than there are ingredients.
    ASSERT_EQ(table.Size(), AllIngredients.size() + 1)
        << "the header and one row per ingredient, no blank line";
    const TextRow& header = table[0];
    ASSERT_EQ(header.Size(), AllIngredients.size() + 1);
    for (size_t j = 0; j < AllIngredients.size(); ++j) {
        // Cell 0 of each row is the row's own name and row 0 is the header, so ingredient j sits
        // at j + 1 in both directions.
        EXPECT_EQ(header.Text(j + 1), ToString(AllIngredients[j])) << "column " << j + 1;
        EXPECT_EQ(table[j + 1].Text(0), ToString(AllIngredients[j])) << "row " << j + 1;
        // A row may stop early, leaving out its last cells, but may not run past the header, which
        // names the column in the messages below.
        EXPECT_LE(table[j + 1].Size(), header.Size()) << "row " << table[j + 1].Text(0);
    }
    for (size_t i = 1; i < table.Size(); ++i) {
        for (size_t j = 1; j < table[i].Size(); ++j) {
            const std::string& cell = table[i].Text(j);
            int32_t value = 0;
            // An empty cell is allowed and means no pairing; anything else must parse as a whole
            // number.
            EXPECT_TRUE(cell.empty() || TextTable::ParseWholeNumber(cell, value))
                << table[i].Text(0) << " / " << header.Text(j) << ": '" << cell << "'";
        }
    }
}

TEST(PairingData, BonusesAreSparseSmallAndNeverSelfPairings) {
    LogCapture log;
    std::vector<Combination> rows = Combination::ReadTable();
    ASSERT_EQ(rows.size(), AllIngredients.size());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    std::map<Ingredients, std::map<Ingredients, double>> bonus;
    for (const Combination& row : rows) {
        EXPECT_FALSE(row.Combinations->empty()) << ToString(row.Type) << " pairs with nothing";
        // Whole-number division: 118 ingredients allow at most 39 partners in a row.
        EXPECT_LE(row.Combinations->size(), AllIngredients.size() / 3) << ToString(row.Type);
        for (const Combination& partner : *row.Combinations) {
            EXPECT_NE(partner.Type, row.Type) << ToString(row.Type);
            EXPECT_GE(partner.Value, -3) << ToString(row.Type) << " / " << ToString(partner.Type);
            EXPECT_LE(partner.Value, 5) << ToString(row.Type) << " / " << ToString(partner.Type);
            bonus[row.Type][partner.Type] = partner.Value.Value();
        }
    }
    // A few pairings any cook would expect, and a clash.
    EXPECT_GT(bonus[Ingredients::Tomato][Ingredients::Basil], 0);
    // Each direction is a row of its own in the table, so both are checked. A missing pairing
    // reads as 0 from the map and fails the strict comparison.
    EXPECT_GT(bonus[Ingredients::Basil][Ingredients::Tomato], 0);
    EXPECT_GT(bonus[Ingredients::Rice][Ingredients::Nori], 0);
    EXPECT_GT(bonus[Ingredients::Salmon][Ingredients::Dill], 0);
    EXPECT_LT(bonus[Ingredients::Salmon][Ingredients::Cocoa], 0);
    // A clash is never a bonus the other way round.
    for (const auto& [a, partners] : bonus) {
        for (const auto& [b, value] : partners) {
            // Indexing adds an empty entry if b has no row yet; inserting into a std::map leaves
            // the running iterators valid.
            auto back = bonus[b].find(a);
            if (back != bonus[b].end()) {
                // Only opposite signs give a negative product: 2 and -1 make -2 and fail, 2 and 3
                // pass. A pairing given in one direction only is skipped by the lookup above.
                EXPECT_FALSE(value * back->second < 0) << ToString(a) << " / " << ToString(b);
            }
        }
    }
}
