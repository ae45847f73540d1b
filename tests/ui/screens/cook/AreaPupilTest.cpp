// The pupil screen over the real main scene: the bonus rows, retirement with its questions, and the two
// challenges.
#include "ui/screens/cook/AreaPupil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/FairyType.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Trainings.h"
#include "tests/ui/framework/SceneReader.h"

using namespace scene_reader;

namespace {

const std::string PupilPanel = "Canvas/PupilArea";
const std::string Challenges = "Canvas/DialogChallenges";
// The tooltips of the ten rows share this beginning; each row adds its own formula behind the last
// multiplication sign.
const char* const kCalculation = "Calculation:\n(Area Boost / 100 + 1) * (Fairy Boost / 100 + 1) * ";

// The base level of every training (in Trainings order), none of them running, so that the game's
// steps keep giving the player these base stats.
void SetBaseStats(GameState& state, const std::vector<double>& levels) {
    // The levels are looked up by the training's type, so the order of PlayerTrainings does not
    // matter. A list that is too short throws through at instead of reading past its end.
    for (const std::shared_ptr<Training>& training : state.PlayerTrainings) {
        training->IsActive = false;
        training->BaseLevel = levels.at(static_cast<size_t>(training->Type));
    }
    // The levels take effect on the player only through this update, so it has to follow the loop.
    state.UpdatePlayerValues();
}

// The main scene on `state` with the pupil tab shown.
struct PupilScreen {
    // The scene is a member, so it lives as long as the helper, and the rows and texts read
    // through it belong to a running scene.
    MainScene s;
    explicit PupilScreen(std::shared_ptr<GameState> state) : s(std::move(state)) {
        // The game runs for a moment before the tab is chosen, and one more frame passes before
        // anything is read. Timers set by a test have therefore moved on a little by the time the
        // constructor returns.
        s.kit.RunFor(1.1);
        s.Main()->ShowTab(Tabs::Pupil);
        s.kit.Frame();
    }
    Ref<AreaPupil> Screen() const { return s.Find(PupilPanel)->Get<AreaPupil>(); }
    // The row named `name`; empty when there is none.
    NodeRef Row(const std::string& name) const {
        // The rows are searched by their visible name at each call, so a rebuild of the list
        // between two reads does no harm.
        for (const NodeRef& row : s.Find(PupilPanel + "/AreaStats")->Children()) {
            if (TextIn(row, "TextName") == name) return row;
        }
        return {};
    }
    std::string Cell(const std::string& row, const std::string& column) const {
        // A missing row yields a readable text instead of a use of an empty reference, so the
        // failed comparison names the row that was not found.
        NodeRef line = Row(row);
        return line ? TextIn(line, column) : "<no row " + row + ">";
    }
    // This column holds the bonus the present master gives; the one below holds what the next
    // pupil would get after a retirement.
    std::string Current(const std::string& row) const { return Cell(row, "TextStatCurrent"); }
    std::string Next(const std::string& row) const { return Cell(row, "TextStatPupil"); }
};

// A cook with a name and high base stats, both of which can be followed through a retirement: the
// name returns in the pupil's input field, and a speed of 400 becomes a master's bonus of 220 with
// the first area owned.
std::shared_ptr<GameState> RetiringGame() {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    state->Player->SetName("Ann");
    SetBaseStats(*state, {400, 300, 200, 100, 50, 20, 10});
    return state;
}

}  // namespace

TEST(AreaPupil, TheRowsSetTheMastersBonusesBesideTheNextPupilsByTheAreaAndFairyBoosts) {
    struct Case {
        const char* name;
        int areasOwned;
        bool lightFairy;  // a fairy with the pupil skill
        // Each owned area multiplies by 1.1, so two of them give 1.21, a boost of 21 %.
        double areaBoost;
    };
    const Case cases[] = {
        {"no area and no fairy", 0, false, 0},
        {"two areas", 2, false, 21},
        {"two areas and the light fairy", 2, true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = GameWithEveryTab();
        for (int i = 0; i < 3; ++i)
            state->Areas->AllAreas[static_cast<size_t>(i)]->IsPlayerProperty = i < c.areasOwned;
        // All fairies get the magic, but a locked one adds no boost. In the cases without the
        // light fairy the sum must stay 0 although the magic is there.
        for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
            fairy->IsUnlocked = c.lightFairy && fairy->Type == FairyType::Light;
            fairy->Magic = 300;  // a boost of 3 % for each of its skills
        }
        // Halves go to the even neighbour: 10.5 counts as 10, 11.5 as 12.
        SetBaseStats(*state, {10.5, 11.5, 8, 6, 4, 7, 2});
        // Three battles won make the 300 of the Fame row, which counts 100 for each.
        state->Player->BattlesWon = 3;
        state->Recipes.front()->QualityResearch->Level = 5000;
        Master& master = *state->Master;
        // The values differ from row to row, so a bonus shown in the wrong row would be noticed.
        // Research is the one that does not appear as stored: 250 reads as 5 %, while a Fame of
        // 1250 reads as 1,250 %.
        master.Speed = 12.5;
        master.Precision = 1;
        master.Sense = 2;
        master.Instinct = 3;
        master.Taste = 4;
        master.Intelligence = 5;
        master.Idea = 6;
        master.Experience = 7;
        master.Research = 250;
        master.Fame = 1250;
        PupilScreen p(state);
        const GameState& game = *App::State;

        // The boost is taken from the model and then pinned to 3 or 0, so the expected previews
        // below do not rest on an unchecked number.
        const CDouble fairyBoost = game.FairyBoost(FairySkill::Pupil);
        EXPECT_EQ(fairyBoost, CDouble(c.lightFairy ? 3 : 0));
        EXPECT_EQ(TextAt(p.s, PupilPanel + "/FairyBoostValue"), fairyBoost.ToGuiText(false) + " %");
        EXPECT_EQ(TextAt(p.s, PupilPanel + "/AreaBoostValue"), CDouble(c.areaBoost).ToGuiText(false) + " %");
        const CDouble k = CDouble(1 + c.areaBoost / 100) * (fairyBoost / CDouble(100) + CDouble(1));
        // The previews are formatted by the game's own ToGuiText, so the comparison is about the
        // values and not about the number of decimals.
        auto percent = [](const CDouble& value) { return value.ToGuiText(false) + " %"; };

        struct Row {
            const char* name;
            std::string current;
            CDouble next;
            // The Research text begins with a blank of its own, so its tooltip has two in a row.
            // Experience names Intelligence, since it has no training and is worked out from that
            // stat.
            const char* formula;
        };
        const Row rows[] = {
            {"Speed", "12.5 %", k * CDouble(10) / CDouble(2), "Base Speed / 2"},
            {"Precision", "1 %", k * CDouble(12) / CDouble(2), "Base Precision / 2"},
            {"Sense", "2 %", k * CDouble(8) / CDouble(2), "Base Sense / 2"},
            {"Instinct", "3 %", k * CDouble(6) / CDouble(2), "Base Instinct / 2"},
            {"Taste", "4 %", k * CDouble(4) / CDouble(2), "Base Taste / 2"},
            {"Intelligence", "5 %", k * CDouble(7) / CDouble(2), "Base Intelligence / 2"},
            {"Idea", "6 %", k * CDouble(2) / CDouble(2), "Base Idea / 2"},
            {"Experience", "7 %", k * CDouble(7) / CDouble(2), "Base Intelligence / 2"},
            {"Research", "5 %", k * game.TotalResearchLevels() / CDouble(250),
             " Top 10 Research levels / 250"},
            {"Fame", "1,250 %", k * CDouble(300), "battles won * 100"},
        };
        // The whole list of names is compared first, which fixes the order and rules out extra
        // rows. The search by name below would notice neither.
        std::vector<std::string> names;
        for (const NodeRef& line : p.s.Find(PupilPanel + "/AreaStats")->Children())
            names.push_back(TextIn(line, "TextName"));
        ASSERT_EQ(names,
                  (std::vector<std::string>{"Speed", "Precision", "Sense", "Instinct", "Taste",
                                            "Intelligence", "Idea", "Experience", "Research", "Fame"}));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(p.Current(row.name), row.current);
            EXPECT_EQ(p.Next(row.name), percent(row.next));
            EXPECT_EQ(TooltipOf(UiHelper::GetChildObject(p.Row(row.name), "TextName")),
                      std::string(row.name) + " | " + kCalculation + row.formula);
        }
        if (c.areasOwned == 0 && !c.lightFairy) {
            // A fixed number beside the computed ones: with no boost at all, 10.5 counts as 10 and
            // half of it is 5.
            EXPECT_EQ(p.Next("Speed"), "5 %") << "k is 1";
        }
    }
}

// The preview rounds the base stats for its calculation. If it rounded them in the player, merely
// looking at the tab would turn 10.5 into 10 and 6.25 into 6, so the stats here have fractions
// that would be lost.
TEST(AreaPupil, LookingAtTheScreenLeavesThePlayersBaseStatsAsTheyAre) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    SetBaseStats(*state, {10.5, 11.5, 8.5, 6.25, 4, 7.5, 2});
    PupilScreen p(state);
    // Five rebuilds a second, then one more right now.
    p.s.kit.RunFor(1.0);
    p.Screen()->ShowArea();
    const Cook& player = *App::State->Player;
    EXPECT_EQ(player.BaseSpeed.Double(), 10.5);
    EXPECT_EQ(player.BasePrecision.Double(), 11.5);
    EXPECT_EQ(player.BaseSense.Double(), 8.5);
    EXPECT_EQ(player.BaseInstinct.Double(), 6.25);
    EXPECT_EQ(player.BaseIntelligence.Double(), 7.5);
    // Without the rounding it would be 1.1 x 10.5 / 2 = 5.775, so this shows that the rounded
    // value is used for the preview while the player keeps 10.5.
    EXPECT_EQ(p.Next("Speed"), "5.5 %") << "the preview still rounds: 1.1 x 10 / 2 with the first area";
}

// The two cases sit on both sides of the limit: 29 hides the two buttons and 30 shows them. The
// plain retirement is offered in both.
TEST(AreaPupil, TheChallengesAndTheHardModeAreOfferedFromTheThirtiethArea) {
    struct Case {
        int highestArea;
        bool offered;
    };
    for (const Case& c : {Case{29, false}, Case{30, true}}) {
        SCOPED_TRACE(c.highestArea);
        std::shared_ptr<GameState> state = GameWithEveryTab();
        state->Statistic->HighestAreaOwned = c.highestArea;
        state->Statistic->BonusSecretsReceived = true;
        PupilScreen p(state);
        EXPECT_TRUE(p.s.Active(PupilPanel + "/BtnRetire"));
        EXPECT_EQ(p.s.Active(PupilPanel + "/BtnChallenges"), c.offered);
        EXPECT_EQ(p.s.Active(PupilPanel + "/BtnHard"), c.offered);
        if (!c.offered) continue;
        const CDouble pupils = App::State->Statistic->Pupils;
        ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnHard"));
        EXPECT_EQ(Toast(p.s), "Not implemented yet.");
        EXPECT_EQ(DialogHeader(p.s), "");
        EXPECT_EQ(App::State->Statistic->Pupils, pupils);
    }
}

// The warning comes first and only when something is left to do; the retirement itself is asked
// about in both cases. The new game must appear after the last OK and not earlier.
TEST(AreaPupil, ARetirementAsksWhatIsLeftToDoFirstThenRetiresIntoThePupilsCharacterSelection) {
    struct Case {
        const char* name;
        bool firstAreaOwned;
        // The headers of the dialogs in the order they must appear; the loops below walk through
        // this list for cancelling and for confirming.
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {"nothing left to do", true, {"Retire"}},
        {"John Doe not beaten yet", false, {"Things to do", "Retire"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = RetiringGame();
        state->Areas->AllAreas.front()->IsPlayerProperty = c.firstAreaOwned;
        PupilScreen p(state);
        // A retirement replaces the whole state object, so comparing pointers tells whether it
        // happened. Holding the old one also keeps its address from being used again for the new
        // game.
        std::shared_ptr<GameState> before = App::State;
        const CDouble pupils = before->Statistic->Pupils;

        // Cancel at any question changes nothing.
        for (size_t cancelAt = 0; cancelAt < c.questions.size(); ++cancelAt) {
            ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnRetire"));
            // The earlier questions are confirmed to reach the one to cancel. With two questions,
            // the first pass cancels at once and the second pass confirms Things to do and cancels
            // at Retire.
            for (size_t i = 0; i < cancelAt; ++i)
                ASSERT_TRUE(DialogOk(p.s));
            EXPECT_EQ(DialogHeader(p.s), c.questions[cancelAt]);
            ASSERT_TRUE(DialogCancel(p.s));
            EXPECT_EQ(DialogHeader(p.s), "");
            EXPECT_EQ(App::State, before);
        }

        ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnRetire"));
        for (const std::string& question : c.questions) {
            ASSERT_EQ(DialogHeader(p.s), question);
            if (question == "Things to do") {
                EXPECT_EQ(
                    DialogMessage(p.s),
                    "You didn't even beat John Doe and achieved nothing...\nDo you really want to retire?");
            } else {
                EXPECT_EQ(
                    DialogMessage(p.s),
                    "Are you sure you want to retire and start out as a pupil? You will keep your "
                    "permanent upgrades, recipes (with a research level of 0), cooking medals and recive "
                    "the shown boosts. You will lose everything else.");
            }
            ASSERT_TRUE(DialogOk(p.s));
        }
        ASSERT_NE(App::State, before);
        // The number of pupils is carried from the old game into the new one and raised by one.
        EXPECT_EQ(App::State->Statistic->Pupils, pupils + CDouble(1));
        EXPECT_GT(App::State->Master->Speed, CDouble(0)) << "the master is the retired cook";
        // The character selection is looked at one frame after the new game has been put in place.
        p.s.kit.Frame();
        EXPECT_TRUE(p.s.Active("Canvas/AreaSelectChar")) << "the pupil chooses a look";
        EXPECT_EQ(TextAt(p.s, "Canvas/AreaSelectChar/TextHeader"), "Your Pupil");
        EXPECT_EQ(TextAt(p.s, "Canvas/AreaSelectChar/InputName/Text"), "Ann");
    }
}

// The statistics of a running challenge pass into the new game. If they were cleared here, a
// player could not retire in the middle of a challenge without losing it.
TEST(AreaPupil, ANormalRetirementKeepsARunningChallengeWithItsTimerAndThemes) {
    std::shared_ptr<GameState> state = RetiringGame();
    state->Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
    state->Statistic->ChallengeTimer = 600000;
    state->Statistic->CCThemesWon = 4;
    PupilScreen p(state);
    ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnRetire"));
    ASSERT_EQ(DialogHeader(p.s), "Retire");
    ASSERT_TRUE(DialogOk(p.s));
    const Statistics& statistic = *App::State->Statistic;
    EXPECT_EQ(statistic.CurrentChallenge, ChallengeType::ChallengerChallenge);
    // The timer runs on while the screen is open, so it may be above the 600000 it was set to, but
    // a restart would put it far below.
    EXPECT_GE(statistic.ChallengeTimer, CDouble(600000));
    EXPECT_EQ(statistic.CCThemesWon, CDouble(4));
}

// Pointing selects, a click asks, and OK retires. The Pupil's Pupil Challenge retires twice in a
// row, the Challenger Challenge once, and the counters, the master's speed and the themes won show
// which way was taken.
TEST(AreaPupil, EachChallengeIsChosenByPointingStartedByAClickAndRetiresItsOwnWay) {
    struct Case {
        const char* button;
        ChallengeType challenge;
        std::string question;
        std::string text;
        // Both the total of pupils and the weekly retirements grow by this number.
        int retirements;
    };
    const Case cases[] = {
        {"BtnPPC", ChallengeType::PupilPupilChallenge, "Start Pupil's Pupil Challenge",
         "Are you sure you want to start a Pupil's Pupil Challenge?\nThis is no normal retirement. Your "
         "pupil "
         "multipliers will reset and you need to defeat Zarod Uvuro to finish this challenge.",
         2},
        {"BtnCC", ChallengeType::ChallengerChallenge, "Start Challenger Challenge",
         "Are you sure you want to start a Challenger Challenge?\nThis is like a normal retirement. You need "
         "to "
         "defeat a challenger of each theme with the difficulty 4 to win.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::shared_ptr<GameState> state = RetiringGame();
        // This refers to the game before the retirement, which the local shared pointer keeps
        // alive. The results have to be read from App::State afterwards, as is done with now.
        Statistics& statistic = *state->Statistic;
        statistic.HighestAreaOwned = 30;
        statistic.BonusSecretsReceived = true;
        statistic.CompletedCCs = 3;
        // A start of the Challenger Challenge clears this to 0, while the other challenge leaves
        // the 5 as it is.
        statistic.CCThemesWon = 5;
        PupilScreen p(state);
        // The counts are copied before the click, so they can serve as the starting point for the
        // new game's numbers.
        const CDouble pupils = statistic.Pupils;
        const CDouble weekly = statistic.WeeklyRetires;

        ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnChallenges"));
        ASSERT_TRUE(p.s.Active(Challenges));
        EXPECT_EQ(TextAt(p.s, Challenges + "/CurrentChallenge"), "Currently you are in no Challenge");
        // Pointing at a choice only selects it.
        ASSERT_TRUE(p.s.kit.Hover(Challenges + "/" + c.button));
        p.s.kit.Frame();
        // The selection is kept on the screen component and drives the header and the text beside
        // the buttons. No question may appear until the button is clicked.
        EXPECT_EQ(p.Screen()->SelectedChallenge, c.challenge);
        EXPECT_EQ(TextAt(p.s, Challenges + "/ChallengeHeader"), statistic.ChallengeHeader(c.challenge));
        EXPECT_EQ(TextAt(p.s, Challenges + "/ChallengeInfo"), statistic.ChallengeInfo(c.challenge));
        EXPECT_EQ(DialogHeader(p.s), "");

        ASSERT_TRUE(Click(p.s, Challenges + "/" + c.button));
        ASSERT_EQ(DialogHeader(p.s), c.question);
        EXPECT_EQ(DialogMessage(p.s), c.text);
        ASSERT_TRUE(DialogOk(p.s));

        const Statistics& now = *App::State->Statistic;
        EXPECT_EQ(now.Pupils, pupils + CDouble(c.retirements));
        EXPECT_EQ(now.WeeklyRetires, weekly + CDouble(c.retirements));
        EXPECT_EQ(now.CurrentChallenge, c.challenge);
        // The timer counts milliseconds, so less than 1000 means that the challenge began within
        // the last second.
        EXPECT_LT(now.ChallengeTimer, CDouble(1000)) << "started anew";
        EXPECT_FALSE(p.s.Active(Challenges));
        if (c.challenge == ChallengeType::ChallengerChallenge) {
            EXPECT_EQ(now.CCThemesWon, CDouble(0));
            // One retirement, with the first area owned: 1.1 x 400 / 2.
            EXPECT_EQ(App::State->Master->Speed, CDouble(220));
        } else {
            // The second retirement starts from the pupil the first one made: its master carries a new
            // pupil's bonuses, not the 220 % of the cook who retired.
            EXPECT_LT(App::State->Master->Speed, CDouble(10));
            EXPECT_EQ(now.CCThemesWon, CDouble(5));
        }
    }
}

// Three questions come in a fixed order: giving up the running challenge, the things left to do,
// and the start itself. Each must be confirmed before the next appears.
TEST(AreaPupil, StartingAChallengeDuringAnotherAsksFirstThenStillPassesBothQuestions) {
    std::shared_ptr<GameState> state = RetiringGame();
    state->Areas->AllAreas.front()->IsPlayerProperty = false;  // something left to do
    state->Statistic->HighestAreaOwned = 30;
    state->Statistic->BonusSecretsReceived = true;
    state->Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
    PupilScreen p(state);
    const CDouble pupils = App::State->Statistic->Pupils;
    ASSERT_TRUE(Click(p.s, PupilPanel + "/BtnChallenges"));
    EXPECT_EQ(TextAt(p.s, Challenges + "/CurrentChallenge"), "You are currently in a Challenger Challenge");

    // No choice is pointed at in this test, and the last question below is for the Pupil's Pupil
    // Challenge, so that one is selected when the dialog opens.
    ASSERT_TRUE(Click(p.s, Challenges + "/BtnStart"));
    ASSERT_EQ(DialogHeader(p.s), "You are already in a challenge");
    EXPECT_EQ(
        DialogMessage(p.s),
        "Do you want to cancel your current challenge and start a new one?\nThis will result in no reward!");
    EXPECT_EQ(TextAt(p.s, Dialog + "/Buttons/BtnCancel/Text"), "No");
    // Saying no to the first question keeps the running challenge, and the dialog of the
    // challenges stays usable for the next click on start.
    ASSERT_TRUE(DialogCancel(p.s));
    EXPECT_EQ(DialogHeader(p.s), "");
    EXPECT_EQ(App::State->Statistic->CurrentChallenge, ChallengeType::ChallengerChallenge);

    ASSERT_TRUE(Click(p.s, Challenges + "/BtnStart"));
    ASSERT_TRUE(DialogOk(p.s));
    ASSERT_EQ(DialogHeader(p.s), "Things to do");
    ASSERT_TRUE(DialogOk(p.s));
    ASSERT_EQ(DialogHeader(p.s), "Start Pupil's Pupil Challenge");
    ASSERT_TRUE(DialogOk(p.s));
    EXPECT_EQ(App::State->Statistic->CurrentChallenge, ChallengeType::PupilPupilChallenge);
    // The new challenge brings its two retirements, so confirming the extra questions does not
    // change how it starts.
    EXPECT_EQ(App::State->Statistic->Pupils, pupils + CDouble(2));
}

TEST(AreaPupil, ARunningChallengeTakesThePlaceOfTheIntroductionWithItsNameAndTime) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    PupilScreen p(state);
    EXPECT_NE(TextAt(p.s, PupilPanel + "/TextName").find("Retire and start again as a pupil."),
              std::string::npos);
    EXPECT_FALSE(p.s.Active(PupilPanel + "/TextChallenge"));

    // The challenge is set in the running game after the screen was built without one, so the same
    // screen is seen changing from the introduction to the challenge.
    Statistics& statistic = *App::State->Statistic;
    statistic.CurrentChallenge = ChallengeType::PupilPupilChallenge;
    statistic.ChallengeTimer = 3 * Conv::OneHourMs;
    // The rebuild is called directly, so the timer is still at exactly three hours when the text
    // is compared.
    p.Screen()->ShowArea();
    EXPECT_EQ(TextAt(p.s, PupilPanel + "/TextName"), "");
    ASSERT_TRUE(p.s.Active(PupilPanel + "/TextChallenge"));
    // The time is formatted by the same Conv function as on the screen, so the test fixes which
    // value is shown and leaves its format to Conv.
    EXPECT_EQ(TextAt(p.s, PupilPanel + "/TextChallenge"),
              "You are currently in a Pupil's Pupil Challenge\nTime since started: " +
                  Conv::MsToGuiText(CDouble(3 * Conv::OneHourMs), true));
    EXPECT_EQ(TooltipAt(p.s, PupilPanel + "/TextChallenge"),
              "Pupil's Pupil Challenge | " + statistic.ChallengeInfo(ChallengeType::PupilPupilChallenge));
}
