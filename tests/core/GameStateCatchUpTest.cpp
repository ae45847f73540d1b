// The offline catch-up: its limits, its report, its corrections and the quantities it may not break.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LateGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordScan.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiMain.h"

namespace {

constexpr int64_t kDaySec = 86400;

class CatchUp : public testing::Test {
protected:
    void SetUp() override {
        LateGameOptions options;
        options.ownedAreas = 2;
        options.staffPerRestaurant = 4;
        state = LateGame(options);
        UiMain::InfoDialogs.clear();
        App::ServerTimeSec = 1700000000;
    }

    Area& Owned(size_t i) { return *state->Areas->AllAreas[i]; }

    // The text of the one queued dialog, which must be the report.
    std::string Report() {
        EXPECT_EQ(UiMain::InfoDialogs.size(), 1u);
        if (UiMain::InfoDialogs.empty()) return "";
        EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");
        return UiMain::InfoDialogs.front().Text;
    }

    ScopedGame game;
    LogCapture log;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
    std::shared_ptr<GameState> state;
};

TEST_F(CatchUp, NoTimeOrANegativeTimeOnlyLogs) {
    for (int64_t seconds : {int64_t{0}, int64_t{-5}, std::numeric_limits<int64_t>::min()}) {
        App::OfflineStatsChecked = false;
        state->TimeSecGameClosed = 1600000000;
        const std::string before = state->Serialize();
        log.lines.clear();

        state->StartOfflineCalc(seconds, false);

        EXPECT_TRUE(log.Contains("Time is negative! " + std::to_string(seconds)));
        EXPECT_FALSE(App::OfflineStatsChecked);
        EXPECT_EQ(state->Serialize(), before) << seconds;
        EXPECT_TRUE(UiMain::InfoDialogs.empty());
    }
}

TEST_F(CatchUp, OnlyMoreThanFiveMinutesAreReportedAndCounted) {
    struct Case {
        int64_t seconds;
        bool fromBattle;
        bool reported;
    };
    for (const Case& c : std::vector<Case>{{299, false, false},
                                           {300, false, false},
                                           {301, false, true},
                                           {3600, true, false},
                                           {3600, false, true}}) {
        UiMain::InfoDialogs.clear();
        App::OfflineStatsChecked = false;
        const double offline = state->Statistic->TimeOffline.Value();
        const double played = state->Statistic->TimePlayed.Value();

        state->StartOfflineCalc(c.seconds, c.fromBattle);

        const double ms = static_cast<double>(c.seconds) * 1000;
        EXPECT_TRUE(App::OfflineStatsChecked);
        EXPECT_EQ(state->TimeSecGameClosed, App::ServerTimeSec);
        EXPECT_EQ(state->Statistic->TimePlayed.Value() - played, ms) << "caught up in every case";
        EXPECT_EQ(state->Statistic->TimeOffline.Value() - offline, c.reported ? ms : 0) << c.seconds;
        EXPECT_EQ(UiMain::InfoDialogs.size(), c.reported ? 1u : 0u) << c.seconds;
        if (c.reported) {
            EXPECT_EQ(Report().rfind("You were offline for " + Conv::MsToGuiText(CDouble(ms), true) +
                                         ".\nIn that time you made a total balance of $ ",
                                     0),
                      0u);
        }
        if (c.fromBattle) {
            EXPECT_TRUE(log.Contains("Battle time: 3600"));
        }
    }
}

TEST_F(CatchUp, MoreThanFourteenDaysAreCutToFourteen) {
    for (int64_t seconds : {14 * kDaySec + 1, 15 * kDaySec, std::numeric_limits<int64_t>::max()}) {
        UiMain::InfoDialogs.clear();
        log.lines.clear();
        const double played = state->Statistic->TimePlayed.Value();
        const double offline = state->Statistic->TimeOffline.Value();

        state->StartOfflineCalc(seconds, false);

        const double fourteenDays = 14.0 * 86400000;
        EXPECT_EQ(state->Statistic->TimePlayed.Value() - played, fourteenDays) << seconds;
        EXPECT_EQ(state->Statistic->TimeOffline.Value() - offline, fourteenDays) << seconds;
        EXPECT_TRUE(log.Contains("Time higher than 14 days. Reduced to 14 days. " + std::to_string(seconds)));
        EXPECT_EQ(
            Report().rfind("You were offline for " + Conv::MsToGuiText(CDouble(fourteenDays), true) + ".", 0),
            0u);
    }
    // Fourteen days exactly are not cut.
    log.lines.clear();
    state->StartOfflineCalc(14 * kDaySec, false);
    EXPECT_FALSE(log.Contains("Time higher than 14 days"));
}

TEST_F(CatchUp, TheReportReplacesTheQueuedDialogs) {
    UiMain::ShowInfoDialog("Old", "one");
    UiMain::ShowInfoDialog("Older", "two");
    state->StartOfflineCalc(3600, false);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");
}

TEST_F(CatchUp, TheBalanceIsTheMoneyAfterTheStepsLessTheMoneyBefore) {
    state->Money = 5000;
    state->StartOfflineCalc(3600, false);
    const std::string balance =
        "In that time you made a total balance of " + (state->Money - CDouble(5000)).DollarText() + "\n";
    EXPECT_NE(Report().find(balance), std::string::npos) << Report();
}

TEST_F(CatchUp, MoneyBelowZeroBecomesZeroAndEndsEveryStaffTraining) {
    // Salaries and maintenance for 14 days of closed restaurants.
    for (const std::shared_ptr<Area>& area : state->AreasOwned()) {
        for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks) {
            cook->IsTraining = !cook->IsPlayer;
        }
        for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
            waiter->IsTraining = true;
    }
    state->Init();
    ASSERT_FALSE(state->Staff->CooksInTraining.empty());
    for (const std::shared_ptr<Area>& area : state->AreasOwned())
        area->Restaurant->IsClosed = true;
    state->GameSettings->AutoFightChallenger = false;
    state->Money = 1000;

    state->StartOfflineCalc(14 * kDaySec, false);

    EXPECT_EQ(state->Money.Value(), 0);
    for (const std::shared_ptr<Area>& area : state->AreasOwned()) {
        for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks)
            EXPECT_FALSE(cook->IsTraining);
        for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
            EXPECT_FALSE(waiter->IsTraining);
    }
    EXPECT_TRUE(state->Staff->CooksInTraining.empty()) << "the state was rebuilt";
    EXPECT_TRUE(state->Staff->WaitersInTraining.empty());
    const std::string balance =
        "In that time you made a total balance of " + CDouble(-1000).DollarText() + "\n";
    EXPECT_NE(Report().find(balance), std::string::npos) << Report();
}

TEST_F(CatchUp, TheReportHoldsTheStepsLinesInTheirOrder) {
    state->Areas->SetArea(state->Areas->LastVisibleArea());
    state->StopExploreOrWork();
    state->Work();
    state->SaleryTimer = 0;

    state->StartOfflineCalc(3600, false);

    const std::string report = Report();
    const Cook& trainee = *Owned(0).Restaurant->Staff->Cooks.front();
    const Waiter& waiterTrainee = *Owned(0).Restaurant->Staff->Waiters.front();
    const std::vector<std::string> inOrder = {
        "You paid a total salary of ",
        "You worked a total salary of ",
        state->Fairies[1]->Name + " meditated for ",
        state->PlayerTrainings.front()->Name + " was increased by ",
        trainee.Name() + " increased ",
        waiterTrainee.Name() + " gained ",
        Owned(0).Name + ": ",
        Owned(1).Name + ": ",
        state->RecipesForResearch.front()->Name + " Quality Research gained ",
        "Theme Research " + state->Themes.front()->Name + " gained ",
    };
    size_t at = 0;
    for (const std::string& line : inOrder) {
        const size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after position " << at << " in\n"
                                            << report;
        at = found + line.size();
    }
}

// A rule that would turn a quantity into NaN or an infinity leaves it as it was, with an error line.
TEST_F(CatchUp, NoQuantityBecomesNaNOrInfinite) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> arrange;
        std::function<CDouble(const GameState&)> kept;  // a quantity the rule would have broken
    };
    const std::vector<Case> cases = {
        {"a dish priced at the end of the number range",
         [](GameState& s) {
             for (const std::shared_ptr<Recipe>& entry : s.AreasOwned().front()->Restaurant->Menu)
                 entry->SellPrice = 1.7e308;
         },
         [](const GameState& s) { return s.Money; }},
        {"a fairy of boundless growth", [](GameState& s) { s.Fairies[1]->MagicGrowth = 1e308; },
         [](const GameState& s) { return s.Fairies[1]->Magic; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange(*state);
        const double before = c.kept(*state).Value();
        log.lines.clear();

        state->StartOfflineCalc(3600, false);

        EXPECT_TRUE(log.Contains("A rule would have set ")) << c.name;
        EXPECT_EQ(c.kept(*state).Value(), before) << c.name;
        EXPECT_EQ(NonFiniteFields(state->Serialize()), std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
