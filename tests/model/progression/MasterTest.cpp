/*
 * Checks the record of a master: which slot holds which field, what an empty, missing or
 * unreadable slot loads as, and that a stored AreaMulti below 1 is raised to 1.
 */
#include "model/progression/Master.h"

#include <gtest/gtest.h>

#include "tests/model/progression/RecordText.h"

namespace {

TEST(MasterTest, NewMasterGivesNoBonus) {
    Master master;
    // Eleven empty slots, then AreaMulti, which starts at 1 and is the one field written out.
    EXPECT_EQ(RecordBody(master.Serialize()), ";;;;;;;;;;;1;");
    EXPECT_EQ(master.AreaMulti, CDouble(1));
}

TEST(MasterTest, EveryFieldKeepsItsSlot) {
    Master master;
    // Every field gets a value of its own, so two swapped slots would change the body checked
    // below.
    master.Name = "Old Chef";
    master.Speed = 60.5;
    master.Precision = 61;
    master.Sense = 62;
    master.Instinct = 63;
    master.Taste = 64;
    master.Intelligence = 65;
    master.Idea = 66;
    master.Experience = 67.25;
    master.Fame = 4840;
    master.Research = 121;
    master.AreaMulti = 1.21;

    std::string record = master.Serialize();
    EXPECT_EQ(RecordBody(record), "Old Chef;60.5;61;62;63;64;65;66;67.25;4840;121;1.21;");

    Master read(record);
    EXPECT_EQ(read.ToString(), "Old Chef");
    EXPECT_EQ(read.Speed, CDouble(60.5));
    EXPECT_EQ(read.Precision, CDouble(61));
    EXPECT_EQ(read.Sense, CDouble(62));
    EXPECT_EQ(read.Instinct, CDouble(63));
    EXPECT_EQ(read.Taste, CDouble(64));
    EXPECT_EQ(read.Intelligence, CDouble(65));
    EXPECT_EQ(read.Idea, CDouble(66));
    EXPECT_EQ(read.Experience, CDouble(67.25));
    EXPECT_EQ(read.Fame, CDouble(4840));
    EXPECT_EQ(read.Research, CDouble(121));
    EXPECT_EQ(read.AreaMulti, CDouble(1.21));
    EXPECT_EQ(read.Serialize(), record);
}

TEST(MasterTest, AreaMultiBelowOneOrUnreadableLoadsAsOne) {
    for (const char* areaMulti : {"", "0.5", "-3", "abc"}) {
        SCOPED_TRACE(areaMulti);
        Master read(RecordOf(";1;;;;;;;;;;" + std::string(areaMulti) + ";"));
        // Speed still loads, so a bad AreaMulti does not cost the rest of the record.
        EXPECT_EQ(read.Speed, CDouble(1));
        EXPECT_EQ(read.AreaMulti, CDouble(1));
    }
    Master older(RecordOf("Name;5;"));  // fewer fields
    EXPECT_EQ(older.Speed, CDouble(5));
    EXPECT_EQ(older.AreaMulti, CDouble(1));
}

}  // namespace
