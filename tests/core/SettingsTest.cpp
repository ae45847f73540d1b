/*
 * Checks that the settings survive their saved form, a row of sixteen fields each closed by a
 * semicolon and the whole put in Base64. Each test goes through Serialize or the constructor that
 * takes a record, and some decode the record to look at the plain body between them. Values are
 * told apart only by position, so the tests fix both the order and the number written for each
 * option. The later tests cover what loading makes of low, missing or unreadable values.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include "core/Conv.h"

namespace {

TEST(SettingsTest, DefaultRecordIsTheKnownText) {
    Settings settings;
    std::string body;
    ASSERT_TRUE(Conv::FromBase64(settings.Serialize(), body));
    // The plain body fixes the defaults and their order, and the Base64 text below fixes the
    // encoding around them.
    EXPECT_EQ(body, "1;0;0;1;0;1;1;5;0;0;1;0;0;0;0;0.7;");
    EXPECT_EQ(settings.Serialize(), "MTswOzA7MTswOzE7MTs1OzA7MDsxOzA7MDswOzA7MC43Ow==");

    Settings read("MTswOzA7MTswOzE7MTs1OzA7MDsxOzA7MDswOzA7MC43Ow==");
    EXPECT_EQ(read.Serialize(), settings.Serialize());
    EXPECT_FLOAT_EQ(read.Volume, 0.7f);
}

TEST(SettingsTest, EveryFieldKeepsItsSlot) {
    // Each value set below the tooltips differs from its default, so an option that loading leaves
    // out would come back as the default and fail.
    Settings changed;
    changed.ShowTooltips = true;  // forced on by every load, so it cannot show a slot
    changed.Numbers = NumberDisplay::Engineering;
    changed.UnitType = Units::Imperial;
    changed.SubmitHighscore = false;
    changed.AutoMove = TrainingAutoMove::Ten;
    changed.ShowMoneyDialogs = false;
    changed.AutoBattle = false;
    changed.ResearchElements = 10;
    changed.AutoFightChallenger = true;
    changed.AutoHireStaff = true;
    changed.LowPerformance = false;
    changed.AdvTrainingOptions = true;
    changed.AutoProgressMax = 27;
    changed.AutoAction = AutoProgressAction::Preparing;
    changed.MusicOn = true;
    changed.Volume = 0.25f;

    std::string record = changed.Serialize();
    std::string body;
    ASSERT_TRUE(Conv::FromBase64(record, body));
    // Enumerations are written as their numbers and switches as 0 or 1: the auto move Ten is the 3
    // in the fifth slot.
    EXPECT_EQ(body, "1;2;1;0;3;0;0;10;1;1;0;1;27;3;1;0.25;");

    Settings read(record);
    EXPECT_EQ(read.Numbers, NumberDisplay::Engineering);
    EXPECT_EQ(read.UnitType, Units::Imperial);
    EXPECT_FALSE(read.SubmitHighscore);
    EXPECT_EQ(read.AutoMove, TrainingAutoMove::Ten);
    EXPECT_FALSE(read.ShowMoneyDialogs);
    EXPECT_FALSE(read.AutoBattle);
    EXPECT_EQ(read.ResearchElements, 10);
    EXPECT_TRUE(read.AutoFightChallenger);
    EXPECT_TRUE(read.AutoHireStaff);
    EXPECT_FALSE(read.LowPerformance);
    EXPECT_TRUE(read.AdvTrainingOptions);
    EXPECT_EQ(read.AutoProgressMax, 27);
    EXPECT_EQ(read.AutoAction, AutoProgressAction::Preparing);
    EXPECT_TRUE(read.MusicOn);
    EXPECT_FLOAT_EQ(read.Volume, 0.25f);
    EXPECT_EQ(read.Serialize(), record);
}

struct RepairCase {
    const char* body;
    bool tooltips;
    int researchElements;
};

TEST(SettingsTest, LoadingRepairsTooltipsAndResearchRows) {
    // The first field is the tooltips switch, which loads as on even from 0. The eighth is the
    // research rows: 0, 4 and -3 come back as 5, 10 is kept, and x, which is no number, also ends
    // as 5.
    const RepairCase cases[] = {
        {"0;0;0;1;0;1;1;0;0;0;1;0;0;0;0;0.7;", true, 5},  {"0;0;0;1;0;1;1;4;0;0;1;0;0;0;0;0.7;", true, 5},
        {"1;0;0;1;0;1;1;-3;0;0;1;0;0;0;0;0.7;", true, 5}, {"1;0;0;1;0;1;1;10;0;0;1;0;0;0;0;0.7;", true, 10},
        {"1;0;0;1;0;1;1;x;0;0;1;0;0;0;0;0.7;", true, 5},
    };
    for (const RepairCase& c : cases) {
        Settings read(Conv::ToBase64(c.body));
        EXPECT_EQ(read.ShowTooltips, c.tooltips) << c.body;
        EXPECT_EQ(read.ResearchElements, c.researchElements) << c.body;
    }
}

TEST(SettingsTest, MissingFieldsReadAsZeroNotAsDefaults) {
    // Submitting highscores is on in a new object but off here, so an absent field overwrites the
    // default instead of leaving it.
    Settings empty("");
    EXPECT_TRUE(empty.ShowTooltips);
    EXPECT_EQ(empty.ResearchElements, 5);
    EXPECT_FALSE(empty.SubmitHighscore);
    EXPECT_FALSE(empty.AutoBattle);
    EXPECT_FALSE(empty.LowPerformance);
    EXPECT_EQ(empty.Numbers, NumberDisplay::Suffix);
    EXPECT_FLOAT_EQ(empty.Volume, 0.0f);

    // A record written before the music options existed.
    Settings older(Conv::ToBase64("1;1;0;1;1;1;1;10;0;0;1;0;0;0;"));
    // This record has fourteen fields, which keep their places; only the last two, music and
    // volume, read as zero.
    EXPECT_EQ(older.Numbers, NumberDisplay::Scientfific);
    EXPECT_EQ(older.AutoMove, TrainingAutoMove::One);
    EXPECT_EQ(older.ResearchElements, 10);
    EXPECT_FALSE(older.MusicOn);
    EXPECT_FLOAT_EQ(older.Volume, 0.0f);
}

TEST(SettingsTest, TextThatIsNotBase64ReadsAsEmpty) {
    Settings read("not base64 at all!");
    EXPECT_TRUE(read.ShowTooltips);
    EXPECT_EQ(read.ResearchElements, 5);
    EXPECT_FALSE(read.AutoBattle);
}

}  // namespace
