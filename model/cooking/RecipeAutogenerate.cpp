// Generated dishes: the recipe book's "new dish of a theme", composed from the player's stock by a
// fixed slot pattern per theme, named from the theme's counter and brought into the theme's weight
// window.

#include <algorithm>
#include <initializer_list>

#include "core/GameState.h"
#include "engine/Random.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/ThemeCount.h"
#include "model/progression/Upgrades.h"

namespace {

using I = ::Ingredients;
using List = Recipe::IngredientList;

bool IsOneOf(I type, std::initializer_list<I> set) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

void AppendCategory(const List& stock, IngredientCat category, List& out) {
    for (const auto& ingredient : stock) {
        if (ingredient->Category == category) out.push_back(ingredient);
    }
}

// The stock's entries of the given types, in stock order.
List OfTypes(const List& stock, std::initializer_list<I> types) {
    List out;
    for (const auto& ingredient : stock) {
        if (IsOneOf(ingredient->Type, types)) out.push_back(ingredient);
    }
    return out;
}

// The draw lists of one generation. The key sets leave out fish bones, bones and eyes, which the theme
// rules count as fish and meat: nobody wants a generated dish of those.
struct DrawLists {
    List spices;
    List others;
    List main;
    List key;
};

DrawLists ListsFor(Themes theme, const List& stock) {
    DrawLists lists;
    AppendCategory(stock, IngredientCat::Spice, lists.spices);
    for (const auto& ingredient : stock) {
        if (ingredient->Category != IngredientCat::Other) continue;
        if (theme == Themes::Vegan &&
            IsOneOf(ingredient->Type, {I::Butter, I::Cheese, I::Egg, I::Milk, I::Mayonnaise}))
            continue;
        lists.others.push_back(ingredient);
    }
    switch (theme) {
        case Themes::Drink:
            AppendCategory(stock, IngredientCat::Fruit, lists.main);
            for (I type : {I::Milk, I::Water, I::CoconutMilk}) {
                const List found = OfTypes(stock, {type});
                lists.main.insert(lists.main.end(), found.begin(), found.end());
            }
            break;
        case Themes::Egg:
        case Themes::Curry:
        case Themes::Flour:
        case Themes::Rice:
        case Themes::Spicy:
            AppendCategory(stock, IngredientCat::Fruit, lists.main);
            AppendCategory(stock, IngredientCat::Veggy, lists.main);
            AppendCategory(stock, IngredientCat::Meat, lists.main);
            break;
        case Themes::Fish:
        case Themes::Poultry:
        case Themes::Meat:
        case Themes::Vegetarian:
        case Themes::Vegan:
            AppendCategory(stock, IngredientCat::Fruit, lists.main);
            AppendCategory(stock, IngredientCat::Veggy, lists.main);
            break;
        case Themes::Fruit:
        case Themes::Dessert:
            AppendCategory(stock, IngredientCat::Fruit, lists.main);
            break;
        default:
            break;
    }
    if (theme == Themes::Fish) {
        lists.key = OfTypes(stock, {I::Carp, I::Caviar, I::Eel, I::FuguFish, I::Lobster, I::Octopus,
                                    I::Oysters, I::Piranha, I::Salmon, I::Shrimp, I::Tuna, I::Makarel});
    } else if (theme == Themes::Poultry) {
        lists.key = OfTypes(stock, {I::Chicken, I::Duck, I::Turkey});
    } else if (theme == Themes::Meat) {
        lists.key = OfTypes(stock, {I::Beef, I::Jerky, I::Lamb, I::Meat, I::Pork, I::Sausage});
    }
    return lists;
}

// A copy of the stock's entry of `type` with `count` portions; false (nothing added) when the player
// has none, so that the slot stays empty as a draw without candidates would leave it.
bool AddFixed(Recipe& recipe, const List& stock, I type, const CDouble& count) {
    const auto found = std::find_if(stock.begin(), stock.end(),
                                    [type](const auto& ingredient) { return ingredient->Type == type; });
    if (found == stock.end()) return false;
    auto copy = std::make_shared<Ingredient>(**found);
    copy->Count = count;
    recipe.AddIngredient(copy);
    return true;
}

// One slot j of the theme's pattern; `fewSlots`: the upgrades allow fewer than 5 ingredients.
void FillSlot(Recipe& recipe, Themes theme, int j, bool fewSlots, const DrawLists& lists, const List& stock) {
    switch (theme) {
        case Themes::Drink:
            if (j <= 1) {
                recipe.AddRandom(lists.main, 1);
            } else if (j % 3 == 0) {
                recipe.AddRandom(lists.others, 0.5);
            } else {
                recipe.AddRandom(lists.spices, 2);
            }
            break;
        case Themes::Egg:
            if (j == 0) {
                AddFixed(recipe, stock, I::Egg, 2);
            } else if (j % 4 == 0) {
                recipe.AddRandom(lists.main, 0.5);
            } else if (j % 3 == 0) {
                recipe.AddRandom(lists.spices, 2);
            } else {
                recipe.AddRandom(lists.others, 1);
            }
            break;
        case Themes::Curry:
            if (j <= 3) {
                recipe.AddRandom(lists.spices, 3);
            } else if (j == 4) {
                recipe.AddRandom(lists.main, 3);
            } else if (j % 3 == 0) {
                recipe.AddRandom(lists.others, 1);
            } else {
                recipe.AddRandom(lists.spices, 2);
            }
            break;
        case Themes::Flour:
            if (j == 0) {
                AddFixed(recipe, stock, I::Flour, 2);
            } else if (j % 2 == 1) {
                if (j % 3 == 0) {
                    recipe.AddRandom(lists.main, 1);
                } else {
                    recipe.AddRandom(lists.spices, 2);
                }
            } else {
                recipe.AddRandom(lists.others, fewSlots ? 3 : 1);
            }
            break;
        case Themes::Rice:
            if (j == 0) {
                AddFixed(recipe, stock, I::Rice, 2);
            } else if (j % 5 == 0) {
                recipe.AddRandom(lists.others, 1);
            } else if (j % 3 == 0) {
                recipe.AddRandom(lists.main, 0.5);
            } else {
                recipe.AddRandom(lists.spices, 2);
            }
            break;
        case Themes::Spicy:
            if (j == 0) {
                AddFixed(recipe, stock, I::Pepper, 5);
            } else if (j == 1) {
                if (!AddFixed(recipe, stock, I::RedPepper, 5)) recipe.AddRandom(lists.spices, 2);
            } else if (j == 2) {
                if (!AddFixed(recipe, stock, I::Paprika, 5)) recipe.AddRandom(lists.spices, 2);
            } else if (j % 4 == 0) {
                recipe.AddRandom(lists.main, 2);
            } else {
                recipe.AddRandom(lists.others, 0.5);
            }
            break;
        case Themes::Fish:
        case Themes::Poultry:
        case Themes::Meat:
            if (j == 0) {
                recipe.AddRandom(lists.key, 2);
            } else if (j % 5 == 0) {
                recipe.AddRandom(lists.others, 1);
            } else if (j % 3 == 0) {
                recipe.AddRandom(lists.main, 0.5);
            } else {
                recipe.AddRandom(lists.spices, 2);
            }
            break;
        case Themes::Fruit:
        case Themes::Vegetarian:
        case Themes::Vegan:
            if (j <= 2) {
                recipe.AddRandom(lists.main, 1);
            } else if (j % 2 == 1) {
                if (j % 3 == 0) {
                    recipe.AddRandom(lists.spices, 2);
                } else {
                    recipe.AddRandom(lists.main, 1);
                }
            } else {
                recipe.AddRandom(lists.others, 1);
            }
            break;
        case Themes::Dessert:
            if (j == 0 || j % 2 == 1) {
                recipe.AddRandom(lists.main, 1);
            } else {
                recipe.AddRandom(lists.others, 0.5);
            }
            break;
        default:
            break;  // no pattern: the recipe book offers only Drink to Vegan
    }
}

struct Look {
    Themes theme;
    const char* image;
    double lower;  // grams
    double upper;  // grams
};

// The picture and weight window of every theme with a pattern.
const Look kLooks[] = {
    {Themes::Drink, "drink_06", 200, 500},  {Themes::Egg, "dish_31", 300, 750},
    {Themes::Curry, "dish_26", 300, 750},   {Themes::Flour, "dish_48", 300, 750},
    {Themes::Rice, "dish_15", 300, 750},    {Themes::Spicy, "soup_07", 300, 750},
    {Themes::Fish, "dish_07", 300, 750},    {Themes::Poultry, "dish_33", 300, 750},
    {Themes::Meat, "dish_45", 300, 750},    {Themes::Fruit, "dish_27", 300, 750},
    {Themes::Dessert, "dish_24", 100, 200}, {Themes::Vegetarian, "dish_40", 300, 750},
    {Themes::Vegan, "dish_28", 300, 750},
};

// The look of `theme`; none for a theme without a pattern.
const Look* LookOf(Themes theme) {
    for (const Look& look : kLooks) {
        if (look.theme == theme) return &look;
    }
    return nullptr;
}

// Raises every portion count by 0.1 while the dish is too light, then lowers every count above 0.2 by
// 0.1 while it is too heavy. Each loop also ends when a step no longer moves the weight (ingredients
// that weigh nothing) or no count can go lower, and the dish stays as it then is.
void FitWeight(Recipe& recipe, const CDouble& lower, const CDouble& upper) {
    CDouble weight = recipe.TotalWeight();
    while (weight < lower) {
        for (const auto& ingredient : *recipe.Ingredients)
            ingredient->Count += 0.1;
        const CDouble next = recipe.TotalWeight();
        if (!(next > weight)) break;
        weight = next;
    }
    while (weight > upper) {
        bool lowered = false;
        for (const auto& ingredient : *recipe.Ingredients) {
            if (ingredient->Count > CDouble(0.2)) {
                ingredient->Count -= 0.1;
                lowered = true;
            }
        }
        const CDouble next = recipe.TotalWeight();
        if (!lowered || !(next < weight)) break;
        weight = next;
    }
}

}  // namespace

void Recipe::AddRandom(const IngredientList& listToChooseFrom, const CDouble& count) {
    IngredientList candidates;
    for (const auto& ingredient : listToChooseFrom) {
        const bool held = std::any_of(Ingredients->begin(), Ingredients->end(),
                                      [&](const auto& entry) { return entry->Type == ingredient->Type; });
        if (!held) candidates.push_back(ingredient);
    }
    if (candidates.empty()) return;
    const size_t chosen =
        candidates.size() == 1
            ? 0
            : static_cast<size_t>(Random::Range(0, static_cast<int32_t>(candidates.size())));
    auto copy = std::make_shared<Ingredient>(*candidates[chosen]);
    copy->Count = count;
    AddIngredient(copy);
}

bool Recipe::Autogenerate(Themes theme, const IngredientList& available, GameState& state) {
    Theme = theme;
    const DrawLists lists = ListsFor(theme, available);
    const CDouble slots = state.Upgrades->MaxIngredients;
    const bool fewSlots = slots < CDouble(5);
    for (int j = 0; CDouble(j) < slots; ++j)
        FillSlot(*this, theme, j, fewSlots, lists, available);

    const Look* look = LookOf(theme);
    if (look != nullptr) {
        Image = look->image;
        ResetImage();
    }

    std::shared_ptr<ThemeCount> counter;
    for (const auto& entry : state.AutoGeneratedRecipes) {
        if (entry && entry->Type == theme) {
            counter = entry;
            break;
        }
    }
    if (counter) {
        ++counter->Count;
    } else {
        counter = std::make_shared<ThemeCount>();
        counter->Type = theme;
        counter->Count = 1;
        state.AutoGeneratedRecipes.push_back(counter);
    }
    Name = ::ToString(theme) + " " + std::to_string(counter->Count);

    if (look != nullptr) FitWeight(*this, look->lower, look->upper);
    return false;
}

std::shared_ptr<Recipe> GameState::AutogenerateRecipe(::Themes theme) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Autogenerate(theme, Ingredients, *this);
    // Its research shows the figures of level 0 for the dish as it was weighed, from the first frame.
    recipe->SetResearchFigures(*this);
    return recipe;
}
