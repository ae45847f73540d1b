// The main scene file itself: every name the screens look up resolves to the node they mean, and the
// layout keeps the head-up band and the tab bar in view with nothing overlapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "engine/InputField.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Names.h"
#include "model/progression/Goal.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Tutorials.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/LayoutRects.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/UiHelper.h"

namespace {

const Rect Screen{0, 0, 1200, 750};

}  // namespace

TEST(MainScene, EveryNameTheScreensLookUpResolvesToTheNodeTheyMean) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    std::vector<Lookup> lookups = UiMain::SceneLookups();
    for (const Lookup& lookup : BaseTools::SceneLookups())
        lookups.push_back(lookup);
    std::vector<std::string> problems = SceneLint::Check(lookups);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}

TEST(MainScene, TheHeadUpBandAndTheTabBarFrameTheTabAreasWithoutOverlap) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    Engine& engine = s.kit.engine;
    Rect hud = engine.ScreenRect(*s.Find("Canvas/Hud"));
    Rect tabs = engine.ScreenRect(*s.Find("Canvas/AreaTabs"));
    EXPECT_TRUE(Inside(hud, Screen));
    EXPECT_TRUE(Inside(tabs, Screen));
    EXPECT_NEAR(hud.y, 0, 0.5);
    EXPECT_NEAR(hud.width, 1200, 0.5);
    EXPECT_FALSE(Overlap(hud, tabs));

    // The head-up widgets stand in the band, side by side.
    std::vector<Rect> widgets;
    for (const char* name : {"AreaAvatar/TextNameTitle", "Coins", "TextMoney", "LabelStats", "TextStats",
                             "BtnMusic", "BtnAfk", "BtnAchievements", "BtnQuest"}) {
        SCOPED_TRACE(name);
        Rect area = engine.ScreenRect(*s.Find("Canvas/Hud/" + std::string(name)));
        EXPECT_TRUE(Inside(area, hud));
        for (const Rect& other : widgets)
            EXPECT_FALSE(Overlap(area, other));
        widgets.push_back(area);
    }

    // The ten tab buttons fit in the bar, one below the other, each label within its button.
    std::vector<Rect> buttons;
    for (NodeRef button : s.Find("Canvas/AreaTabs")->Children()) {
        SCOPED_TRACE(button->Name());
        Rect area = engine.ScreenRect(*button);
        EXPECT_TRUE(Inside(area, tabs));
        for (const Rect& other : buttons)
            EXPECT_FALSE(Overlap(area, other));
        buttons.push_back(area);
        Ref<Text> label = s.kit.Get<Text>("Canvas/AreaTabs/" + button->Name() + "/Text");
        EXPECT_LE(label->PreferredWidth(), label->LaidOutWidth());
    }
    EXPECT_EQ(buttons.size(), 10u);

    // Every tab area (and the cover) fills the rest, its heading and introduction on one line each.
    std::vector<std::string> areas = UiMain::TabAreas();
    areas.push_back("BlankArea");
    Rect first;
    for (const std::string& name : areas) {
        SCOPED_TRACE(name);
        NodeRef node = s.Find("Canvas/" + name);
        node->SetActive(true);
        Rect area = engine.ScreenRect(*node);
        if (name == areas.front()) first = area;
        EXPECT_EQ(area, first) << "every tab area takes the same place";
        EXPECT_TRUE(Inside(area, Screen));
        EXPECT_FALSE(Overlap(area, hud));
        EXPECT_FALSE(Overlap(area, tabs));
        for (const char* line : {"TextHeading", "TextIntro"}) {
            NodeRef text = UiHelper::GetChildObject(node, line);
            if (!text) continue;
            Ref<Text> widget = text->Get<Text>();
            EXPECT_LE(widget->PreferredWidth(), widget->LaidOutWidth()) << line;
            EXPECT_TRUE(Inside(engine.ScreenRect(*text), area));
        }
    }
    EXPECT_GE(first.width, 980);
    EXPECT_GE(first.height, 640);
}

TEST(MainScene, DialogsStandCentredOverAClickBlockerThatCoversTheScreen) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    Ref<UiMain> main = s.Main();
    Engine& engine = s.kit.engine;
    main->ShowDialog(
        "Quit Game", "Do you want to quit the game?", [] {}, "Yes");
    s.kit.Frame();
    EXPECT_EQ(engine.ScreenRect(*s.Find("Canvas/_BaseTools/ClickBlockPanel")), Screen);
    Rect dialog = engine.ScreenRect(*s.Find("Canvas/_BaseTools/BgDialog"));
    EXPECT_NEAR(dialog.Center().x, 600, 0.5);
    EXPECT_NEAR(dialog.Center().y, 375, 0.5);
    for (const char* part : {"TextHeader", "TextMessage", "Buttons/BtnOk", "Buttons/BtnCancel"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(
            Inside(engine.ScreenRect(*s.Find("Canvas/_BaseTools/BgDialog/" + std::string(part))), dialog));
    }
    // Clicks anywhere off the dialog meet the blocker, not the tab bar below it.
    EXPECT_FALSE(s.kit.Click("Canvas/AreaTabs/BtnMap"));

    main->ShowInfoText("Credits", "Thanks for playing.");
    s.kit.Frame();
    Rect info = engine.ScreenRect(*s.Find("Canvas/_BaseTools/InfoView"));
    EXPECT_NEAR(info.Center().x, 600, 0.5);
    EXPECT_NEAR(info.Center().y, 375, 0.5);
    EXPECT_TRUE(Inside(engine.ScreenRect(*s.Find("Canvas/_BaseTools/InfoView/BtnBack")), info));

    // The toast stands above everything in the top band, between its figures and its buttons, and
    // catches no clicks.
    main->ShowToast("Saved.", nullptr, 3.5);
    s.kit.Frame();
    NodeRef overlay = s.Find("Canvas/_BaseTools");
    EXPECT_EQ(overlay->Child(overlay->ChildCount() - 1)->Name(), "Toast");
    EXPECT_EQ(overlay->Child(0)->Name(), "ClickBlockPanel");
    Rect toast = engine.ScreenRect(*s.Find("Canvas/_BaseTools/Toast"));
    const Rect money = engine.ScreenRect(*s.Find("Canvas/Hud/RightArea/TextMoney"));
    const Rect music = engine.ScreenRect(*s.Find("Canvas/Hud/RightArea/BtnMusic"));
    EXPECT_GE(toast.x, money.x + money.width);
    EXPECT_LE(toast.x + toast.width, music.x);
    EXPECT_LT(toast.y, engine.ScreenRect(*s.Find("Canvas/Hud")).height);
    EXPECT_TRUE(Inside(toast, Screen));
    // The longest notice, a taken recipe name of 40 letters, fits in its three lines.
    main->ShowToast("You already have a recipe with the name " + std::string(40, 'W') +
                        "!\nPlease choose a different name.",
                    nullptr, 3.5);
    s.kit.Frame();
    Ref<Text> text = s.kit.Get<Text>("Canvas/_BaseTools/Toast/Text");
    EXPECT_LE(text->PreferredHeight(), text->GetNode()->Rect()->Height());
}

namespace {

// Every shown text below `root` lies inside `panel` and fits its own rectangle: on one line when it does
// not wrap, within the rectangle's height when it does.
void ExpectTextsFit(MainScene& s, const std::string& root, const Rect& panel) {
    for (const NodeRef& node : UiHelper::GetAllChildObjects(s.Find(root))) {
        Ref<Text> text = node->Get<Text>();
        if (!text || !node->ActiveInTree()) continue;
        SCOPED_TRACE(root + " / " + node->Name() + ": " + text->GetText());
        Rect area = s.kit.engine.ScreenRect(*node);
        EXPECT_TRUE(Inside(area, panel));
        if (text->Wrap()) {
            EXPECT_LE(text->PreferredHeightAt(text->LaidOutWidth()), area.height + 0.5f);
        } else {
            EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f);
        }
    }
}

}  // namespace

TEST(MainScene, TheDialogsAndTheIdleViewKeepEveryTextInsideItsPlace) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->LastBattleLost = true;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    Ref<UiMain> main = s.Main();
    // The longest notice of the OK info.
    EXPECT_TRUE(s.Active("Canvas/DialogTutorial"));
    main->ShowSettingsDialog();
    main->ShowDialogEsc();
    main->ShowAfkArea();
    s.kit.Frame();
    for (const char* panel : {"Canvas/DialogSettings/Panel", "Canvas/DialogEsc/Panel", "Canvas/AfkArea/Panel",
                              "Canvas/DialogTutorial/Panel"}) {
        Rect area = s.kit.engine.ScreenRect(*s.Find(panel));
        EXPECT_TRUE(Inside(area, Screen)) << panel;
        ExpectTextsFit(s, panel, area);
    }

    // Every light-fairy saying fits the idle view's box.
    Ref<Text> motivation = s.kit.Get<Text>("Canvas/AfkArea/Panel/FairyBox/MotivationText");
    for (const std::string& saying : Names::MotivationalText) {
        motivation->SetText(saying);
        EXPECT_LE(motivation->PreferredHeightAt(motivation->LaidOutWidth()),
                  s.kit.engine.ScreenRect(*motivation->GetNode()).height)
            << saying;
    }

    // Every tutorial page of the scene, its picture, header, text and buttons within the panel.
    NodeRef fairy = s.Find("Canvas/DialogTutorialFairy");
    fairy->SetActive(true);
    NodeRef tutorial = s.Find("Canvas/DialogTutorialFairy/Panel");
    int pages = 0;
    for (const NodeRef& page : tutorial->Children()) {
        if (page->Name() == "Fairy" || page->Name() == "FairyName") continue;
        ++pages;
        page->SetActive(true);
        s.kit.engine.UpdateLayout();
        Rect area = s.kit.engine.ScreenRect(*tutorial);
        ExpectTextsFit(s, "Canvas/DialogTutorialFairy/Panel/" + page->Name(), area);
        EXPECT_TRUE(Inside(s.kit.engine.ScreenRect(*UiHelper::GetChildObject(page, "Picture")), area));
        EXPECT_TRUE(Inside(s.kit.engine.ScreenRect(*UiHelper::GetChildObject(page, "BtnOk")), area));
        page->SetActive(false);
    }
    EXPECT_EQ(pages, static_cast<int>(Tutorials::FirstBattle1));
}

namespace {

// The shown children of `node` stand inside it and apart from each other, and each text among them (a
// button's label too) fits its place.
void ExpectApart(MainScene& s, const std::string& path) {
    SCOPED_TRACE(path);
    NodeRef node = s.Find(path);
    ASSERT_TRUE(node && node->ActiveInTree());
    Engine& engine = s.kit.engine;
    const Rect outer = engine.ScreenRect(*node);
    std::vector<std::pair<std::string, Rect>> seen;
    for (const NodeRef& child : node->Children()) {
        if (!child->ActiveInTree()) continue;
        const Rect area = engine.ScreenRect(*child);
        EXPECT_TRUE(Inside(area, outer)) << child->Name() << " leaves its panel";
        for (const auto& [name, other] : seen)
            EXPECT_FALSE(Overlap(area, other)) << child->Name() << " overlaps " << name;
        seen.emplace_back(child->Name(), area);
    }
    ExpectTextsFit(s, path, outer);
}

}  // namespace

TEST(MainScene, CharacterSelectionTheGoalBoxAndTheMainDialogsKeepTheirLongestTextsInsideAndApart) {
    std::shared_ptr<GameState> game = GameWithEveryTab();
    // The goal with the longest description is the first one not paid.
    game->Tutorial->AllGoalsReached = false;
    size_t longest = 0;
    const std::vector<std::shared_ptr<Goal>>& goals = game->Tutorial->Goals;
    for (size_t i = 0; i < goals.size(); ++i) {
        if (goals[i]->Description().size() > goals[longest]->Description().size()) longest = i;
    }
    for (size_t i = 0; i < goals.size(); ++i)
        goals[i]->Reached = i < longest;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    Ref<UiMain> main = s.Main();
    Engine& engine = s.kit.engine;

    // The goal box stands below the tab buttons, its advice beside the tab bar over the tab area.
    ASSERT_TRUE(s.Active("Canvas/TutorialFairy"));
    const Rect box = engine.ScreenRect(*s.Find("Canvas/TutorialFairy"));
    EXPECT_TRUE(Inside(box, engine.ScreenRect(*s.Find("Canvas/AreaTabs"))));
    for (NodeRef tab : s.Find("Canvas/AreaTabs")->Children()) {
        if (tab->ActiveInTree()) {
            EXPECT_FALSE(Overlap(engine.ScreenRect(*tab), box)) << tab->Name();
        }
    }
    for (const std::shared_ptr<Goal>& goal : goals) {
        s.kit.Get<Text>("Canvas/TutorialFairy/BtnShowGoal/Text")->SetText(goal->Name());
        ExpectTextsFit(s, "Canvas/TutorialFairy/BtnShowGoal", box);
    }
    ASSERT_TRUE(s.kit.Click("Canvas/TutorialFairy/BtnShowGoal"));
    s.kit.Frame();
    ExpectApart(s, "Canvas/TutorialFairy/Background/Inner");
    EXPECT_TRUE(Inside(engine.ScreenRect(*s.Find("Canvas/TutorialFairy/Background")), Screen));

    // The pupil's look, name and sex: the female figure with the label "Socks", a name as long as the
    // input takes.
    main->ShowSelectCharacter(Gender::Female, nullptr, true);
    s.kit.Get<InputField>("Canvas/AreaSelectChar/InputName")->SetText(std::string(20, 'W'));
    s.kit.Frame();
    EXPECT_EQ(engine.ScreenRect(*s.Find("Canvas/AreaSelectChar")), Screen);
    ExpectApart(s, "Canvas/AreaSelectChar/Panel");
    for (const char* row : {"Hair", "HairColor", "Face", "Top", "Bottom", "Shoes", "Glasses"})
        ExpectApart(s, "Canvas/AreaSelectChar/Panel/" + std::string(row));
    s.Find("Canvas/AreaSelectChar")->SetActive(false);

    main->UnlockLightFairy();
    s.kit.Frame();
    ExpectApart(s, "Canvas/DialogFairyUnlock/Panel");
    s.Find("Canvas/DialogFairyUnlock")->SetActive(false);

    App::State->ReachedAchievements = 100;
    App::State->TotalAchievements = 100;
    App::State->AchievementMulti = 2;
    main->ShowAchievementsDialog();
    s.kit.Frame();
    ExpectApart(s, "Canvas/DialogAchievements/Panel");
    s.Find("Canvas/DialogAchievements")->SetActive(false);

    Statistics& statistic = *App::State->Statistic;
    statistic.WeeklySoldDishes = 999999;
    statistic.WeeklySoldDishesNeeded = 999999;
    statistic.WeeklyStats = 9999;
    statistic.WeeklyStatsNeeded = 9999;
    App::State->Upgrades->TimeLeftForWeekly = 7 * Conv::OneDayMs;
    for (bool taken : {false, true}) {
        App::State->Upgrades->WeeklyRewardObtained = taken;
        main->ShowQuestDialog();
        s.kit.Frame();
        ExpectApart(s, "Canvas/DialogQuest/Panel");
        for (const char* row :
             {"RowRetire", "RowResearch", "RowStats", "RowDishes", "RowDuels", "RowFairies", "RowTimeLeft"})
            ExpectApart(s, "Canvas/DialogQuest/Panel/" + std::string(row));
    }
    s.Find("Canvas/DialogQuest")->SetActive(false);

    // The ingredient with the longest name.
    Ingredient::InitAll(20, 20);
    ASSERT_FALSE(Ingredient::All.empty());
    std::shared_ptr<Ingredient> named = Ingredient::All.front();
    for (const std::shared_ptr<Ingredient>& ingredient : Ingredient::All) {
        if (ingredient->Name.size() > named->Name.size()) named = ingredient;
    }
    main->ShowDialogNewIngredient(named);
    s.kit.Frame();
    ExpectApart(s, "Canvas/DialogNewIngredient/Panel");
    s.Find("Canvas/DialogNewIngredient")->SetActive(false);

    main->ShowPatchnotes();
    s.kit.Frame();
    Rect notes = engine.ScreenRect(*s.Find("Canvas/PatchNotes/Panel"));
    EXPECT_TRUE(Inside(notes, Screen));
    for (const char* part : {"TextTitle", "Scroll", "BtnDiscord", "BtnBack"})
        EXPECT_TRUE(
            Inside(engine.ScreenRect(*s.Find("Canvas/PatchNotes/Panel/" + std::string(part))), notes));
    EXPECT_FALSE(Overlap(engine.ScreenRect(*s.Find("Canvas/PatchNotes/Panel/Scroll")),
                         engine.ScreenRect(*s.Find("Canvas/PatchNotes/Panel/BtnBack"))));
}
