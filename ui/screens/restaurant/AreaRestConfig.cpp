/*
 * Fills the configuration tab of the current area's restaurant and runs the dialog that buys
 * interior levels and staff places. ShowArea copies the model into the scene nodes and binds the
 * buttons; a click on a uniform or type writes to the restaurant and calls ShowArea again, so the
 * display is rebuilt rather than patched. ShowArea also stores Restaurant and ShownArea, which the
 * dialog and the purchases need, so it has to succeed once before them. In the dialog,
 * UpgradeCount holds the typed target and CurrentArea the scope, and each change of either redraws
 * the dialog because costs and tooltips are computed from them.
 */
#include "ui/screens/restaurant/AreaRestConfig.h"

#include <algorithm>
#include <string>

#include "core/Check.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// Upper bound of the typed target and the level from which the interior alone no longer keeps the
// tab's upgrade button visible. The tooltips spell the number out as text, so they have to change
// together with it.
constexpr int32_t kHighestInterior = 50;
// Limit of staff places. The dialog has one input field for both purchases and accepts up to
// kHighestInterior, so the staff side applies this lower limit itself.
constexpr int32_t kMostPlaces = 10;

// A choice button of the tab: its value and its tooltip.
template <class T>
struct Choice {
    // Name of the button's node below "ConfigArea"; ShowArea and SceneLookups both look it up by
    // this exact text.
    const char* button;
    T value;
    const char* header;
    const char* text;  // a uniform's text ends with its cost per employee and minute
};

// ShowArea and SceneLookups both walk this table, so a new row gets its button, mark, tooltip and
// lint entry without further code, provided that the scene has a node with that name.
const Choice<Uniform> kUniforms[] = {
    {"BtnCasual", Uniform::Casual, "Casual",
     "A casual outfit will decrease the sell speed by 10%, but it has no additional cost."},
    {"BtnBasic", Uniform::Basic, "Basic",
     "A basic uniform for every employee. It has no boost, and no penalty for sales speed or sales price."},
    {"BtnShort", Uniform::Short, "Short",
     "All your employees wear extra short skirts or shorts. Some people might like that... It boosts sales "
     "speed "
     "by 10%."},
    {"BtnCosplay", Uniform::Cosplay, "Cosplay",
     "Your employees wear cosplay costumes of popular anime characters. Some customers might pay twice the "
     "price "
     "of your dishes because of that...\nThis is not shown in the balance/min because it is random."},
    {"BtnSuit", Uniform::Suit, "Suit",
     "All your employees will wear suits only. This increases the sales price of your dishes by 20% and "
     "decreases "
     "the sell speed by 10%."},
};

// Works like kUniforms, except that the text is shown as it stands, with no cost line added.
const Choice<RestaurantType> kTypes[] = {
    {"BtnNormal", RestaurantType::Normal, "Normal",
     "This is a normal restaurant. It has neither boosts, nor penalties."},
    {"BtnFastFood", RestaurantType::FastFood, "Fast Food",
     "All dishes receive a multiplier to popularity of Taste * 5% (maxed at 50%). Dishes with a prepare time "
     "of > "
     "3000 ms receive a penalty of 50% to popularity."},
    {"BtnHealthy", RestaurantType::Healthy, "Healthy",
     "All dishes with only fruits, vegetables and spices receive a bonus to popularity of 40%. All other "
     "dishes a "
     "penalty of 25%."},
    {"BtnCafe", RestaurantType::Cafe, "Café",
     "All desserts and drinks receive a bonus to popularity of sweet * 5% (maxed at 50%).\nAll other dishes "
     "receive a penalty of 25%."},
    {"BtnSpicy", RestaurantType::Spicy, "Spicy",
     "All dishes in this restaurant receive a bonus to popularity of (spiciness - 5) * 5% (maxed at 50%)."},
};

// Adjacent literals join into one string, with a line break before each star. The thresholds are
// only text here: no code in this tab compares against them.
const char* const kStarRating =
    "You can gain stars for your restaurant by reaching mile stones. Each star increases the sell speed of "
    "all "
    "dishes by 20%.\n1. Star: Food Quality 50, Happiness 500, Ingredient quality and freshness 30.\n2. Star: "
    "Food "
    "Quality 250, Happiness 5000, Ingredient quality and freshness 40.\n3. Star: Food Quality 1000, "
    "Happiness "
    "50000, Ingredient quality and freshness 60.\n4. Star: Food Quality 5000, Happiness 250000, Ingredient "
    "quality and freshness 80.\n5. Star: Food Quality 25000, Happiness 1000000, Ingredient quality and "
    "freshness "
    "100.";

}  // namespace

// Reads everything afresh from the model, so it can be called after any change. Each call binds
// the handlers again with the area and restaurant it has just found.
void AreaRestConfig::ShowArea() {
    std::shared_ptr<GameState> state = Kit::State();
    std::shared_ptr<Area> area = Kit::CurrentArea();
    NodeRef config =
        UiHelper::GetChildObject(UiHelper::GetChildObject(Canvas, "RestaurantArea"), "ConfigArea");
    // On an early return Restaurant and ShownArea keep the values of the last complete rebuild, so
    // the two always belong together.
    if (!state || !area || !config) return;
    ShownArea = area;
    Restaurant = area->Restaurant;
    ::Restaurant& restaurant = *Restaurant;
    restaurant.SetPriceVariables(*area, *state);

    // The handlers run long after this call, so they hold a handle to the tab and test it before
    // use.
    Ref<AreaRestConfig> self(this);
    // The choice buttons write to the restaurant that was on display when they were bound, even if
    // the member Restaurant has moved on to another area since.
    std::shared_ptr<::Restaurant> shown = Restaurant;
    for (const Choice<Uniform>& uniform : kUniforms) {
        const Uniform value = uniform.value;
        Ref<Button> button = UiHelper::GetButton(config, uniform.button, [self, shown, value] {
            if (!self) return;
            shown->Uniform = value;
            self->ShowArea();
        });
        // A missing button costs only its own row; the other choices are still bound and marked.
        if (!button) continue;
        // The mark is derived from the model and not from the click, so the rebuild after a click
        // moves it from the old button to the new one.
        Kit::MarkChoice(button, restaurant.Uniform == value);
        std::string text = uniform.text;
        // Casual is left out because its own text already says that it has no additional cost.
        if (value != Uniform::Casual)
            text +=
                "\nCosts " + restaurant.UniformCost(value).DollarText() + " every minute for each employee.";
        SetMouseOver(button->GetNode(), uniform.header, text, 45, 40);
    }
    // The same pattern as for the uniforms: the value goes to the captured restaurant, then the
    // rebuild shows its effect on mark, price and speed.
    for (const Choice<RestaurantType>& type : kTypes) {
        const RestaurantType value = type.value;
        Ref<Button> button = UiHelper::GetButton(config, type.button, [self, shown, value] {
            if (!self) return;
            shown->Type = value;
            self->ShowArea();
        });
        if (!button) continue;
        Kit::MarkChoice(button, restaurant.Type == value);
        SetMouseOver(button->GetNode(), type.header, type.text, 45, 40);
    }

    // The tab's node is spelled "InteritorLine", here and in SceneLookups, whereas the dialog's
    // row is "InteriorLine". Lookups go by the exact text, so the two names must not be mixed up.
    NodeRef interior = UiHelper::GetChildObject(config, "InteritorLine");
    Kit::SetText(interior, "TextLevel", "Level " + restaurant.InteriorLevel.GuiText());
    // The second sentence of the tooltip shows the level times 2, so level 12 reads 24.
    SetMouseOver(
        UiHelper::GetChildObject(interior, "TextLevel"), "Interior Level",
        "Each level increases the price and speed multi by 2%.\nYour upgrade level increases this by " +
            (restaurant.InteriorLevel * CDouble(2)).GuiText() + ".\nMaxed at level 50.",
        150, 40);
    // This one button serves both purchases: the dialog it opens has a row for the interior and a
    // row for the staff places.
    if (Ref<Button> upgrade = UiHelper::GetButton(interior, "BtnUpgrade", [self, area] {
            if (self) self->ShowUpgradeDialog(area);
        })) {
        // Hidden only when nothing is left to buy. Level 50 with 8 places still shows the button,
        // as does level 30 with 10 places; level 50 with 10 places hides it.
        upgrade->GetNode()->SetActive(restaurant.InteriorLevel < CDouble(kHighestInterior) ||
                                      restaurant.PersonalSpace < CDouble(kMostPlaces));
        SetMouseOver(
            upgrade->GetNode(), "Upgrade interior and space",
            "Opens a dialog to upgrade the interior and staff..\nA higher interior level will increase the "
            "sell price and speed of dishes in this restaurant by 2%, more space means you can hire more "
            "staff.\nMaxed at level 50 for interior and 10 for space.",
            150, 40);
    }
    NodeRef space = UiHelper::GetChildObject(config, "SpaceLine");
    Kit::SetText(space, "TextLevel", restaurant.PersonalSpace.GuiText() + " Staff members");
    SetMouseOver(UiHelper::GetChildObject(space, "TextLevel"), "Staff members",
                 "The maximum number of staff you can have in your restaurant.\nMaxed at 10", 150, 40);

    restaurant.SetPriceVariables(*area, *state);
    // The multiplier is shown as a percentage: a ConfigPriceMulti of 1.5 gives 150.
    const CDouble price = CDouble(100) * restaurant.ConfigPriceMulti;
    std::string sellPrice = price.GuiText() + " %";
    if (restaurant.Uniform == Uniform::Cosplay) {
        // Cosplay customers may pay double at random, so a range is shown: with a multiplier of
        // 1.5 it runs from 150 to 300.
        sellPrice = price.GuiText() + " - " + (CDouble(200) * restaurant.ConfigPriceMulti).GuiText() + " %";
    } else if (restaurant.Uniform == Uniform::Suit) {
        // The suit's bonus is not part of ConfigPriceMulti and is multiplied in for the display:
        // 150 with a SuitPriceMulti of 1.2 gives 180.
        sellPrice = (price * restaurant.SuitPriceMulti).GuiText() + " %";
    }
    Kit::SetText(config, "SellPrice", sellPrice);
    SetMouseOver(
        UiHelper::GetChildObject(config, "SellPrice"), "Max sell price",
        "The highest price a dish can have in this restaurant. It depends on the income of the people in "
        "this area, the uniform of your staff, the type of the restaurant and its interior level.",
        150, 40);
    // A ConfigSpeedMulti of 0.9 shows as 90 %. Unlike the price, the speed needs no special case
    // for a uniform.
    Kit::SetText(config, "SellSpeed", (CDouble(100) * restaurant.ConfigSpeedMulti).GuiText() + " %");
    SetMouseOver(
        UiHelper::GetChildObject(config, "SellSpeed"), "Sell speed",
        "A modifier to the sell speed of all dishes in this restaurant. It is influenced by the uniform and "
        "type of the restaurant.",
        150, 40);
    SetMouseOver(UiHelper::GetChildObject(config, "StarRating"), "Star Rating", kStarRating, 45, -40);
    // The slider takes a float, and the rating passes through an integer first, so it shows whole
    // stars. Without the node or its Slider component the rest of the tab still works.
    if (NodeRef stars = UiHelper::GetChildObject(config, "SliderStars")) {
        if (Ref<Slider> slider = stars->Get<Slider>())
            slider->SetValue(static_cast<float>(restaurant.StarRating.ToInt(false)));
    }
}

// With all areas chosen, the cost of reaching the same UpgradeCount is added up over the owned
// restaurants: 300 for one and 500 for another give 800. Restaurant must be set, which both
// callers check beforehand. Without a game state only this restaurant is counted.
CDouble AreaRestConfig::InteriorCost() const {
    std::shared_ptr<GameState> state = Kit::State();
    if (CurrentArea || !state) return Restaurant->InteriorUpgradeCost(UpgradeCount);
    CDouble sum = 0;
    for (const std::shared_ptr<Area>& owned : state->AreasOwned())
        sum = sum + owned->Restaurant->InteriorUpgradeCost(UpgradeCount);
    return sum;
}

// Chooses its restaurants as InteriorCost does and also needs Restaurant to be set, but the target
// is passed in and is used as given, without a limit.
CDouble AreaRestConfig::SpaceCost(const CDouble& count) const {
    std::shared_ptr<GameState> state = Kit::State();
    if (CurrentArea || !state) return Restaurant->SpaceUpgradeCost(count);
    CDouble sum = 0;
    for (const std::shared_ptr<Area>& owned : state->AreasOwned())
        sum = sum + owned->Restaurant->SpaceUpgradeCost(count);
    return sum;
}

// Opens the dialog and also serves as its redraw: the typed value, the scope buttons and both
// purchases end by calling it again. Restaurant must already have been set by ShowArea; otherwise
// nothing opens.
void AreaRestConfig::ShowUpgradeDialog(const std::shared_ptr<Area>& area) {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogUpgradeRestaurant");
    if (!state || !dialog || !area || !Restaurant) return;
    // Only the lower bound is needed here, for a value set from outside; the typed value is
    // limited on both sides by its own handler.
    UpgradeCount = std::max(UpgradeCount, 0);
    dialog->SetActive(true);
    // Closing only hides the dialog. UpgradeCount and CurrentArea stay, so the next opening starts
    // with the same choice.
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });

    Ref<AreaRestConfig> self(this);
    // The level is taken when the edit ends and the field then shows the level taken: "zz" reads 0, 60
    // reads 50.
    Ref<InputField> input =
        UiHelper::BindTypedValue(dialog, "InputField", [self, area](const std::string& text) {
            // The handler must return a text for the field in every case, so without the tab it
            // hands back what was typed.
            if (!self) return text;
            // Stored before the redraw, because the redraw computes the costs and the tooltips
            // from it. Typing 12 keeps 12 for the interior, while the staff tooltip then names 10.
            self->UpgradeCount = Check::MinMax(UiHelper::TypedInt(text), 0, kHighestInterior);
            self->ShowUpgradeDialog(area);
            return std::to_string(self->UpgradeCount);
        });
    UiHelper::ShowTypedValue(input, std::to_string(UpgradeCount));

    Ref<Button> current = UiHelper::GetButton(dialog, "BtnCurrent", [self, area] {
        if (!self) return;
        // The scope decides which restaurants the costs add up, so a redraw has to follow.
        self->CurrentArea = true;
        self->ShowUpgradeDialog(area);
    });
    Ref<Button> all = UiHelper::GetButton(dialog, "BtnAll", [self, area] {
        if (!self) return;
        self->CurrentArea = false;
        self->ShowUpgradeDialog(area);
    });
    // Both marks come from the one flag, so exactly one of the two buttons is marked.
    Kit::MarkChoice(current, CurrentArea);
    Kit::MarkChoice(all, !CurrentArea);
    Kit::SetText(dialog, "TextMoney", state->Money.DollarText());

    NodeRef interior = UiHelper::GetChildObject(dialog, "InteriorLine");
    // The level shown is that of `area` in either scope, while the cost beside it follows the
    // chosen scope.
    Kit::SetText(interior, "CountValue", area->Restaurant->InteriorLevel.GuiText());
    Kit::SetText(interior, "CostValue", InteriorCost().GuiText());
    if (Ref<Button> upgrade = UiHelper::GetButton(interior, "BtnUpgrade", [self, area] {
            if (!self) return;
            // The purchase comes first and the redraw second, so that money, level and cost show
            // the result. UpgradeInterior itself rebuilds only the tab behind the dialog.
            self->UpgradeInterior(area);
            self->ShowUpgradeDialog(area);
        })) {
        SetMouseOver(
            upgrade->GetNode(), "Upgrade interior",
            "Upgrades the current level of your interior to " + std::to_string(UpgradeCount) +
                " if you have enough money.\nIf Current Area is selected, only for the current area, if All "
                "Areas is selected for all areas.",
            150, 40);
    }
    NodeRef staff = UiHelper::GetChildObject(dialog, "StaffLine");
    Kit::SetText(staff, "CountValue", area->Restaurant->PersonalSpace.GuiText());
    Kit::SetText(staff, "CostValue", SpaceCost(UpgradeCount).GuiText());
    if (Ref<Button> upgrade = UiHelper::GetButton(staff, "BtnUpgrade", [self, area] {
            if (!self) return;
            // The target is read from the tab at the click, not captured when the button was
            // bound.
            self->UpgradeSpace(area, self->UpgradeCount, true);
            self->ShowUpgradeDialog(area);
        })) {
        // The text applies the same limit as UpgradeSpace: a typed 25 is announced as 10.
        SetMouseOver(
            upgrade->GetNode(), "Upgrade Staff",
            "Upgrades the current level of your space to " +
                std::to_string(std::min(UpgradeCount, kMostPlaces)) +
                " if you have enough money.\nIf Current Area is selected, only for the current area, if All "
                "Areas is selected for all areas.",
            150, 40);
    }
    SetMouseOver(UiHelper::GetChildObject(dialog, "Count"), "New Level",
                 "The level which should be reached when you click upgrade.", 150, 40);
}

// All or nothing: the whole cost of the chosen scope is compared with the money before the first
// restaurant is touched. With costs of 300 and 500 and money of 700, neither is upgraded.
void AreaRestConfig::UpgradeInterior(const std::shared_ptr<Area>& area) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !area) return;
    const CDouble cost = InteriorCost();
    // Money exactly equal to the cost is enough.
    if (state->Money < cost) {
        ShowToast("You need to have at least " + cost.DollarText() + " to upgrade the interior!", nullptr,
                  Kit::ToastSeconds);
    } else if (CurrentArea) {
        // ShownArea needs no check of its own, because ShowArea sets it together with Restaurant.
        Restaurant->UpgradeInterior(*ShownArea, *state, UpgradeCount);
    } else {
        for (const std::shared_ptr<Area>& owned : state->AreasOwned())
            owned->Restaurant->UpgradeInterior(*owned, *state, UpgradeCount);
    }
    // Runs after a refusal as well; the dialog is redrawn by its button handler.
    ShowArea();
}

void AreaRestConfig::UpgradeSpace(const std::shared_ptr<Area>& /*area*/, CDouble count,
                                  bool /*singleButton*/) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant) return;
    // `count` is a copy, so it can be limited in place. This comes before the cost and the
    // upgrade, so both use the same target: 25 becomes 10.
    if (count > CDouble(kMostPlaces)) count = kMostPlaces;
    const CDouble cost = Restaurant->SpaceUpgradeCost(count);
    if (state->Money < cost) {
        ShowToast("You need to have at least " + cost.DollarText() + " to upgrade the personal space!",
                  nullptr, Kit::ToastSeconds);
        ShowArea();
        return;
    }
    // Hires only for the places really gained, so the old number has to be read before the
    // upgrade: going from 4 to 7 passes 3 to Autohire, and an upgrade that changes nothing passes
    // 0.
    auto upgrade = [&](::Restaurant& restaurant) {
        const CDouble before = restaurant.PersonalSpace;
        restaurant.UpgradeSpace(*state, count);
        state->Autohire(restaurant, restaurant.PersonalSpace - before);
    };
    if (CurrentArea) {
        upgrade(*Restaurant);
    } else {
        for (const std::shared_ptr<Area>& owned : state->AreasOwned())
            upgrade(*owned->Restaurant);
    }
    ShowArea();
}

// Each entry gives the parent's path, the node's name and the component expected on it, left empty
// where only the node is needed. A name changed in ShowArea or ShowUpgradeDialog has to be changed
// here too.
std::vector<::Lookup> AreaRestConfig::SceneLookups() {
    const std::string config = "Canvas/RestaurantArea/ConfigArea";
    std::vector<::Lookup> lookups;
    // Taken from the same tables that ShowArea walks, so the two cannot drift apart.
    for (const Choice<Uniform>& uniform : kUniforms)
        lookups.push_back({config, uniform.button, "MouseOver", ""});
    for (const Choice<RestaurantType>& type : kTypes)
        lookups.push_back({config, type.button, "MouseOver", ""});
    lookups.push_back({config, "InteritorLine", "", ""});
    lookups.push_back({config + "/InteritorLine", "TextLevel", "MouseOver", ""});
    lookups.push_back({config + "/InteritorLine", "BtnUpgrade", "MouseOver", ""});
    lookups.push_back({config, "SpaceLine", "", ""});
    lookups.push_back({config + "/SpaceLine", "TextLevel", "MouseOver", ""});
    for (const char* host : {"SellPrice", "SellSpeed", "StarRating"})
        lookups.push_back({config, host, "MouseOver", ""});
    lookups.push_back({config, "SliderStars", "Slider", ""});
    const std::string dialog = "Canvas/DialogUpgradeRestaurant";
    lookups.push_back({"Canvas", "DialogUpgradeRestaurant", "", ""});
    for (const char* button : {"BtnBack", "BtnCurrent", "BtnAll"})
        lookups.push_back({dialog, button, "Button", ""});
    lookups.push_back({dialog, "InputField", "InputField", ""});
    lookups.push_back({dialog, "TextMoney", "Text", ""});
    lookups.push_back({dialog, "Count", "MouseOver", ""});
    // The two rows of the dialog use the same child names, so one loop covers both.
    for (const char* line : {"InteriorLine", "StaffLine"}) {
        lookups.push_back({dialog, line, "", ""});
        lookups.push_back({dialog + "/" + line, "CountValue", "Text", ""});
        lookups.push_back({dialog + "/" + line, "CostValue", "Text", ""});
        lookups.push_back({dialog + "/" + line, "BtnUpgrade", "MouseOver", ""});
    }
    return lookups;
}
