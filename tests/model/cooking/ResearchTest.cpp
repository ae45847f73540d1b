#include "model/cooking/Research.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(ResearchTest, ReadsEveryFieldFromItsSlotAndWritesTheSameRecord) {
    const std::string record = Conv::CreateSeriazableB64String("Research", {"12", "1", "3456.5", "20"});
    Research research(record);
    EXPECT_EQ(research.Level, 12);
    EXPECT_TRUE(research.IsActive);
    EXPECT_EQ(research.CurrentTime, 3456.5);
    EXPECT_EQ(research.NextAt, 20);
    EXPECT_EQ(research.Serialize(), record);
}

TEST(ResearchTest, LevelCurveIsRebuiltAfterReading) {
    Research research;
    research.Level = 7;
    research.BaseCost = 500;
    research.BaseTimeMs = 25000;
    research.Cost = 3;
    research.TotalTimeMs = 80000;
    research.SpeedMulti = 2.5;
    research.IsInitialized = true;

    research.Deserialize(research.Serialize());
    EXPECT_EQ(research.Level, 7);
    EXPECT_FALSE(research.IsInitialized);
    // Not in the record: a research read from it starts with the defaults of the level curve.
    Research loaded(research.Serialize());
    EXPECT_EQ(loaded.BaseCost, 10000);
    EXPECT_EQ(loaded.BaseTimeMs, 10000);
    EXPECT_EQ(loaded.Cost, 10000);
    EXPECT_EQ(loaded.TotalTimeMs, 10000);
    EXPECT_EQ(loaded.SpeedMulti, 1);
}

TEST(ResearchTest, NewResearchWritesAnInactiveRecordWithEmptyNumbers) {
    Research research;
    EXPECT_EQ(research.Serialize(), Conv::ToBase64(";0;;;"));
}

TEST(ResearchTest, BadRecordGivesAFreshResearchAndALogLine) {
    LogCapture log;
    Research research("not base64!");
    EXPECT_EQ(research.Level, 0);
    EXPECT_FALSE(research.IsActive);
    EXPECT_EQ(research.NextAt, 0);
    EXPECT_TRUE(log.Contains("failed to convert: "));
}

TEST(ResearchTest, ToStringShowsTheLevel) {
    Research research;
    research.Level = 42;
    EXPECT_EQ(research.ToString(), "Level: 42");
}

}  // namespace
