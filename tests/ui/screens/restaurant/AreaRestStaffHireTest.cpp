// The staff tab's hire dialog over the real main scene: the pool the owned areas unlock, the staff
// places, and what a hire changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// A game owning the first `owned` areas with the hire pool as it was filled; the first restaurant holds
// one cook from outside the pool.
std::shared_ptr<GameState> FullPool(int owned) {
    // Starts with no restaurants handed out and marks the owned areas itself. Init comes last so
    // that it sees both the ownership and the added cook; tests that change the staff afterwards
    // call it again.
    std::shared_ptr<GameState> state = GameWithRestaurants(0);
    // at() throws when more areas are asked for than the game has.
    for (int i = 0; i < owned; ++i)
        state->Areas->AllAreas.at(i)->IsPlayerProperty = true;
    auto cook = std::make_shared<Cook>();
    // The cook joins the first restaurant only, however many areas are owned, and counts there as
    // one staff member.
    cook->SetName("Ada Stove");
    state->Areas->AllAreas.front()->Restaurant->Staff->AddCook(cook);
    state->Init();
    return state;
}

// Gives the names in row order, so comparing the result also checks the order of the offer.
std::vector<std::string> Offered(const RestaurantScene& s) {
    std::vector<std::string> names;
    for (const NodeRef& row : s.Rows(HireRows))
        names.push_back(RestaurantScene::TextIn(row, "Name"));
    return names;
}

// Works for cooks and waiters alike. A count beyond the end of the pool gives the whole pool
// instead of reading past it.
template <class T>
std::vector<std::string> FirstNames(const std::vector<std::shared_ptr<T>>& pool, size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count && i < pool.size(); ++i)
        names.push_back(pool[i]->Name());
    return names;
}

::testing::AssertionResult OpenHire(RestaurantScene& s, bool cooks) {
    // Each step hands back its own failure, so the caller's assertion names the click that went
    // wrong. The list button is pressed in either case, so the result does not depend on which
    // list the dialog opens with.
    if (::testing::AssertionResult opened = s.OpenHub(0, "BtnStaff"); !opened) return opened;
    if (::testing::AssertionResult hire = s.Click(StaffArea + "/BtnHire"); !hire) return hire;
    return s.Click(HireDialog + "/Panel/" + (cooks ? "BtnCooks" : "BtnWaiters"));
}

}  // namespace

// Compares the offer with the start of the pool: one owned area gives 1 cook and 3 waiters, two
// give 2 and 6. The row figures are checked against the first member of each pool.
TEST(AreaRestStaffHire, EveryOwnedAreaUnlocksOneCookAndThreeWaitersOfThePool) {
    for (int owned : {1, 2}) {
        SCOPED_TRACE(std::to_string(owned) + " areas owned");
        // A new scene per round, so nothing of the one-area game carries over into the next.
        RestaurantScene s(FullPool(owned));
        const Staff& pool = *s.State().Staff;
        ASSERT_TRUE(OpenHire(s, true));
        EXPECT_EQ(Offered(s), FirstNames(pool.Cooks, owned));
        NodeRef row = s.Row(HireRows, 0);
        const Cook& cook = *pool.Cooks.front();
        EXPECT_EQ(RestaurantScene::TextIn(row, "CostValue"), cook.Salary().DollarText());
        EXPECT_EQ(RestaurantScene::TextIn(row, "SpdValue"), cook.TotalStats().GuiText());
        EXPECT_EQ(RestaurantScene::TextIn(row, "ExpValue"), cook.Experience.GuiText());
        // A cook has a single total, shown in the speed column, so the intelligence value is
        // switched off in its row.
        EXPECT_FALSE(row->Find("IntValue")->ActiveSelf());
        EXPECT_TRUE(s.Active(HireDialog + "/Panel/ListHeader/TotalStats"));
        EXPECT_FALSE(s.Active(HireDialog + "/Panel/ListHeader/WaiterStats"));

        ASSERT_TRUE(s.Click(HireDialog + "/Panel/BtnWaiters"));
        EXPECT_EQ(Offered(s), FirstNames(pool.Waiters, 3 * owned));
        // Has to be fetched again, since the waiters' list is built from new rows.
        row = s.Row(HireRows, 0);
        const Waiter& waiter = *pool.Waiters.front();
        // A waiter's figures depend on the game state, so the expected texts are worked out from
        // the same state the dialog uses.
        EXPECT_EQ(RestaurantScene::TextIn(row, "SpdValue"), waiter.TotalSpeed(s.State()).GuiText());
        EXPECT_EQ(RestaurantScene::TextIn(row, "IntValue"), waiter.TotalInt(s.State()).GuiText());
        EXPECT_EQ(RestaurantScene::TextIn(row, "ChaValue"), waiter.TotalCha(s.State()).GuiText());
        EXPECT_EQ(RestaurantScene::TextIn(row, "ExpValue"), waiter.TotalExp(s.State()).GuiText());
        EXPECT_FALSE(s.Active(HireDialog + "/Panel/ListHeader/TotalStats"));
        EXPECT_TRUE(s.Active(HireDialog + "/Panel/ListHeader/WaiterStats"));
        EXPECT_EQ(s.TooltipAt(HireDialog + "/Panel/ListHeader/WaiterStats/Int"),
                  "Intelligence | A higher intelligence will increase the price of dishes.");
        EXPECT_EQ(s.TooltipAt(HireDialog + "/Panel/ListHeader/Cost"),
                  "Salary | The money you need to pay every minute.");
    }
}

// Shows that two orders are at work: which cooks are unlocked goes by their original place in the
// pool, while the rows follow the pool's current order.
TEST(AreaRestStaffHire, AFiredCookWaitsFirstAndIsOfferedByItsOwnPlaceInThePool) {
    std::shared_ptr<GameState> state = FullPool(1);
    // The second cook of the pool, fired from another restaurant back to the front.
    std::vector<std::shared_ptr<Cook>>& pool = state->Staff->Cooks;
    // Held by its own pointer so that the cook outlives the erase in the next step.
    std::shared_ptr<Cook> second = pool[1];
    pool.erase(pool.begin() + 1);
    // With A, B, C at the start, the erase leaves A, C and this gives B, A, C. From here on
    // pool[1] is A, the original first cook.
    pool.insert(pool.begin(), second);
    RestaurantScene s(state);
    ASSERT_TRUE(OpenHire(s, true));
    EXPECT_EQ(Offered(s), std::vector<std::string>{pool[1]->Name()}) << "one area owned: only the first cook";

    // The second area is gained while the dialog is open; the offer takes it into account when the
    // list is built again.
    s.AreaAt(1).IsPlayerProperty = true;
    NodeRef before = s.Row(HireRows, 0);
    ASSERT_TRUE(s.Click(HireDialog + "/Panel/BtnCooks"));
    EXPECT_FALSE(before) << "choosing the list shown builds it anew";
    // With two areas both cooks are unlocked, and the fired one leads because it stands first in
    // the pool.
    EXPECT_EQ(Offered(s), (std::vector<std::string>{second->Name(), pool[1]->Name()}));
}

TEST(AreaRestStaffHire, AHireMovesTheMemberIntoTheRestaurantAndClosesTheDialog) {
    RestaurantScene s(FullPool(1));
    ASSERT_TRUE(OpenHire(s, false));
    Staff& pool = *s.State().Staff;
    Staff& roster = *s.RestaurantAt(0).Staff;
    // Keeps the waiter at hand, since after the hire the pool's front is somebody else.
    std::shared_ptr<Waiter> waiter = pool.Waiters.front();
    UiMain::NextAction = Actions::None;
    // A kit click, so that the Init it posts is still there to be checked before the next frame
    // performs it.
    ASSERT_TRUE(s.kit.Click(s.Row(HireRows, 0)->Find("BtnHire")));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
    s.kit.Frame();
    EXPECT_EQ(s.Toast(), "You hired " + waiter->Name() + "!");
    EXPECT_FALSE(s.Active(HireDialog));
    // Pointers are compared: the very same waiter has moved, not a copy.
    EXPECT_EQ(roster.Waiters.back(), waiter);
    EXPECT_NE(pool.Waiters.front(), waiter);
    // The new member is expected in the last row, with "(W)" after a waiter's name.
    EXPECT_EQ(RestaurantScene::TextIn(s.Rows(StaffRows).back(), "TextName"), waiter->Name() + " (W)");
}

TEST(AreaRestStaffHire, AMemberTheRosterRefusesStaysInThePoolAndNobodyIsSaidToBeHired) {
    std::shared_ptr<GameState> state = FullPool(1);
    // A cook of the restaurant already carries the pool cook's name.
    std::shared_ptr<Cook> pooled = state->Staff->Cooks.front();
    // A separate object that shares just the name with the pool's cook, so the refusal must go by
    // name and not by identity.
    auto twin = std::make_shared<Cook>();
    twin->SetName(pooled->Name());
    state->Areas->AllAreas.front()->Restaurant->Staff->AddCook(twin);
    // Run again because the staff changed after FullPool had already called it.
    state->Init();
    RestaurantScene s(state);
    ASSERT_TRUE(OpenHire(s, true));
    Staff& roster = *s.RestaurantAt(0).Staff;
    // Counted right before the click, so the later comparison needs no fixed number.
    const size_t cooks = roster.Cooks.size();
    UiMain::NextAction = Actions::None;
    ASSERT_TRUE(s.Click(s.Row(HireRows, 0)->Find("BtnHire")));
    EXPECT_EQ(s.State().Staff->Cooks.front(), pooled) << "the pool keeps the cook";
    EXPECT_EQ(roster.Cooks.size(), cooks);
    EXPECT_EQ(s.Toast(), pooled->Name() + " already works in this restaurant!");
    EXPECT_TRUE(s.Active(HireDialog));
    // A refused hire changes nothing, so no rebuild may be posted either.
    EXPECT_EQ(UiMain::NextAction, Actions::None);
}

TEST(AreaRestStaffHire, AFullRestaurantRefusesEveryHireAndThePlayerDoesNotTakeAPlace) {
    // members includes the cook that FullPool puts into the restaurant.
    struct Case {
        const char* name;
        int members;  // besides the player
        bool player;
        bool refused;
    };
    // The limit is 5 without the player: five members are refused with or without the player,
    // while four and the player, also five people, still leave a place.
    const Case cases[] = {
        {"four of five places", 4, false, false},
        {"five of five places", 5, false, true},
        {"five and the player", 5, true, true},
        {"four and the player", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = FullPool(1);
        Staff& roster = *state->Areas->AllAreas.front()->Restaurant->Staff;
        // Starts at 1 because FullPool's cook is the first member; for 5 members it adds four
        // waiters.
        for (int i = 1; i < c.members; ++i) {
            auto waiter = std::make_shared<Waiter>();
            // Gives each waiter an index of its own, 151 to 154 at the most, so that no two are
            // the same person to the roster.
            waiter->NameIndex = 150 + i;
            roster.AddWaiter(waiter);
        }
        // The player joins as a cook and so is part of Cooks.size(), though not of the places
        // taken.
        if (c.player) roster.AddCook(state->Player);
        state->Init();
        RestaurantScene s(state);
        ASSERT_TRUE(OpenHire(s, true));
        const size_t cooks = roster.Cooks.size();
        ASSERT_TRUE(s.Click(s.Row(HireRows, 0)->Find("BtnHire")));
        EXPECT_EQ(roster.Cooks.size(), c.refused ? cooks : cooks + 1);
        // The name of the last cook is read only where a hire is expected, when the newcomer
        // stands at the end of the roster.
        EXPECT_EQ(s.Toast(), c.refused
                                 ? "This restaurant has a capacity of only 5 staff members.\nPlease upgrade "
                                   "your capacity first."
                                 : "You hired " + roster.Cooks.back()->Name() + "!");
        // A refusal leaves the dialog open; a hire closes it.
        EXPECT_EQ(s.Active(HireDialog), c.refused);
    }
}
