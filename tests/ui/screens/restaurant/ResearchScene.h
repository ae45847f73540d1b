#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Ingredients.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RestaurantGame.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace research_scene {

// The research screen's statics at their process-start values.
inline void ResetResearchScreen() {
    restaurant_scene::ResetRestaurantScreens();
    AreaResearch::show = false;
    AreaResearch::init = false;
    AreaResearch::TimeProgressed = 0;
}

// A dish of the player's with an identity of its own.
inline void AddDish(GameState& state, const std::string& name, Themes theme,
                    std::initializer_list<std::pair<Ingredients, double>> portions) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = name;
    recipe->Theme = theme;
    recipe->Image = "dish_05";
    for (const auto& [type, count] : portions)
        recipe->Ingredients->push_back(std::make_shared<Ingredient>(type, count));
    state.Recipes.push_back(recipe);
    state.SetRecipeIds();
}

// Two owned restaurants with their automatic menus, the two recipes of a new game and four more, the
// slots as a new game has them (none), research at its default speed and limit (one at a time), and the
// percentage texts shown.
inline std::shared_ptr<GameState> ResearchGame() {
    std::shared_ptr<GameState> state = GameWithRestaurants(2);
    AddDish(*state, "Bean salad", Themes::Vegan, {{Ingredients::Beans, 3}});
    AddDish(*state, "Tomato soup", Themes::Vegetarian, {{Ingredients::Tomato, 4}, {Ingredients::Salt, 1}});
    AddDish(*state, "Fried fish", Themes::Fish, {{Ingredients::Salmon, 2}, {Ingredients::Oil, 1}});
    AddDish(*state, "Apple pie", Themes::Dessert, {{Ingredients::Apple, 3}, {Ingredients::Flour, 2}});
    state->GameSettings->LowPerformance = false;
    state->Init();
    return state;
}

inline const std::string Panel = "Canvas/ResearchArea";
inline const std::string RecipesTab = "Canvas/ResearchArea/AreaRecipes";
inline const std::string SlotResearchRows = "Canvas/ResearchArea/AreaRecipes/Scroll/Viewport/AreaContent";
inline const std::string ThemeResearchRows = "Canvas/ResearchArea/AreaThemes/Scroll/Viewport/AreaContent";
inline const std::string RecipeList = "Canvas/DialogRecipes";
inline const std::string RecipeListRows = "Canvas/DialogRecipes/AreaRecipes";
inline const std::string NextAtDialog = "Canvas/DialogNextAtAll";
inline const std::string SaveDialog = "Canvas/DialogSaveResearchList";
inline const std::string LoadDialog = "Canvas/DialogLoadResearchList";
inline const std::string LoadRows = "Canvas/DialogLoadResearchList/Panel/Scroll/Viewport/AreaNames";

// The real main scene on a research game, past its warm-up, with what the research tests read and click.
class ResearchScene : public restaurant_scene::RestaurantScene {
public:
    explicit ResearchScene(std::shared_ptr<GameState> state = ResearchGame())
        : RestaurantScene(Prepared(std::move(state))) {}

    // The Research tab from the tab bar; `sub` then picks a sub-tab ("BtnThemes", ...).
    ::testing::AssertionResult Open(const std::string& sub = "") {
        if (::testing::AssertionResult opened = Click("Canvas/AreaTabs/BtnResearch"); !opened) return opened;
        if (sub.empty()) return ::testing::AssertionSuccess();
        return Click(Panel + "/" + sub);
    }

    // The slot rows of the page shown, and one of them.
    std::vector<NodeRef> Slots() const { return Rows(SlotResearchRows); }
    NodeRef Slot(size_t j) const { return Row(SlotResearchRows, j); }
    // The quality ("First") or speed ("Second") line of slot row `j`.
    NodeRef Line(size_t j, bool quality = true) const {
        NodeRef row = Slot(j);
        return row ? row->Find(quality ? "First" : "Second") : NodeRef();
    }
    NodeRef Theme(size_t i) const { return Row(ThemeResearchRows, i); }

    // The slot entries of the running game.
    std::vector<std::string>& SlotIds() const { return State().CurrentResearches->RecipeIds; }
    std::shared_ptr<Recipe> RecipeNamed(const std::string& name) const {
        for (const std::shared_ptr<Recipe>& recipe : State().Recipes) {
            if (recipe->Name == name) return recipe;
        }
        return nullptr;
    }

    // Whether the first object named `name` below `root` is shown.
    static bool ShownIn(const NodeRef& root, const std::string& name) {
        NodeRef node = root ? root->Find(name) : NodeRef();
        return node && node->ActiveInTree();
    }
    ::testing::AssertionResult ClickIn(const NodeRef& root, const std::string& name) {
        NodeRef node = root ? root->Find(name) : NodeRef();
        if (!node) return ::testing::AssertionFailure() << "no " << name;
        return Click(node);
    }
    // Picks `name` in the open recipe list.
    ::testing::AssertionResult Choose(const std::string& name) {
        for (const NodeRef& row : Rows(RecipeListRows)) {
            if (TextIn(row, "Name").find(") " + name + ":") != std::string::npos)
                return ClickIn(row, "BtnSelect");
        }
        return ::testing::AssertionFailure() << name << " is not listed";
    }
    // Swaps `name` into slot row `j` of the page shown through the recipe list.
    ::testing::AssertionResult Swap(size_t j, const std::string& name) {
        if (::testing::AssertionResult opened = ClickIn(Slot(j), "BtnExchange"); !opened) return opened;
        return Choose(name);
    }
    // The names the open recipe list offers.
    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const NodeRef& row : Rows(RecipeListRows))
            names.push_back(TextIn(row, "Name"));
        return names;
    }
    // Types `text` into the input `name` below `root` one character at a time and ends the edit with Enter.
    ::testing::AssertionResult EnterIn(const NodeRef& root, const std::string& name,
                                       const std::string& text) {
        NodeRef node = root ? root->Find(name) : NodeRef();
        if (!node) return ::testing::AssertionFailure() << "no " << name;
        node->Get<InputField>()->SetTextWithoutNotify("");
        ::testing::AssertionResult typed = kit.Type(node, text);
        kit.PressKey(Key::Enter);
        kit.Frame();
        return typed;
    }
    static std::string FieldIn(const NodeRef& root, const std::string& name) {
        NodeRef node = root ? root->Find(name) : NodeRef();
        return node && node->Get<InputField>() ? node->Get<InputField>()->GetText()
                                               : "<no field " + name + ">";
    }

private:
    static std::shared_ptr<GameState> Prepared(std::shared_ptr<GameState> state) {
        ResetResearchScreen();
        return state;
    }
};

}  // namespace research_scene
