// The shipped rival cooks and areas: thirty of each, in map order, that belong together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "core/TextTable.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Themes.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "tests/support/LogCapture.h"

namespace {

const std::string kCooks = "Text/Velmora - Cooks";
const std::string kAreas = "Text/Velmora - Areas";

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

// The loaders read a malformed cell as 0 without a word, so the cells are checked as written.
TEST(WorldData, AreaLinesFollowTheirColumns) {
    TextTable areas = Rows(kAreas);
    ASSERT_EQ(areas.Size(), 30u);
    std::set<std::string> names;
    for (size_t k = 0; k < areas.Size(); ++k) {
        const TextRow& row = areas[k];
        const std::string where = "area " + std::to_string(k + 1);
        ASSERT_EQ(row.Size(), 6u) << where;
        EXPECT_FALSE(row.Text(0).empty()) << where;
        EXPECT_TRUE(names.insert(row.Text(0)).second) << where << " repeats a name";
        // A save may hold areas beyond the template, whose names it reads so; the template's fit.
        EXPECT_EQ(Area::NameFromSave(row.Text(0)), row.Text(0))
            << where << ": a save keeps no longer name, nor these characters";
        EXPECT_GT(row.Text(1).size(), 40u) << where << " needs a description";

        std::vector<std::string> parts(1);
        for (char c : row.Text(2)) {
            if (c == ',') {
                parts.emplace_back();
            } else {
                parts.back() += c;
            }
        }
        ASSERT_EQ(parts.size(), 7u) << where << ": seven building counts";
        for (const std::string& part : parts) {
            int32_t count = -1;
            EXPECT_TRUE(TextTable::ParseWholeNumber(part, count) && count >= 0)
                << where << ": '" << part << "'";
        }

        Themes theme = Themes::None;
        EXPECT_TRUE(row.Enum(3, AllThemes, theme)) << where << ": '" << row.Text(3) << "'";
        EXPECT_GE(DecimalCell(row, 4), 0) << where;
        EXPECT_GE(DecimalCell(row, 5), 0) << where;
    }
}

TEST(WorldData, CookLinesFollowTheirColumns) {
    TextTable cooks = Rows(kCooks);
    ASSERT_EQ(cooks.Size(), 30u);
    std::set<std::string> names;
    for (size_t k = 0; k < cooks.Size(); ++k) {
        const TextRow& row = cooks[k];
        const std::string where = "cook " + std::to_string(k + 1) + " (" + row.Text(0) + ")";
        ASSERT_EQ(row.Size(), 16u) << where;
        EXPECT_TRUE(names.insert(row.Text(0)).second) << where << " repeats a name";
        EXPECT_GT(row.Text(1).size(), 40u) << where << " needs a description";
        EXPECT_LE(Utf8::Count(row.Text(1)), Cook::MaxDescriptionLength)
            << where << ": a save keeps no longer description";
        EXPECT_TRUE(row.Text(2) == "Male" || row.Text(2) == "Female") << where;

        for (size_t cell = 3; cell <= 9; ++cell)
            EXPECT_GT(WholeCell(row, cell), 0) << where << " stat " << cell;
        for (size_t cell = 10; cell <= 13; ++cell)
            EXPECT_GE(WholeCell(row, cell), 0) << where << " cell " << cell;
        EXPECT_EQ(WholeCell(row, 14), static_cast<int32_t>(k + 1)) << where << ": home area";
    }
}

// The game's own texts name three rivals: the tutorial sends the player to "Challenge John Doe" and to
// "challenge Jane Doe", the computer's score is cut against a "john doe", a win against a "doe" pays no
// medal, and the challenge ends once the player beats "Zarod Uvuro in Hell". The story pages of the
// first two areas tell of the same cooks.
TEST(WorldData, TheRivalsTheGameNamesOwnTheirAreas) {
    TextTable cooks = Rows(kCooks);
    TextTable areas = Rows(kAreas);
    ASSERT_EQ(cooks.Size(), 30u);
    ASSERT_EQ(areas.Size(), 30u);
    const struct {
        size_t line;
        const char* name;
        const char* sex;
        const char* area;
        const char* story;  // the story resource of that area, when it has one
    } rivals[] = {
        {0, "John Doe", "Male", "Appleton", "Text/story1"},
        {1, "Jane Doe", "Female", "Paddy Hollow", "Text/story2"},
        {29, "Zarod Uvuro", "Male", "Hell", nullptr},
    };
    for (const auto& rival : rivals) {
        const TextRow& cook = cooks[rival.line];
        EXPECT_EQ(cook.Text(0), rival.name) << "cook " << rival.line + 1;
        EXPECT_EQ(cook.Text(2), rival.sex) << rival.name;
        EXPECT_EQ(areas[rival.line].Text(0), rival.area) << rival.name;
        if (rival.story != nullptr) {
            EXPECT_NE(RawText(rival.story).find(rival.name), std::string::npos) << rival.story;
        }
    }
    // No other rival is a Doe: a win against one would pay no medal.
    for (size_t k = 2; k < cooks.Size(); ++k) {
        std::string name = cooks[k].Text(0);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(name.find("doe"), std::string::npos) << "cook " << k + 1 << ": " << cooks[k].Text(0);
    }
    // The first story foretells the last rival too.
    EXPECT_NE(RawText("Text/story1").find("Zarod Uvuro"), std::string::npos);
}

// The areas as the game builds them: each with the cook of the same line as owner, who brings a
// signature dish that fits the area's duel (any dish fits a duel without a theme).
class WorldLoaders : public testing::Test {
protected:
    void SetUp() override { Ingredient::InitAll(20, 20); }
    void TearDown() override { Ingredient::All.clear(); }
};

TEST_F(WorldLoaders, EachAreaIsOwnedByItsCookWhoCooksForTheAreasDuel) {
    LogCapture log;
    std::vector<std::shared_ptr<Area>> areas = Areas::Initial();
    TextTable cooks = Rows(kCooks);
    ASSERT_EQ(areas.size(), 30u);
    ASSERT_EQ(cooks.Size(), 30u);
    EXPECT_EQ(areas.back()->Name, "Hell");

    std::set<std::string> dishes;
    for (size_t k = 0; k < areas.size(); ++k) {
        const Area& area = *areas[k];
        const std::string where = "area " + std::to_string(k + 1) + " (" + area.Name + ")";
        ASSERT_TRUE(area.Owner) << where;
        EXPECT_EQ(area.Owner->Name(), cooks[k].Text(0)) << where;
        ASSERT_TRUE(area.Owner->CpuBattleRecipe) << where;
        const Recipe& dish = *area.Owner->CpuBattleRecipe;
        EXPECT_FALSE(dish.Ingredients->empty()) << where << ": '" << dish.Name << "' is not a signature dish";
        EXPECT_TRUE(dishes.insert(dish.Name).second) << where << " repeats " << dish.Name;
        CookingBattle duel;
        duel.Theme = area.BattleTheme;
        EXPECT_TRUE(duel.FitsTheme(dish)) << where << ", whose owner cooks " << dish.Name;
        // Only the first duel goes without a theme; every later one asks for its own.
        EXPECT_EQ(area.BattleTheme == Themes::None, k == 0) << where;
        EXPECT_GT(area.Owner->Fame, 0) << where;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A new game has only the starting recipes, and the recipe editor opens later: the first duel must take
// one of them, or a new player could never win it.
TEST_F(WorldLoaders, TheFirstDuelTakesAStartingRecipe) {
    std::vector<std::shared_ptr<Area>> areas = Areas::Initial();
    ASSERT_FALSE(areas.empty());
    CookingBattle duel;
    duel.Theme = areas.front()->BattleTheme;
    const std::vector<std::shared_ptr<Recipe>> starting = Recipe::Initial();
    EXPECT_TRUE(std::any_of(starting.begin(), starting.end(),
                            [&](const std::shared_ptr<Recipe>& recipe) { return duel.FitsTheme(*recipe); }))
        << "the first duel asks for " << ToString(duel.Theme);
}

TEST_F(WorldLoaders, AreasGrowAlongTheMap) {
    std::vector<std::shared_ptr<Area>> areas = Areas::Initial();
    ASSERT_EQ(areas.size(), 30u);
    EXPECT_EQ(areas[0]->ChallengeFee, 0) << "the first duel is free";
    EXPECT_EQ(areas[0]->MinFame, 0) << "and needs no fame";
    EXPECT_GT(areas[0]->IncomeBuilding1 + areas[0]->PopulationBuilding1, 0);
    for (size_t k = 1; k < areas.size(); ++k) {
        const Area& before = *areas[k - 1];
        const Area& area = *areas[k];
        const std::string where = "area " + std::to_string(k + 1);
        EXPECT_GT(area.ChallengeFee, before.ChallengeFee) << where;
        EXPECT_GT(area.MinFame, before.MinFame) << where;
        EXPECT_GT(area.Owner->TotalStats(), before.Owner->TotalStats()) << where;
        const CDouble counts[][2] = {
            {area.PopulationBuilding1, before.PopulationBuilding1},
            {area.PopulationBuilding2, before.PopulationBuilding2},
            {area.PopulationBuilding3, before.PopulationBuilding3},
            {area.IncomeBuilding1, before.IncomeBuilding1},
            {area.IncomeBuilding2, before.IncomeBuilding2},
            {area.IncomeBuilding3, before.IncomeBuilding3},
            {area.UltimateBuilding, before.UltimateBuilding},
        };
        for (const auto& count : counts)
            EXPECT_GE(count[0], count[1]) << where;
    }
}

TEST_F(WorldLoaders, EveryFixedDishIsMadeOfCatalogueIngredients) {
    LogCapture log;
    std::vector<std::shared_ptr<Recipe>> dishes = Recipe::Initial();
    ASSERT_EQ(dishes.size(), 2u);
    for (const auto& area : Areas::Initial())
        dishes.push_back(area->Owner->CpuBattleRecipe);
    for (const auto& dish : dishes) {
        for (const auto& ingredient : *dish->Ingredients) {
            EXPECT_FALSE(ingredient->Name.empty()) << dish->Name << ": " << ToString(ingredient->Type);
            EXPECT_GT(ingredient->WeightGram, 0) << dish->Name << ": " << ingredient->Name;
        }
    }
    EXPECT_FALSE(log.Contains("not available!"));
}
