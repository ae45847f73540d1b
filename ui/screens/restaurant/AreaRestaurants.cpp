/*
 * Builds the list of the player's restaurants and keeps its money figures running. ShowRestaurants
 * creates the rows and records each row's restaurant and text in RestaurantElements;
 * UpdateBalances goes through that record on a timer, so the figures change without rebuilding the
 * rows. ShowBalanceMin decides which kind of balance the timer writes, and the two switch buttons
 * set it and rebuild. Enter moves the map cursor and passes control to the hub.
 */
#include "ui/screens/restaurant/AreaRestaurants.h"

#include <string>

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
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

void AreaRestaurants::StepScreen(double dt) {
    UiBase::StepScreen();
    if (show) {
        ShowRestaurants();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    // The remainder is carried over: steps of 0.02 s reach 0.06 on the third frame, which redraws
    // and leaves 0.01.
    if (TimeProgressed > CDouble(0.05)) {
        TimeProgressed = TimeProgressed - CDouble(0.05);
        UpdateBalances();
    }
}

void AreaRestaurants::ShowRestaurants() {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef area = UiHelper::GetChildObject(Canvas, "RestaurantsArea");
    if (!area || !state) return;
    area->SetActive(true);
    const std::vector<std::shared_ptr<Area>>& areas = state->Areas->AllAreas;
    // The empty test must come first, since front() on an empty vector is undefined. Ownership of
    // the first area alone decides between the list and the locked panel.
    if (areas.empty() || !areas.front()->IsPlayerProperty) {
        Kit::SetActive(Canvas, "UnlockedArea", false);
        Kit::SetActive(Canvas, "LockedArea", true);
        return;
    }

    Ref<AreaRestaurants> self(this);
    Ref<Button> balance = UiHelper::GetButton(area, "BtnBalance", [self] {
        if (!self) return;
        self->ShowBalanceMin = false;
        self->ShowRestaurants();
    });
    Ref<Button> balanceMin = UiHelper::GetButton(area, "BtnBalanceMin", [self] {
        if (!self) return;
        self->ShowBalanceMin = true;
        self->ShowRestaurants();
    });
    Ref<Button> autoRecipes = UiHelper::GetButton(area, "BtnAutoRecipes", [self] {
        if (self) self->AutoRecipes();
    });
    if (autoRecipes)
        SetMouseOver(autoRecipes->GetNode(), "Auto Recipes",
                     "Automatically sets recipes for all your restaurants.", 0, 0);
    Kit::MarkChoice(balance, !ShowBalanceMin);
    Kit::MarkChoice(balanceMin, ShowBalanceMin);

    Kit::SetActive(Canvas, "UnlockedArea", true);
    Kit::SetActive(Canvas, "LockedArea", false);
    TotalBalance = UiHelper::GetText(area, "TextTotalBalanceValue");
    // The total stays blank until UpdateBalances next runs.
    if (TotalBalance) TotalBalance->SetText("");

    NodeRef list = UiHelper::GetChildObject(area, "AreaRestaurants");
    DestroyChildElements(list);
    // The recorded texts belong to the rows just destroyed, so the record has to be emptied
    // together with the list.
    RestaurantElements.clear();
    for (const std::shared_ptr<Area>& owned : areas) {
        if (!owned->IsPlayerProperty) continue;
        NodeRef row = Kit::AddRow("RestaurantLine", list);
        // A row that could not be created is left out of the record too; the total is unaffected,
        // as it is taken from Areas.
        if (!row) continue;
        const std::shared_ptr<Restaurant>& restaurant = owned->Restaurant;
        Kit::SetText(row, "Name", std::to_string(owned->index) + ". " + RichText::Escape(owned->Name));
        const std::shared_ptr<Fairy>& mascot = restaurant->FairyMascot;
        Kit::ShowMascot(*this, UiHelper::GetChildObject(row, "Fairy"), mascot, "sell price",
                        mascot ? mascot->MascotBoost().GuiText() : "", 40, 50);
        Ref<Text> value = UiHelper::GetText(row, "TextBalanceValue");
        Kit::ShowMoney(value, restaurant->Balance());
        // The capture copies the shared pointer, not the loop's reference, so the handler keeps
        // its area after the loop has ended.
        UiHelper::GetButton(row, "BtnEnter", [self, owned] {
            if (self) self->Enter(owned);
        });
        RestaurantElements.push_back({restaurant, value});
    }
}

void AreaRestaurants::UpdateBalances() {
    std::shared_ptr<GameState> state = Kit::State();
    // TotalBalance is set only by an unlocked build, so before the first one there is nothing to
    // update.
    if (!TotalBalance || !state) return;
    Kit::ShowMoney(TotalBalance,
                   ShowBalanceMin ? state->Areas->TotalBalanceMin() : state->Areas->TotalBalance());
    for (const RestaurantUiElement& element : RestaurantElements) {
        if (!element.Restaurant) continue;
        Kit::ShowMoney(element.Balance,
                       ShowBalanceMin ? element.Restaurant->BalanceMin() : element.Restaurant->Balance());
    }
}

void AreaRestaurants::Enter(const std::shared_ptr<Area>& area) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !area) return;
    // The cursor must be moved before the hub rebuilds, because the hub draws whatever area is
    // current. AreaRestaurant::Show merely sets a flag, so that rebuild comes later, in the hub's
    // own step.
    state->Areas->SetArea(area);
    Kit::SetActive(Canvas, "RestaurantArea", true);
    Kit::SetActive(Canvas, "RestaurantsArea", false);
    AreaRestaurant::Show(true);
    IsRestaurantShown = true;
}

void AreaRestaurants::AutoRecipes() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        if (area->IsPlayerProperty) area->Restaurant->AutoSetRecipes(*area, *state);
    }
    // The new menus can affect other screens as well, so the main screen is asked to initialise
    // again, while this list is rebuilt right away.
    UiMain::NextAction = Actions::Init;
    ShowRestaurants();
}

std::vector<::Lookup> AreaRestaurants::SceneLookups() {
    const std::string area = "Canvas/RestaurantsArea";
    return {
        {"Canvas", "RestaurantsArea", "", ""},
        {"Canvas", "UnlockedArea", "", "RestaurantsArea/UnlockedArea"},
        {"Canvas", "LockedArea", "", "RestaurantsArea/LockedArea"},
        {area, "BtnBalance", "Button", ""},
        {area, "BtnBalanceMin", "Button", ""},
        {area, "BtnAutoRecipes", "MouseOver", ""},
        {area, "TextTotalBalanceValue", "Text", ""},
        {area, "AreaRestaurants", "VerticalLayout", ""},
    };
}
