/*
 * Fills the statistics panel of the restaurant hub for the current area and lets the player pick a
 * fairy as mascot. When a rebuild is requested, StepScreen calls ShowRestaurant, which stores the
 * restaurant, finds the value texts and attaches the tooltips and the mascot button. UpdateData
 * then writes the numbers into those texts, once at the end of the rebuild and afterwards on a
 * timer. The mascot dialog works on the area it was opened for, leaves the change itself to
 * MascotPlaces and then rebuilds the panel.
 */
#include "ui/screens/restaurant/AreaRestStats.h"

#include <string>

#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Fairy.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/MascotPlaces.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The label that explains a figure: its tooltip header, position and text.
struct Explained {
    const char* host;
    const char* header;
    float x;
    float y;
    const char* text;
};
// Only tooltips with a fixed text are listed. Those of Staff and Maintenance quote a current rate,
// so ShowRestaurant puts them together itself.
const Explained kExplained[] = {
    {"DishesSold", "Dishes Sold", 0, 30, "How many dishes this restaurant sold in total."},
    {"RevMin", "Revenue / min", 0, 0,
     "How much money this restaurant will earn you in one minute. The expenses are not included."},
    {"BalanceMin", "Balance / min", 0, 0,
     "How much money this restaurant will earn you in one minute with the ingredient cost, staff wages, and "
     "maintenance substracted."},
    {"Happiness", "Happiness", 0, -32,
     "How happy the customers in this restaurant are. A higher happiness means you will gain more fame. You "
     "will "
     "gain Food Quality / 20000 + Ingredient Quality / 40000 + Ingredient Fresshness / 40000 for each dish "
     "you "
     "sell."},
    {"FoodQuality", "Food Quality", 0, -65,
     "The quality of the dishes this restaurant serves. Fresher and better ingredients raise it, and so do a "
     "higher research level and quality of your recipes. A higher food quality makes the customers happier "
     "and "
     "raises the prices."},
    {"DishCombiMulti", "Dish Combi Multi", 0, -65,
     "Every dish on this restaurant receives a population multiplier. The base is 1, if the menu has one "
     "drink or "
     "dessert and one other dish, it increases to 1.2, if it has one drink, one dessert, and one other dish, "
     "it "
     "increases to 1.3. This is multiplied depending on how many different ingredients you use (1 + "
     "(ingredients - "
     "4 * dishes) / 100)."},
    {"Balance", "Balance", 250, 30,
     "The total balance of this restaurant. This means what is leftover from all earnings minus all "
     "expenses."},
    {"Revenue", "Revenue", 250, 0, "The total income of all your sold dishes."},
    {"Ingredients", "Ingredients", 250, -30,
     "How much this restaurant spent for ingredients. It is automatically subtracted when you sell dishes."},
};

// The value texts, in the order of the screen's fields.
const char* const kValues[] = {
    "DishesSoldValue",  "RevMinValue",      "BalanceMinValue",     "HappinessValue",
    "FoodQualityValue", "WaitingTimeValue", "DishCombiMultiValue", "BalanceValue",
    "RevenueValue",     "IngredientsValue", "StaffValue",          "MaintenanceValue",
};

void SetFigure(const Ref<Text>& text, const std::string& value) {
    // An empty Ref is skipped, so one absent value text does not stop the other figures from being
    // drawn.
    if (text) text->SetText(value);
}

}  // namespace

void AreaRestStats::StepScreen(double dt) {
    UiBase::StepScreen();
    // The request is cleared even when ShowRestaurant returned early, so a rebuild that found no
    // state, area or panel is not repeated until show is set again.
    if (show) {
        ShowRestaurant();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    // Subtracting the interval instead of resetting to zero keeps the surplus: steps of 0.2 s
    // reach 0.6, a redraw runs and 0.1 is carried over. A frame redraws at most once here, so a
    // 1.2 s frame leaves 0.7 and the next frame redraws again.
    if (TimeProgressed > CDouble(0.5)) {
        TimeProgressed = TimeProgressed - CDouble(0.5);
        UpdateData();
    }
}

void AreaRestStats::ShowRestaurant() {
    std::shared_ptr<GameState> state = Kit::State();
    std::shared_ptr<Area> area = Kit::CurrentArea();
    NodeRef hub = UiHelper::GetChildObject(Canvas, "RestaurantArea");
    NodeRef stats = UiHelper::GetChildObject(hub, "StatsArea");
    // On an early return Restaurant and the value texts stay as the last successful rebuild left
    // them.
    if (!state || !area || !stats) return;
    ShownArea = area;
    Restaurant = area->Restaurant;

    const std::shared_ptr<Fairy>& mascot = Restaurant->FairyMascot;
    // Without a mascot the fairy is null and the boost text empty; the test is needed because
    // MascotBoost is called through the pointer.
    Kit::ShowMascot(*this, UiHelper::GetChildObject(hub, "Fairy"), mascot, "price",
                    mascot ? mascot->MascotBoost().ToGuiText(true) : "", 100, 120);

    // The order and length must match kValues, because the loop pairs the two by position: index 2
    // looks up "BalanceMinValue" and stores it in BalanceMin. The loop bound comes from kValues,
    // so a name added there without a field here would read past the end of this array.
    Ref<Text>* fields[] = {&DishesSold, &RevMin,  &BalanceMin, &Happiness,   &FoodQuality, &WaitingTime,
                           &DishCombi,  &Balance, &Revenue,    &Ingredients, &Staff,       &Maintenance};
    for (size_t i = 0; i < std::size(kValues); ++i)
        *fields[i] = UiHelper::GetText(stats, kValues[i]);

    for (const Explained& label : kExplained)
        SetMouseOver(UiHelper::GetChildObject(stats, label.host), label.header, label.text, label.x, label.y);
    // The salary is written into the text now, so the tooltip keeps the rate of the last rebuild
    // while the Staff figure follows the timer. Maintenance below works the same way.
    SetMouseOver(UiHelper::GetChildObject(stats, "Staff"), "Staff",
                 "How much money you spent for your staff in total. Currently you are spending " +
                     Restaurant->StaffSalary().DollarText() + " every minute.",
                 250, -62);
    SetMouseOver(
        UiHelper::GetChildObject(stats, "Maintenance"), "Maintenance",
        "How much money you spent for the maintenance of this restaurant in total.\nThis also includes "
        "advertising. \nCurrently you are spending " +
            Restaurant->Maintenance().DollarText() + " every minute.",
        250, -95);

    Ref<AreaRestStats> self(this);
    if (Ref<Button> mascot = UiHelper::GetButton(stats, "BtnSetMascot", [self, area] {
            if (self) self->ShowSetMascotDialog(area);
        })) {
        // With no fairy unlocked the dialog would have nobody to offer, so the button is hidden.
        mascot->GetNode()->SetActive(state->UnlockedFairies() >= CDouble(1));
    }
    // Fills the newly found texts at once instead of leaving them to the next timer redraw.
    UpdateData();
}

void AreaRestStats::UpdateData() {
    if (!Restaurant) return;
    // The leading :: is needed because the member Restaurant hides the class of the same name in
    // this scope.
    const ::Restaurant& r = *Restaurant;
    SetFigure(DishesSold, r.DishesSold.GuiText());
    SetFigure(RevMin, r.RevenueMin().DollarText());
    SetFigure(BalanceMin, r.BalanceMin().DollarText());
    SetFigure(Happiness, r.Happiness.GuiText());
    SetFigure(FoodQuality, r.FoodQuality.GuiText());
    SetFigure(WaitingTime, Conv::MsToGuiText(r.WaitingTime, true));
    // Two multipliers are shown as one product: 1.2 and 1.05, for example, give 1.26.
    SetFigure(DishCombi, (r.DishCombiMulti * r.IngredientsMulti).ToGuiText(false));
    SetFigure(Balance, r.Balance().DollarText());
    SetFigure(Revenue, r.Revenue.DollarText());
    SetFigure(Ingredients, r.CostIngredients.DollarText());
    SetFigure(Staff, r.CostStaff.DollarText());
    SetFigure(Maintenance, r.CostMaintenance.DollarText());
}

void AreaRestStats::ShowSetMascotDialog(const std::shared_ptr<Area>& area) {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectMascot");
    if (!state || !dialog || !area) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    NodeRef list = UiHelper::GetChildObject(dialog, "AreaCreatures");
    // The rows of an earlier opening are removed first, or every unlocked fairy would be listed
    // again.
    DestroyChildElements(list);
    Ref<AreaRestStats> self(this);
    // The handlers hold their own copy of the area pointer, so a choice applies to the area the
    // dialog was opened for even if the map cursor has moved since.
    UiHelper::GetButton(dialog, "BtnNone", [self, area] {
        if (self) self->RemoveMascot(area);
    });
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        if (!fairy->IsUnlocked) continue;
        NodeRef row = Kit::AddRow("SelectMascotLine", list);
        if (!row) continue;
        Kit::SetText(row, "Text", RichText::Escape(fairy->Name));
        UiHelper::SetSprite(UiHelper::GetImage(row, "Image"), fairy->ImagePath());
        UiHelper::GetButton(row, "BtnSelect", [self, area, fairy] {
            if (self) self->ChooseMascot(area, fairy);
        });
    }
}

void AreaRestStats::ChooseMascot(const std::shared_ptr<Area>& area, const std::shared_ptr<Fairy>& fairy) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !area || !fairy) return;
    // The mascot must be placed before ShowRestaurant runs, since that reads FairyMascot back from
    // the restaurant to draw the picture and the boost.
    MascotPlaces::Place(*state, area, fairy);
    Kit::SetActive(Canvas, "DialogSelectMascot", false);
    ShowRestaurant();
}

void AreaRestStats::RemoveMascot(const std::shared_ptr<Area>& area) {
    std::shared_ptr<GameState> state = Kit::State();
    // With no mascot to remove, the rebuild is skipped but the dialog still closes, so "BtnNone"
    // also works as a plain way out.
    if (state && area && area->Restaurant->FairyMascot) {
        MascotPlaces::Remove(*state, area->Restaurant->FairyMascot);
        ShowRestaurant();
    }
    Kit::SetActive(Canvas, "DialogSelectMascot", false);
}

std::vector<::Lookup> AreaRestStats::SceneLookups() {
    const std::string stats = "Canvas/RestaurantArea/StatsArea";
    std::vector<::Lookup> lookups;
    // Walking the same tables as ShowRestaurant keeps the lint in step when an entry is added
    // there. Names that ShowRestaurant spells out itself, such as "Staff", have to be added here
    // by hand.
    for (const char* value : kValues)
        lookups.push_back({stats, value, "Text", ""});
    for (const Explained& label : kExplained)
        lookups.push_back({stats, label.host, "MouseOver", ""});
    lookups.push_back({stats, "Staff", "MouseOver", ""});
    lookups.push_back({stats, "Maintenance", "MouseOver", ""});
    lookups.push_back({stats, "BtnSetMascot", "Button", ""});
    const std::string dialog = "Canvas/DialogSelectMascot";
    lookups.push_back({"Canvas", "DialogSelectMascot", "", ""});
    lookups.push_back({dialog, "BtnBack", "Button", ""});
    lookups.push_back({dialog, "BtnNone", "Button", ""});
    lookups.push_back({dialog, "AreaCreatures", "VerticalLayout", ""});
    return lookups;
}
