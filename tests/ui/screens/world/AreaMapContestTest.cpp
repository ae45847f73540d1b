// The Dizuvazi Rare team contest on the real main scene: its page, the line-up drawn from the staff of
// every restaurant, its refusal, a dish changed through the recipe list, the contest fought, the next
// level and every level up to the first loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "core/Statistics.h"
#include "model/cooking/Waiter.h"
#include "model/progression/CookDish.h"
#include "model/progression/UltimateChefBattle.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LateGame.h"
#include "tests/ui/screens/world/WorldScenes.h"

namespace {

// Each test builds a GameState with a chosen staff and contest level, opens the map on it and
// moves on to the contest page, then presses buttons by scene path and compares the texts shown
// with the model. Opening the line-up fills the battle's PlayerStaff; starting the contest fills
// the sales and the log that the result dialog shows. So the state is completed before the page is
// built, and the line-up is opened before PlayerStaff is read or the start button pressed.
const std::string LineUp = "Canvas/DialogUltimateChef/Panel/";
const std::string Result = "Canvas/DialogUltimateChefBattle/Panel/";

// Keeps the first `cooks` staff cooks (the player aside) and the first `waiters` waiters of the
// restaurants, in map order, and lets every other one go.
void KeepStaff(GameState& state, size_t cooks, size_t waiters) {
    // The two counts run on across the restaurants, so they limit the whole map and not each
    // kitchen. With 13 cooks to keep and 5 staff cooks in the first restaurant, 8 places are left
    // for the rest. The lambdas capture the counts by reference, so copies made inside erase_if
    // still count down the same number.
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        Staff& staff = *area->Restaurant->Staff;
        std::erase_if(staff.Cooks, [&cooks](const std::shared_ptr<Cook>& cook) {
            // The player stays in his kitchen without using up a place, so the count covers hired
            // cooks alone.
            if (cook->IsPlayer) return false;
            if (cooks == 0) return true;
            --cooks;
            return false;
        });
        std::erase_if(staff.Waiters, [&waiters](const std::shared_ptr<Waiter>&) {
            if (waiters == 0) return true;
            --waiters;
            return false;
        });
    }
}

// A late game whose map is won to its end, with `cooks` staff cooks and `waiters` waiters, on the
// Dizuvazi Rare of `level`.
std::shared_ptr<GameState> ContestGame(size_t cooks = 13, size_t waiters = 28, double level = 1) {
    LateGameOptions options;
    options.autoProgress = false;
    options.fairies = false;
    std::shared_ptr<GameState> state = LateGame(options);
    KeepStaff(*state, cooks, waiters);
    state->UltimateChefDifficulty = level;
    state->Statistic->TotalWins = 2;
    state->Statistic->Pupils = 1;
    state->Tutorial->AllGoalsReached = true;
    state->Tutorial->InitialShown = true;
    state->Tutorial->FreeArea30TokenReceived = true;
    state->Statistic->BonusSecretsReceived = true;
    // The late game's duels found an ingredient; its news would cover the map.
    state->NewlyAddedIngredient = nullptr;
    // The map has to stand on the last area before the page opens, because ContestPage reaches the
    // contest by one press of BtnLast from there.
    state->Areas->SetArea(state->Areas->AllAreas.back());
    return state;
}

struct ContestPage : MapPage {
    explicit ContestPage(std::shared_ptr<GameState> state) : MapPage(std::move(state)) {
        // An EXPECT is used because the fatal ASSERT macros return from the function and can't be
        // used in a constructor. A failed click is reported here and the test body still runs.
        EXPECT_TRUE(Click("BtnLast")) << "every area owned: the last leads on to the Dizuvazi Rare";
    }
    // The leading colons are needed: inside this struct the method's own name hides the UI type
    // Text.
    std::string Text(const std::string& path) const { return scene.kit.Get<::Text>(path)->GetText(); }
    ::testing::AssertionResult Press(const std::string& path) {
        ::testing::AssertionResult clicked = scene.kit.Click(path);
        // One frame runs after the click, so the dialogs and texts it changes are up to date when
        // the test reads them.
        scene.kit.Frame();
        return clicked;
    }
    ::testing::AssertionResult OpenLineUp() { return Press("Canvas/MapArea/AreaUC/BtnChallenge"); }
    UltimateChefBattle& Battle() const { return *State().UCBattle; }
};

}  // namespace

TEST(AreaMapContest, ThePageNamesTheChefOfTheLevelAndItsFame) {
    struct Case {
        double level;
        const char* name;
        const char* fame;
    };
    // The expected fame grows fivefold with each level: 100 at level 0, 100 * 5 = 500 at level 1
    // and 100 * 125 = 12,500 at level 3. Level 0 has no version suffix in its name.
    for (const Case& c : {Case{0, "Dizuvazi Rare", "100"}, Case{1, "Dizuvazi Rare V1", "500"},
                          Case{3, "Dizuvazi Rare V3", "12,500"}}) {
        SCOPED_TRACE(c.name);
        ContestPage page(ContestGame(13, 28, c.level));
        EXPECT_TRUE(page.Shown("AreaUC"));
        EXPECT_EQ(page.TextOf("TextName"), "World");
        EXPECT_EQ(page.Text("Canvas/MapArea/AreaUC/TextOwner"), c.name);
        EXPECT_EQ(page.Text("Canvas/MapArea/AreaUC/TextFame"), c.fame);
    }
}

TEST(AreaMapContest, TheLineUpTakesTheBestThirteenCooksAndTwentyEightWaitersOrIsRefused) {
    struct Case {
        size_t cooks;
        size_t waiters;
        bool fills;
    };
    // The cases are the exact minimum, one cook short, one waiter short and a surplus. The minimum
    // follows from the 14 dishes: 13 theme dishes need a staff cook each while the player cooks
    // the free one, and two waiters for each dish make 28.
    for (const Case& c : {Case{13, 28, true}, Case{12, 28, false}, Case{13, 27, false}, Case{20, 40, true}}) {
        SCOPED_TRACE(std::to_string(c.cooks) + " cooks, " + std::to_string(c.waiters) + " waiters");
        ContestPage page(ContestGame(c.cooks, c.waiters));
        ASSERT_TRUE(page.OpenLineUp());
        std::vector<std::shared_ptr<CookDish>>& lineUp = page.Battle().PlayerStaff;
        if (!c.fills) {
            EXPECT_FALSE(page.scene.Active("Canvas/DialogUltimateChef"));
            EXPECT_EQ(page.Toast(),
                      "Your team needs at least 13 cooks and 28 waiters from your restaurants. You have " +
                          std::to_string(c.cooks) + " cooks and " + std::to_string(c.waiters) + " waiters.");
            // A refusal must leave no half-filled team behind.
            EXPECT_TRUE(lineUp.empty());
            continue;
        }
        ASSERT_TRUE(page.scene.Active("Canvas/DialogUltimateChef"));
        ASSERT_EQ(lineUp.size(), 14u);
        const AreaMap& map = *page.Map();
        // Entry 0 is the free dish: it has no theme, the player cooks it, and the two best waiters
        // serve it.
        EXPECT_EQ(lineUp[0]->Theme, Themes::None);
        EXPECT_EQ(lineUp[0]->Cook, page.State().Player);
        EXPECT_EQ(lineUp[0]->Waiter1, map.AvailableWaiters[0]);
        EXPECT_EQ(lineUp[0]->Waiter2, map.AvailableWaiters[1]);
        // The set holds waiters by address, so one who was given two dishes would count once and
        // the size checked below would fall under 28.
        std::set<Waiter*> waiters{lineUp[0]->Waiter1.get(), lineUp[0]->Waiter2.get()};
        for (size_t k = 1; k <= 13; ++k) {
            SCOPED_TRACE(k);
            // One number ties everything together here: entry k has theme k, is cooked by the k-th
            // best cook and is shown in scene element k. The cook index is k - 1 because the
            // player isn't taken from that list.
            EXPECT_EQ(lineUp[k]->Theme, static_cast<Themes>(k));
            EXPECT_EQ(lineUp[k]->Cook, map.AvailableCooks[k - 1]);
            EXPECT_EQ(lineUp[k]->Dish, page.State().GetBestRecipe(static_cast<Themes>(k)));
            waiters.insert(lineUp[k]->Waiter1.get());
            waiters.insert(lineUp[k]->Waiter2.get());
            const std::string element = LineUp + "DishElement (" + std::to_string(k) + ")/";
            EXPECT_EQ(page.Text(element + "Cook"), lineUp[k]->Cook->Name());
            EXPECT_EQ(page.Text(element + "Dish"), lineUp[k]->Dish->Name);
        }
        EXPECT_EQ(waiters.size(), 28u) << "no waiter serves twice";
        // The comparison is strictly greater, so this asks for descending order and allows equal
        // neighbours. Cooks are ranked by TotalStats, the waiters below by TotalBaseStats.
        EXPECT_TRUE(std::is_sorted(
            map.AvailableCooks.begin(), map.AvailableCooks.end(),
            [](auto& a, auto& b) { return a->TotalStats().Double() > b->TotalStats().Double(); }));
        EXPECT_TRUE(std::is_sorted(
            map.AvailableWaiters.begin(), map.AvailableWaiters.end(),
            [](auto& a, auto& b) { return a->TotalBaseStats().Double() > b->TotalBaseStats().Double(); }));
        EXPECT_EQ(page.Text(LineUp + "MainDish/Cook"), page.State().Player->Name());
    }
}

TEST(AreaMapContest, AThemeDishIsChangedThroughTheRecipeListOfItsTheme) {
    ContestPage page(ContestGame());
    ASSERT_TRUE(page.OpenLineUp());
    std::shared_ptr<CookDish> fish = page.Battle().PlayerStaff[static_cast<size_t>(Themes::Fish)];
    // Element numbers equal theme numbers, so the button of element 7 must open the list filtered
    // to Fish.
    ASSERT_TRUE(page.Press(LineUp + "DishElement (7)/BtnChange"));
    EXPECT_TRUE(page.scene.Active("Canvas/DialogRecipes"));
    EXPECT_EQ(UiBase::ShownTheme, Themes::Fish);

    // Back keeps the dish and the filter.
    const std::shared_ptr<Recipe> before = fish->Dish;
    ASSERT_TRUE(page.Press("Canvas/DialogRecipes/BtnBack"));
    EXPECT_EQ(fish->Dish, before);
    EXPECT_EQ(UiBase::ShownTheme, Themes::Fish);
    EXPECT_TRUE(page.scene.Active("Canvas/DialogUltimateChef")) << "the line-up comes back";

    // The free dish's list keeps the filter it finds and clears it once a recipe is chosen.
    ASSERT_TRUE(page.Press(LineUp + "MainDish/BtnChange"));
    std::vector<NodeRef> rows = page.scene.Find("Canvas/DialogRecipes/AreaRecipes")->Children();
    ASSERT_FALSE(rows.empty());
    // The button is looked up inside the last row and clicked as a node. Press takes a path, so
    // the frame it would run is run by hand on the next line.
    ASSERT_TRUE(page.scene.kit.Click(UiHelper::GetChildObject(rows.back(), "BtnSelect")));
    page.scene.kit.Frame();
    EXPECT_EQ(UiBase::ShownTheme, Themes::None);
    EXPECT_FALSE(page.scene.Active("Canvas/DialogRecipes"));
    EXPECT_TRUE(page.scene.Active("Canvas/DialogUltimateChef"));
    EXPECT_EQ(page.Text(LineUp + "MainDish/Dish"), page.Battle().PlayerStaff[0]->Dish->Name);
    // Drawing the dialog again must not append a second team, which would make 28 entries.
    EXPECT_EQ(page.Battle().PlayerStaff.size(), 14u) << "a redraw keeps the line-up";
}

TEST(AreaMapContest, ALostContestShowsTheChefOfTheLevelAndOffersNoNextLevel) {
    // Level 40 is far beyond what the unimproved late-game staff can beat, so the loss is certain
    // enough to test.
    ContestPage page(ContestGame(13, 28, 40));
    ASSERT_TRUE(page.OpenLineUp());
    ASSERT_TRUE(page.Press(LineUp + "BtnStart"));
    EXPECT_FALSE(page.scene.Active("Canvas/DialogUltimateChef"));
    ASSERT_TRUE(page.scene.Active("Canvas/DialogUltimateChefBattle"));
    EXPECT_EQ(page.Text(Result + "ResultText"), "You Lost!");
    EXPECT_EQ(page.Text(Result + "UltimateChef/Text"), "Dizuvazi Rare V40");
    EXPECT_EQ(page.Text(Result + "TeamPlayer/Text"), "Team Tester");
    EXPECT_EQ(page.Text(Result + "TotalSoldValue"), page.Battle().PlayerSales.GuiText());
    EXPECT_EQ(page.Text(Result + "TotalSoldUCValue"), page.Battle().CPUSales.GuiText());
    EXPECT_EQ(page.Text(Result + "Scroll/Viewport/Content"), page.Battle().BattleLog);
    EXPECT_FALSE(page.scene.Active(Result + "BtnNext"));
    EXPECT_TRUE(page.scene.Active(Result + "BtnMax"));

    // Up to the first loss, which comes at once: nothing is won.
    const CDouble medals = page.State().Upgrades->CookingMedals;
    ASSERT_TRUE(page.Press(Result + "BtnMax"));
    EXPECT_EQ(
        page.Text(Result + "ResultText"),
        "You won 0 times!\nYou received 0 cooking medals and all dishes you used gained 0 extra taste and 0 "
        "extra combination!");
    // A loss moves neither the level nor the medals, so the same chef can be fought again.
    EXPECT_EQ(page.State().UltimateChefDifficulty, CDouble(40));
    EXPECT_EQ(page.State().Upgrades->CookingMedals, medals);
}

TEST(AreaMapContest, AWonContestLeadsToTheNextLevelAndTheMaximumFightsUntilTheFirstLoss) {
    // Busy, happy towns: a team sells tens of thousands of dishes there and beats the first levels.
    std::shared_ptr<GameState> state = ContestGame(13, 28, 0);
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        area->PopulationBuilding3 = 1e6;
        area->Restaurant->Happiness = 1e5;
        for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks) {
            // The player can be listed among a restaurant's cooks; his stats are left alone and
            // just the hired staff is made strong.
            if (cook->IsPlayer) continue;
            for (CDouble* stat : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                                  &cook->Intelligence, &cook->Idea})
                *stat = 2e6;
        }
        for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters) {
            waiter->Speed = 1e6;
            waiter->Intelligence = 1e6;
            waiter->Charisma = 1e6;
        }
    }
    ContestPage page(state);
    ASSERT_TRUE(page.OpenLineUp());
    ASSERT_TRUE(page.Press(LineUp + "BtnStart"));
    ASSERT_EQ(
        page.Text(Result + "ResultText"),
        "You Won!\n\nYou received 1 cooking medal and all dishes you used gained 0.1 extra taste and 1 extra "
        "combination!")
        << page.Battle().BattleLog;
    // The win has already raised the level from 0 to 1, while the dialog still names the chef of
    // level 0, the one just fought.
    EXPECT_EQ(page.State().UltimateChefDifficulty, CDouble(1));
    EXPECT_EQ(page.Text(Result + "UltimateChef/Text"), "Dizuvazi Rare") << "the chef beaten";
    ASSERT_TRUE(page.scene.Active(Result + "BtnNext"));

    // This button fights at once with the team already chosen, without going back to the line-up,
    // so the level goes from 1 to 2.
    ASSERT_TRUE(page.Press(Result + "BtnNext"));
    EXPECT_EQ(page.State().UltimateChefDifficulty, CDouble(2)) << "the same line-up won again";

    // Both values are copied after the two single wins, so the differences below count just the
    // fights of BtnMax.
    const CDouble level = page.State().UltimateChefDifficulty;
    const CDouble medals = page.State().Upgrades->CookingMedals;
    ASSERT_TRUE(page.Press(Result + "BtnMax"));
    // Each win raises the level by one, so the rise is the number of wins. Going from 2 to 7 would
    // mean 5 wins: 5 medals, 5 / 10 = 0.5 extra taste and 5 extra combination.
    const int64_t wins = (page.State().UltimateChefDifficulty - level).ToLong();
    EXPECT_GT(wins, 0);
    EXPECT_EQ(page.State().Upgrades->CookingMedals, medals + CDouble(static_cast<double>(wins)));
    const CDouble count = CDouble(static_cast<double>(wins));
    EXPECT_EQ(page.Text(Result + "ResultText"),
              "You won " + std::to_string(wins) + " times!\nYou received " + count.GuiText() +
                  " cooking medals and all dishes you used gained " + (count / CDouble(10)).ToGuiText(false) +
                  " extra taste and " + std::to_string(wins) + " extra combination!");
    EXPECT_FALSE(page.scene.Active(Result + "BtnNext")) << "the dialog shows the contest lost";
    // The run ended in a loss, which leaves the level alone, so the chef shown is the one of the
    // current level. After a single win it was the level before.
    EXPECT_EQ(page.Text(Result + "UltimateChef/Text"),
              AreaMap::UltimateChefName(page.State().UltimateChefDifficulty));
}

TEST(AreaMapContest, APlayerWithoutAnyRecipeFieldsATeamWithoutDishes) {
    std::shared_ptr<GameState> state = ContestGame();
    // The recipes are removed before the page is built, so the line-up finds no dish for any
    // theme.
    state->Recipes.clear();
    ContestPage page(state);
    ASSERT_TRUE(page.OpenLineUp());
    ASSERT_TRUE(page.scene.Active("Canvas/DialogUltimateChef"));
    EXPECT_EQ(page.Text(LineUp + "MainDish/Dish"), "");
    // The free dish has no theme whose picture could stand in for a missing dish, so its image is
    // hidden.
    EXPECT_FALSE(page.scene.Active(LineUp + "MainDish/Image"));
    EXPECT_EQ(page.Text(LineUp + "DishElement (1)/Dish"), "");
    EXPECT_TRUE(page.scene.Active(LineUp + "DishElement (1)/Image")) << "the theme's picture still shows";
    ASSERT_TRUE(page.Press(LineUp + "BtnStart"));
    EXPECT_EQ(page.Text(Result + "ResultText"), "You Lost!");
    // A team without dishes may still start; it sells nothing, and zero sales count as a loss.
    EXPECT_EQ(page.Battle().PlayerSales, CDouble(0));
}
