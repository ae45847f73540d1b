/*
 * Saves and restores the totals, weekly goals, timers and challenge progress of one game, and
 * derives texts and sums for the screens and rules. Serialize and Deserialize mirror each other: a
 * field is known only by its position, so both must change together. After reading, Deserialize
 * raises negative counts to 0, rolls weekly goals when there are none and makes sure a next
 * challenger theme is set, and the theme and challenge functions build on those values. Happiness
 * and Population are summed from the areas of the state passed in.
 */
#include "core/Statistics.h"

#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"

// Reads the record straight away, so a new object already has the repairs made at the end of
// Deserialize, weekly goals included.
Statistics::Statistics(std::string_view base64String) {
    Deserialize(base64String);
}

// A new field belongs at the end: older records then lack only that last field, which reads as
// empty, 0 or false, while one put in the middle would shift everything after it. The achievement
// list is packed into one text by EnumListToString, so it takes a single position like any other
// field.
std::string Statistics::Serialize() {
    return Conv::CreateSeriazableB64String("Statistics", {TimePlayed,
                                                          TimePlayedThisRun,
                                                          Pupils,
                                                          TotalIncome,
                                                          TotalDishesSold,
                                                          TotalIncomeThisRun,
                                                          TimeOffline,
                                                          TotalDishesSoldThisRun,
                                                          MedalsSpent,
                                                          TotalWins,
                                                          TotalLosses,
                                                          ResearchSpendingsThisRun,
                                                          ResearchSpendingsTotal,
                                                          WeeklyRetires,
                                                          WeeklyResearchLevels,
                                                          WeeklyStats,
                                                          WeeklySoldDishes,
                                                          WeeklyWonDuels,
                                                          WeeklyFairyFeeds,
                                                          WeeklyQuestsFinished,
                                                          FairyBagTimer,
                                                          FairyFeedsInTimer,
                                                          FairyGoodFeedsInTimer,
                                                          FairyMagicInTimer,
                                                          FairyBagsOpened,
                                                          WeeklyRetiresNeeded,
                                                          WeeklyResearchLevelsNeeded,
                                                          WeeklyStatsNeeded,
                                                          WeeklySoldDishesNeeded,
                                                          WeeklyWonDuelsNeeded,
                                                          WeeklyFairyFeedsNeeded,
                                                          InstantWinTimer,
                                                          ChallengerTimer,
                                                          ChallengersDefeated,
                                                          ChallengerDifficulty,
                                                          ChallengerWins,
                                                          ChallengerLosses,
                                                          SecretsGainedThisRun,
                                                          SecretsGainedTotal,
                                                          OmbraScore,
                                                          OmbraMedalsReceived,
                                                          StrongestChallengerDefeated,
                                                          CurrentChallenge,
                                                          ChallengeTimer,
                                                          CompletedPPCs,
                                                          FastestPPC,
                                                          HighestAreaOwned,
                                                          CompletedCCs,
                                                          CCThemesWon,
                                                          AutoProgressTimer,
                                                          AutoProgressLog,
                                                          TotalMagicGained,
                                                          StrongestUlimateChef,
                                                          HighestBaseStats,
                                                          NextChallengerTheme,
                                                          Conv::EnumListToString(ReachedAndroidAchievements),
                                                          TotalStatsAllTime,
                                                          SecretsFromCreatingRecipes,
                                                          BonusSecretsReceived});
}

void Statistics::Deserialize(std::string_view base64String) {
    // The fields are used up from the front, one per PartTo call, so the calls must stay separate
    // statements in the order Serialize writes.
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Statistics");
    TimePlayed = Conv::PartToCDouble(parts);
    TimePlayedThisRun = Conv::PartToCDouble(parts);
    Pupils = Conv::PartToCDouble(parts);
    TotalIncome = Conv::PartToCDouble(parts);
    TotalDishesSold = Conv::PartToCDouble(parts);
    TotalIncomeThisRun = Conv::PartToCDouble(parts);
    TimeOffline = Conv::PartToCDouble(parts);
    TotalDishesSoldThisRun = Conv::PartToCDouble(parts);
    MedalsSpent = Conv::PartToCDouble(parts);
    TotalWins = Conv::PartToCDouble(parts);
    TotalLosses = Conv::PartToCDouble(parts);
    ResearchSpendingsThisRun = Conv::PartToCDouble(parts);
    ResearchSpendingsTotal = Conv::PartToCDouble(parts);
    WeeklyRetires = Conv::PartToCDouble(parts);
    WeeklyResearchLevels = Conv::PartToCDouble(parts);
    WeeklyStats = Conv::PartToCDouble(parts);
    WeeklySoldDishes = Conv::PartToCDouble(parts);
    WeeklyWonDuels = Conv::PartToCDouble(parts);
    WeeklyFairyFeeds = Conv::PartToCDouble(parts);
    WeeklyQuestsFinished = Conv::PartToCDouble(parts);
    FairyBagTimer = Conv::PartToCDouble(parts);
    FairyFeedsInTimer = Conv::PartToCDouble(parts);
    FairyGoodFeedsInTimer = Conv::PartToCDouble(parts);
    FairyMagicInTimer = Conv::PartToCDouble(parts);
    FairyBagsOpened = Conv::PartToCDouble(parts);
    WeeklyRetiresNeeded = Conv::PartToCDouble(parts);
    WeeklyResearchLevelsNeeded = Conv::PartToCDouble(parts);
    WeeklyStatsNeeded = Conv::PartToCDouble(parts);
    WeeklySoldDishesNeeded = Conv::PartToCDouble(parts);
    WeeklyWonDuelsNeeded = Conv::PartToCDouble(parts);
    WeeklyFairyFeedsNeeded = Conv::PartToCDouble(parts);
    InstantWinTimer = Conv::PartToCDouble(parts);
    ChallengerTimer = Conv::PartToCDouble(parts);
    ChallengersDefeated = Conv::PartToCDouble(parts);
    ChallengerDifficulty = Conv::PartToCDouble(parts);
    ChallengerWins = Conv::PartToCDouble(parts);
    ChallengerLosses = Conv::PartToCDouble(parts);
    SecretsGainedThisRun = Conv::PartToCDouble(parts);
    SecretsGainedTotal = Conv::PartToCDouble(parts);
    OmbraScore = Conv::PartToCDouble(parts);
    OmbraMedalsReceived = Conv::PartToCDouble(parts);
    StrongestChallengerDefeated = Conv::PartToCDouble(parts);
    CurrentChallenge = Conv::PartToEnum<ChallengeType>(parts);
    ChallengeTimer = Conv::PartToCDouble(parts);
    CompletedPPCs = Conv::PartToCDouble(parts);
    FastestPPC = Conv::PartToCDouble(parts);
    HighestAreaOwned = Conv::PartToCDouble(parts);
    CompletedCCs = Conv::PartToCDouble(parts);
    CCThemesWon = Conv::PartToCDouble(parts);
    AutoProgressTimer = Conv::PartToCDouble(parts);
    {
        // The game writes the log as plain lines with the names escaped in them, and shows it as rich
        // text: a log from a save is cleaned as every saved text is, its lines kept, and whatever markup
        // the game's escaping did not write shows as typed. Cleaned no further than the bound reaches.
        const std::string log =
            RichText::EscapeMarkup(Utf8::CleanedLines(Conv::PartToRecord(parts), AutoProgressLogLimit + 1));
        // The extra character asked for above is what shows that a log is over the limit; cut at
        // exactly the limit, it would look as if it fitted. The result is copied into a string
        // because the view points into the local log, which ends with this block.
        AutoProgressLog = std::string(BoundedAutoProgressLog(log));
    }
    TotalMagicGained = Conv::PartToCDouble(parts);
    StrongestUlimateChef = Conv::PartToCDouble(parts);
    HighestBaseStats = Conv::PartToCDouble(parts);
    NextChallengerTheme = Conv::PartToEnum<Themes>(parts);
    // Emptied first because the loop appends: reading a second record into the same object would
    // otherwise add to the achievements of the first.
    ReachedAndroidAchievements.clear();
    for (const std::string& item : Conv::PartToStringArrayFromList(parts)) {
        if (item.empty()) continue;
        ReachedAndroidAchievements.push_back(static_cast<SteamAndroidAchievement>(Conv::ListItemToInt(item)));
    }
    TotalStatsAllTime = Conv::PartToCDouble(parts);
    // The call stays although its result is dropped: without it BonusSecretsReceived would read
    // this field instead of its own.
    Conv::PartToCDouble(parts);  // SecretsFromCreatingRecipes: kept in the record, reset by every load
    SecretsFromCreatingRecipes = 0;
    BonusSecretsReceived = Conv::PartToBool(parts);

    // Counts below 0 are none the game makes (a damaged or crafted save): they read as 0, as the
    // rebuild does with the timers.
    for (CDouble* count : {&Pupils, &TotalWins, &TotalLosses, &ChallengersDefeated, &ChallengerWins,
                           &ChallengerLosses, &CompletedPPCs, &CompletedCCs, &CCThemesWon}) {
        // A count of -3 becomes 0 and 7 stays 7. Later steps calculate with these counts: from a
        // CCThemesWon of -5, NextCCTheme would turn -4 into a theme.
        if (Check::Below(*count, 0)) *count = 0;
    }

    // Records from before the weekly quest carry no goals.
    if (WeeklyRetiresNeeded == CDouble(0)) SetupWeeklyQuest();
    // Starts the cycle at Drink, the theme SetNextChallengerTheme also returns to after the last
    // one.
    if (NextChallengerTheme == Themes::None) NextChallengerTheme = Themes::Drink;
}

// Returns a view into the text passed in, not a copy, so the caller has to keep that text alive
// while using the result. A log of up to AutoProgressLogLimit characters comes back whole, a
// longer one as its first AutoProgressLogKept characters.
std::string_view Statistics::BoundedAutoProgressLog(std::string_view log) {
    // Characters, not bytes: the log holds the cooks' and areas' names, which may be written with any
    // letters. Counted only as far as the limit, so a huge log costs no more than the cut.
    if (Utf8::FirstCharacters(log, AutoProgressLogLimit).size() == log.size()) return log;
    // The start of the log is kept and its end is dropped.
    return Utf8::FirstCharacters(log, AutoProgressLogKept);
}

// Replaces all six goals at once and leaves the progress counters beside them alone. The lowest
// goal for retires is 1, which keeps a rolled quest apart from the 0 by which Deserialize
// recognises missing goals; with a lower bound of 0, a load could roll the goals again.
void Statistics::SetupWeeklyQuest() {
    WeeklyRetiresNeeded = Random::Range(1, 2);
    WeeklyResearchLevelsNeeded = Random::Range(250, 2000);
    WeeklyStatsNeeded = Random::Range(500, 10000);
    WeeklySoldDishesNeeded = Random::Range(100000, 1000000);
    WeeklyWonDuelsNeeded = Random::Range(10, 20);
    WeeklyFairyFeedsNeeded = Random::Range(20, 40);
}

void Statistics::SetNextChallengerTheme() {
    // Themes are stepped through by number: 5 gives 6, 12 gives 13, and 13 goes back to Drink. The
    // bound has to follow the enumeration if a theme is added.
    int theme = static_cast<int>(NextChallengerTheme);
    NextChallengerTheme = theme < 13 ? static_cast<Themes>(theme + 1) : Themes::Drink;
}

// The number of themes already won picks the next one, so the order of the challenge is the order
// of the enumeration's numbers: 0 won gives theme 1, 4 won gives theme 5. The number is not
// wrapped as in SetNextChallengerTheme, so 13 won gives 14.
Themes Statistics::NextCCTheme() const {
    return static_cast<Themes>((CCThemesWon + 1).ToInt(false));
}

std::string Statistics::ChallengeName(ChallengeType type) {
    // Written out because the apostrophe cannot come from an enumerator's name; the other types
    // get their own name with spaces put in.
    if (type == ChallengeType::PupilPupilChallenge) return "Pupil's Pupil Challenge";
    return Conv::SpaceBeforeUppercase(ToString(type));
}

std::string Statistics::CurrentChallengeText() const {
    // Answered first, since ChallengeName would put the type's own name, None, into the sentence
    // below.
    if (CurrentChallenge == ChallengeType::None) return "Currently you are in no Challenge";
    return "You are currently in a " + ChallengeName(CurrentChallenge);
}

std::string Statistics::ChallengeHeader(ChallengeType type) const {
    CDouble completed = 0;
    // The limits are the completions after which the rewards told in ChallengeInfo stop growing:
    // 10 steps of 10% make the 100% of the pupil challenge, and 20 steps of 10% make the two extra
    // medals of the challenger one. A type without a counter shows 0 out of 10.
    int limit = 10;
    if (type == ChallengeType::ChallengerChallenge) {
        completed = CompletedCCs;
        limit = 20;
    } else if (type == ChallengeType::PupilPupilChallenge) {
        completed = CompletedPPCs;
    }
    return ChallengeName(type) + " (" + completed.GuiText() + "/" + std::to_string(limit) + ")";
}

// The texts state the rewards, limits and number of themes in plain words, so a change to one of
// those rules needs a change here too.
std::string Statistics::ChallengeInfo(ChallengeType type) const {
    switch (type) {
        case ChallengeType::PupilPupilChallenge:
            return "This challenge is like if your pupil will have a pupil without having any experience "
                   "itself. "
                   "This means you will retire and all your pupil multiplier will reset to 0. \nYou won't "
                   "get "
                   "your old multipliers back after you start the challenge and you will have to climb up "
                   "again.\n\nThe challenge is finished once you beat Zarod Uvuro in Hell.\n\nFor the first "
                   "completion you will receive a toggle on the Challengers page. If that is toggled on, you "
                   "will automatically fight the first challenger once they appear.\nThe auto fight will "
                   "always "
                   "count as a win, but you will only receive 10% of the reward and it won't increase the "
                   "difficulty of future challengers. You can still toggle this off and manually fight to "
                   "increase the difficulty for more reward.\n\nThe reward will increase by 10% for each "
                   "further completion up to a max of 100%.\r\n";
        case ChallengeType::ChallengerChallenge:
            // Only the difficulty is worked out, as completions plus one: with 4 challenges
            // finished, the text asks for difficulty 5.
            return "This challenge is like a normal retirement. You will retire normally without any extra "
                   "loss.\n\nThe challenge is finished once manually defeat a challenger with the "
                   "difficulty " +
                   (CompletedCCs + 1).GuiText() +
                   " in each of the 13 different themes. The order of the themes is fixed and starts with "
                   "drink.For every challenge you have finished, a challenger will give you a 10% chance for "
                   "an "
                   "extra cooking medal if you win the fight.\nAfter you have finished 10, the easiest "
                   "challenger after retiring starts with difficulty 1, after you finished 20, the easiest "
                   "one "
                   "starts with difficulty 2.\n\nThis means if you finish 10 challenges, you will always get "
                   "an "
                   "additional cooking medal, if you finish 15 challenges, you will get 1 + 50% chance for a "
                   "second extra cooking medal. Maxed at 20 challenges for 2 extra cooking medals.\r\n";
        // Leaves the switch for the empty text below, as does a value outside the enumeration.
        case ChallengeType::None:
            break;
    }
    return "";
}

// A plain sum, not an average: owned areas with 40 and 60 give 100, and owning none gives 0. It is
// counted anew at each call, so it follows a change of ownership at once.
CDouble Statistics::Happiness(const GameState& state) {
    CDouble sum = 0;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        // Restaurant is followed only for an owned area, so an area must have its restaurant by
        // the time IsPlayerProperty is set.
        if (area->IsPlayerProperty) sum += area->Restaurant->Happiness;
    }
    return sum;
}

// Sums over the same owned areas as Happiness, but each area works out its own figure.
CDouble Statistics::Population(const GameState& state) {
    CDouble sum = 0;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (area->IsPlayerProperty) sum += area->Population();
    }
    return sum;
}
