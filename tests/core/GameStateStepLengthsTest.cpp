// An hour in one step (as a catch-up runs it) against the same hour in live steps (72,000 short steps of
// 50 ms and 7,200 middle steps of 500 ms): each rule settles a long step in whole periods, and the two
// may differ only as far as that rule says. The 30-second step is left out of both: it takes no time.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LateGame.h"
#include "tests/support/ScopedGame.h"

namespace {

constexpr double kHourMs = 3600000;
constexpr double kShortMs = 50;

// A game with nothing running, for a test to switch on the one rule it compares.
LateGameOptions Quiet() {
    LateGameOptions options;
    options.ownedAreas = 0;
    options.researches = 0;
    options.fairies = false;
    options.staffInTraining = false;
    options.autoProgress = false;
    return options;
}

class StepLengths : public testing::Test {
protected:
    // Builds the game once, and two equal copies of it from its record: `bulk` catches up an hour in one
    // middle and one short step with a report, `live` plays it. `arrange` runs on each copy after loading.
    void RunAnHour(const LateGameOptions& options, const std::function<void(GameState&)>& arrange = {}) {
        const std::string record = LateGame(options)->Serialize();
        bulk = Load(record, arrange);
        std::string report;
        bulk->UpdateMiddleDuration(kHourMs, &report);
        bulk->UpdateShortDuration(kHourMs, &report);

        live = Load(record, arrange);
        for (int step = 1; step <= 72000; ++step) {
            live->UpdateShortDuration(kShortMs, nullptr);
            if (step % 10 == 0) live->UpdateMiddleDuration(500, nullptr);
        }
    }

    // The rules read the running game (App::State) for its multipliers: each copy runs as the running one.
    static std::shared_ptr<GameState> Load(const std::string& record,
                                           const std::function<void(GameState&)>& arrange) {
        auto state = std::make_shared<GameState>(record);
        App::State = state;
        state->GameSettings->AutoFightChallenger = false;
        if (arrange) arrange(*state);
        state->Update30Sec();
        return state;
    }

    ScopedGame game;
    ScopedRandom scopedRandom{std::make_shared<FakeRandom>()};
    std::shared_ptr<GameState> bulk;
    std::shared_ptr<GameState> live;
};

TEST_F(StepLengths, TimersAndCountdownsAgreeExactly) {
    // The weekly countdown restarts from its full length, dropping what the step held beyond 0: it
    // starts here far from 0.
    RunAnHour(Quiet(), [](GameState& s) { s.Upgrades->TimeLeftForWeekly = 2.0 * 86400000; });
    for (auto value : {&Statistics::TimePlayed, &Statistics::TimePlayedThisRun, &Statistics::InstantWinTimer,
                       &Statistics::ChallengerTimer, &Statistics::ChallengeTimer}) {
        EXPECT_EQ(((*bulk->Statistic).*value).Value(), ((*live->Statistic).*value).Value());
    }
    EXPECT_EQ(bulk->Upgrades->TimeLeftForDailyPack.Value(), live->Upgrades->TimeLeftForDailyPack.Value());
    EXPECT_EQ(bulk->Upgrades->TimeLeftForWeekly.Value(), live->Upgrades->TimeLeftForWeekly.Value());
}

// Work pays whole cycles; live play ends each cycle in the first step past it, so it loses at most one
// step per cycle.
TEST_F(StepLengths, WorkCountsWholeCycles) {
    auto work = [](GameState& s) {
        s.Areas->SetArea(s.Areas->AllAreas[2]);
        s.Work();
    };
    RunAnHour(Quiet(), work);
    const double cycle = bulk->TotalWorkTimer.Value();
    const double pay = (bulk->Areas->AllAreas[2]->Owner->Salary() / CDouble(3)).Value();
    const double bulkCycles = std::round(bulk->MoneySinceRetirement.Value() / pay);
    const double liveCycles = std::round(live->MoneySinceRetirement.Value() / pay);
    EXPECT_NEAR(bulk->MoneySinceRetirement.Value(), bulkCycles * pay, 1e-9 * bulkCycles * pay);
    EXPECT_NEAR(live->MoneySinceRetirement.Value(), liveCycles * pay, 1e-9 * liveCycles * pay);

    EXPECT_EQ(bulkCycles, std::floor(kHourMs / cycle));
    EXPECT_EQ(liveCycles, std::floor(kHourMs / (cycle + kShortMs)));
    EXPECT_LE(bulkCycles - liveCycles, std::ceil(bulkCycles * kShortMs / cycle));
}

// Salaries are charged by the (fractional) minute: an hour at once is 60 minutes at the salaries of its
// start, live play 60 charges of one minute, each at the salary that the minutes before raised. Only the
// waiters' experience raises it here (the cooks are at their cap), by the same amount every minute.
TEST_F(StepLengths, SalariesAreChargedByTheMinute) {
    LateGameOptions options = Quiet();
    options.ownedAreas = 2;
    auto closed = [](GameState& s) {
        for (const std::shared_ptr<Area>& area : s.AreasOwned())
            area->Restaurant->IsClosed = true;
    };
    RunAnHour(options, closed);
    for (size_t i = 0; i < 2; ++i) {
        const Restaurant& once = *bulk->Areas->AllAreas[i]->Restaurant;
        const Restaurant& played = *live->Areas->AllAreas[i]->Restaurant;
        double raisePerMinute = 0;
        for (const std::shared_ptr<Waiter>& waiter : once.Staff->Waiters)
            raisePerMinute +=
                ((waiter->Speed + waiter->Intelligence + waiter->Charisma) / CDouble(5000) / CDouble(7))
                    .Value();
        const double rises = 59.0 * 60.0 / 2.0;  // the raises of minutes 0 to 59
        EXPECT_NEAR(played.CostStaff.Value() - once.CostStaff.Value(), raisePerMinute * rises,
                    1e-9 * once.CostStaff.Value())
            << i;
        EXPECT_NEAR(played.CostMaintenance.Value(), once.CostMaintenance.Value(),
                    1e-9 * once.CostMaintenance.Value());
    }
    EXPECT_EQ(bulk->SaleryTimer.Value(), 0);
    EXPECT_EQ(live->SaleryTimer.Value(), 0);
}

// Every menu entry sells the whole periods of the time gathered and drops the rest; live play starts each
// period in the step after the last one ended. Price, cost and happiness follow the dishes sold.
TEST_F(StepLengths, SalesCountWholePeriods) {
    LateGameOptions options = Quiet();
    options.ownedAreas = 2;
    RunAnHour(options);
    double bulkDishes = 0;
    double liveDishes = 0;
    for (size_t i = 0; i < 2; ++i) {
        const Restaurant& once = *bulk->Areas->AllAreas[i]->Restaurant;
        const Restaurant& played = *live->Areas->AllAreas[i]->Restaurant;
        ASSERT_EQ(once.Menu.size(), played.Menu.size());
        ASSERT_FALSE(once.Menu.empty());
        for (size_t d = 0; d < once.Menu.size(); ++d) {
            const Recipe& a = *once.Menu[d];
            const Recipe& b = *played.Menu[d];
            const double period = a.TotalSellTimeMs.Value();
            ASSERT_EQ(period, b.TotalSellTimeMs.Value());
            ASSERT_GE(period, kShortMs);
            EXPECT_EQ(a.TotalSales.Value(), std::floor(kHourMs / period)) << a.Name;
            EXPECT_LE(b.TotalSales.Value(), a.TotalSales.Value()) << a.Name;
            EXPECT_GE(b.TotalSales.Value(), std::floor(kHourMs / (period + kShortMs))) << a.Name;
            // The live turnover is a sum of single sales.
            EXPECT_DOUBLE_EQ(a.Turnover.Value(), (a.SellPrice * a.TotalSales).Value());
            EXPECT_NEAR(b.Turnover.Value(), (b.SellPrice * b.TotalSales).Value(), 1e-12 * b.Turnover.Value());
        }
        EXPECT_DOUBLE_EQ(once.DishesSold.Value(), [&] {
            double sum = 0;
            for (const auto& entry : once.Menu)
                sum += entry->TotalSales.Value();
            return sum;
        }());
        // Happiness starts at 1 with the first dish and grows the same for every dish.
        EXPECT_NEAR((once.Happiness.Value() - 1) / once.DishesSold.Value(),
                    (played.Happiness.Value() - 1) / played.DishesSold.Value(), 1e-9);
        bulkDishes += once.DishesSold.Value();
        liveDishes += played.DishesSold.Value();
    }
    EXPECT_EQ(bulk->Statistic->TotalDishesSold.Value(), bulkDishes);
    EXPECT_EQ(live->Statistic->TotalDishesSold.Value(), liveDishes);
}

// A fairy meditates whole cycles at the growth of the step's start; live play raises its level, and so its
// growth, within the hour. No fairy holds the Magic skill here, whose boost would grow within the hour too.
TEST_F(StepLengths, FairiesMeditateWholeCycles) {
    LateGameOptions options = Quiet();
    options.fairies = true;
    auto plainFairies = [](GameState& s) {
        for (const std::shared_ptr<Fairy>& fairy : s.Fairies) {
            fairy->MascotInArea = 0;
            fairy->Skill1 = FairySkill::None;
        }
    };
    RunAnHour(options, plainFairies);
    const double cycles = std::floor(kHourMs / 2000);
    for (size_t i = 0; i < bulk->Fairies.size(); ++i) {
        const Fairy& once = *bulk->Fairies[i];
        const Fairy& played = *live->Fairies[i];
        ASSERT_EQ(played.MagicGrowth.Value(), once.MagicGrowth.Value());
        // Both start at level 1 without magic.
        EXPECT_DOUBLE_EQ(once.Magic.Value(), cycles * 1.1 * once.MagicGrowth.Value()) << i;
        EXPECT_LT(once.Magic.Value(), played.Magic.Value()) << i;
        EXPECT_LE(played.Magic.Value(),
                  cycles * (1 + 0.1 * played.Level.Value()) * played.MagicGrowth.Value() * (1 + 1e-12))
            << i;
        EXPECT_LE(once.Level.Value(), played.Level.Value()) << i;
        EXPECT_EQ(once.FeedCoolDown.Value(), played.FeedCoolDown.Value()) << i;
    }
}

// The player's training: live play gains one level each time a level's time is passed and drops what
// the step held beyond it; the long step solves the levels the whole time buys.
TEST_F(StepLengths, TrainingLevelsAgreeWithinTheTimeLiveStepsDrop) {
    LateGameOptions options = Quiet();
    options.trainingLevel = 20;
    RunAnHour(options);
    const Training& once = *bulk->PlayerTrainings.front();
    const Training& played = *live->PlayerTrainings.front();
    const double gainedOnce = once.BaseLevel.Value() - 20;
    const double gainedLive = played.BaseLevel.Value() - 20;
    const double shortestLevel = (once.TotalTimeMsBase * CDouble(11)).Value() / once.SpeedMulti.Value();
    ASSERT_GT(gainedLive, 10);
    EXPECT_GE(gainedOnce, gainedLive);
    EXPECT_LE(gainedOnce - gainedLive, 1 + std::ceil(gainedLive * kShortMs / shortestLevel));
}

// Without auto-move, a training that reaches its target hands the time it did not need on to the next
// one, which trains with that alone. Time away in one step then trains as the same time in live steps:
// the trainings that reach their targets agree exactly, the one the time runs out in within the rounding
// of the long step's closed form (up to two levels).
TEST_F(StepLengths, TrainingsWithTargetsTakeTheirTimeOnceInOneStepAsInLiveSteps) {
    constexpr double kDayMs = 86400000;
    const struct {
        const char* name;
        double ms;
        int firstActive;
        double targets[7];
    } cases[] = {
        // 70 levels in live play; one step gave every training the whole day (318 levels each).
        {"a day with targets of 10", kDayMs, 0, {10, 10, 10, 10, 10, 10, 10}},
        {"an hour runs out in Sense", kHourMs, 0, {40, 40, 40, 40, 40, 40, 40}},
        // Idea hands on to the first training short of its target.
        {"from Instinct round to Speed", 1800000, 3, {30, 30, 30, 10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LateGameOptions options = Quiet();
        options.trainingLevel = 0;
        auto targets = [&](GameState& s) {
            s.GameSettings->AutoMove = TrainingAutoMove::Off;
            for (size_t i = 0; i < s.PlayerTrainings.size(); ++i) {
                Training& training = *s.PlayerTrainings[i];
                training.NextAt = c.targets[i];
                training.CurrentTime = 0;
                training.IsActive = static_cast<int>(i) == c.firstActive;
            }
        };
        const std::string record = LateGame(options)->Serialize();
        bulk = Load(record, targets);
        std::string report;
        bulk->UpdateMiddleDuration(c.ms, &report);
        bulk->UpdateShortDuration(c.ms, &report);

        // Once every target is reached nothing trains any more: live play may stop there.
        live = Load(record, targets);
        auto anyActive = [](const GameState& s) {
            for (const auto& training : s.PlayerTrainings) {
                if (training->IsActive) return true;
            }
            return false;
        };
        for (int step = 1; step <= c.ms / kShortMs && anyActive(*live); ++step) {
            live->UpdateShortDuration(kShortMs, nullptr);
            if (step % 10 == 0) live->UpdateMiddleDuration(500, nullptr);
        }

        for (size_t i = 0; i < 7; ++i) {
            const double once = bulk->PlayerTrainings[i]->BaseLevel.Value();
            const double played = live->PlayerTrainings[i]->BaseLevel.Value();
            EXPECT_LE(once, c.targets[i]) << i;
            if (played == c.targets[i]) {
                EXPECT_EQ(once, played) << i;
            } else {
                EXPECT_NEAR(once, played, 2) << i;
            }
        }
        EXPECT_EQ(anyActive(*bulk), anyActive(*live));
    }
}

// Research below level 50 needs a quarter of a level's time in live play, while the long step counts
// every level at its full time: it gains fewer levels, but at least those of the full times.
TEST_F(StepLengths, ResearchGainsFewerLevelsInOneStep) {
    LateGameOptions options = Quiet();
    options.researches = 1;
    auto noThemes = [](GameState& s) {
        for (const auto& theme : s.Themes)
            theme->Research->IsActive = false;
    };
    RunAnHour(options, noThemes);
    const Research& once = *bulk->Recipes.front()->QualityResearch;
    const Research& played = *live->Recipes.front()->QualityResearch;
    const double speed = once.SpeedMulti.Value();
    const double base = once.BaseTimeMs.Value();
    // The levels that full and quarter level times buy in an hour, from level 0.
    auto levelsBought = [&](double share) {
        double spent = 0;
        int levels = 0;
        while (spent + (1 + levels) * base * share <= kHourMs * speed) {
            spent += (1 + levels) * base * share;
            ++levels;
        }
        return levels;
    };
    EXPECT_GE(once.Level.Value(), levelsBought(1));
    EXPECT_LT(once.Level.Value(), played.Level.Value());
    EXPECT_LE(played.Level.Value(), levelsBought(0.25));
}

// A staff cook in training gains a point per cycle, each cycle a point longer than the one before; the
// long step solves the points of the whole time (at least 6). They agree within the cycles' dropped
// steps and the rounding of the solution.
TEST_F(StepLengths, StaffTrainingAgreesWithinTheDroppedSteps) {
    LateGameOptions options = Quiet();
    options.ownedAreas = 1;
    options.staffInTraining = true;
    RunAnHour(options);
    const Cook& once = *bulk->Areas->AllAreas.front()->Restaurant->Staff->Cooks.front();
    const Cook& played = *live->Areas->AllAreas.front()->Restaurant->Staff->Cooks.front();
    ASSERT_TRUE(once.IsTraining);
    const double start = late_game::StaffCook(0, 5)->TotalStats().Value();
    const double gainedOnce = once.TotalStats().Value() - start;
    const double gainedLive = played.TotalStats().Value() - start;
    const double shortestCycle = start * 1500 / once.SpeedMulti.Value();
    ASSERT_GT(gainedLive, 6);
    EXPECT_LE(std::fabs(gainedOnce - gainedLive), 1 + std::ceil(gainedLive * kShortMs / shortestCycle));
}

}  // namespace
