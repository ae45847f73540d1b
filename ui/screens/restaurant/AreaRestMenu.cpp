/*
 * Shows the dishes on the menu of the current area's restaurant and handles adding, choosing
 * automatically, inspecting and removing them. StepScreen drives it: a pending request runs
 * ShowMenu, which creates the rows and stores their widgets in SliderElements, and at short
 * intervals UpdateRecipes writes fresh values into those stored widgets. Adding, removing and
 * automatic choice change the restaurant first and then call ShowMenu, so the rows follow the
 * model. Rows and SliderElements have to be replaced together, since the updates reach the rows
 * only through that list.
 */
#include "ui/screens/restaurant/AreaRestMenu.h"

#include <string>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeDialogType.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The model marks a dish that nobody can sell with the largest double; anything above the largest
// signed 64-bit number of milliseconds reads as no cook.
constexpr double kNoCookMs = 9223372036854775807.0;

// The check comes before the conversion, so the marker value never reaches the time formatter. The
// largest double, about 1.8e308, is far above the limit of about 9.2e18, while a real time such as
// 90000 ms is far below it.
std::string SellTimeText(const Recipe& entry) {
    if (entry.TotalSellTimeMs > CDouble(kNoCookMs)) return "No cook available!";
    return Conv::MsToGuiText(entry.TotalSellTimeMs, true);
}

}  // namespace

void AreaRestMenu::StepScreen(double dt) {
    UiBase::StepScreen();
    // The rebuild comes before the timed update, so an update in the same frame already writes to
    // the new rows.
    if (show) {
        ShowMenu();
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (TimeProgressed > CDouble(0.05)) {
        // Subtracting the interval instead of resetting to 0 keeps the remainder: four frames of
        // 0.016 s reach 0.064, trigger one update and leave 0.014. A long frame still gives one
        // update, and the following frames work off the rest.
        TimeProgressed = TimeProgressed - CDouble(0.05);
        UpdateRecipes();
    }
}

void AreaRestMenu::ShowMenu() {
    std::shared_ptr<Area> area = Kit::CurrentArea();
    NodeRef menu = UiHelper::GetChildObject(UiHelper::GetChildObject(Canvas, "RestaurantArea"), "MenuArea");
    // Without an area or the menu node the earlier rows and the earlier Restaurant stay as they
    // are.
    if (!area || !menu) return;
    ShownArea = area;
    Restaurant = area->Restaurant;

    if (NodeRef header = UiHelper::GetChildObject(UiHelper::GetChildObject(menu, "HeaderMenu"), "Name")) {
        Kit::SetText(header, "Name", Restaurant->IsClosed ? "Closed" : "Name");
        if (Restaurant->IsClosed) {
            SetMouseOver(
                header, "Restaurant closed",
                "This restaurant is closed and won't sell any dishes until a cook is ready from training.");
        } else if (Ref<MouseOver> tooltip = header->Get<MouseOver>()) {
            // The note of an earlier closing must not open over an open restaurant.
            tooltip->ToolTip = {};
        }
    }

    Ref<AreaRestMenu> self(this);
    UiHelper::GetButton(menu, "BtnAdd", [self] {
        if (self) self->Add();
    });
    // By the formula in the text, 12 different ingredients with 2 dishes give 1 + (12 - 8) / 100 =
    // 1.04.
    SetMouseOver(
        UiHelper::GetChildObject(menu, "Name"), "Speciality",
        "The speciality in this area is " + ToString(area->BattleTheme) +
            ". Dishes with this theme will receive a sell speed boost.\nDifferent ingredients used: " +
            Restaurant->DifferentIngredients.GuiText() +
            ". All dishes will receive a popularity multiplier of 1 + (ingredients - 4 * dishes) / "
            "100.\nFor this restaurant the multiplier is " +
            Restaurant->IngredientsMulti.ToGuiText(false) + ".",
        -20, 40);
    if (Ref<Image> image = UiHelper::GetImage(menu, "ImageTheme")) {
        // A temporary Theme is filled in only to ask it for the picture that belongs to the area's
        // theme.
        Theme theme;
        theme.Type = area->BattleTheme;
        image->SetSprite(theme.SpriteImage());
    }
    if (Ref<Button> button = UiHelper::GetButton(menu, "BtnAuto", [self] {
            if (self) self->Auto();
        })) {
        SetMouseOver(button->GetNode(), "Auto",
                     "Automatically sets recipes which will probably give the best result for this area.",
                     250, 40);
    }

    NodeRef list = UiHelper::GetChildObject(Canvas, "AreaRecipes");
    // Destroyed rows and their stored widgets go together; otherwise UpdateRecipes would go on
    // writing to rows that no longer exist.
    DestroyChildElements(list);
    SliderElements.clear();
    for (const std::shared_ptr<Recipe>& entry : Restaurant->Menu) {
        NodeRef row = Kit::AddRow("Recipe", list);
        if (!row) continue;
        if (Ref<Image> image = UiHelper::GetImage(row, "Image")) image->SetSprite(entry->SpriteImage());
        NodeRef name = UiHelper::GetChildObject(row, "TextName");
        // The name is escaped so that markup characters in it appear as text and do not format the
        // row.
        Kit::SetText(row, "TextName", RichText::Escape(entry->Name));
        CSliderElement<Recipe> element;
        element.BaseObject = row;
        element.Custom = entry;
        // The tooltip starts with an empty body; UpdateRecipes fills it at its next run.
        element.MouseOver = SetMouseOver(name, RichText::Escape(entry->Name), "", 100, 0);
        // In this tab the element's TextLevel holds the dish's price.
        element.TextLevel = UiHelper::GetText(row, "TextPrice");
        if (element.TextLevel) element.TextLevel->SetText(entry->SellPrice.ToDollarText(false));
        if (NodeRef slider = UiHelper::GetChildObject(row, "SliderProgress"))
            element.SliderProgress = slider->Get<Slider>();
        element.TextProgress = UiHelper::GetText(row, "TextProgress");
        SliderElements.push_back(element);
        // The handler captures the menu entry itself and not its position, so it still means the
        // same dish when the order changes.
        if (Ref<Button> info = UiHelper::GetButton(row, "BtnEdit", [self, entry] {
                if (self) self->Info(entry);
            })) {
            Kit::SetText(info->GetNode(), "Text", "Info");
        }
        if (NodeRef remove = Kit::ButtonNode(row, "BtnRemove")) {
            remove->SetActive(true);
            UiHelper::GetButton(row, "BtnRemove", [self, entry] {
                if (self) self->Remove(entry);
            });
        }
    }
}

void AreaRestMenu::UpdateRecipes() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    // Missing settings count as normal performance.
    const bool lowPerformance = state->GameSettings && state->GameSettings->LowPerformance;
    for (const CSliderElement<Recipe>& element : SliderElements) {
        const std::shared_ptr<Recipe>& entry = element.Custom;
        if (!entry) continue;
        const float progress = entry->Progress();
        if (element.SliderProgress) element.SliderProgress->SetValue(progress);
        // The percentage is left blank in low performance mode and while the progress is negative;
        // the slider is set in both cases.
        if (element.TextProgress)
            element.TextProgress->SetText(lowPerformance || progress < 0 ? "" : entry->PercentText());
        if (element.MouseOver) {
            element.MouseOver->ToolTipText = "Theme: " + ToString(entry->Theme) +
                                             "\nPopularity: " + entry->Popularity.GuiText() +
                                             "\n\nSelltime: " + SellTimeText(*entry) +
                                             "\nRevenue / min: " + entry->RevenueMin().DollarText() +
                                             "\nBalance / min: " + entry->BalanceMin().DollarText();
        }
        if (element.TextLevel) element.TextLevel->SetText(entry->SellPrice.ToDollarText(false));
    }
}

void AreaRestMenu::Add() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant) return;
    const CDouble most = state->Upgrades->MaxRecipesInMenu;
    // A menu that has reached the limit is full: with a limit of 5, the fifth dish can be added
    // and a sixth is refused.
    if (CDouble(static_cast<int64_t>(Restaurant->Menu.size())) >= most) {
        ShowToast("The maximum number of dishes in this menu is " + most.GuiText() + ".", nullptr,
                  Kit::ToastSeconds);
        return;
    }
    // These recipes belong to the game and not to one restaurant, so this restaurant's freshness
    // and quality are applied again before each opening of the list.
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes)
        recipe->SetIngredientCost(Restaurant->IngredientFresshness, Restaurant->IngredientQuality);
    Ref<AreaRestMenu> self(this);
    ShowRecipes(
        nullptr, "Your Recipes", RecipeDialogType::Menu,
        [self](std::shared_ptr<Recipe> recipe) {
            if (self) self->AddChosen(recipe);
        },
        true);
}

void AreaRestMenu::AddChosen(const std::shared_ptr<Recipe>& recipe) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !ShownArea) return;
    // Without a recipe only this step is skipped.
    if (recipe) Restaurant->AddRecipe(*recipe);
    Restaurant->SetFoodQuality();
    Restaurant->SetPriceVariables(*ShownArea, *state);
    ShowMenu();
    UiMain::NextAction = Actions::Init;
}

void AreaRestMenu::Auto() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !ShownArea) return;
    Restaurant->AutoSetRecipes(*ShownArea, *state);
    ShowMenu();
    UiMain::NextAction = Actions::Init;
}

void AreaRestMenu::Info(const std::shared_ptr<Recipe>& entry) {
    if (!entry || !ShownArea) return;
    Ref<AreaRestMenu> self(this);
    ShowRecipeInfo(
        entry, 0, ShownArea->Name, nullptr,
        [self] {
            if (self) self->ShowMenu();
        },
        nullptr);
}

// `entry` may refer to the pointer held by the row's own button, and ShowMenu destroys that row,
// so nothing may use it after the rebuild.
void AreaRestMenu::Remove(const std::shared_ptr<Recipe>& entry) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !Restaurant || !ShownArea || !entry) return;
    Restaurant->RemoveRecipe(*entry);
    Restaurant->SetFoodQuality();
    Restaurant->SetPriceVariables(*ShownArea, *state);
    ShowMenu();
}

// The rows' widgets are not listed, because rows are added at run time. The fourth field, where
// filled, is a longer path that ends in the looked-up name.
std::vector<::Lookup> AreaRestMenu::SceneLookups() {
    const std::string menu = "Canvas/RestaurantArea/MenuArea";
    return {
        {menu, "HeaderMenu", "", ""},
        {menu + "/HeaderMenu", "Name", "MouseOver", ""},
        {menu, "BtnAdd", "Button", ""},
        {menu, "BtnAuto", "MouseOver", ""},
        {menu, "Name", "MouseOver", "Speciality/Name"},
        {menu, "ImageTheme", "Image", ""},
        {"Canvas", "AreaRecipes", "VerticalLayout", "RestaurantArea/MenuArea/Scroll/Viewport/AreaRecipes"},
    };
}
