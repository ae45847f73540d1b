/*
 * Round-trips the names of three enums and pins some of their numbers. ToString gives a member's
 * text, TryParse turns text back into a member: it reports success by its result and delivers the
 * value through its second argument, so the tests seed that argument and look at it afterwards.
 * The lists of all members drive the round trips, while fixed tables pin chosen numbers and
 * spellings.
 */
#include "model/cooking/Ingredients.h"

#include <gtest/gtest.h>

#include <set>

#include "core/TextTable.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Themes.h"

TEST(Ingredients, EveryMemberHasADistinctNameThatReadsBack) {
    std::set<std::string> names;
    for (Ingredients member : AllIngredients) {
        std::string name = ToString(member);
        ASSERT_FALSE(name.empty()) << static_cast<int>(member);
        names.insert(name);

        Ingredients parsed = Ingredients::Apple;
        std::string lower = name;
        // Lowering the name first means the match has to ignore case. The cast to unsigned char is
        // needed because tolower is undefined for negative char values.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(TryParse(lower, parsed)) << name;
        EXPECT_EQ(parsed, member) << name;
    }
    // The set drops duplicates, so two members sharing a name would leave it smaller than the
    // list.
    EXPECT_EQ(names.size(), AllIngredients.size());
}

TEST(Ingredients, NumbersFollowTheFiveBlocks) {
    struct Case {
        Ingredients member;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {Ingredients::Apple, 0, "Apple"},
        {Ingredients::Watermelon, 24, "Watermelon"},
        {Ingredients::Algae, 51, "Algae"},
        {Ingredients::Raddish, 78, "Raddish"},
        {Ingredients::Hop, 79, "Hop"},
        {Ingredients::Beef, 101, "Beef"},
        {Ingredients::Makarel, 124, "Makarel"},
        {Ingredients::Anise, 151, "Anise"},
        {Ingredients::Cardamon, 153, "Cardamon"},
        {Ingredients::Wasabi, 169, "Wasabi"},
        {Ingredients::Butter, 201, "Butter"},
        {Ingredients::Malt, 221, "Malt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.member), c.number) << c.name;
        EXPECT_EQ(ToString(c.member), c.name);
    }
    // The gaps between the blocks name nothing.
    for (int gap : {25, 50, 80, 100, 125, 150, 170, 200, 222}) {
        EXPECT_EQ(ToString(static_cast<Ingredients>(gap)), "") << gap;
    }
}

TEST(Ingredients, UnknownNamesAreRefused) {
    Ingredients parsed = Ingredients::Nori;
    // The enum spells these Makarel, Raddish and Cardamon, so the usual spellings are unknown to
    // it. Text that merely starts with a member's name is refused too.
    for (const char* name : {"Mackerel", "Radish", "Cardamom", "", "Apple Pie"}) {
        EXPECT_FALSE(TryParse(name, parsed)) << name;
    }
    // A refused name must leave the target as it was, here at the Nori set before the loop.
    EXPECT_EQ(parsed, Ingredients::Nori);
}

TEST(Ingredients, CategoryAndThemeNamesReadBackIgnoringCase) {
    IngredientCat cat = IngredientCat::Fruit;
    EXPECT_TRUE(TryParse("veggy", cat));
    EXPECT_EQ(cat, IngredientCat::Veggy);
    EXPECT_FALSE(TryParse("Vegetable", cat));
    for (IngredientCat value : AllIngredientCats) {
        EXPECT_TRUE(TryParse(ToString(value), cat));
        EXPECT_EQ(cat, value);
    }

    Themes theme = Themes::None;
    for (Themes value : AllThemes) {
        EXPECT_TRUE(TryParse(ToString(value), theme));
        EXPECT_EQ(theme, value);
    }
    EXPECT_EQ(static_cast<int>(Themes::Vegan), 13);
    EXPECT_EQ(ToString(Themes::Vegetarian), "Vegetarian");
}
