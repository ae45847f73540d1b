// The recipe information dialog and the deletion of a recipe.
#include <algorithm>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Restaurant.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

namespace {

// Shows one recipe's figures, either summed over the player's own restaurants or for one named
// area, and removes a recipe from the whole game once the player confirms. ShowRecipeInfo reads
// the game state and fills the dialog without changing any recipe field itself. DeleteRecipe works
// in two stages: it first collects the areas that serve the recipe for the question, then a
// callback takes the recipe off the menus, the recipe lists and the research slots. Menu entries
// are matched by Id, because an entry need not be the same object as the recipe in the state's
// list.
bool OnMenu(const Restaurant& restaurant, const std::string& id) {
    return std::any_of(restaurant.Menu.begin(), restaurant.Menu.end(),
                       [&id](const std::shared_ptr<Recipe>& entry) { return entry->Id() == id; });
}

}  // namespace

// An empty areaName chooses the view over all owned restaurants; any other text chooses the view
// of one area, whose price, sales and turnover come from the recipe passed in and not from the
// sums. Nothing happens without a game state, a dialog or a recipe. The three actions may be
// empty: each button closes the dialog first and then runs its action if there is one.
void UiBase::ShowRecipeInfo(std::shared_ptr<Recipe> recipe, int32_t count, const std::string& areaName,
                            Action retry, Action deleteAction, Action close) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogRecipeInfo");
    if (!state || !dialog || !recipe) return;

    const std::string id = recipe->Id();
    int32_t entries = 0;
    CDouble prices = 0;
    CDouble sales = 0;
    CDouble turnover = 0;
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        for (const std::shared_ptr<Recipe>& entry : area->Restaurant->Menu) {
            if (entry->Id() != id) continue;
            ++entries;
            prices += entry->SellPrice;
            sales += entry->TotalSales;
            turnover += entry->Turnover;
            // One entry per restaurant counts, so entries is the number of owned restaurants
            // serving the recipe. Prices of 8 and 12 in two of them give entries 2, prices 20 and
            // a mean of 10.
            break;
        }
    }
    // The mean over the menu entries just summed; a recipe that no menu serves has its own price.
    CDouble price = entries > 0 ? prices / entries : recipe->SellPrice;

    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog, close] {
        dialog->SetActive(false);
        if (close) close();
    });
    Ref<Button> again = UiHelper::GetButton(dialog, "BtnRetry", [dialog, retry] {
        dialog->SetActive(false);
        if (retry) retry();
    });
    // The button shows only when the caller passed a retry; the same test chooses how the rating
    // is computed further down.
    SetActive(again, static_cast<bool>(retry));
    UiHelper::GetButton(dialog, "BtnSave", [dialog, deleteAction] {
        dialog->SetActive(false);
        if (deleteAction) deleteAction();
    });

    RecipeWidgets::SetImage(dialog, "Image", recipe->SpriteImage(), "Images/Food/Dishes/" + recipe->Image);
    if (NodeRef header = UiHelper::GetChildObject(dialog, "Header"))
        SetText(header, "Text", RichText::Escape(recipe->Name));

    // Both views name their four figures, so that neither keeps the labels of the other.
    if (areaName.empty()) {
        SetText(dialog, "Restaurants", "Restaurants");
        SetText(dialog, "SellPrice", "Mean Sell Price");
        SetText(dialog, "TotalSales", "Total Sales");
        SetText(dialog, "Turnover", "Total Turnover");
        // This number comes from the caller, not from the entries counted above.
        SetText(dialog, "RestaurantsValue", std::to_string(count));
        SetText(dialog, "SellPriceValue", price.DollarText());
        SetText(dialog, "TotalSalesValue", sales.GuiText());
        SetText(dialog, "TurnoverValue", turnover.DollarText());
    } else {
        SetText(dialog, "Restaurants", "Area");
        SetText(dialog, "SellPrice", "Sell Price");
        SetText(dialog, "TotalSales", "Sales");
        SetText(dialog, "Turnover", "Turnover");
        SetText(dialog, "RestaurantsValue", RichText::Escape(areaName));
        SetText(dialog, "SellPriceValue", recipe->SellPrice.ToDollarText(false));
        SetText(dialog, "TotalSalesValue", recipe->TotalSales.GuiText());
        SetText(dialog, "TurnoverValue", recipe->Turnover.DollarText());
    }
    SetText(dialog, "IngrCostValue", recipe->IngredientCost().ToDollarText(false));
    SetText(dialog, "PrepareTimeValue", recipe->PrepareTime().GuiText());
    // A generated recipe (the one with a retry) belongs to no restaurant yet: it is rated on its own.
    SetText(dialog, "RatingValue", recipe->Rating(static_cast<bool>(retry), nullptr).GuiText());

    ShowRecipeStats({}, UiHelper::GetChildObject(dialog, "AreaStats"), recipe, true);
    ShowRecipeIngredients({}, UiHelper::GetChildObject(dialog, "AreaIngredients"), recipe);
}

void UiBase::DeleteRecipe(std::shared_ptr<Recipe> recipe, Action finish) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !recipe) return;
    // With exactly 3 recipes the deletion is refused; with 4 it goes on to the question.
    if (state->Recipes.size() <= 3) {
        ShowToast("Deleting a recipe is only possible if you have more than 3 recipes.", nullptr, 3.5);
        return;
    }
    const std::string id = recipe->Id();
    int32_t served = 0;
    std::string areas;
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        for (const std::shared_ptr<Recipe>& entry : area->Restaurant->Menu) {
            if (entry->Id() != id) continue;
            // The count runs on past nine while the names stop there: 12 uses list nine areas, and
            // the test below adds dots for the rest.
            if (++served <= 9) areas += RichText::Escape(area->Name) + ", ";
        }
    }
    std::string usage;
    if (!areas.empty()) {
        if (served > 9) areas += "...";
        usage = "This recipe is used in: " + areas + " and will be removed from there.\n";
    }

    // The callback runs on the player's answer, so it keeps its own references to the window and
    // the recipe and fetches the game state afresh.
    Ref<UiBase> self(this);
    auto confirmed = [self, recipe, finish] {
        std::shared_ptr<GameState> game = App::State;
        if (!game) return;
        const std::string id = recipe->Id();
        const std::string oldId = recipe->OldId();
        for (const std::shared_ptr<Area>& area : game->Areas->AllAreas) {
            Restaurant& restaurant = *area->Restaurant;
            if (!OnMenu(restaurant, id)) continue;
            restaurant.RemoveRecipe(*recipe);
            // Quality and prices are worked out after the removal, so that they reflect the
            // shortened menu; restaurants without the dish are skipped.
            restaurant.SetFoodQuality();
            restaurant.SetPriceVariables(*area, *game);
        }
        auto& recipes = game->Recipes;
        // This compares pointers, not Ids, so the caller must pass the very object held in the
        // list. The captured reference keeps it alive for the message below.
        recipes.erase(std::remove(recipes.begin(), recipes.end(), recipe), recipes.end());
        // A recipe in two research slots is listed twice; neither may go on being researched and paid.
        auto& researched = game->RecipesForResearch;
        researched.erase(std::remove(researched.begin(), researched.end(), recipe), researched.end());
        if (game->CurrentResearches) {
            for (std::string& slot : game->CurrentResearches->RecipeIds) {
                // A slot stores an identity as text and may hold either the present or the older
                // one, so both are tested. The slot itself stays in the list, marked as empty.
                if (slot == id || slot == oldId) slot = "empty";
            }
        }
        SetActive(self->Canvas, "DialogRecipes", false);
        self->ShowToast(RichText::Escape(recipe->Name) + " was successfully deleted!", nullptr, 3.5);
        if (finish) finish();
        game->SetSecrets();
    };
    ShowDialog("Delete " + RichText::Escape(recipe->Name),
               "Do you really want to delete your recipe " + RichText::Escape(recipe->Name) +
                   "?\nIt will be removed from everywhere in the game, and it is not revertable.\n\n" +
                   usage + "This can't be reverted!",
               confirmed, nullptr, "OK", "Cancel");
}
