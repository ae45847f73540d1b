// The upgrade shop's Permanent tab: the six values raised in steps from a dialog, the price multiplier
// with its slider, the one-step upgrades up to their caps and the building multiplier.
#include <algorithm>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/UpgradeType.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// One step a step dialog offers: its count and its line.
struct Step {
    // The unit is the upgrade's own: percentage points for the speeds, income and staff stats,
    // whole secrets for the pupils, seconds for the ad boost, where 600 is the step of 10 minutes.
    int count;
    const char* text;
};

// A value raised in steps: its line on the tab and the steps of its dialog.
struct SteppedValue {
    // The key ShowStepDialog searches by. It takes the first match, so a type may stand in the
    // table once; the steps of a second entry would not be reached.
    UpgradeType type;
    const char* left;
    const char* header;  // the tooltip's, and the step dialog's
    // Handed on with each step of the dialog. The tab's own line ignores it: there SteppedText
    // appends the percent sign itself.
    bool percent;
    std::vector<Step> steps;
};

// The order here is the order of the lines on the tab, and the order of the steps is that of the
// lines in the dialog.
const SteppedValue kStepped[] = {
    {UpgradeType::TrainingSpeed,
     "Your current training speed:",
     "Training Speed",
     true,
     {{5, "Upgrade training speed by 5%"},
      {25, "Upgrade training speed by 25%"},
      {100, "Upgrade training speed by 100%"},
      {1000, "Upgrade training speed by 1000%"}}},
    {UpgradeType::ResearchSpeed,
     "Your current research speed:",
     "Research Speed",
     true,
     {{5, "Upgrade research speed by 5%"},
      {25, "Upgrade research speed by 25%"},
      {100, "Upgrade research speed by 100%"},
      {1000, "Upgrade research speed by 1000%"}}},
    {UpgradeType::Income,
     "Your current income:",
     "Income",
     true,
     {{5, "Increase income by 5%"},
      {25, "Increase income by 25%"},
      {100, "Increase income by 100%"},
      {1000, "Increase income by 1000%"}}},
    {UpgradeType::WaitersBoost,
     "Your current staff stats:",
     "Staff Stats",
     true,
     {{5, "Increase your staff stats by 5%"},
      {25, "Increase your staff stats  by 25%"},
      {100, "Increase your staff stats  by 100%"},
      {1000, "Increase your staff stats  by 1000%"}}},
    {UpgradeType::MaxSecretsPupil,
     "Max secrets pupil:",
     "",  // the upgrade's own name
     false,
     {{5, "Increase maximum secrets by 5"},
      {25, "Increase maximum secrets by 25"},
      {100, "Increase maximum secrets by 100"},
      {500, "Increase maximum secrets by 500"}}},
    {UpgradeType::AdBoostDuration,
     "Advertisment boost duration:",
     "Add boost duration",
     false,
     {{600, "Upgrade ad boost duration by 10 minutes"}, {3600, "Upgrade ad boost duration by 60 minutes"}}},
};

// The value a stepped upgrade shows on its line.
std::string SteppedText(const Upgrades& upgrades, UpgradeType type) {
    switch (type) {
        case UpgradeType::TrainingSpeed:
            return upgrades.TrainingSpeed.GuiText() + "%";
        case UpgradeType::ResearchSpeed:
            return upgrades.ResearchSpeed.GuiText() + "%";
        case UpgradeType::Income:
            return upgrades.Income.GuiText() + "%";
        case UpgradeType::WaitersBoost:
            return upgrades.StaffStats.GuiText() + "%";
        case UpgradeType::MaxSecretsPupil:
            return upgrades.MaxSecretsPupil.GuiText();
        case UpgradeType::AdBoostDuration:
            return Conv::MsToGuiText(upgrades.AdBoostDuration, false);
        // A type added to kStepped without a case above ends here, and its line then shows a label
        // but no value.
        default:
            return "";
    }
}

// The smallest of the seven building counts over every area of the map, owned or not, and at most
// 1000000.
CDouble FewestBuildings(const GameState& state) {
    // The start value is also the ceiling and the result for a map without areas. Counts of 250000
    // and 99999 give 99999; a single building type at 0 in one area brings the result to 0.
    CDouble fewest = 1000000;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        for (const CDouble* buildings :
             {&area->PopulationBuilding1, &area->PopulationBuilding2, &area->PopulationBuilding3,
              &area->IncomeBuilding1, &area->IncomeBuilding2, &area->IncomeBuilding3,
              &area->UltimateBuilding}) {
            if (*buildings < fewest) fewest = *buildings;
        }
    }
    return fewest;
}

}  // namespace

void AreaUpgrades::ShowPermanentOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea) {
    NodeRef list = UiHelper::GetChildObject(upgradesArea, "AreaUpgrades");
    std::shared_ptr<GameState> state = App::State;
    if (!list || !upgrades || !state) return;
    // Runs after the checks, so a call that can't build leaves the old lines in place. Without it
    // a second call would add a second set below the first.
    DestroyChildElements(list);
    const ::Upgrades& u = *upgrades;

    Ref<AreaUpgrades> self(this);
    for (const SteppedValue& value : kStepped) {
        const UpgradeType type = value.type;
        // The test reads the header's first character: an entry without header text takes the
        // upgrade's name. The result is a copy, which the click handler keeps, so the tooltip and
        // the step dialog carry the same title.
        const std::string header = *value.header ? value.header : u.GetName(type);
        // The value's text is made once, at this call. The handler captures the shared pointer and
        // copies, not `u` or `value`, because it runs after this function has returned.
        AddPermanentLine(list, value.left, SteppedText(u, type), header, u.GetDescription(type),
                         [self, upgrades, type, header] {
                             if (self) self->ShowStepDialog(upgrades, type, header);
                         });
    }

    AddSingleUpgradeLine(upgrades, list, UpgradeType::DoublePrice, 1, u.PriceMultiplierMax.GuiText());
    // With a maximum of 1 the range would run from 1 to 1 and leave nothing to choose, so the
    // slider is left out until a higher maximum is owned.
    if (u.PriceMultiplierMax > CDouble(1)) {
        AddSliderine(list, upgrades, "Current Multiplier",
                     "The multiplier which is currently used. Can be between 1 and the bought max value.");
    }

    // The one-step upgrades: below its cap an upgrade can be bought, at its cap its line only informs.
    struct Capped {
        UpgradeType type;
        bool atCap;
        // Shown in place of `current` once atCap holds. Both texts are made for every entry,
        // though its line uses one of them.
        std::string capText;
        std::string current;
    };
    auto max = [](const CDouble& value) { return value.GuiText() + " (max)"; };
    // The order is that of the lines. A menu size of 9 gives a line to buy with "9", a size of 10
    // the plain line "10 (max)". The comparisons include values past the cap. SecretsDivider is
    // the one number here that improves by falling, so its test is turned round: 14 can still be
    // bought down, 13 is the end. It is read from the game state, not from the upgrades.
    const Capped capped[] = {
        {UpgradeType::MaxRecipesInMenu, u.MaxRecipesInMenu >= CDouble(10), max(u.MaxRecipesInMenu),
         u.MaxRecipesInMenu.GuiText()},
        {UpgradeType::MaxIngredients, u.MaxIngredients >= CDouble(10), max(u.MaxIngredients),
         u.MaxIngredients.GuiText()},
        {UpgradeType::MaxConcurrentResearches, u.MaxConcurrentResearches >= CDouble(10),
         max(u.MaxConcurrentResearches), u.MaxConcurrentResearches.GuiText()},
        {UpgradeType::MaxIngredientQuality, u.MaxIngredientQuality >= CDouble(100),
         max(u.MaxIngredientQuality), u.MaxIngredientQuality.GuiText()},
        {UpgradeType::MaxIngredientFreshness, u.MaxIngredientFreshness >= CDouble(100),
         max(u.MaxIngredientFreshness), u.MaxIngredientFreshness.GuiText()},
        // The chance of a secret is capped by the menu's size, not by a fixed number.
        {UpgradeType::SecretForRecipes, u.SecretForRecipes >= u.MaxRecipesInMenu, max(u.SecretForRecipes),
         u.SecretForRecipes.GuiText() + "% / min"},
        {UpgradeType::SecretsDividerBonus, state->SecretsDivider <= CDouble(13), "13 (min)",
         state->SecretsDivider.GuiText()},
        {UpgradeType::SecondTheme, u.HasSecondaryTheme, " available", "no"},
    };
    for (const Capped& line : capped) {
        if (line.atCap) {
            // UpgradeType::None with a count of 0 names nothing to buy, so the upgrade's name has
            // to be passed as text.
            AddUpgradeLine(upgrades, list, UpgradeType::None, 0, u.GetName(line.type) + ":", line.capText,
                           false, "", true);
        } else {
            AddSingleUpgradeLine(upgrades, list, line.type, 1, line.current);
        }
    }

    // One building type at 99999 in one area, even an area not owned, keeps this line off the tab.
    // The line passes a count of 10, where the other single lines pass 1.
    if (FewestBuildings(*state) >= CDouble(100000))
        AddSingleUpgradeLine(upgrades, list, UpgradeType::BuildingMulti, 10, u.BuildingMulti.GuiText());
    AddSpacer(list, 20);
}

void AreaUpgrades::ShowStepDialog(const std::shared_ptr<::Upgrades>& upgrades, UpgradeType type,
                                  const std::string& header) {
    const auto value = std::find_if(std::begin(kStepped), std::end(kStepped),
                                    [type](const SteppedValue& entry) { return entry.type == type; });
    // Tested before the dialog is opened, so a type without steps does not bring up an empty
    // dialog.
    if (value == std::end(kStepped)) return;
    NodeRef list = ShowUpgradeDialog(header);
    for (const Step& step : value->steps)
        AddUpgradeLine(upgrades, list, type, step.count, step.text, "", value->percent, "", true);
}

NodeRef AreaUpgrades::AddSliderine(NodeRef scrollArea, const std::shared_ptr<::Upgrades>& upgrades,
                                   const std::string& text, const std::string& mouseover) {
    NodeRef line = AddLine("SliderLine", std::move(scrollArea), 530, 35);
    // The caller gets the line even when it could not be filled, and an empty reference when it
    // could not be made.
    if (!line || !upgrades) return line;
    if (Ref<Text> name = UiHelper::GetText(line, "TextName")) name->SetText(text);
    SetMouseOver(UiHelper::GetChildObject(line, "TextName"), text, mouseover, 40, 80);

    const auto whole = [](const CDouble& value) { return std::to_string(value.ToInt(false)); };
    // The multiplier is taken when the edit ends: typing "16" must not pass 1 on the way.
    Ref<InputField> input =
        UiHelper::BindTypedValue(line, "InputField", [upgrades](const std::string& typed) {
            // With a maximum of 8, typing 16 gives 8 and typing 0 gives 1. std::clamp needs its
            // lower bound not to exceed the upper one, which holds because ShowPermanentOffers
            // adds this line for a maximum above 1. It returns a reference to one of its
            // arguments; copying it into `taken` within the same statement keeps the value past
            // the temporaries.
            const CDouble taken =
                std::clamp(UiHelper::TypedNumber(typed), 1.0, upgrades->PriceMultiplierMax.Double());
            upgrades->PriceMultiplierCurrent = taken;
            return taken.ToString();
        });
    UiHelper::ShowTypedValue(input, whole(upgrades->PriceMultiplierCurrent));

    NodeRef sliderNode = UiHelper::GetChildObject(line, "Slider");
    if (Ref<Slider> slider = sliderNode ? sliderNode->Get<Slider>() : Ref<Slider>()) {
        // Old listeners go first and the new one is added last, so setting the range and the value
        // below can't write to the multiplier.
        slider->onValueChanged.RemoveAllListeners();
        slider->SetMinValue(1);
        // Read once, so a maximum bought later reaches the slider when the line is built again.
        // The input field's limit is read at each edit instead. The range is set before the value
        // so that the value falls within it.
        slider->SetMaxValue(upgrades->PriceMultiplierMax.ToFloat());
        slider->SetValueWithoutNotify(upgrades->PriceMultiplierCurrent.ToFloat());
        slider->onValueChanged.AddListener([upgrades, input, whole](float value) {
            // Stored as the slider gives it, without a clamp of its own: the slider's range is
            // what keeps it between 1 and the maximum. Only the text in the field is cut to a
            // whole number.
            upgrades->PriceMultiplierCurrent = static_cast<double>(value);
            UiHelper::ShowTypedValue(input, whole(upgrades->PriceMultiplierCurrent));
        });
    }
    return line;
}
