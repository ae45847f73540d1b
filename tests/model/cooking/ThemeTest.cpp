#include "model/cooking/Theme.h"

#include <gtest/gtest.h>

#include "core/Conv.h"

namespace {

TEST(ThemeTest, InitialHoldsDrinkToVeganAtPositionTypeMinusOne) {
    const auto themes = Theme::Initial();
    ASSERT_EQ(themes.size(), 13u);
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(static_cast<int>(themes[i]->Type), static_cast<int>(i) + 1);
        EXPECT_EQ(themes[i]->Name, ToString(themes[i]->Type));
        EXPECT_FALSE(themes[i]->Description.empty());
        ASSERT_NE(themes[i]->Research, nullptr);
        EXPECT_EQ(themes[i]->Research->Level, 0);
    }
    EXPECT_EQ(themes.front()->Name, "Drink");
    EXPECT_EQ(themes.back()->Name, "Vegan");
    EXPECT_NE(themes[0]->Research, themes[1]->Research);
}

TEST(ThemeTest, ReadsTypeAndResearchAndNamesItself) {
    Research research;
    research.Level = 33;
    research.IsActive = true;
    research.NextAt = 40;
    const std::string record =
        Conv::CreateSeriazableB64String("Theme", {static_cast<int>(Themes::Dessert), research.Serialize()});

    Theme theme(record);
    EXPECT_EQ(theme.Type, Themes::Dessert);
    EXPECT_EQ(theme.Research->Level, 33);
    EXPECT_TRUE(theme.Research->IsActive);
    EXPECT_EQ(theme.Research->NextAt, 40);
    EXPECT_EQ(theme.Name, "Dessert");
    EXPECT_EQ(theme.Description,
              "Usually a sweet and light dish. The weight shouldn't be higher than 200 for optimum gain.");
    EXPECT_EQ(theme.ToString(), "Dessert");
    EXPECT_EQ(theme.Serialize(), record);
}

TEST(ThemeTest, DescriptionsFollowTheType) {
    struct Case {
        Themes type;
        const char* description;
    };
    const Case cases[] = {
        {Themes::None, "No theme, everything is possible."},
        {Themes::Spicy, "The dish needs to have a spicyness of at least 5"},
        {Themes::Vegan,
         "Similar to a vegetarian dish, but it also doesn't allow animal products like eggs or milk."},
    };
    for (const Case& c : cases) {
        Theme theme;
        theme.Type = c.type;
        theme.Init();
        EXPECT_EQ(theme.Description, c.description) << ToString(c.type);
    }
}

TEST(ThemeTest, TypeOutsideTheEnumerationIsNamedByItsNumber) {
    Theme theme;
    theme.Description = "kept";
    theme.Type = static_cast<Themes>(27);
    theme.Init();
    EXPECT_EQ(theme.Name, "27");
    EXPECT_EQ(theme.Description, "kept");
}

TEST(ThemeTest, EmptyRecordGivesThemeNoneWithFreshResearch) {
    Theme theme("");
    EXPECT_EQ(theme.Type, Themes::None);
    EXPECT_EQ(theme.Name, "None");
    ASSERT_NE(theme.Research, nullptr);
    EXPECT_FALSE(theme.Research->IsActive);
}

}  // namespace
