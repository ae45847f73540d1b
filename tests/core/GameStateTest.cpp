/*
 * Exercises the game state from three sides: what a new game holds, what its saved record looks
 * like field by field, and what the rebuild step repairs or links afterwards. Most tests start
 * from a live game that has been created, rebuilt and loaded once, change some members, then
 * either call Init directly or write the state with Serialize and construct a second state from
 * that text. Loading runs the same rebuild, so links between objects can be checked on either
 * path. Records are Base64 text around fields ended by semicolons, and tests that need a damaged
 * or older record take the fields apart and pack them again. Ingredient tables, the platform and
 * two screen flags are shared static state, so tests set them before relying on them.
 */
#include "core/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/ThemeCount.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Achievement.h"
#include "model/progression/Avatar.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordFields.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace {

// Packs fields back into a record, the reverse of RecordFields. The separator follows every field,
// the last one too, so an empty field still takes up its place and the later ones keep their
// positions. Tests use it to edit single slots or to build a record with fewer fields.
std::string Record(const std::vector<std::string>& fields) {
    std::string body;
    for (const std::string& field : fields)
        body += field + ";";
    return Conv::ToBase64(body);
}

// Gives each test the static set-up a game state relies on, and a helper for a game that is ready
// to use.
class GameStateTest : public testing::Test {
protected:
    // Runs before each test body, so the ingredient tables exist before any state is built and a
    // platform set elsewhere in the process does not carry over.
    void SetUp() override {
        Ingredient::InitAll(20, 20);
        App::CurrentPlatform = Platform::Kongregate;
    }

    // A new game as start-up makes it live: NewGame, then the rebuild.
    static std::shared_ptr<GameState> NewLiveGame(const std::string& name = "Tess") {
        // The order matters: NewGame fills the lists and Init then links and repairs what they
        // hold. The returned object is a second state built from the first one's record, so
        // callers hold nothing that belongs to the first.
        auto state = std::make_shared<GameState>();
        state->NewGame(Gender::Female, name, std::make_shared<Avatar>());
        state->Init();
        // Loading repairs a few values of a brand-new game (restaurants' ingredient quality), so a
        // state once read back is the one whose record round-trips unchanged.
        return std::make_shared<GameState>(state->Serialize());
    }
};

// A state that was only constructed has empty lists but real sub-objects, so callers may
// dereference the settings, statistics and research members before any game exists. The numeric
// defaults of 1 are multipliers or divisors in use, not placeholders for zero.
TEST_F(GameStateTest, DefaultStateHasNoGame) {
    GameState state;
    EXPECT_EQ(state.Player->Name(), "");
    EXPECT_TRUE(state.Recipes.empty());
    EXPECT_TRUE(state.PlayerTrainings.empty());
    EXPECT_EQ(state.Money, CDouble(0));
    EXPECT_EQ(state.UltimateChefDifficulty, CDouble(1));
    EXPECT_EQ(state.AchievementMulti, CDouble(1));
    EXPECT_EQ(state.SecretsDivider, CDouble(13));
    ASSERT_NE(state.GameSettings, nullptr);
    ASSERT_NE(state.Statistic, nullptr);
    ASSERT_NE(state.UCBattle, nullptr);
    ASSERT_NE(state.CurrentResearches, nullptr);
}

// Checks NewGame on its own, before any rebuild, so the values seen here come from it and not from
// the repairs in Init.
TEST_F(GameStateTest, NewGameFillsTheStartingState) {
    GameState state;
    state.NewGame(Gender::Female, "Tess", std::make_shared<Avatar>());
    EXPECT_TRUE(state.Player->IsPlayer);
    EXPECT_EQ(state.Player->Sex, Gender::Female);
    EXPECT_EQ(state.Player->Name(), "Tess");
    EXPECT_EQ(state.AvailableTitles, std::vector<Title>{Title::NewbieCook});
    EXPECT_EQ(state.CurrentTitle, "Newbie Cook");
    ASSERT_EQ(state.PlayerTrainings.size(), 7u);
    // A fresh game starts with its first training switched on. Trainings restored for a record
    // that lacks them are all inactive, as a later test shows.
    EXPECT_TRUE(state.PlayerTrainings[0]->IsActive);
    EXPECT_FALSE(state.PlayerTrainings[1]->IsActive);
    EXPECT_EQ(state.Recipes.size(), 2u);
    EXPECT_EQ(state.Statistic->SecretsGainedTotal, CDouble(100));
    EXPECT_EQ(state.Themes.size(), 13u);
    EXPECT_EQ(state.Buildings.size(), 7u);
    EXPECT_FALSE(state.Areas->AllAreas.empty());
    EXPECT_EQ(state.Money, CDouble(100));
    EXPECT_EQ(state.GameSettings->AutoMove, TrainingAutoMove::One);
}

// Every list non-empty and every field away from its default, nested records included.
std::shared_ptr<GameState> FullyPopulated() {
    // Init runs twice in this helper. The first run makes the new game usable, and the second,
    // after the edits, links the menus, mascots and staff that were set by hand.
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Full House", std::make_shared<Avatar>());
    state->Init();
    state->SetKongUser(3141, "PortalName");
    state->SetSteamUser("76561198000000042", "StoreName");
    state->SetAndroidId("g12345");
    state->TimeSecGameClosed = 1760000000;
    state->TimeSecGameClosedOffline = 1760000123;
    state->GameSettings->Numbers = NumberDisplay::Engineering;
    state->GameSettings->Volume = 0.35f;
    state->GameSettings->ResearchElements = 10;
    state->Player->Fame = 1234.5;
    state->Player->Speed = 77.25;
    state->Player->Experience = 9e9;
    state->Money = 8.5e15;
    state->PlayerTrainings[3]->BaseLevel = 42;
    state->PlayerTrainings[3]->NextAt = 50;
    state->Recipes[0]->QualityResearch->Level = 12;
    state->Recipes[1]->SpeedResearch->Level = 7;
    state->Recipes[1]->SellPrice = 99.5;
    state->Staff->Cooks[0]->Experience = 5;
    state->Upgrades->CookingMedals = 321;
    state->Upgrades->MaxIngredients = 8;
    state->Upgrades->TimeLeftForWeekly = 100000;
    state->SaleryTimer = 1234;
    state->WorkProgress = 55;
    state->ExploreProgress = 66;
    state->Statistic->TotalWins = 17;
    state->Statistic->AutoProgressLog = "won, lost";
    state->Statistic->ReachedAndroidAchievements = {SteamAndroidAchievement::Winner};
    state->TotalWorkTimer = 20000;
    state->CurrentTitle = "Patient Cook";
    state->Master->Speed = 3;
    state->Master->AreaMulti = 2;
    state->Ava->Hair = 4;
    state->Ava->Shoes = 2;
    state->Themes[5]->Research->Level = 9;
    state->Lucky->LuckyState = 987654;
    // NewGame already put NewbieCook into the list, so these two calls make three titles. The
    // round-trip test expects them as "0&10&14", in the order they were added.
    state->AddTitle(Title::PatientCook);
    state->AddTitle(Title::FairyLover);
    state->Fairies[0]->IsUnlocked = true;
    // Areas are numbered from 1 here, so this mascot belongs to AllAreas[1], the restaurant named
    // "Place 1".
    state->Fairies[3]->MascotInArea = 2;
    state->Tutorial->BattleShown = true;
    state->Tutorial->NewRecipeTutorialShown = true;
    state->IsTestMode = true;
    // Loading a test-mode record switches submission off. Leaving it on here would make the state
    // differ from what is read back.
    state->GameSettings->SubmitHighscore = false;
    // Research lists hold recipe ids, not pointers. The rebuild looks the ids up and fills
    // RecipesForResearch from them.
    state->CurrentResearches->RecipeIds = {state->Recipes[0]->Id()};
    auto preset = std::make_shared<RecipeResearch>();
    preset->Name = "Desserts";
    preset->RecipeIds = {state->Recipes[1]->Id(), state->Recipes[0]->Id()};
    // The second preset is built from the first one's record, so the list holds two separate
    // objects with equal content and the preset record itself is read once on the way.
    state->PresetResearches = {preset, std::make_shared<RecipeResearch>(preset->Serialize())};
    state->Buildings[2]->Level = 6;
    state->MoneySinceRetirement = 4.5e12;
    state->RestaurantCloseTimer = 3000;
    state->AllRestaurantsClosed = true;
    auto generated = std::make_shared<ThemeCount>();
    generated->Type = Themes::Curry;
    generated->Count = 3;
    state->AutoGeneratedRecipes = {generated};
    state->Achievements = Achievement::Initial();
    state->Achievements[1]->TierReached = 2;
    state->UltimateChefDifficulty = 5;

    // Two areas are filled with different numbers so that a mix-up between them shows: area 0 gets
    // building level 3 and revenue 1e6, area 1 gets 4 and 2e6. The index also picks the recipe,
    // which works because a new game has two.
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<Area> area = state->Areas->AllAreas[i];
        area->IsPlayerProperty = true;
        area->IncomeBuilding1 = 3 + i;
        area->SalaryCap = 250;
        area->Restaurant->Name = "Place " + std::to_string(i);
        area->Restaurant->Revenue = 1e6 * (i + 1);
        area->Restaurant->Menu = {state->Recipes[i]->CopyForRestaurant()};
        auto cook = std::make_shared<Cook>();
        cook->SetName("Staffer " + std::to_string(i));
        // Just the second area's cook is in training, which is why the reader expects one entry in
        // the overall training list.
        cook->IsTraining = i == 1;
        auto waiter = std::make_shared<Waiter>();
        waiter->NameIndex = 3 + i;
        area->Restaurant->Staff->Cooks = {cook};
        area->Restaurant->Staff->Waiters = {waiter};
    }
    // The player also works as a cook in the first restaurant. The record can hold only a copy of
    // him there, so loading has to swap that copy for the live player object. He is added last,
    // and the round-trip test looks for him at the back of the list.
    state->Areas->AllAreas[0]->Restaurant->Staff->AddCook(state->Player);
    state->Init();
    // The state as it is once loaded: loading repairs a few values a brand-new game leaves at 0.
    return std::make_shared<GameState>(state->Serialize());
}

// Checks the record in three steps: each nested slot against its own object's text, each field
// again after a load and a second save, and finally a choice of values inside the loaded objects.
TEST_F(GameStateTest, FullyPopulatedStateRoundTrips) {
    std::shared_ptr<GameState> state = FullyPopulated();
    std::string record = state->Serialize();
    std::vector<std::string> fields = RecordFields(record);
    // This has to be a fatal check, because the lines below index the vector without looking at
    // its size.
    ASSERT_EQ(fields.size(), 40u);

    // Every nested slot holds exactly its own object's record, so no two can have traded places.
    EXPECT_EQ(fields[3], state->GameSettings->Serialize());
    EXPECT_EQ(fields[4], state->Player->Serialize());
    EXPECT_EQ(fields[5], Conv::ListToString(state->Ingredients));
    EXPECT_EQ(fields[7], Conv::ListToString(state->PlayerTrainings));
    EXPECT_EQ(fields[8], state->Areas->Serialize());
    EXPECT_EQ(fields[9], Conv::ListToString(state->Recipes));
    EXPECT_EQ(fields[10], state->Staff->Serialize());
    EXPECT_EQ(fields[11], state->Upgrades->Serialize());
    EXPECT_EQ(fields[15], state->Statistic->Serialize());
    EXPECT_EQ(fields[19], state->Master->Serialize());
    EXPECT_EQ(fields[20], state->Ava->Serialize());
    EXPECT_EQ(fields[21], Conv::ListToString(state->Themes));
    EXPECT_EQ(fields[22], state->Lucky->Serialize());
    EXPECT_EQ(fields[23], "0&10&14");
    EXPECT_EQ(fields[24], Conv::ListToString(state->Fairies));
    EXPECT_EQ(fields[25], state->Tutorial->Serialize());
    EXPECT_EQ(fields[27], state->CurrentResearches->Serialize());
    EXPECT_EQ(fields[28], Conv::ListToString(state->PresetResearches));
    EXPECT_EQ(fields[29], Conv::ListToString(state->Buildings));
    EXPECT_EQ(fields[33], Conv::ListToString(state->AutoGeneratedRecipes));
    EXPECT_EQ(fields[34], Conv::ListToString(state->Achievements));
    // These numbers count slots from 1, hence the subtraction. An empty list would match an empty
    // field in the comparisons above, so those prove something about a list only when its field
    // holds text.
    for (int list : {6, 8, 10, 22, 25, 29, 30, 34, 35})
        EXPECT_FALSE(fields[list - 1].empty()) << list;

    GameState read(record);
    std::vector<std::string> readFields = RecordFields(read.Serialize());
    ASSERT_EQ(readFields.size(), 40u);
    // Comparing field by field first means a failure names the slot, which one comparison of two
    // long Base64 texts could not do.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(readFields[i], fields[i]) << "field " << i + 1;
    EXPECT_EQ(read.Serialize(), record);

    // A few values deep inside, read back where they belong.
    EXPECT_EQ(read.KongUserName, "PortalName");
    EXPECT_EQ(read.SteamId, "76561198000000042");
    EXPECT_EQ(read.GameSettings->Numbers, NumberDisplay::Engineering);
    EXPECT_EQ(read.Player->Name(), "Full House");
    EXPECT_EQ(read.Player->Fame, CDouble(1234.5));
    EXPECT_EQ(read.PlayerTrainings[3]->BaseLevel, CDouble(42));
    EXPECT_EQ(read.Upgrades->CookingMedals, CDouble(321));
    EXPECT_EQ(read.Statistic->TotalWins, CDouble(17));
    EXPECT_EQ(read.Master->AreaMulti, CDouble(2));
    EXPECT_EQ(read.Ava->Hair, 4);
    EXPECT_EQ(read.Lucky->LuckyState, 987654);
    EXPECT_TRUE(read.Tutorial->BattleShown);
    EXPECT_EQ(read.PresetResearches.size(), 2u);
    EXPECT_EQ(read.PresetResearches[0]->Name, "Desserts");
    EXPECT_EQ(read.Buildings[2]->Level, CDouble(6));
    EXPECT_EQ(read.AutoGeneratedRecipes[0]->Type, Themes::Curry);
    EXPECT_EQ(read.Achievements[1]->TierReached, CDouble(2));
    // The record stores the id of the recipe under research. The loaded state must turn it into
    // its own Recipes[0], and since shared pointers are compared, an equal copy would fail.
    EXPECT_EQ(read.RecipesForResearch, std::vector<std::shared_ptr<Recipe>>{read.Recipes[0]});
    std::shared_ptr<Restaurant> second = read.Areas->AllAreas[1]->Restaurant;
    EXPECT_EQ(second->Name, "Place 1");
    // The helper put fairy 3 into area 2, so the link must appear on the second restaurant and
    // point into the loaded state's own fairy list.
    EXPECT_EQ(second->FairyMascot, read.Fairies[3]);
    ASSERT_EQ(second->Menu.size(), 1u);
    // The ingredient list is held by pointer, so this asks for the same list object and not merely
    // for the same contents.
    EXPECT_EQ(second->Menu[0]->Ingredients, read.Recipes[1]->Ingredients);
    EXPECT_EQ(read.Staff->CooksInTraining.size(), 1u);
    EXPECT_EQ(read.Areas->AllAreas[0]->Restaurant->Staff->Cooks.back(), read.Player);
}

// Fixes the position of the plain fields. Most numbers are chosen to contain their slot number,
// such as 7.25 for slot 7 and 13.5 for slot 13, so a value in the wrong place is easy to
// recognise.
TEST_F(GameStateTest, RecordHasFortyFieldsInTheirSlots) {
    std::shared_ptr<GameState> state = NewLiveGame();
    state->KongUserId = 4711;
    state->KongUserName = "portal";
    state->TimeSecGameClosed = 1700000003;
    state->Money = 7.25;
    state->SaleryTimer = 13.5;
    state->WorkProgress = 14.5;
    state->ExploreProgress = 15.5;
    state->TotalWorkTimer = 17.5;
    state->TotalExploreTimer = 18.5;
    state->CurrentTitle = "Rich Cook";
    // Titles are written as their numbers joined by "&", so these three must come out as "0&11&15"
    // in slot 24.
    state->AvailableTitles = {Title::NewbieCook, Title::RichCook, Title::KillerCook};
    state->IsTestMode = true;
    state->GameSettings->SubmitHighscore = false;  // what loading a test-mode record does anyway
    state->MoneySinceRetirement = 31.5;
    state->RestaurantCloseTimer = 32.5;
    state->AllRestaurantsClosed = true;
    state->UltimateChefDifficulty = 36.5;
    state->SteamId = "76561190000000037";
    state->SteamName = "store";
    state->AndroidId = "g39";
    state->TimeSecGameClosedOffline = 1700000040;

    std::string record = state->Serialize();
    std::vector<std::string> fields = RecordFields(record);
    ASSERT_EQ(fields.size(), 40u);
    // Slots are counted from 1 and booleans are written as "1". The fractions are exact in binary,
    // so their text form has no rounding to allow for.
    const std::pair<int, std::string> slots[] = {
        {1, "4711"},
        {2, "portal"},
        {3, "1700000003"},
        {7, "7.25"},
        {13, "13.5"},
        {14, "14.5"},
        {15, "15.5"},
        {17, "17.5"},
        {18, "18.5"},
        {19, "Rich Cook"},
        {24, "0&11&15"},
        {27, "1"},
        {31, "31.5"},
        {32, "32.5"},
        {33, "1"},
        {36, "36.5"},
        {37, "76561190000000037"},
        {38, "store"},
        {39, "g39"},
        {40, "1700000040"},
    };
    for (const auto& [slot, text] : slots)
        EXPECT_EQ(fields[slot - 1], text) << "field " << slot;

    // The checks above cover the writer alone. Reading the same record shows that the reader takes
    // each value from the slot where the writer put it.
    GameState read(record);
    EXPECT_EQ(read.KongUserId, 4711);
    EXPECT_EQ(read.KongUserName, "portal");
    EXPECT_EQ(read.TimeSecGameClosed, 1700000003);
    EXPECT_EQ(read.Money, CDouble(7.25));
    EXPECT_EQ(read.SaleryTimer, CDouble(13.5));
    EXPECT_EQ(read.WorkProgress, CDouble(14.5));
    EXPECT_EQ(read.ExploreProgress, CDouble(15.5));
    EXPECT_EQ(read.TotalWorkTimer, CDouble(17.5));
    EXPECT_EQ(read.TotalExploreTimer, CDouble(18.5));
    EXPECT_EQ(read.CurrentTitle, "Rich Cook");
    EXPECT_EQ(read.AvailableTitles, state->AvailableTitles);
    EXPECT_TRUE(read.IsTestMode);
    EXPECT_EQ(read.MoneySinceRetirement, CDouble(31.5));
    EXPECT_EQ(read.RestaurantCloseTimer, CDouble(32.5));
    EXPECT_TRUE(read.AllRestaurantsClosed);
    EXPECT_EQ(read.UltimateChefDifficulty, CDouble(36.5));
    EXPECT_EQ(read.SteamId, "76561190000000037");
    EXPECT_EQ(read.SteamName, "store");
    EXPECT_EQ(read.AndroidId, "g39");
    EXPECT_EQ(read.TimeSecGameClosedOffline, 1700000040);
    EXPECT_TRUE(read.Player->IsPlayer);
    EXPECT_EQ(read.Player->Name(), "Tess");
    EXPECT_EQ(read.Serialize(), record);
}

// The two loads differ in the test-mode flag alone. The first shows that an ordinary load leaves
// submission on, so the change in the second comes from the flag.
TEST_F(GameStateTest, TestModeSwitchesSubmissionOff) {
    std::shared_ptr<GameState> state = NewLiveGame();
    ASSERT_TRUE(state->GameSettings->SubmitHighscore);
    EXPECT_TRUE(GameState(state->Serialize()).GameSettings->SubmitHighscore);
    state->IsTestMode = true;
    EXPECT_FALSE(GameState(state->Serialize()).GameSettings->SubmitHighscore);
}

// Covers how the title list is parsed. An empty field gives the starting title, and an item that
// is not a number counts as title 0 instead of being dropped: "3&x&15" still yields three titles,
// with NewbieCook in the middle.
TEST_F(GameStateTest, TitleFieldReadsEveryItem) {
    std::vector<std::string> fields = RecordFields(NewLiveGame()->Serialize());
    const std::pair<std::string, std::vector<Title>> cases[] = {
        {"", {Title::NewbieCook}},
        {"9", {Title::FamousCook}},
        {"3&x&15", {Title::DustMaster, Title::NewbieCook, Title::KillerCook}},
    };
    for (const auto& [text, titles] : cases) {
        // Index 23 is slot 24, the title list. The other fields stay as a valid game wrote them,
        // so the outcome depends on this text alone.
        fields[23] = text;
        EXPECT_EQ(GameState(Record(fields)).AvailableTitles, titles) << text;
    }
}

// Blanks whole list fields while keeping their separators, so the record still has its full number
// of fields. Each list must then come back at the size of a new game's.
TEST_F(GameStateTest, MissingListsFallBackToTheInitialOnes) {
    std::vector<std::string> fields = RecordFields(NewLiveGame()->Serialize());
    fields[7] = "";   // trainings
    fields[9] = "";   // recipes
    fields[21] = "";  // themes
    fields[24] = "";  // fairies
    fields[29] = "";  // buildings
    GameState read(Record(fields));
    ASSERT_EQ(read.PlayerTrainings.size(), 7u);
    // The fallback list has no running training, unlike the one NewGame creates, whose first entry
    // is active.
    EXPECT_TRUE(std::none_of(read.PlayerTrainings.begin(), read.PlayerTrainings.end(),
                             [](const auto& t) { return t->IsActive; }));
    EXPECT_EQ(read.Recipes.size(), 2u);
    EXPECT_EQ(read.Themes.size(), 13u);
    EXPECT_EQ(read.Fairies.size(), 10u);
    EXPECT_EQ(read.Buildings.size(), 7u);
}

// Saved fairies keep their order and their state, and missing types are added behind them. With
// types 4 and 1 saved, the first addition is type 0, at position 2, and eight additions bring the
// list to ten.
TEST_F(GameStateTest, FairyListIsCompletedBehindTheSavedOnes) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::vector<std::shared_ptr<Fairy>> all = Fairy::Initial();
    state->Fairies = {all[4], all[1]};
    state->Fairies[0]->IsUnlocked = true;
    GameState read(state->Serialize());
    ASSERT_EQ(read.Fairies.size(), 10u);
    EXPECT_EQ(read.Fairies[0]->Type, all[4]->Type);
    EXPECT_TRUE(read.Fairies[0]->IsUnlocked);
    EXPECT_EQ(read.Fairies[1]->Type, all[1]->Type);
    EXPECT_EQ(read.Fairies[2]->Type, all[0]->Type);
}

TEST_F(GameStateTest, RebuildGivesSalmonToEveryoneWithoutIt) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // remove_if only moves the kept entries forward, and erase then cuts off the tail. Both are
    // needed for the list to really lose its salmon.
    state->Ingredients.erase(std::remove_if(state->Ingredients.begin(), state->Ingredients.end(),
                                            [](const auto& i) { return i->Type == Ingredients::Salmon; }),
                             state->Ingredients.end());
    size_t before = state->Ingredients.size();
    state->Init();
    ASSERT_EQ(state->Ingredients.size(), before + 1);
    EXPECT_EQ(state->Ingredients.back()->Type, Ingredients::Salmon);
    EXPECT_EQ(state->Ingredients.back()->Count, CDouble(1));
    // A second rebuild must not add another one. Init runs on each load, so anything it appends
    // without checking would pile up from save to save.
    state->Init();
    EXPECT_EQ(state->Ingredients.size(), before + 1) << "only when it is missing";
}

// Negative timers go back to 0. The weekly countdown has an upper limit instead, and a value
// beyond it is replaced by a fixed one rather than cut to the limit.
TEST_F(GameStateTest, RebuildRepairsTimersAndTheWeeklyCountdown) {
    std::shared_ptr<GameState> state = NewLiveGame();
    state->WorkProgress = -5;
    state->Statistic->TimePlayed = -1;
    state->Statistic->ChallengerTimer = -100;
    // A day has 86400000 milliseconds, so this is one millisecond more than eight days. The
    // rebuild sets it to 302400000, which is three and a half days.
    state->Upgrades->TimeLeftForWeekly = 8.0 * 86400000 + 1;
    state->Init();
    EXPECT_EQ(state->WorkProgress, CDouble(0));
    EXPECT_EQ(state->Statistic->TimePlayed, CDouble(0));
    EXPECT_EQ(state->Statistic->ChallengerTimer, CDouble(0));
    EXPECT_EQ(state->Upgrades->TimeLeftForWeekly, CDouble(302400000));

    // The limit itself is allowed: 8 * 86400000 = 691200000 must survive, so the repair has to
    // test for greater than, not for greater or equal.
    state->Upgrades->TimeLeftForWeekly = 8.0 * 86400000;
    state->Init();
    EXPECT_EQ(state->Upgrades->TimeLeftForWeekly, CDouble(691200000)) << "exactly eight days stays";
}

TEST_F(GameStateTest, NoNotANumberPassesTheRebuildsRepairs) {
    // The readers give none, but a repair written as "value < minimum" would let one through.
    const double nan = std::nan("");
    std::shared_ptr<GameState> state = NewLiveGame();
    // One owned area gives the highest-area statistic something to be rebuilt from, so the
    // expected value after the repair is 1.
    state->Areas->AllAreas[0]->IsPlayerProperty = true;
    // NaN compares false with every number, so a test like "value < 0" does not catch it. The loop
    // poisons the repaired members through pointers and the lines below expect each one back at
    // its normal value.
    for (CDouble* value : {&state->WorkProgress, &state->ExploreProgress, &state->Statistic->TimePlayed,
                           &state->Statistic->TimePlayedThisRun, &state->Statistic->InstantWinTimer,
                           &state->Statistic->ChallengerTimer, &state->Upgrades->TimeLeftForWeekly,
                           &state->Statistic->HighestAreaOwned, &state->Upgrades->SecretsDividerBonus})
        *value = nan;
    state->Init();
    EXPECT_EQ(state->WorkProgress, CDouble(0));
    EXPECT_EQ(state->ExploreProgress, CDouble(0));
    EXPECT_EQ(state->Statistic->TimePlayed, CDouble(0));
    EXPECT_EQ(state->Statistic->TimePlayedThisRun, CDouble(0));
    EXPECT_EQ(state->Statistic->InstantWinTimer, CDouble(0));
    EXPECT_EQ(state->Statistic->ChallengerTimer, CDouble(0));
    EXPECT_EQ(state->Upgrades->TimeLeftForWeekly, CDouble(302400000));
    EXPECT_EQ(state->Statistic->HighestAreaOwned, CDouble(1));
    // The divider is rebuilt with the bonus included. A NaN left in the bonus would spread to the
    // divider and from there to the secrets each recipe receives.
    EXPECT_EQ(state->SecretsDivider, CDouble(13));
    EXPECT_TRUE(std::isfinite(state->SecretsOneRecipe.Value()));
}

// Area numbers start at 1 while the vector starts at 0, so AllAreas[1] counts as area 2 in the
// highest-owned statistic. Losing that area later leaves the statistic at 2.
TEST_F(GameStateTest, RebuildNumbersAreasAndTracksTheHighestOwned) {
    std::shared_ptr<GameState> state = NewLiveGame();
    ASSERT_GE(state->Areas->AllAreas.size(), 3u);
    for (size_t i = 0; i < state->Areas->AllAreas.size(); ++i) {
        EXPECT_EQ(state->Areas->AllAreas[i]->index, static_cast<int>(i + 1));
    }
    state->Areas->AllAreas[0]->IsPlayerProperty = true;
    state->Areas->AllAreas[1]->IsPlayerProperty = true;
    state->Init();
    EXPECT_EQ(state->Statistic->HighestAreaOwned, CDouble(2));
    state->Areas->AllAreas[1]->IsPlayerProperty = false;
    state->Init();
    EXPECT_EQ(state->Statistic->HighestAreaOwned, CDouble(2)) << "never lowered";
}

TEST_F(GameStateTest, RebuildTracksStaffInTrainingAndReopensRestaurants) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> first = state->Areas->AllAreas[0];
    std::shared_ptr<Area> second = state->Areas->AllAreas[1];
    // Both restaurants start closed, so an open one after the rebuild must have been opened by it.
    for (const auto& area : {first, second}) {
        area->IsPlayerProperty = true;
        area->SalaryCap = 500;
        area->Restaurant->IsClosed = true;
    }
    // The first restaurant has nobody but a trainee to cook and must stay closed. The second has a
    // working cook and reopens. The area's salary cap of 500 must also reach the staff, for cooks
    // and waiters alike.
    auto trainee = std::make_shared<Cook>();
    trainee->SetName("Trainee");
    trainee->IsTraining = true;
    auto worker = std::make_shared<Cook>();
    worker->SetName("Worker");
    auto waiter = std::make_shared<Waiter>();
    waiter->IsTraining = true;
    first->Restaurant->Staff->Cooks = {trainee};
    first->Restaurant->Staff->Waiters = {waiter};
    second->Restaurant->Staff->Cooks = {worker};
    state->Init();

    EXPECT_TRUE(first->Restaurant->IsClosed) << "every cook is in training";
    EXPECT_FALSE(second->Restaurant->IsClosed);
    EXPECT_EQ(trainee->SalaryCap, CDouble(500));
    EXPECT_EQ(waiter->SalaryCap, CDouble(500));
    // Trainees appear twice, in the overall staff list and in their own restaurant's list. Both
    // hold the same object as the restaurant's staff, so a change through one is seen through the
    // others.
    EXPECT_EQ(state->Staff->CooksInTraining, std::vector<std::shared_ptr<Cook>>{trainee});
    EXPECT_EQ(state->Staff->WaitersInTraining, std::vector<std::shared_ptr<Waiter>>{waiter});
    EXPECT_EQ(first->Restaurant->Staff->CooksInTraining, std::vector<std::shared_ptr<Cook>>{trainee});
    EXPECT_TRUE(second->Restaurant->Staff->CooksInTraining.empty());

    state->Init();
    EXPECT_EQ(state->Staff->CooksInTraining.size(), 1u) << "the lists are rebuilt, not appended to";
}

TEST_F(GameStateTest, RestaurantsHoldTheLivePlayerAndTheLastMascot) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    area->IsPlayerProperty = true;
    // The lambda makes its changes and serializes before the new state is constructed, so what it
    // sets reaches the reader through the record alone.
    GameState read([&] {
        area->Restaurant->Staff->Cooks = {state->Player};
        // Two fairies claim area 1. The one later in the list wins, so the restaurant ends up with
        // fairy 5 and not fairy 2.
        state->Fairies[2]->MascotInArea = 1;
        state->Fairies[5]->MascotInArea = 1;
        return state->Serialize();
    }());
    std::shared_ptr<Restaurant> restaurant = read.Areas->AllAreas[0]->Restaurant;
    ASSERT_EQ(restaurant->Staff->Cooks.size(), 1u);
    EXPECT_EQ(restaurant->Staff->Cooks[0], read.Player) << "the live player object, not a copy";
    EXPECT_EQ(restaurant->FairyMascot, read.Fairies[5]);
}

// A menu entry is a separate Recipe object that shares its ingredient list and its research
// objects with the master recipe. The record cannot hold such sharing, so the rebuild finds the
// master and sets the pointers again. Without that, research on a recipe would not reach the
// dishes being sold.
TEST_F(GameStateTest, MenuEntriesAreRelinkedToTheirMasters) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    area->IsPlayerProperty = true;
    std::shared_ptr<Recipe> master = state->Recipes[1];
    area->Restaurant->Menu = {master->CopyForRestaurant()};
    GameState read(state->Serialize());

    const std::vector<std::shared_ptr<Recipe>>& menu = read.Areas->AllAreas[0]->Restaurant->Menu;
    ASSERT_EQ(menu.size(), 1u);
    std::shared_ptr<Recipe> readMaster = read.Recipes[1];
    EXPECT_EQ(menu[0]->Id(), readMaster->Id());
    EXPECT_EQ(menu[0]->Name, readMaster->Name);
    EXPECT_EQ(menu[0]->Ingredients, readMaster->Ingredients) << "the very same list";
    EXPECT_EQ(menu[0]->QualityResearch, readMaster->QualityResearch);
    EXPECT_EQ(menu[0]->SpeedResearch, readMaster->SpeedResearch);
    EXPECT_TRUE(menu[0]->IsSelling);
}

TEST_F(GameStateTest, MenuEntryFoundOnlyByOldIdTakesTheNewId) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    area->IsPlayerProperty = true;
    std::shared_ptr<Recipe> master = state->Recipes[0];
    std::shared_ptr<Recipe> entry = master->CopyForRestaurant();
    // With the number gone, the entry can be matched to its master only through the older
    // identity.
    entry->Id2 = 0;  // written before ids existed
    area->Restaurant->Menu = {entry};
    state->Init();
    ASSERT_EQ(area->Restaurant->Menu.size(), 1u);
    // The entry object itself is updated and kept on the menu, so from then on it is found by the
    // new id.
    EXPECT_EQ(entry->Id2, master->Id2);
    EXPECT_GT(entry->Id2, 0);
}

TEST_F(GameStateTest, MenuRecipeWithTooManyIngredientsIsCut) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    area->IsPlayerProperty = true;
    std::shared_ptr<Recipe> master = state->Recipes[0];
    // Pads the master with salt up to 13 entries, past the limit of 8 set below. The copy for the
    // menu is taken afterwards.
    while (master->Ingredients->size() < 13) {
        master->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Salt, 1.0));
    }
    state->Upgrades->MaxIngredients = 8;
    area->Restaurant->Menu = {master->CopyForRestaurant()};
    LogCapture log;
    state->Init();
    EXPECT_TRUE(log.Contains(master->Name + " has 13 ingredients! Additional recipes will be removed."));
    EXPECT_EQ(master->Ingredients->size(), 8u);
    ASSERT_EQ(area->Restaurant->Menu.size(), 1u);
    // The shortened list must be the one the menu entry uses too. A menu entry still pointing to a
    // separate list would keep all 13 ingredients on sale.
    EXPECT_EQ(area->Restaurant->Menu[0]->Ingredients, master->Ingredients);
}

TEST_F(GameStateTest, MenuEntryWithoutMasterIsDropped) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    area->IsPlayerProperty = true;
    auto orphan = std::make_shared<Recipe>();
    orphan->Name = "Gone";
    // No recipe of a new game has this id, so the lookup fails, and the log line is expected to
    // name the id.
    orphan->Id2 = 321;
    area->Restaurant->Menu = {orphan};
    LogCapture log;
    state->Init();
    EXPECT_TRUE(log.Contains("rec is null! - 321"));
    // Looks for the orphan itself and leaves open whether the menu holds anything else after the
    // rebuild.
    EXPECT_TRUE(std::none_of(area->Restaurant->Menu.begin(), area->Restaurant->Menu.end(),
                             [&](const auto& r) { return r == orphan; }));
}

// An id of 0 means that none was given yet. With 1, 2 and 4 taken, the first such recipe gets the
// gap at 3 and the second gets 5. Handing out ids by position or by list size without looking at
// those in use could produce a duplicate.
TEST_F(GameStateTest, RebuildGivesRecipesFreeIds) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::vector<int32_t> ids = {1, 2, 0, 4, 0};
    state->Recipes.clear();
    for (int32_t id : ids) {
        auto recipe = std::make_shared<Recipe>();
        recipe->Id2 = id;
        state->Recipes.push_back(recipe);
    }
    state->SetRecipeIds();
    EXPECT_EQ(state->Recipes[2]->Id2, 3);
    EXPECT_EQ(state->Recipes[4]->Id2, 5);
}

TEST_F(GameStateTest, RecipesUnderResearchFollowTheResearchList) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // Research is switched on everywhere first, so the check on Recipes[0] proves that a recipe
    // missing from the list is actively switched off.
    for (const auto& recipe : state->Recipes)
        recipe->QualityResearch->IsActive = true;
    // The list names one recipe twice and one id that does not exist. The unknown id is skipped
    // and the repeated one is kept, which leaves two entries.
    state->CurrentResearches->RecipeIds = {state->Recipes[1]->Id(), "999", state->Recipes[1]->Id()};
    state->SetRecipesForResearch();
    ASSERT_EQ(state->RecipesForResearch.size(), 2u);
    EXPECT_EQ(state->RecipesForResearch[0], state->Recipes[1]);
    EXPECT_FALSE(state->Recipes[0]->QualityResearch->IsActive);
    EXPECT_TRUE(state->Recipes[1]->QualityResearch->IsActive);
}

TEST_F(GameStateTest, SecretsAreSharedAmongTheRecipes) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // Chosen to divide evenly by the starting divider: 130 / 13 = 10 secrets for a recipe.
    state->Statistic->SecretsGainedTotal = 130;
    state->SetSecrets();
    EXPECT_EQ(state->SecretsDivider, CDouble(13));
    EXPECT_EQ(state->SecretsOneRecipe, CDouble(10));
    EXPECT_EQ(state->Recipes[0]->Secrets, CDouble(10));
}

// The same single pupil is set in both cases, so the number of wins decides: three wins mark the
// tutorial as finished and two do not. The decision is made while loading, so the state has to go
// through a record.
TEST_F(GameStateTest, TutorialCountsAsDoneForSeasonedPlayers) {
    const std::pair<int, bool> cases[] = {{3, true}, {2, false}};
    for (const auto& [wins, done] : cases) {
        std::shared_ptr<GameState> state = NewLiveGame();
        state->Statistic->TotalWins = wins;
        state->Statistic->Pupils = 1;
        GameState read(state->Serialize());
        EXPECT_EQ(read.Tutorial->AllGoalsReached, done) << wins;
    }
}

TEST_F(GameStateTest, StatusLineNamesTheRunningAction) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // Taken before the timers change, because the expected text must name the area the state
    // regards as next.
    std::shared_ptr<Area> next = state->Areas->LastVisibleArea();
    state->TotalExploreTimer = 6000;
    state->Init();
    EXPECT_EQ(state->AreaActionInfo, "You are exploring the area in " + next->Name + "...");
    // The explore timer is cleared so that the work timer is the one left running to choose the
    // text.
    state->TotalExploreTimer = 0;
    state->TotalWorkTimer = 20000;
    state->Init();
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    // The amount that follows is left out of the comparison.
    EXPECT_EQ(state->AreaActionInfo.rfind("You are working for " + next->Owner->Name() + " for $ ", 0), 0u)
        << state->AreaActionInfo;
}

TEST_F(GameStateTest, TheWorkStatusLineOfAnAreaWithoutAnOwnerNamesNobody) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // An area may have no owner. Building the line must then not touch the null pointer: the name
    // becomes empty, which leaves two spaces in the text, and the pay is worked out from a default
    // cook's salary, multiplied by the income factor and divided by 3.
    state->Areas->LastVisibleArea()->Owner = nullptr;
    state->TotalWorkTimer = 20000;
    state->Init();
    EXPECT_EQ(
        state->AreaActionInfo,
        "You are working for  for " + (Cook().Salary() * App::IncomeMulti / CDouble(3)).DollarText() + ".");
}

TEST_F(GameStateTest, RebuildAsksTheScreensToRebuild) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // The flags are static and may already be true from an earlier rebuild, so they are cleared to
    // make the effect of this one visible.
    AreaResearch::init = false;
    AreaTrainings::init = false;
    state->Init();
    EXPECT_TRUE(AreaResearch::init);
    EXPECT_TRUE(AreaTrainings::init);
}

// Cuts a current record to its first 36, 33 or 30 fields. What is missing must read as empty text
// or 0, and saving again must produce the full 40 fields.
TEST_F(GameStateTest, OlderRecordsWithFewerFieldsLoad) {
    std::shared_ptr<GameState> state = NewLiveGame();
    state->SteamId = "1";
    state->AndroidId = "droid";
    state->TimeSecGameClosedOffline = 99;
    state->UltimateChefDifficulty = 4;
    std::vector<std::string> fields = RecordFields(state->Serialize());
    for (size_t kept : {36u, 33u, 30u}) {
        std::vector<std::string> older(fields.begin(), fields.begin() + kept);
        GameState read(Record(older));
        EXPECT_EQ(read.Player->Name(), "Tess") << kept;
        EXPECT_EQ(read.Recipes.size(), state->Recipes.size()) << kept;
        EXPECT_EQ(read.SteamId, "") << kept;
        EXPECT_EQ(read.AndroidId, "") << kept;
        EXPECT_EQ(read.TimeSecGameClosedOffline, 0) << kept;
        // The difficulty sits in slot 36, so only the longest of the three records still carries
        // it. When it is missing the loaded value is 0, not the 1 of a state that was just
        // constructed.
        EXPECT_EQ(read.UltimateChefDifficulty, CDouble(kept >= 36 ? 4 : 0)) << kept;
        EXPECT_EQ(RecordFields(read.Serialize()).size(), 40u) << kept;
    }
}

// Text that cannot be decoded is logged and does not stop construction. The result still went
// through the rebuild, so it has its seven trainings and two recipes, where a default state has
// empty lists, but it has no player name.
TEST_F(GameStateTest, TextThatIsNotARecordGivesAnEmptyRebuiltState) {
    LogCapture log;
    GameState read("%%% not a record %%%");
    EXPECT_TRUE(log.Contains("failed to convert: "));
    EXPECT_EQ(read.Player->Name(), "");
    EXPECT_EQ(read.PlayerTrainings.size(), 7u);
    EXPECT_EQ(read.Recipes.size(), 2u);
    EXPECT_EQ(read.AvailableTitles, std::vector<Title>{Title::NewbieCook});
}

// Names from a portal or store are stripped of the characters that structure a record: semicolon,
// colon and ampersand. The setters do it on entry, and saving does it again for values that were
// assigned directly.
TEST_F(GameStateTest, OutsideNamesCannotBreakTheRecord) {
    std::shared_ptr<GameState> state = NewLiveGame();
    state->SetKongUser(12, "ev;il:na&me");
    state->SetSteamUser("7656;1", "st&ore:");
    state->SetAndroidId("a:b;c&");
    EXPECT_EQ(state->KongUserName, "evilname");
    EXPECT_EQ(state->SteamId, "76561");
    EXPECT_EQ(state->SteamName, "store");
    EXPECT_EQ(state->AndroidId, "abc");

    // A raw assignment that skipped the filter still leaves the record sound.
    state->KongUserName = "raw;name&";
    std::string record = state->Serialize();
    ASSERT_EQ(RecordFields(record).size(), 40u);
    GameState read(record);
    EXPECT_EQ(read.KongUserName, "rawname");
    EXPECT_EQ(read.KongUserId, 12);
    EXPECT_EQ(read.SteamName, "store");
    // This is the last slot of the record, so it would be wrong if any earlier field had split in
    // two.
    EXPECT_EQ(read.TimeSecGameClosedOffline, state->TimeSecGameClosedOffline);
}

// The limit is 64 characters, not bytes, and it holds for the portal name, both store texts and
// the device id.
TEST_F(GameStateTest, OutsideNamesAndIdsAreCutToASaneLength) {
    struct Case {
        const char* name;
        std::string given;
        std::string kept;
    };
    std::string umlauts;
    for (int i = 0; i < 70; ++i)
        umlauts += "\xC3\xBC";  // ü, two bytes each
    // In the fourth case the separators must go before the cut: cutting first would keep 64
    // semicolons and then strip them to nothing. In the last, 70 two-byte characters are cut to
    // 64, which is 128 bytes, so no character is split in half.
    const Case cases[] = {
        {"short", "Ann", "Ann"},
        {"sixty-four", std::string(64, 'n'), std::string(64, 'n')},
        // A page that sent 17 MB as the user name grew the save past what loading accepts.
        {"seventeen million", std::string(17u << 20, 'n'), std::string(64, 'n')},
        {"separators count after they are gone", std::string(70, ';') + std::string(70, 'n'),
         std::string(64, 'n')},
        {"two-byte characters", umlauts, umlauts.substr(0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = NewLiveGame();
        state->SetKongUser(12, c.given);
        state->SetSteamUser(c.given, c.given);
        state->SetAndroidId(c.given);
        EXPECT_EQ(state->KongUserName, c.kept);
        EXPECT_EQ(state->SteamId, c.kept);
        EXPECT_EQ(state->SteamName, c.kept);
        EXPECT_EQ(state->AndroidId, c.kept);
    }
}

// Typed names reach the records through more paths than the screens' filters: none may shift a field.
TEST_F(GameStateTest, SeparatorsInNamesCannotShiftAnyRecord) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // The digits after the separators would land in the following fields if the name were written
    // as it is. Speed is set as well, so a shift inside the player's record would be noticed.
    state->Player->SetName("Ann;1;2;3");
    state->Player->Speed = 42;
    std::shared_ptr<Recipe> recipe = state->Recipes[0];
    recipe->Name = "Fish & Chips;7";
    recipe->Id2 = 0;  // goes by its old identity, which holds the name
    // This identity contains the name with its separators, while the loaded recipe has the cleaned
    // name. The lookup works only if both sides lose the same characters.
    state->CurrentResearches->RecipeIds = {recipe->OldId()};
    std::shared_ptr<Area> area = state->Areas->AllAreas[0];
    auto cook = std::make_shared<Cook>();
    cook->SetName("Bo;b&");
    cook->Experience = 9;
    area->Restaurant->Staff->Cooks.push_back(cook);
    auto waiter = std::make_shared<Waiter>();  // a waiter's name is an index into the name lists
    waiter->NameIndex = 7;
    waiter->Charisma = 3.5;
    area->Restaurant->Staff->Waiters.push_back(waiter);

    GameState read(state->Serialize());

    EXPECT_EQ(read.Player->Name(), "Ann123");
    EXPECT_EQ(read.Player->Speed, CDouble(42));
    EXPECT_EQ(read.Recipes.size(), state->Recipes.size());
    // Only the ampersand is removed, not the spaces around it, so two spaces remain.
    EXPECT_EQ(read.Recipes[0]->Name, "Fish  Chips7");
    EXPECT_EQ(read.Recipes[0]->Ingredients->size(), recipe->Ingredients->size());
    ASSERT_EQ(read.RecipesForResearch.size(), 1u);
    // Shows that the stored old identity still leads to the recipe after both texts were cleaned.
    EXPECT_EQ(read.RecipesForResearch[0], read.Recipes[0]);
    const auto& staff = read.Areas->AllAreas[0]->Restaurant->Staff;
    ASSERT_FALSE(staff->Cooks.empty());
    EXPECT_EQ(staff->Cooks.back()->Name(), "Bob");
    EXPECT_EQ(staff->Cooks.back()->Experience, CDouble(9));
    ASSERT_FALSE(staff->Waiters.empty());
    EXPECT_EQ(staff->Waiters.back()->NameIndex, 7);
    EXPECT_EQ(staff->Waiters.back()->Charisma, CDouble(3.5));
}

// A damaged save may hold any tier; the sums stay at the ends of their range instead of overflowing.
TEST_F(GameStateTest, AchievementSumsAreHeldWithinTheirRange) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // 2147483648 is one more than an int32_t can hold, the smallest whole number that needs the
    // upper limit. The values of 1e308 would even overflow a double once several are added up.
    const struct {
        double tier;
        int32_t sum;
    } cases[] = {{1e308, std::numeric_limits<int32_t>::max()},
                 {2147483648.0, std::numeric_limits<int32_t>::max()},
                 {-1e308, std::numeric_limits<int32_t>::min()}};
    for (const auto& c : cases) {
        for (const auto& achievement : state->Achievements) {
            achievement->MaxTier = c.tier;
            achievement->TierReached = c.tier;
        }
        state->CheckAchievements();
        EXPECT_EQ(state->TotalAchievements, c.sum) << c.tier;
        // For the negative tier only the total is compared.
        if (c.tier > 0) {
            EXPECT_EQ(state->ReachedAchievements, c.sum) << c.tier;
        }
    }
}

TEST_F(GameStateTest, RebuildHandsOutPartnerListsAndCountsAchievements) {
    std::shared_ptr<GameState> state = NewLiveGame();
    std::shared_ptr<Ingredient> ownedEgg;
    for (const auto& ingredient : state->Ingredients) {
        if (ingredient->Type == Ingredients::Egg) ownedEgg = ingredient;
    }
    ASSERT_NE(ownedEgg, nullptr);
    EXPECT_FALSE(ownedEgg->Combinations->empty()) << "the pairing table names partners of eggs";
    for (const auto& recipe : state->Recipes) {
        for (const auto& ingredient : *recipe->Ingredients) {
            if (ingredient->Type == Ingredients::Egg) {
                // Compares pointers: an egg in a recipe shares the partner list of the player's
                // own egg, so the list exists once.
                EXPECT_EQ(ingredient->Combinations, ownedEgg->Combinations);
            }
        }
    }

    // An empty list is filled again by the rebuild, which then recounts what the statistics have
    // already earned.
    state->Achievements.clear();
    state->Init();
    ASSERT_EQ(state->Achievements.size(), Achievement::Initial().size());
    // The 100 secrets a new game starts with already reach the SecretsGained tiers of 10, 30 and 90.
    EXPECT_EQ(state->ReachedAchievements, 3);
    state->Achievements[0]->TierReached = 2;
    state->Achievements[1]->TierReached = 99;  // a record may hold more than the tiers there are
    state->CheckAchievements();
    int total = 0;
    for (const auto& achievement : state->Achievements)
        total += achievement->MaxTier.ToInt();
    EXPECT_EQ(state->TotalAchievements, total);
    // The three parts are the tier set to 2, the tier of 99 cut to that achievement's maximum, and
    // the three tiers already reached through secrets.
    EXPECT_EQ(state->ReachedAchievements, 2 + state->Achievements[1]->MaxTier.ToInt() + 3);
    // Each reached tier adds one percent, so three of them give a multiplier of 1.03.
    EXPECT_EQ(state->AchievementMulti, CDouble(1) + CDouble(0.01) * CDouble(state->ReachedAchievements));
}

// Adding a title twice leaves one entry. The state has had no NewGame, so the starting title is
// not in the list either.
TEST_F(GameStateTest, TitlesAreHeldOnce) {
    GameState state;
    state.AddTitle(Title::Researcher);
    state.AddTitle(Title::Researcher);
    EXPECT_EQ(state.AvailableTitles, std::vector<Title>{Title::Researcher});
    EXPECT_TRUE(state.HasTitle(Title::Researcher));
    EXPECT_FALSE(state.HasTitle(Title::KillerCook));
}

TEST_F(GameStateTest, HappinessAndPopulationSumTheOwnedAreas) {
    std::shared_ptr<GameState> state = NewLiveGame();
    // With no area owned both sums are 0, although the areas themselves exist.
    EXPECT_EQ(Statistics::Happiness(*state), CDouble(0));
    EXPECT_EQ(Statistics::Population(*state), CDouble(0));
    state->Areas->AllAreas[0]->Restaurant->Happiness = 12;
    state->Areas->AllAreas[1]->Restaurant->Happiness = 30;
    state->Areas->AllAreas[2]->Restaurant->Happiness = 1000;  // not owned
    state->Areas->AllAreas[0]->IsPlayerProperty = true;
    state->Areas->AllAreas[1]->IsPlayerProperty = true;
    state->Areas->AllAreas[1]->PopulationBuilding1 = 2;
    // 12 + 30 = 42. The 1000 of the third area must stay out because the player does not own it.
    EXPECT_EQ(Statistics::Happiness(*state), CDouble(42));
    EXPECT_EQ(Statistics::Population(*state),
              state->Areas->AllAreas[0]->Population() + state->Areas->AllAreas[1]->Population());
    EXPECT_GT(Statistics::Population(*state), CDouble(0));
}

}  // namespace
