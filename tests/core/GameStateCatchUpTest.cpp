// The offline catch-up: its limits, its report, its corrections and the quantities it may not break.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/QuantityGuard.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Themes.h"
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

    // A dish of the theme of each of the next `areas` areas: a duel judges only dishes of its theme.
    void CookForTheNextAreas(size_t areas) {
        const auto& all = state->Areas->AllAreas;
        for (size_t i = state->AreasOwned().size(); i < all.size() && areas > 0; ++i, --areas) {
            const Themes theme = all[i]->BattleTheme;
            const bool known = std::any_of(state->Recipes.begin(), state->Recipes.end(),
                                           [&](const auto& recipe) { return recipe->Theme == theme; });
            if (theme != Themes::None && !known) state->Recipes.push_back(state->AutogenerateRecipe(theme));
        }
        state->SetRecipeIds();
    }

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

// A catch-up that finds nothing to catch up runs nothing, but it is done all the same: the closing time
// is the clock's, so that the 30 s step goes on moving it.
TEST_F(CatchUp, NoTimeOrANegativeTimeRunsNothingAndEndsTheCheck) {
    for (int64_t seconds : {int64_t{0}, int64_t{-5}, std::numeric_limits<int64_t>::min()}) {
        App::OfflineStatsChecked = false;
        App::ServerTimeSec = 1700000000;
        state->TimeSecGameClosed = 1600000000;
        const std::string before = state->Serialize();
        log.lines.clear();

        state->StartOfflineCalc(seconds, false);

        EXPECT_TRUE(log.Contains("Time is negative! " + std::to_string(seconds)));
        EXPECT_TRUE(App::OfflineStatsChecked);
        EXPECT_EQ(state->TimeSecGameClosed, 1700000000);
        state->TimeSecGameClosed = 1600000000;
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
    state->Statistic->ChallengerTimer = 1;  // the hour away makes more than an hour

    state->StartOfflineCalc(3600, false);

    const std::string report = Report();
    const Cook& trainee = *Owned(0).Restaurant->Staff->Cooks.front();
    const Waiter& waiterTrainee = *Owned(0).Restaurant->Staff->Waiters.front();
    const std::vector<std::string> inOrder = {
        "You paid a total salary of ",
        "\nYou were able to beat 1 challengers, gained ",
        "You worked a total salary of ",
        state->Fairies[1]->Name + " meditated for ",
        state->PlayerTrainings.front()->Name + " was increased by ",
        trainee.Name() + " increased ",
        waiterTrainee.Name() + " gained ",
        Owned(0).Name + ": ",
        Owned(1).Name + ": ",
        state->RecipesForResearch.front()->Name + " Quality Research gained ",
        "Theme Research " + state->Themes.front()->Name + " gained ",
        "\n\nStarted duel against ",
    };
    size_t at = 0;
    for (const std::string& line : inOrder) {
        const size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after position " << at << " in\n"
                                            << report;
        at = found + line.size();
    }
}

// The fixture's player beats the owners of the next areas one after another, so each duel the time buys
// is fought and won. Auto-progress off, only the catch-up puts the time on the duel timer; on (and not
// moving on in the middle step: the player is still exploring), the middle step has counted it once
// already, so the same time buys twice the duels.
TEST_F(CatchUp, EveryTenMinutesAwayBuyAScreenlessDuel) {
    struct Case {
        int64_t seconds;
        AutoProgressAction autoProgress;
        bool fromBattle;
        int duels;
    };
    const AutoProgressAction off = AutoProgressAction::None;
    const AutoProgressAction exploring = AutoProgressAction::Exploring;
    for (const Case& c : std::vector<Case>{{599, off, false, 0},
                                           {600, off, false, 1},
                                           {1799, off, false, 2},
                                           {1800, off, false, 3},
                                           {1800, exploring, false, 6},
                                           {1800, off, true, 3}}) {
        SetUp();
        CookForTheNextAreas(6);
        state->GameSettings->AutoFightChallenger = false;
        state->GameSettings->AutoAction = c.autoProgress;
        state->Player->Preparation = 0;
        state->Statistic->AutoProgressTimer = 0;
        const double wins = state->Statistic->TotalWins.Value();

        state->StartOfflineCalc(c.seconds, c.fromBattle);

        SCOPED_TRACE(std::to_string(c.seconds) + (c.autoProgress == off ? " off" : " on") +
                     (c.fromBattle ? " after a duel" : ""));
        EXPECT_EQ(state->Statistic->TotalWins.Value() - wins, c.duels) << state->OfflineBattleLog;
        EXPECT_EQ(state->Statistic->TotalLosses.Value(), 0);
        EXPECT_EQ(state->AreasOwned().size(), 2u + static_cast<size_t>(c.duels));
        EXPECT_EQ(state->Statistic->AutoProgressTimer.Value(), 0) << "the rest is dropped";
        if (c.fromBattle) {
            EXPECT_TRUE(UiMain::InfoDialogs.empty());
        } else if (c.duels > 0) {
            // The duels' report closes the report, after a blank line.
            const std::string report = Report();
            const std::string duels = "\n\n" + state->OfflineBattleLog;
            ASSERT_GE(report.size(), duels.size());
            EXPECT_EQ(report.substr(report.size() - duels.size()), duels);
            EXPECT_EQ(report.substr(report.size() - duels.size() + 2, 21), "Started duel against ");
        } else {
            EXPECT_EQ(Report().substr(Report().size() - 2), "\n\n") << "no duels, no duel report";
        }
    }
}

// A catch-up whose duels are all won leaves auto-progress as a live win does: exploring the next area.
// Five minutes away finish the half-explored area (and stop the exploration) and buy one duel, since
// the middle step and the duels both count the time; an hour of live play after them then wins areas
// as an hour of live play alone does.
TEST_F(CatchUp, AutoProgressGoesOnAfterACatchUpWhoseDuelsWereWon) {
    auto start = [&] {
        LateGameOptions options;
        options.ownedAreas = 2;
        options.staffPerRestaurant = 4;
        options.researches = 0;
        options.fairies = false;
        options.staffInTraining = false;
        state = LateGame(options);
        CookForTheNextAreas(12);
        state->GameSettings->AutoFightChallenger = false;
        ASSERT_EQ(state->GameSettings->AutoAction, AutoProgressAction::Exploring);
        ASSERT_TRUE(state->IsExploringInNewArea());
        state->Player->Preparation = 50;
    };
    auto playAnHour = [&] {
        const size_t owned = state->AreasOwned().size();
        for (int step = 1; step <= 72000; ++step) {
            state->UpdateShortDuration(50, nullptr);
            if (step % 10 == 0) state->UpdateMiddleDuration(500, nullptr);
        }
        return state->AreasOwned().size() - owned;
    };

    start();
    const size_t wonLive = playAnHour();
    ASSERT_GT(wonLive, 2u);

    start();
    state->StartOfflineCalc(300, false);
    EXPECT_EQ(state->AreasOwned().size(), 3u) << state->OfflineBattleLog;
    EXPECT_EQ(state->GameSettings->AutoAction, AutoProgressAction::Exploring);
    EXPECT_TRUE(state->IsExploringInNewArea()) << "the next area is explored";
    const std::string& log = state->Statistic->AutoProgressLog;
    EXPECT_NE(log.substr(0, log.find('\n')).find("Starting to explore area "), std::string::npos) << log;
    EXPECT_GE(playAnHour() + 1, wonLive);
}

// The series ends with the first duel lost, long before the 30 that ten hours buy: the player cooks for
// the theme of the next opponent only, and some opponent soon after asks for another theme.
TEST_F(CatchUp, TheDuelsStopAtTheFirstLoss) {
    CookForTheNextAreas(1);
    state->GameSettings->AutoAction = AutoProgressAction::None;
    state->GameSettings->AutoFightChallenger = false;

    state->StartOfflineCalc(36000, false);

    EXPECT_EQ(state->Statistic->TotalLosses.Value(), 1);
    const std::string& duels = state->OfflineBattleLog;
    size_t fought = 0;
    size_t last = std::string::npos;
    for (size_t at = duels.find("Started duel against "); at != std::string::npos;
         at = duels.find("Started duel against ", at + 1), ++fought)
        last = at;
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(duels.find("\nYou lost", last), std::string::npos) << "the last duel is the lost one\n"
                                                                 << duels;
    EXPECT_EQ(state->AreasOwned().size(), 2 + fought - 1) << "every duel before it was won";
    EXPECT_LT(fought, 30u);
    EXPECT_EQ(state->Statistic->AutoProgressTimer.Value(), 0);
}

// A rule whose sums would pass the end of the number range stops there: no quantity becomes NaN or an
// infinity, and the save stays whole.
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

        const double after = c.kept(*state).Value();
        EXPECT_TRUE(std::isfinite(after)) << c.name;
        EXPECT_GE(after, before) << c.name << ": it grew towards the end of the range";
        EXPECT_FALSE(log.Contains("Infinity")) << c.name;
        EXPECT_EQ(NonFiniteFields(state->Serialize()), std::vector<std::string>{}) << c.name;
    }
}

// What a rule might still turn into NaN or an infinity takes its value from before the catch-up again.
TEST(QuantityGuard, PutsBackEveryWatchedQuantityThatIsNoLongerFinite) {
    LogCapture log;
    auto holder = std::make_shared<CDouble>(5);
    CDouble money = 10;
    CDouble fine = 1;
    QuantityGuard guard;
    guard.Watch(holder, *holder, "Happiness", "restaurant", 3);
    guard.Watch(nullptr, money, "Money", "the game");
    guard.Watch(nullptr, fine, "Fame", "the game");
    *holder = std::nan("");
    money = CDouble(std::numeric_limits<double>::infinity());
    fine = 2;
    EXPECT_EQ(guard.RestoreNonFinite(), 2);
    EXPECT_EQ(holder->Value(), 5);
    EXPECT_EQ(money.Value(), 10);
    EXPECT_EQ(fine.Value(), 2) << "a finite change is the rule's own";
    EXPECT_TRUE(log.Contains("A rule would have set Happiness of restaurant 3 to NaN; it keeps 5"));
}

}  // namespace
