// The magic screen's list page over the real main scene: the fairies with the unlocked ones first, their
// status, unlocking with a magic token, the average feedings, the magic bag and Feed All.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "model/cooking/Recipe.h"
#include "model/progression/FairySkill.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "tests/ui/screens/world/WorldScenes.h"

using namespace cook_scene;

namespace {

// Feed All lists here who ate which dish, while the magic bag reports in the dialog named below.
// Both panels belong to the scene, so the tests first check that the panel is active and then read
// its texts.
const std::string Info = "Canvas/_BaseTools/InfoView";
const std::string Report = "Canvas/DialogTutorial";

// The index is the place on the screen, not the place in GameState::Fairies. The two agree while
// no fairy is unlocked, or while the unlocked ones are the first in the model; otherwise the
// sorting moves the rows.
NodeRef FairyRow(const CookScene& s, size_t i) {
    return s.Row(FairyRows, i);
}

// Opens the magic bag as the player does: the button, then OK.
::testing::AssertionResult OpenBag(CookScene& s) {
    // A failed click is handed back with its own message. The header is then checked before OK is
    // pressed, so that a different dialog is not confirmed by mistake. Success means that the
    // question was answered, not that a bag was paid: the refusals come after OK as well.
    if (::testing::AssertionResult clicked = s.Click(MagicArea + "/ListArea/BtnReceiveBag"); !clicked)
        return clicked;
    if (s.DialogHeader() != "Receive Magic Bag") return ::testing::AssertionFailure() << "no bag question";
    return s.Ok();
}

// An empty part counts as found, because find returns 0 for it.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The fairies are unlocked in the order 7, 1, 3, but the rows are expected as 1, 3, 7. The page
// therefore sorts by the place in the model and not by the time of unlocking.
TEST(AreaMagic, TheUnlockedFairiesComeFirstInTheModelsOrderAndShowTheirStatus) {
    std::shared_ptr<GameState> state = CookGame(1);
    for (size_t i : {7u, 1u, 3u})
        state->Fairies[i]->IsUnlocked = true;
    state->Fairies[3]->IsMeditating = true;
    // Half of the full cooldown stands for a half sated fairy. The expected percentage below comes
    // from PercentTextHunger on the same live fairy, so the cooldown may run on without breaking
    // the comparison.
    state->Fairies[3]->FeedCoolDown = state->Fairies[3]->TotalHungerTime * CDouble(0.5);
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    EXPECT_TRUE(s.Active(MagicArea + "/ListArea"));
    EXPECT_FALSE(s.Active(FairyPage));
    // Each entry is a model index and its position is the row. The first three are the unlocked
    // fairies, the other seven the locked ones, and both groups ascend.
    const std::vector<size_t> order = {1, 3, 7, 0, 2, 4, 5, 6, 8, 9};
    // This has to stop the test on a mismatch, since the loop below reaches for a row for each
    // entry of the order.
    ASSERT_EQ(s.Rows(FairyRows).size(), order.size());
    for (size_t row = 0; row < order.size(); ++row) {
        SCOPED_TRACE(row);
        const Fairy& fairy = *s.State().Fairies[order[row]];
        NodeRef line = FairyRow(s, row);
        EXPECT_EQ(CookScene::TextIn(line, "Name"), fairy.Name);
        EXPECT_EQ(CookScene::SpriteIn(line, "Fairy"), fairy.ImagePath());
        EXPECT_EQ(CookScene::LabelIn(line, "BtnAction"), row < 3 ? "Visit" : "Unlock");
        // A locked fairy describes its first skill. The unlocked rows show a status instead, which
        // is read after the scene has run a little.
        if (row >= 3) {
            EXPECT_EQ(CookScene::TextIn(line, "Description"), fairy.BaseSkillDescription(fairy.Skill1));
        }
    }
    s.kit.RunFor(0.1);
    // Row 0 is fairy 1, which was never fed and so stands at 0.00%. Row 1 is fairy 3, whose
    // meditation adds a line in front of the satiation.
    EXPECT_EQ(CookScene::TextIn(FairyRow(s, 0), "Description"), "Satiation: 0.00%\nResearch boost: 0%");
    EXPECT_EQ(CookScene::TextIn(FairyRow(s, 1), "Description"),
              "Is meditating\nSatiation: " + s.State().Fairies[3]->PercentTextHunger() + "\nPupil boost: 0%");
}

// With all ten fairies unlocked the sorting changes nothing, so the model index of a case also
// serves as its row.
TEST(AreaMagic, EachSkillTellsItsEffectOnTheStatusLine) {
    struct Case {
        size_t fairy;
        const char* line;
    };
    const Case cases[] = {
        {6, "Gives Medals on feeding"},
        {5, "Gives Secrets on feeding"},
        {9, "Auto defends in battles"},
        {4, "Training boost: 12.34%"},
    };
    std::shared_ptr<GameState> state = CookGame(1, 10);
    for (const Case& c : cases) {
        // Magic for a boost of 12.34%: its logarithm to the base 1.1, less 60.
        state->Fairies[c.fairy]->Magic = std::pow(1.1, 72.34);
    }
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    s.kit.RunFor(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Only a part of the description is compared, because the satiation stands in the same
        // text.
        EXPECT_TRUE(Holds(CookScene::TextIn(FairyRow(s, c.fairy), "Description"), c.line))
            << CookScene::TextIn(FairyRow(s, c.fairy), "Description");
    }
}

// The average is the good feedings divided by the unlocked fairies, with the fraction cut off. 79
// over ten fairies is 7.9, which shows as 7 and stays white; 80 gives exactly 8 and turns green.
// Rounding to the nearest would show 8 for both.
TEST(AreaMagic, TheAverageOfGoodFeedingsIsGreenFromEight) {
    struct Case {
        double goodFeeds;  // over ten unlocked fairies
        const char* shown;
        bool green;
    };
    for (const Case& c : {Case{79, "7", false}, Case{80, "8", true}, Case{0, "0", false}}) {
        SCOPED_TRACE(c.goodFeeds);
        std::shared_ptr<GameState> state = CookGame(1, 10);
        state->Statistic->FairyGoodFeedsInTimer = c.goodFeeds;
        // 120 feedings over ten fairies make the 12 times of the tooltip. The number is the same
        // in each case, so only the good feedings move the color.
        state->Statistic->FairyFeedsInTimer = 120;
        CookScene s(state);
        ASSERT_TRUE(s.OpenMagic());
        Ref<Text> average = s.kit.Get<Text>(MagicArea + "/ListArea/AvgFeedingsBox/AvgFeedings");
        EXPECT_EQ(average->GetText(), "Average good feedings: " + std::string(c.shown));
        // The color is compared with white alone: below eight the text must be white, from eight
        // on it must not be.
        EXPECT_EQ(average->GetColor() == Color::White(), !c.green);
        // The tooltip repeats the good average with the same cut, so 79 reads 7 here too.
        const std::string bag = s.TooltipAt(MagicArea + "/ListArea/BtnReceiveBag");
        EXPECT_TRUE(Holds(bag, "\nYou fed each of your creature 12 times, " + std::string(c.shown) +
                                   " with the right theme (120 total feedings).\nMagic gained: 0"))
            << bag;
    }
}

// The token is spent on OK and not on the first click. The test goes through Cancel, then OK, then
// a further attempt with no token left.
TEST(AreaMagic, AMagicTokenUnlocksAFairyAfterTheQuestionAndOpensItsPage) {
    std::shared_ptr<GameState> state = CookGame(1);
    state->Upgrades->MagicTokens = 1;
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    // The fairy is held by pointer because unlocking moves its row from place 5 to place 0. The
    // later checks on the cat then do not depend on the list.
    std::shared_ptr<Fairy> cat = s.State().Fairies[5];
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(FairyRow(s, 5), "BtnAction")));
    ASSERT_TRUE(s.DialogShown());
    EXPECT_EQ(s.DialogHeader(), "Unlock Dark Cat");
    EXPECT_EQ(s.DialogMessage(), "Do you want to use one Magic Token to unlock Dark Cat?\n" +
                                     cat->BaseSkillDescription(cat->Skill1));
    // Cancel must leave both sides of the trade alone: the fairy stays locked and the token stays
    // in the purse.
    ASSERT_TRUE(s.Cancel());
    EXPECT_FALSE(cat->IsUnlocked);
    EXPECT_EQ(s.State().Upgrades->MagicTokens, CDouble(1));

    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(FairyRow(s, 5), "BtnAction")));
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    EXPECT_TRUE(cat->IsUnlocked);
    // The one token is gone and the fairy unlocked after the same click, which also leaves the
    // list for the page of the new fairy.
    EXPECT_EQ(s.State().Upgrades->MagicTokens, CDouble(0));
    EXPECT_EQ(s.Toast(), "You have unlocked Dark Cat!");
    EXPECT_TRUE(s.Active(FairyPage));
    EXPECT_FALSE(s.Active(MagicArea + "/ListArea"));
    EXPECT_EQ(s.Magic()->SelectedFairy, cat);
    EXPECT_EQ(s.TextAt(FairyPage + "/Card/Name"), "Dark Cat");

    // Back on the list it comes first; the next locked one asks for a token the player no longer has.
    ASSERT_TRUE(s.Click(FairyPage + "/BtnBack"));
    EXPECT_EQ(CookScene::TextIn(FairyRow(s, 0), "Name"), "Dark Cat");
    // With the cat in row 0, the locked fairies follow in model order, so row 1 is now fairy 0.
    // Without a token the click answers with a toast and no question is put.
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(FairyRow(s, 1), "BtnAction")));
    EXPECT_FALSE(s.DialogShown());
    EXPECT_EQ(s.Toast(), "You need a Magic Token to unlock this fairy!");
    EXPECT_FALSE(s.State().Fairies[0]->IsUnlocked);
}

// The number of tokens is checked twice, before the question and again on the answer. If only the
// first check existed, a token lost while the dialog is open would still buy a fairy.
TEST(AreaMagic, AYesAfterTheTokenWentAwayUnlocksNothingAndSaysWhy) {
    std::shared_ptr<GameState> state = CookGame(1);
    state->Upgrades->MagicTokens = 1;
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(FairyRow(s, 0), "BtnAction")));
    // This changes the running game behind the open dialog. The click before it had passed the
    // first check with one token.
    s.State().Upgrades->MagicTokens = 0;
    ASSERT_TRUE(s.Ok());
    EXPECT_FALSE(s.State().Fairies[0]->IsUnlocked);
    EXPECT_EQ(s.Toast(), "You need a Magic Token to unlock this fairy!");
    EXPECT_FALSE(s.Active(FairyPage));
}

// The good feedings per fairy decide the mood in these cases: 0 is unhappy, 4 content, 5 and 7
// happy, 8 delighted. Nine feedings with seven good ones are still only happy.
TEST(AreaMagic, TheMagicBagPaysByTheFeedingsAndTheMagicAndNeverTakesFairyDust) {
    struct Case {
        const char* name;
        double feeds;  // over two unlocked fairies
        double good;
        double logMagic;  // the magic gathered is 1.1 to this power
        // This is the dust before the achievement multiplier, which is read from the running game
        // and applied in the loop. For the first case it is 1.1 x 4 x (50 + 70 - 60) / 1.5 = 176.
        double dust;
        int medals;
        int luckyDraws;
        const char* sentence;
    };
    const char* unhappy =
        "Your creatures were unhappy and hungry so you received much less Fairy Dust than usual.";
    const char* content = "Your creatures were content, but secretly wished for more.";
    const char* happy = "Your creatures were happy. They gave you an extra Cooking Medal!";
    const char* delighted =
        "Your creatures were really happy. They gave you a kiss and an extra Cooking Medal and a Lucky Draw!";
    // dust = 1.1 x (f + g) x (base + logMagic - 60) / 1.5, f and g the feedings per fairy.
    const Case cases[] = {
        {"f 4: base 50", 8, 0, 70, 1.1 * 4 * 60 / 1.5, 0, 0, unhappy},
        {"f 6, g 4: base 75", 12, 8, 70, 1.1 * 10 * 85 / 1.5, 0, 0, content},
        {"f 5, g 5: base 100", 10, 10, 70, 1.1 * 10 * 110 / 1.5, 1, 0, happy},
        {"f 7, g 7: base 100", 14, 14, 70, 1.1 * 14 * 110 / 1.5, 1, 0, happy},
        {"f 9, g 7: base 100", 18, 14, 70, 1.1 * 16 * 110 / 1.5, 1, 0, happy},
        {"f 8, g 8: base 125", 16, 16, 70, 1.1 * 16 * 135 / 1.5, 1, 1, delighted},
        // Little magic makes the last factor 50 + 0 - 60: no fairy dust, never less.
        {"base 50 and magic 1", 8, 0, 0, 0, 0, 0, unhappy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = CookGame(1, 2);
        // The reference stays in use after the scene has been built. The scene plays on this same
        // object, and the local shared pointer keeps it alive, so the counters can be checked
        // through it after the bag was opened.
        Statistics& stats = *state->Statistic;
        stats.FairyFeedsInTimer = c.feeds;
        stats.FairyGoodFeedsInTimer = c.good;
        stats.FairyMagicInTimer = std::pow(1.1, c.logMagic);
        // The purse starts with uneven amounts so that a reward which overwrites instead of adding
        // would be noticed. A delighted bag leads from 10 medals to 11 and from 2 draws to 3.
        state->Upgrades->FairyDust = 500;
        state->Upgrades->CookingMedals = 10;
        state->Upgrades->LuckyDraws = 2;
        CookScene s(state);
        ASSERT_TRUE(s.OpenMagic());
        ASSERT_TRUE(OpenBag(s));
        Upgrades& upgrades = *s.State().Upgrades;
        const double dust = c.dust * s.State().AchievementMulti.Value();
        // The dust goes through powers and logarithms, so it is compared within a tolerance; the
        // medals and draws are whole and compared exactly.
        EXPECT_NEAR(upgrades.FairyDust.Value(), 500 + dust, 1e-6);
        EXPECT_EQ(upgrades.CookingMedals, CDouble(10 + c.medals));
        EXPECT_EQ(upgrades.LuckyDraws, CDouble(2 + c.luckyDraws));
        EXPECT_EQ(stats.FairyBagsOpened, CDouble(1));
        // A paid bag starts a new count: feedings, good feedings and magic all return to zero,
        // otherwise the same feedings would pay again.
        EXPECT_EQ(stats.FairyFeedsInTimer, CDouble(0));
        EXPECT_EQ(stats.FairyGoodFeedsInTimer, CDouble(0));
        EXPECT_EQ(stats.FairyMagicInTimer, CDouble(0));
        ASSERT_TRUE(s.Active(Report));
        EXPECT_EQ(s.TextAt(Report + "/Header/Text"), "Magic Bag");
        // The counts in the table are even, so halving them for two fairies loses nothing: 18
        // feedings and 14 good ones read as 9 and 7.
        const std::string f = std::to_string(static_cast<int>(c.feeds) / 2);
        const std::string g = std::to_string(static_cast<int>(c.good) / 2);
        // Both amounts are formatted by GuiText, as the page does, so the sentence follows the
        // number format of the game. The dust named here includes the achievement multiplier.
        EXPECT_EQ(s.TextAt(Report + "/InfoText"),
                  "You fed your creatures a total of " + std::to_string(static_cast<int>(c.feeds)) +
                      " times (at average " + f + "). Out of that, they received " +
                      std::to_string(static_cast<int>(c.good)) + " times the dish they wanted (average  " +
                      g + ").\nYour creatures meditated for a total of " +
                      CDouble(std::pow(1.1, c.logMagic)).GuiText() + " magic.\n\n" + c.sentence +
                      "\nYou received " + CDouble(dust).GuiText() + " Fairy Dust!");
    }
}

// The bag is refused after the question was answered with OK. With no fairy unlocked there is
// nothing to divide by, so 40 feedings do not help; with two fairies, 7 feedings are 3.5 each and
// miss the minimum of 4.
TEST(AreaMagic, ABagThatCannotBeOpenedSaysWhyAndKeepsTheCounters) {
    struct Case {
        const char* name;
        int unlocked;
        double feeds;
        const char* toast;
    };
    const Case cases[] = {
        {"no fairy", 0, 40, "You don't have any creature which could give you a Magic Bag..."},
        {"three feedings each", 2, 7,
         "You need to feed your fairies at least 4 times at average to receive a reward!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = CookGame(1, c.unlocked);
        state->Statistic->FairyFeedsInTimer = c.feeds;
        // A value other than zero makes a wrongly cleared counter visible.
        state->Statistic->FairyGoodFeedsInTimer = 7;
        CookScene s(state);
        ASSERT_TRUE(s.OpenMagic());
        ASSERT_TRUE(OpenBag(s));
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_EQ(s.State().Statistic->FairyFeedsInTimer, CDouble(c.feeds));
        EXPECT_EQ(s.State().Statistic->FairyGoodFeedsInTimer, CDouble(7));
        EXPECT_EQ(s.State().Statistic->FairyBagsOpened, CDouble(0));
        EXPECT_EQ(s.State().Upgrades->FairyDust, CDouble(0));
    }
}

// The logarithm of a number below zero is not a number, and adding that to the fairy dust would
// ruin the balance for good. The dust must stay at 300 while the bag still counts as opened.
TEST(AreaMagic, MagicBelowZeroFromPoisonedGrowthGivesNoDustRatherThanNoNumber) {
    std::shared_ptr<GameState> state = CookGame(1, 2);
    // Ten feedings over two fairies are 5 each, enough to get past the minimum of 4 and reach the
    // dust calculation.
    state->Statistic->FairyFeedsInTimer = 10;
    state->Fairies[0]->Magic = -500;
    state->Upgrades->FairyDust = 300;
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    ASSERT_TRUE(OpenBag(s));
    EXPECT_EQ(s.State().Upgrades->FairyDust, CDouble(300));
    EXPECT_TRUE(std::isfinite(s.State().Upgrades->FairyDust.Value()));
    EXPECT_EQ(s.State().Statistic->FairyBagsOpened, CDouble(1));
}

// The drinker can choose among 30, 60 and a Mandragora dish of 90, which is left out, so Fine
// Lemonade wins with 60. No dish has Fish as its main theme, so the fish eater gets the best of
// all, Rich Curry with 100.
TEST(AreaMagic, FeedAllGivesEveryHungryFairyTheBestDishOfItsWishWithoutMandragora) {
    std::shared_ptr<GameState> state = CookGame(1, 3);
    state->Upgrades->HasFeedAll = true;
    state->Recipes = {
        PictureDish("Plain Lemonade", Themes::Drink, Ingredients::Lemon, 30),
        PictureDish("Mandrake Punch", Themes::Drink, Ingredients::Mandragora, 90),
        PictureDish("Rich Curry", Themes::Curry, Ingredients::Chicken, 100),
        PictureDish("Fine Lemonade", Themes::Drink, Ingredients::Lemon, 60),
        PictureDish("Lemon Rice", Themes::Rice, Ingredients::Lemon, 95),
    };
    // Lemon Rice would be the fish eater's dish if secondary themes counted. Its 95 lies below the
    // 100 of the curry, so the two rules give different answers.
    state->Recipes[4]->ThemeSecondary = Themes::Fish;
    Fairy& drinker = *state->Fairies[0];
    Fairy& fishEater = *state->Fairies[1];
    Fairy& full = *state->Fairies[2];
    drinker.WantedDish = Themes::Drink;
    fishEater.WantedDish = Themes::Fish;
    // A cooldown at TotalHungerTime means full. These two are three and four hours short of that
    // and count as hungry, while the third fairy is full and must be passed over.
    drinker.FeedCoolDown = drinker.TotalHungerTime - CDouble(3 * Conv::OneHourMs);
    fishEater.FeedCoolDown = fishEater.TotalHungerTime - CDouble(4 * Conv::OneHourMs);
    full.FeedCoolDown = full.TotalHungerTime;
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    ASSERT_TRUE(s.Active(MagicArea + "/ListArea/BtnFeedAll"));
    ASSERT_TRUE(s.Click(MagicArea + "/ListArea/BtnFeedAll"));
    ASSERT_TRUE(s.Active(Info));
    EXPECT_EQ(s.TextAt(Info + "/TextHeader"), "Creatures fed");
    const std::string fed = UiHelper::GetText(s.Find(Info), "Content")->GetText();
    EXPECT_TRUE(Holds(fed, drinker.Name + " ate your Fine Lemonade.")) << fed;
    EXPECT_TRUE(Holds(fed, fishEater.Name + " ate your Rich Curry."))
        << "no main theme fits: the best of all, the secondary theme not looked at\n"
        << fed;
    EXPECT_FALSE(Holds(fed, full.Name)) << fed;
    // The counter grows by one for each fairy fed, so the full one adds nothing.
    EXPECT_EQ(s.State().Statistic->FairyFeedsInTimer, CDouble(2));

    // Fed once each, nobody is hungry now.
    ASSERT_TRUE(s.Click(Info + "/BtnBack"));
    ASSERT_TRUE(s.Click(MagicArea + "/ListArea/BtnFeedAll"));
    // With nobody to feed, a toast takes the place of the panel and the counter stays at 2.
    EXPECT_EQ(s.Toast(), "None of your creatures were hungry.");
    EXPECT_EQ(s.State().Statistic->FairyFeedsInTimer, CDouble(2));
}

// Both fairies start with a cooldown of 0 and are therefore hungry, so it is the missing recipe
// and not a lack of hunger that stops the feeding.
TEST(AreaMagic, FeedAllWithoutAnyRecipeFeedsNothingAndSaysWhyAndWithoutTheUpgradeIsHidden) {
    std::shared_ptr<GameState> state = CookGame(1, 2);
    state->Upgrades->HasFeedAll = true;
    state->Recipes.clear();
    CookScene s(state);
    ASSERT_TRUE(s.OpenMagic());
    ASSERT_TRUE(s.Click(MagicArea + "/ListArea/BtnFeedAll"));
    EXPECT_EQ(s.Toast(), "You don't have any recipe to feed your creatures with.");
    EXPECT_EQ(s.State().Statistic->FairyFeedsInTimer, CDouble(0));
    EXPECT_EQ(s.State().Fairies[0]->FeedCoolDown, CDouble(0));

    // The upgrade is taken away in the running game, so the page has to be shown anew and given a
    // frame before the button is looked at.
    s.State().Upgrades->HasFeedAll = false;
    AreaMagic::Show();
    s.kit.Frame();
    EXPECT_FALSE(s.Active(MagicArea + "/ListArea/BtnFeedAll"));
}
