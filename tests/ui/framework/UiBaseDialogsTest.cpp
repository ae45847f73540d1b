// The settings dialog, the tutorial pages and the OK info in the real main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/progression/Tutorials.h"
#include "tests/ui/framework/ChoiceLooks.h"
#include "tests/ui/framework/MainScene.h"
#include "tests/ui/framework/OverlayCheck.h"
#include "ui/framework/MouseOver.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace {

// Ends in a slash, so a widget's name can be appended directly.
const std::string Dialog = "Canvas/DialogSettings/Panel/";

// The settings with one change made, to compare whole records.
std::string With(Settings settings, const std::function<void(Settings&)>& change) {
    // The settings come in by value, so the change touches a copy and the running game keeps its
    // own.
    change(settings);
    return settings.Serialize();
}

std::string Now() {
    // Serialized in the same way as With, so comparing the two strings covers all serialized
    // options at once, including those a click should have left alone.
    return Settings(*App::State->GameSettings).Serialize();
}

std::string Look(const MainScene& s, const std::string& button) {
    return ChoiceLookOf(s.kit.Get<Button>(Dialog + button));
}

// The main scene a second after its start, with the settings dialog opened from the info tab.
struct SettingsScene {
    // Uses EXPECT throughout, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failed step is reported, but the test body still runs.
    SettingsScene() {
        EXPECT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        EXPECT_TRUE(s.kit.Click("Canvas/AreaTabs/BtnInfo"));
        s.kit.Frame();  // the info screen binds its buttons in its first frame
        EXPECT_TRUE(s.kit.Click("Canvas/InfoArea/BtnSettings"));
        EXPECT_TRUE(s.Active("Canvas/DialogSettings"));
    }
    // Members are initialized before the constructor's body runs, so the scene is already loaded
    // there although it is declared below.
    MainScene s{GameWithEveryTab()};
};

}  // namespace

// Each case clicks one button and compares the whole settings record with a copy that has the
// single expected change. It also checks the look of the button's group before and after, and one
// button of another group.
TEST(SettingsDialog, EachChoiceButtonChangesOnlyItsOptionAndTheLookOfItsGroup) {
    struct Case {
        const char* button;
        std::function<void(Settings&)> change;
        // Lists the clicked button as well, so that the same loop checks both the gained and the
        // lost selection.
        std::vector<std::string> group;  // every button of its group
        const char* initial;             // the one selected for a new game's settings
    };
    const std::vector<std::string> numbers = {"BtnSuffix", "BtnScientific", "BtnEngineering"};
    const Case cases[] = {
        {"BtnScientific", [](Settings& o) { o.Numbers = NumberDisplay::Scientfific; }, numbers, "BtnSuffix"},
        {"BtnEngineering", [](Settings& o) { o.Numbers = NumberDisplay::Engineering; }, numbers, "BtnSuffix"},
        {"BtnImperial",
         [](Settings& o) { o.UnitType = Units::Imperial; },
         {"BtnMetric", "BtnImperial"},
         "BtnMetric"},
        {"BtnResearch10",
         [](Settings& o) { o.ResearchElements = 10; },
         {"BtnResearch5", "BtnResearch10"},
         "BtnResearch5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SettingsScene scene;
        MainScene& s = scene.s;
        // True just for the case of the research rows; the other buttons must not cause a rebuild.
        const bool research = std::string(c.button).rfind("BtnResearch", 0) == 0;
        for (const std::string& member : c.group)
            EXPECT_EQ(Look(s, member), ChoiceLook(member == c.initial)) << member << " at opening";
        // The flag is static and may already be set by opening the scene. Clearing it here means
        // that a true value after the click can only come from the click.
        AreaResearch::init = false;

        // Taken before the click: afterwards the live settings would already contain the change,
        // and the comparison would prove nothing.
        const std::string expected = With(*App::State->GameSettings, c.change);
        ASSERT_TRUE(s.kit.Click(Dialog + c.button));
        EXPECT_EQ(Now(), expected) << "only the button's own option changes";
        EXPECT_EQ(AreaResearch::init, research) << "the research rows are rebuilt for a new row count";
        // A button that lost its selection reads dark again on its light look.
        for (const std::string& member : c.group)
            EXPECT_EQ(Look(s, member), ChoiceLook(member == c.button)) << member;
        // The other groups keep their looks.
        EXPECT_EQ(Look(s, research ? "BtnSuffix" : "BtnResearch5"), ChoiceLook(true));
    }
}

// Clicks one toggle per case and compares the whole record. In test mode the highscore toggle
// moves on screen but its option stays, while the tooltip toggle goes on writing as usual.
TEST(SettingsDialog, EachToggleWritesOnlyItsOptionAndTheTestModeKeepsTheHighscoreSetting) {
    struct Case {
        const char* toggle;
        bool testMode;
        // A click flips the option, so this has to set the opposite of what the game starts with:
        // auto hire starts off and becomes true, the others start on and become false. An empty
        // change expects an untouched record.
        std::function<void(Settings&)> change;
    };
    const Case cases[] = {
        {"ToggleTooltips", false, [](Settings& o) { o.ShowTooltips = false; }},
        {"ToggleHighscore", false, [](Settings& o) { o.SubmitHighscore = false; }},
        {"ToggleMoneyDialog", false, [](Settings& o) { o.ShowMoneyDialogs = false; }},
        {"ToggleAutoHire", false, [](Settings& o) { o.AutoHireStaff = true; }},
        {"ToggleLagReduce", false, [](Settings& o) { o.LowPerformance = false; }},
        {"ToggleHighscore", true, [](Settings&) {}},
        {"ToggleTooltips", true, [](Settings& o) { o.ShowTooltips = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + (c.testMode ? " in test mode" : ""));
        SettingsScene scene;
        MainScene& s = scene.s;
        // Set once the dialog is already open, so the click itself has to take the mode into
        // account, not just the opening of the dialog.
        App::State->IsTestMode = c.testMode;
        Ref<Toggle> toggle = s.kit.Get<Toggle>(Dialog + c.toggle);
        // Read before the click, because the check below asks for a change and not for a fixed
        // state.
        const bool was = toggle->IsOn();
        const std::string expected = With(*App::State->GameSettings, c.change);
        ASSERT_TRUE(s.kit.Click(Dialog + c.toggle));
        EXPECT_NE(toggle->IsOn(), was) << "the toggle itself always moves";
        EXPECT_EQ(Now(), expected);
    }
}

// Compares the toggles with the settings as the dialog opens, then checks the hover texts and that
// the back button closes the dialog.
TEST(SettingsDialog, TogglesShowTheSettingsAndExplainThemselves) {
    SettingsScene scene;
    MainScene& s = scene.s;
    // A reference to the live settings, so the toggles are compared with the game's values and not
    // with a repeated set of defaults.
    const Settings& settings = *App::State->GameSettings;
    EXPECT_EQ(s.kit.Get<Toggle>(Dialog + "ToggleTooltips")->IsOn(), settings.ShowTooltips);
    EXPECT_EQ(s.kit.Get<Toggle>(Dialog + "ToggleAutoHire")->IsOn(), settings.AutoHireStaff);
    EXPECT_EQ(s.kit.Get<Toggle>(Dialog + "ToggleLagReduce")->IsOn(), settings.LowPerformance);

    struct Tip {
        const char* widget;
        const char* header;
    };
    // The elements name their type because a range-for cannot deduce one from nested braces.
    for (const Tip& tip :
         {Tip{"ToggleMoneyDialog", "Show Confirm Dialog"}, Tip{"TextResearch", "Research Elements"}}) {
        Ref<MouseOver> over = s.kit.Get<MouseOver>(Dialog + tip.widget);
        EXPECT_EQ(over->ToolTipHeader, tip.header);
        EXPECT_EQ(over->Position, Vec2(125.5f, 150));
    }
    EXPECT_EQ(s.kit.Get<MouseOver>(Dialog + "TextResearch")->ToolTipText,
              "How many recipes researches you will have in one scrollbar in the research page.");

    ASSERT_TRUE(s.kit.Click(Dialog + "BtnBack"));
    EXPECT_FALSE(s.Active("Canvas/DialogSettings"));
}

// The research choice stands level with the first toggle, across a narrow gap: the toggle's tooltip
// finds no room right of it, and past those buttons it would stand out over the dialog's edge.
TEST(SettingsDialog, TheShowTooltipsTooltipStandsBesideItsToggleInsideTheDialog) {
    SettingsScene scene;
    MainScene& s = scene.s;
    Engine& engine = s.kit.engine;
    const std::string toggle = Dialog + "ToggleTooltips";
    // The tooltip is looked up after a further frame, once the hover has had its effect.
    ASSERT_TRUE(s.kit.Hover(toggle));
    s.kit.Frame();
    NodeRef tip = s.Find("Canvas/_BaseTools/ToolTip");
    ASSERT_TRUE(tip->ActiveInTree());
    // Both rectangles are taken in screen coordinates, so they can be compared although the
    // tooltip and the toggle hang under different parents.
    const Rect shown = engine.ScreenRect(*tip);
    const Rect widget = engine.ScreenRect(*s.Find(toggle));

    EXPECT_TRUE(Inside(shown, engine.ScreenRect(*s.Find("Canvas/DialogSettings/Panel"))));
    // Beside: next to one of the toggle's edges, level with it along that edge.
    const bool across = shown.y < widget.y + widget.height && widget.y < shown.y + shown.height;
    // across means that the two overlap vertically, as when the tooltip stands to the left or
    // right; along means that they overlap horizontally, as when it stands above or below.
    const bool along = shown.x < widget.x + widget.width && widget.x < shown.x + shown.width;
    // The larger of the two signed distances is the free space between them, and it is negative
    // when they overlap. A toggle from 100 to 120 and a tooltip from 128 to 208 give max(8, -108)
    // = 8.
    const float gapX = std::max(shown.x - (widget.x + widget.width), widget.x - (shown.x + shown.width));
    const float gapY = std::max(shown.y - (widget.y + widget.height), widget.y - (shown.y + shown.height));
    // A gap counts just in the direction in which the two face each other, so a tooltip standing
    // off diagonally fails. The lower bound of 0 also keeps it from covering its own toggle.
    EXPECT_TRUE((across && gapX >= 0 && gapX <= 12) || (along && gapY >= 0 && gapY <= 12))
        << "the tooltip stands at " << shown.x << ", " << shown.y << " for a toggle at " << widget.x << ", "
        << widget.y;
    for (const overlay_check::Control& control : overlay_check::PressableControls(engine)) {
        // The toggle's own distance is settled by the gap check above; this loop is about the
        // other controls.
        if (control.node == s.Find(toggle).Get()) continue;
        EXPECT_FALSE(overlay_check::Meets(shown, control.shown)) << "covers " << control.path;
    }
    // The label explains itself on hover too, so it is checked separately from the pressable
    // controls.
    EXPECT_FALSE(overlay_check::Meets(shown, overlay_check::InkOf(engine, *s.Find(Dialog + "TextResearch"))));
}

// Walks through three pages with their own buttons, then shows them again and skips at the first.
// Both ways must close the dialog and ask for a rebuild through NextAction.
TEST(TutorialPages, OkWalksThroughThePagesAndTheLastOrSkipEndsThemWithARebuild) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    const std::vector<Tutorials> pages = {Tutorials::Training1, Tutorials::Training2, Tutorials::Area1};
    s.Main()->ShowTutorial(pages);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The nodes of the pages are named after the enum values, so ToString gives the path
        // directly.
        const std::string page = "Canvas/DialogTutorialFairy/Panel/" + ToString(pages[i]);
        SCOPED_TRACE(page);
        const bool last = i + 1 == pages.size();
        EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy"));
        EXPECT_TRUE(s.Active(page));
        // The last page has no OK button; its skip button takes over and reads "Ok" instead of
        // "Skip".
        EXPECT_EQ(s.Active(page + "/PageButtons/BtnOk"), !last);
        EXPECT_EQ(s.kit.Get<Text>(page + "/PageButtons/BtnSkip/Text")->GetText(), last ? "Ok" : "Skip");
        // Checked before each click, so the rebuild cannot have been asked for by an earlier page.
        EXPECT_EQ(UiMain::NextAction, Actions::None);
        ASSERT_TRUE(s.kit.Click(page + (last ? "/PageButtons/BtnSkip" : "/PageButtons/BtnOk")));
        EXPECT_FALSE(s.Active(page));
    }
    EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy"));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);

    // Skip on the first of several pages ends them all at once.
    UiMain::NextAction = Actions::None;
    s.Main()->ShowTutorial(pages);
    ASSERT_TRUE(s.kit.Click("Canvas/DialogTutorialFairy/Panel/Training1/PageButtons/BtnSkip"));
    EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy"));
    for (Tutorials page : pages)
        EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy/Panel/" + ToString(page)));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
}

TEST(TutorialPages, TheFirstPageGreetsANewPlayerOnceAndAMissingPageLeavesNoDialogOpen) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    // Set before the scene is built, because the greeting is shown as the scene loads.
    game->Tutorial->InitialShown = false;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    // Marked as shown on loading, before the page is closed, which is what keeps the greeting to a
    // single time.
    EXPECT_TRUE(game->Tutorial->InitialShown);
    EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy/Panel/Start"));
    ASSERT_TRUE(s.kit.Click("Canvas/DialogTutorialFairy/Panel/Start/PageButtons/BtnSkip"));
    EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy"));

    // The first-battle pages live in the battle scene: asked for here, nothing stays open.
    s.Main()->ShowTutorial({Tutorials::FirstBattle2, Tutorials::FirstBattle3});
    // With no page to show, an open dialog would have no button to close it, so it must not stay
    // open at all.
    EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy"));
    EXPECT_TRUE(s.log.Contains("The tutorial page FirstBattle2 is missing"));
}

// Shows two infos in a row without closing the first. The second must replace the texts and the
// alignment, and a single click must close the dialog rather than bring the first info back.
TEST(OkInfo, ShowsItsTextsAndOneClickClosesItWhateverWasShownBefore) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    const std::string info = "Canvas/DialogTutorial/Panel/";
    // The last argument centres the text. The next call leaves it out and must get the left
    // alignment again, which it would not if the centring stuck.
    s.Main()->ShowOKInfo("Battle lost", "Too bad.", true);
    s.Main()->ShowOKInfo("Congratulations", "You finished your challenge!");
    EXPECT_TRUE(s.Main()->IsDialogOpen());
    EXPECT_EQ(s.kit.Get<Text>(info + "Header/Text")->GetText(), "Congratulations");
    Ref<Text> text = s.kit.Get<Text>(info + "InfoText");
    EXPECT_EQ(text->GetText(), "You finished your challenge!");
    EXPECT_EQ(text->Alignment(), TextAlignment::MiddleLeft);
    ASSERT_TRUE(s.kit.Click(info + "BtnOk"));
    EXPECT_FALSE(s.Active("Canvas/DialogTutorial"));
    // The dialog's node and the main screen's own answer are checked separately, since one could
    // change without the other.
    EXPECT_FALSE(s.Main()->IsDialogOpen());

    // Centres the text again after a left-aligned info, so the alignment is shown to follow the
    // argument in both directions.
    s.Main()->ShowOKInfo("Centred", "In the middle.", true);
    EXPECT_EQ(text->Alignment(), TextAlignment::MiddleCenter);
}
