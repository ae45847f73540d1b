#include "model/cooking/Waiter.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "model/cooking/Names.h"

namespace {

// Every slot holds its own value; the stats carry more than two decimals, which the record keeps.
std::string HandWrittenRecord() {
    return Conv::CreateSeriazableB64String("Waiter", {17, static_cast<int>(Gender::Female), "12.3456789",
                                                      "0.001", "4853699", "300.125", "4567.5", "1"});
}

TEST(WaiterTest, ReadsEveryFieldFromItsSlotAtFullPrecision) {
    Waiter waiter(HandWrittenRecord());
    EXPECT_EQ(waiter.NameIndex, 17);
    EXPECT_EQ(waiter.Sex, Gender::Female);
    EXPECT_DOUBLE_EQ(waiter.Speed.Value(), 12.3456789);
    EXPECT_DOUBLE_EQ(waiter.Intelligence.Value(), 0.001);
    EXPECT_DOUBLE_EQ(waiter.Charisma.Value(), 4853699);
    EXPECT_DOUBLE_EQ(waiter.Experience.Value(), 300.125);
    EXPECT_DOUBLE_EQ(waiter.CurrentTrainingTime.Value(), 4567.5);
    EXPECT_TRUE(waiter.IsTraining);
    // Not in the record.
    EXPECT_EQ(waiter.SalaryCap, 0);
    EXPECT_EQ(waiter.TimeNeededLv1, 0);
    EXPECT_EQ(waiter.SpeedMulti, 0);
    EXPECT_EQ(waiter.TotalTrainingTimeMs, 10000);
}

TEST(WaiterTest, WritesTheRecordItRead) {
    const std::string record = HandWrittenRecord();
    Waiter waiter(record);
    EXPECT_EQ(waiter.Serialize(), record);
    EXPECT_EQ(Waiter(waiter.Serialize()).Serialize(), record);
}

TEST(WaiterTest, NegativeOrUnparsableNumbersReadAsZero) {
    const std::string record =
        Conv::CreateSeriazableB64String("Waiter", {"x", "", "-5", "abc", "-0.5", "", "-100", "2"});
    Waiter waiter(record);
    EXPECT_EQ(waiter.NameIndex, 0);
    EXPECT_EQ(waiter.Sex, Gender::Male);
    EXPECT_EQ(waiter.Speed, 0);
    EXPECT_EQ(waiter.Intelligence, 0);
    EXPECT_EQ(waiter.Charisma, 0);
    EXPECT_EQ(waiter.Experience, 0);
    EXPECT_EQ(waiter.CurrentTrainingTime, 0);
    EXPECT_FALSE(waiter.IsTraining);
}

TEST(WaiterTest, NameComesFromTheListOfTheWaitersSex) {
    Waiter waiter;
    waiter.NameIndex = 7;
    EXPECT_EQ(waiter.Name(), "Terry Caldwell");
    waiter.Sex = Gender::Female;
    EXPECT_EQ(waiter.Name(), "Winifred Haynes");
    for (int32_t index : {-1, static_cast<int32_t>(Names::Females.size()), 100000}) {
        waiter.NameIndex = index;
        EXPECT_EQ(waiter.Name(), "") << index;
    }
}

TEST(WaiterTest, TotalBaseStatsLeavesExperienceOut) {
    Waiter waiter;
    waiter.Speed = 30;
    waiter.Intelligence = 7;
    waiter.Charisma = 5;
    waiter.Experience = 1000;
    EXPECT_EQ(waiter.TotalBaseStats(), 42);
}

}  // namespace
