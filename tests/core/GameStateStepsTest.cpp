// The short, middle and housekeeping steps of GameState, each sub-step on a running game.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "core/UpdateStats.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LateGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiMain.h"

namespace {

// A running game with two owned restaurants (four staff each), research, trainings, fairies and staff in
// training, without auto-progress and automatic challenger fights (the catch-up's tests have them); the
// random draws answer their lowest value unless a test scripts them.
class Steps : public testing::Test {
protected:
    // Each test starts from a fresh game with the default options. A test that needs another shape
    // calls Start again, which replaces the game built here.
    void SetUp() override { Start(Options()); }

    // Returned by value, so a test can change its own copy and hand that to Start without touching
    // the defaults.
    static LateGameOptions Options() {
        LateGameOptions options;
        options.ownedAreas = 2;
        options.staffPerRestaurant = 4;
        options.autoProgress = false;
        return options;
    }

    // NextAction and Refresh are static and outlive a game. They are reset here so that a test
    // reads what its own step asked of the screen and not what an earlier test left behind.
    void Start(const LateGameOptions& options) {
        state = LateGame(options);
        state->GameSettings->AutoFightChallenger = false;
        UiMain::NextAction = Actions::None;
        UiBase::Refresh = false;
    }

    // The game without its restaurants' income and costs, and without auto-progress: what a step gives
    // then comes from the sub-step a test looks at.
    void StartWithoutRestaurants() {
        LateGameOptions options = Options();
        // With no owned area nothing sells and no salary falls due, so differences in the income
        // counters can be compared directly with what one sub-step should pay.
        options.ownedAreas = 0;
        Start(options);
    }

    // Indexes the full area list without checking ownership. With the default options only 0 and 1
    // are owned restaurants.
    Area& Owned(size_t i) { return *state->Areas->AllAreas[i]; }

    ScopedGame game;
    LogCapture log;
    // Declared before scopedRandom, whose initializer reads it; members are built in the order of
    // their declaration. Keeping the pointer here lets a test script the draws and count them
    // while the game uses the same object.
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
    std::shared_ptr<GameState> state;
};

// --- short step ---

TEST_F(Steps, AStateWithoutTrainingsDoesNotRun) {
    // The step must stop before any sub-step. In a running game the 60000 ms would shorten the
    // daily countdown and bring in sales, so both values staying as they were shows that nothing
    // ran.
    state->PlayerTrainings.clear();
    const CDouble dailyPack = state->Upgrades->TimeLeftForDailyPack;
    const CDouble money = state->Money;
    state->UpdateShortDuration(60000, nullptr);
    EXPECT_EQ(state->Upgrades->TimeLeftForDailyPack.Value(), dailyPack.Value());
    EXPECT_EQ(state->Money.Value(), money.Value());
}

TEST_F(Steps, CountdownsRunDownAndTheWeeklyOneStartsAgain) {
    struct Case {
        double weeklyBefore;
        double ms;
        double weeklyAfter;
        bool rewardObtained;
    };
    // Seven days less one hour, 604800000 - 3600000 = 601200000 ms, is the full length the weekly
    // countdown restarts from.
    const double restart = 7.0 * 86400000 - 3600000;
    // 10000 - 5000 leaves 5000 and the reward flag stays. 5000 - 5000 is exactly 0 and that
    // already restarts the countdown. A whole day on 5000 goes far below 0, yet the restart is the
    // same full length: the surplus is not taken from the new week.
    for (const Case& c : std::vector<Case>{
             {10000, 5000, 5000, true}, {5000, 5000, restart, false}, {5000, 86400000, restart, false}}) {
        state->Upgrades->TimeLeftForDailyPack = 1000;
        state->Upgrades->TimeLeftForWeekly = c.weeklyBefore;
        // Set to true before each step so that the restart has something to clear; in the first
        // case, without a restart, it must survive.
        state->Upgrades->WeeklyRewardObtained = true;
        state->UpdateShortDuration(c.ms, nullptr);
        EXPECT_EQ(state->Upgrades->TimeLeftForDailyPack.Value(), 1000 - c.ms)
            << "the daily pack goes below 0";
        EXPECT_EQ(state->Upgrades->TimeLeftForWeekly.Value(), c.weeklyAfter) << c.weeklyBefore;
        EXPECT_EQ(state->Upgrades->WeeklyRewardObtained, c.rewardObtained) << c.weeklyBefore;
    }
}

TEST_F(Steps, WorkPaysWholeCyclesOfTheShownAreasOwnerAndDropsTheRest) {
    StartWithoutRestaurants();
    // A work cycle pays a third of the owner's salary times the income multiplier. A multiplier of
    // 3 makes the pay one full salary a cycle, and a step that ignored it would pay a third of
    // that.
    App::IncomeMulti = 3;
    struct Case {
        double progress;
        double ms;
        double preparation;
        int cycles;
        double progressAfter;
        double preparationAfter;
    };
    // 45000 ms hold two cycles of 20000 and the last 5000 are dropped. 19000 gathered plus 5000 is
    // 24000, one cycle with 4000 dropped. 600000 ms are 30 cycles: preparation stops at 100
    // instead of 120, but all 30 are paid.
    for (const Case& c : std::vector<Case>{{0, 45000, 0, 2, 0, 2},
                                           {0, 20000, 0, 0, 20000, 0},  // the cycle must be passed
                                           {0, 20001, 0, 1, 0, 1},
                                           {19000, 5000, 0, 1, 0, 1},
                                           {0, 600000, 90, 30, 0, 100}}) {
        // The pay is the owner's of the area the map shows, not of the next opponent.
        const std::shared_ptr<Area> shown = state->Areas->AllAreas[3];
        state->Areas->SetArea(shown);
        // The game is carried from case to case, so the previous case's work is ended before new
        // work starts on the shown area.
        state->StopExploreOrWork();
        state->Work();
        // The cycle counts in the table hold only for this length, so the test stops here if the
        // cycle differs.
        ASSERT_EQ(state->TotalWorkTimer.Value(), 20000);
        state->WorkProgress = c.progress;
        state->Player->Preparation = c.preparation;
        // Both counters keep growing over the cases, so the pay is checked as the difference from
        // here.
        const CDouble earned = state->MoneySinceRetirement;
        const CDouble income = state->Statistic->TotalIncome;
        std::string report;

        state->UpdateShortDuration(c.ms, &report);

        const CDouble pay = shown->Owner->Salary() * CDouble(3) / CDouble(3) * CDouble(c.cycles);
        EXPECT_DOUBLE_EQ((state->MoneySinceRetirement - earned).Value(), pay.Value()) << c.ms;
        EXPECT_DOUBLE_EQ((state->Statistic->TotalIncome - income).Value(), pay.Value()) << c.ms;
        EXPECT_EQ(state->WorkProgress.Value(), c.progressAfter) << c.ms;
        EXPECT_EQ(state->Player->Preparation.Value(), c.preparationAfter) << c.ms;
        const std::string line = "You worked a total salary of " + pay.DollarText() + "\n";
        // The work line must open the report, hence position 0. Without a whole cycle the report
        // must not begin with it.
        EXPECT_EQ(report.find(line) == 0, c.cycles > 0) << report;
    }
}

TEST_F(Steps, ExplorationGivesTwoPreparationPerCycleAndEndsAtFullPreparation) {
    LateGameOptions options = Options();
    options.ownedAreas = 1;
    Start(options);
    state->Tutorial->AllGoalsReached = true;  // else every research tick asks the main screen to rebuild
    struct Case {
        double preparation;
        double cycles;  // of the step, in cycle lengths
        double preparationAfter;
        bool ends;
    };
    // Preparation rises by two for each whole cycle. 97 with 1.01 cycles gives 99 and exploring
    // goes on; 98 gives exactly 100 and ends it. 3.5 cycles hold three whole ones, so 97 + 6 = 103
    // is cut to 100.
    for (const Case& c : std::vector<Case>{{90, 0.5, 90, false},
                                           {90, 1, 90, false},  // a cycle exactly is not passed yet
                                           {97, 1.01, 99, false},
                                           {98, 1.01, 100, true},
                                           {97, 3.5, 100, true}}) {
        // An exploration that ends puts the player back into the staff of the last owned
        // restaurant. Without this removal the next case would start with the player already
        // there, and the staff check of a case that does not end would fail.
        state->Areas->RemovePlayerFromStaff();
        state->StopExploreOrWork();
        state->Explore();
        state->ExploreProgress = 0;
        // Taken as a copy once exploring has started, so the step length and the expected progress
        // below use the same cycle length whatever the step does to the field.
        const CDouble cycle = state->TotalExploreTimer;
        state->Player->Preparation = c.preparation;
        // Cleared after the calls above, so that the checks below see only what the step itself
        // requested.
        UiBase::Refresh = false;
        UiMain::NextAction = Actions::None;

        state->UpdateShortDuration(cycle * CDouble(c.cycles), nullptr);

        EXPECT_EQ(state->Player->Preparation.Value(), c.preparationAfter) << c.preparation << " " << c.cycles;
        EXPECT_EQ(state->IsExploringInNewArea(), !c.ends);
        // At exactly one cycle the progress stays at the full length because the cycle is not yet
        // passed. Beyond one cycle the rest is dropped and the progress is 0.
        EXPECT_EQ(state->ExploreProgress.Value(), c.cycles > 1 ? 0 : (cycle * CDouble(c.cycles)).Value());
        EXPECT_EQ(state->Areas->LastOwnedArea()->Restaurant->Staff->IsPlayerInStaff(), c.ends);
        EXPECT_EQ(UiBase::Refresh, c.ends);
        EXPECT_EQ(UiMain::NextAction, c.ends ? Actions::Init : Actions::None);
    }
}

// Every cycle of the steps settles the whole periods a step holds and drops the rest of the last one, so
// that the next period starts from nothing: a sale, work, exploring, a staff cook's and a waiter's
// training, a fairy's meditation and a research level. Each case gives what its periods gained and the
// time left toward the next one.
TEST_F(Steps, EveryCycleDropsTheRestOfItsLastPeriod) {
    StartWithoutRestaurants();
    // Research costs money while it runs, and there are no restaurants here whose sales could pay
    // for it.
    state->Money = 1e9;
    // The unit of the gain depends on the case: dishes, preparation, stat points, meditation
    // cycles or levels. The time left is 0 in all of them, since every step goes past at least one
    // period.
    struct Result {
        double gained;
        double left;
    };
    // A dish of `period` ms a sale, ticked `ticks` times by `ms`: the dishes sold, the time gathered.
    auto sell = [&](double period, double ms, int ticks) {
        // Area and dish are built by hand and are not part of the game's lists, so the sales come
        // only from the ticks given here and from the period the case names.
        auto area = std::make_shared<Area>();
        area->Restaurant = std::make_shared<Restaurant>();
        auto dish = std::make_shared<Recipe>();
        dish->IsSelling = true;
        dish->SellPrice = 10;
        dish->TotalSellTimeMs = period;
        double sold = 0;
        // Carrying the rest over would show in the total: 200 ticks of 50 ms are 10000 ms, which
        // would sell 196 dishes at 51 ms. Dropping it costs 49 ms with every sale, since two ticks
        // gather 100, and leaves 100 dishes.
        for (int tick = 0; tick < ticks; ++tick)
            sold += dish->UpdateDuration(ms, *area, *state).Count.Value();
        return Result{sold, dish->CurrentSellTime.Value()};
    };
    // A cycle of 20000 ms, a short step of `ms`: the preparation gained, the progress left.
    auto work = [&](bool explore, double ms) {
        state->StopExploreOrWork();
        state->Player->Preparation = 0;
        // References to the game's own fields, so the values set below are those the step works
        // on, and progress shows the new value after it. The cycle length is set directly, without
        // calling Work or Explore.
        CDouble& total = explore ? state->TotalExploreTimer : state->TotalWorkTimer;
        CDouble& progress = explore ? state->ExploreProgress : state->WorkProgress;
        total = 20000;
        progress = 0;
        state->UpdateShortDuration(ms, nullptr);
        // Both values are read before the activity is stopped below, so they are what the step
        // left and not what stopping may change.
        const Result result{state->Player->Preparation.Value(), progress.Value()};
        state->StopExploreOrWork();
        return result;
    };
    // The table holds functions and not results: each case runs inside the loop below, under its
    // own trace name and after the cases before it.
    const struct {
        const char* name;
        std::function<Result()> run;
        Result want;
    } cases[] = {
        {"a tick of 1500 ms at 400 ms a sale", [&] { return sell(400, 1500, 1); }, {3, 0}},
        // Every second tick sells one: the first reaches 51 ms only with the second.
        {"200 ticks of 50 ms at 51 ms a sale", [&] { return sell(51, 50, 200); }, {100, 0}},
        {"45000 ms of work at a 20000 ms cycle", [&] { return work(false, 45000); }, {2, 0}},
        {"45000 ms of exploring at a 20000 ms cycle", [&] { return work(true, 45000); }, {4, 0}},
        {"a staff cook's cycle and a half",
         [&] {
             // Seven stats of 10 make 70 points, so a cycle takes 70 x 1500 = 105000 ms. The step
             // of 157500 ms holds one cycle, worth one point, and drops 52500 ms.
             Cook cook;
             for (CDouble* stat : {&cook.Speed, &cook.Precision, &cook.Sense, &cook.Instinct, &cook.Taste,
                                   &cook.Intelligence, &cook.Idea})
                 *stat = 10;
             cook.IsTraining = true;
             cook.SpeedMulti = 1;
             cook.UpdateDuration(1.5 * 70 * 1500, nullptr);  // cycles of 70 x 1500 ms
             return Result{cook.TotalStats().Value() - 70, cook.CurrentTrainingTime.Value()};
         },
         {1, 0}},
        {"a waiter's cycle and a half",
         [&] {
             // 30 + 7 + 5 = 42 points make a cycle of 42 x 1500 = 63000 ms. The step of 94500 ms
             // holds one whole cycle, which raises the waiter by two points here, where the cook's
             // cycle gives one.
             Waiter waiter;
             waiter.Speed = 30;
             waiter.Intelligence = 7;
             waiter.Charisma = 5;
             waiter.IsTraining = true;
             waiter.SpeedMulti = 1;
             waiter.TimeNeededLv1 = 1500;
             random->ints = {70};                          // the strongest stat gains
             waiter.UpdateDuration(1.5 * 63000, nullptr);  // cycles of 42 x 1500 ms
             return Result{waiter.TotalBaseStats().Value() - 42, waiter.CurrentTrainingTime.Value()};
         },
         {2, 0}},
        {"a fairy's 15000 ms at 2000 ms a cycle",
         [&] {
             Fairy fairy;
             fairy.IsUnlocked = true;
             fairy.IsMeditating = true;
             fairy.FeedCoolDown = fairy.TotalHungerTime;
             fairy.MagicGrowth = 1;
             fairy.UpdateDuration(15000, nullptr);
             // Magic divided by what one cycle gives is the number of cycles: 15000 ms hold 7 of
             // 2000 and 1000 ms are dropped. The boost of the game's fairies counts in percent, so
             // it has to be in the divisor as well.
             const double perCycle = (fairy.TotalMagicGrowth() *
                                      (CDouble(100) + state->FairyBoost(FairySkill::Magic)) / CDouble(100))
                                         .Value();
             return Result{fairy.Magic.Value() / perCycle, fairy.CurrentMeditationTime.Value()};
         },
         {7, 0}},
        {"a research level and a fifth",
         [&] {
             Research research;
             // Set before Init, so that the level time read below belongs to level 60. The level
             // lies above 50, below which research needs only a quarter of a level's time in live
             // play.
             research.Level = 60;
             research.Init(*state, 100, 25000, 1);
             research.IsActive = true;
             // The time is divided by the speed because research advances by time multiplied by
             // speed. What arrives is 1.2 level times: one level is gained and the fifth is
             // dropped.
             research.UpdateProgress(research.TotalTimeMs * CDouble(1.2) / research.SpeedMulti, *state,
                                     nullptr, "Research");
             return Result{research.Level.Value() - 60, research.CurrentTime.Value()};
         },
         {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = c.run();
        EXPECT_NEAR(result.gained, c.want.gained, 1e-9);
        // Compared exactly, unlike the gain: the rest has to be set to 0, and a small remainder
        // from rounding would count as a failure. The gain gets a tolerance because the fairy's is
        // a quotient.
        EXPECT_EQ(result.left, c.want.left);
    }
}

// A live step trains every training active at its start with the whole step, and keeps only the first
// of them active. Idle mode changes nothing in how a step trains, whatever the auto-move setting and the
// advanced training options.
TEST_F(Steps, LiveTrainingTrainsTheActiveOnesAndKeepsTheFirst) {
    for (bool idle : {false, true}) {
        for (TrainingAutoMove autoMove : {TrainingAutoMove::Off, TrainingAutoMove::One}) {
            SCOPED_TRACE(std::string(idle ? "idle mode, " : "") + ToString(autoMove));
            state->GameSettings->AutoMove = autoMove;
            state->GameSettings->AdvTrainingOptions = false;
            auto& trainings = state->PlayerTrainings;
            for (const auto& training : trainings) {
                training->IsActive = false;
                training->CurrentTime = 0;
            }
            // Two trainings run at once on purpose, neither of them first in the list, to tell the
            // one that stays active from the one that is stopped after it has trained.
            trainings[1]->IsActive = true;
            trainings[4]->IsActive = true;
            std::vector<CDouble> levels;
            for (const auto& training : trainings)
                levels.push_back(training->BaseLevel);
            // Read before the step, so that the expected time rests on the speed in force at its
            // start.
            const CDouble speed = trainings[1]->SpeedMulti;
            UpdateStats::IsAfkMode = idle;

            state->UpdateShortDuration(50, nullptr);
            // The flag is static, so it is put back right after the step, before the checks and
            // before the next round.
            UpdateStats::IsAfkMode = false;

            EXPECT_EQ(trainings[1]->CurrentTime, speed * CDouble(50));
            EXPECT_GT(trainings[4]->CurrentTime.Value(), 0) << "every active training trains in the pass";
            EXPECT_EQ(trainings[0]->CurrentTime.Value(), 0);
            // 50 ms is far from a level: the second active training trains, stops, and keeps its level
            // like all the others.
            for (size_t i = 0; i < trainings.size(); ++i) {
                EXPECT_EQ(trainings[i]->IsActive, i == 1) << i;
                EXPECT_EQ(trainings[i]->BaseLevel, levels[i]) << i;
            }
        }
    }
}

// The catch-up with an auto-move setting gives each training an equal share of the time, whatever its
// level, and each settles its share by its own level times. Then, when the first one rose by more than
// 5 levels and the levels lie within 5 % of their sum, each takes floor(sum / 7) and those not running
// start their level from nothing, unless that would take one below the level it had before.
TEST_F(Steps, TheCatchUpSharesTheTimeAmongTheTrainingsAndEvensOutCloseLevels) {
    const double kHour = 3600000;
    const std::vector<double> sixtyApart = {0, 10, 20, 30, 40, 50, 60};
    const std::vector<double> none = {0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        TrainingAutoMove autoMove;
        double ms;
        std::vector<double> levels;
        std::vector<double> bought;  // by each training's share
        double evenedTo;             // 0: not evened out
    };
    // In the first case the levels end between 24 and 66 with a sum of 294. Their spread of 42 is
    // far more than 5 % of that, about 14.7, so they are not evened out. Seven hours give each
    // training a share of one hour.
    const Case cases[] = {
        // A seventh of the hour buys level 0 24 levels, level 60 6.
        {"an hour from levels 0 to 60",
         TrainingAutoMove::One,
         kHour,
         sixtyApart,
         {24, 17, 12, 10, 8, 7, 6},
         0},
        {"whatever the setting", TrainingAutoMove::Ten, kHour, sixtyApart, {24, 17, 12, 10, 8, 7, 6}, 0},
        // 120 x 6 and 122: floor(842 / 7) = 120.
        {"close levels are evened out",
         TrainingAutoMove::One,
         7 * kHour,
         {100, 100, 100, 100, 100, 100, 102},
         {20, 20, 20, 20, 20, 20, 20},
         120},
        // 120 x 6 and 142 lie close, but floor(862 / 7) = 123 would take Idea below its 125.
        {"but none below the level it had",
         TrainingAutoMove::One,
         7 * kHour,
         {100, 100, 100, 100, 100, 100, 125},
         {20, 20, 20, 20, 20, 20, 17},
         0},
        {"a time that is not a number trains nothing", TrainingAutoMove::One, std::nan(""), sixtyApart, none,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No fairies, master, upgrades or achievements: every training trains at speed 1.
        LateGameOptions options = Options();
        options.ownedAreas = 0;
        options.fairies = false;
        Start(options);
        state->AchievementMulti = 1;
        auto& trainings = state->PlayerTrainings;
        for (size_t i = 0; i < trainings.size(); ++i) {
            trainings[i]->BaseLevel = c.levels[i];
            trainings[i]->CurrentTime = 0;
            // One training is active, yet all seven get a share of the time. The count of active
            // trainings after the step must still be one.
            trainings[i]->IsActive = i == 0;
        }
        state->GameSettings->AutoMove = c.autoMove;
        std::string report;

        state->UpdateShortDuration(c.ms, &report);

        // The bought levels in the table hold for speed 1 only, so any other speed ends the test
        // here and not in seven misleading level errors.
        ASSERT_EQ(trainings.front()->SpeedMulti, CDouble(1));
        int active = 0;
        for (size_t i = 0; i < trainings.size(); ++i) {
            const Training& training = *trainings[i];
            const double want = c.evenedTo > 0 ? c.evenedTo : c.levels[i] + c.bought[i];
            EXPECT_EQ(training.BaseLevel.Value(), want) << training.Name;
            active += training.IsActive ? 1 : 0;
            // Only an evening-out clears the time gathered toward the next level, and only for
            // trainings that are not running. Otherwise each may keep a part of a level.
            if (c.evenedTo > 0 && !training.IsActive) {
                EXPECT_EQ(training.CurrentTime.Value(), 0) << training.Name;
            }
            // The report names the levels each share bought, before any evening-out.
            const std::string line =
                training.Name + " was increased by " + CDouble(c.bought[i]).GuiText() + " levels.\n";
            // In the fourth case the last training must be reported with the 17 levels its share
            // bought. A training that bought none gets no line, as in the case whose time is not a
            // number.
            EXPECT_EQ(report.find(line) != std::string::npos, c.bought[i] > 0) << report;
        }
        EXPECT_EQ(active, 1);
    }
}

TEST_F(Steps, AStaffTrainingEndingAtItsCapRebuildsTheState) {
    Area& area = Owned(0);
    // A shared pointer of its own, so the cook can still be compared after the state has rebuilt
    // its lists.
    std::shared_ptr<Cook> trainee = area.Restaurant->Staff->Cooks.front();
    ASSERT_TRUE(trainee->IsTraining);
    // The cap lies just above the present salary, so the raise that comes with the next point ends
    // the training.
    area.SalaryCap = trainee->Salary() + CDouble(0.1);
    // Gathers the members in training, so that the trainee is known to be in the list before the
    // step; otherwise its absence afterwards would prove nothing.
    state->Init();
    ASSERT_EQ(state->Staff->CooksInTraining.front(), trainee);
    trainee->UpdateSpeedMulti();

    // One cycle, total points x 1500 ms divided by the speed, and 1 ms more, because a cycle must
    // be passed to count. The speed is refreshed just above so that this length is right.
    state->UpdateShortDuration(trainee->TotalStats() * CDouble(1500) / trainee->SpeedMulti + CDouble(1),
                               nullptr);

    EXPECT_FALSE(trainee->IsTraining);
    for (const std::shared_ptr<Cook>& cook : state->Staff->CooksInTraining)
        EXPECT_NE(cook, trainee) << "the rebuild gathers the members in training anew";
}

TEST_F(Steps, ResearchIsPaidFromTheSalesOfTheSameStep) {
    Recipe& researched = *state->RecipesForResearch.front();
    ASSERT_TRUE(researched.QualityResearch->IsActive);
    for (const std::shared_ptr<Theme>& theme : state->Themes)
        theme->Research->IsActive = false;
    // With nothing in hand, only the sales of this very step can pay. If research were settled
    // before the sales, it would find no money.
    state->Money = 0;

    state->UpdateShortDuration(60000, nullptr);

    EXPECT_TRUE(researched.QualityResearch->IsActive) << "the research found the money of the sales";
    EXPECT_GT(state->Statistic->ResearchSpendingsThisRun.Value(), 0);
    EXPECT_GT(state->Money.Value(), 0);
}

// --- middle step ---

TEST_F(Steps, TheMiddleStepAdvancesThePlayTimers) {
    Statistics& stats = *state->Statistic;
    // Five different start values, so that a timer advanced in place of another shows up in the
    // checks.
    stats.TimePlayed = 1;
    stats.TimePlayedThisRun = 2;
    stats.InstantWinTimer = 3;
    stats.ChallengerTimer = 4;
    stats.ChallengeTimer = 5;
    state->UpdateMiddleDuration(500, nullptr);
    EXPECT_EQ(stats.TimePlayed.Value(), 501);
    EXPECT_EQ(stats.TimePlayedThisRun.Value(), 502);
    EXPECT_EQ(stats.InstantWinTimer.Value(), 503);
    EXPECT_EQ(stats.ChallengerTimer.Value(), 504);
    EXPECT_EQ(stats.ChallengeTimer.Value(), 505);
}

// Auto-progress and the challenger fights see the timers this step has advanced; the challenger fights
// come after the salaries, and so does their report line.
TEST_F(Steps, TheMiddleStepRunsAutoProgressAfterItsTimersAndTheChallengersAfterTheSalaries) {
    Statistics& stats = *state->Statistic;
    state->GameSettings->AutoAction = AutoProgressAction::Fighting;
    // Each timer falls due only through this step's 500 ms: 119500 becomes 120000, the challenger
    // timer passes the hour by 250 ms and the salary timer reaches 60000. A sub-step that ran
    // before its timer was advanced would do nothing.
    stats.AutoProgressTimer = 119500;
    state->GameSettings->AutoFightChallenger = true;
    stats.ChallengerTimer = 3600000 - 250;
    state->SaleryTimer = 59500;
    // A duel either adds an owned area or counts as a loss, so this sum rises by one however the
    // fight ends.
    const size_t duels = state->AreasOwned().size() + static_cast<size_t>(stats.TotalLosses.Value());
    std::string report;

    state->UpdateMiddleDuration(500, &report);

    EXPECT_EQ(state->AreasOwned().size() + static_cast<size_t>(stats.TotalLosses.Value()), duels + 1)
        << "the fight's duel was fought";
    EXPECT_NE(state->GameSettings->AutoAction, AutoProgressAction::Fighting) << stats.AutoProgressLog;
    EXPECT_EQ(stats.ChallengerWins.Value(), 1);
    // The 250 ms beyond the hour are dropped; the timer starts again from 0.
    EXPECT_EQ(stats.ChallengerTimer.Value(), 0);
    const size_t salaries = report.find("You paid a total salary of ");
    const size_t challengers = report.find("\nYou were able to beat 1 challengers");
    ASSERT_NE(salaries, std::string::npos) << report;
    ASSERT_NE(challengers, std::string::npos) << report;
    EXPECT_LT(salaries, challengers);
}

TEST_F(Steps, TheMiddleStepCopiesTheTrainingsIntoThePlayer) {
    // The training at index 2 is the source of the player's Sense. The player holds a copy of the
    // level, which stays out of date until a middle step runs.
    state->PlayerTrainings[2]->BaseLevel = 777;
    state->UpdateMiddleDuration(500, nullptr);
    EXPECT_EQ(state->Player->BaseSense.Value(), 777);
}

TEST_F(Steps, SalariesAreChargedForTheFractionalMinutesGathered) {
    struct Case {
        double timer;
        double ms;
        double minutes;
        double timerAfter;
    };
    // 59999 ms stay in the timer uncharged, and 1 ms more makes exactly one minute, which is
    // already charged. From there on fractions count: 90000 ms cost 1.5 minutes, and 30000 +
    // 1209600000 ms cost 20160.5. A charge sets the timer to 0, as no rest is left over.
    for (const Case& c : std::vector<Case>{
             {0, 59999, 0, 59999}, {59999, 1, 1, 0}, {0, 90000, 1.5, 0}, {30000, 1209600000, 20160.5, 0}}) {
        state->SaleryTimer = c.timer;
        // Charged at the salaries before the step: the experience of the minutes comes after.
        std::vector<double> staffCost;
        std::vector<double> maintenanceCost;
        std::vector<double> salary;
        std::vector<double> upkeep;
        double salaries = 0;
        double maintenance = 0;
        for (size_t i = 0; i < 2; ++i) {
            Restaurant& restaurant = *Owned(i).Restaurant;
            staffCost.push_back(restaurant.CostStaff.Value());
            maintenanceCost.push_back(restaurant.CostMaintenance.Value());
            // Worked out before the step, since the experience gained in it raises the salaries.
            salary.push_back((restaurant.StaffSalary() * CDouble(c.minutes)).Value());
            upkeep.push_back((restaurant.Maintenance() * CDouble(c.minutes)).Value());
            salaries += salary.back();
            maintenance += upkeep.back();
        }
        const double money = state->Money.Value();
        std::string report;

        state->UpdateMiddleDuration(c.ms, &report);

        EXPECT_EQ(state->SaleryTimer.Value(), c.timerAfter) << c.ms;
        for (size_t i = 0; i < 2; ++i) {
            Restaurant& restaurant = *Owned(i).Restaurant;
            EXPECT_DOUBLE_EQ(restaurant.CostStaff.Value() - staffCost[i], salary[i]) << c.ms;
            EXPECT_DOUBLE_EQ(restaurant.CostMaintenance.Value() - maintenanceCost[i], upkeep[i]) << c.ms;
        }
        // The tolerance is relative because the charge is the difference of two balances, and
        // subtracting large balances loses digits.
        EXPECT_NEAR(money - state->Money.Value(), salaries + maintenance, 1e-6 * (salaries + maintenance));
        const std::string line = "You paid a total salary of " + CDouble(salaries).DollarText() +
                                 ", a total maintenance fee of " + CDouble(maintenance).DollarText() + ".\n";
        EXPECT_EQ(report.find(line) != std::string::npos, c.minutes > 0) << report;
    }
}

TEST_F(Steps, SalariesMayTakeTheMoneyBelowZero) {
    state->Money = 1;
    // The minute is already full, so the step charges at once. The charge is not limited to the
    // money at hand: a balance of 1 turns into a debt.
    state->SaleryTimer = 60000;
    state->UpdateMiddleDuration(500, nullptr);
    EXPECT_LT(state->Money.Value(), 0);
}

TEST_F(Steps, ThePlayerCookingInARestaurantMayFindASecretWithEachSalaryPayment) {
    struct Case {
        double upgrade;
        int32_t roll;
        bool found;
    };
    // (h - 1) chances in 1000, h = 10 x the upgrade's whole part, at most 100.
    for (const Case& c : std::vector<Case>{{1, 990, false},
                                           {1, 991, true},
                                           {1.9, 990, false},
                                           {3, 970, false},
                                           {3, 971, true},
                                           {25, 900, false},
                                           {25, 901, true}}) {
        state->Upgrades->SecretForRecipes = c.upgrade;
        state->SaleryTimer = 60000;
        random->ints = {c.roll};
        // Calls are recorded across the cases, so the list is emptied for the count of one to mean
        // this step alone.
        random->intCalls.clear();
        const double thisRun = state->Statistic->SecretsGainedThisRun.Value();
        const double total = state->Statistic->SecretsGainedTotal.Value();

        state->UpdateMiddleDuration(500, nullptr);

        ASSERT_EQ(random->intCalls.size(), 1u) << "one roll: the player cooks in one restaurant";
        EXPECT_EQ(random->intCalls.front(), std::make_pair(0, 1000));
        EXPECT_EQ(state->Statistic->SecretsGainedThisRun.Value() - thisRun, c.found ? 1 : 0) << c.roll;
        EXPECT_EQ(state->Statistic->SecretsGainedTotal.Value() - total, c.found ? 1 : 0) << c.roll;
    }
}

TEST_F(Steps, ClosedRestaurantsOpenAgainOnceTheirCountdownIsBelowZero) {
    // The countdown of 1000 ends at 1, 0 and -1. At 0 the restaurants are still closed: it has to
    // fall below zero.
    for (double ms : {999.0, 1000.0, 1001.0}) {
        const bool opens = ms > 1000;
        state->AllRestaurantsClosed = true;
        state->RestaurantCloseTimer = 1000;
        for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
            area->Restaurant->IsClosed = true;
            // Everyone is put into training, so that it shows whom the opening sends back to work.
            for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks)
                cook->IsTraining = true;
            for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
                waiter->IsTraining = true;
        }

        state->UpdateMiddleDuration(ms, nullptr);

        EXPECT_EQ(state->AllRestaurantsClosed, !opens) << ms;
        EXPECT_EQ(state->RestaurantCloseTimer.Value(), 1000 - ms);
        for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
            EXPECT_EQ(area->Restaurant->IsClosed, !opens) << "owned or not: " << area->Name;
            // When the restaurants open, the hired cooks and the waiters leave training, but a
            // cook who is the player keeps the flag as it was.
            for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks)
                EXPECT_EQ(cook->IsTraining, !opens || cook->IsPlayer) << cook->Name();
            for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
                EXPECT_EQ(waiter->IsTraining, !opens);
        }
    }
}

// --- housekeeping step ---

class Poison : public Steps {
protected:
    void SetUp() override {
        // The base setup comes first because the restaurant is taken from the game it builds.
        Steps::SetUp();
        restaurant = Owned(0).Restaurant;
        ASSERT_GE(restaurant->Menu.size(), 2u);
        // One Mandragora goes into each of two dishes, so a single strike is felt twice.
        for (size_t i = 0; i < 2; ++i) {
            auto mandragora = std::make_shared<Ingredient>(Ingredients::Mandragora, 1.0);
            restaurant->Menu[i]->Ingredients->push_back(mandragora);
        }
        restaurant->Happiness = 400;
        UiMain::InfoDialogs.clear();
    }

    // Only the first restaurant is struck; every other roll misses.
    void Strike(int32_t roll) { random->ints = {roll, 0}; }

    std::shared_ptr<Restaurant> restaurant;
};

TEST_F(Poison, EachMandragoraOfAStruckRestaurantHalvesTheMoneyAndTheHappiness) {
    state->Money = 1000;
    // 96 is the lowest roll that strikes; the next test shows that 95 misses. The 0 after it lets
    // the second restaurant go free.
    Strike(96);
    state->Update30Sec();

    // Two halvings in a row: 1000 to 500 to 250, and the happiness from 400 to 200 to 100.
    EXPECT_DOUBLE_EQ(state->Money.Value(), 250);
    EXPECT_DOUBLE_EQ(restaurant->Happiness.Value(), 100);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "People die!");
    // Both ingredients share one dialog. It names the second dish and gives the amounts of the
    // last halving, 100 happiness (200 to 100) and $ 250 (500 to 250), not the totals lost.
    EXPECT_EQ(UiMain::InfoDialogs.front().Text,
              "If they are killed.\n\nYour dish " + restaurant->Menu[1]->Name +
                  " killed someone in your restaurant in " + Owned(0).Name +
                  "!\nThe happiness went down by 100 and you had to pay a fee of $ 250!");
}

TEST_F(Poison, NothingHappensOnAMissedRollOrInHell) {
    state->Money = 1000;
    Strike(95);
    state->Update30Sec();
    EXPECT_EQ(state->Money.Value(), 1000);

    // The exemption goes by the area's name. The roll of 99 would strike anywhere else, so only
    // the name keeps money and happiness unchanged.
    Owned(0).Name = "Hell";
    Strike(99);
    state->Update30Sec();
    EXPECT_EQ(state->Money.Value(), 1000);
    EXPECT_EQ(restaurant->Happiness.Value(), 400);
    EXPECT_TRUE(UiMain::InfoDialogs.empty());
}

TEST_F(Poison, TheFeeNeverAddsMoney) {
    // Taking half of -1000 would mean subtracting -500, which raises the balance. The fee is
    // therefore 0 for a debt as for an empty purse, while the happiness is still halved twice.
    for (double money : {-1000.0, 0.0}) {
        state->Money = money;
        restaurant->Happiness = 400;
        UiMain::InfoDialogs.clear();
        Strike(96);
        state->Update30Sec();

        EXPECT_EQ(state->Money.Value(), money) << "half of a debt is no fee to take";
        EXPECT_DOUBLE_EQ(restaurant->Happiness.Value(), 100);
        ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
        EXPECT_NE(UiMain::InfoDialogs.front().Text.find("you had to pay a fee of $ 0!"), std::string::npos);
    }
}

TEST_F(Steps, TheHousekeepingStepStopsTheResearchesBeyondTheLimitFirstInListOrder) {
    struct Case {
        double limit;
        bool themeRuns;
        std::vector<bool> running;  // the three recipes' quality researches after the step
        bool themeAfter;
    };
    // A running theme research counts toward the limit but is not stopped. With a limit of 1 it
    // leaves no room for the three recipes; with a limit of 2 there is room for one, the last in
    // the list, since stopping starts at the front. Three under a limit of 3 all go on.
    for (const Case& c : std::vector<Case>{{1, false, {false, false, true}, false},
                                           {1, true, {false, false, false}, true},
                                           {3, false, {true, true, true}, false},
                                           {2, true, {false, false, true}, true}}) {
        // All researches are switched off first, so that exactly those chosen below count against
        // the limit.
        for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
            recipe->QualityResearch->IsActive = false;
            recipe->SpeedResearch->IsActive = false;
        }
        for (const std::shared_ptr<Theme>& theme : state->Themes)
            theme->Research->IsActive = false;
        for (size_t i = 0; i < 3; ++i)
            state->Recipes[i]->QualityResearch->IsActive = true;
        state->Themes.back()->Research->IsActive = c.themeRuns;
        state->Upgrades->MaxConcurrentResearches = c.limit;

        state->Update30Sec();

        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(state->Recipes[i]->QualityResearch->IsActive, c.running[i]) << c.limit << " " << i;
        EXPECT_EQ(state->Themes.back()->Research->IsActive, c.themeAfter) << c.limit;
    }
}

TEST_F(Steps, TheHousekeepingStepRepricesTheMenuCopiesOfARunningResearch) {
    Area& area = Owned(0);
    std::shared_ptr<Recipe> entry = area.Restaurant->Menu.front();
    std::shared_ptr<Recipe> master;
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
        if (recipe->Id() == entry->Id()) master = recipe;
    }
    // The menu entry is a different object from the recipe in the game's list, and the Id links
    // the two. Without a match there would be nothing to compare.
    ASSERT_TRUE(master);
    // A copy with research objects of its own: the housekeeping step brings its levels up to the
    // master's (menu copies of a loaded game share the master's objects).
    entry->QualityResearch = std::make_shared<Research>();
    entry->SpeedResearch = std::make_shared<Research>();
    // Levels are brought over only for a recipe with a research running, so the master's must be
    // active. The limit of 10 below keeps the same step from stopping it.
    master->QualityResearch->IsActive = true;
    master->QualityResearch->Level = 500;
    master->SpeedResearch->Level = 40;
    state->Upgrades->MaxConcurrentResearches = 10;
    state->Update30Sec();
    // The price at level 500, kept to compare with the price after the copy's level is set back to
    // 0.
    const double raised = entry->SellPrice.Value();
    EXPECT_EQ(entry->QualityResearch->Level.Value(), 500);
    EXPECT_EQ(entry->SpeedResearch->Level.Value(), 40);

    master->QualityResearch->IsActive = false;
    entry->QualityResearch->Level = 0;
    state->Update30Sec();
    EXPECT_EQ(entry->QualityResearch->Level.Value(), 0) << "a recipe without a running research is left";
    // The level is not brought over this time, but the price still falls: it is worked out from
    // the copy's own level of 0.
    EXPECT_GT(raised, entry->SellPrice.Value());
}

TEST_F(Steps, TheHousekeepingStepKeepsTheHighestBaseStats) {
    // A record below the present total is raised to it; one that is 100 above it, as set further
    // down, must stay. The record follows the stats upward and not downward.
    state->Statistic->HighestBaseStats = 1;
    state->Update30Sec();
    EXPECT_EQ(state->Statistic->HighestBaseStats.Value(), state->Player->TotalBaseStats().Value());

    const CDouble highest = state->Player->TotalBaseStats() + CDouble(100);
    state->Statistic->HighestBaseStats = highest;
    state->Update30Sec();
    EXPECT_EQ(state->Statistic->HighestBaseStats.Value(), highest.Value());
}

TEST_F(Steps, TheHousekeepingStepRecomputesTheSpeedsAndTheMascots) {
    std::shared_ptr<Cook> cook = Owned(0).Restaurant->Staff->Cooks.back();
    std::shared_ptr<Waiter> waiter = Owned(0).Restaurant->Staff->Waiters.back();
    // These factors are stored results that other steps read. Setting them to 0 makes a value
    // above 0 afterwards proof that the housekeeping step worked them out again.
    cook->SpeedMulti = 0;
    waiter->SpeedMulti = 0;
    state->PlayerTrainings.front()->SpeedMulti = 0;
    state->Fairies.front()->MascotMulti = 0;
    state->Update30Sec();
    EXPECT_GT(cook->SpeedMulti.Value(), 0);
    EXPECT_GT(waiter->SpeedMulti.Value(), 0);
    EXPECT_GT(state->PlayerTrainings.front()->SpeedMulti.Value(), 0);
    EXPECT_GT(state->Fairies.front()->MascotMulti.Value(), 0);
}

}  // namespace
