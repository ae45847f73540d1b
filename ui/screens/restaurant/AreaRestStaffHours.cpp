// The staff tab's salary cap and opening hours: the area's cap (copied to every owned area on request),
// Close / Open for this restaurant, and the dialog that closes or opens every restaurant at once with an
// optional open-up timer.
#include <algorithm>

#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Closes (training) or opens (working) `restaurant` with every member but the player's own cook.
void SetClosed(Restaurant& restaurant, bool closed) {
    restaurant.IsClosed = closed;
    for (const std::shared_ptr<Cook>& cook : restaurant.Staff->Cooks) {
        if (!cook->IsPlayer) cook->IsTraining = closed;
    }
    for (const std::shared_ptr<Waiter>& waiter : restaurant.Staff->Waiters)
        waiter->IsTraining = closed;
}

void SetAllClosed(GameState& state, bool closed) {
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (area->IsPlayerProperty) SetClosed(*area->Restaurant, closed);
    }
}

}  // namespace

void AreaRestStaff::BindHours(const NodeRef& staffArea) {
    Ref<AreaRestStaff> self(this);
    // The cap is taken when the edit ends (Enter, or the focus leaving the field): taken on every
    // keystroke, typing "5000" would pass "5" and send every trainee back to work on the way. The field
    // shows the plain number, so that the text the player edits reads back as the same cap; a display
    // text ("5,000", "1.234 million") would not.
    Ref<InputField> cap = UiHelper::BindTypedValue(staffArea, "InputField", [self](const std::string& text) {
        if (!self) return text;
        self->SetSalaryCap(text);
        return self->shownCap_;
    });
    if (cap && ShownArea) {
        shownCap_ = ShownArea->SalaryCap.ToString();
        UiHelper::ShowTypedValue(cap, shownCap_);
    }
    SetMouseOver(
        UiHelper::GetChildObject(staffArea, "SalaryCap"), "Salary Cap",
        "If this number is higher than 0, the staff will stop training and go automatically to work after "
        "this value is reached.",
        100, 100);
    if (Ref<Button> all = UiHelper::GetButton(staffArea, "BtnAll", [self] {
            if (self) self->SalaryCapToAllAreas();
        })) {
        SetMouseOver(all->GetNode(), "All Areas", "Sets the salary cap from this area to all areas you own.",
                     100, 100);
    }
    if (Ref<Button> close = UiHelper::GetButton(staffArea, "BtnClose", [self] {
            if (self) self->CloseOrOpen();
        })) {
        Kit::SetText(close->GetNode(), "Text", Restaurant->IsClosed ? "Open" : "Close");
        SetMouseOver(
            close->GetNode(), "Close / Open",
            "Closes this restaurant and trains all the staff until at least one cook hits the salary "
            "cap.\nIf the restaurant is closed, it removes all staff from training and opens it up.",
            0, -100);
    }
    if (Ref<Button> closeAll = UiHelper::GetButton(staffArea, "BtnCloseAll", [self] {
            if (self) self->ShowCloseAllDialog();
        })) {
        SetMouseOver(closeAll->GetNode(), "All", "Closes or opens all restaurants at once.", 0, -50);
    }
}

void AreaRestStaff::SetSalaryCap(const std::string& text) {
    // An edit that ends without a change (the focus only passing through) sets nothing.
    if (!ShownArea || !Restaurant || text == shownCap_) return;
    const CDouble cap = UiHelper::TypedNumber(text);
    shownCap_ = cap.ToString();
    ShownArea->SalaryCap = cap;
    for (const std::shared_ptr<Cook>& cook : Restaurant->Staff->Cooks)
        cook->SalaryCap = cap;
    for (const std::shared_ptr<Waiter>& waiter : Restaurant->Staff->Waiters)
        waiter->SalaryCap = cap;
}

void AreaRestStaff::SalaryCapToAllAreas() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !ShownArea) return;
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        if (area->IsPlayerProperty) area->SalaryCap = ShownArea->SalaryCap;
    }
}

void AreaRestStaff::CloseOrOpen() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant) return;
    SetClosed(*Restaurant, !Restaurant->IsClosed);
    state->Init();
    ShowStaff();
}

void AreaRestStaff::ShowCloseAllDialog() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogCloseAll");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnCancel", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // The minutes are read by "Close All"; once an edit ends the field shows what that will read (no
    // timer, 0, for a text that is no positive whole number).
    Ref<InputField> minutes = UiHelper::BindTypedValue(dialog, "InputField", [](const std::string& typed) {
        return std::to_string(std::max(0, UiHelper::TypedInt(typed)));
    });
    const std::pair<const char*, const char*> presets[] = {
        {"BtnNoTimer", "0"}, {"Btn30Min", "30"}, {"Btn1hour", "60"}, {"Btn3Hours", "180"}};
    for (const auto& [button, text] : presets) {
        const std::string typed = text;
        UiHelper::GetButton(dialog, button, [minutes, typed] {
            if (minutes) minutes->SetText(typed);
        });
    }
    SetMouseOver(
        UiHelper::GetChildObject(dialog, "TextTimer"), "Open up timer",
        "If the timer is not 0, it will count down to 0. When it hits 0, all staff will be removed from "
        "training to open the restaurants automatically. The staff will go to back to work sooner if they "
        "hit their salary cap.",
        0, 50);
    Ref<AreaRestStaff> self(this);
    if (Ref<Button> open = UiHelper::GetButton(dialog, "BtnOpenAll", [self] {
            if (self) self->OpenAll();
        })) {
        SetMouseOver(open->GetNode(), "Open All",
                     "This will open all restaurants and removes all staff from training.");
    }
    if (Ref<Button> close = UiHelper::GetButton(dialog, "BtnCloseAll", [self, minutes] {
            if (self) self->CloseAll(minutes ? minutes->GetText() : std::string());
        })) {
        SetMouseOver(
            close->GetNode(), "Close All",
            "This will close all restaurants and sets them to training. They will stop to train once they "
            "either hit the salary cap, or the timer is up.");
    }
}

void AreaRestStaff::CloseAll(const std::string& minutes) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    const int32_t typed = UiHelper::TypedInt(minutes);
    if (typed <= 0) {
        state->AllRestaurantsClosed = false;
    } else {
        // In 64 bits: the largest number of minutes a 32-bit integer holds stays a positive time.
        state->RestaurantCloseTimer = CDouble(int64_t{typed} * Conv::OneMinuteMs);
        state->AllRestaurantsClosed = true;
    }
    SetAllClosed(*state, true);
    Kit::SetActive(Canvas, "DialogCloseAll", false);
    state->Init();
    ShowStaff();
}

void AreaRestStaff::OpenAll() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    state->RestaurantCloseTimer = 0;
    state->AllRestaurantsClosed = false;
    SetAllClosed(*state, false);
    Kit::SetActive(Canvas, "DialogCloseAll", false);
}

void AreaRestStaff::ShowCloseTimer() {
    if (!CloseTimer) return;
    std::shared_ptr<GameState> state = Kit::State();
    const bool closedForAWhile = state && Restaurant && state->AllRestaurantsClosed && Restaurant->IsClosed;
    CloseTimer->SetText(closedForAWhile ? "Closed for " + Conv::MsToGuiText(state->RestaurantCloseTimer, true)
                                        : "Name");
}
