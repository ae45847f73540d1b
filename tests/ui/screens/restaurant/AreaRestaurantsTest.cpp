// The restaurant list and the restaurant hub over the real main scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "model/progression/Fairy.h"
#include "model/progression/Goal.h"
#include "model/progression/Goals.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"
#include "ui/screens/world/AreaMap.h"

using namespace restaurant_scene;

namespace {

// The hex channels are divided by 255 because Color takes fractions from 0 to 1: 0x3E is 62, or
// about 0.24. Good is the green of a positive balance, Bad the red of a negative one.
constexpr Color Good{0x3E / 255.f, 0x7D / 255.f, 0x32 / 255.f};
constexpr Color Bad{0xB3 / 255.f, 0x26 / 255.f, 0x1E / 255.f};

const std::string Total = "Canvas/RestaurantsArea/UnlockedArea/TotalLine/TextTotalBalanceValue";

// A game that owns exactly the areas numbered in `owned` (from 1).
std::shared_ptr<GameState> GameOwning(const std::vector<int>& owned) {
    // Ownership is cleared on every area first, so nothing the base game owns slips in, and is
    // then granted from the list. Number 4 is index 3; a number outside the map makes at() throw.
    // Init runs last, on the final ownership.
    std::shared_ptr<GameState> state = GameWithRestaurants(0);
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas)
        area->IsPlayerProperty = false;
    for (int number : owned)
        state->Areas->AllAreas.at(number - 1)->IsPlayerProperty = true;
    state->Init();
    return state;
}

// Keeps the order of the rows on screen, so a comparison checks sequence and numbering together.
std::vector<std::string> RowNames(const RestaurantScene& s) {
    std::vector<std::string> names;
    for (const NodeRef& row : s.Rows(ListRows))
        names.push_back(RestaurantScene::TextIn(row, "Name"));
    return names;
}

// A missing text yields a default colour, so a wrong name fails the colour check and does not
// crash the test.
Color ColorOf(const NodeRef& root, const std::string& name) {
    Ref<Text> text = UiHelper::GetText(root, name);
    return text ? text->GetColor() : Color();
}

// A selected button is recognised by its sprite. A button that cannot be found counts as not
// selected.
bool Selected(const RestaurantScene& s, const std::string& path) {
    Ref<Button> button = s.kit.Get<Button>(path);
    return button && button->GetImage()->SpriteName() == "Images/Ui/main_tab_selected";
}

// The hub's heading tells which restaurant is shown: its own name if it has one, otherwise
// "Restaurant " and the area's name.
std::string HubName(const RestaurantScene& s) {
    return s.TextAt(HubArea + "/Header/TextName");
}

}  // namespace

TEST(AreaRestaurants, BeforeTheFirstAreaIsOwnedTheTabShowsOnlyTheLockedPanel) {
    // The second area alone does not open the list: the lock depends on the first one.
    RestaurantScene s(GameOwning({2}));
    // Showing the tab decides between the two panels, and the frame after it lets the change take
    // effect.
    s.Main()->ShowTab(Tabs::Restaurant);
    s.kit.Frame();
    EXPECT_TRUE(s.Active("Canvas/RestaurantsArea/LockedArea"));
    EXPECT_FALSE(s.Active("Canvas/RestaurantsArea/UnlockedArea"));

    // Ownership is changed directly in the model, so the tab has to be shown again before the
    // panels can follow.
    s.AreaAt(0).IsPlayerProperty = true;
    s.Main()->ShowTab(Tabs::Restaurant);
    s.kit.Frame();
    EXPECT_FALSE(s.Active("Canvas/RestaurantsArea/LockedArea"));
    EXPECT_TRUE(s.Active("Canvas/RestaurantsArea/UnlockedArea"));
}

TEST(AreaRestaurants, RowsFollowTheMapNumberedByTheAreaAndAnAreaPastAGapKeepsItsRow) {
    RestaurantScene s(GameOwning({1, 2, 4}));
    ASSERT_TRUE(s.OpenList());
    // The number belongs to the area, not to the row: with area 3 missing, the third row reads
    // "4.".
    EXPECT_EQ(RowNames(s), (std::vector<std::string>{"1. " + s.AreaAt(0).Name, "2. " + s.AreaAt(1).Name,
                                                     "4. " + s.AreaAt(3).Name}));
    // The list keeps one element per owned area, so the gap leaves no empty entry behind.
    ASSERT_EQ(s.Find("Canvas/RestaurantsArea")->Get<AreaRestaurants>()->RestaurantElements.size(), 3u);
}

// The goal "Add Dish" sends the player to "the door icon": each row's Enter button shows one.
TEST(AreaRestaurants, EveryRowsEnterButtonShowsTheDoorTheAddDishGoalNames) {
    Goal addDish;
    addDish.Type = Goals::AddDish;
    // Ties the goal's wording to the icon checked below: if either one changes, the hint would
    // send the player to something that is not there.
    ASSERT_NE(addDish.Description().find("the door icon"), std::string::npos);
    RestaurantScene s(GameWithRestaurants(2));
    ASSERT_TRUE(s.OpenList());
    ASSERT_EQ(s.Rows(ListRows).size(), 2u);
    for (const NodeRef& row : s.Rows(ListRows)) {
        NodeRef enter = UiHelper::GetChildObject(row, "BtnEnter");
        ASSERT_TRUE(enter);
        NodeRef door = UiHelper::GetChildObject(enter, "Door");
        // Checked through the whole tree, since a door that is active itself stays invisible under
        // an inactive parent.
        ASSERT_TRUE(door && door->ActiveInTree());
        EXPECT_EQ(door->Get<Image>()->SpriteName(), "Images/Ui/door");
    }
}

TEST(AreaRestaurants, TheBalanceSwitchShowsPerMinuteOrRunningBalancesColouredByTheirSign) {
    RestaurantScene s(GameWithRestaurants(2));
    Restaurant& losing = s.RestaurantAt(0);
    Restaurant& earning = s.RestaurantAt(1);
    // Running balances: 500 - 1000 = -500 for the first, 2000 for the second, 1500 together. This
    // gives one negative row, one positive row and a positive total.
    losing.Revenue = 500;
    losing.CostStaff = 1000;
    earning.Revenue = 2000;
    ASSERT_TRUE(s.OpenList());
    std::vector<NodeRef> rows = s.Rows(ListRows);
    ASSERT_EQ(rows.size(), 2u);

    // The list opens on the balance per minute.
    EXPECT_TRUE(Selected(s, "Canvas/RestaurantsArea/UnlockedArea/BtnBalanceMin"));
    EXPECT_FALSE(Selected(s, "Canvas/RestaurantsArea/UnlockedArea/BtnBalance"));
    // The rates per minute are taken from the model, because they depend on more than the totals
    // set above.
    EXPECT_EQ(RestaurantScene::TextIn(rows[0], "TextBalanceValue"), losing.BalanceMin().DollarText());
    EXPECT_EQ(s.TextAt(Total), s.State().Areas->TotalBalanceMin().DollarText());

    ASSERT_TRUE(s.Click("Canvas/RestaurantsArea/UnlockedArea/BtnBalance"));
    // The rows are fetched again after the switch, so the checks read the list as it is now.
    rows = s.Rows(ListRows);
    EXPECT_TRUE(Selected(s, "Canvas/RestaurantsArea/UnlockedArea/BtnBalance"));
    EXPECT_FALSE(Selected(s, "Canvas/RestaurantsArea/UnlockedArea/BtnBalanceMin"));
    EXPECT_EQ(RestaurantScene::TextIn(rows[0], "TextBalanceValue"), "$ -500");
    EXPECT_EQ(ColorOf(rows[0], "TextBalanceValue"), Bad);
    EXPECT_EQ(RestaurantScene::TextIn(rows[1], "TextBalanceValue"), "$ 2,000");
    EXPECT_EQ(ColorOf(rows[1], "TextBalanceValue"), Good);
    // The total follows the same switch as the rows and takes its colour from its own sign, not
    // from that of any row.
    EXPECT_EQ(s.TextAt(Total), "$ 1,500");
    EXPECT_EQ(s.kit.Get<Text>(Total)->GetColor(), Good);
    // The unselected choice reads dark on its light look.
    EXPECT_NE(ColorOf(s.Find("Canvas/RestaurantsArea/UnlockedArea/BtnBalanceMin"), "Text"), Color::White());

    // Sales go on: the next refresh shows the new running balance.
    earning.Revenue = 3000;
    // The rows are deliberately not fetched again here: a refresh writes new text into the
    // existing rows, unlike a rebuild, which makes new ones.
    s.kit.RunFor(0.1);
    EXPECT_EQ(RestaurantScene::TextIn(rows[1], "TextBalanceValue"), "$ 3,000");
}

TEST(AreaRestaurants, AutoRecipesFillsEveryMenuPostsTheRebuildAndRebuildsTheList) {
    RestaurantScene s(GameWithRestaurants(2));
    // Both menus start empty, so any recipe found later was put there by the button.
    s.RestaurantAt(0).Menu.clear();
    s.RestaurantAt(1).Menu.clear();
    ASSERT_TRUE(s.OpenList());
    // Kept to see whether the row survives: the reference turns false once its node is gone.
    NodeRef firstRow = s.Row(ListRows, 0);
    // The kit's own click is used so that the posted action can be read before a frame carries it
    // out; the next Frame does that.
    ASSERT_TRUE(s.kit.Click("Canvas/RestaurantsArea/UnlockedArea/BtnAutoRecipes"));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
    s.kit.Frame();
    EXPECT_FALSE(s.RestaurantAt(0).Menu.empty());
    EXPECT_FALSE(s.RestaurantAt(1).Menu.empty());
    EXPECT_FALSE(firstRow) << "the rows were made anew";
    EXPECT_EQ(s.Rows(ListRows).size(), 2u);
    EXPECT_EQ(s.TooltipAt("Canvas/RestaurantsArea/UnlockedArea/BtnAutoRecipes"),
              "Auto Recipes | Automatically sets recipes for all your restaurants.");
}

TEST(AreaRestaurants, ARowShowsItsMascotWithItsTooltipAndARestaurantWithoutOneShowsNone) {
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    std::shared_ptr<Fairy> fairy = state->Fairies.front();
    fairy->IsUnlocked = true;
    // Area number 2 is the second restaurant, so the mascot belongs in rows[1] and rows[0] stays
    // without one.
    fairy->MascotInArea = 2;
    state->Init();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenList());
    std::vector<NodeRef> rows = s.Rows(ListRows);
    ASSERT_EQ(rows.size(), 2u);
    // Every row has the mascot node; without a mascot it is only switched off.
    EXPECT_FALSE(UiHelper::GetChildObject(rows[0], "Fairy")->ActiveSelf());
    NodeRef mascot = UiHelper::GetChildObject(rows[1], "Fairy");
    EXPECT_TRUE(mascot->ActiveSelf());
    EXPECT_EQ(mascot->Get<Image>()->SpriteName(), fairy->ImagePath());
    // The list says "sell price" where the hub's tooltip for the same mascot says "price", so the
    // two texts are checked separately.
    EXPECT_EQ(
        RestaurantScene::TooltipOf(mascot),
        "Mascot | Your " + fairy->Name +
            " is a mascot in this restaurant. It increases the sell price by 25% without decreasing the sell "
            "speed.");
}

TEST(AreaRestaurants, EnteringARestaurantAndComingBackToTheTabReopensItsHubWhileTheAreaIsOwned) {
    RestaurantScene s(GameWithRestaurants(2));
    // Entering a restaurant sets the static IsRestaurantShown, which the Restaurant tab goes by
    // when it is opened again.
    ASSERT_TRUE(s.OpenHub(1));
    EXPECT_TRUE(AreaRestaurants::IsRestaurantShown);
    EXPECT_TRUE(s.Active(HubArea));
    EXPECT_FALSE(s.Active("Canvas/RestaurantsArea"));
    // The hub has no selection of its own: the restaurant shown is that of the map's current area.
    EXPECT_EQ(s.State().Areas->CurrentArea, s.State().Areas->AllAreas[1]);
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(1).Name);

    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    // This goes to the Restaurant tab as usual, but with a restaurant still marked as shown the
    // tab leads to the hub and not to the list.
    ASSERT_TRUE(s.OpenList());
    EXPECT_TRUE(s.Active(HubArea));
    EXPECT_FALSE(s.Active("Canvas/RestaurantsArea"));

    // An area that is no longer owned sends the tab back to the list.
    s.AreaAt(1).IsPlayerProperty = false;
    // Leaving and returning makes the tab check the ownership again; the remembered hub is dropped
    // because its area is no longer the player's.
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    ASSERT_TRUE(s.OpenList());
    EXPECT_FALSE(s.Active(HubArea));
    EXPECT_TRUE(s.Active("Canvas/RestaurantsArea"));
}

TEST(AreaRestaurant, TheMovesShowOnlyWhereTheyLeadAndLastStopsAtTheEndOfTheUnbrokenRun) {
    RestaurantScene s(GameOwning({1, 2, 3, 5}));
    ASSERT_TRUE(s.OpenHub(0));
    // Area 1 is the start of the map, so both backward moves are hidden.
    EXPECT_FALSE(s.Active(HubArea + "/Header/BtnPrev"));
    EXPECT_FALSE(s.Active(HubArea + "/Header/BtnFirst"));
    EXPECT_TRUE(s.Active(HubArea + "/Header/BtnNext"));
    EXPECT_TRUE(s.Active(HubArea + "/Header/BtnLast"));

    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnLast"));
    // Area 5 is owned too, but the run from area 1 breaks at 4, so the last move ends at area 3.
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(2).Name);
    EXPECT_TRUE(s.Active(HubArea + "/Header/BtnPrev"));
    EXPECT_TRUE(s.Active(HubArea + "/Header/BtnFirst"));
    EXPECT_FALSE(s.Active(HubArea + "/Header/BtnNext")) << "area 4 is not owned";
    // At the end of the run both forward moves disappear, even though area 5 lies beyond the gap.
    EXPECT_FALSE(s.Active(HubArea + "/Header/BtnLast"));

    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnPrev"));
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(1).Name);
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnFirst"));
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(0).Name);
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(1).Name);
    EXPECT_EQ(s.State().Areas->CurrentArea, s.State().Areas->AllAreas[1]) << "the map cursor follows";

    // The shown area lost since the hub was built: moving on asks for its owner to be beaten first.
    s.AreaAt(1).IsPlayerProperty = false;
    // The button is still there because the hub was built while the area was owned. The click
    // therefore checks ownership again, shows the toast and stays on area 2.
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    EXPECT_EQ(s.Toast(), "You need to defeat " + s.AreaAt(1).Owner->Name() +
                             " in a cooking challenge first before you can move to the next area!");
    EXPECT_EQ(s.State().Areas->CurrentArea, s.State().Areas->AllAreas[1]);
}

// A rival's restaurant would show every control of a restaurant the player cannot run and take staff
// from the pool: the hub moves only between the player's own.
TEST(AreaRestaurant, TheMovesNeverLeadIntoAnAreaThePlayerDoesNotOwn) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int enter;  // the area whose hub opens, from 1
        bool previous, first;
        const char* move;
        int reached;
    };
    // BtnPrev needs the area directly before to be owned, BtnFirst any earlier one. From 5 with
    // {1, 2, 3, 5} the previous area is a rival's, so only BtnFirst shows and leads to 1. With {2,
    // 3} it leads to 2, the first owned area, not to the first on the map.
    const Case cases[] = {
        {"past a rival's area", {1, 2, 3, 5}, 5, false, true, "BtnFirst", 1},
        {"on the area after the first owned one", {1, 2, 3}, 2, true, true, "BtnPrev", 1},
        {"the first area a rival's", {2, 3}, 3, true, true, "BtnFirst", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestaurantScene s(GameOwning(c.owned));
        // As the map's restaurant button opens it.
        s.Main()->ShowTab(Tabs::Map);
        s.kit.Frame();
        // The current area has to be set before Show, because the hub builds itself from it. The
        // numbers count from 1, hence the subtraction.
        s.State().Areas->SetArea(s.State().Areas->AllAreas.at(c.enter - 1));
        // The map and the hub are separate panels, so the one must be hidden and the other
        // activated by hand before the hub is filled.
        s.Find("Canvas/MapArea")->SetActive(false);
        s.Find(HubArea)->SetActive(true);
        AreaRestaurant::Show(false);
        s.kit.Frame();
        ASSERT_EQ(HubName(s), "Restaurant " + s.AreaAt(c.enter - 1).Name);
        EXPECT_EQ(s.Active(HubArea + "/Header/BtnPrev"), c.previous);
        EXPECT_EQ(s.Active(HubArea + "/Header/BtnFirst"), c.first);
        ASSERT_TRUE(s.Click(HubArea + "/Header/" + c.move));
        EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(c.reached - 1).Name);
        // Every case ends on the first owned area, 1 or 2, so both backward moves must be gone
        // after the click.
        EXPECT_FALSE(s.Active(HubArea + "/Header/BtnPrev")) << "nothing owned just before";
        EXPECT_FALSE(s.Active(HubArea + "/Header/BtnFirst")) << "nothing owned before";
    }
}

TEST(AreaRestaurant, TheSubTabLastUsedOpensForTheNextRestaurant) {
    RestaurantScene s(GameWithRestaurants(2));
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    EXPECT_TRUE(s.Active(StaffArea));
    // Only one sub-tab's panel may be active, so the other three are checked as hidden.
    for (const char* panel : {"/MenuArea", "/StatsArea", "/ConfigArea"})
        EXPECT_FALSE(s.Active(HubArea + panel)) << panel;
    EXPECT_TRUE(Selected(s, HubArea + "/TabRow/BtnStaff"));
    EXPECT_FALSE(Selected(s, HubArea + "/TabRow/BtnMenu"));

    // Moving on rebuilds the hub for the second restaurant but keeps the chosen sub-tab.
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    EXPECT_TRUE(s.Active(StaffArea));
    const std::string cook = s.RestaurantAt(1).Staff->Cooks.front()->Name();
    // The first row names the second restaurant's cook, which proves that the panel's contents
    // changed along with the heading.
    EXPECT_EQ(RestaurantScene::TextIn(s.Row(StaffRows, 0), "TextName"), cook + " (C)");
}

TEST(AreaRestaurant, BackReturnsToTheListEvenFromAHubTheMapOpened) {
    RestaurantScene s(GameWithRestaurants(2));
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    // The map's restaurant button opens the hub of its area itself.
    s.State().Areas->SetArea(s.State().Areas->AllAreas[1]);
    // The panels are swapped directly, without the restaurant list ever being opened, so Back
    // cannot simply return to where the player came from.
    s.Find("Canvas/MapArea")->SetActive(false);
    s.Find(HubArea)->SetActive(true);
    AreaRestaurant::Show(false);
    s.kit.Frame();
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(1).Name);

    ASSERT_TRUE(s.Click(HubArea + "/TabRow/BtnBack"));
    // The flag must be cleared, otherwise the Restaurant tab would lead straight back into the
    // hub.
    EXPECT_FALSE(AreaRestaurants::IsRestaurantShown);
    // The Map tab was the current one when the hub opened, so Back has to switch the tab as well
    // as the panels.
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Restaurant);
    EXPECT_TRUE(s.Active("Canvas/RestaurantsArea/UnlockedArea"));
    EXPECT_FALSE(s.Active(HubArea));
    EXPECT_TRUE(Selected(s, "Canvas/AreaTabs/BtnRestaurants"));
}

TEST(AreaRestaurant, TheHubShowsTheRestaurantsOwnNameItsMascotAndLeadsToTheAreasMapPage) {
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    // Only the second restaurant gets a name of its own, so moving from the first to the second
    // shows both forms of the heading.
    state->Areas->AllAreas[1]->Restaurant->Name = "Chez Tester";
    std::shared_ptr<Fairy> fairy = state->Fairies.front();
    fairy->IsUnlocked = true;
    fairy->MascotInArea = 2;
    state->Init();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    EXPECT_EQ(HubName(s), "Restaurant " + s.AreaAt(0).Name);
    EXPECT_FALSE(s.Active(HubArea + "/Header/Fairy"));
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    // An own name stands alone, without the word "Restaurant" in front.
    EXPECT_EQ(HubName(s), "Chez Tester");
    EXPECT_TRUE(s.Active(HubArea + "/Header/Fairy"));
    EXPECT_EQ(s.TooltipAt(HubArea + "/Header/Fairy"), "Mascot | Your " + fairy->Name +
                                                          " is a mascot in this restaurant. It increases the "
                                                          "price by 25% without decreasing the sell speed.");

    // The switch is static and would carry a value over from earlier use, so it is reset before
    // the click.
    AreaMap::show = false;
    ASSERT_TRUE(s.Click(HubArea + "/TabRow/BtnArea"));
    EXPECT_TRUE(s.Active("Canvas/MapArea"));
    // The map page takes the hub's place on screen although the current tab does not change.
    EXPECT_FALSE(s.Active(HubArea));
    EXPECT_EQ(UiMain::CurrentTab, Tabs::Restaurant) << "the tab bar keeps the Restaurant tab";
    // The current area stays the second one, so the map page opens on the area whose restaurant
    // was just shown.
    EXPECT_EQ(s.State().Areas->CurrentArea, s.State().Areas->AllAreas[1]);
}
