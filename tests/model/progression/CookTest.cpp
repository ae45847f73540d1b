#include "model/progression/Cook.h"

#include <gtest/gtest.h>

#include "core/App.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "tests/model/progression/RecordText.h"
#include "ui/framework/SliderElement.h"

namespace {

// A staff cook with every saved field away from its default; the stats carry more than two decimals,
// which the record keeps.
Cook Populated() {
    Cook cook;
    cook.name = "Marta Ruiz";
    cook.Description = "Runs the harbour kitchen.";
    cook.Sex = Gender::Female;
    cook.Speed = 101.123456;
    cook.Precision = 102.5;
    cook.Sense = 103;
    cook.Instinct = 104.25;
    cook.Taste = 105;
    cook.Intelligence = 106.75;
    cook.Idea = 107.0001;
    cook.Experience = 55.55555;
    cook.Corruption = 3.5;
    cook.Fame = 250;
    cook.BattlesWon = 12;
    cook.BattlesLost = 4;
    cook.DishesCooked = 16;
    cook.DifferentDishes = 7;
    cook.Preparation = 88.5;
    cook.HomeArea = 9;
    cook.IsTraining = true;
    cook.IsPlayer = false;
    cook.CurrentTrainingTime = 4321.5;
    cook.NameIndex = 0;
    return cook;
}

TEST(CookTest, NewCookHasTheConstructedDefaults) {
    Cook cook;
    EXPECT_EQ(cook.Name(), "");
    EXPECT_EQ(cook.Sex, Gender::Male);
    EXPECT_EQ(cook.TotalTrainingTimeMs, CDouble(10000));
    EXPECT_EQ(cook.SpeedMulti, CDouble(0));
    EXPECT_EQ(cook.ChallengerBattleTheme, Themes::Poultry);
    EXPECT_EQ(cook.CpuBattleRecipe, nullptr);
    ASSERT_NE(cook.CookingDish, nullptr);
    EXPECT_EQ(cook.CookingDish->Name, "");
    for (const auto& row : {cook.SePreparation, cook.SeCooking, cook.SePresentation}) {
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->TextLevel == nullptr);
        EXPECT_TRUE(row->SliderProgress == nullptr);
        EXPECT_TRUE(row->TextProgress == nullptr);
    }
    EXPECT_NE(cook.SePreparation, cook.SeCooking);
    EXPECT_EQ(cook.TotalPreparetimeMs, 1.0);
    EXPECT_EQ(cook.TotalCookingtimeMs, 1.0);
    EXPECT_EQ(cook.TotalPresentationtimeMs, 1.0);
    EXPECT_EQ(cook.BattleSpeedMulti, CDouble(1));
    EXPECT_EQ(cook.DefendTotalTime, CDouble(1));
    EXPECT_EQ(cook.DefendTimeMs, CDouble(1));
    EXPECT_EQ(cook.ActionTotalTimeMs, CDouble(1));
    EXPECT_EQ(cook.CurrentWork, CookingWorks::Preparation);
    EXPECT_EQ(cook.CurrentAction, BattleAction::None);
    EXPECT_FALSE(cook.ScoreAnimation);
    EXPECT_TRUE(cook.ActionArea == nullptr);
    EXPECT_TRUE(cook.ButtonDefend == nullptr);
}

TEST(CookTest, EveryFieldKeepsItsSlot) {
    Cook cook = Populated();
    std::string record = cook.Serialize();
    EXPECT_EQ(
        RecordBody(record),
        "Marta Ruiz;Runs the harbour kitchen.;1;101.123456;102.5;103;104.25;105;106.75;107.0001;55.55555;3.5;"
        "250;0;12;4;16;7;88.5;9;1;0;4321.5;0;");

    Cook read(record);
    EXPECT_EQ(read.name, "Marta Ruiz");
    EXPECT_EQ(read.Description, "Runs the harbour kitchen.");
    EXPECT_EQ(read.Sex, Gender::Female);
    EXPECT_DOUBLE_EQ(read.Speed.Value(), 101.123456);
    EXPECT_DOUBLE_EQ(read.Precision.Value(), 102.5);
    EXPECT_DOUBLE_EQ(read.Sense.Value(), 103);
    EXPECT_DOUBLE_EQ(read.Instinct.Value(), 104.25);
    EXPECT_DOUBLE_EQ(read.Taste.Value(), 105);
    EXPECT_DOUBLE_EQ(read.Intelligence.Value(), 106.75);
    EXPECT_DOUBLE_EQ(read.Idea.Value(), 107.0001);
    EXPECT_DOUBLE_EQ(read.Experience.Value(), 55.55555);
    EXPECT_EQ(read.Corruption, CDouble(3.5));
    EXPECT_EQ(read.Fame, CDouble(250));
    EXPECT_EQ(read.BattlesWon, CDouble(12));
    EXPECT_EQ(read.BattlesLost, CDouble(4));
    EXPECT_EQ(read.DishesCooked, CDouble(16));
    EXPECT_EQ(read.DifferentDishes, CDouble(7));
    EXPECT_EQ(read.Preparation, CDouble(88.5));
    EXPECT_EQ(read.HomeArea, 9);
    EXPECT_TRUE(read.IsTraining);
    EXPECT_FALSE(read.IsPlayer);
    EXPECT_EQ(read.CurrentTrainingTime, CDouble(4321.5));
    EXPECT_EQ(read.NameIndex, 0);
    EXPECT_EQ(read.Serialize(), record);
}

TEST(CookTest, TwoDecimalFieldsAreRoundedAndTheReservedSlotIgnored) {
    Cook cook;
    cook.Fame = 10.125;
    cook.Experience = 10.125;
    std::string body = RecordBody(cook.Serialize());
    EXPECT_NE(body.find(";10.125;;10.12;0;"), std::string::npos) << body;  // experience full, fame rounded

    // Whatever an old save holds in the reserved slot 14, the fields after it stay in place.
    Cook read(RecordOf(";;0;;;;;;;;;;;999;5;"));
    EXPECT_EQ(read.BattlesWon, CDouble(5));
}

TEST(CookTest, ListNamesAreNotSavedAndComeBackFromTheList) {
    ASSERT_GT(Names::Males.size(), 3u);
    ASSERT_GT(Names::Females.size(), 3u);
    Cook cook;
    cook.name = "Typed Name";
    cook.NameIndex = 3;
    EXPECT_EQ(cook.Name(), "Typed Name");  // an explicit name wins while it lives
    std::string record = cook.Serialize();
    EXPECT_EQ(RecordBody(record).substr(0, 1), ";");

    Cook read(record);
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.Name(), Names::Males[3]);
    read.Sex = Gender::Female;
    EXPECT_EQ(read.Name(), Names::Females[3]);
    EXPECT_EQ(read.ToString(), Names::Females[3]);

    struct Case {
        int32_t index;
        Gender sex;
    };
    const Case nameless[] = {{0, Gender::Male},
                             {-4, Gender::Male},
                             {static_cast<int32_t>(Names::Males.size()), Gender::Male},
                             {static_cast<int32_t>(Names::Females.size()), Gender::Female}};
    for (const Case& c : nameless) {
        SCOPED_TRACE(c.index);
        Cook unnamed;
        unnamed.NameIndex = c.index;
        unnamed.Sex = c.sex;
        EXPECT_EQ(unnamed.Name(), "");
    }
}

TEST(CookTest, OlderAndDamagedRecordsLoad) {
    Cook older(RecordOf("Old Timer;;0;12;"));
    EXPECT_EQ(older.Name(), "Old Timer");
    EXPECT_EQ(older.Speed, CDouble(12));
    EXPECT_EQ(older.Precision, CDouble(0));
    EXPECT_FALSE(older.IsPlayer);
    EXPECT_EQ(older.NameIndex, 0);
    EXPECT_EQ(older.TotalTrainingTimeMs, CDouble(10000));

    Cook garbage("not a record!");
    EXPECT_EQ(garbage.Name(), "");
    EXPECT_NE(garbage.CookingDish, nullptr);
}

TEST(CookTest, StatTotals) {
    Cook cook;
    cook.Speed = 1;
    cook.Precision = 2;
    cook.Sense = 3;
    cook.Instinct = 4;
    cook.Taste = 5;
    cook.Intelligence = 6;
    cook.Idea = 7;
    cook.Experience = 10;
    cook.BaseSpeed = 100;
    cook.BaseIdea = 50;
    EXPECT_EQ(cook.TotalStatsNoExp(), CDouble(28));
    EXPECT_EQ(cook.TotalStats(), CDouble(38));
    EXPECT_EQ(cook.TotalBaseStats(), CDouble(160));
}

TEST(CookTest, SalaryIsLinearBelow670000TotalStatsAndLogarithmicFromThere) {
    const CDouble savedMulti = App::BuyCostMulti;
    Cook cook;
    cook.Speed = 669999;
    App::BuyCostMulti = 1;
    EXPECT_EQ(cook.Salary(), CDouble(133999.8));
    App::BuyCostMulti = 2;
    EXPECT_EQ(cook.Salary(), CDouble(267999.6));

    cook.Speed = 670000;
    EXPECT_EQ(cook.Salary().Serialize(2), "134157.04");  // whatever the multiplier
    App::BuyCostMulti = 1;
    EXPECT_EQ(cook.Salary().Serialize(2), "134157.04");

    cook.IsPlayer = true;
    EXPECT_EQ(cook.Salary(), CDouble(0));
    App::BuyCostMulti = savedMulti;
}

}  // namespace
