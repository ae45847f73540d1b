// Retirement: what the new run keeps, what starts again, and the master built from the retiring cook.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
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
#include "model/progression/FairySkill.h"
#include "model/progression/Gender.h"
#include "model/progression/Goal.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RecordFields.h"
#include "tests/support/ScopedGame.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace {

// A run well under way: every one of the 40 saved fields differs from a new state's, and every value
// that retirement treats in its own way is away from what retirement makes of it.
std::shared_ptr<GameState> Veteran(Gender sex = Gender::Female) {
    // NewGame and Init come first, so nothing they set up can overwrite the values below. Several
    // tests depend on these numbers: a change here has to be matched in their expected values.
    auto state = std::make_shared<GameState>();
    state->NewGame(sex, "Veteran", std::make_shared<Avatar>());
    state->Init();
    state->SetKongUser(3141, "PortalName");
    state->SetSteamUser("76561198000000042", "StoreName");
    state->SetAndroidId("g12345");
    state->TimeSecGameClosed = 1760000000;
    state->TimeSecGameClosedOffline = 1760000123;
    state->GameSettings->Numbers = NumberDisplay::Engineering;
    state->GameSettings->ResearchElements = 10;
    state->Player->Fame = 1234.5;
    state->Player->Preparation = 80;
    state->Player->Experience = 5000;
    state->Player->BattlesWon = 40;
    state->Money = 8.5e9;
    // The levels must fall back to the initial ones at retirement, while a NextAt is carried over.
    // Only training 6 gets one, so a NextAt copied to the wrong training would show.
    for (const std::shared_ptr<Training>& training : state->PlayerTrainings) {
        training->BaseLevel = 100;
        training->CurrentTime = 900;
        training->IsActive = false;
    }
    state->PlayerTrainings[6]->NextAt = 50;  // Idea
    // Training 2 is the active one here because the new run is expected to start with training 0
    // active. Had 0 been active already, a selection merely carried over would pass unnoticed.
    state->PlayerTrainings[2]->IsActive = true;
    // Level and NextAt part ways at retirement: the quality level goes from 30 to 0 while its
    // NextAt stays 45. SpeedResearch gets a NextAt on recipe 1 alone, so the test can also tell
    // that recipe 0 keeps its 0.
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
        recipe->QualityResearch->Level = 30;
        recipe->QualityResearch->NextAt = 45;
        recipe->SpeedResearch->Level = 20;
    }
    state->Recipes[1]->SpeedResearch->NextAt = 25;
    state->Upgrades->CookingMedals = 321;
    state->Upgrades->ResearchPotionActive = true;
    state->Upgrades->TrainingPotionActive = true;
    // The maximum and the current multiplier differ from each other and from 1, since the maximum
    // of 4 stays and the current value drops from 3 to 1.
    state->Upgrades->PriceMultiplierMax = 4;
    state->Upgrades->PriceMultiplierCurrent = 3;
    state->Upgrades->LuckyDraws = 6;
    state->SaleryTimer = 1234;
    state->WorkProgress = 55;
    state->ExploreProgress = 66;
    // Each total differs from its this-run partner, so clearing the wrong one of a pair, or
    // copying one into the other, changes the record that the first test compares.
    Statistics& s = *state->Statistic;
    s.TimePlayed = 9e8;
    s.TimePlayedThisRun = 4e8;
    s.TotalDishesSold = 70000;
    s.TotalDishesSoldThisRun = 30000;
    s.TotalIncome = 5e9;
    s.TotalIncomeThisRun = 2e9;
    s.ResearchSpendingsTotal = 7e6;
    s.ResearchSpendingsThisRun = 3e6;
    s.SecretsGainedTotal = 400;
    s.SecretsGainedThisRun = 150;
    // Far below the cook's 5730 stats, so retirement has to write a new record here.
    s.TotalStatsAllTime = 10;
    s.WeeklyRetires = 1;
    s.InstantWinTimer = 5000;
    s.ChallengerTimer = 7000;
    s.ChallengerDifficulty = 9;
    s.CompletedCCs = 25;
    s.AutoProgressLog = "won, lost";
    s.TotalWins = 50;
    s.Pupils = 2;
    s.TotalMagicGained = 1000;
    s.FairyMagicInTimer = 100;
    state->TotalWorkTimer = 20000;
    state->TotalExploreTimer = 8000;
    state->CurrentTitle = "Rich Cook";
    // Values that no correct calculation from this cook gives, so a master carried over, or one
    // that builds on the old one, stands out.
    state->Master->Speed = 999;
    state->Master->Fame = 999;
    state->Master->AreaMulti = 3;
    state->Ava->Hair = 4;
    state->Ava->Shoes = 2;
    for (const std::shared_ptr<Theme>& theme : state->Themes)
        theme->Research->Level = 10;
    state->Themes[4]->Research->NextAt = 60;
    state->Lucky->LastLuckyDraw = LuckyType::Money3;
    state->Lucky->LuckyState = 987654;
    // Two titles that survive retirement (FairyKing, PatientCook) and two that do not (RichCook,
    // KillerCook). CurrentTitle above names one of those that are lost.
    for (Title title : {Title::RichCook, Title::FairyKing, Title::PatientCook, Title::KillerCook})
        state->AddTitle(title);
    // The unlocked fairy is the one retirement works on: its magic of 2500 is added to the
    // statistics and then cleared, and its level goes back to 1, but MagicGrowth stays.
    state->Fairies[0]->IsUnlocked = true;
    state->Fairies[0]->Magic = 2500;
    state->Fairies[0]->Level = 7;
    state->Fairies[0]->Experience = 300;
    state->Fairies[0]->FeedCoolDown = 1000;
    state->Fairies[0]->MascotInArea = 1;
    state->Fairies[0]->MagicGrowth = 40;
    state->Fairies[1]->Magic = 77;  // locked: nothing of it changes
    state->Fairies[1]->Level = 3;
    state->Tutorial->BattleShown = true;
    state->Tutorial->Goals[0]->Reached = true;
    state->IsTestMode = true;
    state->CurrentResearches->RecipeIds = {state->Recipes[0]->Id()};
    auto preset = std::make_shared<RecipeResearch>();
    preset->Name = "Desserts";
    preset->RecipeIds = {state->Recipes[1]->Id()};
    state->PresetResearches = {preset};
    state->Buildings[2]->Level = 6;
    state->MoneySinceRetirement = 4.5e9;
    state->RestaurantCloseTimer = 3000;
    state->AllRestaurantsClosed = true;
    auto generated = std::make_shared<ThemeCount>();
    generated->Type = Themes::Curry;
    generated->Count = 3;
    state->AutoGeneratedRecipes = {generated};
    state->Achievements[1]->TierReached = 2;
    state->UltimateChefDifficulty = 5;
    // Two owned areas with different building values (3 and 4), so values swapped between areas
    // would be noticed. The number of owned areas also enters the master's factor, so adding a
    // third would break the master test.
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<Area> area = state->Areas->AllAreas[i];
        area->IsPlayerProperty = true;
        area->IncomeBuilding1 = 3 + i;
        area->SalaryCap = 250;
        area->Restaurant->Menu = {state->Recipes[i]->CopyForRestaurant()};
        area->Restaurant->InteriorLevel = 4;
        auto waiter = std::make_shared<Waiter>();
        waiter->NameIndex = 3 + i;
        area->Restaurant->Staff->Waiters = {waiter};
    }
    // The player works in area 0 at the time of retirement. The new run must not leave the old
    // cook standing in that kitchen, so the test expects no cooks in any area.
    state->Areas->AllAreas[0]->Restaurant->Staff->AddCook(state->Player);
    // Hired from the pool: the next run's pool is full again.
    state->Staff->Cooks.erase(state->Staff->Cooks.begin());
    state->Staff->Waiters.erase(state->Staff->Waiters.begin());
    // Challengers are in none of the 40 slots, so comparing records cannot cover them; the first
    // test checks them separately.
    state->Challengers = {std::make_shared<Cook>()};
    state->CurrentChallenger = state->Challengers.front();
    return state;
}

// The saved fields by their slot (1 to 40), as retirement treats them.
enum class Kept { Carried, Default, OwnRule };
// `number` counts from 1, while the vectors made by RecordFields count from 0, so slot 5 is read
// as after[4]. `name` appears only in failure messages.
struct Slot {
    int number;
    const char* name;
    Kept kept;
};
// The first test requires as many rows here as the record has fields, so a newly saved field makes
// it fail until someone decides how retirement treats it. OwnRule demands a value unlike both the
// old one and the default; the exact value is then checked separately.
const Slot kSlots[] = {
    {1, "KongUserId", Kept::Carried},
    {2, "KongUserName", Kept::Carried},
    {3, "TimeSecGameClosed", Kept::Default},
    {4, "GameSettings", Kept::Carried},
    {5, "Player", Kept::OwnRule},
    {6, "Ingredients", Kept::Carried},
    {7, "Money", Kept::Default},
    {8, "PlayerTrainings", Kept::OwnRule},
    {9, "Areas", Kept::OwnRule},
    {10, "Recipes", Kept::OwnRule},
    {11, "Staff", Kept::OwnRule},
    {12, "Upgrades", Kept::OwnRule},
    {13, "SaleryTimer", Kept::Default},
    {14, "WorkProgress", Kept::Default},
    {15, "ExploreProgress", Kept::Default},
    {16, "Statistic", Kept::OwnRule},
    {17, "TotalWorkTimer", Kept::Default},
    {18, "TotalExploreTimer", Kept::Default},
    {19, "CurrentTitle", Kept::OwnRule},
    {20, "Master", Kept::OwnRule},
    {21, "Ava", Kept::Carried},
    {22, "Themes", Kept::OwnRule},
    {23, "Lucky", Kept::Carried},
    {24, "AvailableTitles", Kept::OwnRule},
    {25, "Fairies", Kept::OwnRule},
    {26, "Tutorial", Kept::Carried},
    {27, "IsTestMode", Kept::Carried},
    {28, "CurrentResearches", Kept::Carried},
    {29, "PresetResearches", Kept::Carried},
    {30, "Buildings", Kept::OwnRule},
    {31, "MoneySinceRetirement", Kept::Default},
    {32, "RestaurantCloseTimer", Kept::Default},
    {33, "AllRestaurantsClosed", Kept::Default},
    {34, "AutoGeneratedRecipes", Kept::Default},
    // Counted again from the kept statistics (the research speed of the new run counts them).
    {35, "Achievements", Kept::OwnRule},
    {36, "UltimateChefDifficulty", Kept::Default},
    {37, "SteamId", Kept::Carried},
    {38, "SteamName", Kept::Carried},
    {39, "AndroidId", Kept::Carried},
    {40, "TimeSecGameClosedOffline", Kept::Default},
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// ScopedGame. The tests need it because retirement works on the global App::State instead of on an
// argument.
class AppRetireTest : public testing::Test {
protected:
    // Makes `state` the live game and retires it; returns the new run.
    std::shared_ptr<GameState> Retire(std::shared_ptr<GameState> state) {
        // The parameter keeps its own reference to the old run, which therefore outlives the
        // replacement of App::State and can still be compared. It is a copy, so passing App::State
        // itself works too, as the double retirement does.
        App::State = state;
        App::Retire();
        EXPECT_NE(App::State, state);
        return App::State;
    }

    ScopedGame game;
};

TEST_F(AppRetireTest, KeepsExactlyTheAccountWideProgressAndStartsEverythingElseAgain) {
    const std::shared_ptr<GameState> old = Veteran();
    // Serialized before retiring, because the new run shares Statistic, Upgrades, the recipes and
    // the fairies with the old one. Read afterwards, the old state would already show the changed
    // values.
    const std::vector<std::string> before = RecordFields(old->Serialize());
    const std::vector<std::string> defaults = RecordFields(GameState().Serialize());
    ASSERT_EQ(before.size(), std::size(kSlots));
    ASSERT_EQ(defaults.size(), std::size(kSlots));
    // Guards the fixture: if a field were equal to its default, Carried and Default would both
    // pass for it and the slot check would prove nothing.
    for (const Slot& slot : kSlots)
        EXPECT_NE(before[slot.number - 1], defaults[slot.number - 1]) << "the fixture leaves " << slot.name;
    // What the rules below start from, taken before the objects they share are changed.
    const Statistics oldStats(old->Statistic->Serialize());
    // Rebuilt from the serialized text to get independent copies. The vectors of recipes and
    // ingredients below copy only the pointers, which is what the later identity checks need.
    const Upgrades oldUpgrades(old->Upgrades->Serialize());
    const std::vector<std::shared_ptr<Recipe>> oldRecipes = old->Recipes;
    const std::vector<std::shared_ptr<Ingredient>> oldIngredients = old->Ingredients;
    std::vector<std::string> oldFairies;
    for (const std::shared_ptr<Fairy>& fairy : old->Fairies)
        oldFairies.push_back(fairy->Serialize());

    const std::shared_ptr<GameState> run = Retire(old);
    const std::vector<std::string> after = RecordFields(run->Serialize());
    ASSERT_EQ(after.size(), std::size(kSlots));
    for (const Slot& slot : kSlots) {
        SCOPED_TRACE(slot.name);
        const size_t i = static_cast<size_t>(slot.number - 1);
        switch (slot.kept) {
            case Kept::Carried:
                EXPECT_EQ(after[i], before[i]);
                break;
            case Kept::Default:
                EXPECT_EQ(after[i], defaults[i]);
                break;
            // Only rules out the two simple outcomes. A half-applied rule would pass here, so the
            // blocks after the loop compare these slots with exact values.
            case Kept::OwnRule:
                EXPECT_NE(after[i], before[i]);
                EXPECT_NE(after[i], defaults[i]);
                break;
        }
    }
    EXPECT_EQ(run->Money, CDouble(0)) << "not the 100 of a new game";

    // The shared objects are the old run's own.
    EXPECT_EQ(run->GameSettings, old->GameSettings);
    EXPECT_EQ(run->Statistic, old->Statistic);
    EXPECT_EQ(run->Upgrades, old->Upgrades);
    EXPECT_EQ(run->Ava, old->Ava);
    EXPECT_EQ(run->Lucky, old->Lucky);
    EXPECT_EQ(run->Tutorial, old->Tutorial);
    EXPECT_EQ(run->CurrentResearches, old->CurrentResearches);
    EXPECT_EQ(run->PresetResearches, old->PresetResearches);
    // Vectors of shared_ptr compare the pointers they hold, so these checks demand the same
    // objects in the same order, not just equal contents.
    EXPECT_EQ(run->Ingredients, oldIngredients);
    EXPECT_EQ(run->Recipes, oldRecipes);
    EXPECT_EQ(run->Fairies, old->Fairies);

    // Slot by slot, what the own rules make.
    Cook player;
    // A new cook with nothing but the name, the sex and the player flag. Equality with it shows
    // that fame, preparation, experience and the 40 battles won are all gone.
    player.SetName("Veteran");
    player.Sex = Gender::Female;
    player.IsPlayer = true;
    EXPECT_EQ(after[4], player.Serialize());

    // Built from the initial list plus the two differences allowed: training 0 is active, and the
    // NextAt of training 6 survives.
    std::vector<std::shared_ptr<Training>> trainings = Training::Initial();
    trainings[0]->IsActive = true;
    trainings[6]->NextAt = 50;
    EXPECT_EQ(after[7], Conv::ListToString(trainings));

    // Ownership and kitchen staff are lost, but the income buildings stay: 3 in area 0 and 4 in
    // area 1. The old areas can still be read for comparison, as their building values are not
    // expected to change.
    for (size_t i = 0; i < run->Areas->AllAreas.size(); ++i) {
        const Area& area = *run->Areas->AllAreas[i];
        EXPECT_FALSE(area.IsPlayerProperty) << i;
        EXPECT_TRUE(area.Restaurant->Staff->Cooks.empty()) << i;
        EXPECT_EQ(area.IncomeBuilding1, old->Areas->AllAreas[i]->IncomeBuilding1) << i;
    }
    EXPECT_EQ(run->Areas->AllAreas[1]->Restaurant->Menu, old->Areas->AllAreas[1]->Restaurant->Menu);
    EXPECT_EQ(run->Areas->AllAreas[1]->Restaurant->InteriorLevel, CDouble(0));

    for (const std::shared_ptr<Recipe>& recipe : run->Recipes) {
        SCOPED_TRACE(recipe->Name);
        EXPECT_EQ(recipe->QualityResearch->Level, CDouble(0));
        EXPECT_EQ(recipe->SpeedResearch->Level, CDouble(0));
        EXPECT_EQ(recipe->QualityResearch->NextAt, CDouble(45));
    }
    EXPECT_EQ(run->Recipes[0]->SpeedResearch->NextAt, CDouble(0));
    EXPECT_EQ(run->Recipes[1]->SpeedResearch->NextAt, CDouble(25));

    // The fixture removed one cook and one waiter from the pool, so equality with a freshly filled
    // pool shows that both places are taken again. It relies on InitializeHireableStaff giving the
    // same people each time.
    Staff pool;
    pool.InitializeHireableStaff();
    EXPECT_EQ(after[10], pool.Serialize());

    // Starting from the old copy makes the test strict both ways: the three fields listed must
    // change, and the rest, such as the 321 medals and the 6 lucky draws, must not.
    Upgrades upgrades = oldUpgrades;
    upgrades.ResearchPotionActive = false;
    upgrades.TrainingPotionActive = false;
    upgrades.PriceMultiplierCurrent = 1;
    EXPECT_EQ(after[11], upgrades.Serialize());

    // Fields not touched below must come through unchanged, such as TotalIncome at 5e9.
    // WeeklyRetires goes from 1 to 2 and Pupils from 2 to 3, one step for one retirement.
    Statistics stats = oldStats;
    stats.TotalDishesSoldThisRun = 0;
    stats.TotalIncomeThisRun = 0;
    stats.TimePlayedThisRun = 0;
    stats.ResearchSpendingsThisRun = 0;
    stats.SecretsGainedThisRun = 0;
    stats.TotalStatsAllTime = old->Player->TotalStats();
    stats.WeeklyRetires = 2;
    stats.InstantWinTimer = 0;
    stats.ChallengerTimer = 0;
    stats.ChallengerDifficulty = 2;  // 25 challenger challenges completed
    stats.AutoProgressLog = "";
    // Only the magic of the unlocked fairy is credited, giving 3500 and 2600. The 77 of the locked
    // fairy must not be added.
    stats.TotalMagicGained = 1000 + 2500;
    stats.FairyMagicInTimer = 100 + 2500;
    stats.Pupils = 3;
    EXPECT_EQ(after[15], stats.Serialize());
    // Works out to 600 + 130 + 5000 = 5730: six stats at 100, Sense raised from 100 to 130, and
    // the experience. This pins the number itself, as the expected record above calls the same
    // method.
    EXPECT_EQ(old->Player->TotalStats(), CDouble(6 * 100 + 100 * 1.3 + 5000))
        << "the record is the cook's stats from its trainings, the museum's 30 percent on Sense included";

    EXPECT_EQ(after[18], "Newbie Cook") << "Rich Cook is not kept";
    EXPECT_EQ(after[23], "0&5&10") << "NewbieCook, FairyKing and PatientCook are kept";

    std::vector<std::shared_ptr<Theme>> themes = Theme::Initial();
    themes[4]->Research->NextAt = 60;
    EXPECT_EQ(after[21], Conv::ListToString(themes));

    std::vector<std::shared_ptr<Fairy>> fairies;
    // Restored from the text saved before retirement, since the live fairies are shared and
    // already changed. Fairy 1 gets no edits below, so it must keep its magic of 77 and level 3.
    for (const std::string& record : oldFairies)
        fairies.push_back(std::make_shared<Fairy>(record));
    fairies[0]->FeedCoolDown = 86400000;
    fairies[0]->Experience = 0;
    fairies[0]->Magic = 0;
    fairies[0]->Level = 1;
    fairies[0]->MascotInArea = 0;
    EXPECT_EQ(after[24], Conv::ListToString(fairies));
    EXPECT_EQ(run->Fairies[0]->MagicGrowth, CDouble(40)) << "growth stays";

    EXPECT_EQ(after[29], Conv::ListToString(Building::Initial()));

    // Not saved, and not carried either.
    EXPECT_TRUE(run->Challengers.empty());
    EXPECT_FALSE(run->CurrentChallenger);
    EXPECT_FALSE(run->Areas->AllAreas.empty());

    // Start-up part 1 ran with the new run; the screens are asked to follow it.
    EXPECT_FLOAT_EQ(App::InitPart2Timer, 0);
    EXPECT_EQ(UiMain::NextAction, Actions::Retire);
    EXPECT_TRUE(AreaResearch::init);
    EXPECT_EQ(AreaTrainings::CurrentArea, TrainingArea::Trainings);

    // The achievements are counted from the kept statistics at once, as start-up part 2, which rebuilds
    // what is derived, counts them again.
    EXPECT_EQ(run->Achievements.size(), Achievement::Initial().size());
    EXPECT_GT(run->ReachedAchievements, 0);
    // Part 2 is called directly, after moving the timer off the 0 that retirement left. Index 34
    // is the Achievements slot: counting a second time must give the same record, and the money
    // must still be 0.
    App::InitPart2Timer = 1.5f;
    App::InitPart2();
    EXPECT_EQ(RecordFields(run->Serialize())[34], after[34]);
    EXPECT_EQ(run->Money, CDouble(0));
}

TEST_F(AppRetireTest, TheMasterComesFromTheRetiringCookAlone) {
    // Base stats of 100 everywhere, two owned areas, 40 duels won and research levels whose ten highest
    // sum to 500, before and after an old master that gave big bonuses.
    auto veteran = [](double pupilBoost) {
        std::shared_ptr<GameState> state = Veteran();
        // Init runs again after the secrets are cleared, so that anything it derives from them is
        // worked out without them. It also has to come before the levels below are set.
        state->Statistic->SecretsGainedTotal = 0;
        state->Init();
        // Veteran() gave the recipes levels of 30 and 20, which would fill the places left among
        // the ten highest. With them at 0, the five themes at 100 are the whole sum: 5 * 100 =
        // 500.
        for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
            recipe->QualityResearch->Level = 0;
            recipe->SpeedResearch->Level = 0;
        }
        for (const std::shared_ptr<Theme>& theme : state->Themes)
            theme->Research->Level = 0;
        for (int i = 0; i < 5; ++i)
            state->Themes[static_cast<size_t>(i)]->Research->Level = 100;
        // Locks the fairy that Veteran() unlocked as well, so that only the one set up below can
        // contribute a boost.
        for (const std::shared_ptr<Fairy>& fairy : state->Fairies)
            fairy->IsUnlocked = false;
        if (pupilBoost > 0) {
            // Skill strength = log base 1.1 of the magic, less 60.
            Fairy& fairy = *state->Fairies[2];
            fairy.IsUnlocked = true;
            fairy.Skill2 = FairySkill::Pupil;
            // The inverse of the strength formula: for a boost of 20 the magic is 1.1 to the power
            // 80, and 80 - 60 gives 20 again.
            fairy.Magic = std::pow(1.1, pupilBoost + 60);
        }
        return state;
    };
    struct Case {
        const char* name;
        double pupilBoost;
        double f;  // the pupil factor times the area factor
    };
    // The area factor is 1.21, which is 1.1 * 1.1 with two areas owned. A pupil boost of 20
    // percent multiplies it by 1.2, so f is 1.452 in the second case.
    const Case cases[] = {{"no pupil creature", 0, 1.21}, {"a pupil creature of 20 percent", 20, 1.21 * 1.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> old = veteran(c.pupilBoost);
        // Both inputs are checked before retiring, because retirement clears the research levels
        // and the fairy's magic they are computed from.
        ASSERT_EQ(old->TotalResearchLevels(), CDouble(500));
        ASSERT_EQ(old->FairyBoost(FairySkill::Pupil), CDouble(c.pupilBoost));
        // The returned pointer is a temporary, but App::State still owns the run, so the reference
        // stays valid until the next retirement.
        const Master& master = *Retire(old)->Master;
        EXPECT_NE(&master, old->Master.get());
        // Each comes to 60.5 in the first case and 72.6 in the second. Sense gets no extra share
        // although the museum raises it in TotalStats, and Experience matches the others although
        // Veteran() sets it to 5000.
        for (const CDouble* stat : {&master.Speed, &master.Precision, &master.Sense, &master.Instinct,
                                    &master.Taste, &master.Intelligence, &master.Idea, &master.Experience}) {
            EXPECT_EQ(*stat, CDouble(c.f * 100 / 2));
        }
        // Fame follows the 40 duels won: 4840, or 5808 with the creature. Research below takes a
        // fifth of the 500 levels: 121, or 145.2.
        EXPECT_EQ(master.Fame, CDouble(c.f * 40 * 100));
        EXPECT_EQ(master.Research, CDouble(c.f * 500 / 5));
        EXPECT_EQ(master.AreaMulti, CDouble(1.21)) << "the creatures do not raise the area factor";
        EXPECT_EQ(master.Name, "");
    }

    // The pupil's-pupil challenge retires twice in a row: the second master is a fresh cook's.
    Retire(veteran(0));
    // The first retirement leaves a cook without stats, areas or research, so the second one
    // yields a default Master. Pupils still rises each time, from Veteran()'s 2 through 3 to 4.
    Master& second = *Retire(App::State)->Master;
    EXPECT_EQ(second.Serialize(), Master().Serialize());
    EXPECT_EQ(App::State->Statistic->Pupils, CDouble(4));
}

// CurrentTitle is stored as text and AvailableTitles as enum values, so retirement has to match
// the text to a kept title, and the wording can depend on the cook's sex. Text that matches no
// kept title falls back to "Newbie Cook".
TEST_F(AppRetireTest, TitlesOfTheAccountStayAndTheChosenOneWithThem) {
    struct Case {
        Gender sex;
        Title title;
        const char* current;  // as the title dialog showed it
        const char* afterwards;
    };
    const Case cases[] = {
        {Gender::Male, Title::FairyKing, "Fairy King", "Fairy King"},
        {Gender::Female, Title::FairyKing, "Fairy Queen", "Fairy Queen"},
        {Gender::Female, Title::GodOfFairies, "Goddess of Fairies", "Goddess of Fairies"},
        {Gender::Male, Title::GodOfFairies, "God of Fairies", "God of Fairies"},
        {Gender::Male, Title::DustChampion, "Dust Champion", "Dust Champion"},
        {Gender::Female, Title::PatientCook, "Patient Cook", "Patient Cook"},
        {Gender::Male, Title::GodOfFairies, "Goddess of Fairies", "Newbie Cook"},  // not his text
        {Gender::Female, Title::RichCook, "Rich Cook", "Newbie Cook"},
        {Gender::Male, Title::KillerCook, "Killer Cook", "Newbie Cook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        std::shared_ptr<GameState> old = Veteran(c.sex);
        // Replaces the fixture's titles so the expected list is known exactly. RestaurantOwner and
        // FairyLover surround the title under test and are dropped in each case, which also shows
        // that removal does not disturb the neighbours.
        old->AvailableTitles = {Title::NewbieCook, Title::RestaurantOwner, c.title, Title::FairyLover};
        old->CurrentTitle = c.current;
        std::shared_ptr<GameState> run = Retire(old);
        EXPECT_EQ(run->CurrentTitle, c.afterwards);
        EXPECT_EQ(run->Player->Sex, c.sex);
        std::vector<Title> kept = {Title::NewbieCook};
        if (c.title != Title::RichCook && c.title != Title::KillerCook) kept.push_back(c.title);
        EXPECT_EQ(run->AvailableTitles, kept);
    }
}

TEST_F(AppRetireTest, ChallengerDifficultyRestartsByTheChallengesCompleted) {
    // One step of difficulty for each ten challenges completed, rounded down: 19 gives 1, not 2. A
    // value just short of a ten already counts as reaching it, so 9.999 gives 1 while 9 gives 0.
    const struct {
        double completed;
        double difficulty;
    } cases[] = {{0, 0}, {9, 0}, {9.999, 1}, {10, 1}, {19, 1}, {20, 2}, {25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completed);
        // The fixture starts at difficulty 9, which none of the cases expects, so a value left
        // alone by retirement fails in each of them.
        std::shared_ptr<GameState> old = Veteran();
        old->Statistic->CompletedCCs = c.completed;
        EXPECT_EQ(Retire(old)->Statistic->ChallengerDifficulty, CDouble(c.difficulty));
    }
}

TEST_F(AppRetireTest, AMascotIsNoMascotAfterwardsAndMeditatesAtItsNextStep) {
    std::shared_ptr<GameState> old = Veteran();
    Fairy& fairy = *old->Fairies[0];
    fairy.IsMeditating = false;
    fairy.FeedCoolDown = 0;  // a hungry mascot
    // The link has two ends: the restaurant points to the fairy, and the fairy's MascotInArea, set
    // to 1 by Veteran(), names the first area, with 0 meaning none. Retirement has to undo both,
    // or the two would disagree.
    old->Areas->AllAreas[0]->Restaurant->FairyMascot = old->Fairies[0];
    std::shared_ptr<GameState> run = Retire(old);
    // An assertion that stops the test, because the checks below use the reference taken from the
    // old run and say something about the new one only if both hold the same object.
    ASSERT_EQ(run->Fairies[0].get(), &fairy);
    EXPECT_EQ(fairy.MascotInArea, 0);
    EXPECT_EQ(fairy.FeedCoolDown, fairy.TotalHungerTime);
    for (const std::shared_ptr<Area>& area : run->Areas->AllAreas)
        EXPECT_FALSE(area->Restaurant->FairyMascot);
    // Being released does not have to start the meditation by itself. The fairy's own next update
    // does, once it finds that it is no longer a mascot.
    fairy.UpdateDuration(50, nullptr);
    EXPECT_TRUE(fairy.IsMeditating);
}

}  // namespace
