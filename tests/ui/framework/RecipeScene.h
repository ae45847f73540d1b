#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiHelper.h"

// A game for the recipe dialogs: the ingredient catalogue built (as start-up part 1 builds it), then a
// new game that shows every tab, with the two recipes of a new game and the 17 starting ingredients.
inline std::shared_ptr<GameState> RecipeGame() {
    Ingredient::InitAll(20, 20);
    return GameWithEveryTab();
}

// A recipe of the player's, appended with an identity of its own.
inline std::shared_ptr<Recipe> AddRecipe(GameState& state, const std::string& name, Themes theme,
                                         std::initializer_list<std::pair<Ingredients, double>> portions) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = name;
    recipe->Theme = theme;
    recipe->Image = "dish_05";
    for (const auto& [type, count] : portions)
        recipe->Ingredients->push_back(std::make_shared<Ingredient>(type, count));
    state.Recipes.push_back(recipe);
    state.SetRecipeIds();
    return recipe;
}

// Puts `recipe` on the menu of the area at `index` (made the player's) with the entry's own figures.
inline std::shared_ptr<Recipe> ServeIn(GameState& state, size_t index, const Recipe& recipe, double price,
                                       double sales = 0, double turnover = 0) {
    std::shared_ptr<Area> area = state.Areas->AllAreas.at(index);
    area->IsPlayerProperty = true;
    area->Restaurant->AddRecipe(recipe);
    std::shared_ptr<Recipe> entry = area->Restaurant->Menu.back();
    entry->SellPrice = price;
    entry->TotalSales = sales;
    entry->Turnover = turnover;
    return entry;
}

// The main scene on a recipe game, with what the recipe tests read and click.
class RecipeScene : public MainScene {
public:
    explicit RecipeScene(std::shared_ptr<GameState> state = RecipeGame(),
                         const std::function<void()>& before = {})
        : MainScene(std::move(state), before) {}

    // The screen that opens the dialogs.
    UiBase& Screen() const { return *Main(); }
    GameState& State() const { return *App::State; }

    // The rows of the container at `path`.
    std::vector<NodeRef> Rows(const std::string& path) const {
        NodeRef container = Find(path);
        return container ? container->Children() : std::vector<NodeRef>{};
    }
    // The text of the widget `name` below `root` ("" when there is none).
    static std::string TextOf(const NodeRef& root, const std::string& name) {
        Ref<Text> text = UiHelper::GetText(root, name);
        return text ? text->GetText() : std::string();
    }
    std::string TextAt(const std::string& path) const {
        NodeRef node = Find(path);
        Ref<Text> text = node ? node->Get<Text>() : Ref<Text>();
        return text ? text->GetText() : std::string();
    }
    // Whether the object `name` below `root` is shown (active in the tree).
    static bool ShownIn(const NodeRef& root, const std::string& name) {
        NodeRef node = UiHelper::GetChildObject(root, name);
        return node && node->ActiveInTree();
    }
    // The toast now showing ("" when none is).
    std::string Toast() const {
        return BaseTools::ToastTimer > 0 ? TextAt("Canvas/_BaseTools/Toast/Text") : std::string();
    }
    // The picture an image shows, found or drawn as a tile naming it.
    static std::string PictureOf(const NodeRef& root, const std::string& name) {
        Ref<Image> image = UiHelper::GetImage(root, name);
        return image ? image->SpriteName() + image->MissingSprite() : std::string();
    }
    // Clicks the button `name` below `root` and runs a frame.
    ::testing::AssertionResult ClickIn(const NodeRef& root, const std::string& name) {
        NodeRef node = UiHelper::GetChildObject(root, name);
        if (!node) return ::testing::AssertionFailure() << "no " << name;
        ::testing::AssertionResult clicked = kit.Click(node);
        kit.Frame();
        return clicked;
    }
    ::testing::AssertionResult ClickAt(const std::string& path) {
        ::testing::AssertionResult clicked = kit.Click(path);
        kit.Frame();
        return clicked;
    }
};

// The dialogs' row containers and panels.
inline const std::string ListRows = "Canvas/DialogRecipes/AreaRecipes";
inline const std::string EditorRows = "Canvas/DialogNewRecipe/AreaIngredients";
inline const std::string PickerRows = "Canvas/DialogAddIngredients/AreaIngredients";
inline const std::string ThemeRows = "Canvas/DialogSelectTheme/AreaThemes";
inline const std::string SecondaryRows = "Canvas/DialogSelectSecondaryTheme/AreaThemes";
