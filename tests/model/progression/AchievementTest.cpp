/*
 * Checks how statistics turn into achievement tiers and how those tiers feed the game-wide
 * multiplier. Init derives the next threshold and its description from the type and the tiers
 * reached, CheckReached compares the matching statistic with the thresholds and climbs, and
 * GameState::CheckAchievements totals the tiers of the whole list. A record holds just type, tier
 * limit and tiers reached, so several tests load hand-written or damaged records and check what is
 * rebuilt from them. The picture test swaps the installed resources and resets them at its end;
 * the other tests work on objects of their own.
 */
#include "model/progression/Achievement.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Resources.h"
#include "model/progression/Fairy.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/FakeResources.h"
#include "tests/support/LogCapture.h"

namespace {

using Counter = CDouble Statistics::*;

// A record of the achievement list with one achievement of `type` at `tierReached` of `maxTier`.
std::shared_ptr<Achievement> Loaded(int type, double maxTier, double tierReached) {
    // The type is passed as a plain int so that values outside the enum, such as 99 or -1, can be
    // loaded as well. The three fields must stay in this order, each closed by a semicolon.
    return std::make_shared<Achievement>(RecordOf(std::to_string(type) + ";" + CDouble(maxTier).Serialize(2) +
                                                  ";" + CDouble(tierReached).Serialize(2) + ";"));
}

TEST(AchievementTest, InitialListHoldsThirteenWithTheirTierCounts) {
    const int tiers[] = {10, 10, 10, 10, 10, 5, 5, 10, 6, 10, 10, 2, 2};
    auto achievements = Achievement::Initial();
    ASSERT_EQ(achievements.size(), 13u);
    int total = 0;
    for (size_t i = 0; i < achievements.size(); ++i) {
        SCOPED_TRACE(i);
        // List position and enum value have to agree: the recount test reads Achievements[0] as
        // base stats and Achievements[5] as battles won.
        EXPECT_EQ(static_cast<size_t>(achievements[i]->Type), i);
        EXPECT_EQ(achievements[i]->MaxTier, CDouble(tiers[i]));
        EXPECT_EQ(achievements[i]->TierReached, CDouble(0));
        EXPECT_FALSE(achievements[i]->Description.empty());
        total += tiers[i];
    }
    // Each tier adds 0.01 to the multiplier, as the recount test checks, so a sum of 100 is what
    // makes a complete list exactly double it. Changing one tier count moves that maximum.
    EXPECT_EQ(total, 100);

    // A default-constructed achievement starts as BattlesWon, whereas an empty record reads as
    // TotalStats, the type with value 0.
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
    // The display name is a text of its own and can differ from the enum name: ChallengesCC shows
    // as "Challengers Challenges", while its picture path keeps the enum's spelling in lower case.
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
    // Thresholds depend on the type and the tiers already reached. Total stats multiply by ten
    // from 1,000, so tier 2 needs 1000 x 10^2 = 100,000; secrets triple from 10, so tier 9 needs
    // 10 x 3^9 = 196,830; areas go up by ten, so tier 5 needs 10 + 10 x 5 = 60. Challenge texts
    // switch from "one" to a number after the first tier.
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
        // Init has to run after the tier is set, because it cuts the fraction and derives
        // threshold and text from the result: 2.5 becomes 2, which asks for 100,000 and not for a
        // value between two tiers.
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
    // Field order is type, tier limit, tiers reached. The threshold, name and description are not
    // written, so the reader below has to rebuild them.
    EXPECT_EQ(RecordBody(record), "8;6;7;");

    Achievement read(record);
    EXPECT_EQ(read.Type, Achievements::HighestArea);
    EXPECT_EQ(read.MaxTier, CDouble(6));
    EXPECT_EQ(read.TierReached, CDouble(7));
    // The threshold formula runs on past the tier limit: 10 + 10 x 7 = 80, although this
    // achievement has six tiers. The surplus tier is kept on loading and written back unchanged.
    EXPECT_EQ(read.CountNeeded, CDouble(80));
    EXPECT_EQ(read.Name, "Highest Area");
    EXPECT_EQ(read.Serialize(), record);

    // The fraction is cut while loading, so saving again writes 2 and the record differs from the
    // one that was read.
    Achievement cut(RecordOf("0;10;2.5;"));
    EXPECT_EQ(cut.TierReached, CDouble(2));
    EXPECT_EQ(RecordBody(cut.Serialize()), "0;10;2;");
}

TEST(AchievementTest, DamagedRecordsLoadWithoutHanging) {
    // A huge tier count is settled in one step, not tier by tier.
    Achievement huge(RecordOf("8;6;1e15;"));
    EXPECT_EQ(huge.CountNeeded, CDouble(10 + 10 * 1e15));

    // A type outside the enum gets threshold 0 and no text, yet its three fields survive a save,
    // so loading and saving does not destroy the entry.
    Achievement unknown(RecordOf("99;3;1;"));
    EXPECT_EQ(unknown.CountNeeded, CDouble(0));
    EXPECT_EQ(unknown.Description, "");
    EXPECT_EQ(RecordBody(unknown.Serialize()), "99;3;1;");

    // Missing fields read as zero, which for the type means TotalStats.
    Achievement empty(RecordOf(""));
    EXPECT_EQ(empty.Type, Achievements::TotalStats);
    EXPECT_EQ(empty.MaxTier, CDouble(0));
}

TEST(AchievementTest, EachAchievementClimbsAsFarAsItsStatisticReaches) {
    struct Case {
        Achievements type;
        // A pointer to member lets each row name the one statistic to fill; the others keep their
        // starting values.
        Counter counter;
        double value;
        double startTier;
        double tierAfter;
        const char* description;  // "" = not checked
    };
    // CheckReached may climb several tiers in one call. Secrets at 100 pass 10, 30 and 90 and stop
    // before 270, giving tier 3 and a text that names 270. Meeting a threshold exactly counts, and
    // the comparison works at two decimals, so 999.996 equals 1000 while 999.99 does not.
    const Case cases[] = {
        {Achievements::TotalStats, &Statistics::HighestBaseStats, 15000, 0, 2,
         "Have total base stats of at least 100,000."},
        {Achievements::TotalStats, &Statistics::HighestBaseStats, 999.99, 0, 0, ""},
        {Achievements::TotalStats, &Statistics::HighestBaseStats, 1000, 0, 1, ""},  // at the threshold
        {Achievements::TotalStats, &Statistics::HighestBaseStats, 999.996, 0, 1,
         ""},  // equal at two decimals
        {Achievements::SecretsGained, &Statistics::SecretsGainedTotal, 100, 0, 3,
         "Gain a total secrets of at least 270."},
        {Achievements::DishesSold, &Statistics::TotalDishesSold, 3e6, 0, 2, ""},
        {Achievements::IncomeTotal, &Statistics::TotalIncome, 1e9, 0, 2, ""},
        {Achievements::BattlesWon, &Statistics::TotalWins, 1e9, 0, 5, ""},  // stays at the last tier
        {Achievements::Pupils, &Statistics::Pupils, 6, 0, 2, "Have at least 36 pupils."},
        {Achievements::MedalsSpent, &Statistics::MedalsSpent, 51200, 0, 10, ""},
        {Achievements::HighestArea, &Statistics::HighestAreaOwned, 35, 0, 3, ""},
        {Achievements::HighestChallengerDifficulty, &Statistics::StrongestChallengerDefeated, 50, 0, 10, ""},
        {Achievements::UltimateChefDifficulty, &Statistics::StrongestUlimateChef, 4, 0, 0, ""},
        {Achievements::ChallengesCC, &Statistics::CompletedCCs, 19, 0, 1, "Finish 20 Challengers Challenges"},
        {Achievements::ChallengesPP, &Statistics::CompletedPPCs, 10, 0, 2, ""},
        {Achievements::ChallengesPP, &Statistics::CompletedPPCs, 0, 0, 0,
         "Finish one Pupil's Pupil Challenge."},
        {Achievements::Pupils, &Statistics::Pupils, 0, 3, 3, ""},  // nothing lowers a tier
        {Achievements::HighestArea, &Statistics::HighestAreaOwned, 60, 2, 6, ""},
    };
    // Indexed by the enum value, so the order must match the enum. These limits matter for the
    // capped rows: battles at 1e9 would pass many more powers of 15 but stop at tier 5.
    const int tiers[] = {10, 10, 10, 10, 10, 5, 5, 10, 6, 10, 10, 2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " at " + std::to_string(c.value));
        GameState state;
        (*state.Statistic).*c.counter = c.value;
        auto achievement = Achievement::CreateAchievement(c.type, tiers[static_cast<int>(c.type)]);
        achievement->TierReached = c.startTier;
        achievement->Init();
        achievement->CheckReached(state);
        EXPECT_EQ(achievement->TierReached, CDouble(c.tierAfter));
        if (*c.description != '\0') {
            EXPECT_EQ(achievement->Description, c.description);
        }
    }
}

TEST(AchievementTest, MagicCountsTheGainedMagicAndThatOfTheUnlockedCreatures) {
    GameState state;
    // The 6e8 gained meets only the first threshold, 10^8, by itself. The 4e8 held by the unlocked
    // fairy brings the sum to exactly 10^9, which is enough for the second tier.
    state.Statistic->TotalMagicGained = 6e8;
    for (bool unlocked : {true, false}) {
        auto fairy = std::make_shared<Fairy>();
        fairy->IsUnlocked = unlocked;
        fairy->Magic = 4e8;
        state.Fairies.push_back(fairy);
    }
    auto magic = Achievement::CreateAchievement(Achievements::Magic, 10);
    magic->CheckReached(state);
    EXPECT_EQ(magic->TierReached, CDouble(2));  // 10^8 and 10^9 met, 10^10 not
}

TEST(AchievementTest, RecountSumsTheTiersIntoTheMultiplier) {
    GameState state;
    state.CheckAchievements();
    ASSERT_EQ(state.Achievements.size(), 13u);
    EXPECT_EQ(state.TotalAchievements, 100);
    EXPECT_EQ(state.ReachedAchievements, 0);
    EXPECT_EQ(state.AchievementMulti, CDouble(1));

    // Base stats of 15,000 pass 1,000 and 10,000; 20 wins pass 1 and 15 but not 225. That makes
    // four tiers and a multiplier of 1 + 4 / 100.
    state.Statistic->HighestBaseStats = 15000;  // 2 tiers
    state.Statistic->TotalWins = 20;            // 2 tiers
    state.CheckAchievements();
    EXPECT_EQ(state.TotalAchievements, 100);
    EXPECT_EQ(state.ReachedAchievements, 4);
    EXPECT_EQ(state.AchievementMulti, CDouble(1.04));
    EXPECT_EQ(state.Achievements[0]->TierReached, CDouble(2));
    EXPECT_EQ(state.Achievements[5]->TierReached, CDouble(2));

    // Every tier of all thirteen: the multiplier doubles.
    Statistics& s = *state.Statistic;
    // Each value equals the last threshold of its achievement, for example 1000 x 10^9 = 1e12 base
    // stats, 6^4 = 1296 pupils and 15^4 = 50,625 wins. A formula or comparison that is slightly
    // too strict therefore loses a tier and shows up in the sum.
    s.HighestBaseStats = 1e12;
    s.TotalMagicGained = 1e17;
    s.SecretsGainedTotal = 196830;
    s.TotalDishesSold = 19683e6;
    s.TotalIncome = 1e33;
    s.Pupils = 1296;
    s.MedalsSpent = 51200;
    s.HighestAreaOwned = 60;
    s.StrongestChallengerDefeated = 50;
    s.StrongestUlimateChef = 50;
    s.CompletedCCs = 20;
    s.CompletedPPCs = 10;
    s.TotalWins = 50625;
    state.CheckAchievements();
    EXPECT_EQ(state.ReachedAchievements, 100);
    EXPECT_EQ(state.AchievementMulti, CDouble(2));
    for (const auto& achievement : state.Achievements)
        EXPECT_EQ(achievement->TierReached, achievement->MaxTier) << achievement->Name;
}

TEST(AchievementTest, LoadedRecordsCountAtMostTheirTiersAndUnknownTypesNone) {
    GameState state;
    // The recount works on the loaded list as it is: these four entries stay four and are not
    // topped up to the full thirteen.
    state.Achievements = {
        Loaded(static_cast<int>(Achievements::HighestArea), 6, 7),  // more tiers than it has
        Loaded(static_cast<int>(Achievements::Pupils), 5, 2.5),     // cut down to 2
        Loaded(99, 3, 1),                                           // a type from a newer game
        Loaded(-1, 4, 4),
    };
    state.Statistic->Pupils = 1e6;  // enough for every tier, but an unknown type has none
    state.CheckAchievements();
    // Only the two known types count, with six and five tiers. The area entry holds 7 but adds 6,
    // and the pupils climb from 2 to 5. The multiplier rises by 0.01 per reached tier whatever the
    // total is, hence 1.11 and not 2.
    EXPECT_EQ(state.TotalAchievements, 6 + 5);
    EXPECT_EQ(state.ReachedAchievements, 6 + 5);
    EXPECT_EQ(state.AchievementMulti, CDouble(1.11));
    EXPECT_EQ(state.Achievements[0]->TierReached, CDouble(7));
    // The unknown ones keep their record untouched.
    ASSERT_EQ(state.Achievements.size(), 4u);
    EXPECT_EQ(RecordBody(state.Achievements[2]->Serialize()), "99;3;1;");
    EXPECT_EQ(RecordBody(state.Achievements[3]->Serialize()), "-1;4;4;");
}

TEST(AchievementTest, ADamagedTierCountDoesNotStallTheRecount) {
    GameState state;
    state.Statistic->HighestAreaOwned = 1e12;
    // With 1e12 areas the statistic alone would allow about 1e11 tiers, since each needs ten more
    // areas. Climbing them one by one would freeze the game, so a single call has to stop early.
    auto area = Loaded(static_cast<int>(Achievements::HighestArea), 1e12, 0);
    area->CheckReached(state);
    const CDouble first = area->TierReached;
    EXPECT_GT(first, CDouble(6));
    EXPECT_LT(first, CDouble(1e12));
    // Only this second climb proves that the first call stopped short of what the statistic
    // allows; a call that had gone all the way would leave the tier unchanged.
    area->CheckReached(state);  // climbs on at the next recount
    EXPECT_GT(area->TierReached, first);
}

TEST(AchievementTest, PicturesAreLoadedFromTheirPaths) {
    auto resources = std::make_shared<FakeResources>();
    resources->AddSprite("Images/Ui/ach_pupils");
    resources->AddSprite("Images/Ui/ach_pupils_reached");
    Resources::Install(resources);

    auto pupils = Achievement::CreateAchievement(Achievements::Pupils, 5);
    ASSERT_TRUE(pupils->SpriteNotReached());
    ASSERT_TRUE(pupils->SpriteReached());
    EXPECT_EQ(pupils->SpriteNotReached()->Name(), "Images/Ui/ach_pupils");
    EXPECT_EQ(pupils->SpriteReached()->Name(), "Images/Ui/ach_pupils_reached");

    LogCapture log;
    // The Magic picture was never added to the fake resources, so the getter has to return null,
    // which callers must expect.
    EXPECT_FALSE(Achievement::CreateAchievement(Achievements::Magic, 10)->SpriteReached())
        << "no picture, no crash";
    Resources::Install(nullptr);
}

}  // namespace
