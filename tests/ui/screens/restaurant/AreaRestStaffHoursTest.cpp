// The staff tab's salary cap and opening hours over the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Conv.h"
#include "engine/InputField.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// The tab and the dialog each have a node called InputField, so both are addressed by their full
// paths.
const std::string Cap = StaffArea + "/InputField";
const std::string Minutes = CloseAllDialog + "/Panel/InputField";

// Every non-player member of `restaurant` is in training (true) or working (false).
bool AllTraining(const Restaurant& restaurant, bool training) {
    // The player's own cook is passed over, as it keeps working when the others train. A
    // restaurant without other staff gives true for either question.
    for (const std::shared_ptr<Cook>& cook : restaurant.Staff->Cooks) {
        if (!cook->IsPlayer && cook->IsTraining != training) return false;
    }
    for (const std::shared_ptr<Waiter>& waiter : restaurant.Staff->Waiters) {
        if (waiter->IsTraining != training) return false;
    }
    return true;
}

::testing::AssertionResult CloseAllWith(RestaurantScene& s, const std::string& minutes) {
    // Puts the text into the field directly, replacing what was there, without typing or ending an
    // edit. That is enough because the minutes are read when the last button is pressed.
    if (::testing::AssertionResult opened = s.Click(StaffArea + "/BtnCloseAll"); !opened) return opened;
    s.kit.Get<InputField>(Minutes)->SetText(minutes);
    return s.Click(CloseAllDialog + "/Panel/BtnCloseAll");
}

}  // namespace

TEST(AreaRestStaffHours, TheSalaryCapIsTakenWhenTheEditEndsNotOnEveryKeystroke) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    Area& area = s.AreaAt(0);
    std::shared_ptr<Cook> cook = s.RestaurantAt(0).Staff->Cooks.front();
    Ref<InputField> input = s.kit.Get<InputField>(Cap);
    // Typing appends to the text in the field, so the shown cap has to go first.
    input->SetText("");

    // Typed one character at a time while the game runs: "5" must not pass on its way to "5000".
    ASSERT_TRUE(s.kit.Type(Cap, "5"));
    // Gives the running game time to pick up the half-typed value if it were going to.
    s.kit.RunFor(0.1);
    EXPECT_EQ(area.SalaryCap, CDouble(0));
    ASSERT_TRUE(s.kit.Type(Cap, "000"));
    s.kit.RunFor(0.1);
    EXPECT_EQ(area.SalaryCap, CDouble(0));
    EXPECT_EQ(input->GetText(), "5000") << "a refresh leaves the text being edited alone";

    // Enter ends the edit; the cap must then reach the area as well as its cook and its waiter.
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(area.SalaryCap, CDouble(5000));
    EXPECT_EQ(cook->SalaryCap, CDouble(5000));
    EXPECT_EQ(s.RestaurantAt(0).Staff->Waiters.front()->SalaryCap, CDouble(5000));

    // The focus leaving the field ends the edit too.
    ASSERT_TRUE(s.kit.Type(Cap, "0"));
    // Pressing a tab button takes the focus away. The added "0" made 5000 into "50000", and that
    // is the cap now taken.
    ASSERT_TRUE(s.Click(HubArea + "/TabRow/BtnStaff"));
    EXPECT_EQ(area.SalaryCap, CDouble(50000));
}

TEST(AreaRestStaffHours, TheCapReadsAsItsPlainNumberSoThatEditingItKeepsIt) {
    // The field's text is also what gets read back, so a grouped or shortened figure could change
    // the cap by merely opening and ending an edit.
    struct Case {
        double cap;
        const char* shown;
        const char* typed;  // appended before Enter
        double taken;
    };
    const Case cases[] = {
        {1000, "1000", "", 1000},
        {1234567, "1234567", "", 1234567},
        {5000, "5000", "0", 50000},
        {12.5, "12.5", "", 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::shared_ptr<GameState> state = GameWithRestaurants(1);
        state->Areas->AllAreas.front()->SalaryCap = c.cap;
        RestaurantScene s(state);
        ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
        EXPECT_EQ(s.kit.Get<InputField>(Cap)->GetText(), c.shown);
        // With nothing to append, the shown text alone has to give the old cap back; with "0" the
        // text "5000" becomes 50000.
        ASSERT_TRUE(s.kit.Type(Cap, c.typed));
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(s.AreaAt(0).SalaryCap.Double(), c.taken);
    }
}

TEST(AreaRestStaffHours, AnyNumberIsACapNegativeOnesIncludedAndATextThatIsNoNumberIsNone) {
    struct Case {
        const char* typed;
        double cap;
        const char* shown;  // what the field reads once the edit has ended: the cap that was taken
    };
    // "Infinity" and "NaN" are words that common number parsers accept, yet here they count as no
    // number and give 0. Leading zeros are dropped, so "0012" reads 12.
    for (const Case& c :
         {Case{"-25", -25, "-25"}, Case{"300.5", 300.5, "300.5"}, Case{"lots", 0, "0"},
          Case{"Infinity", 0, "0"}, Case{"NaN", 0, "0"}, Case{"", 0, "0"}, Case{"0012", 12, "12"}}) {
        SCOPED_TRACE(c.typed);
        RestaurantScene s;
        // A start value that no case expects, so a cap of 0 shows that the text was taken as none
        // and not that the old cap was left in place.
        s.AreaAt(0).SalaryCap = 7;
        ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
        // Replaces the shown text; if it appended, "-25" would end up as "7-25".
        ASSERT_TRUE(s.Enter(Cap, c.typed));
        EXPECT_EQ(s.AreaAt(0).SalaryCap.Double(), c.cap);
        EXPECT_EQ(s.kit.Get<InputField>(Cap)->GetText(), c.shown);
    }
}

TEST(AreaRestStaffHours, AllAreasCopiesTheCapToTheAreasOnlyTheirStaffFollowAtTheRebuild) {
    // Areas 0 to 2 are owned. Area 3 gets a cap of its own, so that a copy reaching it by mistake
    // would be noticed.
    RestaurantScene s(GameWithRestaurants(3));
    s.AreaAt(3).SalaryCap = 11;  // not owned
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    ASSERT_TRUE(s.Enter(Cap, "900"));
    // Works in the last owned area, away from the open tab, to show that the button changes the
    // area's cap and not yet that of the staff there.
    std::shared_ptr<Cook> elsewhere = s.RestaurantAt(2).Staff->Cooks.front();
    ASSERT_TRUE(s.Click(StaffArea + "/BtnAll"));
    EXPECT_EQ(s.AreaAt(1).SalaryCap, CDouble(900));
    EXPECT_EQ(s.AreaAt(2).SalaryCap, CDouble(900));
    EXPECT_EQ(s.AreaAt(3).SalaryCap, CDouble(11));
    EXPECT_EQ(elsewhere->SalaryCap, CDouble(0)) << "a working member keeps its cap";
    EXPECT_EQ(s.TooltipAt(StaffArea + "/BtnAll"),
              "All Areas | Sets the salary cap from this area to all areas you own.");
}

TEST(AreaRestStaffHours, CloseSendsTheStaffTrainingAndARestaurantWhereThePlayerCooksStaysOpen) {
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    // The player is added to the second restaurant before the scene is built, and Init runs
    // afterwards so that it sees the change.
    state->Areas->AllAreas[1]->Restaurant->Staff->AddCook(state->Player);
    state->Init();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    // A path and not a node, so it can be read again after the tab has moved on to the other
    // restaurant.
    const std::string label = StaffArea + "/BtnClose/Text";
    EXPECT_EQ(s.TextAt(label), "Close");
    ASSERT_TRUE(s.Click(StaffArea + "/BtnClose"));
    EXPECT_TRUE(s.RestaurantAt(0).IsClosed);
    EXPECT_TRUE(AllTraining(s.RestaurantAt(0), true));
    EXPECT_EQ(s.TextAt(label), "Open");
    EXPECT_EQ(s.TextAt(StaffArea + "/ListHeader/Name"), "Name") << "no close-all timer runs";
    // The same button works both ways: on a closed restaurant it opens it and puts the staff back
    // to work.
    ASSERT_TRUE(s.Click(StaffArea + "/BtnClose"));
    EXPECT_FALSE(s.RestaurantAt(0).IsClosed);
    EXPECT_TRUE(AllTraining(s.RestaurantAt(0), false));

    // The player's own cook keeps the second restaurant open; only its other staff train.
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnNext"));
    ASSERT_TRUE(s.Click(StaffArea + "/BtnClose"));
    EXPECT_FALSE(s.RestaurantAt(1).IsClosed);
    // Holds although the player still works, since AllTraining passes over the player.
    EXPECT_TRUE(AllTraining(s.RestaurantAt(1), true));
    EXPECT_FALSE(s.State().Player->IsTraining);
    EXPECT_EQ(s.TextAt(label), "Close");
}

// The timer is the minutes times 60000. Text that gives no positive number starts no timer, but
// the restaurants close all the same.
TEST(AreaRestStaffHours, CloseAllSetsTheOpenUpTimerFromTheMinutesWithoutWrappingAround) {
    struct Case {
        const char* minutes;
        bool timer;
        double ms;
    };
    // 40000 minutes are 2400000000 ms, more than a 32-bit integer holds, and 2147483647 is the
    // largest such integer. The expected products are written with ".0" so that they are worked
    // out as doubles and cannot overflow themselves.
    const Case cases[] = {
        {"30", true, 1800000},
        {"40000", true, 40000.0 * 60000},
        {"2147483647", true, 2147483647.0 * 60000},
        {"0", false, 777},
        {"", false, 777},
        {"soon", false, 777},
        {"-5", false, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        std::shared_ptr<GameState> state = GameWithRestaurants(3);
        // An odd start value, so the cases without a timer can show that the old one is left
        // untouched.
        state->RestaurantCloseTimer = 777;
        state->Areas->AllAreas[2]->Restaurant->Staff->AddCook(state->Player);
        state->Init();
        RestaurantScene s(state);
        ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
        ASSERT_TRUE(CloseAllWith(s, c.minutes));
        EXPECT_FALSE(s.Active(CloseAllDialog));
        EXPECT_EQ(s.State().AllRestaurantsClosed, c.timer);
        EXPECT_EQ(s.State().RestaurantCloseTimer.Double(), c.ms);
        EXPECT_TRUE(s.RestaurantAt(0).IsClosed);
        EXPECT_TRUE(s.RestaurantAt(1).IsClosed);
        EXPECT_FALSE(s.RestaurantAt(2).IsClosed) << "the player cooks there";
        // Covers the three owned restaurants, including the one that the player keeps open.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(AllTraining(s.RestaurantAt(i), true)) << i;
        EXPECT_FALSE(s.RestaurantAt(3).IsClosed) << "not owned";
        // The timer counts down while the game runs; the header shows what is left.
        s.kit.RunFor(0.1);
        // The expected text is made from the time left at this moment, so it does not depend on
        // how much the run above took off.
        EXPECT_EQ(s.TextAt(StaffArea + "/ListHeader/Name"),
                  c.timer ? "Closed for " + Conv::MsToGuiText(s.State().RestaurantCloseTimer, true) : "Name");
    }
}

// The minutes are read when "Close All" is pressed; once their edit ends the field already shows what
// that will read.
TEST(AreaRestStaffHours, TheMinutesShowWhatCloseAllReadsOnceTheirEditEnds) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Numbers outside the range are pulled to its ends: "-5" becomes 0 and "9999999999" becomes
    // 2147483647. Unreadable text becomes 0.
    for (const Case& c : {Case{"soon", "0"}, Case{"-5", "0"}, Case{"45", "45"}, Case{"0030", "30"},
                          Case{"9999999999", "2147483647"}}) {
        SCOPED_TRACE(c.typed);
        RestaurantScene s;
        ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
        ASSERT_TRUE(s.Click(StaffArea + "/BtnCloseAll"));
        ASSERT_TRUE(s.Enter(Minutes, c.typed));
        EXPECT_EQ(s.kit.Get<InputField>(Minutes)->GetText(), c.shown);
    }
}

TEST(AreaRestStaffHours, TheHeaderCountsDownOnlyWhereTheRestaurantIsClosedAndThePresetsWriteTheMinutes) {
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    state->Areas->AllAreas[1]->Restaurant->Staff->AddCook(state->Player);
    state->Init();
    RestaurantScene s(state);
    // Opens on the second restaurant, the one the player keeps open, to see the header there
    // first.
    ASSERT_TRUE(s.OpenHub(1, "BtnStaff"));
    ASSERT_TRUE(s.Click(StaffArea + "/BtnCloseAll"));
    // The order matters: the one hour button comes last, so 60 stays in the field for the Close
    // All below and leads to "Closed for 1:00 hour".
    for (const auto& [button, text] : {std::pair{"BtnNoTimer", "0"}, std::pair{"Btn30Min", "30"},
                                       std::pair{"Btn3Hours", "180"}, std::pair{"Btn1hour", "60"}}) {
        ASSERT_TRUE(s.Click(CloseAllDialog + "/Panel/" + button));
        EXPECT_EQ(s.kit.Get<InputField>(Minutes)->GetText(), text);
    }
    ASSERT_TRUE(s.Click(CloseAllDialog + "/Panel/BtnCloseAll"));
    EXPECT_EQ(s.TextAt(StaffArea + "/ListHeader/Name"), "Name") << "the player keeps this one open";
    // Goes back to the first restaurant, which did close, under the same running timer.
    ASSERT_TRUE(s.Click(HubArea + "/Header/BtnPrev"));
    EXPECT_EQ(s.TextAt(StaffArea + "/ListHeader/Name"), "Closed for 1:00 hour");

    // The dialog opens again on the minutes last typed; Cancel changes nothing.
    ASSERT_TRUE(s.Click(StaffArea + "/BtnCloseAll"));
    EXPECT_EQ(s.kit.Get<InputField>(Minutes)->GetText(), "60");
    ASSERT_TRUE(s.Click(CloseAllDialog + "/Panel/BtnCancel"));
    EXPECT_FALSE(s.Active(CloseAllDialog));
    // Cancel must not open what was closed before.
    EXPECT_TRUE(s.RestaurantAt(0).IsClosed);
}

TEST(AreaRestStaffHours, OpenAllOpensEveryRestaurantAndTheLabelsFollowAtTheNextRebuild) {
    RestaurantScene s(GameWithRestaurants(2));
    ASSERT_TRUE(s.OpenHub(0, "BtnStaff"));
    ASSERT_TRUE(CloseAllWith(s, "30"));
    ASSERT_TRUE(s.RestaurantAt(0).IsClosed);
    // Kept across Open All to show that the rows are still the old ones afterwards.
    NodeRef row = s.Row(StaffRows, 0);
    // The button names what a click would do, so a member in training shows "Work".
    ASSERT_EQ(RestaurantScene::TextIn(row->Find("BtnTrain"), "Text"), "Work");

    ASSERT_TRUE(s.Click(StaffArea + "/BtnCloseAll"));
    ASSERT_TRUE(s.Click(CloseAllDialog + "/Panel/BtnOpenAll"));
    EXPECT_FALSE(s.Active(CloseAllDialog));
    EXPECT_FALSE(s.State().AllRestaurantsClosed);
    EXPECT_EQ(s.State().RestaurantCloseTimer, CDouble(0));
    // Goes over the two owned restaurants; the model has changed at once, unlike the row labels
    // checked below.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(s.RestaurantAt(i).IsClosed) << i;
        EXPECT_TRUE(AllTraining(s.RestaurantAt(i), false)) << i;
    }
    EXPECT_EQ(s.TextAt(StaffArea + "/ListHeader/Name"), "Name");
    EXPECT_TRUE(row) << "no rebuild";
    // The label lags behind: the member already works again, but the row was drawn while it was
    // training.
    EXPECT_EQ(RestaurantScene::TextIn(row->Find("BtnTrain"), "Text"), "Work");
    // Asks for the rebuild, which the next frame performs. The row is then looked up anew, because
    // the old reference belongs to the rows that were replaced.
    AreaRestStaff::Show();
    s.kit.Frame();
    EXPECT_EQ(RestaurantScene::TextIn(s.Row(StaffRows, 0)->Find("BtnTrain"), "Text"), "Train");
}
