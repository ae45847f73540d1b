/*
 * Covers cooking themes in two parts. The first checks the fixed data: the initial list, the
 * record format, and the name, description and picture that follow from the type. The second
 * drives research through UpdateProgress, where a tick sets up the cost curve, charges money, may
 * gain a level, and at the target stops the theme and hands over to another. That handover walks
 * the theme list in type order, so the position of a theme in the list matters throughout.
 */
#include "model/cooking/Theme.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeResources.h"
#include "tests/support/ScopedGame.h"

namespace {

// Type None has no entry, which is why the first theme sits at index 0 with type 1. The fixture
// below finds themes by this same rule.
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
    // A shared Research object would make two themes level up together.
    EXPECT_NE(themes[0]->Research, themes[1]->Research);
}

TEST(ThemeTest, ReadsTypeAndResearchAndNamesItself) {
    Research research;
    research.Level = 33;
    research.IsActive = true;
    research.NextAt = 40;
    // The record holds only the type and the nested research record. Name and description are
    // derived from the type on loading.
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
        // Init has to follow the assignment, since it takes the texts from Type.
        theme.Init();
        EXPECT_EQ(theme.Description, c.description) << ToString(c.type);
    }
}

// For an unknown type Init falls back to the number as name and leaves the description as it was.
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

TEST(ThemeTest, ThePictureFollowsTheTypeAlone) {
    auto resources = std::make_shared<FakeResources>();
    const struct {
        Themes type;
        const char* path;
    } cases[] = {
        {Themes::Drink, "Images/Food/Dishes/drink_03"},
        {Themes::Egg, "Images/Food/Ingredients/egg"},
        {Themes::Curry, "Images/Food/Dishes/dish_26"},
        {Themes::Flour, "Images/Food/Ingredients/Flour"},
        {Themes::Rice, "Images/Food/Ingredients/Rice"},
        {Themes::Spicy, "Images/Food/Ingredients/Veggies/RedPepper"},
        {Themes::Fish, "Images/Food/Ingredients/Meat/Makarel"},
        {Themes::Poultry, "Images/Food/Ingredients/Meat/chicken"},
        {Themes::Meat, "Images/Food/Ingredients/Meat/Meat"},
        {Themes::Fruit, "Images/Food/Dishes/dish_27"},
        {Themes::Dessert, "Images/Food/Dishes/dish_02"},
        {Themes::Vegetarian, "Images/Food/Ingredients/vegetarian"},
        {Themes::Vegan, "Images/Food/Ingredients/vegan"},
        {Themes::None, "Images/Food/Dinnerware/vat"},
        {static_cast<Themes>(99), "Images/Food/Dinnerware/vat"},
    };
    // Every path is registered up front, so a mix-up between two types still finds a picture and
    // is caught by the name comparison.
    for (const auto& c : cases)
        resources->AddSprite(c.path);
    Resources::Install(resources);
    for (const auto& c : cases) {
        Theme theme;
        theme.Type = c.type;
        SpritePtr picture = theme.SpriteImage();
        ASSERT_TRUE(picture) << c.path;
        EXPECT_EQ(picture->Name(), c.path);
    }
    Resources::Install(nullptr);
}

// The thirteen themes of a game, with money for any research.
class ThemeResearchTest : public testing::Test {
protected:
    // Also called by hand to get fresh themes within one test. Finished tutorial goals keep ticks
    // from requesting a rebuild of the main screen.
    void SetUp() override {
        state.Themes = Theme::Initial();
        state.Money = 1e12;
        state.Tutorial->AllGoalsReached = true;
    }

    ::Research& Of(Themes type) { return *state.Themes[static_cast<size_t>(type) - 1]->Research; }
    // Advances one theme by 50 ms. Themes that it starts don't move until they are ticked
    // themselves.
    void Tick(Themes type) {
        state.Themes[static_cast<size_t>(type) - 1]->UpdateProgress(50, state, nullptr);
    }
    // Lists running themes in list order, so expected values must be in type order too.
    std::vector<Themes> Active() {
        std::vector<Themes> active;
        for (const auto& theme : state.Themes) {
            if (theme->Research->IsActive) active.push_back(theme->Type);
        }
        return active;
    }
    // Makes `type` run with its target reached, so that its next tick stops it and passes on.
    void AtTarget(Themes type) {
        Of(type).Level = 4;
        Of(type).NextAt = 4;
        Of(type).IsActive = true;
    }

    // Members are initialised in declaration order, so `game` must stay above the reference that
    // binds to App::State.
    ScopedGame game;
    GameState& state = *App::State;
};

TEST_F(ThemeResearchTest, TheFirstTickInitialisesTheCurveEvenWhileIdle) {
    state.Upgrades->BuyCost = 1;
    Tick(Themes::Egg);
    EXPECT_TRUE(Of(Themes::Egg).IsInitialized);
    EXPECT_EQ(Of(Themes::Egg).BaseCost, 200);
    EXPECT_EQ(Of(Themes::Egg).TotalTimeMs, 6250);
    EXPECT_EQ(state.Money, 1e12) << "an idle theme costs nothing";

    Of(Themes::Egg).IsActive = true;
    Tick(Themes::Egg);
    // Cost is charged per second of research, so a 50 ms tick takes a twentieth of it.
    EXPECT_EQ(state.Money, CDouble(1e12) - Of(Themes::Egg).Cost * 50 / 1000);
}

// Fish stops, Poultry is passed over because it already runs, and Meat is the next idle theme.
TEST_F(ThemeResearchTest, AFinishedThemeStartsTheNextIdleThemeAfterIt) {
    AtTarget(Themes::Fish);
    Of(Themes::Fish).CurrentTime = 10;
    Of(Themes::Poultry).IsActive = true;  // already running: skipped
    Tick(Themes::Fish);
    EXPECT_FALSE(Of(Themes::Fish).IsActive);
    EXPECT_EQ(Of(Themes::Fish).CurrentTime, 0);
    EXPECT_EQ(Active(), (std::vector<Themes>{Themes::Poultry, Themes::Meat}));

    // The next one is started whatever its target; started at its target, it passes on at its tick.
    AtTarget(Themes::Fruit);
    // Level 2 of target 2: Fruit starts it regardless, and its own tick then hands over to
    // Vegetarian.
    Of(Themes::Dessert).NextAt = 2;
    Of(Themes::Dessert).Level = 2;
    Tick(Themes::Fruit);
    EXPECT_TRUE(Of(Themes::Dessert).IsActive);
    Tick(Themes::Dessert);
    EXPECT_EQ(Active(), (std::vector<Themes>{Themes::Poultry, Themes::Meat, Themes::Vegetarian}));
}

// Wrapping round from Vegan to Drink does look at the target. A target of 0 means no limit, so
// level 7 still starts, while 3 of 3 and 5 of 3 stay idle.
TEST_F(ThemeResearchTest, AfterTheLastThemeTheFirstStartsOnlyBelowItsTarget) {
    const struct {
        double drinkLevel;
        double drinkTarget;
        bool starts;
    } cases[] = {{7, 0, true}, {2, 3, true}, {3, 3, false}, {5, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drinkLevel) + " / " + std::to_string(c.drinkTarget));
        // Replaces the themes, so a Drink started by the previous case can't leak into this one.
        SetUp();
        Of(Themes::Drink).Level = c.drinkLevel;
        Of(Themes::Drink).NextAt = c.drinkTarget;
        AtTarget(Themes::Vegan);
        Tick(Themes::Vegan);
        EXPECT_FALSE(Of(Themes::Vegan).IsActive);
        EXPECT_EQ(Of(Themes::Drink).IsActive, c.starts);
    }
}

TEST_F(ThemeResearchTest, ALevelGainedReachesTheTargetAndPassesOnAtOnce) {
    ::Research& rice = Of(Themes::Rice);
    rice.Level = 2;
    rice.NextAt = 3;
    rice.IsActive = true;
    Tick(Themes::Rice);  // initialises: 18750 ms for level 3
    // TotalTimeMs is only valid after the tick above. With 10 ms left, the next 50 ms tick
    // completes the level, and that same tick stops Rice and starts Spicy.
    rice.CurrentTime = rice.TotalTimeMs - 10;
    Tick(Themes::Rice);
    EXPECT_EQ(rice.Level, 3);
    EXPECT_FALSE(rice.IsActive);
    EXPECT_EQ(Active(), std::vector<Themes>{Themes::Spicy});
    EXPECT_EQ(UiMain::NextAction, Actions::None) << "the tutorial is finished";
}

TEST_F(ThemeResearchTest, DuringTheTutorialAGainOrAStopAsksTheMainScreenToRebuild) {
    // Undoes the fixture's finished tutorial, without which no rebuild would be requested.
    state.Tutorial->AllGoalsReached = false;
    Of(Themes::Egg).IsActive = true;
    Tick(Themes::Egg);
    EXPECT_EQ(UiMain::NextAction, Actions::None) << "a tick without a gain";
    AtTarget(Themes::Egg);
    Tick(Themes::Egg);
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
}

}  // namespace
