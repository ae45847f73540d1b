// The owned page's two ways to spend money on an area: advertising campaigns, which raise the selling
// speed for a while, and buildings, which raise the population and income for good.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMap.h"

namespace Widgets = RecipeWidgets;

namespace {

// Draws the two spending dialogs and carries out their purchases. Drawing a dialog works out its
// prices and stores them in the button handlers, so a change of tab, count or toggle draws the
// whole dialog again to renew them. A click goes through a confirmation, unless ShowMoneyDialogs
// is off, to StartAdvertisment or BuyBuildings. These check the money once more, take it, change
// the areas and then have each changed restaurant compute its price variables again.
constexpr double kToastSeconds = 3.5;
// The upper limit for the typed count: 20000000 becomes 10000000.
constexpr int32_t kMaxBuildingCount = 10000000;
const std::string kNoMoney = "You don't have enough money!";

// One line of the buildings dialog: what one building adds, its count field and its price.
struct BuildingLine {
    // The name of the row in the dialog's scene, by which SetupBuildingLine finds it.
    const char* line;
    const char* name;
    // What a single building adds before the upgrade's BuildingMulti; income is also multiplied by
    // App::IncomeMulti.
    double population;
    double income;
    // Pointers to members of Area, so that one routine can read, price and raise the count of
    // whichever building the row stands for.
    CDouble Area::*count;
    CDouble (Area::*cost)(const CDouble&) const;
};
// The position in this table plus 1 is the index handed to SetupBuildingLine and BuyBuildings, so
// moving a row changes its index. Zero in population or income leaves that part out of the
// purchase text; the last row is the one that fills both.
const BuildingLine kLines[] = {
    {"ApparmentLine", "Apartment House", 20, 0, &Area::PopulationBuilding1, &Area::PopulationBuilding1Cost},
    {"ComplexLine", "Building Complex", 200, 0, &Area::PopulationBuilding2, &Area::PopulationBuilding2Cost},
    {"SkyscraperLine", "Skyscraper", 2000, 0, &Area::PopulationBuilding3, &Area::PopulationBuilding3Cost},
    {"JobLine", "Random Job Building", 0, 10, &Area::IncomeBuilding1, &Area::IncomeBuilding1Cost},
    {"TechnoLine", "Technology Center", 0, 50, &Area::IncomeBuilding2, &Area::IncomeBuilding2Cost},
    {"WeaponLine", "Weapon Factory", 0, 150, &Area::IncomeBuilding3, &Area::IncomeBuilding3Cost},
    {"FairyLine", "Fairy Forest", 5000, 250, &Area::UltimateBuilding, &Area::UltimateBuildingCost},
};

// Turns the index counted from 1 into a table row: 1 gives the first and 7 the last, while 0 or 8
// gives null, which the callers check.
const BuildingLine* LineOf(int32_t index) {
    return index >= 1 && index <= static_cast<int32_t>(std::size(kLines)) ? &kLines[index - 1] : nullptr;
}

// `count` more buildings of `line` in `area`: their summed price, doubled when the last of them is the
// 100th or later (counting from 0), six times from the 1000th and 24 times from the 10000th.
CDouble BatchCost(const BuildingLine& line, const Area& area, int32_t count) {
    // The area's own cost function prices the whole batch for the given count; the steps below
    // only multiply that sum.
    CDouble cost = (area.*line.cost)(CDouble(count));
    // The position, counted from 0, of the last building in the batch. With 95 standing, buying 5
    // gives 99 and the plain price; buying 6 gives 100 and doubles the price of all six.
    const CDouble last = CDouble(count) + area.*line.count - CDouble(1);
    if (last >= CDouble(100)) {
        // The factors build on each other: 2 from position 100, 2 * 3 = 6 from 1000 and 6 * 4 = 24
        // from 10000.
        cost *= CDouble(2);
        if (last >= CDouble(1000)) {
            cost *= CDouble(3);
            if (last >= CDouble(10000)) cost *= CDouble(4);
        }
    }
    return cost;
}

void Close(const NodeRef& dialog) {
    if (dialog) dialog->SetActive(false);
}

}  // namespace

// Shows the five campaigns for the current area or for all owned ones. It serves as its own
// redraw: both tabs set AdvertiseAllAreas and call it again.
void AreaMap::ShowAdvertismentDialog() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogAdvertise");
    if (!state || !dialog || !state->Areas->CurrentArea) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnCancel", [dialog] { Close(dialog); });
    const std::shared_ptr<Area> area = state->Areas->CurrentArea;

    // The handlers outlive this call, so they hold a Ref and test it before using the page.
    Ref<AreaMap> self(this);
    Ref<Button> current = UiHelper::GetButton(dialog, "BtnCurrent", [self] {
        if (!self) return;
        self->AdvertiseAllAreas = false;
        self->ShowAdvertismentDialog();
    });
    Ref<Button> all = UiHelper::GetButton(dialog, "BtnAll", [self] {
        if (!self) return;
        self->AdvertiseAllAreas = true;
        self->ShowAdvertismentDialog();
    });
    Widgets::SetTabLook(current, !AdvertiseAllAreas);
    Widgets::SetTabLook(all, AdvertiseAllAreas);

    const std::vector<std::shared_ptr<Area>> owned = state->AreasOwned();
    for (int i = 1; i <= 5; ++i) {
        NodeRef row = UiHelper::GetChildObject(dialog, "Ad" + std::to_string(i));
        if (!row) continue;
        // The price grows with the fourth power of the step while the boost grows evenly: step 1
        // starts from 100 for 10%, step 2 from 1600 for 20% and step 5 from 62500 for 50%, each
        // times BuyCostMulti.
        const CDouble costBase = CDouble(100.0 * i * i * i * i) * App::BuyCostMulti;
        // The base price is per 100 people: with a multiplier of 1, step 2 in an area of 5000
        // people costs 1600 * 5000 / 100 = 80000.
        CDouble costValue = costBase * area->Population() / CDouble(100);
        if (AdvertiseAllAreas) {
            // For all areas the current area's price is dropped and the sum starts anew, since the
            // current area is counted among the others if it is owned.
            costValue = 0;
            for (const std::shared_ptr<Area>& each : owned)
                costValue += costBase * each->Population() / CDouble(100);
        }
        const CDouble boost = CDouble(10 * i);
        const CDouble duration = state->Upgrades->AdBoostDuration;
        const std::string boostText = boost.ToGuiText(false) + "% for " + Conv::MsToGuiText(duration, false);
        Widgets::SetText(row, "CostValue", costValue.DollarText());
        Widgets::SetText(row, "BoostValue", boostText);
        UiHelper::GetButton(
            row, "BtnStart", [self, dialog, costValue, area, boost, duration, costBase, boostText] {
                if (!self || !App::State) return;
                // The purchase is wrapped once so that the direct path and the dialog's OK run the
                // same code. It carries costBase beside the total because each area's share is
                // worked out from it later.
                auto start = [self, dialog, costValue, area, boost, duration, costBase] {
                    if (self) self->StartAdvertisment(dialog, costValue, area, boost, duration, costBase);
                };
                if (!App::State->GameSettings->ShowMoneyDialogs) {
                    start();
                    return;
                }
                self->ShowDialog("Start Campaign",
                                 "Do you want to spend " + costValue.DollarText() +
                                     " to start the advertisment campaign to boost the sales speed for " +
                                     boostText +
                                     "?\nThis will overwrite the current advertisment boost if there is any!",
                                 start, nullptr, "OK", "Cancel");
            });
    }
}

// Takes costValue once for the whole campaign. The money is checked here and not at the click,
// because it can change while the confirmation is open.
void AreaMap::StartAdvertisment(NodeRef dialog, CDouble costValue, std::shared_ptr<Area> area,
                                CDouble boostValue, CDouble boostDuration, CDouble costBase) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !area) return;
    if (!(state->Money >= costValue)) {
        ShowToast(kNoMoney, nullptr, kToastSeconds);
        return;
    }
    state->Money -= costValue;
    const CDouble durationMs = boostDuration * CDouble(1000);
    if (AdvertiseAllAreas) {
        // Each restaurant is given the share that matches its own population, not the total: with
        // a costBase of 1600, an area of 1000 people gets 16000 and one of 5000 gets 80000.
        for (const std::shared_ptr<Area>& owned : state->AreasOwned()) {
            owned->Restaurant->StartAdvertisment(costBase * owned->Population() / CDouble(100), boostValue,
                                                 durationMs);
            owned->Restaurant->SetPriceVariables(*owned, *state);
        }
    } else {
        // For a single area the price paid is also the restaurant's campaign cost.
        area->Restaurant->StartAdvertisment(costValue, boostValue, durationMs);
        area->Restaurant->SetPriceVariables(*area, *state);
    }
    Close(dialog);
    // The restaurant's name is escaped so that markup characters in it show as plain text.
    ShowToast("You started an advertisment campaign for " + RichText::Escape(area->Restaurant->Name) +
                  "! The sales speed of your dishes will increase for a while.",
              nullptr, kToastSeconds);
}

// Draws the dialog for the given area and is called again after an edit, a switch of the toggle or
// a purchase, as each of them changes the prices shown.
void AreaMap::ShowBuildDialog(std::shared_ptr<Area> area) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogBuildings");
    if (!state || !dialog || !area) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { Close(dialog); });

    Ref<AreaMap> self(this);
    // The count is taken when the edit ends: taken on every keystroke, clearing the field to type 500
    // would write the clamped 1 back and leave "1500".
    Ref<InputField> count =
        UiHelper::BindTypedValue(dialog, "InputField", [self, area](const std::string& text) {
            if (!self) return text;
            // Typing 0 gives 1, so a batch holds at least one building. The redraw that follows
            // prices the rows for the new count, and the returned text puts the clamped number
            // into the field.
            self->BuildingCount = std::clamp(UiHelper::TypedInt(text), 1, kMaxBuildingCount);
            self->ShowBuildDialog(area);
            return std::to_string(self->BuildingCount);
        });
    // Shows the stored count, which may come from an earlier opening of the dialog.
    UiHelper::ShowTypedValue(count, std::to_string(BuildingCount));

    // BuildForAllAreas is static: the handler uses it without going through self. The comparison
    // ends the handler when the value is unchanged, so a redraw that sets the toggle to its
    // present state cannot start another redraw.
    Ref<Toggle> toggle = UiHelper::SetToggle(dialog, "ToggleAll", BuildForAllAreas, [self, area](bool on) {
        if (!self || on == BuildForAllAreas) return;
        BuildForAllAreas = on;
        self->ShowBuildDialog(area);
    });
    if (toggle)
        SetMouseOver(toggle->GetNode(), "All Areas",
                     "If this is on, you will buy buildings for all areas you own.\nThe shown cost will be "
                     "updated to the cost to build it for all areas. Other values are still values of the "
                     "area you are in.",
                     0, 100);
    Widgets::SetText(dialog, "TextMoney", state->Money.DollarText());
    // The index starts at 1 to match LineOf.
    for (int32_t index = 1; index <= static_cast<int32_t>(std::size(kLines)); ++index)
        SetupBuildingLine(dialog, area, kLines[index - 1].line, "", index);
}

// Fills one row and binds its button. The count shown belongs to the current area, the cost to all
// areas in the purchase, and the two gains to one building in one area.
void AreaMap::SetupBuildingLine(NodeRef dialog, std::shared_ptr<Area> currentArea,
                                const std::string& nameLine, const std::string& /*desc*/, int32_t index) {
    std::shared_ptr<GameState> state = App::State;
    const BuildingLine* kind = LineOf(index);
    NodeRef line = UiHelper::GetChildObject(dialog, nameLine);
    if (!state || !kind || !line || !currentArea) return;

    std::vector<std::shared_ptr<Area>> areas =
        BuildForAllAreas ? state->AreasOwned() : std::vector<std::shared_ptr<Area>>{currentArea};
    CDouble total = 0;
    // Each area is priced separately because its own building count decides the surcharge: for one
    // more building, an area with 100 pays double while one with 20 does not.
    for (const std::shared_ptr<Area>& area : areas)
        total += BatchCost(*kind, *area, BuildingCount);

    // With a BuildingMulti of 2, a Skyscraper shows 2000 * 2 = 4000 people.
    const CDouble population = CDouble(kind->population) * state->Upgrades->BuildingMulti;
    const CDouble income = CDouble(kind->income) * App::IncomeMulti * state->Upgrades->BuildingMulti;
    Widgets::SetText(line, "CountValue", ((*currentArea).*kind->count).GuiText());
    Widgets::SetText(line, "CostValue", total.DollarText());
    Widgets::SetText(line, "PopulationValue", population.GuiText());
    Widgets::SetText(line, "IncomeValue", income.DollarText());

    std::string increase;
    // This builds the middle of a sentence that is used twice, in the confirmation and in the
    // toast after the purchase. Both gains are named for the Fairy Forest, otherwise only the one
    // above zero.
    if (population > CDouble(0)) {
        increase = "population of this area by " + population.GuiText();
        if (income > CDouble(0))
            increase += " and the income of people in this area by " + income.DollarText();
    } else if (income > CDouble(0)) {
        increase = "income of people in this area by " + income.DollarText();
    }
    const std::string name = kind->name;
    Ref<AreaMap> self(this);
    // The handler keeps the areas and the total of this drawing, so the player pays the price that
    // was on screen and the buildings go to the areas it was summed over.
    UiHelper::GetButton(line, "BtnBuild", [self, index, currentArea, areas, total, increase, name] {
        std::shared_ptr<GameState> game = App::State;
        if (!self || !game) return;
        // Checked before the confirmation, so that no question is asked about a purchase that
        // cannot be paid; BuyBuildings checks again after it.
        if (game->Money < total) {
            self->ShowToast(kNoMoney, nullptr, kToastSeconds);
            return;
        }
        auto buy = [self, index, currentArea, areas, total, increase] {
            if (self) self->BuyBuildings(index, currentArea, areas, total, increase);
        };
        if (!game->GameSettings->ShowMoneyDialogs) {
            buy();
            return;
        }
        self->ShowDialog("Build " + name,
                         "Do you want to spend " + total.DollarText() + " to build one " + name +
                             "?\nThis will increase the " + increase + ".",
                         buy, nullptr, "OK", "Cancel");
    });
}

// Takes the total once, then adds BuildingCount buildings to every area in the list. An unknown
// index returns before money is taken.
void AreaMap::BuyBuildings(int32_t index, std::shared_ptr<Area> currentArea,
                           const std::vector<std::shared_ptr<Area>>& areas, CDouble cost,
                           const std::string& infoText) {
    std::shared_ptr<GameState> state = App::State;
    const BuildingLine* kind = LineOf(index);
    if (!state || !kind) return;
    if (!(state->Money >= cost)) {
        ShowToast(kNoMoney, nullptr, kToastSeconds);
        return;
    }
    state->Money -= cost;
    // The count goes up before SetPriceVariables so that the restaurant's prices are computed from
    // the new number.
    for (const std::shared_ptr<Area>& area : areas) {
        (*area).*kind->count += CDouble(BuildingCount);
        area->Restaurant->SetPriceVariables(*area, *state);
    }
    ShowToast("You increased the " + infoText + "!", nullptr, kToastSeconds);
    // The page is redrawn first and the dialog after it, with new prices: the larger counts can
    // push the next batch over a surcharge limit.
    ShowArea();
    ShowBuildDialog(currentArea);
}
