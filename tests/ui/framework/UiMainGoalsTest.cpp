// The tutorial goal box, the light fairy and the titles over the real main scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairyType.h"
#include "model/progression/Goal.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/SceneReader.h"

using namespace scene_reader;

namespace {

// Both paths are prefixes that the tests extend with child names such as /BtnShowGoal. Advice lies
// below Box in the tree, so the panel can be closed while the box itself stays visible.
const std::string Box = "Canvas/TutorialFairy";
const std::string Advice = "Canvas/TutorialFairy/Background";

// A game in the tutorial whose goals before `first` are paid.
std::shared_ptr<GameState> InTheTutorial(Goals first) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    // A finished tutorial hides the box for good, so this flag has to be cleared before any goal
    // can be shown.
    state->Tutorial->AllGoalsReached = false;
    // Goals are written in both directions: those at or after `first` are set back to unpaid. The
    // comparison uses the numeric order of the enum, so it holds only while Goals is declared in
    // the order in which the box shows the goals. With Goals::Explore nothing is paid and the box
    // starts at the first goal.
    for (const std::shared_ptr<Goal>& goal : state->Tutorial->Goals)
        goal->Reached = static_cast<int>(goal->Type) < static_cast<int>(first);
    return state;
}

// The colour is how the box tells whether the goal could be paid now: green when its condition is
// met, white when it is not.
Color LabelColour(const MainScene& s) {
    return s.kit.Get<Text>(Box + "/BtnShowGoal/Text")->GetColor();
}

}  // namespace

// Walks three goals through one open screen. Nothing rebuilds the tab bar between the rows, so
// each payment must move the box on by itself: the next turn of the loop reads the next goal's
// name from the same label.
TEST(TutorialGoals, TheBoxShowsTheFirstUnpaidGoalAndPaysItsRewardsOneAfterTheOther) {
    // The first area is owned: the first two goals are met, the third (a fourth recipe) is not. Its
    // restaurant sells nothing, so the money changes by the rewards alone.
    std::shared_ptr<GameState> state = InTheTutorial(Goals::Explore);
    state->Areas->AllAreas.front()->Restaurant->Menu.clear();
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    // The start keeps a cover over the screen for about a second and then opens the Train tab; 1.1
    // seconds takes the test past both.
    s.kit.RunFor(1.1);
    ASSERT_TRUE(s.Active(Box));
    EXPECT_FALSE(s.Active(Advice)) << "closed until the player asks";

    // A row whose goal is not met when its turn comes expects no money, no "Yay" and a refusing
    // toast.
    struct Step {
        const char* name;
        bool met;
        int reward;  // money
        const char* toast;
    };
    const Step steps[] = {
        {"Explore", true, 100, "You received $ 100!"},
        {"First Restaurant", true, 500, "You received $ 500!"},
        {"Make Dish", false, 0, "The goal is not reached yet..."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), step.name);
        EXPECT_EQ(LabelColour(s), step.met ? Color::Green() : Color::White());
        ASSERT_TRUE(Click(s, Box + "/BtnShowGoal"));
        ASSERT_TRUE(s.Active(Advice));
        // The row's position is also the goal's position in the tutorial's list: &step - steps is
        // 0 for Explore and 2 for Make Dish. The rows must therefore follow that list from its
        // start, and the loop must take them by reference, since a copy would have an unrelated
        // address.
        const std::shared_ptr<Goal> goal = App::State->Tutorial->Goals[static_cast<size_t>(&step - steps)];
        EXPECT_EQ(TextAt(s, Advice + "/InfoText"), goal->Description());

        // The "Yay" of the row before would still be up here, and the third row expects none, so
        // it is hidden before each click.
        s.Find("Canvas/Yay")->SetActive(false);
        // Read right before the click, so that the difference is this row's reward alone: 100,
        // then 500, then nothing.
        const CDouble money = App::State->Money;
        ASSERT_TRUE(Click(s, Advice + "/BtnGetReward"));
        EXPECT_EQ(goal->Reached, step.met);
        EXPECT_EQ(App::State->Money, money + CDouble(step.reward));
        EXPECT_EQ(s.Active("Canvas/Yay"), step.met);
        // The click only posts the toast; a frame of the screen has to run before its text can be
        // read from the scene.
        s.kit.Frame();
        EXPECT_EQ(Toast(s), step.toast);
    }
    // The box stays on the unpaid goal; "Yay" goes after five seconds.
    EXPECT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Make Dish");
    s.Find("Canvas/Yay")->SetActive(true);
    // The timer is set back together with showing the "Yay", so the five seconds count from here
    // and not from the last payment. After 4.5 seconds it must still be up, after 5.5 it must be
    // gone.
    UiMain::TimeYayText = 0;
    s.kit.RunFor(4.5);
    EXPECT_TRUE(s.Active("Canvas/Yay"));
    s.kit.RunFor(1);
    EXPECT_FALSE(s.Active("Canvas/Yay"));
    ASSERT_TRUE(Click(s, Advice + "/BtnBack"));
    EXPECT_FALSE(s.Active(Advice));
}

// Each rebuild of the tab bar shows the first unpaid goal again: the box follows the goal's state while
// it stays the same goal, and a game loaded under the screen brings goals of its own, which the box's
// buttons then act on.
TEST(TutorialGoals, TheBoxFollowsTheShownGoalAndTheGoalsOfAGameLoadedUnderIt) {
    std::shared_ptr<GameState> state = InTheTutorial(Goals::MakeDish);
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Make Dish");
    // The goal needs more than three recipes. A game that began with four would meet it at once,
    // and the white label expected next would be wrong.
    ASSERT_LE(state->Recipes.size(), 3u);
    EXPECT_EQ(LabelColour(s), Color::White());

    // The fourth recipe meets the goal: the next rebuild colours it.
    while (state->Recipes.size() <= 3)
        state->Recipes.push_back(std::make_shared<Recipe>(*state->Recipes.front()));
    // The rebuild judges the same goal again: four recipes are more than three, so the label turns
    // from white to green while its text stays.
    s.Main()->Init();
    EXPECT_EQ(LabelColour(s), Color::Green());

    // Another game, at the same goal and with its own goal records, loaded under the screen.
    std::shared_ptr<GameState> loaded = InTheTutorial(Goals::MakeDish);
    // The second game gets its fourth recipe as well, so that its goal can be paid. Both games now
    // stand at a payable Make Dish, and only their goal records tell which of them the button
    // acted on.
    while (loaded->Recipes.size() <= 3)
        loaded->Recipes.push_back(std::make_shared<Recipe>(*loaded->Recipes.front()));
    // Only the global game is swapped; the screen and its widgets stay the same. The rebuild has
    // to come before the clicks, because that is when the box takes up the goal of the new game.
    App::State = loaded;
    s.Main()->Init();
    ASSERT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Make Dish");
    ASSERT_TRUE(Click(s, Box + "/BtnShowGoal"));
    ASSERT_TRUE(Click(s, Advice + "/BtnGetReward"));
    // Looks the goal up by type and not by position; a game without such a goal gives a null
    // pointer.
    const auto goalOf = [](const GameState& game) {
        for (const std::shared_ptr<Goal>& goal : game.Tutorial->Goals) {
            if (goal->Type == Goals::MakeDish) return goal;
        }
        return std::shared_ptr<Goal>();
    };
    // Both results must be non-null before they are dereferenced below. The replaced game is still
    // alive at this point because the local `state` holds it.
    ASSERT_TRUE(goalOf(*loaded) && goalOf(*state));
    EXPECT_TRUE(goalOf(*loaded)->Reached) << "the loaded game's goal is paid";
    EXPECT_FALSE(goalOf(*state)->Reached) << "not the goal of the game that was replaced";
    EXPECT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Add Dish") << "the box moves on to the next goal";
}

// Two gifts meet in one click: the goal's own reward and the medals handed back for finishing the
// tutorial.
TEST(TutorialGoals, TheLastGoalFinishesTheTutorialAndGivesTheTwelveMedalsBack) {
    std::shared_ptr<GameState> state = InTheTutorial(Goals::Upgrade);
    state->Upgrades->Income = 125;
    // Small starting counts let each gain be read off: 4 medals and 12 back make 16, and 1 draw
    // and 3 from the goal make 4.
    state->Upgrades->CookingMedals = 4;
    state->Upgrades->LuckyDraws = 1;
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Upgrade");
    ASSERT_TRUE(Click(s, Box + "/BtnShowGoal"));
    ASSERT_TRUE(Click(s, Advice + "/BtnGetReward"));

    EXPECT_EQ(DialogHeader(s), "Congratulation!");
    EXPECT_EQ(
        DialogMessage(s),
        "You finished the tutorial.\nYour next big goal should be to reach, and beat area 30. This will "
        "unlock challenges and the hard mode.\n\nIf you feel lost and don't know what do do, you can "
        "always ask in the chat, visit the Wiki or the Discord channel (look at the info tab for "
        "links)\nYou also received the 12 cooking medals you just used back!");
    EXPECT_FALSE(s.Active(Dialog + "/Buttons/BtnCancel")) << "a message with one button";
    EXPECT_TRUE(App::State->Tutorial->AllGoalsReached);
    EXPECT_EQ(App::State->Upgrades->CookingMedals, CDouble(16));
    EXPECT_EQ(App::State->Upgrades->LuckyDraws, CDouble(4)) << "the goal's own reward";
    EXPECT_FALSE(s.Active(Box));
    EXPECT_TRUE(s.Active("Canvas/Yay"));
    s.Main()->Init();
    EXPECT_FALSE(s.Active(Box)) << "for good";
    // During the tutorial these tabs depend on single goals or counts. The finished flag alone is
    // enough to show them, so they must be there after this rebuild.
    for (const char* tab : {"BtnRecipes", "BtnPupil", "BtnUpgrades", "BtnStats"})
        EXPECT_TRUE(s.Active("Canvas/AreaTabs/" + std::string(tab))) << tab;
}

// The last goal is paid from the shop, where its upgrade was bought: the shop's medals and the "Yay"
// that covers the Info tab's button must not wait for another tab or scene.
TEST(TutorialGoals, AfterTheLastGoalTheShopShowsTheMedalsBackAndTheYayGoesAfterFiveSeconds) {
    std::shared_ptr<GameState> state = InTheTutorial(Goals::Upgrade);
    state->Upgrades->Income = 125;
    state->Upgrades->CookingMedals = 4;
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_TRUE(Click(s, "Canvas/AreaTabs/BtnUpgrades"));
    // Reading the balance while the shop is open, before the payment, makes the 16 below proof
    // that the open shop was redrawn and not just built with the new count.
    ASSERT_EQ(TextAt(s, "Canvas/UpgradesArea/CurrencyValue"), "4");
    ASSERT_TRUE(Click(s, Box + "/BtnShowGoal"));
    ASSERT_TRUE(Click(s, Advice + "/BtnGetReward"));
    // The message about the finished tutorial is open now and is answered first; the frame after
    // it lets the shop show the new balance.
    ASSERT_TRUE(DialogOk(s));
    s.kit.Frame();
    EXPECT_EQ(TextAt(s, "Canvas/UpgradesArea/CurrencyValue"), "16");

    EXPECT_TRUE(s.Active("Canvas/Yay"));
    // The two runs enclose the limit: 4.8 seconds are short of five, and 5.2 are past it.
    s.kit.RunFor(4.8);
    EXPECT_TRUE(s.Active("Canvas/Yay")) << "for five seconds";
    s.kit.RunFor(0.4);
    EXPECT_FALSE(s.Active("Canvas/Yay"));
}

// This goal pays in three ways at once: money, a fairy with its own dialog, and a switch to
// another tab.
TEST(TutorialGoals, TheRetirementGoalUnlocksTheLightFairyAndShowsTheMagicTab) {
    std::shared_ptr<GameState> state = InTheTutorial(Goals::Retirement);
    // With every fairy locked beforehand, one that is unlocked afterwards can only come from this
    // reward.
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies)
        fairy->IsUnlocked = false;
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Retirement");
    const CDouble money = App::State->Money;
    ASSERT_TRUE(Click(s, Box + "/BtnShowGoal"));
    ASSERT_TRUE(Click(s, Advice + "/BtnGetReward"));

    EXPECT_EQ(App::State->Money, money + CDouble(5000));
    // The count adds to the check by type in the loop: a list without any light fairy would pass
    // that check row by row, but would leave the count at 0.
    int unlocked = 0;
    for (const std::shared_ptr<Fairy>& fairy : App::State->Fairies) {
        unlocked += fairy->IsUnlocked ? 1 : 0;
        EXPECT_EQ(fairy->IsUnlocked, fairy->Type == FairyType::Light) << fairy->Name;
    }
    EXPECT_EQ(unlocked, 1);
    ASSERT_TRUE(s.Active("Canvas/DialogFairyUnlock"));
    EXPECT_EQ(TextAt(s, "Canvas/DialogFairyUnlock/Header/Text"), "Magic");
    // rfind with position 0 can match only at the very start, so 0 means that the text begins with
    // this passage; any other text gives npos. What follows the passage is left unchecked.
    EXPECT_EQ(
        TextAt(s, "Canvas/DialogFairyUnlock/InfoText")
            .rfind("You unlocked the light fairy! Fairies are cute and have skills to boost some parts "
                   "of the game.\nThe light fairy increases all the stats your pupil will receive. You can "
                   "also get other fairies or magical creatures to boost some parts of the game with "
                   "tokens. You can get tokens from fairy dust",
                   0),
        0u);
    // The payment itself brings up the Magic tab; nothing in the tab bar has been clicked.
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Magic);
    EXPECT_TRUE(s.Active("Canvas/MagicArea"));
    EXPECT_EQ(TextAt(s, Box + "/BtnShowGoal/Text"), "Feed") << "the next goal";
    ASSERT_TRUE(Click(s, "Canvas/DialogFairyUnlock/BtnOk"));
    EXPECT_FALSE(s.Active("Canvas/DialogFairyUnlock"));
}

namespace {

// A new game that has earned no title yet.
std::shared_ptr<GameState> NoTitleEarned() {
    // Built from a bare GameState, so nothing that GameWithEveryTab prepares can count towards a
    // title.
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Male, "Tester", std::make_shared<Avatar>());
    state->Init();
    state->Statistic->SecretsGainedTotal = 0;
    state->SetSecrets();
    return state;
}

// Whole base levels summing to `total`, none of the trainings running.
void SetTotalStats(GameState& state, int total) {
    // The split expects seven trainings. Integer division drops a remainder, which the first
    // training takes: for 25001 each gets 3571, and the first gets 25001 - 6 * 3571 = 3575, so the
    // sum is exact.
    const int each = total / 7;
    for (const std::shared_ptr<Training>& training : state.PlayerTrainings) {
        training->IsActive = false;
        training->BaseLevel = each;
    }
    state.PlayerTrainings.front()->BaseLevel = total - 6 * each;
    // Carries the new levels over to the player; the title tests read the total from there and not
    // from the trainings.
    state.UpdatePlayerValues();
}

}  // namespace

// Every row checks one fresh game twice: first on the side of the threshold that must grant
// nothing, then on the side that must grant the title.
TEST(Titles, EachTitleIsGrantedOnceItsThresholdIsPassed) {
    // Both setters run on the same game, one after the other, so atThreshold starts from what
    // justBelow left and needs to change only the value in question.
    struct Case {
        const char* name;
        Title title;
        std::function<void(GameState&)> justBelow;
        std::function<void(GameState&)> atThreshold;
        const char* shown;
    };
    // The level is captured by value because the setter is called long after this function has
    // returned; a reference to the parameter would dangle.
    auto research = [](double levels) {
        return [levels](GameState& state) { state.Recipes.front()->QualityResearch->Level = levels; };
    };
    // Both fields are set each time. In the locked row the evolution is 2 before and after, so the
    // lock is the only difference between no title and a title.
    auto evolvedFairy = [](bool unlocked, double evolution) {
        return [unlocked, evolution](GameState& state) {
            state.Fairies.front()->IsUnlocked = unlocked;
            state.Fairies.front()->Evolution = evolution;
        };
    };
    // The limits are of two kinds. Research levels and evolutions count when they reach the limit,
    // so 1000 and 2 are enough; fame, time played, money, total stats and experience must exceed
    // it, so 1000000 fame earns nothing and 1000001 does.
    const Case cases[] = {
        {"the first area owned", Title::RestaurantOwner, [](GameState&) {},
         [](GameState& state) { state.Areas->AllAreas.front()->IsPlayerProperty = true; },
         "Restaurant Owner"},
        {"1000 research levels, not 999", Title::Researcher, research(999), research(1000), "Researcher"},
        {"fame above a million", Title::FamousCook, [](GameState& state) { state.Player->Fame = 1000000; },
         [](GameState& state) { state.Player->Fame = 1000001; }, "Famous Cook"},
        {"more than 30 days played", Title::PatientCook,
         [](GameState& state) { state.Statistic->TimePlayed = 30 * Conv::OneDayMs; },
         [](GameState& state) { state.Statistic->TimePlayed = 30 * Conv::OneDayMs + 1; }, "Patient Cook"},
        {"money above 100 million", Title::RichCook, [](GameState& state) { state.Money = 100000000; },
         [](GameState& state) { state.Money = 100000001; }, "Rich Cook"},
        {"total stats above 25000", Title::PowerfulCook,
         [](GameState& state) { SetTotalStats(state, 25000); },
         [](GameState& state) { SetTotalStats(state, 25001); }, "Powerful Cook"},
        {"experience above 10000", Title::WiseCook,
         [](GameState& state) { state.Player->Experience = 10000; },
         [](GameState& state) { state.Player->Experience = 10001; }, "Wise Cook"},
        {"an unlocked fairy evolved twice", Title::FairyLover, evolvedFairy(true, 1), evolvedFairy(true, 2),
         "Fairy Lover"},
        {"a locked fairy does not count", Title::FairyLover, evolvedFairy(false, 2), evolvedFairy(true, 2),
         "Fairy Lover"},
    };
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = NoTitleEarned();
        // One scene serves all the rows: the title check reads the global game, so putting a new
        // game there is enough to start each row without titles.
        App::State = state;
        c.justBelow(*state);
        // These two totals are sums over several records. If a new game brought levels of its own,
        // the value would not be just below the limit, and the missing title would prove nothing.
        if (c.title == Title::Researcher) {
            ASSERT_EQ(state->TotalResearchLevels(), CDouble(999));
        }
        if (c.title == Title::PowerfulCook) {
            ASSERT_EQ(state->Player->TotalStats(), CDouble(25000));
        }
        // Called directly, since the screen's own check comes only every 20 seconds.
        s.Main()->CheckTitles();
        s.kit.Frame();
        EXPECT_FALSE(state->HasTitle(c.title));

        c.atThreshold(*state);
        s.Main()->CheckTitles();
        s.kit.Frame();
        EXPECT_TRUE(state->HasTitle(c.title));
        EXPECT_EQ(Toast(s), "Congratulations\nYou received the title '" + std::string(c.shown) +
                                "'.\n\nYou can set your title in the Stats page.");
        // Held titles are not granted again.
        const size_t held = state->AvailableTitles.size();
        s.Main()->CheckTitles();
        EXPECT_EQ(state->AvailableTitles.size(), held);
    }
}

// Each granted title posts a toast, and a later toast replaces one that has not been shown yet.
// The player therefore reads only about the second title, although both are held.
TEST(Titles, TwoTitlesInOneTwentySecondCheckAreBothAddedAndTheSecondToastStays) {
    std::shared_ptr<GameState> state = NoTitleEarned();
    state->Money = 200000000;
    // 28000 gives each of the seven trainings 4000 and passes the limit of 25000, just as the
    // money passes its limit of 100 million. Both titles are due before the first timed check.
    SetTotalStats(*state, 28000);
    MainScene s(state);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(19.5);
    EXPECT_FALSE(App::State->HasTitle(Title::RichCook)) << "checked every 20 s";
    s.kit.RunFor(1);
    EXPECT_TRUE(App::State->HasTitle(Title::RichCook));
    EXPECT_TRUE(App::State->HasTitle(Title::PowerfulCook));
    EXPECT_EQ(Toast(s),
              "Congratulations\nYou received the title 'Powerful Cook'.\n\nYou can set your title in the "
              "Stats page.");
}
