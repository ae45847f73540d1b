// The map page on the real main scene: the page of a foreign, an owned and a refused area, navigation,
// exploring and working, the challenge with its instant win, and the auto-progress switch.
#include <gtest/gtest.h>

#include <string>

#include "core/Conv.h"
#include "core/Scenes.h"
#include "core/Statistics.h"
#include "engine/SceneLint.h"
#include "engine/Toggle.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/world/WorldScenes.h"
#include "ui/framework/MouseOver.h"

namespace {

// The tests prepare a GameState, build the map page on it, press buttons or keys and compare
// labels, texts and toasts with the state behind them. Ownership decides what a page offers: a
// rival's area has a challenge, exploring and auto-progress, an owned one has the restaurant,
// advertising and the story. Values kept by the map itself, such as RecipeQualityRatio, are set
// once the page exists. Texts that follow the running game need some simulated time before they
// are read.
std::string TooltipOf(const MapPage& page, const std::string& name) {
    NodeRef node = UiHelper::GetChildObject(page.scene.Find("Canvas/MapArea"), name);
    // A missing node and a node without a tooltip give the same fallback text, so a failed search
    // prints something readable instead of using an empty reference.
    Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
    return tooltip ? tooltip->ToolTipText : "<no tooltip>";
}

}  // namespace

TEST(AreaMap, EveryNameThePageLooksUpResolvesToTheNodeItMeans) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    // The page lists the names it looks up and the check compares them with the loaded scene.
    // ADD_FAILURE doesn't stop the test, so one run reports every problem found.
    for (const std::string& problem : SceneLint::Check(AreaMap::SceneLookups()))
        ADD_FAILURE() << problem;
}

TEST(AreaMap, AFreshGameShowsTheFirstAreaAsAForeignPage) {
    MapPage page;
    EXPECT_EQ(page.TextOf("TextName"), "Appleton");
    EXPECT_EQ(page.TextOf("TextOwner"), "John Doe");
    EXPECT_EQ(page.TextOf("TextFame"), "3");
    // The speciality stays hidden behind question marks until the player's preparation for this
    // area reaches 100.
    EXPECT_EQ(page.TextOf("TextSpeciality"), "???");
    EXPECT_EQ(page.TextOf("TextPreperation"), "0");
    EXPECT_EQ(page.Label("BtnChallenge"), "Challenge");
    EXPECT_EQ(page.Label("BtnExplore"), "Explore");
    EXPECT_EQ(page.Label("BtnWork"), "Work");
    for (const char* hidden : {"BtnPrev", "BtnFirst", "BtnLast", "BtnBuild", "BtnStory", "SliderProgress"})
        EXPECT_FALSE(page.Shown(hidden)) << hidden;
    for (const char* shown : {"BtnNext", "AreaAutoProgress", "TextPreperationDesc"})
        EXPECT_TRUE(page.Shown(shown)) << shown;
    // Just a part of the tooltip is compared, so its other lines can change without breaking this
    // test.
    EXPECT_NE(TooltipOf(page, "TextOwner").find("recipe research: 0, ingredient quality: 21"),
              std::string::npos)
        << TooltipOf(page, "TextOwner");

    // The speciality shows within 0.05 s of the preparation reaching 100, without a rebuild.
    page.State().Player->Preparation = 100;
    page.scene.kit.RunFor(0.1);
    EXPECT_EQ(page.TextOf("TextSpeciality"), "None");  // the first duel takes any dish
    EXPECT_EQ(page.TextOf("TextPreperation"), "100");
}

TEST(AreaMap, AnOwnedPageOffersTheRestaurantAndNamesWhereThePlayerCooks) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, 4);
    state->Player->BattlesWon = 3;
    // The player cooks in the fourth restaurant while the page opens on another area, so the info
    // line has to name the place.
    state->Areas->AllAreas[3]->Restaurant->Staff->AddCook(state->Player);
    MapPage page(state);
    EXPECT_EQ(page.TextOf("TextOwner"), "Tester");
    EXPECT_EQ(page.TextOf("TextSpeciality"), "None");
    EXPECT_EQ(page.TextOf("TextPreperation"), "");
    EXPECT_EQ(page.Label("BtnChallenge"), "Restaurant");
    EXPECT_EQ(page.Label("BtnExplore"), "Advertise");
    EXPECT_EQ(page.Label("BtnWork"), "Work");
    for (const char* shown : {"BtnBuild", "BtnStory", "BtnLast", "BtnNext"})
        EXPECT_TRUE(page.Shown(shown)) << shown;
    // The preparation row hides with its texts, leaving no empty striped row.
    for (const char* hidden : {"AreaAutoProgress", "TextPreperationDesc", "RowPreparation"})
        EXPECT_FALSE(page.Shown(hidden)) << hidden;
    const std::string fourth = page.State().Areas->AllAreas[3]->Name;
    EXPECT_EQ(page.TextOf("TextPlayerInfo"),
              "You are working at your restaurant in " + fourth + " as a cook.");

    // With four areas owned, BtnLast leads to index 4, the first area still held by a rival, and
    // not to the end of the map.
    ASSERT_TRUE(page.Click("BtnLast"));
    EXPECT_EQ(page.TextOf("TextName"), page.State().Areas->AllAreas[4]->Name) << "one past the owned run";
    EXPECT_TRUE(page.Shown("RowPreparation")) << "a rival's area shows the player's preparation";
    // The comma closes the number, so 120 would not pass for 12.
    EXPECT_NE(TooltipOf(page, "TextOwner").find("recipe research: 12,"), std::string::npos);
    ASSERT_TRUE(page.Click("BtnPrev"));
    EXPECT_EQ(page.TextOf("TextName"), fourth);
    EXPECT_EQ(page.TextOf("TextPlayerInfo"), "You are working at your restaurant in this area as a cook.");
    // The label has a small w in the player's own restaurant; working for a rival reads "Stop
    // Working" with a capital one.
    EXPECT_EQ(page.Label("BtnWork"), "Stop working");
    ASSERT_TRUE(page.Click("BtnFirst"));
    EXPECT_EQ(page.TextOf("TextName"), "Appleton");
    EXPECT_FALSE(page.Shown("BtnPrev"));
}

TEST(AreaMap, TheArrowKeysMoveOnlyPastOwnedAreasAndStopAtTheEnds) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, 1);
    MapPage page(state);
    page.scene.kit.PressKey(Key::Left);
    page.scene.kit.Frame();
    EXPECT_EQ(page.TextOf("TextName"), "Appleton") << "nothing before the first area";
    // The first area is owned, so one step right is allowed. The second isn't, so the next press
    // stays there and the toast names its owner.
    page.scene.kit.PressKey(Key::Right);
    page.scene.kit.Frame();
    const std::string second = page.State().Areas->AllAreas[1]->Name;
    EXPECT_EQ(page.TextOf("TextName"), second);
    page.scene.kit.PressKey(Key::Right);
    page.scene.kit.Frame();
    EXPECT_EQ(page.TextOf("TextName"), second);
    EXPECT_EQ(page.Toast(), "You need to defeat " + page.State().Areas->AllAreas[1]->Owner->Name() +
                                " in a cooking challenge first before you can move to the next area!");
}

TEST(AreaMap, OwningEveryAreaLeadsFromHellToTheDizuvaziRarePageAndBack) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, state->Areas->AllAreas.size());
    // The notices of the last area were read long ago.
    state->Tutorial->FreeArea30TokenReceived = true;
    state->Statistic->BonusSecretsReceived = true;
    MapPage page(state);
    ASSERT_EQ(page.State().Areas->AllAreas.back()->Name, "Hell");
    // Pressed on the last area with the whole map owned, BtnLast goes on to the contest page,
    // which takes the place of the normal area page.
    ASSERT_TRUE(page.Click("BtnLast"));
    EXPECT_TRUE(page.Shown("AreaUC"));
    EXPECT_FALSE(page.Shown("Areas"));
    EXPECT_TRUE(page.Map()->UCShown);
    // Leaving the contest page returns to the last area itself, not to the one before it.
    ASSERT_TRUE(page.Click("BtnPrev"));
    EXPECT_TRUE(page.Shown("Areas"));
    EXPECT_EQ(page.TextOf("TextName"), "Hell");
}

TEST(AreaMap, ExploringAndWorkingForTheOwnerTakeTurns) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, 1);
    // The player starts as a cook in his own restaurant and the map moves on to the rival's area,
    // so the first click has a job to end.
    state->Areas->AllAreas[0]->Restaurant->Staff->AddCook(state->Player);
    state->Areas->NextArea();
    MapPage page(state);
    GameState& game = page.State();

    ASSERT_TRUE(page.Click("BtnExplore"));
    EXPECT_TRUE(game.IsExploringInNewArea());
    EXPECT_FALSE(game.Areas->AllAreas[0]->Restaurant->Staff->IsPlayerInStaff())
        << "exploring leaves the kitchen";
    EXPECT_TRUE(page.Shown("SliderProgress"));
    EXPECT_EQ(page.TextOf("SliderProgress/TextName"), game.AreaActionInfo);
    EXPECT_EQ(page.Label("BtnExplore"), "Stop Exploring");

    // Working replaces exploring without a click to stop it first; the two flags must not both be
    // set.
    ASSERT_TRUE(page.Click("BtnWork"));
    EXPECT_FALSE(game.IsExploringInNewArea());
    EXPECT_TRUE(game.IsWorkingInNewArea());
    EXPECT_EQ(page.TextOf("SliderProgress/TextName"), game.AreaActionInfo);
    EXPECT_EQ(page.Label("BtnExplore"), "Explore");
    EXPECT_EQ(page.Label("BtnWork"), "Stop Working");
    // A short run lets the progress grow above zero and the row pick up the new value.
    page.scene.kit.RunFor(0.1);
    const std::string percent = page.TextOf("SliderProgress/TextProgress");
    EXPECT_EQ(percent.back(), '%') << percent;
    EXPECT_NE(percent, "0.00%") << "the work goes on and the row follows it";

    // The first click changes from working back to exploring, the second stops the exploring,
    // which leaves the player idle and hides the progress row.
    ASSERT_TRUE(page.Click("BtnExplore"));
    ASSERT_TRUE(page.Click("BtnExplore"));
    EXPECT_FALSE(game.IsExploringInNewArea());
    EXPECT_FALSE(game.IsWorkingInNewArea());
    EXPECT_FALSE(page.Shown("SliderProgress"));
}

TEST(AreaMap, WorkingInTheOwnRestaurantJoinsAndLeavesItsKitchen) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, 1);
    MapPage page(state);
    GameState& game = page.State();
    // The exploration is started on the model directly, so the click on work has to end it as well
    // as bring the player into the kitchen.
    game.Explore();
    ASSERT_TRUE(page.Click("BtnWork"));
    // In an owned area work means joining the staff, so the player is looked for in the kitchen
    // and not in the flag for working in a new area.
    EXPECT_TRUE(game.Areas->AllAreas[0]->Restaurant->Staff->IsPlayerInStaff());
    EXPECT_FALSE(game.IsExploringInNewArea());
    EXPECT_EQ(page.Label("BtnWork"), "Stop working");
    EXPECT_EQ(page.TextOf("TextPlayerInfo"), "You are working at your restaurant in this area as a cook.");
    ASSERT_TRUE(page.Click("BtnWork"));
    EXPECT_FALSE(game.Areas->AllAreas[0]->Restaurant->Staff->IsPlayerInStaff());
    EXPECT_EQ(page.Label("BtnWork"), "Work");
    EXPECT_EQ(page.TextOf("TextPlayerInfo"), "");
}

TEST(AreaMap, AChallengeIsRefusedWithTheLastReasonThatApplies) {
    struct Case {
        const char* name;
        double fame;
        double money;
        AutoProgressAction autoAction;
        const char* toast;
    };
    // The checks run in the order fame, money, auto-progress, and a later reason replaces an
    // earlier one. In the second case 0 fame is below 1 and 10 coins are below 100, yet the toast
    // speaks of the money. In the third the fame is enough, the money is short, and auto-progress
    // has the last word.
    const Case cases[] = {
        {"fame", 0, 1000, AutoProgressAction::None,
         "You need to have at least 1 fame to be able to challenge Jane Doe!"},
        {"fame and money", 0, 10, AutoProgressAction::None,
         "You need to have, and pay 100 coins to be able to challenge Jane Doe!"},
        {"money and auto-progress", 5, 10, AutoProgressAction::Fighting,
         "You can't manually fight battles if the auto progress is on. Please turn it off first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = MapGame();
        OwnAreas(*state, 1);
        state->Areas->NextArea();
        state->Player->Fame = c.fame;
        state->Money = c.money;
        state->GameSettings->AutoAction = c.autoAction;
        MapPage page(state);
        ASSERT_TRUE(page.Click("BtnChallenge"));
        EXPECT_EQ(page.Toast(), c.toast);
        EXPECT_EQ(page.State().Money, CDouble(c.money)) << "no fee is taken";
        // A refused challenge must not have asked for the battle scene either.
        EXPECT_FALSE(page.scene.kit.engine.SceneLoadPending());
    }
}

TEST(AreaMap, AChallengeTakesTheFeeAndOpensTheBattleUnlessAnInstantWinIsDue) {
    struct Case {
        const char* name;
        bool instantBattle;
        double timerMs;
        bool instant;
    };
    // An instant win needs the upgrade and more than 3 minutes on the timer. At exactly 180,000 ms
    // the normal battle still opens; one millisecond later the win is instant. The first case has
    // plenty of time but no upgrade.
    const Case cases[] = {
        {"without the upgrade", false, 600000, false},
        {"cooldown exactly over", true, 3 * Conv::OneMinuteMs, false},
        {"cooldown passed", true, 3 * Conv::OneMinuteMs + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = MapGame();
        OwnAreas(*state, 1);
        state->Areas->NextArea();
        state->Player->Fame = 5;
        state->Money = 1000;
        state->Upgrades->HasInstantBattle = c.instantBattle;
        state->Player->Experience = 1e9;  // far stronger than the owner
        MapPage page(state);
        // The ratio belongs to the map component, so it can be set just after the page is built.
        // At 1 it leaves the comparison to the player's huge experience.
        page.Map()->RecipeQualityRatio = 1;
        page.State().Statistic->InstantWinTimer = c.timerMs;
        ASSERT_TRUE(page.Click("BtnChallenge"));
        GameState& game = page.State();
        // The fee is due either way: 1000 - 100 = 900, whether the battle opens or is won on the
        // spot.
        EXPECT_EQ(game.Money, CDouble(900));
        EXPECT_EQ(game.Areas->AllAreas[1]->IsPlayerProperty, c.instant);
        if (c.instant) {
            // The timer counts the time since the last instant win, so using one puts it back to 0
            // and the wait begins again.
            EXPECT_EQ(game.Statistic->InstantWinTimer, CDouble(0));
            EXPECT_EQ(page.Label("BtnChallenge"), "Restaurant") << "the owned page shows";
            EXPECT_TRUE(page.scene.Active("Canvas/DialogTutorial"));
            EXPECT_EQ(page.scene.kit.Get<Text>("Canvas/DialogTutorial/Header/Text")->GetText(),
                      "You won the battle!");
            EXPECT_NE(page.scene.kit.Get<Text>("Canvas/DialogTutorial/InfoText")
                          ->GetText()
                          .find("You are now the owner"),
                      std::string::npos);
            EXPECT_FALSE(page.scene.kit.engine.SceneLoadPending());
        } else {
            // The scene change is carried out by the next frame, so the new scene's name can be
            // read after this one.
            page.scene.kit.Frame();
            EXPECT_EQ(page.scene.kit.engine.SceneName(), "Battle");
        }
    }
}

TEST(AreaMap, TwoClicksBeforeTheBattleLoadsPayOneFee) {
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, 1);
    state->Areas->NextArea();
    state->Player->Fame = 5;
    state->Money = 1000;
    MapPage page(state);
    // The fee is copied while the map page is still there, before the battle scene takes its
    // place.
    const CDouble fee = page.State().Areas->AllAreas[1]->ChallengeFee;
    // Both clicks go straight to the kit with no frame between them, so the second arrives while
    // the battle is still waiting to load. It must not take the fee again.
    ASSERT_TRUE(page.scene.kit.Click(page.Node("BtnChallenge")));
    ASSERT_TRUE(page.scene.kit.Click(page.Node("BtnChallenge")));
    page.scene.kit.Frame();
    EXPECT_EQ(page.scene.kit.engine.SceneName(), "Battle");
    EXPECT_EQ(page.State().Money, CDouble(1000) - fee);
}

TEST(AreaMap, TheStatusLineTellsWhetherAnInstantWinIsAvailable) {
    struct Case {
        const char* name;
        double ratio;
        double timerMs;
        const char* starts;
    };
    // A ratio of 12 is enough for an instant win and 9 is not. The cooling case has 60,000 ms on
    // the timer, so 180,000 - 60,000 = 120,000 ms remain, shown as 02:00.
    const Case cases[] = {
        {"available", 12, 600000, "Instant Battle is available."},
        {"too weak", 9, 600000,
         "Your stats (including your battle fairies and recipe quality) are 9 times as high as the stats of "
         "John Doe. They need"},
        {"cooling down", 12, 60000,
         "Your stats (including your battle fairies and recipe quality) are 12 times as high as the stats of "
         "John Doe. Instant"},
        {"timer exactly at 3 minutes keeps the line", 12, 3 * Conv::OneMinuteMs, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = MapGame();
        state->Upgrades->HasInstantBattle = true;
        state->Player->Experience = 100;
        MapPage page(state);
        page.State().Statistic->InstantWinTimer = c.timerMs;
        Ref<AreaMap> map = page.Map();
        const Area& area = *page.State().Areas->CurrentArea;
        // Setting the ratio to 1 first makes the next call return the strength without recipe
        // quality. Dividing the wanted value by it gives the factor still needed: with a strength
        // of 4 and 12 wanted, the ratio becomes 3. Without this line the old ratio would be
        // counted in as well.
        map->RecipeQualityRatio = 1;
        map->RecipeQualityRatio = CDouble(c.ratio) / map->InstantBattleRatio(area);
        page.scene.kit.RunFor(0.1);
        const std::string line = page.TextOf("TextAdvertisment");
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix.
        EXPECT_EQ(line.rfind(c.starts, 0), 0u) << line;
        // The name is turned into a string because comparing two char pointers would compare
        // addresses, not letters.
        if (std::string(c.name) == "cooling down") {
            EXPECT_NE(line.find("still on cooldown for 02:00 min"), std::string::npos) << line;
        }
    }
}

TEST(AreaMap, TheAutoProgressSwitchStartsWhatTheStateCallsFor) {
    struct Case {
        const char* name;
        double preparation;
        size_t ownedAreas;
        bool exploringBefore;
        AutoProgressAction expected;
        bool exploringAfter;
        const char* toast;
    };
    // The switch explores below a preparation of 100 and fights from 100 on, so 99 and 100 stand
    // on the two sides of the limit. An exploration already under way has to go on, not be toggled
    // off by the switch.
    const Case cases[] = {
        {"preparation 99", 99, 0, false, AutoProgressAction::Exploring, true, ""},
        {"an exploration already running goes on", 50, 0, true, AutoProgressAction::Exploring, true, ""},
        {"preparation 100", 100, 0, false, AutoProgressAction::Fighting, false, ""},
        {"the last area owned", 0, 29, false, AutoProgressAction::None, false,
         "You already reached the last area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = MapGame();
        OwnAreas(*state, c.ownedAreas);
        const bool last = c.ownedAreas == 29;
        // With 29 areas owned, these steps bring the map to the last one, still a rival's when the
        // page is built. An owned page would hide the switch and leave nothing to click.
        if (last) {
            state->Areas->LastArea();
            state->Areas->NextArea();
        }
        state->Player->Preparation = c.preparation;
        if (c.exploringBefore) state->Explore();
        MapPage page(state);
        // The last area is won while its page, with the switch, still shows.
        if (last) page.State().Areas->AllAreas.back()->IsPlayerProperty = true;
        ASSERT_TRUE(page.Click("ToggleAutoProgress"));
        EXPECT_EQ(page.State().GameSettings->AutoAction, c.expected);
        EXPECT_EQ(page.State().IsExploringInNewArea(), c.exploringAfter);
        // The kit shows an empty toast when nothing was refused, so the other cases also prove
        // that no message appears.
        EXPECT_EQ(page.Toast(), c.toast);
    }
}

TEST(AreaMap, ARebuildSetsTheAutoProgressSwitchWithoutStoppingTheExploration) {
    std::shared_ptr<GameState> state = MapGame();
    // The setting and the exploration are in place before the page is built, so the page has to
    // turn the switch on by itself. If that counted as a click, it would clear the setting again.
    state->GameSettings->AutoAction = AutoProgressAction::Exploring;
    state->Explore();
    MapPage page(state);
    EXPECT_TRUE(
        page.scene.kit.Get<Toggle>("Canvas/MapArea/Areas/AreaAutoProgress/ToggleAutoProgress")->IsOn());
    // The second build sets the switch once more while the exploration runs, and neither the
    // exploration nor the setting may change.
    AreaMap::Show();
    page.scene.kit.Frame();
    EXPECT_TRUE(page.State().IsExploringInNewArea());
    EXPECT_EQ(page.State().GameSettings->AutoAction, AutoProgressAction::Exploring);

    // The auto-progress row shows whole percents without a sign.
    page.State().Player->Preparation = 37.9;
    page.scene.kit.RunFor(0.1);
    EXPECT_EQ(page.TextOf("SliderAutoProgress/TextName"), "Exploring...");
    EXPECT_EQ(page.TextOf("SliderAutoProgress/TextProgress"), "37");

    // Switched off, it only clears the setting.
    ASSERT_TRUE(page.Click("ToggleAutoProgress"));
    EXPECT_EQ(page.State().GameSettings->AutoAction, AutoProgressAction::None);
    // Turning the switch off ends the automatic choice of the next step, while the exploration it
    // began goes on until the player stops it or it ends.
    EXPECT_TRUE(page.State().IsExploringInNewArea());
}
