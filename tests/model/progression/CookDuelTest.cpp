// The duel side of Cook: preparing a cook, stage times, points, actions, defence and the widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/SliderElement.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Fairy.h"
#include "tests/model/progression/DuelFixtures.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/ShownText.h"
#include "tests/support/TestKit.h"

namespace {

// A duel of two even cooks (stats 10), each with a plain dish of one 100 g portion, prepared for a
// duel without a screen; the player does not act by itself.
struct Duel {
    // The members are built before this body runs, so the game declared first already stands when
    // the settings are written to App::State. The rival's recipe has to be in place before its
    // InitBattle, which makes that recipe the dish it cooks. The player has no such recipe here,
    // so its dish is handed over separately once the battle is prepared.
    explicit Duel(bool autoBattle = false) {
        App::State->GameSettings->AutoBattle = autoBattle;
        battle.Player = EvenCook("Player", 10);
        battle.Player->IsPlayer = true;
        battle.CPU = EvenCook("Rival", 10);
        battle.CPU->CpuBattleRecipe =
            PlainDish("Rival dish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1)});
        battle.TotalTimeMs = 120000;
        battle.Player->InitBattle({}, {}, {}, false);
        battle.CPU->InitBattle({}, {}, {}, true, &area);
        battle.Player->InitCookingDish(
            PlainDish("Player dish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1)}));
    }

    // Each step is 50 ms, so 20 steps make a second and an action of 5000 ms spans 100 of them.
    // The step counts in the tests below are chosen to land just before or just after such a
    // limit.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            battle.UpdateDuration(50);
    }

    // Declared first, so that the game is built before the area and the battle and destroyed after
    // them.
    ScopedGame game;
    // The rival's InitBattle gets this object's address, so it has to be a member that lasts as
    // long as the battle rather than a local of the constructor.
    Area area;
    CookingBattle battle;
};

// The grams in the formula are those of the whole dish: four portions of 100 g give 500 + 250 x 4
// x 400 / 100 = 4500. Times that come out too short are doubled and BattleSpeedMulti records the
// factor. The cut to 50 ms comes last: 500 / 2.562 = 195 becomes 781 after two doublings and is
// cut to 750, whereas cutting first would give 150 x 4 = 600.
TEST(CookDuelTest, StageTimesAreClampedResearchedDoubledAndCutTo50Ms) {
    struct Case {
        const char* what;
        int portions;
        double grams;
        double stat;
        double speedResearch;
        double secrets;
        double expected;
        double speedMulti;
    };
    // base = 500 + 250 x portions x grams / 100, / log10(stat + 10), clamped to 500 .. 2000, / r with
    // r = log1.005(level + secrets / 2, 1 for 0) / 2500 + 0.9.
    const Case cases[] = {
        {"one plain portion", 1, 100, 0, 0, 0, 800, 1},                     // 750 / 0.9 = 833
        {"heavy dish at the upper clamp", 4, 100, 0, 0, 0, 2200, 1},        // 4500 -> 2000 / 0.9
        {"quick cook at the lower clamp", 1, 100, 990, 0, 0, 550, 1},       // 250 -> 500 / 0.9
        {"secrets count half", 1, 100, 0, 0, 20, 650, 1},                   // r = 1.0846
        {"fast research doubles once", 1, 100, 0, 10000, 0, 900, 2},        // 457.7 x 2
        {"very fast research doubles twice", 1, 100, 990, 1e9, 0, 750, 4},  // 500 / 2.562 x 4
    };
    for (const Case& c : cases) {
        ScopedGame game;
        Cook cook;
        cook.IsCpu = true;
        // The three stats get the same value, so one expected figure serves all three stage times.
        // With 990 the divisor is log10(1000) = 3, with 0 it is log10(10) = 1.
        cook.Speed = c.stat;
        cook.Intelligence = c.stat;
        cook.Idea = c.stat;
        std::vector<std::shared_ptr<Ingredient>> portions;
        // The cast gives each portion an ingredient of its own, so a dish of four portions holds
        // four different ones.
        for (int i = 0; i < c.portions; ++i)
            portions.push_back(PlainPortion(static_cast<Ingredients>(i), c.grams, 1));
        auto dish = PlainDish("Dish", Themes::Rice, portions);
        // Research and secrets must be set before InitCookingDish, which works out the stage times
        // from them at that moment.
        dish->SpeedResearch->Level = c.speedResearch;
        dish->Secrets = c.secrets;
        cook.InitCookingDish(dish);
        EXPECT_EQ(cook.CookingDish, dish) << c.what;
        EXPECT_EQ(cook.TotalPreparetimeMs, c.expected) << c.what;
        EXPECT_EQ(cook.TotalCookingtimeMs, c.expected) << c.what;
        EXPECT_EQ(cook.TotalPresentationtimeMs, c.expected) << c.what;
        EXPECT_EQ(cook.BattleSpeedMulti, CDouble(c.speedMulti)) << c.what;
    }
}

// A stage whose time was doubled completes half as many levels, so each level has to earn twice
// the points for the cook to lose nothing. With stats of 10 the plain time is 750 / log10(20) =
// 576 ms. Research of 10000 divides it by 1.639 to 352, which is doubled once to 704 and cut to
// 700, hence the factor of 2.
TEST(CookDuelTest, EachDoublingOfTheStageTimesDoublesThePointsOfALevel) {
    // The lambda returns a value, so it can use only the EXPECT macros: a failing ASSERT returns
    // from the function without one and would not compile here.
    auto pointsOfOneLevel = [](double speedResearch) {
        ScopedGame game;
        Cook cook = *EvenCook("Cook", 10);
        cook.IsCpu = true;
        auto dish = PlainDish("Dish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1)});
        dish->SpeedResearch->Level = speedResearch;
        cook.InitCookingDish(dish);
        // The stage is set to its full time, so the single 50 ms update that follows completes one
        // level and the score holds the points of that level alone.
        cook.PreparetimeMs = cook.TotalPreparetimeMs;
        cook.UpdateDurationBattle(50, 120000, 100000);
        EXPECT_EQ(cook.PreparationLevel, CDouble(1));
        return cook.BattleScore;
    };
    const CDouble plain = pointsOfOneLevel(0);
    // Without this check two scores of 0 would satisfy the comparison below.
    EXPECT_GT(plain.Value(), 0);
    EXPECT_NEAR(pointsOfOneLevel(10000).Value(), 2 * plain.Value(), 1e-9);
}

// Outside a challenger duel the player's factor is 1 + preparation / 100, held to 2: 50 gives 1.5,
// and both 100 and 150 give 2. A CPU cook gets the full 2 there whatever its preparation. In a
// challenger duel both sides get 1.
TEST(CookDuelTest, PreparationMultipliesThePlayersPointsUpToTwice) {
    struct Case {
        bool challengerDuel;
        bool isCpu;
        double preparation;
        double expected;
    };
    const Case cases[] = {
        {false, false, 0, 1}, {false, false, 50, 1.5}, {false, false, 100, 2}, {false, false, 150, 2},
        {false, true, 0, 2},  {true, false, 100, 1},   {true, true, 0, 1},
    };
    for (const Case& c : cases) {
        ScopedGame game;
        // A challenger that is set is what makes this a challenger duel. The new game of each case
        // keeps it from reaching the next one.
        if (c.challengerDuel) App::State->CurrentChallenger = std::make_shared<Cook>();
        Cook cook;
        cook.IsCpu = c.isCpu;
        cook.Preparation = c.preparation;
        EXPECT_EQ(cook.PreparationMulti(), CDouble(c.expected))
            << c.challengerDuel << " " << c.isCpu << " " << c.preparation;
    }
}

// The rows fit 1 + floor(value x percent / 1000), held to value - 1. At 50 percent, 39 gives 1 +
// floor(1.95) = 2 and 40 gives 1 + 2 = 3. For 3 at 1000 percent the sum would be 4, but only 2 can
// go, so one level stays. A stage at 0 loses nothing rather than a negative count.
TEST(CookDuelTest, LevelsLostKeepOneLevelOfAStageThatHasOne) {
    struct Case {
        double value;
        double percent;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 50, 0}, {1, 50, 0}, {2, 50, 1}, {20, 50, 2}, {39, 50, 2}, {40, 50, 3}, {5, 100, 1}, {3, 1000, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cook::GetLevelsLost(c.value, c.percent), c.expected)
            << c.value << " at " << c.percent << " %";
}

TEST(CookDuelTest, InitBattleGivesTheAreaOwnerItsDishFromTheDuelsOwnArea) {
    ScopedGame game;
    App::State->Player->BattlesWon = 4;
    // The map's cursor shows another area than the one the duel is fought for.
    App::State->Areas->CurrentArea = std::make_shared<Area>();
    // The two areas need different indexes, 2 here and 7 for the duel, or the test could not tell
    // which of them InitBattle read.
    App::State->Areas->CurrentArea->index = 2;
    Area duelArea;
    duelArea.index = 7;
    Cook owner;
    owner.CpuBattleRecipe =
        PlainDish("Signature", Themes::Fish,
                  {PlainPortion(Ingredients::Salmon, 100, 1), PlainPortion(Ingredients::Salt, 5, 1)});
    // Leftovers of an earlier battle. The score and the level must be back at 0 afterwards, while
    // the cooldown must come through InitBattle untouched.
    owner.CPUActionCooldown = -300;
    owner.BattleScore = 12;
    owner.PreparationLevel = 3;
    owner.InitBattle({}, {}, {}, true, &duelArea);
    // This compares pointers: the owner cooks the recipe object itself, not a copy, so the
    // research and freshness set by InitBattle show on CpuBattleRecipe too.
    EXPECT_EQ(owner.CookingDish, owner.CpuBattleRecipe);
    EXPECT_EQ(owner.CpuBattleRecipe->QualityResearch->Level, CDouble(15));
    EXPECT_EQ(owner.CpuBattleRecipe->SpeedResearch->Level, CDouble(15));
    for (const auto& ingredient : *owner.CpuBattleRecipe->Ingredients) {
        EXPECT_EQ(ingredient->Fresh, CDouble(27));
        EXPECT_EQ(ingredient->Quality, CDouble(27));
    }
    EXPECT_TRUE(owner.IsCpu);
    EXPECT_EQ(owner.BattleScore, CDouble(0));
    EXPECT_EQ(owner.PreparationLevel, CDouble(0));
    EXPECT_EQ(owner.CPUActionCooldown, CDouble(-300));

    // An owner without a signature dish cooks an empty one and keeps having none.
    Cook plain;
    // InitBattle must cope with a null recipe. The cook still gets a dish, so code that reads
    // CookingDish finds an object, but that dish is not stored as its signature.
    plain.InitBattle({}, {}, {}, true, &duelArea);
    ASSERT_NE(plain.CookingDish, nullptr);
    EXPECT_EQ(plain.CookingDish->Ingredients->size(), 0u);
    EXPECT_EQ(plain.CpuBattleRecipe, nullptr);
}

// The research rises in bands. The rows fit 100 x d + 10 below 5 (4 gives 410), 200 x d from 5 (9
// gives 1800) and 500 x d from 10 to 20. Past 20 it climbs faster: 21 gives 13230, where 500 x 21
// would be 10500.
TEST(CookDuelTest, AChallengersDishIsResearchedByTheDifficulty) {
    struct Case {
        double difficulty;
        double expected;
    };
    const Case cases[] = {{0, 10}, {4, 410}, {5, 1000}, {9, 1800}, {10, 5000}, {20, 10000}, {21, 13230}};
    for (const Case& c : cases) {
        ScopedGame game;
        App::State->CurrentChallenger = std::make_shared<Cook>();
        App::State->CurrentChallengerDifficulty = c.difficulty;
        Cook challenger;
        challenger.CpuBattleRecipe =
            PlainDish("Copy", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1, 44)});
        // Secrets would count on top of the research, so InitBattle has to clear them for a
        // challenger. The ingredients' quality of 44 stays as given, unlike an area owner's, which
        // is overwritten.
        challenger.CpuBattleRecipe->Secrets = 30;
        challenger.InitBattle({}, {}, {}, true);
        EXPECT_EQ(challenger.CpuBattleRecipe->Secrets, CDouble(0)) << c.difficulty;
        EXPECT_EQ(challenger.CpuBattleRecipe->QualityResearch->Level, CDouble(c.expected)) << c.difficulty;
        EXPECT_EQ(challenger.CpuBattleRecipe->SpeedResearch->Level, CDouble(c.expected)) << c.difficulty;
        EXPECT_EQ(challenger.CpuBattleRecipe->Ingredients->front()->Quality, CDouble(44)) << c.difficulty;
    }
}

// A taunt strikes the cooking stage. It throws away the time already spent on the current level
// even when there is no level to take. A level of 10 loses one, and the time lost is then one full
// cooking time.
TEST(CookDuelTest, AnActionAgainstALevelOfOneOrNoneRemovesNothingButResetsTheTimer) {
    struct Case {
        double level;
        int32_t lost;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{10, 1}}) {
        Duel duel;
        Cook& player = *duel.battle.Player;
        Cook& rival = *duel.battle.CPU;
        rival.CPUActionCooldown = 1e9;  // the rival acts only when told to
        player.DefendTimeMs = 0;        // no defence open (a new cook's window is 1 ms until the first step)
        player.CookingLevel = c.level;
        player.CookingtimeMs = 120;
        rival.StartAction(BattleAction::Taunt);
        // Jumps to the end of the action, so that the one update below resolves it without a
        // hundred steps.
        rival.ActionTimeMs = 5000;
        rival.UpdateBattleAction(50, player);
        EXPECT_EQ(player.CookingLevel, CDouble(c.level - c.lost)) << c.level;
        EXPECT_EQ(player.CookingtimeMs, CDouble(0)) << c.level;
        EXPECT_EQ(rival.LevelsReducedWithAction, c.lost) << c.level;
        EXPECT_EQ(player.TimeLostFromActions, CDouble(c.lost * player.TotalCookingtimeMs)) << c.level;
        EXPECT_EQ(rival.CurrentAction, BattleAction::None);
        // Resolving an action sets a cooldown of 2000 ms in place of whatever was there, even the
        // 1e9 from above.
        EXPECT_EQ(rival.CPUActionCooldown, CDouble(2000));
    }
}

// The window is open for less than 500 ms. An action that resolves 8 steps (400 ms) after the
// defence is warded off, while one at exactly 10 steps (500 ms) already gets through.
TEST(CookDuelTest, ADefenceWardsOffAnActionThatResolvesWithin500Ms) {
    struct Case {
        int stepsAfterDefend;
        bool defended;
    };
    for (const Case& c : {Case{8, true}, Case{10, false}, Case{12, false}}) {
        Duel duel;
        Cook& player = *duel.battle.Player;
        Cook& rival = *duel.battle.CPU;
        // The rival has never acted: it manipulates at once, as the player has nothing prepared.
        duel.Step();
        ASSERT_EQ(rival.CurrentAction, BattleAction::Manipulate);
        // Defend so that the action resolves `stepsAfterDefend` steps of 50 ms later.
        while (rival.ActionTimeMs < CDouble(5000 - 50 * (c.stepsAfterDefend - 1)))
            duel.Step();
        // A stage at level 1 or below loses nothing in any case, which would make an undefended
        // action look like a defended one.
        ASSERT_GT(player.PreparationLevel.Value(), 1);
        player.StartAction(BattleAction::Defend);
        // For 8 steps the wait above ends at 5000 - 350 = 4650 ms. These 7 steps bring the action
        // to 5000 ms with it still running, and the next step resolves it.
        duel.Step(c.stepsAfterDefend - 1);
        ASSERT_EQ(rival.CurrentAction, BattleAction::Manipulate) << c.stepsAfterDefend;
        duel.Step();
        EXPECT_EQ(rival.CurrentAction, BattleAction::None) << c.stepsAfterDefend;
        EXPECT_EQ(rival.LevelsReducedWithAction, c.defended ? 0 : 1) << c.stepsAfterDefend;
        EXPECT_EQ(player.TimeLostFromActions > CDouble(0), !c.defended) << c.stepsAfterDefend;
    }
}

// Both cooks act once against each other, so the rival serves as the control: it loses a level in
// both passes. The pass with the locked fairy shows that owning one is not enough, it has to be
// unlocked.
TEST(CookDuelTest, ADefenderFairyWardsOffEveryActionAgainstThePlayerOnly) {
    for (bool unlocked : {true, false}) {
        Duel duel;
        auto fairy = std::make_shared<Fairy>();
        fairy->Skill1 = FairySkill::Defender;
        fairy->IsUnlocked = unlocked;
        App::State->Fairies = {fairy};
        Cook& player = *duel.battle.Player;
        Cook& rival = *duel.battle.CPU;
        player.PreparationLevel = 10;
        rival.PreparationLevel = 10;
        // A new cook starts with an open defence, so both windows are closed here and only the
        // fairy can ward anything off.
        player.DefendTimeMs = 0;
        rival.DefendTimeMs = 0;
        // The tuples hold pointers, so the actions change the cooks of the duel and not copies.
        for (auto [actor, target] : {std::tuple{&rival, &player}, std::tuple{&player, &rival}}) {
            actor->StartAction(BattleAction::Manipulate);
            actor->ActionTimeMs = 5000;
            actor->UpdateBattleAction(50, *target);
        }
        EXPECT_EQ(player.PreparationLevel, CDouble(unlocked ? 10 : 9));
        EXPECT_EQ(rival.PreparationLevel, CDouble(9));
    }
}

TEST(CookDuelTest, ScoreAnimationSeesEveryGainOfItsSide) {
    Duel duel(true);
    std::vector<std::tuple<double, bool, bool>> shown;
    for (const auto& cook : {duel.battle.Player, duel.battle.CPU}) {
        // The callback goes on both cooks and notes the side it was told, so points reported for
        // the wrong side would upset both sums.
        cook->ScoreAnimation = [&shown](CDouble points, bool forPlayer, bool negative) {
            shown.emplace_back(points.Value(), forPlayer, negative);
        };
    }
    duel.Step(100);
    double playerPoints = 0;
    double rivalPoints = 0;
    for (const auto& [points, forPlayer, negative] : shown) {
        EXPECT_FALSE(negative);
        (forPlayer ? playerPoints : rivalPoints) += points;
    }
    EXPECT_GT(playerPoints, 0);
    // The shown gains have to add up to the score: a gain that was skipped or reported twice would
    // make the two differ. The tolerance covers the rounding of many small additions.
    EXPECT_NEAR(playerPoints, duel.battle.Player->BattleScore.Value(), 1e-9);
    EXPECT_NEAR(rivalPoints, duel.battle.CPU->BattleScore.Value(), 1e-9);
}

// The battle screen's widgets for both sides, as its scene names them.
struct DuelWidgets {
    // The cooks find their widgets by node name below the area they are given, so the names and
    // the nesting have to match what InitBattle looks up. Entry 0 of the action areas is used for
    // the player and entry 1 for the rival.
    DuelWidgets() {
        for (const char* side : {"ActionArea", "ActionAreaCPU"}) {
            NodeRef area = Node::Create(side);
            NodeRef slider = Node::Create("SliderAction", area);
            slider->Add<Slider>();
            Node::Create("TextProgress", slider)->Add<Text>();
            Node::Create("TextName", slider)->Add<Text>();
            Node::Create("ActionResult", area)->Add<Text>();
            actionAreas.push_back(area);
        }
        buttonArea = Node::Create("ButtonArea");
        defendArea = Node::Create("AreaDefend");
        NodeRef slider = Node::Create("SliderDefend", defendArea);
        slider->Add<Slider>();
        Node::Create("TextProgress", slider)->Add<Text>();
        Node::Create("BtnDefend", defendArea)->Add<Button>();
    }

    // The node must exist and carry a Text, as neither lookup is checked.
    std::string TextOf(NodeRef root, const std::string& name) {
        return root->Find(name)->Get<Text>()->GetText();
    }
    bool Shown(NodeRef root, const std::string& name) { return root->Find(name)->ActiveSelf(); }

    // Declared before the nodes and so built before the constructor creates any of them.
    TestKit kit;
    std::vector<NodeRef> actionAreas;
    NodeRef buttonArea;
    NodeRef defendArea;
};

TEST(CookDuelTest, TheBoundWidgetsFollowActionsAndDefence) {
    // The widgets come before the duel, so at the end of the test the cooks bound to them are
    // destroyed first.
    DuelWidgets w;
    Duel duel;
    Cook& player = *duel.battle.Player;
    Cook& rival = *duel.battle.CPU;
    // The duel was first prepared without a screen. This second call binds the nodes, and the dish
    // is set again after it, in the same order as in the fixture.
    player.InitBattle(w.actionAreas[0], w.buttonArea, w.defendArea, false);
    rival.InitBattle(w.actionAreas[1], {}, {}, true, &duel.area);
    player.InitCookingDish(PlainDish("Player dish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1)}));
    EXPECT_FALSE(w.actionAreas[0]->ActiveSelf());
    // Fewer updates: the percent texts are hidden.
    EXPECT_FALSE(w.Shown(w.actionAreas[0], "TextProgress"));
    EXPECT_FALSE(w.Shown(w.defendArea, "TextProgress"));

    player.StartAction(BattleAction::Taunt);
    EXPECT_FALSE(w.buttonArea->ActiveSelf());
    EXPECT_TRUE(w.actionAreas[0]->ActiveSelf());
    EXPECT_EQ(w.TextOf(w.actionAreas[0], "TextName"), "Taunting...");
    rival.BattleFinished = true;  // handed in before it was ever stepped, so no defence is open
    rival.DefendTimeMs = 0;
    // A hundred steps bring the action to 5000 ms and the next one resolves it. The rival has no
    // cooking level to lose, so the taunt fails.
    duel.Step(101);
    EXPECT_EQ(w.TextOf(w.actionAreas[0], "ActionResult"), "Failed to taunt Rival...");
    EXPECT_TRUE(w.buttonArea->ActiveSelf());
    EXPECT_FALSE(w.Shown(w.actionAreas[0], "SliderAction"));

    // The defend window shows for 500 ms; the button comes back 1500 ms after the defence started.
    player.StartAction(BattleAction::Defend);
    duel.Step();
    EXPECT_TRUE(w.Shown(w.defendArea, "SliderDefend"));
    EXPECT_FALSE(w.Shown(w.defendArea, "BtnDefend"));
    // One step has used 50 of the 500 ms, so the slider stands at 1 - 50 / 500 = 0.9: it shows the
    // time left, not the time gone.
    EXPECT_FLOAT_EQ(w.defendArea->Find("SliderDefend")->Get<Slider>()->Value(), 0.9f);
    // Now 550 ms after the start, the window is closed but the button is still held back, so the
    // player cannot defend without a pause.
    duel.Step(10);
    EXPECT_FALSE(w.Shown(w.defendArea, "SliderDefend"));
    EXPECT_FALSE(w.Shown(w.defendArea, "BtnDefend"));
    // With 31 steps in all, 1550 ms have passed, just beyond the 1500 ms wait.
    duel.Step(20);
    EXPECT_TRUE(w.Shown(w.defendArea, "BtnDefend"));
}

// The result of an action names the other cook as the cook's record holds the name, the player's typed
// one included: it shows as it stands in the result's rich text.
TEST(CookDuelTest, AnActionsResultShowsTheOtherCooksNameAsTyped) {
    DuelWidgets w;
    Duel duel;
    Cook& player = *duel.battle.Player;
    Cook& rival = *duel.battle.CPU;
    // Both names carry markup that would vanish from the shown text if it were read as tags.
    player.SetName("<size=300>Ann");
    rival.SetName("<b>Rex");
    player.InitBattle(w.actionAreas[0], w.buttonArea, w.defendArea, false);
    rival.InitBattle(w.actionAreas[1], {}, {}, true, &duel.area);
    player.InitCookingDish(PlainDish("Player dish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1)}));
    auto result = [&](size_t side) {
        return ShownPlain(*w.actionAreas[side]->Find("ActionResult")->Get<Text>());
    };

    player.StartAction(BattleAction::Taunt);
    rival.BattleFinished = true;
    rival.DefendTimeMs = 0;
    duel.Step(101);
    EXPECT_EQ(result(0), "Failed to taunt <b>Rex...");

    // The roles swap: the rival is back in the battle, and the player is now the one handed in
    // with no defence open.
    rival.BattleFinished = false;
    rival.StartAction(BattleAction::Taunt);
    player.BattleFinished = true;
    player.DefendTimeMs = 0;
    duel.Step(101);
    EXPECT_EQ(result(1), "Failed to taunt <size=300>Ann...");
}

}  // namespace
