/*
 * Drives the main screen frame by frame and reads the result from the widget tree, the static
 * fields of UiMain and the global game. Requests such as a toast, an information dialog, an action
 * or a tab are left in statics, and a later frame of the screen picks them up, so a test posts
 * something, runs frames and then looks. In one frame an action comes before the tab, a toast
 * waits for a frame without an action, and queued dialogs wait for the toast and for certain open
 * dialogs. Tests of the running screen first let 1.1 seconds pass, because the start covers the
 * screen for about a second and then opens the Train tab.
 */
#include "ui/framework/UiMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "model/cooking/Themes.h"
#include "model/progression/Cook.h"
#include "model/progression/Goal.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/cook/AreaPupil.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/cook/AreaUpgrades.h"
#include "ui/screens/restaurant/AreaRecipes.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/AreaRestaurants.h"
#include "ui/screens/world/AreaInfo.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaStats.h"

namespace {

// Counts lines and not occurrences: a line that holds the text twice still counts once.
int Count(const LogCapture& log, const std::string& part) {
    int count = 0;
    for (const std::string& line : log.lines)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// The tab areas now active in the tree.
std::vector<std::string> ActiveAreas(const MainScene& s) {
    std::vector<std::string> active;
    // The result keeps the order of TabAreas(), which lets a test compare it with that list
    // element by element.
    for (const std::string& area : UiMain::TabAreas()) {
        if (s.Active("Canvas/" + area)) active.push_back(area);
    }
    return active;
}

// Whether the tab button has the selected look (the picture, found or drawn as a tile naming it).
bool Selected(const MainScene& s, const std::string& button) {
    // A missing button or picture gives an empty reference, which reads as not selected instead of
    // being dereferenced.
    Ref<Button> tab = s.kit.Get<Button>("Canvas/AreaTabs/" + button);
    Ref<Image> image = tab ? tab->GetImage() : Ref<Image>();
    return image && image->SpriteName() + image->MissingSprite() == "Images/Ui/main_tab_selected";
}

// A plain character pointer, so it has to be wrapped in std::string before a child path can be
// added with +.
const char* const Info = "Canvas/_BaseTools/InfoView";

std::string InfoHeader(const MainScene& s) {
    return s.kit.Get<Text>(std::string(Info) + "/TextHeader")->GetText();
}

}  // namespace

// No screen runs here, so nothing takes the toast away. The text is a single slot and not a queue:
// the second call overwrites the first.
TEST(UiMain, ALaterToastReplacesOneNotYetShown) {
    ScopedGame game;
    UiMain::Toast("first");
    UiMain::Toast("second");
    EXPECT_EQ(UiMain::ToastText, "second");
}

// Without a screen nothing is taken off the queue, so its whole content can be inspected. A and B
// stand in the order of the calls; the third argument of the last call empties the queue before C
// is added.
TEST(UiMain, InformationDialogsQueueFirstInFirstOutUnlessTheyReplaceTheQueue) {
    ScopedGame game;
    UiMain::ShowInfoDialog("A", "one");
    UiMain::ShowInfoDialog("B", "two");
    ASSERT_EQ(UiMain::InfoDialogs.size(), 2u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "A");
    EXPECT_EQ(UiMain::InfoDialogs.back().Text, "two");

    UiMain::ShowInfoDialog("C", "three", true);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "C");
}

// The screen stands on a bare node without the main scene, and the second one is started in the
// same way. What differs between the two starts is the player's name.
TEST(UiMain, TheMainScreenRunsStartUpPartOneOnlyForAPlayerWithoutName) {
    TestKit kit;
    ScopedGame game;
    LogCapture log;
    // Values other than the expected 30 and 0, so that the checks below show the start itself
    // setting them.
    kit.engine.SetTargetFrameRate(60);
    kit.engine.SetVSyncCount(1);
    Node::Create("Main")->Add<UiMain>();
    kit.Frame();
    EXPECT_EQ(Count(log, "Init part 1"), 1);
    EXPECT_EQ(App::State->Player->Name(), "Default");
    EXPECT_EQ(kit.engine.TargetFrameRate(), 30);
    EXPECT_EQ(kit.engine.VSyncCount(), 0);

    // A reload of the main scene keeps the running game.
    App::State->Player->SetName("Named");
    // The log still holds the lines of the first start, so a count that stays at 1 means this
    // second start skipped part one. Running it again would also have put the name back to
    // "Default".
    Node::Create("MainAgain")->Add<UiMain>();
    kit.Frame();
    EXPECT_EQ(Count(log, "Init part 1"), 1);
    EXPECT_EQ(App::State->Player->Name(), "Named");
}

TEST(UiMain, TheStartShowsTheLastTabThenEveryScreenBuildsUnderTheCoverAndTheTrainTabFollowsAfterASecond) {
    MainScene s(GameWithEveryTab(), [] {
        UiMain::CurrentTab = Tabs::Map;  // the tab shown before the main scene was reloaded
        // A raised flag is a request to build, and the screen lowers it when it builds. With the
        // flags down before the start, one that is up afterwards is a request not served yet, as
        // for the recipe book below.
        for (bool* flag : {&AreaMap::show, &AreaUpgrades::show, &AreaRecipes::show, &AreaTrainings::show})
            *flag = false;
    });
    ASSERT_TRUE(s.loaded);

    EXPECT_TRUE(Selected(s, "BtnMap")) << "the last tab is shown first";
    EXPECT_FALSE(Selected(s, "BtnTrain"));
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Map);
    EXPECT_TRUE(s.Active("Canvas/BlankArea"));
    // Under the cover all areas but one are active at the same time. The expected list is
    // TabAreas() without the recipe book; erase keeps the order of the rest, which the comparison
    // needs.
    std::vector<std::string> warming = UiMain::TabAreas();
    warming.erase(std::find(warming.begin(), warming.end(), "RecipesArea"));
    EXPECT_EQ(ActiveAreas(s), warming);
    // Every warmed-up screen has built once; the recipe book waits for its area.
    EXPECT_FALSE(AreaMap::show);
    EXPECT_FALSE(AreaUpgrades::show);
    EXPECT_FALSE(AreaTrainings::show);
    EXPECT_TRUE(AreaRecipes::show);
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::None) << "the start opens no overlay panel";

    // The two runs enclose the one-second cover: at 0.9 seconds it is still there, at 1.05 it is
    // gone and the Train area stands alone.
    s.kit.RunFor(0.9);
    EXPECT_TRUE(s.Active("Canvas/BlankArea"));
    s.kit.RunFor(0.15);
    EXPECT_FALSE(s.Active("Canvas/BlankArea"));
    EXPECT_EQ(ActiveAreas(s), std::vector<std::string>{"TrainingArea"});
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Train);
    EXPECT_TRUE(Selected(s, "BtnTrain"));
    EXPECT_FALSE(Selected(s, "BtnMap"));
    EXPECT_EQ(s.kit.Get<Text>("Canvas/Hud/TextMoney")->GetText(), "$ 100");
    EXPECT_EQ(s.kit.Get<Text>("Canvas/Hud/AreaAvatar/TextNameTitle")->GetText(), "Tester, Newbie Cook");
}

// The rows run on one scene without a reset, so each click must also hide the area of the row
// before it.
TEST(UiMain, EveryTabButtonShowsItsAreaAloneAndAsksItsScreenForARebuild) {
    struct Case {
        const char* button;
        Tabs tab;
        const char* area;
        // The address of the screen's static flag, so that one loop can watch it change: up after
        // the click, down again after the next frame.
        bool* show;
    };
    const Case cases[] = {
        {"BtnUpgrades", Tabs::Upgrades, "UpgradesArea", &AreaUpgrades::show},
        {"BtnRestaurants", Tabs::Restaurant, "RestaurantsArea", &AreaRestaurants::show},
        {"BtnTrain", Tabs::Train, "TrainingArea", &AreaTrainings::show},
        {"BtnMap", Tabs::Map, "MapArea", &AreaMap::show},
        {"BtnStats", Tabs::Stats, "StatsArea", &AreaStats::show},
        {"BtnInfo", Tabs::Info, "InfoArea", &AreaInfo::show},
        {"BtnPupil", Tabs::Pupil, "PupilArea", &AreaPupil::show},
        {"BtnRecipes", Tabs::Recipes, "RecipesArea", &AreaRecipes::show},
        {"BtnResearch", Tabs::Research, "ResearchArea", &AreaResearch::show},
        {"BtnMagic", Tabs::Magic, "MagicArea", &AreaMagic::show},
    };
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(s.kit.Click("Canvas/AreaTabs/" + std::string(c.button)));
        EXPECT_TRUE(*c.show) << "asked for, built at the screen's next frame step";
        EXPECT_EQ(UiMain::CurrentTab, c.tab);
        EXPECT_EQ(ActiveAreas(s), std::vector<std::string>{c.area});
        s.kit.Frame();
        EXPECT_FALSE(*c.show);
        // The whole bar is compared for each row, which catches a button that kept its selected
        // look from an earlier click.
        for (const Case& other : cases)
            EXPECT_EQ(Selected(s, other.button), other.tab == c.tab) << other.button;
        // The area's heading stays in view between the head-up band and the bottom of the screen.
        Rect heading = s.kit.engine.ScreenRect(*s.Find("Canvas/" + std::string(c.area) + "/TextHeading"));
        EXPECT_GE(heading.y, 64);
        EXPECT_LE(heading.y + heading.height, 750);
    }
}

// One button leads to two areas. Only a restaurant that is both entered and owned opens
// RestaurantArea; if either condition is missing, the tab falls back to RestaurantsArea, even when
// the player had entered before losing it.
TEST(UiMain, TheRestaurantTabShowsTheHubOnlyForARestaurantEnteredAndStillOwned) {
    struct Case {
        bool entered;
        bool owned;
        const char* area;
    };
    const Case cases[] = {
        {false, true, "RestaurantsArea"},
        {true, true, "RestaurantArea"},
        {true, false, "RestaurantsArea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area + std::string(c.entered ? " entered" : "") + (c.owned ? " owned" : ""));
        MainScene s(GameWithEveryTab());
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        std::shared_ptr<Area> area = App::State->Areas->AllAreas[0];
        App::State->Areas->CurrentArea = area;
        area->IsPlayerProperty = c.owned;
        AreaRestaurants::IsRestaurantShown = c.entered;
        // Both flags are lowered after the start, and no frame runs between ShowTab and the
        // checks, so the values read below are those ShowTab has set.
        AreaRestaurant::show = false;
        AreaRestaurants::show = false;
        s.Main()->ShowTab(Tabs::Restaurant);
        EXPECT_EQ(ActiveAreas(s), std::vector<std::string>{c.area});
        EXPECT_EQ(AreaRestaurant::show, std::string(c.area) == "RestaurantArea");
        EXPECT_EQ(AreaRestaurants::show, std::string(c.area) == "RestaurantsArea");
        EXPECT_TRUE(Selected(s, "BtnRestaurants"));
    }
}

// Each row starts a scene of its own on a prepared game, and the bar is read straight after
// loading. What it shows therefore comes from the start alone, without a further rebuild.
TEST(UiMain, TheTabBarShowsWhatTheGameHasUnlocked) {
    struct Case {
        const char* name;
        bool firstAreaOwned;
        int wins;
        int pupils;
        std::vector<Goals> paid;
        bool allGoals;
        std::vector<std::string> shown;
    };
    // Train, Map and Info are in every row. The Restaurants button follows ownership of the first
    // area, so even the finished tutorial does not bring it when that area is not owned. Research
    // is there with two wins and absent with one or none.
    const Case cases[] = {
        {"a new game", false, 0, 0, {}, false, {"BtnTrain", "BtnMap", "BtnInfo"}},
        {"one win",
         true,
         1,
         0,
         {Goals::Explore, Goals::FirstRestaurant},
         false,
         {"BtnRestaurants", "BtnTrain", "BtnMap", "BtnInfo", "BtnRecipes"}},
        {"two wins and a pupil",
         true,
         2,
         1,
         {Goals::Research, Goals::Feed},
         false,
         {"BtnUpgrades", "BtnRestaurants", "BtnTrain", "BtnMap", "BtnInfo", "BtnPupil", "BtnResearch",
          "BtnMagic"}},
        {"every goal paid but not yet finished",
         true,
         2,
         1,
         std::vector<Goals>(AllGoals.begin(), AllGoals.end()),
         false,
         {"BtnUpgrades", "BtnRestaurants", "BtnTrain", "BtnMap", "BtnStats", "BtnInfo", "BtnPupil",
          "BtnRecipes", "BtnResearch", "BtnMagic"}},
        {"the tutorial finished",
         false,
         0,
         0,
         {},
         true,
         {"BtnUpgrades", "BtnTrain", "BtnMap", "BtnStats", "BtnInfo", "BtnPupil", "BtnRecipes"}},
    };
    // The same order as in the rows' lists: the shown buttons are collected in this order and
    // compared element by element, so a new button needs the same place in both.
    const char* const all[] = {"BtnUpgrades", "BtnRestaurants", "BtnTrain",   "BtnMap",      "BtnStats",
                               "BtnInfo",     "BtnPupil",       "BtnRecipes", "BtnResearch", "BtnMagic"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = GameWithEveryTab();
        state->Areas->AllAreas.front()->IsPlayerProperty = c.firstAreaOwned;
        state->Statistic->TotalWins = c.wins;
        state->Statistic->Pupils = c.pupils;
        state->Tutorial->AllGoalsReached = c.allGoals;
        for (Goals paid : c.paid) {
            // The first operand keeps what earlier turns have set. With {Explore,
            // FirstRestaurant}, the turn for FirstRestaurant meets Explore again and would set it
            // back to unpaid without it.
            for (const auto& goal : state->Tutorial->Goals)
                goal->Reached = goal->Reached || goal->Type == paid;
        }
        MainScene s(state);
        ASSERT_TRUE(s.loaded);
        std::vector<std::string> shown;
        for (const char* button : all) {
            if (s.Active("Canvas/AreaTabs/" + std::string(button))) shown.push_back(button);
        }
        EXPECT_EQ(shown, c.shown);
        // Hidden buttons leave no gap: the shown ones stand one below the other from the top.
        float bottom = 64;
        // The children include the hidden buttons, which are skipped; `bottom` carries the lower
        // edge of the last shown one from turn to turn.
        for (NodeRef button : s.Find("Canvas/AreaTabs")->Children()) {
            if (!button->ActiveSelf()) continue;
            Rect area = s.kit.engine.ScreenRect(*button);
            // `bottom` still at 64 marks the first shown button, which stands 12 below the head-up
            // band. Each later one stands 6 below its predecessor, give or take half a pixel.
            EXPECT_NEAR(area.y - bottom, bottom == 64 ? 12 : 6, 0.5) << button->Name();
            bottom = area.y + area.height;
        }
        EXPECT_GE(App::State->Statistic->HighestAreaOwned, CDouble(c.firstAreaOwned ? 1 : 0));
        // Two conditions hide the box: the finished flag, or no unpaid goal left. The row with
        // every goal paid has the flag still off, so there the count alone must hide it.
        EXPECT_EQ(s.Active("Canvas/TutorialFairy"), !c.allGoals && c.paid.size() < AllGoals.size())
            << "a goal box only while an unpaid goal is left";
    }
}

TEST(UiMain, AnActionRunsInItsFrameAndAToastPostedWithItWaitsForTheNext) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // Gives the rebuild something visible to change: without wins the Research button has to
    // disappear, which shows that the action has run.
    App::State->Statistic->TotalWins = 0;
    // Three requests are waiting when the frame begins. It serves the action and then the tab, and
    // leaves the toast in its slot.
    UiMain::NextAction = Actions::Init;
    UiMain::Toast("You received 5 Cooking Medals and one Lucky Draw!");
    UiMain::NextTab = Tabs::Map;
    s.kit.Frame();
    EXPECT_FALSE(s.Active("Canvas/AreaTabs/BtnResearch")) << "Init ran";
    EXPECT_EQ(UiMain::NextAction, Actions::None);
    EXPECT_EQ(ActiveAreas(s), std::vector<std::string>{"MapArea"}) << "the tab after the action";
    EXPECT_EQ(UiMain::NextTab, Tabs::None);
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/Toast"));
    EXPECT_EQ(UiMain::ToastText, "You received 5 Cooking Medals and one Lucky Draw!");

    // This frame has no action left to perform, so it shows the toast and empties the slot, which
    // keeps the same text from being shown again.
    s.kit.Frame();
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/Toast"));
    EXPECT_EQ(s.kit.Get<Text>("Canvas/_BaseTools/Toast/Text")->GetText(),
              "You received 5 Cooking Medals and one Lucky Draw!");
    EXPECT_EQ(UiMain::ToastText, "");
}

TEST(UiMain, QueuedInfoDialogsComeOneAtATimeAfterAnyToast) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // The toast is posted last but must come first. A frame that shows a toast opens no dialog, so
    // both dialogs are still queued after it.
    UiMain::ShowInfoDialog("First", "one");
    UiMain::ShowInfoDialog("Second", "two");
    UiMain::Toast("A toast");
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Info)) << "the toast goes first, alone in its frame";
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Info));
    EXPECT_EQ(InfoHeader(s), "First");
    s.kit.RunFor(0.5);
    EXPECT_EQ(InfoHeader(s), "First") << "the second waits until the first is closed";
    // Showing a dialog takes it off the queue, so only the second is left while the first is open.
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);

    ASSERT_TRUE(s.kit.Click(std::string(Info) + "/BtnBack"));
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Info));
    EXPECT_EQ(InfoHeader(s), "Second");
    ASSERT_TRUE(s.kit.Click(std::string(Info) + "/BtnBack"));
    // With the queue empty, closing the second dialog must leave the view closed over several
    // frames.
    s.kit.RunFor(0.2);
    EXPECT_FALSE(s.Active(Info));
}

TEST(UiMain, AReplacingInfoDialogDropsTheQueuedOnes) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // The open dialog keeps the queue from being served in the next frame, so what appears after
    // OK is what the replacing call has left in the queue.
    s.Main()->ShowDialog("Busy", "A dialog holds the queue.", "OK");
    UiMain::ShowInfoDialog("Saved data", "one");
    UiMain::ShowInfoDialog("Inflation removed", "two");
    // The last argument drops the two entries before it. Without it "Saved data" would come first
    // and the queue would not be empty afterwards.
    UiMain::ShowInfoDialog("Offline progress", "You were away for 2 hours.", true);
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    s.kit.Frame();
    EXPECT_EQ(InfoHeader(s), "Offline progress");
    EXPECT_TRUE(UiMain::InfoDialogs.empty());
}

TEST(UiMain, TheQueueWaitsForAnOpenDialogButNotForTheFairyTutorialOrEscapeDialogs) {
    // `holds` tells whether the queue must wait while the dialog is open; the rows with false name
    // dialogs that an information dialog may appear over.
    struct Case {
        const char* dialog;
        bool holds;
    };
    const Case cases[] = {
        {"AreaSelectChar", true},     {"DialogQuest", true},        {"PatchNotes", true},
        {"DialogAchievements", true}, {"DialogFairyUnlock", false}, {"DialogTutorialFairy", false},
        {"DialogEsc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        MainScene s(GameWithEveryTab());
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        NodeRef dialog = s.Find("Canvas/" + std::string(c.dialog));
        ASSERT_TRUE(dialog);
        // Switching the node on is enough to hold the queue in the rows where it holds; the dialog
        // need not have been opened by its own screen.
        dialog->SetActive(true);
        UiMain::ShowInfoDialog("Offline progress", "You were away.");
        s.kit.RunFor(0.2);
        // One frame is enough to show a dialog that is free to come, so none after 0.2 seconds
        // means that it is being held and not merely late.
        EXPECT_EQ(s.Active(Info), !c.holds);
        dialog->SetActive(false);
        // For a holding row this frame opens the view. In the other rows it is open already and
        // must survive the closing of the dialog.
        s.kit.Frame();
        EXPECT_TRUE(s.Active(Info)) << "shown once the dialog closed";
    }
    // The main screen's own overlay panel holds the queue too.
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    s.Main()->ShowDialog(
        "Quit Game", "Do you want to quit the game?", [] {}, "Yes");
    UiMain::ShowInfoDialog("Offline progress", "You were away.");
    s.kit.RunFor(0.3);
    EXPECT_FALSE(s.Active(Info));
    EXPECT_TRUE(s.Main()->IsDialogOpen());
}

TEST(UiMain, AScreenStartingLaterClosesTheOpenInfoViewAndTheQueueMovesOn) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // Once the first is shown, the second stays queued behind it. If the panel were closed without
    // the queue noticing, the second would never come.
    UiMain::ShowInfoDialog("First", "one");
    UiMain::ShowInfoDialog("Second", "two");
    s.kit.Frame();
    ASSERT_EQ(InfoHeader(s), "First");
    ASSERT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::InfoView);

    // The recipe book is not warmed up with the others: its screen starts when its tab first opens and
    // builds tools of its own, which close every overlay panel.
    s.Main()->ShowTab(Tabs::Recipes);
    // Two frames leave room for both steps: the new screen starts and closes the panels, and the
    // queue is then served again.
    s.kit.Frame();
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Info)) << "the next dialog is shown, not held back by a panel nobody shows";
    EXPECT_EQ(InfoHeader(s), "Second");
}

TEST(UiMain, AQueuedDialogWaitingAtTheStartIsShownAfterEveryScreenHasStarted) {
    // The callback runs before the scene starts, so the dialog is already queued while the screens
    // build their tools. Shown too early, it would be closed by a screen that starts after it.
    MainScene s(GameWithEveryTab(),
                [] { UiMain::ShowInfoDialog("Offline progress", "You were away for 2 hours."); });
    ASSERT_TRUE(s.loaded);
    // The first frame performs the initial online load the sign-in asked for; notices wait for a frame
    // without an action.
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Info));
    EXPECT_EQ(InfoHeader(s), "Offline progress");
    EXPECT_EQ(s.Tools().CurrentTool(), BaseTools::Tools::InfoView);
    s.kit.RunFor(1.2);
    EXPECT_TRUE(s.Active(Info)) << "the Train tab one second later leaves it open";
}

TEST(UiMain, AChallengerChallengeEndsOnceThirteenThemesOrMoreAreWon) {
    struct Case {
        int themesWon;
        bool finished;
    };
    // The rows stand around the limit: 12 themes leave the challenge running and 13 end it. The 14
    // shows that the check accepts more than the limit and not only the exact number.
    const Case cases[] = {{12, false}, {13, true}, {14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.themesWon);
        auto state = GameWithEveryTab();
        state->Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
        state->Statistic->CCThemesWon = c.themesWon;
        state->Statistic->ChallengeTimer = 5000;
        state->Upgrades->CookingMedals = 3;
        // The start itself looks at the challenge: the checks below come before any direct call,
        // so the game has to be prepared before this line.
        MainScene s(state);
        ASSERT_TRUE(s.loaded);
        const Statistics& statistic = *App::State->Statistic;
        EXPECT_EQ(statistic.CurrentChallenge,
                  c.finished ? ChallengeType::None : ChallengeType::ChallengerChallenge);
        EXPECT_EQ(statistic.CompletedCCs, CDouble(c.finished ? 1 : 0));
        EXPECT_EQ(statistic.ChallengeTimer, CDouble(c.finished ? 0 : 5000));
        // Winning pays 10 medals on top of the 3 set above, and the amount is the same for 13 and
        // for 14 themes.
        EXPECT_EQ(App::State->Upgrades->CookingMedals, CDouble(c.finished ? 13 : 3));

        // Settled once: a later check finds no challenge.
        s.Main()->CheckChallengeResult();
        EXPECT_EQ(App::State->Statistic->CompletedCCs, CDouble(c.finished ? 1 : 0));
    }
}

TEST(UiMain, APupilsPupilChallengeEndsWithTheThirtiethAreaAndKeepsAFasterRecord) {
    struct Case {
        double fastest;
        double timer;
        double recorded;
    };
    // A record of 0 means that there is none yet, so the 9000 is taken although it is larger.
    // Against 5000 the older record is faster and stays; against 12000 the new time replaces it.
    const Case cases[] = {{0, 9000, 9000}, {5000, 9000, 5000}, {12000, 9000, 9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fastest);
        auto state = GameWithEveryTab();
        // Index 29 below is the thirtieth area, so a shorter list has to stop the test before that
        // access.
        ASSERT_GE(state->Areas->AllAreas.size(), 30u);
        state->Statistic->CurrentChallenge = ChallengeType::PupilPupilChallenge;
        state->Statistic->FastestPPC = c.fastest;
        state->Statistic->ChallengeTimer = c.timer;
        state->Areas->AllAreas[29]->IsPlayerProperty = true;
        MainScene s(state);
        ASSERT_TRUE(s.loaded);
        EXPECT_EQ(App::State->Statistic->CurrentChallenge, ChallengeType::None);
        EXPECT_EQ(App::State->Statistic->FastestPPC, CDouble(c.recorded));
        // The completion counts in every row, also where the older record stays.
        EXPECT_EQ(App::State->Statistic->CompletedPPCs, CDouble(1));
    }
}

namespace {

// A game whose next duel, against the owner of the next area, is fought and lost: none of the starting
// dishes is a Drink, so the judges give the player nothing.
std::shared_ptr<GameState> GameThatLosesItsNextDuel() {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    // The first area belongs to the player already, so the owner of the second is the next
    // opponent.
    state->Areas->AllAreas[1]->BattleTheme = Themes::Drink;
    state->Player->Fame = 1e6;
    state->Money = 1e9;
    return state;
}

}  // namespace

// The start looks for a lost duel before the start-up catch-up has fought the duels of the time away: a
// duel lost there is told in the frame after the catch-up, once.
TEST(UiMain, ADuelTheCatchUpLosesIsToldInTheNextFrameOnce) {
    MainScene s(GameThatLosesItsNextDuel());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // Makes sure that the start has not already told of a loss, so a notice seen later comes from
    // the catch-up.
    ASSERT_FALSE(s.Active("Canvas/DialogTutorial"));

    // Five minutes away (too short for a report) complete ten minutes of auto-progress: one duel.
    App::State->Statistic->AutoProgressTimer = 300000;
    App::State->StartOfflineCalc(300, false);
    // Guards the setup: had the duel been won, or not been fought, the checks of the notice would
    // say nothing.
    ASSERT_TRUE(App::State->LastBattleLost);
    s.kit.Frame();
    ASSERT_TRUE(s.Active("Canvas/DialogTutorial"));
    EXPECT_EQ(s.kit.Get<Text>("Canvas/DialogTutorial/Panel/Header/Text")->GetText(), "Battle lost");
    ASSERT_TRUE(s.kit.Click("Canvas/DialogTutorial/Panel/BtnOk"));

    // The same loss a second time. The notice has been shown once in this game, so half a second
    // must pass without it.
    App::State->Statistic->AutoProgressTimer = 300000;
    App::State->StartOfflineCalc(300, false);
    ASSERT_TRUE(App::State->LastBattleLost);
    s.kit.RunFor(0.5);
    EXPECT_FALSE(s.Active("Canvas/DialogTutorial"));
}

// A catch-up long enough for its report tells of its duels there: the notice of the one it lost comes
// once the player has read the report and closed it, not over it or before it.
TEST(UiMain, ADuelTheCatchUpLosesIsToldAfterTheReportOfThatTime) {
    MainScene s(GameThatLosesItsNextDuel());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_FALSE(s.Active("Canvas/DialogTutorial"));
    ASSERT_FALSE(s.Active(Info));

    // An hour away: six duels' time, and the first is lost.
    App::State->StartOfflineCalc(3600, false);
    ASSERT_TRUE(App::State->LastBattleLost);
    // Half a second gives the notice of the loss many frames in which to appear, so its absence
    // below shows that the open report holds it back.
    s.kit.RunFor(0.5);
    ASSERT_TRUE(s.Active(Info));
    EXPECT_EQ(InfoHeader(s), "Offline progress");
    Ref<Text> report = s.kit.Get<Text>(std::string(Info) + "/Scroll/Viewport/Content");
    ASSERT_TRUE(report);
    // Only the opening words are looked for, so the check does not depend on the score that
    // follows them.
    EXPECT_NE(report->GetText().find("You lost with a score of"), std::string::npos) << report->GetText();
    EXPECT_FALSE(s.Active("Canvas/DialogTutorial")) << "the loss waits for the report";

    ASSERT_TRUE(s.kit.Click(std::string(Info) + "/BtnBack"));
    // Closing the report frees the notice, and the next frame must already open it.
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Info));
    ASSERT_TRUE(s.Active("Canvas/DialogTutorial"));
    EXPECT_EQ(s.kit.Get<Text>("Canvas/DialogTutorial/Panel/Header/Text")->GetText(), "Battle lost");
    ASSERT_TRUE(s.kit.Click("Canvas/DialogTutorial/Panel/BtnOk"));
    s.kit.RunFor(0.5);
    EXPECT_FALSE(s.Active("Canvas/DialogTutorial")) << "told once";
}

// Covers both ways of remembering a widget: a static field of the screen class, and a member of a
// screen object that is itself destroyed by the load.
TEST(UiMain, WidgetsTheScreensRememberReadAbsentOnceASceneLoadDestroysThem) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_TRUE(UiMain::BtnMusic);
    // This reference is kept across the load on purpose. It does not keep the screen alive; once
    // the screen is destroyed it must read as absent and not point at freed memory.
    Ref<UiMain> main = s.Main();
    ASSERT_TRUE(main->TextMoney);

    // A scene with nothing but a canvas: it has neither the main screen nor its music button, so
    // no new widget can take the place of the old ones.
    SceneBuilder battle("Battle");
    battle.Canvas();
    s.kit.Load(battle.Build(), "Battle");
    EXPECT_FALSE(UiMain::BtnMusic);
    EXPECT_FALSE(main);
    // The battle music is asked for while the main screen's button is gone. The call and the
    // frames after it have to get by without that widget.
    UiMain::PlayMusic(true);
    s.kit.RunFor(0.5);

    // Back in the main scene the new screen finds its own widgets.
    s.kit.engine.LoadScene("Main");
    // The new screen fills the static reference when it starts, so a frame has to run after the
    // load before the button can be found.
    s.kit.Frame();
    EXPECT_TRUE(UiMain::BtnMusic);
}
