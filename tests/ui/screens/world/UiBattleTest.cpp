// The battle scene's set-up, controls and duel step on the real scene file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Conv.h"
#include "engine/Animation.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "engine/Toggle.h"
#include "model/progression/BattleAction.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/CookingWorks.h"
#include "model/progression/Judge.h"
#include "model/progression/Tutorials.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/OverlayCheck.h"
#include "tests/ui/screens/world/WorldScenes.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiHelper.h"

namespace {

// These tests load the real battle scene and drive it as a player would, through clicks, hovers
// and simulated frames, then compare what the screen shows with the duel model behind it. A test
// prepares a game state, hands it to the scene, which runs its first frame on it, and starts the
// duel when it needs one. The reference to the duel belongs to the screen component, so it is
// usable just as long as that scene lives. Time moves only when a test runs frames, so values read
// between two calls stay put. Clicks made through the scene helper run one frame afterwards,
// clicks made through the kit run none.
CookingBattle& Duel(const BattleScene& s) {
    return *s.Battle()->Battle;
}

}  // namespace

// The paths looked up in code are plain strings, so renaming a node in the scene file breaks them
// at run time. The battle screen's list is joined with that of the shared tools, and each problem
// found is reported as its own failure.
TEST(UiBattle, EveryNameTheScreenLooksUpResolvesToTheNodeItMeans) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    std::vector<Lookup> lookups = UiBattle::SceneLookups();
    for (const Lookup& lookup : BaseTools::SceneLookups())
        lookups.push_back(lookup);
    for (const std::string& problem : SceneLint::Check(lookups))
        ADD_FAILURE() << problem;
}

TEST(UiBattle, TheSetUpShowsBothCooksTheThemeAndTheJudgesAndWaitsForTheStart) {
    std::shared_ptr<GameState> state = DuelGame();
    // Settings must be in the state before the scene is built, because the scene's constructor
    // already runs the first frame, in which the set-up reads them.
    state->GameSettings->MusicOn = true;
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_EQ(s.kit.audio->voices.size(), 1u);
    EXPECT_EQ(s.kit.audio->voices.begin()->second.clip, "battle_loop") << "the battle music plays";
    CookingBattle& duel = Duel(s);
    EXPECT_EQ(s.TextOf("Canvas/ThemeName"), "Drink");
    EXPECT_EQ(s.TextOf("Canvas/Playername"), "Tester");
    EXPECT_EQ(s.TextOf("Canvas/Opponentname"), "John Doe");
    ASSERT_EQ(duel.judges.size(), 3u);
    // The judges and the opponent's dish are compared with the duel's own data instead of fixed
    // names, so the test holds whichever ones the set-up picked.
    EXPECT_EQ(s.TextOf("Canvas/Judge2Name"), duel.judges[1]->Name);
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), "Apple Juice") << "the drink fits the theme";
    EXPECT_EQ(s.TextOf("Canvas/AreaCPU/DishName"), duel.CPU->CookingDish->Name);
    EXPECT_NE(s.kit.Get<Image>("Canvas/AreaPlayer/DishImage")->GetSprite(), nullptr);
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/ScoreValue"), "0");
    EXPECT_EQ(s.TextOf("Canvas/BtnFinish/Text"), "Give up");
    // These parts belong to a running duel, its end or the tutorial, so the set-up has to leave
    // them hidden. The path is printed on failure because the loop shares one check.
    for (const char* hidden : {"Canvas/CPUActions", "Canvas/AreaDefend", "Canvas/DialogFinish",
                               "Canvas/DialogTutorialFairy", "Canvas/AreaCPU/ImageFairy"})
        EXPECT_FALSE(s.Shown(hidden)) << hidden;
    // Both cooks are drawn: the player's avatar on the left, a random one of the opponent's sex on the right.
    EXPECT_TRUE(s.Shown("Canvas/AreaCPU/AvatarMale")) << "John Doe";
    EXPECT_FALSE(s.Shown("Canvas/AreaCPU/AvatarFemale"));
    EXPECT_NE(s.kit.Get<TextureImage>("Canvas/AreaCPU/AvatarMale/head")->GetTexture(), nullptr);
    EXPECT_TRUE(s.Shown("Canvas/AreaPlayer/AvatarFemale")) << "the player, Tester, is a woman";
    EXPECT_NE(s.kit.Get<TextureImage>("Canvas/AreaPlayer/AvatarFemale/head")->GetTexture(), nullptr);
    // Comparing node paths shows that the opponent's preparation display is bound to the label in
    // the opponent's half, not to the label of the same name on the player's side.
    EXPECT_EQ(duel.CPU->SePreparation->TextLevel->GetNode()->Path(),
              s.Find("Canvas/AreaCPU/Preperation/Level")->Path());

    // Until the start nothing moves, whatever time passes.
    s.kit.RunFor(1);
    EXPECT_EQ(duel.TimeMs, CDouble(0));

    // Auto battle, the saved setting, hides the work buttons; switching it off shows them.
    ASSERT_TRUE(s.State().GameSettings->AutoBattle);
    EXPECT_FALSE(s.Shown("Canvas/BtnPrepare"));
    // The toggle writes straight to the saved setting, and the work buttons must follow within the
    // single frame that the click helper runs.
    ASSERT_TRUE(s.Click("Canvas/ToggleAuto"));
    EXPECT_FALSE(s.State().GameSettings->AutoBattle);
    EXPECT_TRUE(s.Shown("Canvas/BtnPrepare"));
    // Work can be chosen before the start. The click sets the player's current work in the model,
    // and the changed sprite marks that button alone, while the other keeps the plain plank.
    ASSERT_TRUE(s.Click("Canvas/BtnCook"));
    EXPECT_EQ(duel.Player->CurrentWork, CookingWorks::Cooking);
    EXPECT_EQ(s.kit.Get<Image>("Canvas/BtnCook")->SpriteName(), "Images/Ui/Plank_04_selected");
    EXPECT_EQ(s.kit.Get<Image>("Canvas/BtnPrepare")->SpriteName(), "Images/Ui/Plank_04");

    ASSERT_TRUE(s.Start());
    EXPECT_TRUE(s.Shown("Canvas/CPUActions"));
    EXPECT_TRUE(s.Shown("Canvas/AreaDefend"));
    EXPECT_FALSE(s.Shown("Canvas/BtnStartBattle"));
}

// The player's dishes are Lemonade at quality 20, Omelette at 80 and Poison at 99. Poison has the
// top quality and fits the Drink theme, yet no case expects it, so its Mandragora must rule it out
// before quality is compared.
TEST(UiBattle, TheDishIsPreselectedFromTheBestRecipesThatFitTheTheme) {
    struct Case {
        const char* name;
        Themes areaTheme;
        bool secondaryUpgrade;
        const char* expected;
    };
    // With theme Drink and no upgrade, Omelette drops out and Lemonade wins at 20. With theme
    // None, both compete and 80 beats 20. With the upgrade, Omelette's secondary Drink theme lets
    // it in again, and 80 wins once more.
    const Case cases[] = {
        {"the theme's best dish", Themes::Drink, false, "Lemonade"},
        {"theme None takes the best of all", Themes::None, false, "Omelette"},
        {"a secondary theme counts with its upgrade", Themes::Drink, true, "Omelette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = MapGame();
        state->Recipes = {PictureDish("Lemonade", Themes::Drink, Ingredients::Lemon, 20),
                          PictureDish("Omelette", Themes::Egg, Ingredients::Egg, 80),
                          PictureDish("Poison", Themes::Drink, Ingredients::Mandragora, 99)};
        // The secondary theme is set in all three cases, so the first and the last differ in the
        // upgrade flag alone.
        state->Recipes[1]->ThemeSecondary = Themes::Drink;
        state->Areas->CurrentArea->BattleTheme = c.areaTheme;
        state->Upgrades->HasSecondaryTheme = c.secondaryUpgrade;
        BattleScene s(state);
        ASSERT_TRUE(s.loaded);
        EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), c.expected);
    }
}

TEST(UiBattle, WithoutADishTheDuelCannotStart) {
    std::shared_ptr<GameState> state = MapGame();
    // The only recipe is one the preselection refuses, so the player has a recipe but no chosen
    // dish, which is a different state from an empty recipe list.
    state->Recipes = {PictureDish("Poison", Themes::Drink, Ingredients::Mandragora)};
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), "Please select recipe");
    EXPECT_FALSE(s.Shown("Canvas/AreaPlayer/DishImage"));
    // This assertion covers just the click on the button. Whether the duel really began is told by
    // StartBattle and by the start button still being in view.
    ASSERT_TRUE(s.Start());
    // A dish without a picture asks for none: no missing picture is logged.
    EXPECT_FALSE(s.log.Contains("Images/Food/Dishes/\"")) << s.log.lines.front();
    EXPECT_EQ(s.Toast(), "Please select a dish before you start the battle.");
    EXPECT_FALSE(s.Battle()->StartBattle);
    EXPECT_TRUE(s.Shown("Canvas/BtnStartBattle"));

    // A dish chosen afterwards lets it start.
    s.Battle()->InitPlayerRecipe(PictureDish("Lemonade", Themes::Drink, Ingredients::Lemon));
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), "Lemonade");
    ASSERT_TRUE(s.Start());
    EXPECT_TRUE(s.Battle()->StartBattle);
}

// The duel advances in fixed steps of 50 ms, at most one a frame. A slow machine therefore slows
// the duel down and does not make it jump ahead, and an open panel stops the steps altogether.
TEST(UiBattle, TheDuelStepsAtMostOnce50MsAFrameAndPausesWhileAPanelIsOpen) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = Duel(s);
    const CDouble started = duel.TimeMs;

    // 30 frames a second: 20 steps, a second of duel time.
    s.kit.RunFor(3);
    // Three seconds at 20 steps a second give 60 steps of 50 ms, or 3000 ms. The tolerance is one
    // step, since frames of 1/30 s do not line up evenly with the steps.
    EXPECT_NEAR((duel.TimeMs - started).Value(), 3000, 50);
    // 10 frames a second: one step a frame, half the pace.
    CDouble before = duel.TimeMs;
    s.kit.RunFor(1, 0.1);
    // Ten frames of 0.1 s make ten steps, so 500 ms pass in the duel during one second of real
    // time.
    EXPECT_NEAR((duel.TimeMs - before).Value(), 500, 1);
    // A long frame still makes one step.
    before = duel.TimeMs;
    s.kit.Frame(1.0);
    // The remaining 950 ms of the long frame are dropped within that frame, not caught up by
    // further steps.
    EXPECT_EQ(duel.TimeMs - before, CDouble(50));

    // A message dialog, or a hover tooltip, holds the duel; it goes on once they close.
    s.Battle()->ShowDialog(
        "Give up", "Do you want to give up?", [] {}, "OK");
    before = duel.TimeMs;
    s.kit.RunFor(1);
    EXPECT_EQ(duel.TimeMs, before);
    s.Battle()->Tools->Hide();
    // No frame runs between hiding the dialog and hovering, so the time noted before the dialog is
    // still the right one to compare with after the tooltip has been open for a second.
    ASSERT_TRUE(s.kit.Hover("Canvas/Judge1Name"));
    s.kit.RunFor(1);
    EXPECT_EQ(duel.TimeMs, before);
    s.kit.Unhover();
    s.kit.RunFor(1);
    EXPECT_GT(duel.TimeMs, before);
    // The timer counts down: it shows the total time less the time passed, floored to whole
    // milliseconds before it is formatted. The expected text uses the same conversion, so the
    // check is about the value and not the format.
    EXPECT_EQ(s.TextOf("Canvas/Timer/Name"),
              Conv::MsToGuiText((duel.TotalTimeMs - duel.TimeMs).Floored(), true));
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/ScoreValue"), duel.Player->BattleScore.GuiText());
}

TEST(UiBattle, ThePlayersActionsReachTheOpponentAndADefenceWardsOffTheOpponents) {
    std::shared_ptr<GameState> state = DuelGame();
    // With auto battle off the player's buttons are in view and the player's actions come from the
    // test's clicks.
    state->GameSettings->AutoBattle = false;
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = Duel(s);
    s.kit.RunFor(1);
    ASSERT_TRUE(s.Click("Canvas/BtnTaunt"));
    EXPECT_EQ(duel.Player->CurrentAction, BattleAction::Taunt);
    EXPECT_FALSE(s.Shown("Canvas/AreaCPU/CPUActions/ButtonArea")) << "no second attack while one runs";
    EXPECT_TRUE(s.Shown("Canvas/AreaCPU/CPUActions/ActionArea"));
    EXPECT_EQ(s.TextOf("Canvas/AreaCPU/CPUActions/ActionArea/SliderAction/TextName"), "Taunting...");

    // The opponent acts on its own; a defence pressed while its action is about to land makes it fail.
    duel.CPU->StartAction(BattleAction::Manipulate);
    duel.CPU->ActionTimeMs = 4800;
    NodeRef defend = s.Find("Canvas/AreaDefend/BtnDefend");
    // The test switches the button on itself, so the press does not depend on the screen showing
    // it at this very moment.
    defend->SetActive(true);
    // The defence is read from the press itself: the defend time is already above zero before a
    // further frame has run.
    ASSERT_TRUE(s.kit.PointerDown(defend));
    s.kit.PointerUp();
    EXPECT_GT(duel.Player->DefendTimeMs, CDouble(0));
    s.kit.RunFor(0.5);
    EXPECT_EQ(s.TextOf("Canvas/AreaCPU/ActionAreaCPU/ActionResult"), "You defended successfully!");
}

// Both action bars stand in the opponent's half and may read "Manipulating..." at once: each one says
// whose action it is.
TEST(UiBattle, InAnAutoBattleEachActionBarSaysWhoseActionItShows) {
    std::shared_ptr<GameState> state = DuelGame();
    state->GameSettings->AutoBattle = true;
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = Duel(s);
    // Both cooks get the same action in the same frame, the one case in which the action text
    // alone cannot tell the two bars apart.
    duel.Player->StartAction(BattleAction::Manipulate);
    duel.CPU->StartAction(BattleAction::Manipulate);
    s.kit.Frame();
    // The texts the player reads on a bar, left to right.
    auto shownTexts = [&s](const std::string& bar) {
        std::string shown;
        for (const NodeRef& node : UiHelper::GetAllChildObjects(s.Find(bar + "/SliderAction"))) {
            Ref<Text> text = node->Get<Text>();
            // Hidden nodes and empty texts are skipped, so an owner label that exists in the scene
            // but is not in view does not count. The texts are joined with spaces, and the owner
            // is then searched for within the result.
            if (node->ActiveInTree() && text && !text->GetText().empty()) shown += text->GetText() + " ";
        }
        return shown;
    };
    const struct {
        const char* bar;
        const char* owner;
    } bars[] = {{"Canvas/AreaCPU/CPUActions/ActionArea", "Your action"},
                {"Canvas/AreaCPU/ActionAreaCPU", "Opponent's action"}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.bar);
        ASSERT_TRUE(s.Shown(bar.bar));
        EXPECT_EQ(s.TextOf(std::string(bar.bar) + "/SliderAction/TextName"), "Manipulating...");
        const std::string shown = shownTexts(bar.bar);
        EXPECT_NE(shown.find(bar.owner), std::string::npos) << shown;
    }
}

TEST(UiBattle, GivingUpAsksFirstAndFinishesBothCooksWithoutAStep) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    s.kit.RunFor(0.5);
    CookingBattle& duel = Duel(s);
    ASSERT_TRUE(s.Click("Canvas/BtnFinish"));
    EXPECT_EQ(s.kit.Get<Text>("Canvas/_BaseTools/BgDialog/TextHeader")->GetText(), "Give up");
    // Cancelling must leave the duel untouched, so the test opens the question a second time to
    // confirm it.
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));
    EXPECT_FALSE(duel.Player->BattleFinished);

    ASSERT_TRUE(s.Click("Canvas/BtnFinish"));
    // The time is noted while the question is open and holding the duel. Any later change would
    // come from a step made by giving up.
    const CDouble before = duel.TimeMs;
    // The kit's click runs no frame, so the next two checks show that the confirmation itself
    // finishes the duel. The finish dialog then needs the frame that follows.
    ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    EXPECT_TRUE(duel.IsFinished());
    EXPECT_TRUE(duel.PlayerGaveUp);
    s.kit.Frame(0.1);
    EXPECT_TRUE(s.Shown("Canvas/DialogFinish"));
    EXPECT_EQ(duel.TimeMs, before);
}

TEST(UiBattle, AfterAPresentationLevelTheFinishButtonFinishesAtOnce) {
    std::shared_ptr<GameState> state = DuelGame();
    state->GameSettings->AutoBattle = false;
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = Duel(s);
    ASSERT_TRUE(s.Click("Canvas/BtnArrange"));
    // One level is set by hand in place of waiting for the arranging to earn it. It is enough to
    // turn "Give up" into "Finish", and that button then ends the player's duel without asking.
    duel.Player->PresentationLevel = 1;
    s.kit.RunFor(0.1);
    EXPECT_EQ(s.TextOf("Canvas/BtnFinish/Text"), "Finish");
    ASSERT_TRUE(s.Click("Canvas/BtnFinish"));
    EXPECT_TRUE(duel.Player->BattleFinished);
    EXPECT_FALSE(s.Shown("Canvas/_BaseTools/BgDialog"));
    s.kit.RunFor(0.1);
    EXPECT_FALSE(s.Shown("Canvas/AreaPlayer/ButtonArea"));
    EXPECT_TRUE(s.Shown("Canvas/AreaPlayer/Finished"));
}

TEST(UiBattle, PointsFloatUpAsPopUpsThatLiveHalfASecond) {
    std::shared_ptr<GameState> state = DuelGame();
    state->GameSettings->LowPerformance = false;
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    s.kit.RunFor(0.1);
    Ref<UiBattle> battle = s.Battle();
    battle->ScoreAnim(12, true, false);
    // ShowScore is a routine and has to be started on the component. Both pop-ups are collected
    // with no frame in between, so the routine must create its pop-up in its first stretch, before
    // it first waits.
    battle->StartRoutine(battle->ShowScore(2, false, true));
    std::vector<NodeRef> popUps;
    for (NodeRef child : s.Find("Canvas/AreaPlayer")->Children())
        if (child->Name() == "AnimScore") popUps.push_back(child);
    ASSERT_EQ(popUps.size(), 2u);
    EXPECT_EQ(popUps[0]->Get<Text>()->GetText(), "+12");
    EXPECT_EQ(popUps[0]->Get<Animation>()->CurrentState(), "Score");
    EXPECT_EQ(popUps[1]->Get<Text>()->GetText(), "-2");
    // The two calls differ in both flags, and the pop-ups differ in sign and in place: "+12"
    // stands at x 30 and "-2" at x 570 on the same panel.
    EXPECT_NEAR(popUps[0]->Rect()->AnchoredPosition().x, 30, 0.01);
    EXPECT_NEAR(popUps[1]->Rect()->AnchoredPosition().x, 570, 0.01);
    s.kit.RunFor(0.6);
    // The references are kept over the wait and turn false once their nodes are destroyed. The run
    // of 0.6 s is just longer than the half second a pop-up lives.
    EXPECT_FALSE(popUps[0]);
    EXPECT_FALSE(popUps[1]);

    // Low performance makes none; a missing template is skipped with a log line.
    auto popUpCount = [&s] {
        size_t count = 0;
        for (NodeRef child : s.Find("Canvas/AreaPlayer")->Children())
            count += child->Name() == "AnimScore";
        return count;
    };
    // The count is compared with itself and not with zero, because the running duel may have made
    // pop-ups of its own. No frame runs from here on, so only the calls below could change it.
    const size_t before = popUpCount();
    s.State().GameSettings->LowPerformance = true;
    battle->ScoreAnim(5, true, false);
    EXPECT_EQ(popUpCount(), before);
    s.State().GameSettings->LowPerformance = false;
    // The template is a static shared by all battle scenes. The scene helper clears it on
    // construction and destruction, so this change does not reach the next test.
    UiBattle::damageTemplate = nullptr;
    battle->StartRoutine(battle->ShowScore(3, true, false));
    EXPECT_EQ(popUpCount(), before);
    EXPECT_TRUE(s.log.Contains("Prefabs/AnimScore is missing"));
}

TEST(UiBattle, TheFirstBattleHintAndTheTutorialPages) {
    // The second argument says the first-battle pages have not been shown yet, which is what
    // brings up the hint before the start.
    BattleScene s(DuelGame(), false);
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle1"));
    EXPECT_FALSE(s.kit.Get<Image>("Canvas/DialogTutorialFairy")->Enabled()) << "the hint has no backdrop";
    // The hint stands on the player's panel beside Start Battle, inside the panel's margin as the
    // panel's own rows do, and holds every line of its text.
    Engine& engine = s.kit.engine;
    const Rect hint = engine.ScreenRect(*s.kit.Find("Canvas/DialogTutorialFairy/FirstBattle1"));
    const Rect panel = engine.ScreenRect(*s.kit.Find("Canvas/AreaPlayer"));
    const Rect row = engine.ScreenRect(*s.kit.Find("Canvas/AreaPlayer/Preperation"));
    // The margin is taken from the left edge of an existing row, so the limits follow the panel's
    // layout if it is changed in the scene file.
    const float margin = row.x - panel.x;
    EXPECT_GE(hint.x, panel.x + margin);
    EXPECT_LE(hint.x + hint.width, panel.x + panel.width - margin);
    EXPECT_LE(hint.y + hint.height, panel.y + panel.height - margin);
    EXPECT_FALSE(Overlap(hint, engine.ScreenRect(*s.kit.Find("Canvas/AreaPlayer/BtnStartBattle"))));
    Ref<Text> text = s.kit.Get<Text>("Canvas/DialogTutorialFairy/FirstBattle1/Text");
    // The height the text needs at its current width must fit its box, or the last lines would
    // spill out of the hint.
    EXPECT_LE(text->PreferredHeight(), text->GetNode()->Rect()->Height());

    ASSERT_TRUE(s.Start());
    // Starting the duel marks the pages as shown in the game state, so a later battle opens
    // without them.
    EXPECT_TRUE(s.State().Tutorial->BattleShown);
    EXPECT_FALSE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle1"));
    EXPECT_TRUE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle2"));
    EXPECT_EQ(s.TextOf("Canvas/DialogTutorialFairy/FirstBattle2/BtnSkip/Text"), "Skip");
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/FirstBattle2/BtnOk"));
    EXPECT_TRUE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle3"));
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/FirstBattle3/BtnSkip"));
    EXPECT_FALSE(s.Shown("Canvas/DialogTutorialFairy"));
    EXPECT_EQ(s.Toast(), "You can view this again if you click on the ? button on the top right.");

    // A list of one page shows only its skip button, labelled "Ok", and closing it says nothing more.
    BaseTools::HideToast();
    s.kit.Frame();
    s.Battle()->ShowTutorial({Tutorials::FirstBattle9}, false);
    s.kit.Frame();
    EXPECT_FALSE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle9/BtnOk"));
    EXPECT_EQ(s.TextOf("Canvas/DialogTutorialFairy/FirstBattle9/BtnSkip/Text"), "Ok");
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/FirstBattle9/BtnSkip"));
    EXPECT_EQ(s.Toast(), "");
}

// The first duel's eight pages open with the start, and "?" opens them again at any time: while the
// player reads, neither cook moves on.
TEST(UiBattle, TheTutorialPagesHoldTheDuelWhileThePlayerReadsThem) {
    struct Case {
        const char* how;
        bool firstDuel;
    };
    for (const Case c : {Case{"the first duel's pages", true}, Case{"the help", false}}) {
        SCOPED_TRACE(c.how);
        // The flag is inverted: for the first duel the pages count as not yet shown and open with
        // the start. In the other case they count as shown, so the test lets the duel run and
        // opens them with the help button.
        BattleScene s(DuelGame(), !c.firstDuel);
        ASSERT_TRUE(s.loaded);
        ASSERT_TRUE(s.Start());
        CookingBattle& duel = Duel(s);
        if (!c.firstDuel) {
            s.kit.RunFor(0.5);
            ASSERT_TRUE(s.Click("Canvas/BtnHelp"));
        }
        ASSERT_TRUE(s.Shown("Canvas/DialogTutorialFairy/FirstBattle2"));
        const CDouble before = duel.TimeMs;
        // Preparation and cooking are added together, so progress in either kind of work would
        // show, whichever one the opponent is doing.
        const CDouble opponent = duel.CPU->PreparationLevel + duel.CPU->CookingLevel;
        s.kit.RunFor(3);
        ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/FirstBattle2/BtnOk"));
        // Turning to the next page must not release the duel for a moment, so time runs on the
        // second page as well before the comparison.
        s.kit.RunFor(3);
        EXPECT_EQ(duel.TimeMs, before) << "no duel time passes on the pages";
        EXPECT_EQ(duel.CPU->PreparationLevel + duel.CPU->CookingLevel, opponent) << "the opponent waits";

        ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/FirstBattle3/BtnSkip"));
        s.kit.RunFor(1);
        EXPECT_GT(duel.TimeMs, before) << "the duel goes on once the pages close";
    }
}

TEST(UiBattle, EveryTooltipStandsBesideItsWidgetInsideTheCanvasAndCoversNoControl) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    s.kit.Frame();
    EXPECT_GT(ExpectTooltipsBesideTheirWidgets(s.kit, "before the start"), 0);
    ASSERT_TRUE(s.Start());
    EXPECT_GT(ExpectTooltipsBesideTheirWidgets(s.kit, "during the duel"), 0);
    ASSERT_TRUE(s.Click("Canvas/BtnFinish"));
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/BgDialog/BtnOk"));
    // Giving up has finished both cooks, so the finish dialog must appear within one second of
    // frames, far less than a duel played to its end would take.
    ASSERT_TRUE(s.RunToFinish(1));
    EXPECT_GT(ExpectTooltipsBesideTheirWidgets(s.kit, "the finish dialog"), 0);
}

// The toast after the first-battle pages shows as the duel starts: it leaves the time and the time left
// in view, and every button.
TEST(UiBattle, TheToastCoversNoControlOfTheBattleSceneNorAFigureOfItsTopBand) {
    BattleScene s;
    ASSERT_TRUE(s.loaded);
    ExpectToastClearOfControlsAndFigures(s.kit, "before the start");
    ASSERT_TRUE(s.Start());
    // The dish choice lays a list with buttons of its own over the scene, so the toast is checked
    // against a second set of controls.
    ASSERT_TRUE(s.Click("Canvas/AreaPlayer/BtnSelect"));
    ExpectToastClearOfControlsAndFigures(s.kit, "with the dish choice open");
}

TEST(UiBattle, TheDishChoiceOpensTheRecipeListAndHoldsTheDuelMeanwhile) {
    std::shared_ptr<GameState> state = DuelGame();
    state->Recipes.push_back(PictureDish("Lemonade", Themes::Drink, Ingredients::Lemon, 20));
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = Duel(s);
    ASSERT_TRUE(s.Click("Canvas/AreaPlayer/BtnSelect"));
    ASSERT_TRUE(s.Shown("Canvas/DialogRecipes"));
    EXPECT_TRUE(s.Battle()->ReceipesOpen);
    EXPECT_EQ(s.TextOf("Canvas/DialogRecipes/Header"), "Select a Dish. The battle theme is: Drink");
    EXPECT_EQ(UiBase::ShownTheme, Themes::Drink);
    EXPECT_EQ(UiBase::ShownOrder, Orders::Quality);
    const CDouble before = duel.TimeMs;
    s.kit.RunFor(1);
    EXPECT_EQ(duel.TimeMs, before) << "the duel waits for the choice";

    NodeRef lemonade;
    // The row is found by the dish name it shows, not by its position, because the order depends
    // on the sorting. Children without a name text are passed over.
    for (NodeRef row : s.Find("Canvas/DialogRecipes/AreaRecipes")->Children()) {
        Ref<Text> name = UiHelper::GetText(row, "Name");
        if (name && name->GetText() == "Lemonade") lemonade = row;
    }
    ASSERT_TRUE(lemonade) << "the list shows the theme's dishes";
    ASSERT_TRUE(s.kit.Click(UiHelper::GetChildObject(lemonade, "BtnSelect")));
    // A click on a node goes through the kit, which runs no frame, so one is run here before the
    // screen is checked.
    s.kit.Frame();
    EXPECT_FALSE(s.Shown("Canvas/DialogRecipes"));
    EXPECT_FALSE(s.Battle()->ReceipesOpen);
    EXPECT_EQ(duel.Player->CookingDish->Name, "Lemonade");
    EXPECT_EQ(s.TextOf("Canvas/AreaPlayer/DishName"), "Lemonade");
    s.kit.RunFor(0.5);
    EXPECT_GT(duel.TimeMs, before);

    // Leaving the list with Back keeps the dish.
    ASSERT_TRUE(s.Click("Canvas/AreaPlayer/BtnSelect"));
    ASSERT_TRUE(s.Click("Canvas/DialogRecipes/BtnBack"));
    EXPECT_FALSE(s.Battle()->ReceipesOpen);
    EXPECT_EQ(duel.Player->CookingDish->Name, "Lemonade");
}
