/*
 * Turns tab-separated bonus text into rows and checks what each row's partner list holds, how the
 * rows reach ingredients and how both print. ParseTable makes the rows, FindRow picks the list of
 * a type, and Apply hands that list to ingredients as a shared pointer. Parsing comes first, since
 * the lookup and Apply both work on its result.
 */
#include "model/cooking/Combination.h"

#include <gtest/gtest.h>

#include "model/cooking/Ingredient.h"
#include "tests/support/LogCapture.h"

namespace {

// A caption and a header line come before the data. The kept rows get the indexes Tomato 0, basil
// 1, Onion 2, the second Tomato 3 and Salt 4, so a line added or moved here shifts the indexes in
// the tests.
const char* const kTable =
    "Bonus of the row ingredient for a dish that also holds the column ingredient\r\n"
    "Ingredient\tTomato\tbasil\tNoSuchThing\tOnion\r\n"
    "Tomato\t0\t8\t9\t2\t7\t7\r\n"
    "basil\t8\r\n"
    "\r\n"
    "Onion\t-3\tx\t\t2.5\r\n"
    "Dragonfruit\t1\t1\t1\t1\r\n"
    "Tomato\t1\t1\t1\t1\r\n"
    "Salt\r\n";

std::vector<std::pair<Ingredients, double>> Partners(const CombinationList& list) {
    std::vector<std::pair<Ingredients, double>> out;
    for (const Combination& c : list)
        out.emplace_back(c.Type, c.Value.Value());
    return out;
}

}  // namespace

TEST(Combination, ReadsWholeNumberBonusesUnderTheHeaderNames) {
    LogCapture log;
    std::vector<Combination> rows = Combination::ParseTable(kTable);

    // The blank line and the row naming no ingredient are skipped; the second Tomato row stays.
    ASSERT_EQ(rows.size(), 5u);
    // The 0 in the row's own Tomato column is missing from the expected list: a zero bonus makes
    // no partner.
    EXPECT_EQ(rows[0].Type, Ingredients::Tomato);
    // The column without an ingredient and the cells beyond the header count for nothing.
    EXPECT_EQ(Partners(*rows[0].Combinations), (std::vector<std::pair<Ingredients, double>>{
                                                   {Ingredients::Basil, 8}, {Ingredients::Onion, 2}}));
    EXPECT_EQ(rows[1].Type, Ingredients::Basil);
    EXPECT_EQ(Partners(*rows[1].Combinations),
              (std::vector<std::pair<Ingredients, double>>{{Ingredients::Tomato, 8}}));
    // -3 is a clash; a letter, an empty cell and a decimal give no partner.
    EXPECT_EQ(Partners(*rows[2].Combinations),
              (std::vector<std::pair<Ingredients, double>>{{Ingredients::Tomato, -3}}));
    EXPECT_EQ(rows[4].Type, Ingredients::Salt);
    // A row with a name but no cells still gets a list, so it can be dereferenced without a null
    // check.
    EXPECT_TRUE(rows[4].Combinations->empty());

    EXPECT_TRUE(log.Contains("NoSuchThing"));
    EXPECT_TRUE(log.Contains("Dragonfruit"));
}

TEST(Combination, TheFirstRowOfATypeCounts) {
    std::vector<Combination> rows = Combination::ParseTable(kTable);
    // This compares pointers, so the equal type of rows[3] would not pass.
    EXPECT_EQ(Combination::FindRow(rows, Ingredients::Tomato), rows[0].Combinations);
    EXPECT_EQ(Combination::FindRow(rows, Ingredients::Egg), nullptr);
    EXPECT_TRUE(Combination::ParseTable("").empty());
    EXPECT_TRUE(Combination::ParseTable("heading only").empty());
}

TEST(Combination, IngredientsOfOneTypeShareTheirRowsList) {
    std::vector<Combination> rows = Combination::ParseTable(kTable);
    auto first = std::make_shared<Ingredient>();
    first->Type = Ingredients::Tomato;
    auto second = std::make_shared<Ingredient>();
    second->Type = Ingredients::Tomato;
    auto orphan = std::make_shared<Ingredient>();
    orphan->Type = Ingredients::Egg;
    // The orphan starts with a partner, so the empty list below proves that Apply replaced it.
    orphan->Combinations = std::make_shared<CombinationList>(CombinationList{{Ingredients::Salt, 1}});

    LogCapture log;
    Combination::Apply(rows, {first, second, orphan, nullptr});
    EXPECT_EQ(first->Combinations, rows[0].Combinations);
    EXPECT_EQ(second->Combinations, first->Combinations);
    ASSERT_TRUE(orphan->Combinations);
    EXPECT_TRUE(orphan->Combinations->empty()) << "an ingredient without a row has no partners";
    EXPECT_TRUE(log.Contains("Egg"));

    // A table that could not be read takes nothing away.
    Combination::Apply({}, {first});
    EXPECT_EQ(first->Combinations, rows[0].Combinations);
}

TEST(Combination, Texts) {
    Combination entry(Ingredients::Tomato, 5);
    EXPECT_EQ(entry.ToString(), "Tomato: 5");
    EXPECT_EQ(Combination().ToString(), "Nori: 0");

    Combination row(Ingredients::Tomato, 0);
    // Once a list is set, the text shows the partners instead of the row's own value, with a
    // separator after the last one too.
    row.Combinations = std::make_shared<CombinationList>(
        CombinationList{Combination(Ingredients::Basil, 8), Combination(Ingredients::Onion, -2.5)});
    EXPECT_EQ(row.ToString(), "Tomato - Basil: 8, Onion: -2.5, ");
}
