// The shipped rival cooks and areas: thirty of each, in map order, that belong together.

#include <gtest/gtest.h>

#include <set>

#include "core/TextTable.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Themes.h"

namespace {

const std::string kCooks = "Text/Velmora - Cooks";
const std::string kAreas = "Text/Velmora - Areas";

// The rival cooks' signature dishes in map order: name, theme and the ingredients they are made of.
struct NamedDish {
    const char* name;
    Themes theme;
    std::vector<Ingredients> ingredients;
};

using I = Ingredients;
const std::vector<NamedDish>& Dishes() {
    static const std::vector<NamedDish> dishes = {
        {"Apple Juice", Themes::Drink, {I::Apple}},
        {"White Rice", Themes::Rice, {I::Rice, I::Water, I::Salt}},
        {"Chicken Leg", Themes::Poultry, {I::Chicken, I::Oil, I::Salt}},
        {"Onigiri", Themes::Rice, {I::Rice, I::Water, I::Salt, I::Nori}},
        {"Fruit Plate", Themes::Fruit, {I::Cherry, I::Banana, I::Melon, I::Strawberry}},
        {"Bread", Themes::Flour, {I::Flour, I::Water, I::Salt, I::Yeast}},
        {"Fish Soup", Themes::Fish, {I::Salmon, I::Water, I::Salt, I::Potato, I::Tomato, I::Onion, I::Basil}},
        {"Cappuccino", Themes::Drink, {I::Coffee, I::Water, I::Sugar, I::Cream, I::Cocoa}},
        {"Cheese Salad",
         Themes::Vegetarian,
         {I::Cheese, I::Tomato, I::Salad, I::Cucumber, I::Salt, I::Pepper, I::Mayonnaise, I::Lemon}},
        {"Shashlik",
         Themes::Meat,
         {I::Meat, I::Zucchini, I::Mushroom, I::Onion, I::BellPepper, I::RedPepper, I::Lemon, I::Garlic,
          I::Tomato, I::Ginger}},
        {"Pancake",
         Themes::Dessert,
         {I::Flour, I::Milk, I::Butter, I::Egg, I::Vanilla, I::Sugar, I::Salt, I::BakingPowder,
          I::Strawberry}},
        {"Chili Soup",
         Themes::Spicy,
         {I::Water, I::CoconutMilk, I::Tomato, I::RedPepper, I::Basil, I::Curcuma, I::Lemongrass, I::Ginger,
          I::Salt, I::Pepper}},
        {"Salad", Themes::Vegan, {I::Salad, I::Tomato, I::Onion, I::Oil, I::Vinegar, I::Salt, I::Pepper}},
        {"Shrimp Curry",
         Themes::Curry,
         {I::Shrimp, I::Oil, I::Onion, I::Curcuma, I::RedPepper, I::BellPepper, I::Paprika, I::Coriander,
          I::Salt, I::Pepper}},
        {"Whole Chicken",
         Themes::Poultry,
         {I::Chicken, I::Water, I::Oil, I::Sugar, I::Lemon, I::Garlic, I::Salt, I::Pepper, I::RedPepper}},
        {"Grilled Makarel", Themes::Fish, {I::Makarel, I::Oil, I::Salt, I::Pepper, I::Lemon}},
        {"Pizza",
         Themes::Flour,
         {I::Flour, I::Water, I::Salt, I::Yeast, I::Tomato, I::Cheese, I::Sausage, I::Pepper, I::Basil}},
        {"Better Fruit Plate", Themes::Fruit, {I::Banana, I::Apple, I::GrapesGreen}},
        {"Meat Ball",
         Themes::Meat,
         {I::Meat, I::Cheese, I::Asparagus, I::Egg, I::Paprika, I::Oil, I::Salt, I::Pepper}},
        {"Mashed Potatoes", Themes::Vegetarian, {I::Potato, I::Milk, I::Tomato, I::Peas, I::Salt, I::Pepper}},
        {"Egg Sandwich", Themes::Egg, {I::Egg, I::Cheese, I::Pineapple, I::Meat, I::Oil, I::Salt, I::Pepper}},
        {"Coconut Drink", Themes::Drink, {I::Coconut}},
        {"Spicy Meat Bowl",
         Themes::Spicy,
         {I::Meat, I::Carrot, I::Mushroom, I::Oil, I::Curcuma, I::Pepper, I::RedPepper, I::Salt,
          I::Lemongrass, I::Ginger, I::Coriander}},
        {"Pumpkin Cream Soup",
         Themes::Vegan,
         {I::Pumpkin, I::CoconutMilk, I::Carrot, I::Potato, I::Oil, I::Onion, I::Garlic, I::Ginger,
          I::RedPepper, I::Curcuma, I::Lemongrass}},
        {"Fruit Rice Pudding", Themes::Rice, {I::Rice, I::Milk, I::Strawberry, I::Blueberries, I::Salt}},
        {"Grilled Salmon",
         Themes::Fish,
         {I::Salmon, I::Salad, I::Oil, I::Lemon, I::Cream, I::Salt, I::Pepper, I::Dill}},
        {"Lobster", Themes::Fish, {I::Lobster, I::Lemon, I::Salad, I::Oil, I::Salt, I::Pepper}},
        {"Roast", Themes::Meat, {I::Pork, I::Oil, I::Salad, I::Garlic, I::Lemon, I::Salt}},
        {"Orange Cake",
         Themes::Dessert,
         {I::Orange, I::Flour, I::Water, I::Butter, I::Egg, I::Sugar, I::Clover, I::BakingPowder}},
        {"Fiery Hell's Soup",
         Themes::Fish,
         {I::Water, I::Piranha, I::FuguFish, I::Eye, I::FishBone, I::Bones, I::Onion, I::Mandragora, I::Salt,
          I::RedPepper}},
    };
    return dishes;
}

// The raw text of a resource; the checks below also look at line breaks.
std::string RawText(const std::string& resourcePath) {
    std::optional<std::string> text = TextTable::LoadResource(resourcePath);
    EXPECT_TRUE(text) << resourcePath;
    return text.value_or("");
}

TextTable Rows(const std::string& resourcePath) {
    return TextTable::Parse(RawText(resourcePath), 2);
}

int32_t WholeCell(const TextRow& row, size_t cell) {
    int32_t value = 0;
    EXPECT_TRUE(TextTable::ParseWholeNumber(row.Text(cell), value))
        << "line " << row.Line() + 1 << " cell " << cell << ": '" << row.Text(cell) << "'";
    return value;
}

double DecimalCell(const TextRow& row, size_t cell) {
    double value = 0;
    EXPECT_TRUE(TextTable::ParseDecimal(row.Text(cell), value))
        << "line " << row.Line() + 1 << " cell " << cell << ": '" << row.Text(cell) << "'";
    return value;
}

}  // namespace

TEST(WorldData, CooksAndAreasAreThirtyCleanLines) {
    for (const std::string& path : {kCooks, kAreas}) {
        std::string text = RawText(path);
        EXPECT_EQ(text.find('\r'), std::string::npos) << path;
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << path << " has an empty line";
        ASSERT_FALSE(text.empty()) << path;
        EXPECT_NE(text.back(), '\n') << path << " ends with an empty line";
        EXPECT_EQ(TextTable::SplitLines(text).size(), 32u) << path << ": two headings and thirty lines";
    }
}

TEST(WorldData, AreasFollowTheirColumnsAndGrowAlongTheMap) {
    TextTable areas = Rows(kAreas);
    ASSERT_EQ(areas.Size(), 30u);
    std::set<std::string> names;
    double lastFee = -1, lastFame = -1;
    std::vector<int32_t> lastBuildings(7, 0);
    for (size_t k = 0; k < areas.Size(); ++k) {
        const TextRow& row = areas[k];
        const std::string where = "area " + std::to_string(k + 1);
        ASSERT_EQ(row.Size(), 6u) << where;
        EXPECT_FALSE(row.Text(0).empty()) << where;
        EXPECT_TRUE(names.insert(row.Text(0)).second) << where << " repeats a name";
        EXPECT_GT(row.Text(1).size(), 40u) << where << " needs a description";

        std::vector<std::string> parts;
        std::string part;
        for (char c : row.Text(2) + ",") {
            if (c == ',') {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        ASSERT_EQ(parts.size(), 7u) << where;
        for (size_t i = 0; i < 7; ++i) {
            int32_t count = -1;
            EXPECT_TRUE(TextTable::ParseWholeNumber(parts[i], count)) << where << " building " << i;
            EXPECT_GE(count, lastBuildings[i]) << where << " building " << i;
            lastBuildings[i] = count;
        }

        Themes theme = Themes::None;
        EXPECT_TRUE(row.Enum(3, AllThemes, theme)) << where << ": '" << row.Text(3) << "'";
        EXPECT_NE(theme, Themes::None) << where;

        double fee = DecimalCell(row, 4), fame = DecimalCell(row, 5);
        EXPECT_GE(fee, lastFee) << where;
        EXPECT_GE(fame, lastFame) << where;
        lastFee = fee;
        lastFame = fame;
    }
    EXPECT_EQ(areas[0].Text(4), "0") << "the first duel is free";
    EXPECT_EQ(areas[0].Text(5), "0") << "and needs no fame";
    EXPECT_EQ(areas[29].Text(0), "Hell");
}

TEST(WorldData, CooksFollowTheirColumnsAndGrowAlongTheMap) {
    TextTable cooks = Rows(kCooks);
    ASSERT_EQ(cooks.Size(), 30u);
    std::set<std::string> names;
    int64_t lastTotal = 0;
    for (size_t k = 0; k < cooks.Size(); ++k) {
        const TextRow& row = cooks[k];
        const std::string where = "cook " + std::to_string(k + 1) + " (" + row.Text(0) + ")";
        ASSERT_EQ(row.Size(), 16u) << where;
        EXPECT_TRUE(names.insert(row.Text(0)).second) << where << " repeats a name";
        EXPECT_GT(row.Text(1).size(), 40u) << where << " needs a description";
        EXPECT_TRUE(row.Text(2) == "Male" || row.Text(2) == "Female") << where;

        int64_t total = 0;
        for (size_t cell = 3; cell <= 9; ++cell) {
            int32_t stat = WholeCell(row, cell);
            EXPECT_GT(stat, 0) << where << " stat " << cell;
            total += stat;
        }
        EXPECT_GT(total, lastTotal) << where << " is not stronger than the cook before";
        lastTotal = total;
        for (size_t cell = 10; cell <= 13; ++cell)
            EXPECT_GE(WholeCell(row, cell), 0) << where << " cell " << cell;
        EXPECT_EQ(WholeCell(row, 14), static_cast<int32_t>(k + 1)) << where << ": home area";
        EXPECT_EQ(row.Text(15), Dishes()[k].name) << where;
    }
}

TEST(WorldData, EachAreaDuelsInTheThemeOfItsOwnersDish) {
    TextTable areas = Rows(kAreas);
    TextTable cooks = Rows(kCooks);
    ASSERT_EQ(areas.Size(), Dishes().size());
    ASSERT_EQ(cooks.Size(), Dishes().size());
    for (size_t k = 0; k < Dishes().size(); ++k) {
        Themes theme = Themes::None;
        areas[k].Enum(3, AllThemes, theme);
        EXPECT_EQ(theme, Dishes()[k].theme)
            << "area " << k + 1 << ", whose owner cooks " << cooks[k].Text(15);
    }
}

TEST(WorldData, EveryFixedDishIsMadeOfCatalogueIngredients) {
    Ingredient::InitAll(20, 20);
    std::vector<NamedDish> dishes = Dishes();
    // The two recipes of a new game.
    dishes.push_back({"Eggs sunny side up", Themes::Egg, {I::Egg, I::Salt, I::Pepper, I::Oil}});
    dishes.push_back({"Rice pudding", Themes::Rice, {I::Rice, I::Sugar, I::Vanilla, I::Milk}});
    for (const NamedDish& dish : dishes) {
        for (Ingredients type : dish.ingredients) {
            EXPECT_TRUE(Ingredient::FindInCatalogue(type)) << dish.name << ": " << ToString(type);
        }
    }
    Ingredient::All.clear();
}
