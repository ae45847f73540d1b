// Duels without a screen: the screenless duel, the auto-progress log and state machine, the series of
// duels of a catch-up and the automatic challenger fights.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AutoProgressAction.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Themes.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Judge.h"
#include "model/progression/Upgrades.h"
#include "tests/core/BattleGame.h"
#include "tests/support/FakeRandom.h"

namespace {

const std::string kTime = "12:30:00: ";

size_t Characters(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return count;
}

// Whether every character of `text` is a whole UTF-8 sequence.
bool IsWholeUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// A player of stats 50 who cooks a Drink and two Rice dishes: strong enough for the first two areas
// of the shipped map (Appleton and Paddy Hollow), but without the fame for the third.
struct StrongPlayer : BattleGame {
    StrongPlayer() {
        PlayerStats(50);
        LearnDish("Cappuccino");
        LearnDish("Onigiri");
        LearnDish("Fruit Rice Pudding");
        State().Init();
    }
    std::shared_ptr<Area> AreaAt(size_t index) { return State().Areas->AllAreas[index]; }
};

TEST(GameStateAutoBattles, AScreenlessDuelWonTakesTheAreaAndReportsIt) {
    StrongPlayer g;
    GameState& state = g.State();
    state.Statistic->AutoProgressLog = "older entries";
    ASSERT_TRUE(state.DoAutoBattle(false, true));

    EXPECT_TRUE(g.AreaAt(0)->IsPlayerProperty);
    EXPECT_EQ(state.Statistic->TotalWins, CDouble(1));
    const std::string& log = state.Statistic->AutoProgressLog;
    EXPECT_EQ(log.rfind("\n" + kTime + "You won with a score of ", 0), 0u) << log;
    EXPECT_NE(log.find("!\nYou are now the owner of Appleton and can sell food in its restaurant."),
              std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 14), "\nolder entries");
    EXPECT_EQ(state.OfflineBattleLog.rfind("Started duel against John Doe.\nYou won with a score of ", 0),
              0u);
    EXPECT_EQ(state.OfflineBattleLog.substr(state.OfflineBattleLog.size() - 2), "\n\n");
}

TEST(GameStateAutoBattles, ThePlayersTotalIsDividedBy200AndTheOwnersBy100) {
    BattleGame g;
    GameState& state = g.State();
    // A duel of a theme, so that the player's dish is the one of that theme.
    state.Areas->AllAreas.front()->BattleTheme = Themes::Drink;
    g.PlayerStats(3);
    g.LearnDish("Apple Juice");
    // Judges at the lower ends of their ranges: every draw of a fresh script answers its lower bound.
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    const CDouble experience = g.Player().Experience;
    ASSERT_FALSE(state.DoAutoBattle(false, false));
    // The same judging again, by hand, with the experience the player had before the loss taught more.
    ASSERT_GT(g.Player().Experience, experience);
    g.Player().Experience = experience;

    const std::shared_ptr<Area> area = state.Areas->AllAreas.front();
    const std::shared_ptr<Cook> owner = area->Owner;
    EXPECT_EQ(g.Player().PresentationLevel, CDouble(15));
    EXPECT_EQ(owner->PresentationLevel, CDouble(15));
    EXPECT_EQ(owner->CookingDish, owner->CpuBattleRecipe);
    EXPECT_EQ(owner->CookingDish->Ingredients->front()->Quality, CDouble(21));
    EXPECT_EQ(g.Player().CookingDish->Name, "Apple Juice");
    CookingBattle battle;
    battle.Theme = area->BattleTheme;
    battle.Player = state.Player;
    battle.CPU = owner;
    CDouble playerScore = 0;
    CDouble ownerScore = 0;
    for (int i = 0; i < 3; ++i) {
        Judge judge;
        judge.Sweet = judge.Spicy = judge.Salty = judge.Sour = -100;
        judge.Looks = judge.Combination = judge.Quality = 20;
        judge.SetScoreAfterBattle(battle);
        playerScore += judge.ScorePlayerDish;
        ownerScore += judge.ScoreCPUDish;
    }
    ASSERT_GT(playerScore.Value(), 0);
    EXPECT_EQ(g.Player().BattleScore, state.CalculateBattleScore(g.Player()));
    const CDouble playerTotal = playerScore * g.Player().BattleScore / CDouble(200);
    const CDouble ownerTotal = ownerScore * owner->BattleScore / CDouble(100);
    EXPECT_EQ(state.Statistic->AutoProgressLog, "\n" + kTime + "You lost with a score of " +
                                                    playerTotal.GuiText() + " to " + ownerTotal.GuiText() +
                                                    "!\n");
}

TEST(GameStateAutoBattles, AScreenlessDuelWithoutADishOfTheThemeIsLost) {
    BattleGame g;
    GameState& state = g.State();
    state.Areas->AllAreas.front()->BattleTheme = Themes::Drink;
    g.PlayerStats(10);
    // Neither of the starting dishes is a Drink: the judges give the player nothing.
    ASSERT_FALSE(state.DoAutoBattle(false, true));
    EXPECT_FALSE(state.Areas->AllAreas.front()->IsPlayerProperty);
    EXPECT_EQ(g.Player().BattlesLost, CDouble(1));
    EXPECT_EQ(state.Statistic->TotalLosses, CDouble(1));
    EXPECT_TRUE(state.LastBattleLost);
    EXPECT_EQ(g.Player().Experience, CDouble(0.1));  // a tenth of the least a win gives
    EXPECT_EQ(state.Statistic->AutoProgressLog.rfind("\n" + kTime + "You lost with a score of 0 to ", 0), 0u);
    EXPECT_EQ(
        state.OfflineBattleLog.rfind("Started duel against John Doe.\nYou lost with a score of 0 to ", 0),
        0u);
    EXPECT_EQ(state.OfflineBattleLog.back(), '\n');
}

TEST(GameStateAutoBattles, ADuelRefusedForFameOrFeeOrOnlyAnnouncedIsLoggedButNotFought) {
    struct Case {
        double fame;
        double money;
        bool start;
        std::string line;
    };
    // Paddy Hollow asks for 1 fame and a fee of 100.
    const Case cases[] = {
        {0, 1000, false, "Tried to challenge against Jane Doe, but your fame was not enough.\n"},
        {1, 99, false,
         "Tried to challenge against Jane Doe, but you didn't have enough money for the fee.\n"},
        {1, 100, true, "Started duel against Jane Doe.\n"},
    };
    for (const Case& c : cases) {
        StrongPlayer g;
        GameState& state = g.State();
        g.AreaAt(0)->IsPlayerProperty = true;
        g.Player().Fame = c.fame;
        state.Money = c.money;
        // A refused duel never trims the log.
        const std::string older(17000, 'x');
        state.Statistic->AutoProgressLog = older;
        EXPECT_FALSE(state.DoAutoBattle(c.start, true)) << c.line;
        EXPECT_EQ(state.Statistic->AutoProgressLog, kTime + c.line + older);
        EXPECT_EQ(state.Money, CDouble(c.money));
        EXPECT_FALSE(g.AreaAt(1)->IsPlayerProperty);
        EXPECT_EQ(state.OfflineBattleLog, "");
        EXPECT_EQ(state.Statistic->TotalLosses, CDouble(0));
    }
}

TEST(GameStateAutoBattles, WithoutAnOpponentAutoProgressStops) {
    StrongPlayer g;
    GameState& state = g.State();
    state.GameSettings->AutoAction = AutoProgressAction::Fighting;
    g.AreaAt(0)->Owner->SetName("");
    EXPECT_FALSE(state.DoAutoBattle(false, false));
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::None);
    EXPECT_EQ(state.Statistic->AutoProgressLog, "");

    // With every area owned the next opponent is nobody.
    state.GameSettings->AutoAction = AutoProgressAction::Fighting;
    for (const auto& area : state.Areas->AllAreas)
        area->IsPlayerProperty = true;
    EXPECT_FALSE(state.DoAutoBattle(false, false));
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::None);
}

TEST(GameStateAutoBattles, AnOwnerWithoutASignatureDishCooksAnEmptyOne) {
    StrongPlayer g;
    GameState& state = g.State();
    g.AreaAt(0)->Owner->CpuBattleRecipe = nullptr;
    const size_t recipes = state.Recipes.size();
    EXPECT_TRUE(state.DoAutoBattle(false, false));
    EXPECT_NE(state.Statistic->AutoProgressLog.find(" to 0!"), std::string::npos);
    EXPECT_EQ(state.Recipes.size(), recipes);
    EXPECT_EQ(g.AreaAt(0)->Owner->CpuBattleRecipe, nullptr);
}

TEST(GameStateAutoBattles, AFoughtDuelCutsALongLogAtACharacterBoundary) {
    StrongPlayer g;
    GameState& state = g.State();
    std::string older;
    for (int i = 0; i < 17000; ++i)
        older += "é";
    state.Statistic->AutoProgressLog = older;
    state.DoAutoBattle(false, false);
    const std::string& log = state.Statistic->AutoProgressLog;
    EXPECT_EQ(Characters(log), 10000u);
    EXPECT_TRUE(IsWholeUtf8(log));
    EXPECT_EQ(log.substr(log.size() - 2), "é");
    EXPECT_EQ(log.rfind("\n" + kTime + "You won", 0), 0u);
}

TEST(GameStateAutoBattles, TheLogIsCountedAndCutInTheCharactersEveryTextOfTheGameHas) {
    // Each stray continuation byte is a character of its own: 17,000 of them are past the limit.
    StrongPlayer g;
    GameState& state = g.State();
    state.Statistic->AutoProgressLog = std::string(17000, '\x80');
    state.DoAutoBattle(false, false);
    const std::string& log = state.Statistic->AutoProgressLog;
    EXPECT_EQ(Utf8::Count(log), 10000u);
    EXPECT_EQ(log.rfind("\n" + kTime + "You won", 0), 0u);
}

// The middle steps of `seconds` of play with auto-progress, 500 ms each. The short step's exploration,
// which the time steps run, is stood in for: whenever the player explores, the preparation is full.
void PlayWithAutoProgress(GameState& state, int seconds) {
    for (int step = 0; step < seconds * 2; ++step) {
        if (state.GameSettings->AutoAction == AutoProgressAction::Exploring && state.IsExploringInNewArea())
            state.Player->Preparation = 100;
        state.UpdateAutoProgress(500);
    }
}

TEST(GameStateAutoBattles, AutoProgressConquersTheFirstAreasWithoutAScreen) {
    StrongPlayer g;
    GameState& state = g.State();
    state.GameSettings->AutoAction = AutoProgressAction::Exploring;
    g.Player().Preparation = 100;
    PlayWithAutoProgress(state, 600);

    EXPECT_TRUE(g.AreaAt(0)->IsPlayerProperty);
    EXPECT_TRUE(g.AreaAt(1)->IsPlayerProperty);
    EXPECT_FALSE(g.AreaAt(2)->IsPlayerProperty);
    EXPECT_EQ(state.Statistic->TotalWins, CDouble(2));
    EXPECT_EQ(state.Money, CDouble(0));  // 100 of the new game, the fee of Paddy Hollow
    // Henford asks for 5 fame; the player has 1 + 2 from the first two owners.
    EXPECT_EQ(g.Player().Fame, CDouble(3));
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::Preparing);

    // The log, newest first, tells the whole story.
    const std::string& log = state.Statistic->AutoProgressLog;
    const std::vector<std::string> story = {
        kTime + "Starting to prepare for a revenge battle.\n",
        kTime + "Tried to challenge against Clucky Carl, but your fame was not enough.\n",
        kTime + "Tried to challenge against Clucky Carl, but your fame was not enough.\n",
        kTime + "Finished exploring area Henford.\n",
        kTime + "Starting to explore area Henford.\n",
        "You are now the owner of Paddy Hollow",
        kTime + "Started duel against Jane Doe.\n",
        kTime + "Finished exploring area Paddy Hollow.\n",
        kTime + "Starting to explore area Paddy Hollow.\n",
        "You are now the owner of Appleton",
        kTime + "Started duel against John Doe.\n",
        kTime + "Finished exploring area Appleton.\n",
    };
    size_t at = 0;
    for (const std::string& entry : story) {
        const size_t found = log.find(entry, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << entry << "\nlog:\n" << log;
        at = found + entry.size();
    }
}

TEST(GameStateAutoBattles, AutoProgressStopsAtItsSetLastArea) {
    StrongPlayer g;
    GameState& state = g.State();
    state.GameSettings->AutoAction = AutoProgressAction::Exploring;
    state.GameSettings->AutoProgressMax = 1;
    g.Player().Preparation = 100;
    PlayWithAutoProgress(state, 200);
    EXPECT_TRUE(g.AreaAt(0)->IsPlayerProperty);
    EXPECT_FALSE(g.AreaAt(1)->IsPlayerProperty);
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::None);
    EXPECT_EQ(state.Statistic->AutoProgressLog.rfind(kTime + "Last area beaten!\n", 0), 0u);
    // Switched off, nothing moves, not even the timer.
    const CDouble timer = state.Statistic->AutoProgressTimer;
    state.UpdateAutoProgress(600000);
    EXPECT_EQ(state.Statistic->AutoProgressTimer, timer);
}

TEST(GameStateAutoBattles, ARevengeIsAnnouncedAfterTenMinutesAndFoughtTwoLater) {
    BattleGame g;
    GameState& state = g.State();
    state.Areas->AllAreas.front()->BattleTheme = Themes::Drink;
    g.PlayerStats(10);  // without a Drink: every duel at Appleton is lost
    state.GameSettings->AutoAction = AutoProgressAction::Preparing;
    state.UpdateAutoProgress(599999);
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::Preparing);
    state.UpdateAutoProgress(1);
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::Fighting);
    EXPECT_EQ(state.Statistic->AutoProgressTimer, CDouble(0));
    EXPECT_EQ(state.Statistic->AutoProgressLog, kTime + "Started duel against John Doe.\n");
    state.UpdateAutoProgress(120000);
    EXPECT_EQ(state.Statistic->TotalLosses, CDouble(1));
    EXPECT_EQ(state.GameSettings->AutoAction, AutoProgressAction::Preparing);
}

TEST(GameStateAutoBattles, ACatchUpFightsOneDuelForEveryTenMinutesUntilTheFirstRefusal) {
    StrongPlayer g;
    GameState& state = g.State();
    state.Statistic->AutoProgressTimer = 100000;
    const std::string report = state.FightOfflineDuels(3500000);  // six duels' worth
    EXPECT_TRUE(g.AreaAt(0)->IsPlayerProperty);
    EXPECT_TRUE(g.AreaAt(1)->IsPlayerProperty);
    EXPECT_EQ(state.Statistic->TotalWins, CDouble(2));
    EXPECT_EQ(state.Statistic->AutoProgressTimer, CDouble(0));
    EXPECT_EQ(report.rfind("Started duel against John Doe.\nYou won", 0), 0u);
    EXPECT_NE(report.find("\n\nStarted duel against Jane Doe.\nYou won"), std::string::npos);
    EXPECT_EQ(report.find("Clucky Carl"), std::string::npos);  // refused for fame: no duel to report
    // Every duel starts at full preparation; the won ones reset it.
    EXPECT_EQ(g.Player().Preparation, CDouble(100));

    // Less than ten minutes fights nothing, and the time is dropped.
    StrongPlayer short_;
    EXPECT_EQ(short_.State().FightOfflineDuels(599999), "");
    EXPECT_FALSE(short_.AreaAt(0)->IsPlayerProperty);
    EXPECT_EQ(short_.State().Statistic->AutoProgressTimer, CDouble(0));
}

TEST(GameStateAutoBattles, AutomaticChallengerFightsWinOneChallengerAnHourUpToTwelve) {
    BattleGame g;
    GameState& state = g.State();
    state.GameSettings->AutoFightChallenger = true;
    state.Statistic->ChallengerTimer = 30 * 3600000.0;
    state.Statistic->CompletedPPCs = 10;  // the fights pay in full
    state.Statistic->ChallengerDifficulty = 3;
    const CDouble medals = state.Upgrades->CookingMedals;
    const CDouble money = state.Money;
    std::string report;
    state.AutoFightChallengers(&report);

    EXPECT_EQ(state.Statistic->ChallengerWins, CDouble(12));
    EXPECT_EQ(state.Statistic->ChallengerTimer, CDouble(0));
    EXPECT_EQ(state.ChallengerMedalCost, CDouble(2));  // 1 + 3 / 3
    // Right after a retirement no time of the run has passed: the base is the least stake, not NaN.
    EXPECT_EQ(state.ChallengerBaseCost, CDouble(10000));
    EXPECT_EQ(state.Money - money, CDouble(12 * 10000 * 4));
    EXPECT_EQ(state.Upgrades->CookingMedals - medals, CDouble(24));
    EXPECT_EQ(state.Challengers.size(), 3u);
    EXPECT_EQ(report, "\nYou were able to beat 12 challengers, gained 24 Cooking Medals and earned " +
                          CDouble(480000).DollarText() + ".\n");
}

TEST(GameStateAutoBattles, NoAutomaticChallengerFightWithinTheHourOrWithTheSettingOff) {
    struct Case {
        bool on;
        double timer;
    };
    for (const Case& c : {Case{true, 3600000}, Case{false, 7200000}}) {
        BattleGame g;
        GameState& state = g.State();
        state.GameSettings->AutoFightChallenger = c.on;
        state.Statistic->ChallengerTimer = c.timer;
        std::string report;
        state.AutoFightChallengers(&report);
        EXPECT_EQ(state.Statistic->ChallengerWins, CDouble(0));
        EXPECT_EQ(state.Statistic->ChallengerTimer, CDouble(c.timer));
        EXPECT_EQ(report, "");
        EXPECT_TRUE(state.Challengers.empty());
    }
}

}  // namespace
