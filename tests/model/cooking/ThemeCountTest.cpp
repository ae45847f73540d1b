/*
 * Checks that a ThemeCount survives a round trip through its serialized record, and that a
 * default-built one equals one loaded from an empty record.
 */
#include "model/cooking/ThemeCount.h"

#include <gtest/gtest.h>

#include "core/Conv.h"

namespace {

TEST(ThemeCountTest, ReadsTypeThenCountAndWritesTheSameRecord) {
    // Built without ThemeCount, so a swapped field order can't cancel itself out.
    const std::string record =
        Conv::CreateSeriazableB64String("ThemeCount", {static_cast<int>(Themes::Fruit), 3});
    ThemeCount count(record);
    EXPECT_EQ(count.Type, Themes::Fruit);
    EXPECT_EQ(count.Count, 3);
    EXPECT_EQ(count.ToString(), "Fruit");
    EXPECT_EQ(count.Serialize(), record);
}

TEST(ThemeCountTest, NewAndEmptyRecordsStartAtNone) {
    ThemeCount fresh;
    EXPECT_EQ(fresh.Type, Themes::None);
    EXPECT_EQ(fresh.Count, 0);
    ThemeCount loaded("");
    EXPECT_EQ(loaded.Type, Themes::None);
    EXPECT_EQ(loaded.Count, 0);
}

}  // namespace
