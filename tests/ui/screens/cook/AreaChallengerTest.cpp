// The challenger duels over the real main scene: the hourly offer, the bets by difficulty, the refusals,
// the confirmation that hands the duel to the battle scene with the stake the player saw, the auto-battle
// box, and a whole duel fought on the battle scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChallengeType.h"
#include "core/Conv.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Training.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "tests/ui/screens/world/WorldScenes.h"

using namespace cook_scene;

namespace {

// A duelling game that owns the first twelve areas, at challenger difficulty `difficulty`, the hour since
// the last challenger duel over, and an average income of `income` per 30 minutes (so steady that the
// seconds of the test do not move it).
std::shared_ptr<GameState> ChallengerGame(double difficulty, double income = 50000) {
    std::shared_ptr<GameState> state = DuelGame();
    OwnAreas(*state, 12);
    state->Money = 1e9;
    state->Upgrades->CookingMedals = 100;
    state->Statistic->ChallengerDifficulty = difficulty;
    // One second past the hour, so the offer is already due when the page opens. A test that wants
    // to see the wait sets the timer back before it builds the page.
    state->Statistic->ChallengerTimer = Conv::OneHourMs + 1000;
    // 1.8e12 ms is a million half hours of 1.8e6 ms, and the money below is the income times that
    // same million, so the average comes out as `income` per 30 minutes. A few more seconds of
    // play hardly change a total this large, which lets the tests compare exact dollar texts.
    state->Statistic->TimePlayedThisRun = 1.8e12;
    state->MoneySinceRetirement = income * 1e6;
    state->Tutorial->BattleShown = true;
    state->Init();
    return state;
}

// Starts the scene and opens the challenger page. Its helpers take a row index from 0 to 2, and
// they look the row up again on each call, so they still work after a redraw.
struct ChallengerPage : CookScene {
    explicit ChallengerPage(std::shared_ptr<GameState> state) : CookScene(std::move(state)) {
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the enclosing
        // function and do not compile in a constructor. If the page does not open, the failure is
        // recorded and the test body still runs.
        EXPECT_TRUE(OpenTrain("BtnChallenger"));
    }
    NodeRef Line(size_t i) const { return Row(ChallengerRows, i); }
    std::string Tooltip(size_t i) const { return TooltipOf(UiHelper::GetChildObject(Line(i), "Name")); }
    ::testing::AssertionResult Battle(size_t i) {
        return Click(UiHelper::GetChildObject(Line(i), "BtnUpgrade"));
    }
};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(AreaChallenger, TheChallengersWaitForTheHourAndComeWithinARefreshOnceItIsOver) {
    // Half of the 10,000 floor, so the info text has to show the floor and not the income.
    std::shared_ptr<GameState> state = ChallengerGame(0, 5000);
    // 1.5 seconds are left, so the page opens on an empty list and the two seconds run further
    // down carry the timer past the hour.
    state->Statistic->ChallengerTimer = Conv::OneHourMs - 1500;
    ChallengerPage s(state);
    EXPECT_TRUE(s.Rows(ChallengerRows).empty());
    const std::string left = s.TextAt(ChallengerArea + "/TimerValue");
    // The expected text is worked out from the timer as it stands now, not from the 1,500 ms set
    // above, because the scene has been running since then.
    EXPECT_EQ(left, Conv::MsToGuiText(CDouble(Conv::OneHourMs) - s.State().Statistic->ChallengerTimer, true));
    EXPECT_TRUE(s.Active(ChallengerArea + "/InfoCost"));
    EXPECT_EQ(s.TextAt(ChallengerArea + "/InfoCost"),
              "The cost for the bet when fighting challengers depends on the average income since your last "
              "retirement and is currently 10,000 * (1 + difficulty).")
        << "an income below 10000 bets 10000";

    s.kit.RunFor(2);
    EXPECT_EQ(s.TextAt(ChallengerArea + "/TimerValue"), "Now!");
    // Fatal, since the loop below indexes the rows and the challengers up to 2.
    ASSERT_EQ(s.Rows(ChallengerRows).size(), 3u);
    EXPECT_FALSE(s.Active(ChallengerArea + "/InfoCost"));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(CookScene::TextIn(s.Line(i), "Name"), s.State().Challengers[i]->Name());
        EXPECT_EQ(CookScene::TextIn(s.Line(i), "LevelValue"), std::to_string(i));
        EXPECT_EQ(CookScene::LabelIn(s.Line(i), "BtnUpgrade"), "Battle");
        EXPECT_FALSE(UiHelper::GetChildObject(s.Line(i), "BoostValue")->ActiveSelf());
    }
    // The first 50 characters reach just past "means the ", so the check pins the heading and the
    // start of the sentence and leaves the rest of the text free.
    EXPECT_EQ(s.TooltipAt(ChallengerArea + "/ListHeader/Difficulty").substr(0, 50),
              "Difficulty | A higher difficulty than 1 means the ");
}

// Row i stands for difficulty d + i, where d is the player's challenger difficulty. The table
// below holds what each row must stake and what its challenger brings, and the loop compares it
// with the tooltip, where the player reads the terms.
TEST(AreaChallenger, EachRowBetsByItsDifficultyAndTellsTheStrengthOfTheChallengersDish) {
    struct Row {
        double money;
        int medals;
        double research;
        double fairy;  // 0: no battle fairy
    };
    struct Case {
        double difficulty;
        double income;
        std::vector<Row> rows;
    };
    // The money is base * (1 + row difficulty): at 4 with a base of 50,000 the rows bet 250,000,
    // 300,000 and 350,000. The last case reaches the ceiling: its third row has difficulty 21 but
    // bets 1,050,000, which is 21 times the base, the same as the row before. Medals go from 1 to
    // 2 at row difficulty 3 and to 3 at 6. The fairy starts at row difficulty 2 with 100%, and its
    // factor per difficulty grows from 50 to 75 at 6 and to 100 at 11.
    const Case cases[] = {
        {0, 5000, {{10000, 1, 10, 0}, {20000, 1, 110, 0}, {30000, 1, 210, 100}}},
        {1, 50000, {{100000, 1, 110, 0}, {150000, 1, 210, 100}, {200000, 2, 310, 150}}},
        {4, 50000, {{250000, 2, 410, 200}, {300000, 2, 1000, 250}, {350000, 3, 1200, 450}}},
        {9, 50000, {{500000, 3, 1800, 675}, {550000, 3, 5000, 750}, {600000, 3, 5500, 1100}}},
        {19, 50000, {{1000000, 3, 9500, 1900}, {1050000, 3, 10000, 2000}, {1050000, 3, 13230, 2100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ChallengerPage s(ChallengerGame(c.difficulty, c.income));
        ASSERT_EQ(s.Rows(ChallengerRows).size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Row& row = c.rows[i];
            const Cook& challenger = *s.State().Challengers[i];
            const std::string tooltip = s.Tooltip(i);
            EXPECT_TRUE(
                Holds(tooltip, challenger.Name() + " | Total stats: " + challenger.TotalStats().GuiText()))
                << tooltip;
            // The fame at stake is a twentieth of the challenger's own fame, so it is computed
            // from the live challenger and cannot stand in the table.
            EXPECT_TRUE(Holds(tooltip, "You bet: " + CDouble(row.money).DollarText() + ", " +
                                           std::to_string(row.medals) + " Cooking Medals, " +
                                           (challenger.Fame / CDouble(20)).GuiText() + " fame."))
                << tooltip;
            // The secrets are not capped as the money is: in the last case the third row still
            // promises 19 + 2 + 1 = 22.
            EXPECT_TRUE(Holds(tooltip, "\nYou will gain " + CDouble(c.difficulty + i + 1).ToString() +
                                           " secrets to the recipe you use."));
            EXPECT_TRUE(Holds(tooltip, "Research level of the challenger's dish is " +
                                           CDouble(row.research).GuiText() + "."))
                << tooltip;
            const std::string fairy =
                ", uses a battle fairy with a boost of " + CDouble(row.fairy).GuiText() + "%.";
            EXPECT_EQ(Holds(tooltip, fairy), row.fairy > 0) << tooltip;
            // The check above only rules out the exact "0%" wording when there is no fairy. This
            // one makes sure that the tooltip then does not mention a fairy in any form.
            EXPECT_EQ(Holds(tooltip, "battle fairy"), row.fairy > 0);
        }
    }
}

TEST(AreaChallenger, TheTooltipNamesTheThemeTheBestOwnDishAndTheIngredientToWin) {
    std::shared_ptr<GameState> state = ChallengerGame(0);
    // Set before the page is built, because the challengers are offered as it opens and take their
    // theme from here.
    state->Statistic->NextChallengerTheme = Themes::Drink;
    ChallengerPage s(state);
    // The last recipe is the drink this test relies on. The theme check below stops the test if
    // the starting recipes ever change their order.
    const std::shared_ptr<Recipe> juice = s.State().Recipes.back();
    ASSERT_EQ(juice->Theme, Themes::Drink);
    const std::string tooltip = s.Tooltip(0);
    EXPECT_TRUE(Holds(tooltip, "\n\nThe battle theme is Drink\n")) << tooltip;
    EXPECT_TRUE(Holds(tooltip, "\nYour best Drink recipe research is " +
                                   juice->QualityResearch->Level.GuiText() + " ( + " +
                                   juice->Secrets.GuiText() + " secrets)."))
        << tooltip;
    // Compared as two booleans, so the check holds whether or not the game starts with some
    // ingredients still to find.
    EXPECT_EQ(Holds(tooltip, " You will also receive one random ingredient you can use for future recipes."),
              s.State().Ingredients.size() != Ingredient::All.size());

    // Without a drink there is no dish line; with every ingredient owned, no ingredient note.
    s.State().Recipes.pop_back();
    // The timer is still past the hour, so an emptied list is filled with new challengers at the
    // next refresh. They no longer have the Drink theme set above, which is why the tooltip then
    // reads None.
    s.State().Challengers.clear();
    s.State().Ingredients = Ingredient::All;
    // 5.1 seconds is long enough for the page to draw its rows again.
    s.kit.RunFor(5.1);
    const std::string redrawn = s.Tooltip(0);
    EXPECT_FALSE(Holds(redrawn, "Your best")) << redrawn;
    EXPECT_FALSE(Holds(redrawn, "random ingredient")) << redrawn;
    EXPECT_TRUE(Holds(redrawn, "The battle theme is None")) << redrawn;
}

TEST(AreaChallenger, AFightThePlayerCannotAffordIsRefusedWithAToastAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> set;
        const char* toast;
    };
    // The game starts with 1e9 money and 100 medals, so each case breaks exactly one condition. At
    // difficulty 0 the first row bets the plain base of 50,000, and 49,999 is one short of it.
    const Case cases[] = {
        {"auto battle", [](GameState& g) { g.GameSettings->AutoFightChallenger = true; },
         "Please disable Auto Battle first!"},
        {"money", [](GameState& g) { g.Money = 49999; }, "You don't have enough money!\nYou need $ 50,000."},
        {"medals", [](GameState& g) { g.Upgrades->CookingMedals = 0; },
         "You don't have enough Cooking Medals!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengerPage s(ChallengerGame(0));
        // Changed after the page was drawn, so the refusal has to come from a check made at the
        // click.
        c.set(s.State());
        ASSERT_TRUE(s.Battle(0));
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_FALSE(s.DialogShown());
        EXPECT_EQ(s.State().CurrentChallenger, nullptr);
        EXPECT_EQ(s.kit.engine.SceneName(), "Main");
    }
}

TEST(AreaChallenger, TheConfirmedDuelStakesTheBetShownAndIsCheckedAgainAtOk) {
    ChallengerPage s(ChallengerGame(1));
    GameState& game = s.State();
    // Kept as a pointer, so that the challenger handed to the battle can be compared by identity
    // and not just by name.
    const std::shared_ptr<Cook> challenger = game.Challengers[2];
    // Row 2 at difficulty 1 is a duel of difficulty 3: 50,000 * (1 + 3) = 200,000 and 2 medals.
    ASSERT_TRUE(s.Battle(2));
    ASSERT_TRUE(s.DialogShown());
    EXPECT_EQ(s.DialogHeader(), "Fight");
    EXPECT_TRUE(Holds(s.DialogMessage(), "Do you want to fight " + challenger->Name() +
                                             " in a cooking battle? \nYou bet: " +
                                             CDouble(200000).DollarText() + ", 2 Cooking Medals, "))
        << s.DialogMessage();

    // While the question is open the income doubles and the rows are drawn again with a new base.
    game.MoneySinceRetirement = game.MoneySinceRetirement * CDouble(2);
    s.kit.RunFor(5.1);
    ASSERT_TRUE(s.DialogShown());
    EXPECT_TRUE(Holds(s.Tooltip(2), CDouble(400000).DollarText())) << "the redraw bets the new base";
    // The base is written to the state at OK. If a redraw wrote it, the duel would be settled at
    // 400,000 although the player agreed to 200,000.
    EXPECT_EQ(game.ChallengerBaseCost, CDouble(0)) << "a redraw stores no stake";

    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.kit.engine.SceneName(), "Battle");
    EXPECT_EQ(game.CurrentChallenger, challenger);
    EXPECT_EQ(game.CurrentChallengerDifficulty, CDouble(3));
    EXPECT_EQ(game.ChallengerMedalCost, CDouble(2));
    // The state keeps the base and the difficulty and not the product: 50,000 with difficulty 3
    // gives back the 200,000 of the question.
    EXPECT_EQ(game.ChallengerBaseCost, CDouble(50000)) << "the base of the row confirmed";
    EXPECT_EQ(game.Money, CDouble(1e9)) << "nothing is paid before the duel ends";
}

TEST(AreaChallenger, AnOkAfterTheStakeWentAwayIsRefusedAndCancelChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> spend;
        const char* toast;
    };
    const Case cases[] = {
        {"money spent on research", [](GameState& g) { g.Money = 1000; },
         "You don't have enough money!\nYou need $ 50,000."},
        {"medals spent", [](GameState& g) { g.Upgrades->CookingMedals = 0; },
         "You don't have enough Cooking Medals!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengerPage s(ChallengerGame(0));
        ASSERT_TRUE(s.Battle(0));
        // The question is already open here, so the check made at the click has passed and only
        // the one at OK can still stop the duel.
        c.spend(s.State());
        ASSERT_TRUE(s.Ok());
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_EQ(s.kit.engine.SceneName(), "Main");
        EXPECT_EQ(s.State().CurrentChallenger, nullptr);
        EXPECT_EQ(s.State().ChallengerBaseCost, CDouble(0));
    }
    // A new page for the cancel, with money and medals untouched, so nothing but the answer can
    // keep the duel from starting.
    ChallengerPage s(ChallengerGame(0));
    ASSERT_TRUE(s.Battle(0));
    ASSERT_TRUE(s.Cancel());
    EXPECT_EQ(s.kit.engine.SceneName(), "Main");
    EXPECT_EQ(s.State().CurrentChallenger, nullptr);
}

TEST(AreaChallenger, AfterAPupilsChallengeTheAutoBattleBoxTakesTheInfoTextsPlace) {
    {
        std::shared_ptr<GameState> state = ChallengerGame(0);
        // Any count above zero brings the box in this test; the loop further down uses 0 for the
        // page without it.
        state->Statistic->CompletedPPCs = 3;
        ChallengerPage s(state);
        EXPECT_FALSE(s.Active(ChallengerArea + "/InfoText"));
        EXPECT_TRUE(s.Active(ChallengerArea + "/BgAutoBattle"));
        EXPECT_EQ(
            s.TextAt(ChallengerArea + "/BgAutoBattle/AutoInfo"),
            "If Auto Battle is on, you will automatically fight the first difficulty and receive 30% of the "
            "rewards. No risk to lose anything but you can't fight them manually.");
        ASSERT_TRUE(s.Click(ChallengerArea + "/BgAutoBattle/ToggleAutobattle"));
        EXPECT_TRUE(s.State().GameSettings->AutoFightChallenger);
        // Auto Battle itself fights the first difficulty, yet manual fights are refused on all
        // three rows.
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(s.Battle(i));
            EXPECT_EQ(s.Toast(), "Please disable Auto Battle first!");
        }
    }

    // In the challengers challenge its notice stands in the box; without the box, in the info text.
    for (double pupilChallenges : {3.0, 0.0}) {
        SCOPED_TRACE(pupilChallenges);
        std::shared_ptr<GameState> challenge = ChallengerGame(0);
        challenge->Statistic->CompletedPPCs = pupilChallenges;
        challenge->Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
        // With two of these challenges completed, the notice asks for difficulty 3, and it repeats
        // the 4 themes won as its progress.
        challenge->Statistic->CompletedCCs = 2;
        challenge->Statistic->CCThemesWon = 4;
        ChallengerPage page(challenge);
        const std::string notice =
            "You need to defeat challengers in difficulty 3 in all 13 Themes for your "
            "challenge.\nCurrently you won in 4 Themes.\nThe next Theme is " +
            ToString(challenge->Statistic->NextCCTheme()) + ".";
        EXPECT_EQ(
            page.TextAt(ChallengerArea + (pupilChallenges > 0 ? "/BgAutoBattle/AutoInfo" : "/InfoText")),
            notice);
    }
}

TEST(AreaChallenger, EveryRedrawRescalesTheChallengersToThePlayersStats) {
    ChallengerPage s(ChallengerGame(0));
    GameState& game = s.State();
    const std::shared_ptr<Cook> first = game.Challengers[0];
    // A training that does not run, so that the stat stands still once the model has taken it.
    game.PlayerTrainings[4]->BaseLevel = 500;
    s.kit.RunFor(5.1);
    // Makes sure the stat really rose. Without it the 95% below could hold on the old value and
    // say nothing about rescaling.
    ASSERT_GT(game.Player->Taste, CDouble(400));
    EXPECT_EQ(game.Challengers[0], first) << "the same challengers";
    // The first row at difficulty 0 has 95% of the player's stat, so a challenger made at a low
    // level does not stay weak as the player trains.
    EXPECT_EQ(first->Taste, game.Player->Taste * CDouble(0.95));
    EXPECT_TRUE(Holds(s.Tooltip(0), "Total stats: " + first->TotalStats().GuiText()));
}

TEST(AreaChallenger, AChallengerOfferedAfterAnHourIsConfirmedAndFoughtOnTheBattleScene) {
    ChallengerPage s(ChallengerGame(0));
    GameState& game = s.State();
    // The pointer is taken before the duel, because the list of challengers is empty once it ends.
    const std::shared_ptr<Cook> challenger = game.Challengers[1];
    const CDouble money = game.Money;
    ASSERT_TRUE(s.Battle(1));
    ASSERT_TRUE(s.Ok());
    ASSERT_EQ(s.kit.engine.SceneName(), "Battle");
    EXPECT_EQ(s.TextAt("Canvas/Opponentname"), challenger->Name());

    ASSERT_TRUE(s.kit.Click("Canvas/AreaPlayer/BtnStartBattle"));
    s.kit.Frame();
    Ref<UiBattle> battle = s.kit.Get<UiBattle>("Game");
    // Both the component and its duel are checked before the dereference below, so a battle that
    // did not start fails here and does not crash.
    ASSERT_TRUE(battle && battle->Battle);
    CookingBattle& duel = *battle->Battle;
    EXPECT_EQ(duel.CPU, challenger);
    // The result is forced: the player leads in presentation and in score, and the duel is ended
    // by hand. That makes the outcome certain and leaves the settling of the stake as the thing
    // under test.
    duel.Player->PresentationLevel = 3;
    duel.Player->BattleScore = 100;
    duel.CPU->PresentationLevel = 0;
    duel.CPU->BattleScore = 0;
    duel.EndBattle();
    s.kit.RunFor(0.1);
    ASSERT_TRUE(s.Active("Canvas/DialogFinish"));
    EXPECT_EQ(s.TextAt("Canvas/DialogFinish/Panel/Result"), "You Won!");
    // Row 1 at difficulty 0 bets 50,000 * (1 + 1). Nothing was taken when the duel began, so a win
    // adds the bet once and has no stake to return.
    EXPECT_EQ(game.Money, money + CDouble(100000)) << "the bet of difficulty 1: twice the base";
    // The hour starts again and the other two challengers leave as well, so one offer allows one
    // duel.
    EXPECT_EQ(game.Statistic->ChallengerTimer, CDouble(0));
    EXPECT_TRUE(game.Challengers.empty());

    ASSERT_TRUE(s.kit.Click("Canvas/DialogFinish/Panel/BtnOk"));
    s.kit.Frame();
    EXPECT_EQ(s.kit.engine.SceneName(), "Main");
}
