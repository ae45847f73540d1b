// The training centre, the trainings screen's second sub-tab: the seven training buildings with their
// levels and boosts, bought with money by a typed number of levels.
#include <cmath>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/CDouble.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "model/progression/Building.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The count as the input shows it: a whole number, halves away from zero.
std::string CountText(double count) {
    return NumberText::FromDouble(std::round(count));
}

}  // namespace

void AreaTrainings::ShowTrainingCenter(NodeRef buildingArea) {
    if (!Buildings.empty()) return;
    std::shared_ptr<GameState> state = App::State;
    if (!state || !buildingArea) return;
    // The list is refilled below, and this method runs again after a purchase or a changed count,
    // so the old rows are removed first.
    DestroyChildElements(UiHelper::GetChildObject(buildingArea, "SvElements"));

    Ref<AreaTrainings> self(this);
    // The count is taken when the edit ends: taken on every keystroke, typing "25" would draw the sub-tab
    // for 2 on the way.
    UiHelper::ShowTypedValue(
        UiHelper::BindTypedValue(buildingArea, "InputField",
                                 [self, buildingArea](const std::string& text) {
                                     // The returned text is the count actually taken, which may
                                     // differ from what was typed; only when the screen is gone is
                                     // the typed text handed back as it is.
                                     return self ? self->TakeUpgradeCount(buildingArea, text) : text;
                                 }),
        CountText(UpgradeCount));
    SetMouseOver(
        UiHelper::GetChildObject(buildingArea, "Boost"), "Boost",
        "This will multiply the levels of the corresponding training.\nThis will increase your levels "
        "for everything for your current cook, but won't carry over to your next pupil.",
        120, 100);

    NodeRef list = UiHelper::GetChildObject(buildingArea, "SvElements");
    for (const std::shared_ptr<Building>& building : state->Buildings) {
        NodeRef row = Kit::AddRow("BuildingLine", list);
        if (!row) continue;
        Kit::SetText(row, "Name", building->Name);
        Kit::SetText(row, "LevelValue", building->Level.GuiText());
        Kit::SetText(row, "BoostValue", building->Boost().GuiText() + " %");
        // Levels and cost both come from the building for the same count. The tooltip holds them
        // as finished text, so it is right only for the count and level at drawing time; that is
        // why a change of either redraws the rows.
        const CDouble levels = building->GetUpgradeLevels(UpgradeCount);
        SetMouseOver(UiHelper::GetChildObject(row, "Name"), building->Name, building->Description, 120, 80);
        SetMouseOver(UiHelper::GetChildObject(row, "BtnUpgrade"), "Upgrade",
                     "It costs " + building->LevelUpCost(UpgradeCount).DollarText() + " to upgrade " +
                         building->Name + " by " + levels.GuiText() + " levels.",
                     120, 80);
        // The row was created just now, so its button gets this listener once. The handler holds
        // the building itself, not its position in the list.
        UiHelper::AddListener(UiHelper::GetButton(row, "BtnUpgrade"), [self, buildingArea, building] {
            if (self) self->UpgradeBuilding(buildingArea, building);
        });
    }
}

std::string AreaTrainings::TakeUpgradeCount(NodeRef buildingArea, const std::string& text) {
    const double typed = UiHelper::TypedNumber(text);
    // An unchanged number needs no redraw. Anything below 1 becomes 1: with a count of 5, typing
    // "0" stores 1, redraws the rows and returns "1" for the field, while typing "25" stores and
    // returns 25.
    if (typed != UpgradeCount) {
        UpgradeCount = typed < 1 ? 1 : typed;
        ShowTrainingCenter(buildingArea);
    }
    return CountText(UpgradeCount);
}

void AreaTrainings::UpgradeBuilding(NodeRef buildingArea, const std::shared_ptr<Building>& building) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !building) return;
    Ref<AreaTrainings> self(this);
    // The purchase is wrapped once so that both routes below, with and without the question, do
    // the same thing.
    Action buy = [self, buildingArea, building] {
        if (self) self->BuyLevels(buildingArea, building);
    };
    // With money dialogs switched off in the settings the click buys at once.
    if (!state->GameSettings->ShowMoneyDialogs) {
        buy();
        return;
    }
    const CDouble levels = building->GetUpgradeLevels(UpgradeCount);
    const std::string word = CDouble(UpgradeCount) == CDouble(1) ? " level" : " levels";
    // The question only describes the purchase. Levels and price are not passed on: BuyLevels
    // hands the building the count that is set when "OK" is pressed, and the building works out
    // the purchase then.
    ShowDialog("Upgrade",
               "Do you want to upgrade " + building->Name + " by " + levels.GuiText() + word + " for " +
                   building->LevelUpCost(UpgradeCount).DollarText() + "?",
               buy, nullptr, "OK", "Cancel");
}

void AreaTrainings::BuyLevels(NodeRef buildingArea, const std::shared_ptr<Building>& building) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // There is no check of the money beforehand; the result of Upgrade decides. Above zero counts
    // as bought, and the rows are redrawn because level, boost and next price have changed.
    // Otherwise the rows stay and the toast gives the reason.
    if (building->Upgrade(*state, UpgradeCount) > CDouble(0)) {
        ShowTrainingCenter(buildingArea);
        return;
    }
    ShowToast("You don't have enough money!", nullptr, Kit::ToastSeconds);
}
