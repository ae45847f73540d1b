// The three pages of a recipe's side panel: sales figures, stats and ingredients.
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

namespace {

// Marks the button as selected and makes its page visible. Other buttons and pages are left as
// they are, so a caller that switches pages has to reset those itself. Either argument may be
// null.
void ShowPage(const Ref<Button>& button, const NodeRef& page) {
    UiHelper::SetButtonSelected(button, true);
    if (page) page->SetActive(true);
}

// One tooltip of the stats page: `object` is the child name looked up below the page, `header` and
// `text` are what the tooltip says.
struct Tip {
    const char* object;
    const char* header;
    const char* text;
};

// Each `object` here must also stand in the MouseOver list of AddStatsPage. The "Combi" tooltip is
// not in the table; ShowRecipeStats sets it after the loop.
const Tip kStatTips[] = {
    {"Quality", "Quality",
     "The total quality of this recipe. The most important factor to receive points in cooking battles other "
     "than your stats. It also heavily influences the sell price of dishes."},
    {"Secrets", "Secrets",
     "A secret will influence the quality of a dish, and so the sell price. However, unlike the researches, "
     "a "
     "secret can be inherited by your pupils and so is not lost after your retirement.\nAdditionally the "
     "secrets will multiply your speed research with 1 + secrets / 10,000."},
    {"LevelQuali", "Quality Research", "This influences the quality of this dish."},
    {"LevelSpeed", "Speed Research", "This influences the sell speed of this dish."},
    {"Type", "Theme",
     "The theme of the dish. For cooking battles, your dish needs to fit the right theme to be able to "
     "receive points.\nDepending on the area, different themes are better than others. A combination of "
     "different themes can also heavily influence the total popularity of your restaurants."},
    {"Salty", "Salty",
     "How salty this dish is. In cooking battles, different judges prefer a different saltyness. It can also "
     "influence the popularity in some areas."},
    {"Sweet", "Sweet",
     "How sweet this dish is. In cooking battles, different judges prefer a different sweetness. It can also "
     "influence the popularity in some areas."},
    {"Spicy", "Spicy",
     "How spicy this dish is. In cooking battles, different judges prefer a different spicyness. It can also "
     "influence the popularity in some areas."},
    {"Sour", "Sour",
     "How sour this dish is. In cooking battles, different judges prefer a different sourness. It can also "
     "influence the popularity in some areas."},
    {"Bitter", "Bitter",
     "How bitter this dish is. In cooking battles, different judges prefer a different bitterness. It can "
     "also influence the popularity in some areas."},
    {"Taste", "Taste",
     "How much taste the dish has. A higher taste can influence the popularity of a dish, but it is not the "
     "most important factor."},
};

const char* const kRatingTip =
    "The rating of your recipe is mostly the base popularity of it. The popularity is a big factor which "
    "contributes to the sell speed, so a higher popularity usually leads to a better income (ingredient cost "
    "is not taken into consideration). Depending on the area where you sell it, the theme of the dish, the "
    "restaurant customization, and how many other dishes you sell also influence it.\nTo achieve a good "
    "rating the most important values are research, taste, prepare time, combination, weight and number of "
    "ingredients. The spices shouldn't be more than 7% of the total weight.";

}  // namespace

// Shows the page first and fills it afterwards, so without a recipe the page still opens, with the
// texts it had before. The figures are read from the recipe once per call; later changes need
// another call.
void UiBase::ShowRecipeSales(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe,
                             Ref<InputField>, bool isNewRecipe) {
    ShowPage(button, page);
    if (!recipe) return;
    SetText(page, "SellPriceValue", recipe->SellPrice.ToDollarText(false));
    SetText(page, "IngrCostValue", recipe->IngredientCost().ToDollarText(false));
    SetText(page, "PrepareTimeValue", recipe->PrepareTime().ToGuiText(true) + " ms");
    SetText(page, "TotalSalesValue", recipe->TotalSales.GuiText());
    SetText(page, "TurnoverValue", recipe->Turnover.DollarText());
    // The call also stores the popularity it computed on the recipe.
    CDouble rating = recipe->Rating(true, nullptr);
    // A dish below 100 in total weight is displayed with a rating of 0: at 99 the text is "0", at
    // 100 it is the computed rating. Only the text is replaced, as Rating has already run and
    // stored its result by then.
    SetText(page, "RatingValue", recipe->TotalWeight() < CDouble(100) ? "0" : rating.GuiText());
    SetMouseOver(UiHelper::GetChildObject(page, "Rating"), "Rating", kRatingTip, 0, 0);
    // A recipe being composed has neither a price nor sales yet.
    for (const char* name : {"SellPrice", "TotalSales", "Turnover", "ImageCoins1", "ImageCoins3",
                             "SellPriceValue", "TotalSalesValue", "TurnoverValue"}) {
        // Sets the state in both directions, so a page used for a new recipe gets its captions
        // back when a finished one is shown. Ingredient cost, preparation time and rating stay
        // visible either way.
        SetActive(page, name, !isNewRecipe);
    }
}

// Fills the stats page, and on the way changes the recipe's ingredients by pointing them at the
// player's pairing lists. That step has to come before Combination is read, otherwise the
// displayed value would rest on the old lists. As on the sales page, a missing recipe leaves the
// earlier texts standing.
void UiBase::ShowRecipeStats(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe,
                             bool upperTooltips) {
    ShowPage(button, page);
    if (!recipe) return;
    std::shared_ptr<GameState> state = App::State;
    // The combination value reads the pairing lists of the recipe's ingredients: they become those of
    // the owned ingredients of the same type (the same list objects).
    if (state) {
        // For each ingredient of the recipe the first owned one of equal type wins and the inner
        // loop ends. An ingredient the player does not own keeps the list it had. Since the lists
        // are shared, not copied, a later change to an owned ingredient's list shows in the recipe
        // too.
        for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients) {
            for (const std::shared_ptr<Ingredient>& owned : state->Ingredients) {
                if (owned->Type == ingredient->Type) {
                    ingredient->Combinations = owned->Combinations;
                    break;
                }
            }
        }
    }
    SetText(page, "QualityValue", recipe->TotalQuality().ToGuiText(false));
    SetText(page, "SecretsValue", recipe->Secrets.ToGuiText(true));
    SetText(page, "LevelQualiValue", recipe->QualityResearch->Level.GuiText());
    SetText(page, "LevelSpeedValue", recipe->SpeedResearch->Level.GuiText());
    std::string type = ToString(recipe->Theme);
    // The secondary theme is appended after a comma only when the upgrade is owned. Without a game
    // state the main theme stands alone, so the null test must stay in front of the upgrade test.
    if (state && state->Upgrades->HasSecondaryTheme) type += ", " + ToString(recipe->ThemeSecondary);
    SetText(page, "TypeValue", type);
    SetText(page, "SaltyValue", recipe->Salty().ToGuiText(false));
    SetText(page, "SweetValue", recipe->Sweet().ToGuiText(false));
    SetText(page, "SpicyValue", recipe->Spicy().ToGuiText(false));
    SetText(page, "SourValue", recipe->Sour().ToGuiText(false));
    SetText(page, "BitterValue", recipe->Bitter().ToGuiText(false));
    SetText(page, "TasteValue", recipe->Taste().ToGuiText(false));
    SetText(page, "CombiValue", recipe->Combination().ToGuiText(false));
    // In the unit of the ingredient rows: whole grams, or ounces with up to two decimals.
    const CDouble weight = Ingredient::InPlayerUnit(recipe->TotalWeight());
    const bool grams = App::WeightUnit() == "gram";
    SetText(page, "WeightValue", weight.ToGuiText(grams) + " " + App::WeightUnit());

    // Vertical offset handed to each tooltip of the table: 120 when the caller asks for upper
    // tooltips, otherwise 0.
    const float y = upperTooltips ? 120 : 0;
    for (const Tip& tip : kStatTips)
        SetMouseOver(UiHelper::GetChildObject(page, tip.object), tip.header, tip.text, 0, y);
    SetMouseOver(UiHelper::GetChildObject(page, "Combi"), "Combination",
                 "How good the ingredients in this dish fit together. Each point gives about 0.5% more "
                 "revenue and points in cooking battles.");
}

// Rebuilds the rows from scratch, one per entry of the recipe's ingredient list and in its order,
// so an ingredient entered twice would get two rows.
void UiBase::ShowRecipeIngredients(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe) {
    ShowPage(button, page);
    NodeRef rows = UiHelper::GetChildObject(page, "AreaElements");
    // Clearing comes before the recipe test, so a missing recipe gives an empty list. The sales
    // and stats pages differ here: they keep their old content.
    DestroyChildElements(rows);
    if (!recipe) return;
    for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients) {
        NodeRef row = RecipeWidgets::MakeRow("IngredientLine", rows);
        // The path goes along with the sprite, in the same way as UiHelper names the path of a
        // picture that could not be loaded.
        RecipeWidgets::SetImage(row, "Image", ingredient->SpriteImage(), ingredient->ImagePath());
        SetText(row, "Name", ingredient->Name);
        SetText(row, "Count", ingredient->TotalWeightText());
    }
}
