// The staff tab's rows: the cooks and waiters of the restaurant, switching them between work and training,
// and firing them.
#include "ui/screens/restaurant/AreaRestStaff.h"

#include <algorithm>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Missing settings count as normal performance. The row builders and UpdateData share this test,
// so the percent text is hidden and left unwritten under the same condition.
bool LowPerformance(const GameState& state) {
    return state.GameSettings && state.GameSettings->LowPerformance;
}

// The line of a cook's tooltips that only a staff-stats upgrade above 100 % adds.
std::string UpgradedStatsLine(const Cook& cook, const GameState& state) {
    // At exactly 100 the line is left out, at 125 it appears. The text begins with its own line
    // break, so callers can append it without checking whether it is empty.
    if (!(state.Upgrades->StaffStats > CDouble(100))) return "";
    return "\nTotal Stats with upgrades: " + cook.TotalStatsWithUpgrades(state).GuiText();
}

// Replaces the tooltip from AddCookRow while the cook is training. It contains the remaining time,
// so it has to be built anew at each update.
std::string CookTrainingText(const Cook& cook, const GameState& state) {
    return "If you don't have waiters, the prepare time will double and total stats will affect sales "
           "speed.\n\nStats (without exp): " +
           cook.TotalStatsNoExp().GuiText() + ", Experience: " + cook.Experience.GuiText() +
           UpgradedStatsLine(cook, state) +
           "\nTraining time: " + Conv::MsToGuiText(cook.TrainingTimeLeft(), true);
}

// Shows the waiter's base values, so unlike the cook's text it needs no game state.
std::string WaiterTrainingText(const Waiter& waiter) {
    return "Speed: " + waiter.Speed.GuiText() +
           " (sell speed)\nIntelligence: " + waiter.Intelligence.GuiText() +
           " (sell price)\nCharisma: " + waiter.Charisma.GuiText() +
           " (happiness)\nExperience: " + waiter.Experience.GuiText() +
           " (all stats)\n\nTraining time: " + Conv::MsToGuiText(waiter.TrainingTimeLeft(), true);
}

// The progress widgets of a staff row.
template <class T>
CSliderElement<T> ProgressRow(const NodeRef& row, const std::shared_ptr<T>& member, Ref<MouseOver> tooltip) {
    // Collects what UpdateData needs to refresh a row without searching the scene again. TextLevel
    // holds the salary text in this tab, and a widget that is not found stays empty and is skipped
    // there.
    CSliderElement<T> element;
    element.BaseObject = row;
    element.Custom = member;
    element.TextLevel = UiHelper::GetText(row, "TextCost");
    if (NodeRef slider = UiHelper::GetChildObject(row, "SliderProgress"))
        element.SliderProgress = slider->Get<Slider>();
    element.TextProgress = UiHelper::GetText(row, "TextProgress");
    element.MouseOver = tooltip;
    return element;
}

// A fee, when the first area's free firing does not apply, is 30 minutes of the member's salary.
CDouble FireFee(const Area& area, const CDouble& salary) {
    // A salary of 20 gives a fee of 600; in the area with index 1 the fee is 0 whatever the
    // salary.
    return area.index == 1 ? CDouble(0) : salary * CDouble(30);
}

// Compares pointers, so it finds this very member and not another one with equal values. When the
// member is absent the list stays unchanged and the result is false, which lets the caller stop
// before any money moves.
template <class T>
bool Erase(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& member) {
    auto found = std::find(list.begin(), list.end(), member);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

void AreaRestStaff::StepScreen(double dt) {
    UiBase::StepScreen();
    // A requested rebuild comes first, so the timed update below already works on the new rows.
    if (show) {
        ShowStaff();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (TimeProgressed > CDouble(0.05)) {
        // The remainder is carried over: two frames of 0.03 s reach 0.06, run one update and leave
        // 0.01 for the next interval.
        TimeProgressed = TimeProgressed - CDouble(0.05);
        UpdateData();
    }
}

// Discards the old rows and builds them again from the restaurant's roster, cooks first and
// waiters after them. Hiding widgets, button labels and tooltips are decided anew for each row, so
// callers need only change the model and call this.
void AreaRestStaff::ShowStaff() {
    // The rows are destroyed while the lists still hold them; clearing first would lose the
    // references. This happens before the checks below, so an early return leaves no tracked rows
    // behind.
    DestroyElements(SliderElements);
    DestroyElements(SliderWaiters);
    SliderElements.clear();
    SliderWaiters.clear();
    std::shared_ptr<GameState> state = Kit::State();
    std::shared_ptr<Area> area = Kit::CurrentArea();
    NodeRef staffArea =
        UiHelper::GetChildObject(UiHelper::GetChildObject(Canvas, "RestaurantArea"), "StaffArea");
    if (!state || !area || !staffArea) return;
    ShownArea = area;
    Restaurant = area->Restaurant;
    Restaurant->SetPriceVariables(*area, *state);
    CloseTimer = UiHelper::GetText(staffArea, "Name");

    BindHours(staffArea);
    Ref<AreaRestStaff> self(this);
    if (Ref<Button> hire = UiHelper::GetButton(staffArea, "BtnHire", [self] {
            if (self) self->ShowHireDialog();
        })) {
        SetMouseOver(
            hire->GetNode(), "Hire",
            "Hire new staff. A cook will cook dishes for your customers and a service staff will take "
            "orders and bring the dishes to customers.",
            0, -100);
    }

    NodeRef list = UiHelper::GetChildObject(Canvas, "SvArea");
    DestroyChildElements(list);
    // Reset before the loop because AddCookRow only ever sets it to true; otherwise a restaurant
    // without the player's cook would inherit the answer from the one shown before.
    playerWorksHere_ = false;
    for (const std::shared_ptr<Cook>& cook : Restaurant->Staff->Cooks)
        AddCookRow(list, cook);
    for (const std::shared_ptr<Waiter>& waiter : Restaurant->Staff->Waiters)
        AddWaiterRow(list, waiter);
}

// Expects a game state to exist, which ShowStaff has checked before it calls this. If the row
// cannot be created the cook is simply not listed.
void AreaRestStaff::AddCookRow(const NodeRef& list, const std::shared_ptr<Cook>& cook) {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef row = Kit::AddRow("Staff", list);
    if (!row) return;
    const GameState& game = *state;
    NodeRef name = UiHelper::GetChildObject(row, "TextName");
    // Shown as typed: the player's own cook carries the name the player typed.
    const std::string shownName = RichText::Escape(cook->Name());
    Kit::SetText(row, "TextName", shownName + " (C)");
    Ref<MouseOver> tooltip = SetMouseOver(
        name, shownName + " (Cook)",
        "A cook increases the sell price and speed depending on the stats. The stats from cooks do less then "
        "the "
        "stats from waiters but they have an additional sell speed multi.\n\nTotal Stats (without exp): " +
            cook->TotalStatsNoExp().GuiText() + ", Experience: " + cook->Experience.GuiText() +
            UpgradedStatsLine(*cook, game) +
            "\n\nIn general doubling the stats will give about 7% more income.");
    Kit::SetText(row, "TextCost", cook->Salary().DollarText());
    // The two rules in the text almost meet at the limit: for 670,000 the division gives 134,000
    // and the logarithm about 134,157, so the salary makes no large jump there.
    SetMouseOver(
        UiHelper::GetChildObject(row, "TextCost"), "Salary",
        "Total Stats / 5 if the total stats are below 670,000. If they are higher, the calculation is "
        "Log1.0001(Total Stats)");
    SliderElements.push_back(ProgressRow(row, cook, tooltip));
    // UpdateData does not write the percentage in this mode, so the text is hidden to keep
    // whatever it contains from showing.
    if (LowPerformance(game)) Kit::SetActive(row, "TextProgress", false);

    Ref<AreaRestStaff> self(this);
    Ref<Button> train = UiHelper::GetButton(row, "BtnTrain", [self, cook] {
        if (self) self->ToggleCook(cook);
    });
    // Fetched without a handler, which is attached further down only if the cook is not the
    // player.
    Ref<Button> fire = UiHelper::GetButton(row, "BtnFire");
    // The label names what a click will do and not the present state: a cook in training shows
    // "Work".
    if (train) Kit::SetText(train->GetNode(), "Text", cook->IsTraining ? "Work" : "Train");
    if (cook->IsPlayer) {
        // Remembered for FireCook, which must not count the player's own cook as one that can be
        // let go.
        playerWorksHere_ = true;
        Kit::SetText(row, "TextName", shownName + " (You)");
        // The player's own cook can be neither sent to training nor fired from this list, so both
        // buttons disappear.
        if (train) train->GetNode()->SetActive(false);
        if (fire) fire->GetNode()->SetActive(false);
    } else {
        UiHelper::AddListener(fire, [self, cook] {
            if (self) self->FireCook(cook);
        });
    }
    // A working cook has no training progress to show. Nothing has to switch these widgets back
    // on, because ToggleCook rebuilds the rows.
    if (!cook->IsTraining) {
        Kit::SetActive(row, "SliderProgress", false);
        Kit::SetActive(row, "TextProgress", false);
    }
    if (train) {
        SetMouseOver(
            train->GetNode(), "Train / Work",
            "A working cook cooks the dishes of your menu, and only dishes that are cooked earn you money. "
            "A cook in training gains stats instead and cooks nothing.\nThe training speed of your staff "
            "is increased depending on the multipliers of your own cook.",
            0, -200);
    }
    if (fire) {
        SetMouseOver(
            fire->GetNode(), "Fire",
            "You will fire your cook and he won't work for you anymore. Be careful not to fire your last "
            "cook or your restaurant won't be able to prepare, and sell dishes anymore.",
            0, -200);
    }
}

// Differs from AddCookRow in that no waiter is the player, so both buttons are bound at once and
// stay visible. It relies in the same way on ShowStaff having checked the game state.
void AreaRestStaff::AddWaiterRow(const NodeRef& list, const std::shared_ptr<Waiter>& waiter) {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef row = Kit::AddRow("Staff", list);
    if (!row) return;
    const GameState& game = *state;
    Kit::SetText(row, "TextName", waiter->Name() + " (W)");
    Kit::SetText(row, "TextCost", waiter->Salary().DollarText());
    // By this text a waiter with total stats of 670,000 earns about 95,714 by the division and
    // about 93,910 by the logarithm.
    SetMouseOver(
        UiHelper::GetChildObject(row, "TextCost"), "Salary",
        "Total Stats / 7 if the total stats are below 670,000. If they are higher, the calculation is "
        "Log1.0001(Total Stats) * 0.7.");

    Ref<AreaRestStaff> self(this);
    Ref<Button> train = UiHelper::GetButton(row, "BtnTrain", [self, waiter] {
        if (self) self->ToggleWaiter(waiter);
    });
    Ref<Button> fire = UiHelper::GetButton(row, "BtnFire", [self, waiter] {
        if (self) self->FireWaiter(waiter);
    });
    // As for cooks, the label is the action that a click performs.
    if (train) Kit::SetText(train->GetNode(), "Text", waiter->IsTraining ? "Work" : "Train");
    if (!waiter->IsTraining) {
        Kit::SetActive(row, "SliderProgress", false);
        Kit::SetActive(row, "TextProgress", false);
    }
    if (train) {
        SetMouseOver(
            train->GetNode(), "Train / Work",
            "A working waiter raises the sell price and the sell speed of your dishes by the stats: speed "
            "mostly the sell speed, intelligence mostly the price, and charisma both, but less. A waiter "
            "in training gains stats instead and does not help to sell.",
            0, -200);
    }
    if (fire) {
        SetMouseOver(
            fire->GetNode(), "Fire",
            "You will fire your staff and they won't work for you anymore. Be careful not to fire your "
            "last cook or your restaurant won't be able to prepare, and sell dishes anymore.",
            0, -200);
    }
    // This text stays while the waiter works; in training UpdateData replaces it. Base values come
    // from the waiter alone, whereas the totals also need the game state.
    Ref<MouseOver> tooltip = SetMouseOver(
        UiHelper::GetChildObject(row, "TextName"),
        waiter->Name() + (waiter->Sex == Gender::Female ? " (Waitress)" : " (Waiter)"),
        "Speed - base: " + waiter->Speed.GuiText() + ", total: " + waiter->TotalSpeed(game).GuiText() +
            " (sell speed)\nIntelligence - base: " + waiter->Intelligence.GuiText() +
            ", total: " + waiter->TotalInt(game).GuiText() + " (sell price)\nCharisma - base: " +
            waiter->Charisma.GuiText() + ", total: " + waiter->TotalCha(game).GuiText() +
            " (happiness)\nExperience - base: " + waiter->Experience.GuiText() +
            ", total: " + waiter->TotalExp(game).GuiText() +
            " (all stats)\n\nIn general doubling the stats will give about 7% more income, speed increases "
            "sell "
            "speed, intelligence the sell price and charisma both.",
        0, 0);
    if (LowPerformance(game)) Kit::SetActive(row, "TextProgress", false);
    // Waiters have their own list because the element type depends on the member's type;
    // UpdateData walks both lists.
    SliderWaiters.push_back(ProgressRow(row, waiter, tooltip));
}

void AreaRestStaff::UpdateData() {
    if (RefreshData) {
        // Cleared before the rebuild, so a request made during the rebuild is kept for the next
        // update.
        RefreshData = false;
        ShowStaff();
    }
    ShowCloseTimer();
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    const bool lowPerformance = LowPerformance(*state);
    for (const CSliderElement<Cook>& element : SliderElements) {
        const std::shared_ptr<Cook>& cook = element.Custom;
        if (!cook) continue;
        if (element.SliderProgress) element.SliderProgress->SetValue(cook->Progress());
        if (!lowPerformance && element.TextProgress) element.TextProgress->SetText(cook->PercentText());
        if (element.TextLevel) element.TextLevel->SetText(cook->Salary().DollarText());
        // Only a member in training gets a new tooltip here. A working one keeps the text of its
        // row, and after training that text returns because ToggleCook rebuilds the rows.
        if (cook->IsTraining && element.MouseOver)
            element.MouseOver->ToolTipText = CookTrainingText(*cook, *state);
    }
    for (const CSliderElement<Waiter>& element : SliderWaiters) {
        const std::shared_ptr<Waiter>& waiter = element.Custom;
        if (!waiter) continue;
        if (element.SliderProgress) element.SliderProgress->SetValue(waiter->Progress());
        if (!lowPerformance && element.TextProgress) element.TextProgress->SetText(waiter->PercentText());
        if (element.TextLevel) element.TextLevel->SetText(waiter->Salary().DollarText());
        // The same rule as for cooks, with the text that suits a waiter.
        if (waiter->IsTraining && element.MouseOver)
            element.MouseOver->ToolTipText = WaiterTrainingText(*waiter);
    }
}

void AreaRestStaff::ToggleCook(const std::shared_ptr<Cook>& cook) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !cook) return;
    const ::Staff& roster = *Restaurant->Staff;
    // Both sizes are converted to signed numbers before the subtraction, since an unsigned
    // difference would wrap round to a huge value instead of going below 0.
    const auto available =
        static_cast<int64_t>(roster.Cooks.size()) - static_cast<int64_t>(roster.CooksInTraining.size());
    // Only sending a cook to training is limited. With 3 cooks of whom 2 are training, 1 is
    // available: the last one is refused, while either of the other two can be called back to
    // work.
    if (available <= 1 && !cook->IsTraining) {
        ShowToast("Your restaurant needs to have at least one cook available!", nullptr, Kit::ToastSeconds);
        return;
    }
    cook->IsTraining = !cook->IsTraining;
    // Init brings the in-training lists into line with the changed flag. The count above reads
    // such a list, so Init has to run before the next click is judged.
    state->Init();
    // Kept last, because `cook` may refer to the pointer held by the button of a row that this
    // call destroys.
    ShowStaff();
}

// There is no lower limit as there is for cooks: the last working waiter may be sent to training
// too.
void AreaRestStaff::ToggleWaiter(const std::shared_ptr<Waiter>& waiter) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !waiter) return;
    waiter->IsTraining = !waiter->IsTraining;
    state->Init();
    ShowStaff();
}

void AreaRestStaff::FireCook(const std::shared_ptr<Cook>& cook) {
    if (!Restaurant || !ShownArea || !cook) return;
    const size_t cooks = Restaurant->Staff->Cooks.size();
    // The player's cook cannot be fired, so with it present one hired cook must remain as well:
    // the player and one other are refused, the player and two others are allowed. Cooks in
    // training count here, unlike in ToggleCook.
    if (cooks == 1 || (playerWorksHere_ && cooks == 2)) {
        ShowToast("Your restaurant needs to have at least one cook!", nullptr, Kit::ToastSeconds);
        return;
    }
    // The pointer to member tells ConfirmFire which list to use, both in the restaurant and in the
    // game's pool.
    ConfirmFire(cook, &::Staff::Cooks);
}

// A restaurant may lose its last waiter, so there is no count to check before the question.
void AreaRestStaff::FireWaiter(const std::shared_ptr<Waiter>& waiter) {
    if (!Restaurant || !ShownArea || !waiter) return;
    ConfirmFire(waiter, &::Staff::Waiters);
}

// Serves cooks and waiters alike. Nothing changes until the player accepts: then the member moves
// from the restaurant's list to the same list of the game's staff, and the fee is booked.
template <class T>
void AreaRestStaff::ConfirmFire(const std::shared_ptr<T>& member,
                                std::vector<std::shared_ptr<T>> Staff::*list) {
    // Calculated once and captured, so the amount charged is the amount named in the question even
    // if the salary changes meanwhile.
    const CDouble fee = FireFee(*ShownArea, member->Salary());
    Ref<AreaRestStaff> self(this);
    // Captured because the tab may show another restaurant by the time the player answers.
    std::shared_ptr<::Restaurant> restaurant = Restaurant;
    const std::string shownName = RichText::Escape(member->Name());
    ShowDialog(
        "Fire " + shownName,
        "You you really want to fire " + shownName + "?\nYou need to pay a fee of " + fee.DollarText() + "!",
        [self, restaurant, member, fee, list] {
            // Fetched again at the answer and not captured, so the fee is taken from the state
            // that is current then.
            std::shared_ptr<GameState> state = Kit::State();
            if (!self || !state) return;
            // A fee of 0 is never refused, even while the money is below 0.
            if (fee > CDouble(0) && fee > state->Money) {
                // The money is checked before the member is removed, so a refusal leaves the
                // roster as it was.
                self->ShowToast("You don't have enough money!", nullptr, Kit::ToastSeconds);
                return;
            }
            // The member may have left since the question was asked (another restaurant's rebuild, a load).
            if (!Erase((*restaurant->Staff).*list, member)) return;
            // Booked only after the removal succeeded, so a repeated answer does not charge twice.
            // A fee of 600 with money of 1000 leaves 400 and raises CostStaff by 600.
            restaurant->CostStaff = restaurant->CostStaff + fee;
            state->Money = state->Money - fee;
            std::vector<std::shared_ptr<T>>& pool = (*state->Staff).*list;
            // The member goes to the front of the pool. The handler's own pointer keeps it alive
            // between leaving one list and entering the other.
            pool.insert(pool.begin(), member);
            // The rebuild takes a member fired in training out of the in-training lists, so it stops.
            state->Init();
            self->ShowStaff();
        },
        "OK");
}

// Lists the nodes of the tab and of the dialogs "DialogCloseAll" and "DialogHireStaff". Widgets
// inside the staff rows are absent because those rows are added at run time.
std::vector<::Lookup> AreaRestStaff::SceneLookups() {
    const std::string staff = "Canvas/RestaurantArea/StaffArea";
    std::vector<::Lookup> lookups = {
        {staff, "Name", "Text", "ListHeader/Name"},
        {staff, "InputField", "InputField", ""},
        {staff, "SalaryCap", "MouseOver", ""},
        {staff + "/BtnClose", "Text", "Text", ""},
        {"Canvas", "SvArea", "VerticalLayout", "RestaurantArea/StaffArea/Scroll/Viewport/SvArea"},
        {"Canvas", "DialogCloseAll", "", ""},
        {"Canvas", "DialogHireStaff", "", ""},
    };
    for (const char* button : {"BtnAll", "BtnClose", "BtnCloseAll", "BtnHire"})
        lookups.push_back({staff, button, "MouseOver", ""});
    const std::string closeAll = "Canvas/DialogCloseAll";
    lookups.push_back({closeAll, "InputField", "InputField", ""});
    lookups.push_back({closeAll, "TextTimer", "MouseOver", ""});
    // These are expected to carry a Button, while the names of the next loop are expected to carry
    // a MouseOver.
    for (const char* button : {"BtnCancel", "BtnNoTimer", "Btn30Min", "Btn1hour", "Btn3Hours"})
        lookups.push_back({closeAll, button, "Button", ""});
    for (const char* button : {"BtnOpenAll", "BtnCloseAll"})
        lookups.push_back({closeAll, button, "MouseOver", ""});
    const std::string hire = "Canvas/DialogHireStaff";
    lookups.push_back({hire, "AreaContent", "VerticalLayout", ""});
    for (const char* button : {"BtnCancel", "BtnCooks", "BtnWaiters"})
        lookups.push_back({hire, button, "Button", ""});
    for (const char* host : {"TotalStats", "Spd", "Int", "Cha", "Cost", "Exp"})
        lookups.push_back({hire, host, "MouseOver", ""});
    lookups.push_back({hire, "WaiterStats", "", ""});
    return lookups;
}
