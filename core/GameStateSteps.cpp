// The time steps of GameState. Live play runs the short step every 50 ms and the middle step every
// 500 ms (15000 ms each in idle mode), the housekeeping step every 30 s; a catch-up runs one middle and
// one short step over the whole time away.
//
// So far the steps keep the clock: the countdowns and play timers advance, the housekeeping step reprices
// and keeps the stats record, and the catch-up records the closing time and reports. Work, exploration,
// fairies, trainings, staff, sales, research, salaries, auto-progress and the catch-up's screenless duels
// join them with their own rules.

#include <limits>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiMain.h"

namespace {

constexpr int64_t kLongestCatchUpMs = 14 * Conv::OneDayMs;
// A catch-up longer than this is counted and reported.
constexpr int64_t kReportedCatchUpMs = 300000;

}  // namespace

void GameState::UpdateShortDuration(const CDouble& ms, std::string* /*builder*/) {
    // A state without a game (no trainings) does not run.
    if (PlayerTrainings.empty()) return;
    Upgrades->TimeLeftForDailyPack -= ms;
    Upgrades->TimeLeftForWeekly -= ms;
    if (Upgrades->TimeLeftForWeekly <= CDouble(0)) {
        Upgrades->TimeLeftForWeekly = CDouble(Conv::OneWeekMs - Conv::OneHourMs);
        Upgrades->WeeklyRewardObtained = false;
    }
}

void GameState::UpdateMiddleDuration(const CDouble& ms, std::string* /*builder*/) {
    Statistic->TimePlayed += ms;
    Statistic->TimePlayedThisRun += ms;
    Statistic->InstantWinTimer += ms;
    Statistic->ChallengerTimer += ms;
    Statistic->ChallengeTimer += ms;
}

void GameState::Update30Sec() {
    SetIngredientCost();
    SetSecrets();
    if (Player && Player->TotalBaseStats() > Statistic->HighestBaseStats)
        Statistic->HighestBaseStats = Player->TotalBaseStats();
}

void GameState::StartOfflineCalc(int64_t timeSec, bool fromBattle) {
    if (timeSec <= 0) {
        Log::Error("Time is negative! " + std::to_string(timeSec));
        return;
    }
    // Compared in seconds: the seconds of an online load come from the server, and a huge count would
    // overflow in milliseconds.
    int64_t ms = kLongestCatchUpMs;
    if (timeSec > kLongestCatchUpMs / 1000) {
        Log::Debug("Time higher than 14 days. Reduced to 14 days. " + std::to_string(timeSec));
    } else {
        ms = timeSec * 1000;
    }
    if (fromBattle) Log::Debug("Battle time: " + std::to_string(timeSec));

    std::string report;
    // While the server clock is unknown (a catch-up by the device clock, or the seconds of an online load
    // that came before the server's answer) the closing time moves on by the time caught up: a 0 here
    // would lose the next time away, and the old value would make the next answer count this time again.
    if (App::ServerTimeSec > 0) {
        TimeSecGameClosed = App::ServerTimeSec;
    } else if (TimeSecGameClosed > 0) {
        const int64_t latest = std::numeric_limits<int64_t>::max();
        TimeSecGameClosed = timeSec > latest - TimeSecGameClosed ? latest : TimeSecGameClosed + timeSec;
    }
    App::OfflineStatsChecked = true;
    CDouble moneyBefore = Money;

    UpdateMiddleDuration(ms, &report);
    UpdateShortDuration(ms, &report);

    if (Money < CDouble(0)) {
        Money = 0;
        for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
            if (!area->IsPlayerProperty) continue;
            for (const std::shared_ptr<Cook>& cook : area->Restaurant->Staff->Cooks)
                cook->IsTraining = false;
            for (const std::shared_ptr<Waiter>& waiter : area->Restaurant->Staff->Waiters)
                waiter->IsTraining = false;
        }
        Init();
    }
    CDouble balance = Money - moneyBefore;

    if (ms <= kReportedCatchUpMs || fromBattle) return;
    Statistic->TimeOffline += CDouble(ms);
    UiMain::ShowInfoDialog("Offline progress",
                           "You were offline for " + Conv::MsToGuiText(ms, true) +
                               ".\nIn that time you made a total balance of " + balance.DollarText() + "\n" +
                               report + "\n",
                           true);
}
