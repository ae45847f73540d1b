#include "model/progression/Building.h"

#include <gtest/gtest.h>

#include "tests/model/progression/RecordText.h"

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

}  // namespace
