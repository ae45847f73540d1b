#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/CDouble.h"
#include "core/ChallengeType.h"
#include "core/Serializer.h"
#include "core/SteamAndroidAchievement.h"
#include "model/cooking/Themes.h"

class GameState;

// The player's counters, records, long-running timers (in ms), the weekly quest and the state of the
// special challenges. One object lives in the game state and is saved as a nested record of 59 fields.
class Statistics : public Serializer {
public:
    CDouble TimePlayed = 0;  // includes offline catch-up; decides which of two saves is newer
    CDouble TimePlayedThisRun = 0;
    CDouble Pupils = 0;  // retirements made
    CDouble TotalIncome = 0;
    CDouble TotalDishesSold = 0;
    CDouble TotalIncomeThisRun = 0;
    CDouble TimeOffline = 0;  // credited by catch-ups longer than 5 minutes
    CDouble TotalDishesSoldThisRun = 0;
    CDouble MedalsSpent = 0;
    CDouble TotalWins = 0;
    CDouble TotalLosses = 0;
    CDouble ResearchSpendingsThisRun = 0;
    CDouble ResearchSpendingsTotal = 0;
    // Weekly quest progress.
    CDouble WeeklyRetires = 0;
    CDouble WeeklyResearchLevels = 0;
    CDouble WeeklyStats = 0;
    CDouble WeeklySoldDishes = 0;
    CDouble WeeklyWonDuels = 0;
    CDouble WeeklyFairyFeeds = 0;
    CDouble WeeklyQuestsFinished = 0;
    CDouble FairyBagTimer = 0;  // kept for the record only; always 0
    CDouble FairyFeedsInTimer = 0;
    CDouble FairyGoodFeedsInTimer = 0;
    CDouble FairyMagicInTimer = 0;
    CDouble FairyBagsOpened = 0;
    // Weekly quest goals.
    CDouble WeeklyRetiresNeeded = 1;
    CDouble WeeklyResearchLevelsNeeded = 250;
    CDouble WeeklyStatsNeeded = 500;
    CDouble WeeklySoldDishesNeeded = 500000;
    CDouble WeeklyWonDuelsNeeded = 10;
    CDouble WeeklyFairyFeedsNeeded = 30;
    CDouble InstantWinTimer = 0;  // ms since the last instant win
    CDouble ChallengerTimer = 0;  // ms since the last challenger duel
    CDouble ChallengersDefeated = 0;
    CDouble ChallengerDifficulty = 0;
    CDouble ChallengerWins = 0;
    CDouble ChallengerLosses = 0;
    CDouble SecretsGainedThisRun = 0;
    CDouble SecretsGainedTotal = 0;  // divided among the recipes
    CDouble OmbraScore = 0;
    CDouble OmbraMedalsReceived = 0;
    CDouble StrongestChallengerDefeated = 0;
    ChallengeType CurrentChallenge = ChallengeType::None;
    CDouble ChallengeTimer = 0;
    CDouble CompletedPPCs = 0;
    CDouble FastestPPC = 0;  // ms
    CDouble HighestAreaOwned = 0;
    CDouble CompletedCCs = 0;
    CDouble CCThemesWon = 0;
    CDouble AutoProgressTimer = 0;
    std::string AutoProgressLog;  // newest entry first; rich text, its names escaped as written
    // The auto-progress log is cut back to its newest AutoProgressLogKept characters once it grows past
    // AutoProgressLogLimit, by the duels that write it and by loading alike: the info view shows it
    // whole, and every save holds it.
    static constexpr size_t AutoProgressLogLimit = 16000;
    static constexpr size_t AutoProgressLogKept = 10000;
    CDouble TotalMagicGained = 0;
    CDouble StrongestUlimateChef = 0;
    CDouble HighestBaseStats = 0;
    Themes NextChallengerTheme = Themes::Drink;
    std::vector<SteamAndroidAchievement> ReachedAndroidAchievements;
    CDouble TotalStatsAllTime = 0;
    CDouble SecretsFromCreatingRecipes = 0;  // kept for the record only; 0 after every load
    bool BonusSecretsReceived = false;

    Statistics() = default;
    // The defaults, then the record read by Deserialize.
    explicit Statistics(std::string_view base64String);

    std::string Serialize() override;
    // Reads the 59 fields, then repairs: the auto-progress log cleaned (Utf8::CleanedLines), its markup
    // but the game's own escapes escaped (RichText::EscapeMarkup) and bounded, SecretsFromCreatingRecipes 0,
    // new weekly goals when the retire goal reads 0, and a next challenger theme of None becomes Drink.
    void Deserialize(std::string_view base64String) override;

    // `log` as the game keeps an auto-progress log: whole up to AutoProgressLogLimit characters, else its
    // first (newest) AutoProgressLogKept characters. A view into `log`; reads it no further than that.
    static std::string_view BoundedAutoProgressLog(std::string_view log);

    // Draws new weekly goals from the shared random source (six draws in field order). The progress
    // fields are left alone.
    void SetupWeeklyQuest();
    // Moves the next challenger's theme on by one, from Vegan back to Drink (never None).
    void SetNextChallengerTheme();
    // The theme of the next duel of the challenger challenge: Drink after 0 themes won, and so on.
    Themes NextCCTheme() const;

    // "Pupil's Pupil Challenge", "Challenger Challenge" or "None".
    static std::string ChallengeName(ChallengeType type);
    // "Currently you are in no Challenge" or "You are currently in a " + the challenge's name.
    std::string CurrentChallengeText() const;
    // The challenge's name with its completions and limit, e.g. "Challenger Challenge (3/20)".
    std::string ChallengeHeader(ChallengeType type) const;
    // The explanation the pupil screen shows; "" for None.
    std::string ChallengeInfo(ChallengeType type) const;

    // Sums of the restaurants' happiness and the areas' population over the owned areas.
    static CDouble Happiness(const GameState& state);
    static CDouble Population(const GameState& state);
};
