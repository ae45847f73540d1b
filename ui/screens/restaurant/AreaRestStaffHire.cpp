// The staff tab's hire dialog: the members of the hire pool that the owned areas unlock, hired into the
// restaurant within its staff places.
#include <algorithm>

#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Counted afresh on each call from the areas' own flags, so an area bought since the last build
// widens the offer at the next one.
int64_t OwnedAreas(const GameState& state) {
    return std::count_if(state.Areas->AllAreas.begin(), state.Areas->AllAreas.end(),
                         [](const auto& area) { return area->IsPlayerProperty; });
}

// The pool offers one cook and three waiters for each owned area, by the member's place in the pool as
// it was filled: a member fired back to the pool passes or fails by its own name index.
bool IsOffered(const Cook& cook, int64_t owned) {
    // Cook indexes are measured from 101: with one owned area 101 passes (0 < 1) and 102 fails (1
    // < 1), and with two areas 102 passes too. An index below 101 passes whatever is owned.
    return int64_t{cook.NameIndex} - 101 < owned;
}
bool IsOffered(const Waiter& waiter, int64_t owned) {
    // The +1 fits indexes that count from 1: one owned area lets indexes up to 3 pass (3 < 4), two
    // areas up to 6 (6 < 7).
    return int64_t{waiter.NameIndex} < 3 * owned + 1;
}

// Compares the pointers, so it looks for this very object; another member with the same name
// doesn't count as found.
template <class T>
bool InList(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& member) {
    return std::find(list.begin(), list.end(), member) != list.end();
}

}  // namespace

void AreaRestStaff::ShowHireDialog() {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogHireStaff");
    if (!state || !dialog) return;
    dialog->SetActive(true);
    NodeRef list = UiHelper::GetChildObject(dialog, "AreaContent");
    // The dialog's node outlives a build, so without this each rebuild would append its rows below
    // the old ones.
    DestroyChildElements(list);

    // The callbacks run long after this call has returned, so they hold this Ref and test it
    // before they touch the screen.
    Ref<AreaRestStaff> self(this);
    UiHelper::GetButton(dialog, "BtnCancel", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    Ref<Button> cooks = UiHelper::GetButton(dialog, "BtnCooks", [self] {
        if (!self) return;
        // Must be set before the rebuild, which reads it to choose the list, the marked button and
        // the headings.
        self->ShowCooks = true;
        self->ShowHireDialog();
    });
    Ref<Button> waiters = UiHelper::GetButton(dialog, "BtnWaiters", [self] {
        if (!self) return;
        self->ShowCooks = false;
        self->ShowHireDialog();
    });
    Kit::MarkChoice(cooks, ShowCooks);
    Kit::MarkChoice(waiters, !ShowCooks);

    const int64_t owned = OwnedAreas(*state);
    if (ShowCooks) {
        for (const std::shared_ptr<Cook>& cook : state->Staff->Cooks) {
            if (!IsOffered(*cook, owned)) continue;
            NodeRef row = Kit::AddRow("StaffHireRow", list);
            // A row that can't be made costs only its own member; the loop goes on with the rest.
            if (!row) continue;
            // Escaped so that markup characters in a name show as plain characters.
            Kit::SetText(row, "Name", RichText::Escape(cook->Name()));
            Kit::SetText(row, "CostValue", cook->Salary().DollarText());
            Kit::SetText(row, "SpdValue", cook->TotalStats().GuiText());
            // Cooks and waiters share one row layout with three stat columns. A cook has a single
            // total, shown in the speed column, so the other two are hidden.
            Kit::SetActive(row, "IntValue", false);
            Kit::SetActive(row, "ChaValue", false);
            Kit::SetText(row, "ExpValue", cook->Experience.GuiText());
            // The callback keeps its own pointer to the cook, which stays valid even after the
            // cook has left the pool. Hire then checks whether the pool still holds it.
            UiHelper::GetButton(row, "BtnHire", [self, cook] {
                if (self) self->HireCook(cook);
            });
        }
        // Both headings are set in both branches, because the dialog keeps the state the other
        // list left behind.
        Kit::SetActive(dialog, "WaiterStats", false);
        Kit::SetActive(dialog, "TotalStats", true);
        SetMouseOver(
            UiHelper::GetChildObject(dialog, "TotalStats"), "Total Stats",
            "The total stats have to be higher than 10 times the research quality or the prepare time will "
            "drop and customers become unhappy.\nHigher total stats will improve happiness faster.",
            -150, 130);
    } else {
        for (const std::shared_ptr<Waiter>& waiter : state->Staff->Waiters) {
            if (!IsOffered(*waiter, owned)) continue;
            NodeRef row = Kit::AddRow("StaffHireRow", list);
            if (!row) continue;
            Kit::SetText(row, "Name", waiter->Name());
            Kit::SetText(row, "CostValue", waiter->Salary().DollarText());
            // The waiter totals are worked out against the game state at build time and stay as
            // drawn until the next rebuild.
            Kit::SetText(row, "SpdValue", waiter->TotalSpeed(*state).GuiText());
            Kit::SetText(row, "IntValue", waiter->TotalInt(*state).GuiText());
            Kit::SetText(row, "ChaValue", waiter->TotalCha(*state).GuiText());
            Kit::SetText(row, "ExpValue", waiter->TotalExp(*state).GuiText());
            UiHelper::GetButton(row, "BtnHire", [self, waiter] {
                if (self) self->HireWaiter(waiter);
            });
        }
        Kit::SetActive(dialog, "WaiterStats", true);
        Kit::SetActive(dialog, "TotalStats", false);
        SetMouseOver(UiHelper::GetChildObject(dialog, "Spd"), "Speed",
                     "A higher speed will increase the sellspeed.", -150, 130);
        SetMouseOver(UiHelper::GetChildObject(dialog, "Int"), "Intelligence",
                     "A higher intelligence will increase the price of dishes.", -150, 130);
        SetMouseOver(UiHelper::GetChildObject(dialog, "Cha"), "Charisma",
                     "A higher charisma will make customers happier.", -150, 130);
    }
    SetMouseOver(UiHelper::GetChildObject(dialog, "Cost"), "Salary",
                 "The money you need to pay every minute.", -150, 130);
    SetMouseOver(UiHelper::GetChildObject(dialog, "Exp"), "Experience",
                 "A higher experience will increase the effect of the other stats.", -150, 130);
}

bool AreaRestStaff::IsFull() const {
    // Full when one more member would exceed the space: with 5 places, 4 members are not full (4 >
    // 4 fails) but 5 are (5 > 4). Without a restaurant the answer is false, so callers must check
    // for one themselves.
    return Restaurant && CDouble(Restaurant->Staff->StaffCount()) > Restaurant->PersonalSpace - CDouble(1);
}

// One body serves both kinds of member; `pool` and `hire` must belong together, since the presence
// check reads `pool` while the move is left to `hire`. Every refusal returns before the dialog is
// hidden, so the player can pick someone else.
template <class T>
void AreaRestStaff::Hire(const std::shared_ptr<T>& member, std::vector<std::shared_ptr<T>>& pool,
                         bool (::Staff::*hire)(std::shared_ptr<T>, ::Staff&)) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !member) return;
    // Checked here before the roster is touched, and ahead of the pool check, so an outdated row
    // in a full restaurant gives the capacity message.
    if (IsFull()) {
        ShowToast("This restaurant has a capacity of only " + Restaurant->PersonalSpace.ToString() +
                      " staff members.\nPlease upgrade your capacity first.",
                  nullptr, Kit::ToastSeconds);
        return;
    }
    // A row of a dialog built before the member left the pool: show the pool as it is now.
    if (!InList(pool, member)) {
        ShowHireDialog();
        return;
    }
    // The roster refuses a name it already has (the player's own cook, say); the member then stays in
    // the pool and nobody is hired.
    if (!(state->Staff.get()->*hire)(member, *Restaurant->Staff)) {
        ShowToast(RichText::Escape(member->Name()) + " already works in this restaurant!", nullptr,
                  Kit::ToastSeconds);
        return;
    }
    ShowToast("You hired " + RichText::Escape(member->Name()) + "!", nullptr, Kit::ToastSeconds);
    Kit::SetActive(Canvas, "DialogHireStaff", false);
    // Runs after the move, so that the rebuilt tab reads the roster with the new member in it.
    ShowStaff();
    // Only leaves a request for the main screen, whereas the tab itself was already rebuilt
    // directly above.
    UiMain::NextAction = Actions::Init;
}

void AreaRestStaff::HireCook(const std::shared_ptr<Cook>& cook) {
    // The local `state` holds the game state for the whole call, which matters because the pool is
    // passed by reference into it.
    if (std::shared_ptr<GameState> state = Kit::State()) Hire(cook, state->Staff->Cooks, &::Staff::HireCook);
}

void AreaRestStaff::HireWaiter(const std::shared_ptr<Waiter>& waiter) {
    if (std::shared_ptr<GameState> state = Kit::State())
        Hire(waiter, state->Staff->Waiters, &::Staff::HireWaiter);
}
