#include "model/cooking/Areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "core/Conv.h"
#include "core/GameState.h"
#include "model/progression/Cook.h"
#include "tests/model/cooking/ScopedResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

// Three areas and two rival cooks: the third area has no owner in the cooks resource.
const char* const kAreas =
    "Name\tDescription\tBuildings\tTheme\tFee\tFame\n"
    "second heading\n"
    "Greenfield\tA quiet village.\t1,0,0,2,0,0,0\tfish\t150.5\t10\tignored\n"
    "Stonebridge\tA market town.\t1,2,3,4,5,6\tDESSERT\t2000\t250.75\n"
    "Red Harbour\tA port.\t0,0,0,0,0,0,1\tCurry\tx\t";
const char* const kCooks =
    "Name\tDescription\tSex\n"
    "heading two\n"
    "Gus Bell\tFirst.\tMale\t1\t1\t1\t1\t1\t1\t1\t1\t0\t5\tx\t1\tApple Juice\n"
    "Ida Flores\tSecond.\tFemale\t2\t2\t2\t2\t2\t2\t2\t2\t0\t50\tx\t2\tWhite Rice";

class AreasTest : public testing::Test {
protected:
    AreasTest() {
        resources.Write("Text/Velmora - Areas", kAreas);
        resources.Write("Text/Velmora - Cooks", kCooks);
    }

    ScopedResources resources;
};

// A restaurant as loading leaves it (ingredient levels repaired to 20), so that it writes what it read.
Restaurant CornerRestaurant() {
    Restaurant restaurant;
    restaurant.Name = "Corner";
    restaurant.InteriorLevel = 3;
    restaurant.IngredientQuality = 20;
    restaurant.IngredientFresshness = 20;
    return restaurant;
}

std::string HandWrittenAreaRecord() {
    Restaurant restaurant = CornerRestaurant();
    return Conv::CreateSeriazableB64String("Area", {"Somewhere", "9", "x", "1", restaurant.Serialize(), "1",
                                                    "2", "3", "4", "5", "6", "7", "8000.5"});
}

TEST_F(AreasTest, AreaReadsEveryFieldFromItsSlotAndWritesZeroesInTheReservedOnes) {
    Area area(HandWrittenAreaRecord());
    EXPECT_EQ(area.Name, "Somewhere");
    EXPECT_TRUE(area.IsPlayerProperty);
    EXPECT_EQ(area.Restaurant->Name, "Corner");
    EXPECT_EQ(area.Restaurant->InteriorLevel, 3);
    EXPECT_EQ(area.PopulationBuilding1, 1);
    EXPECT_EQ(area.PopulationBuilding2, 2);
    EXPECT_EQ(area.PopulationBuilding3, 3);
    EXPECT_EQ(area.IncomeBuilding1, 4);
    EXPECT_EQ(area.IncomeBuilding2, 5);
    EXPECT_EQ(area.IncomeBuilding3, 6);
    EXPECT_EQ(area.UltimateBuilding, 7);
    EXPECT_EQ(area.SalaryCap, 8000.5);
    EXPECT_EQ(area.ToString(), "Somewhere");
    // Template fields keep their defaults.
    EXPECT_EQ(area.Description, "");
    EXPECT_EQ(area.index, 0);
    EXPECT_EQ(area.BattleTheme, Themes::Fish);
    ASSERT_NE(area.Owner, nullptr);

    Restaurant restaurant = CornerRestaurant();
    const std::string expected = Conv::CreateSeriazableB64String(
        "Area",
        {"Somewhere", "0", "0", "1", restaurant.Serialize(), "1", "2", "3", "4", "5", "6", "7", "8000.5"});
    EXPECT_EQ(area.Serialize(), expected);
    EXPECT_EQ(Area(expected).Serialize(), expected);
}

TEST_F(AreasTest, TemplateReadsEveryColumn) {
    LogCapture log;
    const auto areas = Areas::Initial();
    ASSERT_EQ(areas.size(), 3u);

    const Area& first = *areas[0];
    EXPECT_EQ(first.Name, "Greenfield");
    EXPECT_EQ(first.Description, "A quiet village.");
    EXPECT_EQ(first.PopulationBuilding1, 1);
    EXPECT_EQ(first.IncomeBuilding1, 2);
    EXPECT_EQ(first.UltimateBuilding, 0);
    EXPECT_EQ(first.BattleTheme, Themes::Fish);
    EXPECT_EQ(first.ChallengeFee, 150.5);
    EXPECT_EQ(first.MinFame, 10);
    EXPECT_EQ(first.Owner->Name(), "Gus Bell");
    EXPECT_EQ(first.index, 3);

    // Six building numbers are not seven: all stay 0.
    const Area& second = *areas[1];
    EXPECT_EQ(second.PopulationBuilding1, 0);
    EXPECT_EQ(second.IncomeBuilding3, 0);
    EXPECT_EQ(second.BattleTheme, Themes::Dessert);
    EXPECT_EQ(second.MinFame, 250.75);
    EXPECT_EQ(second.Owner->Name(), "Ida Flores");
    EXPECT_EQ(second.Owner->CpuBattleRecipe->Name, "White Rice");
    EXPECT_EQ(second.index, 4);

    // More areas than cooks: a default owner and no number, with a log line. The duels cook the
    // owner's dish, so the stand-in brings an empty one.
    const Area& third = *areas[2];
    EXPECT_EQ(third.UltimateBuilding, 1);
    EXPECT_EQ(third.BattleTheme, Themes::Curry);
    EXPECT_EQ(third.ChallengeFee, 0);
    EXPECT_EQ(third.Owner->Name(), "");
    EXPECT_EQ(third.index, 0);
    ASSERT_NE(third.Owner->CpuBattleRecipe, nullptr);
    EXPECT_EQ(third.Owner->CpuBattleRecipe->Name, "");
    EXPECT_TRUE(third.Owner->CpuBattleRecipe->Ingredients->empty());
    EXPECT_TRUE(log.Contains("Red Harbour (line 5) has no rival cook"));
    EXPECT_FALSE(log.Contains("Greenfield (line 3) has no rival cook"));
    EXPECT_FALSE(log.Contains("names no theme"));
}

TEST_F(AreasTest, TemplateLineWithoutAThemeLogsAndKeepsTheDefault) {
    resources.Write("Text/Velmora - Areas", "h\nh\nNowhere\tNothing.\t0,0,0,0,0,0,0\tSoup\t1\t1\n");
    LogCapture log;
    const auto areas = Areas::Initial();
    // The empty line after the final line feed is skipped, so there is no phantom area.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->BattleTheme, Themes::Fish);
    EXPECT_TRUE(log.Contains("Soup"));
}

// Every load reads the templates; a text read before is not parsed again, but an edit between two reads
// (another data folder, a changed file) is seen at once, and a read of the same text still logs its
// blank lines.
TEST_F(AreasTest, TemplateFollowsEveryChangeOfItsFile) {
    ASSERT_EQ(Areas::Initial().size(), 3u);
    resources.Write("Text/Velmora - Areas", "h\nh\nOnly\tOne.\t0,0,0,0,0,0,0\tFish\t1\t1\n\nSecond\t.\n");
    for (int read = 0; read < 2; ++read) {
        LogCapture log;
        const auto areas = Areas::Initial();
        ASSERT_EQ(areas.size(), 2u) << "read " << read;
        EXPECT_EQ(areas[0]->Name, "Only");
        EXPECT_EQ(areas[1]->Name, "Second");
        EXPECT_EQ(areas[1]->Owner->Name(), "Ida Flores");
        EXPECT_TRUE(log.Contains("blank line 4 skipped")) << "read " << read;
    }
    // Back to the first text: nothing of the second is left.
    resources.Write("Text/Velmora - Areas", kAreas);
    const auto areas = Areas::Initial();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0]->Name, "Greenfield");
    EXPECT_EQ(areas[2]->Name, "Red Harbour");
}

TEST_F(AreasTest, NewGameMapIsTheTemplateNumberedFromOne) {
    Areas areas;
    areas.FillData();
    ASSERT_EQ(areas.AllAreas.size(), 3u);
    for (size_t p = 0; p < 3; ++p)
        EXPECT_EQ(areas.AllAreas[p]->index, static_cast<int>(p) + 1);
    EXPECT_EQ(areas.AllAreas[0]->Name, "Greenfield");
    EXPECT_EQ(areas.AllAreas[1]->Owner->Name(), "Ida Flores");
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[0]);
    EXPECT_FALSE(areas.AllAreas[0]->IsPlayerProperty);
}

TEST_F(AreasTest, LoadingMergesTheTemplateIntoTheSavedAreas) {
    Areas saved;
    saved.FillData();
    Area& owned = *saved.AllAreas[0];
    owned.IsPlayerProperty = true;
    owned.Name = "Renamed";
    owned.IncomeBuilding2 = 1;  // has income of its own: keeps its buildings
    owned.PopulationBuilding1 = 0;
    owned.SalaryCap = 900;
    owned.Restaurant->Name = "Mine";
    Area& notOwned = *saved.AllAreas[1];
    notOwned.PopulationBuilding2 = 4;  // population only, no income: still the player's own
    notOwned.Restaurant->InteriorLevel = 2;
    saved.AllAreas.pop_back();  // the template has grown since: the third area is appended

    Areas loaded(saved.Serialize());
    ASSERT_EQ(loaded.AllAreas.size(), 3u);
    const Area& first = *loaded.AllAreas[0];
    EXPECT_EQ(first.Name, "Greenfield");
    EXPECT_EQ(first.Description, "A quiet village.");
    EXPECT_TRUE(first.IsPlayerProperty);
    EXPECT_EQ(first.IncomeBuilding2, 1);
    EXPECT_EQ(first.PopulationBuilding1, 0);
    EXPECT_EQ(first.SalaryCap, 900);
    EXPECT_EQ(first.Restaurant->Name, "Mine");
    EXPECT_EQ(first.ChallengeFee, 150.5);
    // Its former owner works in its restaurant; the area keeps the default cook it was read with.
    EXPECT_EQ(first.Owner->Name(), "");
    EXPECT_EQ(first.index, 1);

    const Area& second = *loaded.AllAreas[1];
    EXPECT_EQ(second.Owner->Name(), "Ida Flores");
    EXPECT_EQ(second.PopulationBuilding2, 4);
    EXPECT_EQ(second.Restaurant->InteriorLevel, 2);
    EXPECT_EQ(second.BattleTheme, Themes::Dessert);
    EXPECT_EQ(second.index, 2);

    EXPECT_EQ(loaded.AllAreas[2]->Name, "Red Harbour");
    EXPECT_EQ(loaded.AllAreas[2]->UltimateBuilding, 1);
    EXPECT_EQ(loaded.AllAreas[2]->index, 3);
    EXPECT_EQ(loaded.CurrentArea, loaded.AllAreas[0]);
}

// A saved area that its rival still owns takes the rival of its line again at every load, and one whose
// line has no rival in the cooks file a stand-in with an empty dish; an owned area needs no rival.
TEST_F(AreasTest, EachLoadGivesTheRivalsBackToTheAreasTheyStillOwn) {
    Areas saved;
    saved.FillData();
    saved.AllAreas[0]->IsPlayerProperty = true;
    LogCapture log;
    Areas loaded(saved.Serialize());
    ASSERT_EQ(loaded.AllAreas.size(), 3u);
    EXPECT_EQ(loaded.AllAreas[0]->Owner->Name(), "");
    EXPECT_EQ(loaded.AllAreas[1]->Owner->Name(), "Ida Flores");
    EXPECT_EQ(loaded.AllAreas[1]->Owner->CpuBattleRecipe->Name, "White Rice");
    EXPECT_NE(loaded.AllAreas[1]->Owner, saved.AllAreas[1]->Owner);  // built anew, not shared
    const Cook& standIn = *loaded.AllAreas[2]->Owner;
    EXPECT_EQ(standIn.Name(), "");
    ASSERT_NE(standIn.CpuBattleRecipe, nullptr);
    EXPECT_TRUE(standIn.CpuBattleRecipe->Ingredients->empty());
    EXPECT_TRUE(log.Contains("Red Harbour (line 5) has no rival cook"));
}

// The template's counts seed an area once, when the save does not have it yet; from then on the
// buildings are the player's, whatever the area earns.
TEST_F(AreasTest, SavedBuildingsSurviveEveryLoadEvenWithoutIncome) {
    const struct {
        const char* what;
        double population1, population2, income1, ultimate;
    } cases[] = {
        {"population bought, no income", 6, 3, 0, 0},
        {"everything gone", 0, 0, 0, 0},
        {"income of its own", 0, 0, 5, 0},
        {"ultimate only", 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Areas saved;
        saved.FillData();
        Area& area = *saved.AllAreas[0];
        area.PopulationBuilding1 = c.population1;
        area.PopulationBuilding2 = c.population2;
        area.IncomeBuilding1 = c.income1;
        area.UltimateBuilding = c.ultimate;
        // Two starts in a row: what the first load kept is what the second one reads.
        Areas loaded(Areas(saved.Serialize()).Serialize());
        const Area& kept = *loaded.AllAreas[0];
        EXPECT_EQ(kept.PopulationBuilding1, c.population1);
        EXPECT_EQ(kept.PopulationBuilding2, c.population2);
        EXPECT_EQ(kept.IncomeBuilding1, c.income1);
        EXPECT_EQ(kept.UltimateBuilding, c.ultimate);
    }
}

TEST_F(AreasTest, SavedAreasBeyondTheTemplateKeepTheirData) {
    Areas saved;
    saved.FillData();
    auto extra = std::make_shared<Area>();
    extra->Name = "Lost City";
    extra->IsPlayerProperty = true;
    extra->IncomeBuilding1 = 5;
    saved.AllAreas.push_back(extra);

    Areas loaded(saved.Serialize());
    ASSERT_EQ(loaded.AllAreas.size(), 4u);
    EXPECT_EQ(loaded.AllAreas[3]->Name, "Lost City");
    EXPECT_TRUE(loaded.AllAreas[3]->IsPlayerProperty);
    EXPECT_EQ(loaded.AllAreas[3]->IncomeBuilding1, 5);
    EXPECT_EQ(loaded.AllAreas[3]->index, 0);
    // No line of the map gives it a rival: it has a blank owner, as every area has an owner.
    ASSERT_NE(loaded.AllAreas[3]->Owner, nullptr);
    EXPECT_EQ(loaded.AllAreas[3]->Owner->Name(), "");
}

// Only an area that its rival still owns takes an owner from the cooks file at a load; every other one
// (the player's, one past the template, any when the template is missing) has a default cook of its own,
// which the duels and the screens read.
TEST_F(AreasTest, EveryLoadedAreaHasAnOwnerOfItsOwn) {
    Areas saved;
    saved.FillData();
    saved.AllAreas[0]->IsPlayerProperty = true;
    auto extra = std::make_shared<Area>();
    extra->Name = "Lost City";
    saved.AllAreas.push_back(extra);
    const std::string record = saved.Serialize();

    const struct {
        const char* what;
        bool withTemplate;
        const char* owners[4];
    } cases[] = {
        {"with the template", true, {"", "Ida Flores", "", ""}},
        {"without the template", false, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.withTemplate)
            std::filesystem::remove(std::string(std::getenv("VELMORA_DATA_DIR")) +
                                    "/Text/Velmora - Areas.txt");
        LogCapture log;
        Areas loaded(record);
        ASSERT_EQ(loaded.AllAreas.size(), 4u);
        for (size_t i = 0; i < loaded.AllAreas.size(); ++i) {
            SCOPED_TRACE(i);
            const std::shared_ptr<Cook>& owner = loaded.AllAreas[i]->Owner;
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(owner->Name(), c.owners[i]);
            ASSERT_NE(owner->CookingDish, nullptr);
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(owner, loaded.AllAreas[j]->Owner);
        }
        // The stand-in of the line without a rival cooks an empty dish; the others have none.
        EXPECT_EQ(loaded.AllAreas[2]->Owner->CpuBattleRecipe != nullptr, c.withTemplate);
    }
}

TEST_F(AreasTest, RecordRoundTrips) {
    Areas areas;
    areas.FillData();
    areas.AllAreas[1]->IsPlayerProperty = true;
    areas.AllAreas[1]->SalaryCap = 123;
    const std::string record = areas.Serialize();
    EXPECT_EQ(record,
              Conv::CreateSeriazableB64String(
                  "Areas", {ListText(areas.AllAreas[0]->Serialize() + "&" + areas.AllAreas[1]->Serialize() +
                                     "&" + areas.AllAreas[2]->Serialize())}));
    // The first load repairs the new restaurants' ingredient levels; from then on the record is stable.
    const std::string loaded = Areas(record).Serialize();
    EXPECT_EQ(Areas(loaded).Serialize(), loaded);
    EXPECT_EQ(Areas(loaded).AllAreas[1]->SalaryCap, 123);
}

TEST_F(AreasTest, EmptyRecordLoadsTheWholeTemplate) {
    Areas loaded("");
    EXPECT_EQ(loaded.AllAreas.size(), 3u);
}

TEST_F(AreasTest, MissingTemplateKeepsTheSavedAreas) {
    Areas saved;
    saved.FillData();
    saved.AllAreas[0]->IsPlayerProperty = true;
    const std::string record = saved.Serialize();
    std::filesystem::remove(std::string(std::getenv("VELMORA_DATA_DIR")) + "/Text/Velmora - Areas.txt");
    LogCapture log;
    Areas loaded(record);
    ASSERT_EQ(loaded.AllAreas.size(), 3u);
    EXPECT_TRUE(loaded.AllAreas[0]->IsPlayerProperty);
    EXPECT_TRUE(log.Contains("Velmora - Areas"));
    // Without the map no area gets its rival back, but each still has an owner.
    for (const auto& area : loaded.AllAreas) {
        ASSERT_NE(area->Owner, nullptr) << area->Name;
        EXPECT_EQ(area->Owner->Name(), "") << area->Name;
    }
    EXPECT_EQ(loaded.CurrentArea, loaded.AllAreas.front());
    // Neither saved areas nor a map: no area, but still a current one to show.
    Areas none("");
    EXPECT_TRUE(none.AllAreas.empty());
    ASSERT_NE(none.CurrentArea, nullptr);
    ASSERT_NE(none.CurrentArea->Owner, nullptr);
}

TEST_F(AreasTest, ANewRunKeepsBuildingsCapMenuUniformAndTypeButNotOwnershipOrStaff) {
    GameState old;
    old.Areas->FillData();
    Area& oldArea = *old.Areas->AllAreas[1];
    oldArea.IsPlayerProperty = true;
    oldArea.PopulationBuilding3 = 2;
    oldArea.IncomeBuilding1 = 7;
    oldArea.UltimateBuilding = 1;
    oldArea.SalaryCap = 5000;
    oldArea.Restaurant->Uniform = Uniform::Suit;
    oldArea.Restaurant->Type = RestaurantType::Cafe;
    oldArea.Restaurant->InteriorLevel = 5;
    oldArea.Restaurant->PersonalSpace = 8;
    oldArea.Restaurant->Staff->Cooks.push_back(std::make_shared<Cook>());
    auto master = std::make_shared<Recipe>();
    master->Name = "Stew";
    master->QualityResearch->Level = 40;
    master->SpeedResearch->Level = 12;
    for (int i = 0; i < 3; ++i)
        oldArea.Restaurant->Menu.push_back(master->CopyForRestaurant());
    const auto oldMenu = oldArea.Restaurant->Menu;

    Areas areas;
    areas.FillData(&old);
    ASSERT_EQ(areas.AllAreas.size(), 3u);
    const Area& area = *areas.AllAreas[1];
    EXPECT_FALSE(area.IsPlayerProperty);
    EXPECT_EQ(area.PopulationBuilding3, 2);
    EXPECT_EQ(area.IncomeBuilding1, 7);
    EXPECT_EQ(area.UltimateBuilding, 1);
    EXPECT_EQ(area.SalaryCap, 5000);
    EXPECT_EQ(area.Restaurant->Uniform, Uniform::Suit);
    EXPECT_EQ(area.Restaurant->Type, RestaurantType::Cafe);
    EXPECT_EQ(area.Restaurant->InteriorLevel, 0);
    EXPECT_EQ(area.Restaurant->PersonalSpace, 5);
    EXPECT_TRUE(area.Restaurant->Staff->Cooks.empty());
    EXPECT_EQ(area.Owner->Name(), "Ida Flores");
    EXPECT_EQ(area.index, 2);
    ASSERT_EQ(area.Restaurant->Menu.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Recipe& entry = *area.Restaurant->Menu[i];
        EXPECT_EQ(area.Restaurant->Menu[i], oldMenu[i]);
        EXPECT_EQ(entry.Name, "Stew");
        EXPECT_EQ(entry.QualityResearch->Level, 0);
        EXPECT_EQ(entry.SpeedResearch->Level, 0);
        EXPECT_NE(entry.QualityResearch, master->QualityResearch);
    }
    EXPECT_NE(area.Restaurant->Menu[0]->QualityResearch, area.Restaurant->Menu[1]->QualityResearch);
    EXPECT_EQ(master->QualityResearch->Level, 40);
    // An area the old run left as the template had it keeps the same buildings and an empty menu.
    EXPECT_EQ(areas.AllAreas[0]->IncomeBuilding1, 2);
    EXPECT_TRUE(areas.AllAreas[0]->Restaurant->Menu.empty());
}

TEST_F(AreasTest, NextOpponentAndLastOwnedArea) {
    Areas areas;
    areas.FillData();
    EXPECT_EQ(areas.LastVisibleArea(), areas.AllAreas[0]);
    const auto none = areas.LastOwnedArea();
    EXPECT_EQ(none->Name, "");
    EXPECT_EQ(none->index, 0);

    areas.AllAreas[0]->IsPlayerProperty = true;
    areas.AllAreas[2]->IsPlayerProperty = true;
    EXPECT_EQ(areas.LastVisibleArea(), areas.AllAreas[1]);
    EXPECT_EQ(areas.LastOwnedArea(), areas.AllAreas[2]);

    areas.AllAreas[1]->IsPlayerProperty = true;
    const auto blank = areas.LastVisibleArea();
    EXPECT_EQ(blank->Name, "");
    EXPECT_EQ(std::find(areas.AllAreas.begin(), areas.AllAreas.end(), blank), areas.AllAreas.end());
}

// A map of five blank areas, numbered 1 to 5, of which those in `owned` (numbers) are the player's.
Areas MapOwning(std::initializer_list<int> owned) {
    Areas areas;
    for (int n = 1; n <= 5; ++n) {
        auto area = std::make_shared<Area>();
        area->Name = "Area " + std::to_string(n);
        area->index = n;
        area->IsPlayerProperty = std::find(owned.begin(), owned.end(), n) != owned.end();
        areas.AllAreas.push_back(area);
    }
    areas.CurrentArea = areas.AllAreas[2];
    areas.Index = 2;
    return areas;
}

// The map screen's "last owned" button is followed by a step forward: it must reach the first area
// that is not owned, whatever the player owns.
TEST(AreasNavigation, LastAreaEndsTheUnbrokenOwnedRunAndNextAreaLandsOnTheNextOpponent) {
    const struct {
        const char* owned;
        std::initializer_list<int> areas;
        int32_t index;  // after LastArea
        int current;    // area number shown after LastArea
        int afterNext;  // area number shown after a following NextArea
    } cases[] = {
        {"none", {}, -1, 3, 1},  // nothing to select: the shown area stays
        {"one", {1}, 0, 1, 2},
        {"two", {1, 2}, 1, 2, 3},
        {"four with a gap", {1, 2, 4, 5}, 1, 2, 3},
        {"four in a row", {1, 2, 3, 4}, 3, 4, 5},
        {"a run that skips the first", {2, 3}, -1, 3, 1},
        {"all", {1, 2, 3, 4, 5}, 4, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        Areas areas = MapOwning(c.areas);
        areas.LastArea();
        EXPECT_EQ(areas.Index, c.index);
        EXPECT_EQ(areas.CurrentArea->index, c.current);
        EXPECT_EQ(areas.HasPreviousArea(), c.index > 0);
        areas.NextArea();
        EXPECT_EQ(areas.CurrentArea->index, c.afterNext);
        EXPECT_EQ(areas.AllAreas[static_cast<size_t>(areas.Index)], areas.CurrentArea);
    }
}

TEST(AreasNavigation, TheCursorMovesOnlyInsideTheList) {
    Areas areas = MapOwning({1, 2});
    areas.FirstArea();
    EXPECT_EQ(areas.Index, 0);
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[0]);
    EXPECT_FALSE(areas.HasPreviousArea());
    EXPECT_TRUE(areas.HasNextArea());
    EXPECT_TRUE(areas.IsNextAreaOwned());
    areas.PreviousArea();
    EXPECT_EQ(areas.Index, 0);

    areas.NextArea();
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[1]);
    EXPECT_TRUE(areas.HasPreviousArea());
    EXPECT_FALSE(areas.IsNextAreaOwned());
    for (int i = 0; i < 6; ++i)
        areas.NextArea();
    EXPECT_EQ(areas.Index, 4);
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[4]);
    EXPECT_FALSE(areas.HasNextArea());
    EXPECT_FALSE(areas.IsNextAreaOwned());
    areas.PreviousArea();
    EXPECT_EQ(areas.Index, 3);
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[3]);

    // An empty map: nothing to move to, and nothing breaks.
    Areas empty;
    const auto shown = empty.CurrentArea;
    empty.LastArea();
    empty.NextArea();
    empty.PreviousArea();
    empty.FirstArea();
    EXPECT_EQ(empty.CurrentArea, shown);
    EXPECT_FALSE(empty.HasNextArea());
    EXPECT_FALSE(empty.HasPreviousArea());
    EXPECT_FALSE(empty.IsNextAreaOwned());
}

TEST(AreasNavigation, SetAreaFindsTheSameObjectOnly) {
    Areas areas = MapOwning({});
    areas.SetArea(areas.AllAreas[4]);
    EXPECT_EQ(areas.Index, 4);
    EXPECT_EQ(areas.CurrentArea, areas.AllAreas[4]);

    // A copy is another area: it is shown, but the cursor keeps its place in the list.
    auto stranger = std::make_shared<Area>(*areas.AllAreas[1]);
    areas.SetArea(stranger);
    EXPECT_EQ(areas.CurrentArea, stranger);
    EXPECT_EQ(areas.Index, 4);
}

TEST(AreasTotals, TotalBalanceCountsOwnedRestaurantsOnly) {
    Areas areas = MapOwning({1, 3});
    const double revenue[] = {1000, 500, 300, 70, 9};
    for (size_t p = 0; p < 5; ++p) {
        Restaurant& restaurant = *areas.AllAreas[p]->Restaurant;
        restaurant.Revenue = revenue[p];
        restaurant.CostIngredients = 10;
        restaurant.CostStaff = 20;
        restaurant.CostMaintenance = 30;
    }
    EXPECT_EQ(areas.TotalBalance(), (1000 - 60) + (300 - 60));
    EXPECT_EQ(MapOwning({}).TotalBalance(), 0);
}

TEST(AreasTotals, TotalBalanceMinIsTheProfitPerMinuteOfOwnedRestaurants) {
    ScopedGame game;
    Areas areas = MapOwning({1, 3});
    // Without menus or staff the profit per minute is minus the maintenance: (1 + interior) x places x 2.
    const double interior[] = {0, 4, 2, 0, 0};
    for (size_t p = 0; p < 5; ++p)
        areas.AllAreas[p]->Restaurant->InteriorLevel = interior[p];
    areas.AllAreas[2]->Restaurant->IsClosed = true;  // a closed restaurant pays all the same
    EXPECT_EQ(areas.TotalBalanceMin(), -(1 * 5 * 2) - (3 * 5 * 2));
    EXPECT_EQ(MapOwning({}).TotalBalanceMin(), 0);
}

TEST(AreasTotals, ExploringTakesThePlayerOutOfEveryKitchen) {
    ScopedGame game;
    Areas areas = MapOwning({1, 2, 3});
    auto player = std::make_shared<Cook>();
    player->IsPlayer = true;
    auto helper = std::make_shared<Cook>();
    helper->SetName("Helper");
    auto secondPlayer = std::make_shared<Cook>();
    secondPlayer->IsPlayer = true;
    areas.AllAreas[0]->Restaurant->Staff->Cooks = {helper, player};
    areas.AllAreas[1]->Restaurant->Staff->Cooks = {player, helper, secondPlayer};
    areas.AllAreas[2]->Restaurant->Staff->Cooks = {helper};
    for (const auto& area : areas.AllAreas)
        area->Restaurant->AreaBasePrice = -1;  // shows which restaurants were repriced

    areas.RemovePlayerFromStaff();
    using Roster = std::vector<std::shared_ptr<Cook>>;
    EXPECT_EQ(areas.AllAreas[0]->Restaurant->Staff->Cooks, (Roster{helper}));
    // Only the first player's cook of a roster leaves.
    EXPECT_EQ(areas.AllAreas[1]->Restaurant->Staff->Cooks, (Roster{helper, secondPlayer}));
    EXPECT_EQ(areas.AllAreas[2]->Restaurant->Staff->Cooks, (Roster{helper}));
    // Those the player left are repriced: (3 + area number) / 2 without income or fame.
    EXPECT_EQ(areas.AllAreas[0]->Restaurant->AreaBasePrice, 2);
    EXPECT_EQ(areas.AllAreas[1]->Restaurant->AreaBasePrice, 2.5);
    EXPECT_EQ(areas.AllAreas[2]->Restaurant->AreaBasePrice, -1);
}

}  // namespace

namespace {

// The map the game ships with: every area has a rival owner who brings a dish of the rival table.
TEST(ShippedAreasTest, EveryAreaHasARivalWithASignatureDish) {
    LogCapture log;
    Areas areas;
    areas.FillData();
    ASSERT_FALSE(areas.AllAreas.empty());
    for (size_t p = 0; p < areas.AllAreas.size(); ++p) {
        const Area& area = *areas.AllAreas[p];
        EXPECT_FALSE(area.Name.empty()) << p;
        EXPECT_EQ(area.index, static_cast<int>(p) + 1);
        ASSERT_NE(area.Owner, nullptr);
        EXPECT_FALSE(area.Owner->Name().empty()) << area.Name;
        ASSERT_NE(area.Owner->CpuBattleRecipe, nullptr) << area.Name;
        EXPECT_FALSE(area.Owner->CpuBattleRecipe->Ingredients->empty())
            << area.Name << ": " << area.Owner->CpuBattleRecipe->Name;
    }
    EXPECT_FALSE(log.Contains("names no theme"));
    EXPECT_FALSE(log.Contains("missing"));
}

}  // namespace
