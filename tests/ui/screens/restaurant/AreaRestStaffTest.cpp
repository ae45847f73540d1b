// The staff tab's rows, training switches and firing over the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Settings.h"
#include "engine/Slider.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// A staff cook of the hire pool's kind with every stat at `stat`.
std::shared_ptr<Cook> StaffCook(int32_t nameIndex, double stat) {
    // The one value goes into all eight stats, so 50 gives seven stats adding up to 350 plus an
    // Experience of 50, the two figures the tooltips list apart.
    auto cook = std::make_shared<Cook>();
    cook->NameIndex = nameIndex;
    // Looping over the addresses lets one assignment write through to the cook's own fields; a
    // loop over values would only change copies.
    for (CDouble* value : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                           &cook->Intelligence, &cook->Idea, &cook->Experience})
        *value = stat;
    return cook;
}

// The restaurant of area `index` (from 0) with exactly these cooks (the player when `player`) and its
// waiter of the hire pool.
std::shared_ptr<GameState> Roster(size_t index, bool player, const std::vector<bool>& cooksInTraining) {
    // The index counts from 0 but GameWithRestaurants takes a number of restaurants, so index 1
    // asks for two and the last of them gets the roster.
    std::shared_ptr<GameState> state = GameWithRestaurants(static_cast<int>(index) + 1);
    Staff& roster = *state->Areas->AllAreas.at(index)->Restaurant->Staff;
    // Only the cooks are replaced. The waiters stay as the game set them up, and the tests rely on
    // there being one at the front.
    roster.Cooks.clear();
    if (player) roster.AddCook(state->Player);
    // Each cook gets the next name index, 120, then 121, because the tests find rows by name and
    // two cooks with the same name could not be told apart.
    int32_t name = 120;
    for (bool training : cooksInTraining) {
        std::shared_ptr<Cook> cook = StaffCook(name++, 50);
        cook->IsTraining = training;
        roster.AddCook(cook);
    }
    // Init comes after all roster changes, so the state it derives, such as the lists of members
    // in training, matches the training flags set above.
    state->Init();
    return state;
}

// Compares the whole name text, suffix included: " (C)" for a cook, " (W)" for a waiter, " (You)"
// for the player. Without a match it returns an empty reference, which tests as false and so also
// proves that a row is gone.
NodeRef RowNamed(const RestaurantScene& s, const std::string& name) {
    for (const NodeRef& row : s.Rows(StaffRows)) {
        if (RestaurantScene::TextIn(row, "TextName") == name) return row;
    }
    return {};
}

// The first staff cook (not the player) that is in training or working as asked.
std::shared_ptr<Cook> StaffMember(const Staff& roster, bool training) {
    // The first match in roster order wins. With no match the result is null, and the callers use
    // it unchecked, so the roster they build must hold such a cook.
    for (const std::shared_ptr<Cook>& cook : roster.Cooks) {
        if (!cook->IsPlayer && cook->IsTraining == training) return cook;
    }
    return nullptr;
}

// Reads the caption from the button's own "Text" child. The row must contain the button, as the
// found node is not checked here.
std::string Label(const NodeRef& row, const std::string& button) {
    return RestaurantScene::TextIn(row->Find(button), "Text");
}

}  // namespace

TEST(AreaRestStaff, RowsShowEveryMemberWithSalaryTrainingStateAndThePlayersOwnRowHasNoButtons) {
    std::shared_ptr<GameState> state = Roster(0, true, {false, true});
    Staff& roster = *state->Areas->AllAreas.front()->Restaurant->Staff;
    std::shared_ptr<Waiter> waiter = roster.Waiters.front();
    // The waiter is changed after Roster has already run Init, so Init has to run a second time
    // before the scene is built.
    waiter->IsTraining = true;
    waiter->Sex = Gender::Female;
    state->Init();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    const Cook& working = *StaffMember(roster, false);
    const Cook& training = *StaffMember(roster, true);
    // Four rows: the player, the two staff cooks and the one waiter.
    ASSERT_EQ(s.Rows(StaffRows).size(), 4u) << "the cooks, the player among them, then the waiters";

    NodeRef you = RowNamed(s, "Tester (You)");
    ASSERT_TRUE(you);
    // The buttons are still part of the player's row and can be found; they are switched off, not
    // left out.
    EXPECT_FALSE(you->Find("BtnTrain")->ActiveSelf());
    EXPECT_FALSE(you->Find("BtnFire")->ActiveSelf());

    NodeRef cook = RowNamed(s, working.Name() + " (C)");
    ASSERT_TRUE(cook);
    // The expected salary comes from the model, so this checks what the row displays and not the
    // salary formula.
    EXPECT_EQ(RestaurantScene::TextIn(cook, "TextCost"), working.Salary().DollarText());
    EXPECT_EQ(Label(cook, "BtnTrain"), "Train");
    EXPECT_FALSE(cook->Find("SliderProgress")->ActiveSelf());
    // With every stat at 50 the text must say 350 without experience and 50 for experience. No
    // upgrade is set, so no upgrade line stands between these figures and the closing sentence.
    EXPECT_EQ(
        RestaurantScene::TooltipOf(cook->Find("TextName")),
        working.Name() +
            " (Cook) | A cook increases the sell price and speed depending on the stats. The stats from "
            "cooks "
            "do less then the stats from waiters but they have an additional sell speed multi.\n\nTotal "
            "Stats "
            "(without exp): 350, Experience: 50\n\nIn general doubling the stats will give about 7% more "
            "income.");
    EXPECT_EQ(
        RestaurantScene::TooltipOf(cook->Find("TextCost")),
        "Salary | Total Stats / 5 if the total stats are below 670,000. If they are higher, the calculation "
        "is Log1.0001(Total Stats)");

    NodeRef trainee = RowNamed(s, training.Name() + " (C)");
    ASSERT_TRUE(trainee);
    EXPECT_EQ(Label(trainee, "BtnTrain"), "Work");
    // A member in training shows the progress bar, while the working cook above has it hidden.
    EXPECT_TRUE(trainee->Find("SliderProgress")->ActiveSelf());
    EXPECT_FALSE(trainee->Find("TextProgress")->ActiveSelf()) << "low performance hides the percent";

    NodeRef waitress = RowNamed(s, waiter->Name() + " (W)");
    ASSERT_TRUE(waitress);
    EXPECT_EQ(Label(waitress, "BtnTrain"), "Work");
    // The row marks both sexes with " (W)"; the tooltip header is where the Gender::Female set
    // above turns the word into "Waitress".
    EXPECT_EQ(waitress->Find("TextName")->Get<MouseOver>()->ToolTipHeader, waiter->Name() + " (Waitress)");

    // The refresh: progress, salary and the trainee's tooltip with the time left.
    s.kit.RunFor(0.1);
    // Both sides are read after the run, so they describe the same moment of the training, and the
    // comparison allows for float rounding.
    EXPECT_FLOAT_EQ(trainee->Find("SliderProgress")->Get<Slider>()->Value(), training.Progress());
    // A cook in training gets another explanation than a working one, and the time left is
    // appended at the end.
    EXPECT_EQ(
        RestaurantScene::TooltipOf(trainee->Find("TextName")),
        training.Name() +
            " (Cook) | If you don't have waiters, the prepare time will double and total stats will affect "
            "sales speed.\n\nStats (without exp): 350, Experience: 50\nTraining time: " +
            Conv::MsToGuiText(training.TrainingTimeLeft(), true));
}

TEST(AreaRestStaff, UpgradedStaffStatsAddTheirLineToTheCooksTooltip) {
    std::shared_ptr<GameState> state = Roster(0, false, {false, false});
    // The upgrade is set before the scene exists, so the tab is built with it from the start.
    state->Upgrades->StaffStats = 150;
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    const Cook& cook = *s.RestaurantAt(0).Staff->Cooks.front();
    // The searched text runs on into "In general", so it proves both that the line is there and
    // that it stands last before the closing sentence.
    EXPECT_NE(RestaurantScene::TooltipOf(RowNamed(s, cook.Name() + " (C)")->Find("TextName"))
                  .find("\nTotal Stats with upgrades: " + cook.TotalStatsWithUpgrades(s.State()).GuiText() +
                        "\n\nIn general"),
              std::string::npos);
}

TEST(AreaRestStaff, TheLastWorkingCookCannotTrainOrGoAndATraineeCanAlwaysComeBack) {
    struct Case {
        const char* name;
        bool player;
        std::vector<bool> training;  // the staff cooks in training
        size_t cook;                 // the staff cook tried
        bool mayTrain;
        bool mayBeFired;
    };
    // Training needs another cook who is working, and the player counts as one. Firing needs
    // another staff cook, and there the player does not count but a trainee does. In the third
    // case the only other cook is training, so this one may not train, yet may be fired.
    const Case cases[] = {
        {"one staff cook", false, {false}, 0, false, false},
        {"the player and one staff cook", true, {false}, 0, true, false},
        {"two staff cooks, the other one training", false, {false, true}, 0, false, true},
        {"two staff cooks, this one training", false, {false, true}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestaurantScene s(Roster(1, c.player, c.training));
        ASSERT_TRUE(s.OpenHub(1, "BtnStaff"));
        Staff& roster = *s.RestaurantAt(1).Staff;
        // The cook is picked by training flag, not by position. That is exact here because the two
        // cooks of a case never share the same flag.
        std::shared_ptr<Cook> cook = StaffMember(roster, c.training[c.cook]);
        // Kept before the click, because the click flips the flag on this same cook object.
        const bool wasTraining = cook->IsTraining;

        ASSERT_TRUE(s.Click(RowNamed(s, cook->Name() + " (C)")->Find("BtnTrain")));
        // An allowed click must flip the flag and a refused one must leave it. The fourth case
        // starts in training and so ends up working.
        EXPECT_EQ(cook->IsTraining, c.mayTrain ? !wasTraining : wasTraining);
        EXPECT_EQ(s.Toast(), c.mayTrain ? "" : "Your restaurant needs to have at least one cook available!");
        if (c.mayTrain) {
            // The row is looked up again after the click, so the caption is read from the list as
            // it now stands. The button names the next possible step: a working cook reads
            // "Train", a trainee "Work".
            EXPECT_EQ(Label(RowNamed(s, cook->Name() + " (C)"), "BtnTrain"), wasTraining ? "Train" : "Work");
            // The count before comes from the case table. In the second case it goes from 0 to 1,
            // in the fourth from 1 to 0; the cast to a signed type keeps the comparison with the
            // list's size signed on both sides.
            const auto before = std::count(c.training.begin(), c.training.end(), true);
            EXPECT_EQ(static_cast<long>(roster.CooksInTraining.size()), before + (wasTraining ? -1 : 1))
                << "the game state's rebuild ran";
        }

        // Time passes between the two attempts, so that the toast read after the firing click is
        // not the one from the training click.
        s.kit.RunFor(4);
        const size_t cooks = roster.Cooks.size();
        ASSERT_TRUE(s.Click(RowNamed(s, cook->Name() + " (C)")->Find("BtnFire")));
        // This refusal comes before any question is asked, so no dialog may be open. The fee
        // check, in contrast, happens only after confirming.
        if (!c.mayBeFired) {
            EXPECT_EQ(s.Toast(), "Your restaurant needs to have at least one cook!");
            EXPECT_FALSE(s.Active("Canvas/_BaseTools/BgDialog"));
        } else {
            // The click on the fire button alone removes nobody; the cook leaves the roster once
            // the dialog is confirmed.
            ASSERT_TRUE(s.Click(ConfirmOk));
            EXPECT_EQ(roster.Cooks.size(), cooks - 1);
        }

        // Waiters have no guard.
        std::shared_ptr<Waiter> waiter = roster.Waiters.front();
        // This is the restaurant's only waiter, and it may still be sent to training.
        ASSERT_TRUE(s.Click(RowNamed(s, waiter->Name() + " (W)")->Find("BtnTrain")));
        EXPECT_TRUE(waiter->IsTraining);
    }
}

TEST(AreaRestStaff, FiringCostsHalfAnHourOfSalaryBookedAsStaffCostExceptInTheFirstArea) {
    struct Case {
        size_t area;
        bool waiter;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.area + 1) + (c.waiter ? " waiter" : " cook"));
        // Two working cooks are needed, since firing the only one would be refused before the fee
        // comes up.
        RestaurantScene s(Roster(c.area, false, {false, false}));
        ASSERT_TRUE(s.OpenHub(c.area, "BtnStaff"));
        GameState& state = s.State();
        Restaurant& restaurant = s.RestaurantAt(c.area);
        std::string name;
        CDouble salary;
        // Name and salary are taken before the firing, while the member is still at the front of
        // the restaurant's list.
        if (c.waiter) {
            name = restaurant.Staff->Waiters.front()->Name();
            salary = restaurant.Staff->Waiters.front()->Salary();
        } else {
            name = restaurant.Staff->Cooks.front()->Name();
            salary = restaurant.Staff->Cooks.front()->Salary();
        }
        // Salaries are per minute, so thirty of them make the half hour. Index 0 is the first
        // area, where the fee is zero.
        const CDouble fee = c.area == 0 ? CDouble(0) : salary * CDouble(30);
        // Copies of both amounts from before the firing, to measure the change against.
        const CDouble money = state.Money;
        const CDouble costStaff = restaurant.CostStaff;

        ASSERT_TRUE(s.Click(RowNamed(s, name + (c.waiter ? " (W)" : " (C)"))->Find("BtnFire")));
        // The dialog names the person without the row's suffix, and its message quotes the same
        // fee that is charged on confirming.
        EXPECT_EQ(s.TextAt("Canvas/_BaseTools/BgDialog/TextHeader"), "Fire " + name);
        EXPECT_EQ(
            s.TextAt("Canvas/_BaseTools/BgDialog/TextMessage"),
            "You you really want to fire " + name + "?\nYou need to pay a fee of " + fee.DollarText() + "!");
        ASSERT_TRUE(s.Click(ConfirmOk));

        // The same fee leaves the money and enters the staff cost. In the first area both must
        // stay exactly as they were.
        EXPECT_EQ(state.Money, money - fee);
        EXPECT_EQ(restaurant.CostStaff, costStaff + fee);
        EXPECT_FALSE(RowNamed(s, name + (c.waiter ? " (W)" : " (C)")));
        // The staff of the game state is the hire pool, separate from the restaurant's own staff,
        // and the member is put at its front.
        EXPECT_EQ(c.waiter ? state.Staff->Waiters.front()->Name() : state.Staff->Cooks.front()->Name(), name)
            << "the fired member waits first in the hire pool";
    }
}

TEST(AreaRestStaff, AFeeAboveTheMoneyIsRefusedButAZeroFeeNeverIsEvenInDebt) {
    struct Case {
        const char* name;
        size_t area;
        bool waiter;
        double money;
        bool fired;
    };
    // The refusals use the second area, where 10 is less than thirty salaries. The debt cases use
    // the first area: a plain comparison would refuse them, as -500 is below a fee of 0, so a zero
    // fee has to pass regardless of the money.
    const Case cases[] = {
        {"a cook's fee above the money", 1, false, 10, false},
        {"a waiter's fee above the money", 1, true, 10, false},
        {"a cook's zero fee in debt", 0, false, -500, true},
        {"a waiter's zero fee in debt", 0, true, -500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestaurantScene s(Roster(c.area, false, {false, false}));
        ASSERT_TRUE(s.OpenHub(c.area, "BtnStaff"));
        Staff& roster = *s.RestaurantAt(c.area).Staff;
        // Counting cooks and waiters together lets one check serve both kinds of member.
        const size_t members = roster.Cooks.size() + roster.Waiters.size();
        const std::string row =
            c.waiter ? roster.Waiters.front()->Name() + " (W)" : roster.Cooks.front()->Name() + " (C)";
        // The money is set after the hub has opened, right before the click, so the check sees
        // exactly this amount.
        s.State().Money = c.money;
        ASSERT_TRUE(s.Click(RowNamed(s, row)->Find("BtnFire")));
        // The dialog opens and can be confirmed even when the money is short; the refusal and its
        // toast follow the confirmation.
        ASSERT_TRUE(s.Click(ConfirmOk));
        EXPECT_EQ(roster.Cooks.size() + roster.Waiters.size(), c.fired ? members - 1 : members);
        EXPECT_EQ(s.Toast(), c.fired ? "" : "You don't have enough money!");
        // Holds for both outcomes: a refusal takes nothing, and a firing at a zero fee leaves -500
        // as it was.
        EXPECT_EQ(s.State().Money, CDouble(c.money)) << "nothing is paid";
    }
}

TEST(AreaRestStaff, AWaiterFiredInTrainingStopsTrainingAndCancellingFiresNobody) {
    RestaurantScene s(Roster(0, false, {false}));
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    GameState& state = s.State();
    Staff& roster = *s.RestaurantAt(0).Staff;
    std::shared_ptr<Waiter> waiter = roster.Waiters.front();
    ASSERT_TRUE(s.Click(RowNamed(s, waiter->Name() + " (W)")->Find("BtnTrain")));
    // The game state's list gathers waiters who train inside a restaurant too. The comparison is
    // by pointer, so it must hold this very waiter and no other.
    ASSERT_EQ(state.Staff->WaitersInTraining, std::vector<std::shared_ptr<Waiter>>{waiter});

    ASSERT_TRUE(s.Click(RowNamed(s, waiter->Name() + " (W)")->Find("BtnFire")));
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));
    // Cancelling leaves the waiter in place, so the same row can be used for the second attempt.
    EXPECT_EQ(roster.Waiters.size(), 1u);

    ASSERT_TRUE(s.Click(RowNamed(s, waiter->Name() + " (W)")->Find("BtnFire")));
    ASSERT_TRUE(s.Click(ConfirmOk));
    // The last waiter may be fired, which leaves the restaurant with none.
    EXPECT_TRUE(roster.Waiters.empty());
    EXPECT_TRUE(state.Staff->WaitersInTraining.empty()) << "a fired waiter no longer trains";
    EXPECT_TRUE(waiter->IsTraining) << "it keeps its flag for when it is hired again";
}

TEST(AreaRestStaff, AMemberBackFromTrainingAtTheCapRebuildsTheTabWithinATwentiethOfASecond) {
    RestaurantScene s(Roster(0, false, {false, true}));
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    std::shared_ptr<Cook> trainee = StaffMember(*s.RestaurantAt(0).Staff, true);
    ASSERT_EQ(Label(RowNamed(s, trainee->Name() + " (C)"), "BtnTrain"), "Work");

    // What the model does when the cook's salary reaches the cap.
    trainee->IsTraining = false;
    // The flag is static, so the model can ask for a rebuild without knowing the tab. Changing
    // IsTraining alone would not announce that the row needs another caption.
    AreaRestStaff::RefreshData = true;
    // Slightly more than the twentieth of a second, 0.05, so one check of the flag is sure to fall
    // within the run.
    s.kit.RunFor(0.06);
    // The tab clears the flag once it has acted on it, so one request leads to one rebuild.
    EXPECT_FALSE(AreaRestStaff::RefreshData);
    // The rebuild may replace the rows, so the row is looked up again and not kept from before.
    NodeRef row = RowNamed(s, trainee->Name() + " (C)");
    EXPECT_EQ(Label(row, "BtnTrain"), "Train");
    EXPECT_FALSE(row->Find("SliderProgress")->ActiveSelf());
}
