/*
 * Checks that a research list survives being written to a record and read back. The ids travel as
 * one text joined with '&', and reading that text drops empty pieces and replaces the ids the list
 * held before.
 */
#include "model/cooking/RecipeResearch.h"

#include <gtest/gtest.h>

#include "core/Conv.h"

namespace {

TEST(RecipeResearchTest, RoundTripsNameAndIds) {
    RecipeResearch list;
    list.Name = "Desserts first";
    // The third id has the form of a name followed by an ingredient and its count, so ids with
    // spaces and letters must pass beside plain numbers.
    list.RecipeIds = {"3", "17", "Rice puddingRice2"};
    const std::string record = list.Serialize();
    EXPECT_EQ(record, Conv::CreateSeriazableB64String(
                          "RecipeResearch", {"Desserts first", ListText("3&17&Rice puddingRice2")}));

    RecipeResearch loaded(record);
    EXPECT_EQ(loaded.Name, "Desserts first");
    EXPECT_EQ(loaded.RecipeIds, list.RecipeIds);
    EXPECT_EQ(loaded.ToString(), "Desserts first");
    EXPECT_EQ(loaded.Serialize(), record);
}

TEST(RecipeResearchTest, EmptyIdsAreDropped) {
    const struct {
        const char* ids;
        std::vector<std::string> expected;
    } cases[] = {
        {"4&&9", {"4", "9"}},
        {"", {}},
        {"&5&", {"5"}},
    };
    for (const auto& c : cases) {
        RecipeResearch loaded(Conv::CreateSeriazableB64String("RecipeResearch", {"x", ListText(c.ids)}));
        EXPECT_EQ(loaded.RecipeIds, c.expected) << c.ids;
    }
}

TEST(RecipeResearchTest, ReadingReplacesTheOldIds) {
    RecipeResearch list;
    // If reading appended instead of replacing, the result would be 1, 2, 8.
    list.RecipeIds = {"1", "2"};
    list.Deserialize(Conv::CreateSeriazableB64String("RecipeResearch", {"", "8"}));
    EXPECT_EQ(list.RecipeIds, std::vector<std::string>{"8"});
}

}  // namespace
