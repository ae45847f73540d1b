// The names the recipe dialogs look up, for the scene lint of a scene that holds them.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/SceneLint.h"
#include "ui/framework/UiBase.h"

namespace {

// Appends one lookup per name, in the order given, all with the same root path and component. For
// example, root "Canvas/DialogRecipes", component "Button" and the name "BtnBack" become the entry
// {"Canvas/DialogRecipes", "BtnBack", "Button", ""}. Nothing is checked for duplicates.
void Add(std::vector<Lookup>& lookups, const std::string& root, const char* component,
         std::initializer_list<const char*> names) {
    for (const char* name : names)
        lookups.push_back({root, name, component, ""});
}

// The values and tooltip labels of a recipe's stats page below `root`.
void AddStatsPage(std::vector<Lookup>& lookups, const std::string& root) {
    // These thirteen names are the ones ShowRecipeStats fills in with SetText. A value renamed,
    // added or dropped there needs the same change here, or the lint looks for the wrong objects.
    Add(lookups, root, "Text",
        {"QualityValue", "SecretsValue", "LevelQualiValue", "LevelSpeedValue", "TypeValue", "SaltyValue",
         "SweetValue", "SpicyValue", "SourValue", "BitterValue", "TasteValue", "CombiValue", "WeightValue"});
    // Eleven of these come from kStatTips and "Combi" is set on its own at the end of
    // ShowRecipeStats. The weight has a value above but gets no tooltip, so it is absent here.
    Add(lookups, root, "MouseOver",
        {"Quality", "Secrets", "LevelQuali", "LevelSpeed", "Type", "Salty", "Sweet", "Spicy", "Sour",
         "Bitter", "Taste", "Combi"});
}

// Mirrors what ShowRecipeSales touches below its page: the figures it writes, the captions and
// coin images it hides for a new recipe, and the rating tooltip.
void AddSalesPage(std::vector<Lookup>& lookups, const std::string& root) {
    Add(lookups, root, "Text",
        {"SellPriceValue", "IngrCostValue", "PrepareTimeValue", "TotalSalesValue", "TurnoverValue",
         "RatingValue", "SellPrice", "TotalSales", "Turnover"});
    Add(lookups, root, "Image", {"ImageCoins1", "ImageCoins3"});
    Add(lookups, root, "MouseOver", {"Rating"});
}

}  // namespace

// Builds the list afresh on each call, dialog by dialog, with paths starting at "Canvas". The
// recipe list and the editor share both page helpers, while the info dialog shares just the stats
// page.
std::vector<::Lookup> UiBase::RecipeDialogLookups() {
    std::vector<::Lookup> lookups;
    // An empty component asks for the object alone, which suits dialogs and areas that the code
    // shows, hides or fills with rows.
    Add(lookups, "Canvas", "",
        {"DialogRecipes", "DialogRecipeInfo", "DialogNewRecipe", "DialogAddIngredients", "DialogFoodImages",
         "DialogSelectTheme", "DialogSelectSecondaryTheme", "DialogSelectOrder", "RecipesArea"});

    const std::string area = "Canvas/RecipesArea";
    Add(lookups, area, "Button", {"BtnRecipes", "BtnIngredients", "BtnNewRecipe", "BtnAuto"});
    Add(lookups, area, "Text", {"InfoIngredients"});

    const std::string list = "Canvas/DialogRecipes";
    Add(lookups, list, "Text", {"Name", "Theme", "Order"});
    Add(lookups, list, "MouseOver", {"Header"});
    Add(lookups, list, "Image", {"Image"});
    Add(lookups, list, "", {"AreaSales", "AreaStats", "AreaIngredients", "AreaRecipes"});
    Add(lookups, list, "Button",
        {"BtnStats", "BtnSales", "BtnIngredients", "BtnBack", "BtnInfo", "BtnSelectTheme", "BtnOrder"});
    // The caption is a child called "Text" inside each button, so the button's own path becomes
    // the root. That keeps the two captions apart although they have the same name.
    Add(lookups, list + "/BtnSelectTheme", "Text", {"Text"});
    Add(lookups, list + "/BtnOrder", "Text", {"Text"});
    AddSalesPage(lookups, list + "/AreaSales");
    AddStatsPage(lookups, list + "/AreaStats");
    Add(lookups, list + "/AreaIngredients", "", {"AreaElements"});

    const std::string info = "Canvas/DialogRecipeInfo";
    Add(lookups, info, "Button", {"BtnBack", "BtnRetry", "BtnSave"});
    Add(lookups, info, "Image", {"Image"});
    Add(lookups, info, "", {"Header", "AreaStats", "AreaIngredients"});
    Add(lookups, info + "/Header", "Text", {"Text"});
    // This dialog has its sales figures directly below its root and adds the restaurant count,
    // with no coin images or rating tooltip. AddSalesPage would ask for objects in the wrong shape
    // here, so the names are listed in full.
    Add(lookups, info, "Text",
        {"RestaurantsValue", "SellPriceValue", "IngrCostValue", "PrepareTimeValue", "TotalSalesValue",
         "TurnoverValue", "RatingValue", "Restaurants", "SellPrice", "TotalSales", "Turnover"});
    AddStatsPage(lookups, info + "/AreaStats");
    Add(lookups, info + "/AreaIngredients", "", {"AreaElements"});

    const std::string editor = "Canvas/DialogNewRecipe";
    Add(lookups, editor, "InputField", {"Name"});
    Add(lookups, editor, "Image", {"Image"});
    Add(lookups, editor, "Text", {"MaxIngredients", "Header"});
    Add(lookups, editor, "", {"AreaSales", "AreaStats", "AreaIngredients"});
    Add(lookups, editor, "Button",
        {"BtnHelp", "BtnStats", "BtnSales", "BtnBack", "BtnFinishEdit", "BtnFinish", "BtnImage",
         "BtnAddIngredient", "BtnSmall", "BtnNormal", "BtnMuch"});
    // The same object is listed a second time because it has to carry a tooltip as well as the
    // button above; one entry holds one component.
    Add(lookups, editor, "MouseOver", {"BtnSmall"});
    AddSalesPage(lookups, editor + "/AreaSales");
    AddStatsPage(lookups, editor + "/AreaStats");

    const std::string picker = "Canvas/DialogAddIngredients";
    Add(lookups, picker, "Button",
        {"BtnFruits", "BtnVeggies", "BtnMeat", "BtnSpices", "BtnOther", "BtnBack"});
    Add(lookups, picker, "MouseOver",
        {"Header", "Weight", "Salty", "Sweet", "Spicy", "Sour", "Bitter", "Taste", "CombiP", "CombiM",
         "Price", "CombiPValue", "CombiMValue"});
    Add(lookups, picker, "", {"AreaIngredients"});
    Add(lookups, picker, "Scrollbar", {"Scrollbar"});
    Add(lookups, picker, "Text",
        {"Name", "PriceValue", "WeightValue", "SaltyValue", "SweetValue", "SpicyValue", "SourValue",
         "BitterValue", "TasteValue", "CombiPValue", "CombiMValue"});
    Add(lookups, picker, "Image", {"Image"});

    Add(lookups, "Canvas/DialogFoodImages", "Button", {"BtnCancel"});
    Add(lookups, "Canvas/DialogFoodImages", "", {"AreaImages"});
    Add(lookups, "Canvas/DialogSelectTheme", "Button", {"BtnBack"});
    Add(lookups, "Canvas/DialogSelectTheme", "", {"AreaThemes"});
    // Apart from the rows and the back button, ShowSecondaryThemeDialog also writes a header, an
    // explanation and the name and picture of the main theme, hence the extra entries compared
    // with the main theme dialog.
    const std::string secondary = "Canvas/DialogSelectSecondaryTheme";
    Add(lookups, secondary, "Button", {"BtnBack"});
    Add(lookups, secondary, "", {"AreaThemes"});
    Add(lookups, secondary, "Text", {"Header", "Info", "ThemeName"});
    Add(lookups, secondary, "Image", {"ThemeImage"});
    Add(lookups, "Canvas/DialogSelectOrder", "Button", {"BtnBack"});
    Add(lookups, "Canvas/DialogSelectOrder", "", {"AreaOrderTypes"});
    return lookups;
}
