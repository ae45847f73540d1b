// The achievements, weekly quest, new-ingredient and patch-notes dialogs over the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/services/Config.h"
#include "model/cooking/Ingredient.h"
#include "model/progression/Achievement.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeLauncher.h"
#include "tests/ui/framework/SceneReader.h"
#include "ui/screens/cook/AreaUpgrades.h"

using namespace scene_reader;

namespace {

const std::string AchievementsPanel = "Canvas/DialogAchievements";
const std::string Quest = "Canvas/DialogQuest";

// The picture an image shows: its sprite's name, or the name of the missing picture drawn as a tile.
std::string PictureOf(const NodeRef& node) {
    // A null node gives a null image, so a missing node and a node without an Image both read "<no
    // image>" and fail a comparison instead of crashing. Otherwise the two names are joined: a
    // loaded sprite reads as its plain path only while MissingSprite is empty.
    Ref<Image> image = node ? node->Get<Image>() : Ref<Image>();
    return image ? image->SpriteName() + image->MissingSprite() : "<no image>";
}
// A path without a button counts as not selected, so a true result also proves that the button
// exists.
bool Selected(const MainScene& s, const std::string& path) {
    Ref<Button> button = s.kit.Get<Button>(path);
    return button && PictureOf(button->GetNode()) == "Images/Ui/main_tab_selected";
}
// A missing node or Image counts as a tile too, so expecting false here also proves that there is
// an image to look at.
bool IsTile(const NodeRef& node) {
    Ref<Image> image = node ? node->Get<Image>() : Ref<Image>();
    return !image || !image->MissingSprite().empty();
}

// The main scene on a game with every tab, past the start.
struct Dialogs {
    MainScene s;
    // AreaUpgrades::Type is static and outlives a scene; the reward test below leaves it on
    // Consumable. The callback puts it back to Permanent, so the tests don't depend on their
    // order.
    explicit Dialogs(std::shared_ptr<GameState> state = GameWithEveryTab())
        : s(std::move(state), [] { AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Permanent; }) {
        s.kit.RunFor(1.1);
    }
};

// The weekly counters, each at `counter` times its needed value.
void SetWeekly(Statistics& statistic, double share) {
    // Only the counters are written, never the needs. A share of 1 makes each counter equal its
    // need, the smallest value that passes a >= check.
    statistic.WeeklyRetires = statistic.WeeklyRetiresNeeded * CDouble(share);
    statistic.WeeklyResearchLevels = statistic.WeeklyResearchLevelsNeeded * CDouble(share);
    statistic.WeeklyStats = statistic.WeeklyStatsNeeded * CDouble(share);
    statistic.WeeklySoldDishes = statistic.WeeklySoldDishesNeeded * CDouble(share);
    statistic.WeeklyWonDuels = statistic.WeeklyWonDuelsNeeded * CDouble(share);
    statistic.WeeklyFairyFeeds = statistic.WeeklyFairyFeedsNeeded * CDouble(share);
}

}  // namespace

TEST(AchievementsDialog, EveryTierIsAPictureReachedOnesFirstWithWhatTheNextTierAsks) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    std::shared_ptr<Achievement> pupils = Achievement::CreateAchievement(Achievements::Pupils, 3);
    pupils->TierReached = 1;
    // TierReached is set before Init, the same order the loop further down uses to get the
    // Description for a given tier.
    pupils->Init();
    state->Achievements = {pupils};
    Dialogs d(state);
    GameState& game = *App::State;
    // These totals are set directly on the running game and are independent of the one achievement
    // in its list. The expected texts follow from them: 7 of 100, and a multiplier of 1.07 shown
    // as a 7 % boost.
    game.ReachedAchievements = 7;
    game.TotalAchievements = 100;
    game.AchievementMulti = 1.07;
    ASSERT_TRUE(Click(d.s, "Canvas/Hud/BtnAchievements"));
    ASSERT_TRUE(d.s.Active(AchievementsPanel));

    EXPECT_EQ(TextAt(d.s, AchievementsPanel + "/TextReached"), "7 / 100     >     7 % boost");
    EXPECT_EQ(
        TooltipAt(d.s, AchievementsPanel + "/TextReached"),
        "Achievements reached | You reached 7 out of a total of 100 achievements. \nYour training speed, "
        "research speed and amount of fairy dust you get from the fairy back is increased by 7 %.");
    std::vector<NodeRef> tiers = d.s.Find(AchievementsPanel + "/AreaImages")->Children();
    ASSERT_EQ(tiers.size(), 3u);
    // With TierReached at 1, only index 0 has the reached picture; indexes 1 and 2 keep the plain
    // one.
    EXPECT_EQ(PictureOf(tiers[0]->Find("Image")), "Images/Ui/ach_pupils_reached");
    EXPECT_EQ(PictureOf(tiers[1]->Find("Image")), "Images/Ui/ach_pupils");
    EXPECT_EQ(PictureOf(tiers[2]->Find("Image")), "Images/Ui/ach_pupils");
    // Each tier's tooltip tells what reaching it asks: the first, what the second tier's does not.
    std::vector<std::string> asks;
    // The picture at index i must ask for what an achievement with i tiers already reached asks
    // for next. A fresh Achievement is built for each index, so the expected text doesn't come
    // from the one on display.
    for (int tier = 0; tier < 3; ++tier) {
        Achievement next;
        next.Type = Achievements::Pupils;
        next.TierReached = tier;
        next.Init();
        asks.push_back(next.Description);
        EXPECT_EQ(TooltipOf(tiers[static_cast<size_t>(tier)]->Find("Image")), "Pupils | " + next.Description);
    }
    // Without this, a Description that ignored TierReached would pass the loop above with the same
    // text on every tier.
    EXPECT_NE(asks[0], asks[1]);
    EXPECT_EQ(pupils->TierReached, CDouble(1)) << "looking changes nothing";

    ASSERT_TRUE(Click(d.s, AchievementsPanel + "/BtnBack"));
    EXPECT_FALSE(d.s.Active(AchievementsPanel));
}

TEST(AchievementsDialog, AllThirteenAchievementsShowTheirHundredTiersAsPicturesAndReopeningDrawsThemOnce) {
    Dialogs d;
    // The dialog is shown a second time without being closed. If showing it added pictures to the
    // old ones, the second round would count 200 children instead of 100.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        d.s.Main()->ShowAchievementsDialog();
        d.s.kit.Frame();
        std::vector<NodeRef> tiers = d.s.Find(AchievementsPanel + "/AreaImages")->Children();
        EXPECT_EQ(tiers.size(), 100u);
        Rect frame = d.s.kit.engine.ScreenRect(*d.s.Find(AchievementsPanel + "/Frame"));
        for (const NodeRef& tier : tiers) {
            EXPECT_FALSE(IsTile(tier->Find("Image"))) << PictureOf(tier->Find("Image"));
            Rect place = d.s.kit.engine.ScreenRect(*tier);
            // The intersection equals the tier's own rectangle only when no part of it sticks out
            // of the frame.
            EXPECT_TRUE(frame.Intersect(place) == place) << "inside the frame";
        }
    }
}

TEST(WeeklyQuest, TheCountersShowGreenOnceMetAndTheRewardWaitsForAllOfThem) {
    Dialogs d;
    Statistics& statistic = *App::State->Statistic;
    SetWeekly(statistic, 1);
    // One win short, so exactly one of the six counters is unmet: its row must be white and the
    // reward must be refused.
    statistic.WeeklyWonDuels = statistic.WeeklyWonDuelsNeeded - CDouble(1);
    App::State->Upgrades->TimeLeftForWeekly = 2 * Conv::OneDayMs;
    // A copy taken before the refused click, to show afterwards that no medals were paid out.
    const CDouble medals = App::State->Upgrades->CookingMedals;
    ASSERT_TRUE(Click(d.s, "Canvas/Hud/BtnQuest"));
    ASSERT_TRUE(d.s.Active(Quest));

    struct Row {
        const char* value;
        CDouble counter;
        CDouble needed;
    };
    // The rows hold copies of the counters as they stand now, so the loop has to run before
    // WeeklySoldDishes is changed below.
    const Row rows[] = {
        {"RetireValue", statistic.WeeklyRetires, statistic.WeeklyRetiresNeeded},
        {"ResearchValue", statistic.WeeklyResearchLevels, statistic.WeeklyResearchLevelsNeeded},
        {"StatsValue", statistic.WeeklyStats, statistic.WeeklyStatsNeeded},
        {"DishesValue", statistic.WeeklySoldDishes, statistic.WeeklySoldDishesNeeded},
        {"DuelsValue", statistic.WeeklyWonDuels, statistic.WeeklyWonDuelsNeeded},
        {"FairiesValue", statistic.WeeklyFairyFeeds, statistic.WeeklyFairyFeedsNeeded},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string path = Quest + "/" + row.value;
        EXPECT_EQ(TextAt(d.s, path), row.counter.GuiText() + " / " + row.needed.GuiText());
        // Five rows sit exactly on their need and must be green, which tests the equal case; the
        // duels row is one below and stays white.
        EXPECT_EQ(d.s.kit.Get<Text>(path)->GetColor(),
                  row.counter >= row.needed ? Color::Green() : Color::White());
    }
    EXPECT_EQ(TextAt(d.s, Quest + "/TimeLeftValue"), Conv::MsToGuiText(CDouble(2 * Conv::OneDayMs), true));
    EXPECT_EQ(TextAt(d.s, Quest + "/TimeLeftInfo"),
              "Finish all tasks before the time is up to receive the rewards.");
    EXPECT_EQ(TextAt(d.s, "Canvas/AfkArea/StatsValue"), "") << "the idle view's own stats text is left alone";

    // A refused click must leave everything as it was: the dialog open, the medals unchanged and
    // the reward flag unset.
    ASSERT_TRUE(Click(d.s, Quest + "/BtnGetReward"));
    EXPECT_EQ(Toast(d.s), "The requirements are not met yet.");
    EXPECT_TRUE(d.s.Active(Quest));
    EXPECT_EQ(App::State->Upgrades->CookingMedals, medals);
    EXPECT_FALSE(App::State->Upgrades->WeeklyRewardObtained);

    // The dishes sold and the time left follow the game while the dialog stays open.
    statistic.WeeklySoldDishes = 123456;
    d.s.kit.RunFor(0.2);
    EXPECT_EQ(TextAt(d.s, Quest + "/DishesValue"), "123,456 / " + statistic.WeeklySoldDishesNeeded.GuiText());
    // The expected text is built from the game's current time left, not from the two days set at
    // the start, as the clock has been running.
    EXPECT_EQ(TextAt(d.s, Quest + "/TimeLeftValue"),
              Conv::MsToGuiText(App::State->Upgrades->TimeLeftForWeekly, true));
    // Shows that the countdown really moved, so the comparison above isn't just matching the
    // starting value again.
    EXPECT_LT(App::State->Upgrades->TimeLeftForWeekly, CDouble(2 * Conv::OneDayMs));
}

TEST(WeeklyQuest, TheRewardOpensTheShopOnItsConsumablesAndTheQuestStartsAgainAgainstNewNeeds) {
    Dialogs d;
    Statistics& statistic = *App::State->Statistic;
    Upgrades& upgrades = *App::State->Upgrades;
    SetWeekly(statistic, 1);
    // The medals and draws are copied because upgrades refers to the live object, which the reward
    // changes; the checks below compare against these plus 10 and plus 5.
    const CDouble medals = upgrades.CookingMedals;
    const CDouble draws = upgrades.LuckyDraws;
    d.s.kit.RunFor(20);  // the 20 s check gives the quest button its shine
    Ref<Button> quest = d.s.kit.Get<Button>("Canvas/Hud/BtnQuest");
    EXPECT_EQ(quest->GetImage()->SpriteName(), "Images/Ui/quest_shiny");

    ASSERT_TRUE(Click(d.s, "Canvas/Hud/BtnQuest"));
    ASSERT_TRUE(Click(d.s, Quest + "/BtnGetReward"));
    EXPECT_FALSE(d.s.Active(Quest));
    EXPECT_EQ(AreaUpgrades::Type, AreaUpgrades::UpgradeTab::Consumable);
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Upgrades);
    EXPECT_TRUE(d.s.Active("Canvas/UpgradesArea"));
    EXPECT_EQ(Toast(d.s),
              "You received 10 Cooking Medals, 5 Lucky Draws, 1 Research Potion, and 1 Training Potion!");
    // The same button is read before and after the reward: the shine has to go with the click
    // itself, as no further run of the scene is asked for in between.
    EXPECT_EQ(quest->GetImage()->SpriteName(), "Images/Ui/quest_normal");
    EXPECT_EQ(upgrades.CookingMedals, medals + CDouble(10));
    EXPECT_EQ(upgrades.LuckyDraws, draws + CDouble(5));
    // A frame is run before the shop's tab picture is read, while the static Type and CurrentTab
    // are checked right after the click.
    d.s.kit.Frame();
    EXPECT_TRUE(Selected(d.s, "Canvas/UpgradesArea/BtnConsumable")) << "the shop shows its consumables";

    ASSERT_TRUE(Click(d.s, "Canvas/Hud/BtnQuest"));
    EXPECT_EQ(TextAt(d.s, Quest + "/RetireValue"), "0 / 1");
    // The need is read from the statistic after the reward, so the text is compared with the new
    // need rather than the one just met.
    EXPECT_EQ(TextAt(d.s, Quest + "/DuelsValue"), "0 / " + statistic.WeeklyWonDuelsNeeded.GuiText());
    EXPECT_EQ(TextAt(d.s, Quest + "/TimeLeftInfo"),
              "You already received the reward for this week. Please wait until the timer is up.");
    EXPECT_FALSE(d.s.Active(Quest + "/BtnGetReward"));
    ASSERT_TRUE(Click(d.s, Quest + "/BtnBack"));
    EXPECT_FALSE(d.s.Active(Quest));
}

TEST(NewIngredientDialog, AnIngredientWonIsAnnouncedOnceWithItsPicture) {
    Ingredient::InitAll(20, 20);  // the catalogue, as start-up part 1 builds it
    Dialogs d;
    GameState& game = *App::State;
    const size_t owned = game.Ingredients.size();
    game.AddRandomIngredient();
    ASSERT_TRUE(game.NewlyAddedIngredient);
    ASSERT_EQ(game.Ingredients.size(), owned + 1);
    // Name and picture are copied now because showing the dialog clears NewlyAddedIngredient;
    // reading them after the run below would go through a null pointer.
    const std::string name = game.NewlyAddedIngredient->Name;
    const std::string picture = game.NewlyAddedIngredient->ImagePath();
    d.s.kit.RunFor(0.1);

    ASSERT_TRUE(d.s.Active("Canvas/DialogNewIngredient"));
    EXPECT_EQ(
        TextAt(d.s, "Canvas/DialogNewIngredient/Info"),
        "You have unlocked " + name + " as a new ingredient! You can now use it if you create a new recipe.");
    EXPECT_EQ(PictureOf(d.s.Find("Canvas/DialogNewIngredient/Ingredient")), picture);
    // PictureOf also returns the name of a missing picture, so the comparison above could pass on
    // a tile; this rules that out.
    EXPECT_FALSE(IsTile(d.s.Find("Canvas/DialogNewIngredient/Ingredient")));
    EXPECT_FALSE(game.NewlyAddedIngredient) << "told once";
    ASSERT_TRUE(Click(d.s, "Canvas/DialogNewIngredient/BtnBack"));
    // The scene runs on after the closing to show that the dialog doesn't come back by itself.
    d.s.kit.RunFor(0.2);
    EXPECT_FALSE(d.s.Active("Canvas/DialogNewIngredient"));
}

TEST(PatchNotes, TheNotesShowWholeAndOnlyTheirFirstClosingShowsTheTrainTab) {
    ScopedLauncher launcher;
    Dialogs d;
    std::optional<std::string> notes = Resources::LoadText("Text/versions_info");
    ASSERT_TRUE(notes && !notes->empty());
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Each round starts on the map tab, so a switch to the train tab on closing can be seen.
        d.s.Main()->ShowTab(Tabs::Map);
        UiMain::NextAction = Actions::PatchNotes;
        d.s.kit.Frame();
        ASSERT_TRUE(d.s.Active("Canvas/PatchNotes"));
        EXPECT_EQ(TextAt(d.s, "Canvas/PatchNotes/Content"), *notes);
        // As tall as the text, from the top of its scroll frame.
        Ref<Text> content = d.s.kit.Get<Text>("Canvas/PatchNotes/Content");
        // The layout is brought up to date first, because the rectangles below are read from it.
        d.s.kit.engine.UpdateLayout();
        Rect text = d.s.kit.engine.ScreenRect(*content->GetNode());
        Rect frame = d.s.kit.engine.ScreenRect(*content->GetNode()->Parent());
        EXPECT_NEAR(text.y, frame.y, 0.5);
        // The height needed is worked out at the text's own width, with half a unit of tolerance:
        // a need of 800 passes from a height of 799.5.
        EXPECT_GE(text.height + 0.5f, content->PreferredHeightAt(text.width));

        ASSERT_TRUE(Click(d.s, "Canvas/PatchNotes/BtnBack"));
        EXPECT_FALSE(d.s.Active("Canvas/PatchNotes"));
        EXPECT_TRUE(App::PatchNotesShown);
        // The first closing moves from Map to Train; the second leaves Map in place, though
        // PatchNotesShown is true after both.
        EXPECT_EQ(UiMain::CurrentTab, opening == 0 ? Tabs::Train : Tabs::Map);
    }
    // The loop left the dialog closed, so it is opened a third time to reach its other button.
    UiMain::NextAction = Actions::PatchNotes;
    d.s.kit.Frame();
    ASSERT_TRUE(Click(d.s, "Canvas/PatchNotes/BtnDiscord"));
    // Exactly one launch also proves that the two closings before it launched nothing, and it
    // guards the index below.
    ASSERT_EQ(launcher.launcher->launched.size(), 1u);
    EXPECT_EQ(launcher.launcher->launched[0].arguments, std::vector<std::string>{Config::Current().ChatUrl});
}
