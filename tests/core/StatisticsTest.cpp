/*
 * Checks the saved record of the statistics: 59 positional fields, read back through the
 * constructor that takes a record. A recording random source is installed around every test, so
 * the tests see both whether loading draws weekly goals and which ranges it asks for. A record
 * that holds its goals draws none, while an empty one draws all six. The remaining tests cover
 * values that loading changes on purpose, the order in which challenger themes follow each other,
 * and the challenge texts.
 */
#include "core/Statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Conv.h"
#include "engine/Random.h"
#include "tests/support/RecordFields.h"

namespace {

// Answers every integer draw with the range's upper end less one and records the ranges asked for.
class RecordingRandom : public RandomSource {
public:
    // The upper end is exclusive, so the answer is the largest value a real draw could give: 1999
    // for the range 250 to 2000. An empty range answers its lower end. Every call is recorded,
    // even one whose range leaves no choice.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        return maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive;
    }
    // Fractional draws give the lower end and are not recorded, so an empty list of ranges speaks
    // for integer draws only.
    float Range(float min, float /*max*/) override { return min; }
    void InitState(int32_t /*seed*/) override {}
    int32_t GetState() const override { return 0; }

    // The ranges in the order they were asked for, as lower end and exclusive upper end.
    std::vector<std::pair<int32_t, int32_t>> ranges;
};

// Gives each test a fresh source with no ranges recorded. The test keeps a pointer of its own
// beside the one it installs, so that it can read the ranges afterwards.
class StatisticsTest : public testing::Test {
protected:
    void SetUp() override {
        random = std::make_shared<RecordingRandom>();
        Random::Install(random);
    }
    // The installed source is shared by the whole program, so it is taken out again before another
    // test can draw from it.
    void TearDown() override { Random::Install(nullptr); }

    std::shared_ptr<RecordingRandom> random;
};

TEST_F(StatisticsTest, NewObjectWritesFiftyNineFields) {
    Statistics stats;
    std::vector<std::string> fields = RecordFields(stats.Serialize());
    ASSERT_EQ(fields.size(), 59u);
    // Slots are counted from 1 here, while the vector starts at 0. Every slot not listed must be
    // empty text, which is how a number field of zero is written; the challenge in slot 43 and the
    // switch in slot 59 write a 0 instead. Slots 26 to 31 are the weekly goals.
    const std::pair<int, const char*> nonEmpty[] = {{26, "1"},      {27, "250"}, {28, "500"},
                                                    {29, "500000"}, {30, "10"},  {31, "30"},
                                                    {43, "0"},      {55, "1"},   {59, "0"}};
    for (int i = 1; i <= 59; ++i) {
        std::string expected;
        for (const auto& [slot, text] : nonEmpty) {
            if (slot == i) expected = text;
        }
        EXPECT_EQ(fields[i - 1], expected) << "field " << i;
    }
    // The goals of a new object are fixed defaults; neither making it nor saving it draws any.
    EXPECT_TRUE(random->ranges.empty());
}

TEST_F(StatisticsTest, EveryFieldRoundTripsInItsSlot) {
    Statistics stats;
    // Give every CDouble field its own value, so a field read into the wrong slot shows.
    CDouble Statistics::*numbers[] = {&Statistics::TimePlayed,
                                      &Statistics::TimePlayedThisRun,
                                      &Statistics::Pupils,
                                      &Statistics::TotalIncome,
                                      &Statistics::TotalDishesSold,
                                      &Statistics::TotalIncomeThisRun,
                                      &Statistics::TimeOffline,
                                      &Statistics::TotalDishesSoldThisRun,
                                      &Statistics::MedalsSpent,
                                      &Statistics::TotalWins,
                                      &Statistics::TotalLosses,
                                      &Statistics::ResearchSpendingsThisRun,
                                      &Statistics::ResearchSpendingsTotal,
                                      &Statistics::WeeklyRetires,
                                      &Statistics::WeeklyResearchLevels,
                                      &Statistics::WeeklyStats,
                                      &Statistics::WeeklySoldDishes,
                                      &Statistics::WeeklyWonDuels,
                                      &Statistics::WeeklyFairyFeeds,
                                      &Statistics::WeeklyQuestsFinished,
                                      &Statistics::FairyBagTimer,
                                      &Statistics::FairyFeedsInTimer,
                                      &Statistics::FairyGoodFeedsInTimer,
                                      &Statistics::FairyMagicInTimer,
                                      &Statistics::FairyBagsOpened,
                                      &Statistics::WeeklyRetiresNeeded,
                                      &Statistics::WeeklyResearchLevelsNeeded,
                                      &Statistics::WeeklyStatsNeeded,
                                      &Statistics::WeeklySoldDishesNeeded,
                                      &Statistics::WeeklyWonDuelsNeeded,
                                      &Statistics::WeeklyFairyFeedsNeeded,
                                      &Statistics::InstantWinTimer,
                                      &Statistics::ChallengerTimer,
                                      &Statistics::ChallengersDefeated,
                                      &Statistics::ChallengerDifficulty,
                                      &Statistics::ChallengerWins,
                                      &Statistics::ChallengerLosses,
                                      &Statistics::SecretsGainedThisRun,
                                      &Statistics::SecretsGainedTotal,
                                      &Statistics::OmbraScore,
                                      &Statistics::OmbraMedalsReceived,
                                      &Statistics::StrongestChallengerDefeated,
                                      &Statistics::ChallengeTimer,
                                      &Statistics::CompletedPPCs,
                                      &Statistics::FastestPPC,
                                      &Statistics::HighestAreaOwned,
                                      &Statistics::CompletedCCs,
                                      &Statistics::CCThemesWon,
                                      &Statistics::AutoProgressTimer,
                                      &Statistics::TotalMagicGained,
                                      &Statistics::StrongestUlimateChef,
                                      &Statistics::HighestBaseStats,
                                      &Statistics::TotalStatsAllTime};
    // The values run 1.25, 2.25, 3.25 and so on in the order of the list. The quarter shows that
    // fractions are saved, and it is exact in binary, so the comparison after loading has no
    // rounding to allow for.
    double value = 1.25;
    for (CDouble Statistics::*number : numbers) {
        stats.*number = value;
        value += 1;
    }
    stats.CurrentChallenge = ChallengeType::ChallengerChallenge;
    stats.AutoProgressLog = "Won against Ada\nLost against Bo";
    stats.NextChallengerTheme = Themes::Fish;
    // The order is deliberately not that of the numbers, 1, 0 and 14, so a list sorted on the way
    // would fail both the text and the comparison below.
    stats.ReachedAndroidAchievements = {SteamAndroidAchievement::Researcher,
                                        SteamAndroidAchievement::RestaurantOwner,
                                        SteamAndroidAchievement::CC};
    stats.BonusSecretsReceived = true;

    std::string record = stats.Serialize();
    std::vector<std::string> fields = RecordFields(record);
    ASSERT_EQ(fields.size(), 59u);
    // Loading alone would also succeed if writing and reading agreed on a wrong slot, so some
    // slots are checked in the text itself. Index 42 is slot 43, the challenge; 50 is the log,
    // whose line break is kept as it is; 54 is the theme; 55 is the achievements, joined by
    // ampersands; and 58 is the last switch.
    EXPECT_EQ(fields[0], "1.25");
    EXPECT_EQ(fields[42], "2");
    EXPECT_EQ(fields[50], "Won against Ada\nLost against Bo");
    EXPECT_EQ(fields[54], "7");
    EXPECT_EQ(fields[55], "1&0&14");
    EXPECT_EQ(fields[58], "1");

    Statistics read(record);
    // The count starts again at the same value and walks the same list, so each field is compared
    // with what it was given.
    value = 1.25;
    for (CDouble Statistics::*number : numbers) {
        EXPECT_DOUBLE_EQ((read.*number).Value(), value) << "field holding " << value;
        value += 1;
    }
    EXPECT_EQ(read.CurrentChallenge, ChallengeType::ChallengerChallenge);
    EXPECT_EQ(read.AutoProgressLog, stats.AutoProgressLog);
    EXPECT_EQ(read.NextChallengerTheme, Themes::Fish);
    EXPECT_EQ(read.ReachedAndroidAchievements, stats.ReachedAndroidAchievements);
    EXPECT_TRUE(read.BonusSecretsReceived);
    EXPECT_EQ(read.Serialize(), record);
    EXPECT_TRUE(random->ranges.empty()) << "goals were present, so none is drawn";
}

// The value is written to slot 58, yet a loaded object starts it from zero, so it does not carry
// over from one load to the next.
TEST_F(StatisticsTest, SecretsFromCreatingRecipesIsResetByLoading) {
    Statistics stats;
    stats.SecretsFromCreatingRecipes = 42;
    std::vector<std::string> fields = RecordFields(stats.Serialize());
    EXPECT_EQ(fields[57], "42");
    Statistics read(stats.Serialize());
    EXPECT_EQ(read.SecretsFromCreatingRecipes, CDouble(0));
}

// A saved auto-progress log is shown whole and saved again with every save: it loads as a fought duel
// leaves it, cut back to its newest characters once past the limit, counted in characters. It is shown
// as rich text, which the game writes as plain lines with the names escaped in them: a log as the game
// wrote it loads as it was, and one from elsewhere loads cleaned as every saved text is, its lines kept,
// with its markup shown as typed.
TEST_F(StatisticsTest, ASavedAutoProgressLogLoadsCleanedWithItsMarkupAsTypedAndCutToItsNewestEntries) {
    // Repeats a whole text, which the string constructor cannot do: that repeats a single byte,
    // and the accented letter used below takes two.
    auto repeated = [](size_t count, const std::string& text) {
        std::string log;
        for (size_t i = 0; i < count; ++i)
            log += text;
        return log;
    };
    // Two sizes matter: a log may grow to the limit, and only once past it is it cut, down to the
    // smaller number kept.
    const size_t limit = Statistics::AutoProgressLogLimit;
    const size_t kept = Statistics::AutoProgressLogKept;
    const struct {
        const char* name;
        // The log as it is put into the save, and below it the log expected after loading. New
        // entries stand at the front, so a cut takes the end away: one character past the limit
        // leaves the N and kept - 1 letters. "Newest." with its line break is 8 characters, hence
        // kept - 8. A "<" that does not begin a complete "<lt>" becomes "<lt>", while a complete
        // one stays, so escaping does not double. Escaping comes before the cut: each "<" grows to
        // four characters, leaving kept / 4 of them.
        std::string log;
        std::string read;
    } cases[] = {
        {"at the limit", repeated(limit, "\xC3\xA9"), repeated(limit, "\xC3\xA9")},
        {"one character past it", "N" + repeated(limit, "\xC3\xA9"), "N" + repeated(kept - 1, "\xC3\xA9")},
        {"a million characters", "Newest.\n" + std::string(1000000, 'x'),
         "Newest.\n" + std::string(kept - 8, 'x')},
        {"the game's own entries, with names escaped",
         "\n12:00:00: You won with a score of 3 to 1!\nYou are now the owner of <lt>b>Town and can sell "
         "food in its restaurant.\n<lt>lt> will now work for you.\n",
         "\n12:00:00: You won with a score of 3 to 1!\nYou are now the owner of <lt>b>Town and can sell "
         "food in its restaurant.\n<lt>lt> will now work for you.\n"},
        {"markup", "<size=300>TOP</size> <lt> <b", "<lt>size=300>TOP<lt>/size> <lt> <lt>b"},
        {"escapes cut short", "<lt <l<lt><", "<lt>lt <lt>l<lt><lt>"},
        {"NULs, CRs and direction controls", "Top\r\n" + std::string(690, '\0') + "Next\rLast\xE2\x80\xAE\n",
         "Top\nNext\nLast\n"},
        {"separators, vertical tabs, form feeds and format characters",
         "\uFEFFTop\u2028Next\u2029\vLast\f\u200B\u200D\u00AD\n", "Top\nNext\n\nLast\n\n"},
        {"markup past the limit once escaped", repeated(kept, "<"), repeated(kept / 4, "<lt>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Statistics stats;
        stats.AutoProgressLog = c.log;
        // The log goes through a full save and load, because the cleaning under test happens while
        // the record is read.
        Statistics read(stats.Serialize());
        EXPECT_EQ(read.AutoProgressLog, c.read);
    }
}

// With no goals in the record, loading has to draw them, and the fixed source makes each result
// known.
TEST_F(StatisticsTest, EmptyRecordDrawsGoalsAndStartsChallengersAtDrink) {
    Statistics read("");
    EXPECT_EQ(read.TimePlayed, CDouble(0));
    EXPECT_EQ(read.CurrentChallenge, ChallengeType::None);
    EXPECT_TRUE(read.ReachedAndroidAchievements.empty());
    EXPECT_EQ(read.NextChallengerTheme, Themes::Drink);
    // One range for each goal, in the order of the checks below: retires, research levels, stats,
    // sold dishes, won duels and fairy feeds. Each goal is then its upper end less one, such as 19
    // duels from 10 to 20. The retires can only come out as 1. The order of the draws counts too,
    // as the lists are compared in sequence.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1, 2}, {250, 2000}, {500, 10000}, {100000, 1000000}, {10, 20}, {20, 40}};
    EXPECT_EQ(random->ranges, expected);
    EXPECT_EQ(read.WeeklyRetiresNeeded, CDouble(1));
    EXPECT_EQ(read.WeeklyResearchLevelsNeeded, CDouble(1999));
    EXPECT_EQ(read.WeeklyStatsNeeded, CDouble(9999));
    EXPECT_EQ(read.WeeklySoldDishesNeeded, CDouble(999999));
    EXPECT_EQ(read.WeeklyWonDuelsNeeded, CDouble(19));
    EXPECT_EQ(read.WeeklyFairyFeedsNeeded, CDouble(39));
}

TEST_F(StatisticsTest, AchievementListSkipsEmptyItemsAndReadsBadOnesAsZero) {
    Statistics stats;
    std::vector<std::string> fields = RecordFields(stats.Serialize());
    // Index 55 is slot 56, the achievements. The gap between the two ampersands is dropped, but x
    // is an item that reads as 0, which is the restaurant owner; 3 and 12 are the patient cook and
    // the winner. Four places therefore give three achievements.
    fields[55] = "3&&x&12";
    std::string body;
    // The body is put together again with a semicolon after every field, the last one included, as
    // a saved record has it.
    for (const std::string& field : fields)
        body += field + ";";
    Statistics read(Conv::ToBase64(body));
    const std::vector<SteamAndroidAchievement> expected = {SteamAndroidAchievement::PatientCook,
                                                           SteamAndroidAchievement::RestaurantOwner,
                                                           SteamAndroidAchievement::Winner};
    EXPECT_EQ(read.ReachedAndroidAchievements, expected);
}

TEST_F(StatisticsTest, ChallengerThemesCycleFromDrinkToVeganAndBack) {
    // Pairs of a theme and the one that must follow it. Vegan is the last and wraps round to
    // Drink, and None also leads to Drink, so the cycle never hands out None.
    const std::pair<Themes, Themes> cases[] = {{Themes::Fish, Themes::Poultry},
                                               {Themes::Drink, Themes::Egg},
                                               {Themes::Vegetarian, Themes::Vegan},
                                               {Themes::Vegan, Themes::Drink},
                                               {Themes::None, Themes::Drink}};
    for (const auto& [from, to] : cases) {
        Statistics stats;
        stats.NextChallengerTheme = from;
        stats.SetNextChallengerTheme();
        EXPECT_EQ(stats.NextChallengerTheme, to) << ToString(from);
    }

    Statistics stats;
    EXPECT_EQ(stats.NextCCTheme(), Themes::Drink);
    // The theme of the challenger challenge follows from the number of themes won, not from the
    // theme stored above. A fraction does not count as a win: 6.7 is taken as 6, which leads to
    // Fish.
    stats.CCThemesWon = 6.7;
    EXPECT_EQ(stats.NextCCTheme(), Themes::Fish);
}

TEST_F(StatisticsTest, ChallengeTexts) {
    Statistics stats;
    EXPECT_EQ(Statistics::ChallengeName(ChallengeType::PupilPupilChallenge), "Pupil's Pupil Challenge");
    EXPECT_EQ(Statistics::ChallengeName(ChallengeType::ChallengerChallenge), "Challenger Challenge");
    EXPECT_EQ(Statistics::ChallengeName(ChallengeType::None), "None");

    EXPECT_EQ(stats.CurrentChallengeText(), "Currently you are in no Challenge");
    stats.CurrentChallenge = ChallengeType::PupilPupilChallenge;
    EXPECT_EQ(stats.CurrentChallengeText(), "You are currently in a Pupil's Pupil Challenge");

    stats.CompletedCCs = 3;
    stats.CompletedPPCs = 2;
    // The header shows the completed runs against a maximum, 20 for the challenger challenge and
    // 10 for the pupil's pupil one. None has no count of its own and shows 0 of 10.
    EXPECT_EQ(stats.ChallengeHeader(ChallengeType::ChallengerChallenge), "Challenger Challenge (3/20)");
    EXPECT_EQ(stats.ChallengeHeader(ChallengeType::PupilPupilChallenge), "Pupil's Pupil Challenge (2/10)");
    EXPECT_EQ(stats.ChallengeHeader(ChallengeType::None), "None (0/10)");

    EXPECT_EQ(stats.ChallengeInfo(ChallengeType::None), "");
    std::string cc = stats.ChallengeInfo(ChallengeType::ChallengerChallenge);
    // Only the part with the numbers is compared, so the wording around it may change. The whole
    // text is printed if the part is not found.
    EXPECT_NE(cc.find("with the difficulty 4 in each of the 13 different themes"), std::string::npos) << cc;
    std::string ppc = stats.ChallengeInfo(ChallengeType::PupilPupilChallenge);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins. The check below fixes its end, a carriage return and a line feed.
    EXPECT_EQ(ppc.rfind("This challenge is like if your pupil will have a pupil", 0), 0u);
    EXPECT_EQ(ppc.substr(ppc.size() - 2), "\r\n");
}

}  // namespace
