// The fixed dishes of the rival cooks, looked up by name (Recipe::GetRecipeFromName).
#include <unordered_map>
#include <vector>

#include "model/cooking/Recipe.h"

namespace {

using I = ::Ingredients;

// One ingredient of a dish. The two trailing fields may be left out of a row, so most rows give
// just type and count. To set a freshness alone, the row has to write the quality as -1 first:
// {I::Pepper, 2, -1, 55} takes the dish's quality but its own freshness of 55.
struct DishPortion {
    I type;
    double count;
    // The lookup tests for >= 0, so a 0 written here counts as a real quality of 0 and does not
    // fall back to the dish.
    double quality = -1;  // -1: the dish's quality
    double fresh = -1;    // -1: the dish's freshness
};

// One row of the table. Rows are filled by position, so the order of these fields is the order of
// the values in the braces. Secrets, quality and freshness stand side by side as plain numbers,
// and the compiler would accept them swapped.
struct SignatureDish {
    const char* name;
    Themes theme;
    const char* image;
    int secrets;
    double quality;
    double fresh;
    // The recipe gets its ingredients in this order.
    std::vector<DishPortion> portions;
};

// The table is built on the first call and then lives until the program ends. Callers get a
// reference to that one vector, and the name index below keeps pointers to its rows, so the rows
// must stay where they are: it is const, and nothing may be added after it is built.
const std::vector<SignatureDish>& Dishes() {
    // clang-format off
    static const std::vector<SignatureDish> dishes = {
        {"Apple Juice", Themes::Drink, "drink_01", 1, 20, 20,
         {{I::Apple, 1}}},
        {"White Rice", Themes::Rice, "dish_11", 2, 30, 30,
         {{I::Rice, 1, 25}, {I::Water, 2}, {I::Salt, 2}}},
        {"Chicken Leg", Themes::Poultry, "dish_09", 3, 35, 35,
         {{I::Chicken, 3}, {I::Oil, 1}, {I::Salt, 1}}},
        {"Onigiri", Themes::Rice, "dish_14", 4, 35, 40,
         {{I::Rice, 1}, {I::Water, 2}, {I::Salt, 2}, {I::Nori, 1}}},
        {"Fruit Plate", Themes::Fruit, "dish_17", 5, 35, 45,
         {{I::Cherry, 1}, {I::Banana, 1}, {I::Melon, 1}, {I::Strawberry, 1}}},
        {"Bread", Themes::Flour, "dish_48", 6, 40, 40,
         {{I::Flour, 4}, {I::Water, 1.5}, {I::Salt, 5}, {I::Yeast, 1}}},
        {"Fish Soup", Themes::Fish, "dish_06", 7, 42, 42,
         {{I::Salmon, 1}, {I::Water, 2}, {I::Salt, 3}, {I::Potato, 0.5}, {I::Tomato, 0.5}, {I::Onion, 0.3},
          {I::Basil, 5}}},
        {"Cappuccino", Themes::Drink, "drink_04", 8, 45, 45,
         {{I::Coffee, 1}, {I::Water, 2}, {I::Sugar, 1}, {I::Cream, 1}, {I::Cocoa, 0.2}}},
        {"Cheese Salad", Themes::Vegetarian, "dish_19", 9, 45, 45,
         {{I::Cheese, 5}, {I::Tomato, 1}, {I::Salad, 1}, {I::Cucumber, 1}, {I::Salt, 3}, {I::Pepper, 2},
          {I::Mayonnaise, 4}, {I::Lemon, 0.2}}},
        {"Shashlik", Themes::Meat, "dish_36", 10, 48, 48,
         {{I::Meat, 1}, {I::Zucchini, 1}, {I::Mushroom, 0.5, 45}, {I::Onion, 0.5}, {I::BellPepper, 1},
          {I::RedPepper, 2}, {I::Lemon, 0.2}, {I::Garlic, 1}, {I::Tomato, 0.2}, {I::Ginger, 0.2}}},
        {"Pancake", Themes::Dessert, "dish_02", 11, 50, 50,
         {{I::Flour, 1}, {I::Milk, 1}, {I::Butter, 2}, {I::Egg, 1}, {I::Vanilla, 2}, {I::Sugar, 2},
          {I::Salt, 2}, {I::BakingPowder, 1}, {I::Strawberry, 2}}},
        {"Chili Soup", Themes::Spicy, "soup_11", 12, 52, 52,
         {{I::Water, 2}, {I::CoconutMilk, 2}, {I::Tomato, 1.5}, {I::RedPepper, 4}, {I::Basil, 2},
          {I::Curcuma, 3}, {I::Lemongrass, 3}, {I::Ginger, 2}, {I::Salt, 2}, {I::Pepper, 2, -1, 55}}},
        {"Salad", Themes::Vegan, "dish_28", 13, 55, 55,
         {{I::Salad, 1}, {I::Tomato, 2}, {I::Onion, 1}, {I::Oil, 1}, {I::Vinegar, 2}, {I::Salt, 2},
          {I::Pepper, 2}}},
        {"Shrimp Curry", Themes::Curry, "dish_25", 14, 57, 57,
         {{I::Shrimp, 2.5}, {I::Oil, 3}, {I::Onion, 0.5, -1, 75}, {I::Curcuma, 5, -1, 75},
          {I::RedPepper, 4, -1, 75}, {I::BellPepper, 1.5}, {I::Paprika, 4}, {I::Coriander, 2}, {I::Salt, 5},
          {I::Pepper, 4}}},
        {"Whole Chicken", Themes::Poultry, "dish_33", 15, 60, 60,
         {{I::Chicken, 4}, {I::Water, 1}, {I::Oil, 3}, {I::Sugar, 2}, {I::Lemon, 0.3}, {I::Garlic, 1},
          {I::Salt, 4}, {I::Pepper, 4}, {I::RedPepper, 2}}},
        {"Grilled Makarel", Themes::Fish, "dish_47", 16, 62, 62,
         {{I::Makarel, 1}, {I::Oil, 2}, {I::Salt, 1}, {I::Pepper, 1}, {I::Lemon, 0.5}}},
        {"Pizza", Themes::Flour, "dish_21", 17, 65, 65,
         {{I::Flour, 1.5}, {I::Water, 1}, {I::Salt, 10}, {I::Yeast, 0.6}, {I::Tomato, 1}, {I::Cheese, 1.5},
          {I::Sausage, 0.8}, {I::Pepper, 2}, {I::Basil, 5}}},
        {"Better Fruit Plate", Themes::Fruit, "dish_27", 18, 67, 67,
         {{I::Banana, 2}, {I::Apple, 2}, {I::GrapesGreen, 2}}},
        {"Meat Ball", Themes::Meat, "dish_22", 19, 70, 70,
         {{I::Meat, 2}, {I::Cheese, 1}, {I::Asparagus, 1}, {I::Egg, 1}, {I::Paprika, 1}, {I::Oil, 2},
          {I::Salt, 1}, {I::Pepper, 1}}},
        {"Mashed Potatoes", Themes::Vegetarian, "dish_40", 20, 72, 72,
         {{I::Potato, 3}, {I::Milk, 0.8}, {I::Tomato, 0.5}, {I::Peas, 0.5}, {I::Salt, 1}, {I::Pepper, 1}}},
        {"Egg Sandwich", Themes::Egg, "dish_34", 21, 75, 75,
         {{I::Egg, 1}, {I::Cheese, 1}, {I::Pineapple, 0.5}, {I::Meat, 1}, {I::Oil, 2}, {I::Salt, 1},
          {I::Pepper, 1}}},
        {"Coconut Drink", Themes::Drink, "drink_05", 22, 90, 90,
         {{I::Coconut, 4}}},
        {"Spicy Meat Bowl", Themes::Spicy, "dish_26", 23, 77, 77,
         {{I::Meat, 2}, {I::Carrot, 1}, {I::Mushroom, 0.5}, {I::Oil, 2}, {I::Curcuma, 1}, {I::Pepper, 3},
          {I::RedPepper, 5}, {I::Salt, 3}, {I::Lemongrass, 2}, {I::Ginger, 2}, {I::Coriander, 3}}},
        {"Pumpkin Cream Soup", Themes::Vegan, "soup_02", 24, 80, 80,
         {{I::Pumpkin, 1.5}, {I::CoconutMilk, 1.5}, {I::Carrot, 1}, {I::Potato, 0.5}, {I::Oil, 3},
          {I::Onion, 0.2}, {I::Garlic, 0.3}, {I::Ginger, 5}, {I::RedPepper, 3}, {I::Curcuma, 3},
          {I::Lemongrass, 2}}},
        {"Fruit Rice Pudding", Themes::Rice, "soup_01", 25, 82, 85,
         {{I::Rice, 1}, {I::Milk, 2}, {I::Strawberry, 1}, {I::Blueberries, 1}, {I::Salt, 2}}},
        {"Grilled Salmon", Themes::Fish, "dish_29", 26, 88, 88,
         {{I::Salmon, 3}, {I::Salad, 1}, {I::Oil, 1}, {I::Lemon, 0.3}, {I::Cream, 2}, {I::Salt, 2},
          {I::Pepper, 2}, {I::Dill, 2}}},
        {"Lobster", Themes::Fish, "dish_42", 27, 90, 90,
         {{I::Lobster, 3}, {I::Lemon, 1}, {I::Salad, 1}, {I::Oil, 3}, {I::Salt, 1}, {I::Pepper, 1}}},
        {"Roast", Themes::Meat, "dish_37", 28, 92, 92,
         {{I::Pork, 3}, {I::Oil, 10}, {I::Salad, 1}, {I::Garlic, 1}, {I::Lemon, 1}, {I::Salt, 3}}},
        {"Orange Cake", Themes::Dessert, "dish_43", 29, 99, 99,
         {{I::Orange, 1}, {I::Flour, 0.8}, {I::Water, 0.4}, {I::Butter, 1}, {I::Egg, 1}, {I::Sugar, 1},
          {I::Clover, 0.1}, {I::BakingPowder, 1}}},
        // The last rival's dish carries far more secrets than its place in the table suggests.
        {"Fiery Hell's Soup", Themes::Fish, "soup_07", 66, 99, 99,
         {{I::Water, 2}, {I::Piranha, 2}, {I::FuguFish, 1}, {I::Eye, 1}, {I::FishBone, 1}, {I::Bones, 1},
          {I::Onion, 0.7}, {I::Mandragora, 1}, {I::Salt, 9}, {I::RedPepper, 20}}},
    };
    // clang-format on
    return dishes;
}

}  // namespace

// Builds a new recipe on each call, so a caller can change the result without touching the table
// or a recipe handed out earlier. The name must match a row exactly, including case and spaces:
// "Pizza" is found, "pizza" is not. The pointer returned is not null even for an unknown name.
std::shared_ptr<Recipe> Recipe::GetRecipeFromName(const std::string& name) {
    // The index is made once, on the first call, and later calls just search it. Making it calls
    // Dishes(), so the table is complete before the index is and is destroyed after it; the stored
    // pointers stay valid for as long as the index exists.
    static const std::unordered_map<std::string, const SignatureDish*> byName = [] {
        std::unordered_map<std::string, const SignatureDish*> map;
        // The loop variable has to be a reference: with a copy, the address stored would be that
        // of a temporary gone after each round. emplace keeps the entry already there, so if two
        // rows shared a name, the first would win and the second could not be reached.
        for (const SignatureDish& dish : Dishes())
            map.emplace(dish.name, &dish);
        return map;
    }();

    auto recipe = std::make_shared<Recipe>();
    // The name is set before the search, so a recipe for an unknown name carries it too.
    recipe->Name = name;
    const auto found = byName.find(name);
    // An unknown name is no error: the caller gets a recipe with this name and otherwise what a
    // default Recipe holds.
    if (found == byName.end()) return recipe;

    const SignatureDish& dish = *found->second;
    recipe->Theme = dish.theme;
    recipe->Secrets = dish.secrets;
    recipe->Image = dish.image;
    // The ingredient list is used through a pointer without a test, so a default-made Recipe must
    // already own one. Reserving the full size avoids regrowing it in the loop.
    recipe->Ingredients->reserve(dish.portions.size());
    for (const DishPortion& portion : dish.portions) {
        // Each portion becomes an object of its own, shared with no other recipe. Count, quality
        // and freshness are assigned right after, so those three come from the table whatever the
        // constructor set.
        auto ingredient = std::make_shared<Ingredient>(portion.type, 1.0);
        ingredient->Count = portion.count;
        // In "White Rice", of quality 30, the rice has its own 25 and keeps it, while water and
        // salt leave the field at -1 and get 30.
        ingredient->Quality = portion.quality >= 0 ? portion.quality : dish.quality;
        // Chosen apart from the quality: in "Chili Soup" the pepper has quality 52 from the dish
        // but freshness 55 of its own.
        ingredient->Fresh = portion.fresh >= 0 ? portion.fresh : dish.fresh;
        recipe->Ingredients->push_back(ingredient);
    }
    return recipe;
}
