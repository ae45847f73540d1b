#include "model/progression/Training.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "model/progression/Building.h"
#include "tests/model/progression/RecordText.h"

namespace {

TEST(TrainingTest, InitialListHoldsTheSevenStatsInOrderNoneActive) {
    const char* names[] = {"Speed", "Precision", "Sense", "Instinct", "Taste", "Intelligence", "Idea"};
    auto trainings = Training::Initial();
    ASSERT_EQ(trainings.size(), 7u);
    for (size_t i = 0; i < trainings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<size_t>(trainings[i]->Type), i);
        EXPECT_EQ(trainings[i]->Name, names[i]);
        EXPECT_FALSE(trainings[i]->Description.empty());
        EXPECT_FALSE(trainings[i]->IsActive);
        EXPECT_EQ(trainings[i]->BaseLevel, CDouble(0));
        EXPECT_EQ(trainings[i]->TotalTimeMsBase, CDouble(3500));
        EXPECT_EQ(trainings[i]->TotalTimeMs, CDouble(3500));
        EXPECT_EQ(trainings[i]->SpeedMulti, CDouble(1));
    }
    EXPECT_EQ(trainings[5]->Description.substr(0, 40), "Read some books about cooking techniques");
}

TEST(TrainingTest, RecordKeepsEverySlotAndInitRebuildsTheRest) {
    Training training;
    training.Type = Trainings::Taste;
    training.BaseLevel = 12;
    training.CurrentTime = 1234.5;
    training.IsActive = true;
    training.NextAt = 50;
    training.Description = "not saved";
    training.SpeedMulti = 3;

    std::string record = training.Serialize();
    EXPECT_EQ(RecordBody(record), ";12;1234.5;0;4;1;50;");

    Training read(record);
    EXPECT_EQ(read.Type, Trainings::Taste);
    EXPECT_EQ(read.BaseLevel, CDouble(12));
    EXPECT_EQ(read.CurrentTime, CDouble(1234.5));
    EXPECT_TRUE(read.IsActive);
    EXPECT_EQ(read.NextAt, CDouble(50));
    EXPECT_EQ(read.Name, "Taste");
    EXPECT_EQ(read.Description.substr(0, 13), "Smell spices,");
    EXPECT_EQ(read.TotalTimeMsBase, CDouble(3500));
    EXPECT_EQ(read.TotalTimeMs, CDouble(3500 * 7));
    EXPECT_EQ(read.SpeedMulti, CDouble(1));  // not saved
    EXPECT_EQ(read.Serialize(), record);
}

TEST(TrainingTest, ShortAndDamagedRecordsLoadWithDefaults) {
    Training older(RecordOf(";5;"));
    EXPECT_EQ(older.BaseLevel, CDouble(5));
    EXPECT_EQ(older.Type, Trainings::Speed);
    EXPECT_FALSE(older.IsActive);
    EXPECT_EQ(older.NextAt, CDouble(0));
    EXPECT_EQ(older.TotalTimeMs, CDouble(3500 * 3.5));

    // An unknown type keeps its number as name and gets no description.
    Training unknown(RecordOf(";1;;0;9;0;;"));
    EXPECT_EQ(unknown.Name, "9");
    EXPECT_EQ(unknown.Description, "");

    Training garbage("%%% not base64");
    EXPECT_EQ(garbage.BaseLevel, CDouble(0));
    EXPECT_EQ(garbage.Name, "Speed");
}

TEST(TrainingTest, LevelMultipliesByTheBuildingOfTheSameType) {
    GameState state;
    auto training = Training::Initial()[2];  // Sense
    training->BaseLevel = 30;
    EXPECT_EQ(training->Level(state), CDouble(30));  // no buildings: factor 1

    state.Buildings = Building::Initial();
    state.Buildings[2]->Level = 20;
    EXPECT_EQ(training->Level(state), CDouble(60));

    training->Type = static_cast<Trainings>(7);
    EXPECT_EQ(training->Level(state), CDouble(0));
}

}  // namespace
