// The battle's finish dialog on the real scene: judging, totals with the fairies, the Mandragora rule, the
// settlement of area and challenger duels, and the way back to the main scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/Storage.h"
#include "core/Title.h"
#include "core/UpdateStats.h"
#include "engine/Random.h"
#include "engine/services/HttpRequest.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Judge.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/world/WorldScenes.h"

namespace {

// Starts the duel and ends it at once with the player's dish judged well and the opponent's not at all
// (`playerWins`), or the other way round.
void FightTo(BattleScene& s, bool playerWins) {
    // An assertion that fails in here ends this helper only; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = *s.Battle()->Battle;
    Cook& winner = playerWins ? *duel.Player : *duel.CPU;
    Cook& loser = playerWins ? *duel.CPU : *duel.Player;
    // The values are set between the start and EndBattle, so they are in place when the dishes are
    // judged. Level 3 and score 100 against 0 and 0 decide the duel without playing it, unless a
    // rule such as the theme or Mandragora overrides the scores.
    winner.PresentationLevel = 3;
    winner.BattleScore = 100;
    loser.PresentationLevel = 0;
    loser.BattleScore = 0;
    duel.EndBattle();
    // The dialog opens in the frames after the end of the battle, not inside EndBattle.
    s.kit.RunFor(0.1);
    ASSERT_TRUE(s.Shown("Canvas/DialogFinish"));
}

// A challenger duel of difficulty `d` over base difficulty `base`, a bet base of 10000 and `medals`.
std::shared_ptr<GameState> ChallengerGame(double d, double base, double medals = 1) {
    // The challenger is both in the list and the current one, as the same object, so a test can
    // check that the settlement clears both places. `d` belongs to the row being fought, `base` to
    // the player's progress; their distance decides whether the base moves.
    std::shared_ptr<GameState> state = DuelGame();
    auto challenger = std::make_shared<Cook>();
    challenger->SetName("Rival Rosa");
    challenger->Fame = 200;
    challenger->ChallengerBattleTheme = Themes::Drink;
    state->Challengers = {challenger};
    state->CurrentChallenger = challenger;
    state->CurrentChallengerDifficulty = d;
    state->Statistic->ChallengerDifficulty = base;
    state->ChallengerBaseCost = 10000;
    state->ChallengerMedalCost = medals;
    // Any value other than 0 serves here: it makes the reset of the timer after a won duel
    // visible.
    state->Statistic->ChallengerTimer = 4000000;
    return state;
}

// Takes the node name relative to the dialog's panel. The judge and score nodes are numbered from
// 1, while duel.judges counts from 0.
std::string Finish(const BattleScene& s, const std::string& name) {
    return s.TextOf("Canvas/DialogFinish/Panel/" + name);
}

}  // namespace

TEST(UiBattleFinish, AWonAreaDuelTakesTheAreaSavesAndReturnsToTheMainSceneForTheCatchUp) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    FightTo(s, true);
    GameState& game = s.State();
    CookingBattle& duel = *s.Battle()->Battle;
    EXPECT_EQ(Finish(s, "Result"), "You Won!");
    EXPECT_TRUE(game.Areas->AllAreas.front()->IsPlayerProperty);
    EXPECT_NE(Finish(s, "Loot").find("You are now the owner of Appleton"), std::string::npos)
        << Finish(s, "Loot");
    EXPECT_TRUE(s.Shown("Canvas/DialogFinish/Panel/Loot"));
    EXPECT_EQ(game.Player->DishesCooked, CDouble(1));
    EXPECT_EQ(Finish(s, "Judge2"), duel.judges[1]->Name);
    EXPECT_EQ(Finish(s, "PlayerScore1"), duel.judges[0]->ScorePlayerDish.GuiText());
    // The loser's presentation level was set to 0, so a judge gives its dish nothing.
    EXPECT_EQ(Finish(s, "CPUScore3"), "0");
    const CDouble judged =
        duel.judges[0]->ScorePlayerDish + duel.judges[1]->ScorePlayerDish + duel.judges[2]->ScorePlayerDish;
    // The total is the judges' sum scaled by the battle score as a percentage. With a score of 100
    // it equals the sum; the same steps are repeated here so that any rounding agrees too.
    EXPECT_EQ(Finish(s, "PlayerScoreTotal"), (judged * CDouble(100) / CDouble(100)).GuiText());
    EXPECT_EQ(Finish(s, "PlayerBattleScore"), "100");
    EXPECT_TRUE(s.game.store->HasKey(Storage::AutoSave)) << "the game is saved";

    ASSERT_TRUE(s.Click("Canvas/DialogFinish/Panel/BtnOk"));
    EXPECT_EQ(s.kit.engine.SceneName(), "Main");
    // The flag is picked up by the main scene's frame driver, so one frame has to run after the
    // scene change before it can be checked.
    s.kit.Frame();
    EXPECT_FALSE(UpdateStats::StartOfflineCalcAfterBattle) << "the main scene's frame driver took it";
    size_t timeRequests = 0;
    // Adds 1 for each request whose address matches, as the comparison converts to 0 or 1.
    for (const std::shared_ptr<HttpRequest>& request : s.game.http->requests)
        timeRequests += request->Url() == UpdateStats::ServerTimeRequestUrl();
    EXPECT_GE(timeRequests, 1u) << "the catch-up asks the server for its time";
}

// The catch-up after the duel's scene covers the time of the duel, when the won restaurant was still the
// opponent's: it charges and sells only in the restaurants the player owned before.
TEST(UiBattleFinish, TheCatchUpAfterAWonDuelChargesTheWonRestaurantNothing) {
    constexpr int64_t kNow = 1700000000;
    std::shared_ptr<GameState> state = DuelGame();
    // Two restaurants are needed for the comparison: one owned before the duel, which has to pay,
    // and one won in it, which must not. The pointers are kept to read both after the scene
    // change.
    const std::shared_ptr<Area> owned = state->Areas->AllAreas[0];
    const std::shared_ptr<Area> fought = state->Areas->AllAreas[1];
    owned->IsPlayerProperty = true;
    // Gives the owned restaurant a cook to pay; without staff its salary costs could not rise
    // above 0.
    owned->Restaurant->Staff->AddCook(owned->Owner);
    fought->BattleTheme = Themes::Drink;
    // Moves the duel to the second area, so that winning it adds a restaurant instead of taking
    // one the player already has.
    state->Areas->SetArea(fought);
    state->Init();
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    // The server clock as it was when the battle scene was entered, 250 s ago; the start-up catch-up
    // happened long before.
    App::ServerTimeSec = kNow - 250;
    UpdateStats::HasStartedOfflineCalc = true;
    // The reply is prepared before the dialog is closed, as the main scene asks for the time soon
    // after it opens. The gap to the clock set above is what the catch-up has to cover.
    s.game.http->Reply("servertime.php", 200, std::to_string(kNow));
    FightTo(s, true);
    ASSERT_TRUE(fought->IsPlayerProperty);
    // Without this the zero costs checked below could simply mean that there was nobody to pay.
    ASSERT_GT(fought->Restaurant->StaffSalary(), CDouble(0)) << "the won restaurant has staff to pay";

    ASSERT_TRUE(s.Click("Canvas/DialogFinish/Panel/BtnOk"));
    // Gives the main scene time to ask for the server time, take the reply and run the catch-up
    // before its results are read.
    s.kit.RunFor(4, 0.1);
    // The 250 s by the server, less the main scene's frame before its reply.
    ASSERT_TRUE(s.log.Contains("Battle time: 249"));

    const Restaurant& won = *fought->Restaurant;
    EXPECT_EQ(won.CostStaff, CDouble(0));
    EXPECT_EQ(won.CostMaintenance, CDouble(0));
    EXPECT_GE(won.Balance(), CDouble(0));
    const Restaurant& before = *owned->Restaurant;
    EXPECT_GT(before.CostStaff, CDouble(0)) << "the restaurant owned before pays for the duel's time";
    EXPECT_GT(before.CostMaintenance, CDouble(0));
    // The mark has to be cleared after use, or a later catch-up would skip the won restaurant as
    // well.
    EXPECT_EQ(s.State().AreaWonInDuel, nullptr) << "only that one catch-up leaves it out";
}

// A new game's first duel as a new player fights it, on the shipped data: the only dishes are the two
// starting recipes, the set-up picks one, the cook plans the stages itself (as a new game's setting
// has it), and with the stats of the first trainings the duel is won, whatever the judges.
TEST(UiBattleFinish, ANewGamesFirstDuelIsWonWithAStartingRecipeAndTrainedStats) {
    // Several seeds vary what the scene draws, such as the dish, so that the win does not hang on
    // one lucky draw.
    for (int32_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Ingredient::InitAll(20, 20);
        auto state = std::make_shared<GameState>();
        state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
        ASSERT_TRUE(state->GameSettings->AutoBattle);
        for (const std::shared_ptr<Training>& training : state->PlayerTrainings)
            training->BaseLevel = 10;
        // Turns the training levels into the cook's stats; it has to follow the loop above.
        state->UpdatePlayerValues();
        state->Init();
        // Seeded right before the scene is built, so numbers drawn while the game was set up do
        // not shift what the scene draws.
        Random::InitState(seed);
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        const std::string dish = s.TextOf("Canvas/AreaPlayer/DishName");
        // Which of the two recipes comes up depends on the seed, so either is accepted.
        EXPECT_TRUE(dish == "Eggs sunny side up" || dish == "Rice pudding") << dish;
        ASSERT_TRUE(s.Start());
        // Plays the duel through to its finish instead of setting the scores as FightTo does,
        // since here the result itself is under test.
        ASSERT_TRUE(s.RunToFinish());
        EXPECT_EQ(Finish(s, "Result"), "You Won!")
            << Finish(s, "PlayerScoreTotal") << " to " << Finish(s, "CPUScoreTotal");
        EXPECT_TRUE(s.State().Areas->AllAreas.front()->IsPlayerProperty);
    }
}

TEST(UiBattleFinish, ALostAreaDuelIsBookedWithExperienceAndTheThemeNotice) {
    struct Case {
        const char* name;
        bool fitsTheme;
        bool giveUp;
        bool experience;
        const char* loot;
    };
    const char* notice =
        "Your dish didn't fit the theme so you lost by default with 0 points. \nPlease use ingredients which "
        "fit "
        "the theme for your dish the next time.";
    const Case cases[] = {
        {"a fitting dish", true, false, true, ""},
        {"a dish off the theme", false, false, true, notice},
        {"given up", false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = DuelGame();
        // Replaces the recipes with a single egg dish, so the set-up has nothing that fits the
        // theme.
        if (!c.fitsTheme) state->Recipes = {PictureDish("Omelette", Themes::Egg, Ingredients::Egg)};
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        GameState& game = s.State();
        // Copied before the fight, as the check at the end only asks whether the experience grew.
        const CDouble experience = game.Player->Experience;
        if (c.giveUp) {
            ASSERT_TRUE(s.Start());
            s.Battle()->Battle->EndBattle();
            // Set after EndBattle but before the frames that open the dialog, which is early
            // enough for the settlement to take it into account.
            s.Battle()->Battle->PlayerGaveUp = true;
            s.kit.RunFor(0.1);
        } else {
            FightTo(s, false);
        }
        EXPECT_EQ(Finish(s, "Result"), "You Lost!");
        EXPECT_FALSE(game.Areas->AllAreas.front()->IsPlayerProperty);
        // A lost area duel is booked twice, once on the cook and once in the statistics; a lost
        // challenger duel touches neither counter.
        EXPECT_EQ(game.Player->BattlesLost, CDouble(1));
        EXPECT_EQ(game.Statistic->TotalLosses, CDouble(1));
        EXPECT_TRUE(game.LastBattleLost);
        EXPECT_EQ(Finish(s, "Loot"), c.loot);
        // Compares two truth values: experience has to grow in the cases marked for it and must
        // not grow after giving up.
        EXPECT_EQ(game.Player->Experience > experience, c.experience);
    }
}

// A duel lost before this one and not yet told (a screenless one of the time away) is not the last one
// any more once this one is won: the main scene opens without the notice of a lost duel. A lost duel
// still brings it.
TEST(UiBattleFinish, TheMainSceneAfterAWonDuelTellsOfNoLostOne) {
    const struct {
        const char* name;
        // Holds a function rather than a finished game, so the state is built inside the loop,
        // fresh for its own case.
        std::function<std::shared_ptr<GameState>()> game;
        bool win;
    } cases[] = {
        {"an area duel won", [] { return DuelGame(); }, true},
        {"a challenger duel won", [] { return ChallengerGame(2, 0); }, true},
        {"an area duel lost", [] { return DuelGame(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = c.game();
        // Starts from a loss that was not told yet. A won duel has to clear it, while a lost one
        // leaves a loss to report.
        state->LastBattleLost = true;
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        FightTo(s, c.win);
        ASSERT_TRUE(s.Click("Canvas/DialogFinish/Panel/BtnOk"));
        ASSERT_EQ(s.kit.engine.SceneName(), "Main");
        // Gives the main scene time to open the notice; checking earlier could pass for a won duel
        // just because nothing had appeared yet.
        s.kit.RunFor(1.1);
        EXPECT_EQ(s.Shown("Canvas/DialogTutorial"), !c.win);
        EXPECT_EQ(s.State().Tutorial->DefeatShown, !c.win);
    }
}

TEST(UiBattleFinish, EqualTotalsAreALoss) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = *s.Battle()->Battle;
    // A battle score of 0 on both sides brings both totals to 0, whatever the judges give. The
    // player needs a strictly higher total to win.
    duel.Player->BattleScore = 0;
    duel.CPU->BattleScore = 0;
    duel.EndBattle();
    s.kit.RunFor(0.1);
    EXPECT_EQ(Finish(s, "Result"), "You Lost!");
    EXPECT_EQ(Finish(s, "PlayerScoreTotal"), Finish(s, "CPUScoreTotal"));
}

TEST(UiBattleFinish, GivingUpBeforeTheStartJudgesNoDishAndFindsNoRecipeOfIt) {
    // A blank recipe among the player's: the empty dish of a duel without a choice has its identity.
    std::shared_ptr<GameState> state = ChallengerGame(0, 0);
    state->Recipes = {std::make_shared<Recipe>()};
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), "Please select recipe");
    // Read before giving up, to show that the blank recipe gains nothing although it matches the
    // empty dish.
    const CDouble secrets = s.State().Statistic->SecretsGainedThisRun;
    ASSERT_TRUE(s.Click("Canvas/BtnFinish"));
    // BtnFinish only asks for confirmation; it is this button that gives the duel up.
    ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    s.kit.RunFor(0.1);
    ASSERT_TRUE(s.Shown("Canvas/DialogFinish"));
    EXPECT_EQ(Finish(s, "Result"), "You Lost!");
    EXPECT_EQ(Finish(s, "PlayerScore1"), "0");
    EXPECT_EQ(Finish(s, "PlayerScoreTotal"), "0");
    EXPECT_EQ(s.State().Statistic->ChallengerLosses, CDouble(1));
    EXPECT_EQ(s.State().Statistic->SecretsGainedThisRun, secrets) << "no recipe was cooked";
    EXPECT_NE(Finish(s, "Loot").find("You received no secret."), std::string::npos) << Finish(s, "Loot");
    // With no dish there is nothing to judge, and the totals have to come out as 0 without a
    // division by zero being logged.
    EXPECT_FALSE(s.log.Contains("divide"));
}

TEST(UiBattleFinish, MandragoraKillsTheJudgesEverywhereButInHell) {
    for (bool hell : {false, true}) {
        SCOPED_TRACE(hell ? "in Hell" : "in Appleton");
        std::shared_ptr<GameState> state = DuelGame();
        state->Recipes = {PictureDish("Root Tea", Themes::Drink, Ingredients::Mandragora)};
        // Only the duel's own area decides; its theme stays the first area's.
        if (hell) state->Areas->CurrentArea->Name = "Hell";
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        // Puts the Mandragora dish on the player's side explicitly, so the test does not depend on
        // what the set-up picked.
        s.Battle()->InitPlayerRecipe(state->Recipes.front());
        const CDouble experience = s.State().Player->Experience;
        // The scores would win the duel in both passes, so outside Hell it is the judges' death
        // alone that turns it into a loss.
        FightTo(s, true);
        EXPECT_EQ(Finish(s, "Result"), hell ? "You Won!" : "You Lost!");
        // Compares truth values, so the one line demands "died!" in Appleton and forbids it in
        // Hell. Both sides' scores are replaced.
        EXPECT_EQ(Finish(s, "CPUScore2") == "died!", !hell);
        EXPECT_EQ(Finish(s, "PlayerScore1") == "died!", !hell);
        EXPECT_EQ(s.State().HasTitle(Title::KillerCook), !hell);
        if (!hell) {
            EXPECT_EQ(s.kit.Get<Text>("Canvas/_BaseTools/BgDialog/TextHeader")->GetText(), "Judges died");
            EXPECT_GT(s.State().Player->Experience, experience) << "the tenth of the opponent's experience";
        }
    }
}

TEST(UiBattleFinish, AWonChallengerDuelPaysTheBetAndClearsTheChallenger) {
    // Difficulty 2 over a base of 0, which is the row that raises the base when it is beaten.
    BattleScene s(ChallengerGame(2, 0));
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.TextOf("Canvas/Opponentname"), "Rival Rosa");
    EXPECT_TRUE(s.Shown("Canvas/AreaCPU/ImageFairy"));
    GameState& game = s.State();
    const CDouble money = game.Money;
    FightTo(s, true);
    EXPECT_EQ(Finish(s, "Result"), "You Won!");
    // The win pays the bet base times difficulty plus one: 10000 × (2 + 1) = 30000.
    EXPECT_EQ(game.Money, money + CDouble(30000));
    EXPECT_EQ(Finish(s, "Loot"), "\nYou received 1 cooking medal, " + CDouble(30000).DollarText() +
                                     " and 10 fame.\nYour recipe received 3 secrets.");
    EXPECT_EQ(game.Statistic->ChallengerDifficulty, CDouble(1)) << "the hardest row was beaten";
    EXPECT_EQ(game.Statistic->ChallengerTimer, CDouble(0));
    // The duel has to leave no challenger behind, neither as the current one nor in the list;
    // otherwise the same duel could be fought again.
    EXPECT_EQ(game.CurrentChallenger, nullptr);
    EXPECT_EQ(game.CurrentChallengerDifficulty, CDouble(0));
    EXPECT_TRUE(game.Challengers.empty());
    EXPECT_FALSE(game.Areas->AllAreas.front()->IsPlayerProperty) << "a challenger duel takes no area";
}

TEST(UiBattleFinish, ALostChallengerDuelTakesTheWholeBetAndMayGrantAConsolationSecret) {
    struct Case {
        const char* name;
        double d;
        double base;
        double medals;
        bool capReached;
        double baseAfter;
        const char* medalPhrase;
        const char* secretPhrase;
    };
    // The base falls by one when the row fought equals it: 3 over 3 gives 2. At 0 over 0 it stays
    // at 0, and 4 over 3 leaves it at 3. The last case also fills up the pupil's secrets, so no
    // consolation secret is granted.
    const Case cases[] = {
        {"the easiest row lowers the difficulty", 3, 3, 2, false, 2, "2 cooking medals, ", "one secret."},
        {"never below 0", 0, 0, 1, false, 0, "1 cooking medal, ", "one secret."},
        {"a harder row leaves it, the secret cap reached", 4, 3, 1, true, 3, "1 cooking medal, ",
         "no secret. Your puplil has already gained the maximum amount of secrets."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = ChallengerGame(c.d, c.base, c.medals);
        // Puts the count exactly at the maximum, which already has to stop further secrets.
        if (c.capReached) state->Statistic->SecretsGainedThisRun = state->Upgrades->MaxSecretsPupil;
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        GameState& game = s.State();
        const CDouble money = game.Money;
        const CDouble fame = game.Player->Fame;
        const CDouble cookingMedals = game.Upgrades->CookingMedals;
        FightTo(s, false);
        EXPECT_EQ(Finish(s, "Result"), "You Lost!");
        // The same formula as for a win: difficulty 3 costs 10000 × 4 = 40000, difficulty 0 costs
        // 10000 and difficulty 4 costs 50000.
        const CDouble stake = CDouble(10000) * CDouble(c.d + 1);
        EXPECT_EQ(game.Money, money - stake) << "paid into debt, unclamped";
        EXPECT_LT(game.Money, CDouble(0));
        EXPECT_EQ(game.Player->Fame, fame - CDouble(10));
        EXPECT_EQ(game.Upgrades->CookingMedals, cookingMedals - CDouble(c.medals));
        EXPECT_EQ(game.Statistic->ChallengerLosses, CDouble(1));
        EXPECT_EQ(game.Statistic->ChallengerDifficulty, CDouble(c.baseAfter));
        EXPECT_EQ(game.Statistic->TotalLosses, CDouble(0)) << "a challenger loss is no area loss";
        EXPECT_EQ(game.Player->BattlesLost, CDouble(0));
        EXPECT_EQ(Finish(s, "Loot"), "\nYou lost " + std::string(c.medalPhrase) + stake.DollarText() +
                                         " and 10 fame.\nYou received " + c.secretPhrase);
    }
}

TEST(UiBattleFinish, TheChallengersFairiesRaiseItsTotalByItsDifficulty) {
    struct Case {
        double d;
        const char* suffix;
    };
    // Per point of difficulty the bonus is 50% at 2, 75% at 6 and 100% at both 11 and 25, so it
    // grows faster than the difficulty until it levels off. The thousands separator is part of the
    // expected text.
    const Case cases[] = {{1, ""},
                          {2, " (100% from fairies )"},
                          {6, " (450% from fairies )"},
                          {11, " (1,100% from fairies )"},
                          {25, " (2,500% from fairies )"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Base and difficulty are the same, so all cases are fought on the easiest row and differ
        // in the level alone.
        BattleScene s(ChallengerGame(c.d, c.d));
        ASSERT_TRUE(s.loaded);
        const CDouble money = s.State().Money;
        FightTo(s, false);
        const std::string total = Finish(s, "CPUScoreTotal");
        // Looks at the end of the text, because the number in front of it depends on the judges.
        EXPECT_EQ(total.substr(total.size() - std::string(c.suffix).size()), c.suffix) << total;
        if (c.d == 25) {
            // Difficulty plus one would be 26 here, but the factor is capped: 21 × 10000 = 210000
            // is lost instead of 260000.
            EXPECT_EQ(s.State().Money, money - CDouble(21 * 10000)) << "the stake stops at 21 times";
        }
    }
}
