#include "model/progression/Achievement.h"

#include <gtest/gtest.h>

#include "tests/model/progression/RecordText.h"

namespace {

TEST(AchievementTest, InitialListHoldsThirteenWithTheirTierCounts) {
    const int tiers[] = {10, 10, 10, 10, 10, 5, 5, 10, 6, 10, 10, 2, 2};
    auto achievements = Achievement::Initial();
    ASSERT_EQ(achievements.size(), 13u);
    int total = 0;
    for (size_t i = 0; i < achievements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<size_t>(achievements[i]->Type), i);
        EXPECT_EQ(achievements[i]->MaxTier, CDouble(tiers[i]));
        EXPECT_EQ(achievements[i]->TierReached, CDouble(0));
        EXPECT_FALSE(achievements[i]->Description.empty());
        total += tiers[i];
    }
    EXPECT_EQ(total, 100);

    Achievement fresh;
    EXPECT_EQ(fresh.Type, Achievements::BattlesWon);
    EXPECT_EQ(fresh.Name, "Battles Won");
    EXPECT_EQ(fresh.CountNeeded, CDouble(1));
}

TEST(AchievementTest, NamesAndPicturePaths) {
    struct Case {
        Achievements type;
        const char* name;
        const char* sprite;
    };
    const Case cases[] = {
        {Achievements::TotalStats, "Total Stats", "Images/Ui/ach_totalstats"},
        {Achievements::HighestChallengerDifficulty, "Highest Challenger Difficulty",
         "Images/Ui/ach_highestchallengerdifficulty"},
        {Achievements::ChallengesCC, "Challengers Challenges", "Images/Ui/ach_challengescc"},
        {Achievements::ChallengesPP, "Pupil's Pupil Challenges", "Images/Ui/ach_challengespp"},
    };
    for (const Case& c : cases) {
        auto achievement = Achievement::CreateAchievement(c.type, 3);
        EXPECT_EQ(achievement->Name, c.name);
        EXPECT_EQ(achievement->ToString(), c.name);
        EXPECT_EQ(achievement->SpriteNotReachedPath, c.sprite);
        EXPECT_EQ(achievement->SpriteReachedPath, std::string(c.sprite) + "_reached");
        EXPECT_EQ(achievement->MaxTier, CDouble(3));
    }
}

TEST(AchievementTest, NextThresholdAndDescriptionFollowTheTiersReached) {
    struct Case {
        Achievements type;
        double tierReached;
        double countNeeded;
        const char* description;  // "" = not checked
    };
    const Case cases[] = {
        {Achievements::TotalStats, 0, 1000, "Have total base stats of at least 1,000."},
        {Achievements::TotalStats, 2, 100000, "Have total base stats of at least 100,000."},
        {Achievements::SecretsGained, 9, 196830, ""},
        {Achievements::DishesSold, 1, 3000000, ""},
        {Achievements::BattlesWon, 4, 50625, ""},
        {Achievements::Pupils, 2, 36, "Have at least 36 pupils."},
        {Achievements::MedalsSpent, 9, 51200, ""},
        {Achievements::HighestArea, 5, 60, ""},
        {Achievements::HighestChallengerDifficulty, 1, 10, "Defeat a challenger of at least difficulty 10."},
        {Achievements::UltimateChefDifficulty, 9, 50, ""},
        {Achievements::ChallengesCC, 0, 1, "Finish one Challengers Challenge."},
        {Achievements::ChallengesCC, 1, 20, "Finish 20 Challengers Challenges"},
        {Achievements::ChallengesPP, 0, 1, "Finish one Pupil's Pupil Challenge."},
        {Achievements::ChallengesPP, 1, 10, "Finish 10 Pupil's Pupil Challenges"},
        {Achievements::TotalStats, 2.5, 100000, ""},  // a fraction of a tier is cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " tier " + std::to_string(c.tierReached));
        auto achievement = Achievement::CreateAchievement(c.type, 10);
        achievement->TierReached = c.tierReached;
        achievement->Init();
        EXPECT_EQ(achievement->TierReached, CDouble(static_cast<int>(c.tierReached)));
        EXPECT_EQ(achievement->CountNeeded, CDouble(c.countNeeded));
        if (*c.description != '\0') {
            EXPECT_EQ(achievement->Description, c.description);
        }
    }

    auto income = Achievement::CreateAchievement(Achievements::IncomeTotal, 10);
    income->TierReached = 1;
    income->Init();
    EXPECT_EQ(income->CountNeeded, CDouble(1e9));
    EXPECT_EQ(income->Description, "Earn a total amount of at least " + CDouble(1e9).DollarText() + ".");
}

TEST(AchievementTest, RecordRoundTripsAndInitRebuildsTheRest) {
    auto achievement = Achievement::CreateAchievement(Achievements::HighestArea, 6);
    achievement->TierReached = 7;  // a loaded record may hold more tiers than exist
    std::string record = achievement->Serialize();
    EXPECT_EQ(RecordBody(record), "8;6;7;");

    Achievement read(record);
    EXPECT_EQ(read.Type, Achievements::HighestArea);
    EXPECT_EQ(read.MaxTier, CDouble(6));
    EXPECT_EQ(read.TierReached, CDouble(7));
    EXPECT_EQ(read.CountNeeded, CDouble(80));
    EXPECT_EQ(read.Name, "Highest Area");
    EXPECT_EQ(read.Serialize(), record);

    Achievement cut(RecordOf("0;10;2.5;"));
    EXPECT_EQ(cut.TierReached, CDouble(2));
    EXPECT_EQ(RecordBody(cut.Serialize()), "0;10;2;");
}

TEST(AchievementTest, DamagedRecordsLoadWithoutHanging) {
    // A huge tier count is settled in one step, not tier by tier.
    Achievement huge(RecordOf("8;6;1e15;"));
    EXPECT_EQ(huge.CountNeeded, CDouble(10 + 10 * 1e15));

    Achievement unknown(RecordOf("99;3;1;"));
    EXPECT_EQ(unknown.CountNeeded, CDouble(0));
    EXPECT_EQ(unknown.Description, "");
    EXPECT_EQ(RecordBody(unknown.Serialize()), "99;3;1;");

    Achievement empty(RecordOf(""));
    EXPECT_EQ(empty.Type, Achievements::TotalStats);
    EXPECT_EQ(empty.MaxTier, CDouble(0));
}

}  // namespace
