// The readers the game calls on every load and every rebuild of a state keep what the last few texts of
// their resource parsed into: going back to a text read shortly before parses nothing, a changed text
// is always read afresh, and what an earlier parse handed out stays whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/MapTemplate.h"
#include "tests/support/FakeResources.h"

namespace {

// What one read gave: the object its parse made (the same object: not parsed again) and the first
// name it read.
struct Read {
    const void* parsed = nullptr;
    std::string first;
};

// Installs resources of the test's own for as long as it lives; the data folder again afterwards.
struct InstalledResources {
    std::shared_ptr<FakeResources> resources = std::make_shared<FakeResources>();
    InstalledResources() { Resources::Install(resources); }
    ~InstalledResources() { Resources::Install(nullptr); }
    InstalledResources(const InstalledResources&) = delete;
    InstalledResources& operator=(const InstalledResources&) = delete;
};

struct Reader {
    std::string label;
    std::string path;
    std::function<std::string(const std::string& first)> text;  // a text of the resource
    std::function<Read()> read;
};

}  // namespace

TEST(TextResourceCache, AlternatingTextsAreParsedOnceAndAChangedTextAfresh) {
    const Reader readers[] = {
        {"pairing table", Combination::ResourcePath,
         [](const std::string& first) {
             return "heading\nIngredient\tTomato\tBasil\n" + first + "\t3\t4\nBasil\t1\t\n";
         },
         [] {
             const std::vector<Combination>& rows = Combination::ReadTable();
             if (rows.empty()) return Read{};
             return Read{rows[0].Combinations.get(), ToString(rows[0].Type)};
         }},
        {"areas template", "Text/Velmora - Areas",
         [](const std::string& first) { return "heading\nunits\n" + first + "\tdesc\n\nHarbour\tdesc\n"; },
         [] {
             std::shared_ptr<const std::vector<TextRow>> rows = MapTemplate::Rows("Text/Velmora - Areas");
             if (!rows || rows->empty()) return Read{};
             return Read{rows.get(), (*rows)[0].Text(0)};
         }},
    };
    for (const Reader& reader : readers) {
        InstalledResources installed;
        FakeResources* resources = installed.resources.get();
        const std::string names[] = {"Tomato", "Basil", "Tomato", "Basil"};
        std::vector<Read> reads;
        for (const std::string& name : names) {
            resources->AddText(reader.path, reader.text(name));
            reads.push_back(reader.read());
            ASSERT_NE(reads.back().parsed, nullptr) << reader.label;
            EXPECT_EQ(reads.back().first, name) << reader.label;
        }
        EXPECT_NE(reads[0].parsed, reads[1].parsed) << reader.label << ": two texts, two parses";
        EXPECT_EQ(reads[2].parsed, reads[0].parsed) << reader.label << ": the first text again";
        EXPECT_EQ(reads[3].parsed, reads[1].parsed) << reader.label << ": the second text again";

        // A text that differs from a kept one by a byte is its own.
        std::string changed = reader.text("Tomato");
        changed.back() = ' ';
        resources->AddText(reader.path, changed);
        const Read afresh = reader.read();
        EXPECT_NE(afresh.parsed, reads[0].parsed) << reader.label;
        EXPECT_NE(afresh.parsed, reads[1].parsed) << reader.label;
        EXPECT_EQ(afresh.first, "Tomato") << reader.label;
    }
}

TEST(TextResourceCache, TheCatalogueIsNotParsedAgainForATextReadShortlyBefore) {
    InstalledResources installed;
    FakeResources* resources = installed.resources.get();
    const std::string head = "Name\tCategory\nunits\n";
    const std::string texts[] = {head + "Salt\tSpice\t0\t0\t0\t0\t1\t0\t0\t0\t0\t1\t1\t2\n",
                                 head + "Salt\tSpice\t0\t0\t0\t0\t1\t0\t0\t0\t0\t1\t1\t7\n"};
    const double grams[] = {2, 7};
    uint64_t parses = Ingredient::CatalogueParses();
    for (int round = 0; round < 3; ++round) {
        for (int t = 0; t < 2; ++t) {
            resources->AddText(Ingredient::ResourcePath, texts[t]);
            Ingredient::InitAll(20, 20);
            ASSERT_EQ(Ingredient::All.size(), 1u);
            EXPECT_DOUBLE_EQ(Ingredient::All[0]->WeightGram.Value(), grams[t]) << round << " " << t;
            if (round == 0) ++parses;
            EXPECT_EQ(Ingredient::CatalogueParses(), parses) << round << " " << t;
        }
    }
}

// The bonuses of a partner list are those of the table that made it, also once another table was read.
TEST(TextResourceCache, TableBonusesBelongToTheTableOfTheirList) {
    InstalledResources installed;
    FakeResources* resources = installed.resources.get();
    const std::string head = "heading\nIngredient\tTomato\tBasil\n";
    resources->AddText(Combination::ResourcePath, head + "Tomato\t3\t4\n");
    const std::shared_ptr<const CombinationList> first = Combination::ReadTable()[0].Combinations;
    resources->AddText(Combination::ResourcePath, head + "Tomato\t5\t-6\nTomato\t1\t1\n");
    const std::shared_ptr<const CombinationList> second = Combination::ReadTable()[0].Combinations;

    const Combination::RowBonuses* bonuses = Combination::TableBonuses(Ingredients::Tomato, first.get());
    ASSERT_NE(bonuses, nullptr);
    EXPECT_EQ(bonuses->byType[static_cast<size_t>(Ingredients::Tomato)], 3);
    EXPECT_EQ(bonuses->byType[static_cast<size_t>(Ingredients::Basil)], 4);
    bonuses = Combination::TableBonuses(Ingredients::Tomato, second.get());
    ASSERT_NE(bonuses, nullptr);
    EXPECT_EQ(bonuses->byType[static_cast<size_t>(Ingredients::Basil)], -6);
    EXPECT_EQ(bonuses->magnitude, 11);

    // A list of no table, or the list of another type's row, has none.
    const CombinationList own{{Ingredients::Tomato, 3}};
    EXPECT_EQ(Combination::TableBonuses(Ingredients::Tomato, &own), nullptr);
    EXPECT_EQ(Combination::TableBonuses(Ingredients::Basil, first.get()), nullptr);
}
