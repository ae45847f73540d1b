#include "core/UpdateStats.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "core/AndroidHelper.h"
#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/Config.h"
#include "engine/services/GameServicesAccount.h"
#include "engine/services/HttpClient.h"

int64_t UpdateStats::CurrentTimeSec() {
    return Clock::Current().UtcSeconds();
}

std::string UpdateStats::ServerTimeRequestUrl() {
    return TimeServerUrl + "servertime.php?action=getservertime";
}

bool UpdateStats::UsesComputerClock() {
    return TimeServerUrl == Config::ComputerClock;
}

std::shared_ptr<HttpRequest> UpdateStats::RequestServerTime() {
    if (!UsesComputerClock()) return HttpClient::Current().Get(ServerTimeRequestUrl());
    auto answer = std::make_shared<HttpRequest>(HttpRequest::Method::Get, Config::ComputerClock);
    answer->CompleteWithReply(200, std::to_string(CurrentTimeSec()));
    return answer;
}

bool UpdateStats::ParseServerTime(const std::string& body, int64_t& seconds) {
    int64_t parsed = 0;
    if (!Conv::TryParseLong(body, parsed) || parsed < EarliestServerTimeSec || parsed >= LatestServerTimeSec)
        return false;
    seconds = parsed;
    return true;
}

int64_t UpdateStats::AddSeconds(int64_t timeSec, double seconds) {
    constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
    if (!(seconds >= 1)) return timeSec;                   // a NaN adds nothing either
    if (seconds >= 9223372036854775808.0) return kLatest;  // 2^63: no 64-bit number
    int64_t sum = 0;
    if (__builtin_add_overflow(timeSec, static_cast<int64_t>(seconds), &sum)) return kLatest;
    return sum;
}

namespace {

// The wait between the server's answer and its use, at start-up and after a duel.
constexpr double kAnswerWaitSec = 3;

// The whole seconds of AfkTimer: gathered in the idle view and not run yet. A timer that is no number
// has gathered nothing; one beyond any clock stands back to the origin.
int64_t UnsteppedSec() {
    const double gathered = UpdateStats::AfkTimer.Value();
    if (!(gathered >= 1)) return 0;
    if (gathered >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(gathered);
}

// `clockSec` (Unix s) stood back by `unstepped` seconds: the moment up to which the game has run. A
// closing time of 0 or less would read as none recorded.
int64_t StoodBack(int64_t clockSec, int64_t unstepped) {
    return unstepped >= clockSec ? 1 : clockSec - unstepped;
}

}  // namespace

void UpdateStats::RecordClosingTime(GameState& state, int64_t serverSec, int64_t deviceSec) {
    if (serverSec <= 0 && deviceSec <= 0) return;
    const int64_t unstepped = UnsteppedSec();
    if (serverSec > 0) {
        state.TimeSecGameClosed = StoodBack(serverSec, unstepped);
        // The server clock is as old as it is: the frames since it was current ran after the moment
        // this closing time stands for.
        state.RanSinceClosedSec = ServerTimeAgeSec;
    }
    if (deviceSec > 0) {
        state.TimeSecGameClosedOffline = StoodBack(deviceSec, unstepped);
        state.RanSinceClosedOfflineSec = 0;
    }
    state.ClosedBeforeIdleSec = unstepped;
}

int64_t UpdateStats::NotRunLiveSec(int64_t awaySec, double ranLiveSec) {
    if (awaySec <= 0 || !(ranLiveSec >= 1)) return awaySec;  // a NaN ran nothing
    if (ranLiveSec >= static_cast<double>(awaySec)) return 0;
    return awaySec - static_cast<int64_t>(ranLiveSec);
}

void UpdateStats::CatchUpRan(GameState& state) {
    if (state.ClosedBeforeIdleSec <= 0) return;
    const CDouble ran = CDouble(static_cast<double>(state.ClosedBeforeIdleSec));
    AfkTimer = AfkTimer > ran ? AfkTimer - ran : CDouble(0);
    state.ClosedBeforeIdleSec = 0;
}

void UpdateStats::ResetStatics() {
    HasStartedOfflineCalc = false;
    StartOfflineCalcAfterBattle = false;
    AutoSaveTimer = 0;
    AutoOnlineSaveTimer = 0;
    GetServerTimeTimer = 0;
    ServerTimeAgeSec = 0;
    ShortTimer = 0;
    LongTimer = 0;
    AfkTimer = 0;
    StopAutoSave = false;
    EditedRecipe = nullptr;
    EditedRecipeSnapshot = nullptr;
    IsAfkMode = false;
}

void UpdateStats::OnStart() {
    // A reload of the main scene: the process's start-up catch-up has begun already.
    if (HasStartedOfflineCalc) return;
    StartRoutine(UpdateServerTime(false));
    Engine::Get().SetSleepTimeout(-1);
    if (App::CurrentPlatform != Platform::Android) return;
    try {
        GameServicesAccount& account = GameServicesAccount::Current();
        account.Activate();
        if (account.IsSignedIn()) return;
        account.SignIn(&UpdateStats::OnSignedIn);
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to init playservices!") + "\n" + e.what());
    }
}

void UpdateStats::OnSignedIn(bool success) {
    if (!success) return;
    std::shared_ptr<GameState> state = App::State;
    if (state && (state->AndroidId.empty() || state->AndroidId == "0"))
        state->SetAndroidId(GameServicesAccount::Current().UserId());
    App::LoadOnlineAfterInit();
    AndroidHelper::GooglePlayActivated = true;
}

void UpdateStats::OnFrame(double dt) {
    if (StartOfflineCalcAfterBattle) {
        StartOfflineCalcAfterBattle = false;
        HasStartedOfflineCalc = false;
        StartRoutine(UpdateServerTime(true));
    }
    if (App::InitPart2Timer > -1) {
        App::InitPart2Timer += static_cast<float>(dt);
        App::InitPart2();
    }
    AutoSaveTimer += dt;
    AutoOnlineSaveTimer += dt;
    GetServerTimeTimer += dt;
    ServerTimeAgeSec += dt;
    ScreenHooks::AddTimeSinceOnlineRequest(dt);
    std::shared_ptr<GameState> state = App::State;
    // The frames run live whether the window is shown or not (a minimised window keeps the game going):
    // a catch-up after a pause leaves out what they ran since the closing times were recorded.
    if (state) {
        state->RanSinceClosedSec += dt;
        state->RanSinceClosedOfflineSec += dt;
    }
    if (IsAfkMode) {
        AfkTimer += dt;
        AfkMode();
    } else {
        ShortTimer += dt;
        LongTimer += dt;
        NormalMode();
    }

    if (AutoSaveTimer > CDouble(30)) {
        if (App::ServerTimeSec > 0) {
            const int64_t before = App::ServerTimeSec;
            App::ServerTimeSec = AddSeconds(App::ServerTimeSec, AutoSaveTimer.Value());
            ServerTimeAgeSec =
                std::max(0.0, ServerTimeAgeSec - static_cast<double>(App::ServerTimeSec - before));
            // Until a catch-up has run since the last resume the old closing time still measures the
            // time away, so it is only replaced when none is recorded.
            if (state && (App::OfflineStatsChecked || state->TimeSecGameClosed == 0))
                RecordClosingTime(*state, App::ServerTimeSec);
        }
        AutoSaveTimer = 0;
        if (state) state->Update30Sec();
        App::SaveGameState();
    }
    if (AutoOnlineSaveTimer > CDouble(900)) {
        if (state) {
            state->CheckAchievements();
            for (LeaderBoardType type : {LeaderBoardType::IncomeTotal, LeaderBoardType::TotalStats,
                                         LeaderBoardType::TotalDishesSold, LeaderBoardType::Happiness})
                Leaderboards::SubmitStat(type, *state, false);
        }
        Log::Debug("OnlineSave");
        if (!StopAutoSave) ScreenHooks::SetNextAction(Actions::AutoSaveOnline);
        AutoOnlineSaveTimer = 0;
    }
    if (GetServerTimeTimer > CDouble(1800)) {
        GetServerTimeTimer = 0;
        StartRoutine(UpdateServerTime(false));
    }
}

void UpdateStats::NormalMode() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    const CDouble shortStepSec = ShortStepMs / 1000.0;
    const CDouble middleStepSec = MiddleStepMs / 1000.0;
    if (ShortTimer > shortStepSec) {
        ShortTimer -= shortStepSec;
        state->UpdateShortDuration(ShortStepMs, nullptr);
    }
    if (LongTimer > middleStepSec) {
        LongTimer -= middleStepSec;
        state->UpdateMiddleDuration(MiddleStepMs, nullptr);
    }
}

void UpdateStats::AfkMode() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    if (!(AfkTimer > CDouble(IdleStepSec))) return;
    AfkTimer -= CDouble(IdleStepSec);
    // The closing times stood back by seconds that these steps run now: moved on by them, so that a
    // catch-up from them does not run those seconds again.
    if (state->ClosedBeforeIdleSec > 0) {
        const int64_t ran = std::min<int64_t>(state->ClosedBeforeIdleSec, IdleStepSec);
        if (state->TimeSecGameClosed > 0) state->TimeSecGameClosed += ran;
        if (state->TimeSecGameClosedOffline > 0) state->TimeSecGameClosedOffline += ran;
        state->ClosedBeforeIdleSec -= ran;
    }
    // The 15 s run as live play runs them, so that the idle view gives what live play gives: a short step
    // for every 50 ms and a middle step after every tenth. Long steps would settle the same time by
    // rules that drop the rest of every period.
    for (int32_t step = 1; step <= IdleShortSteps; ++step) {
        state->UpdateShortDuration(ShortStepMs, nullptr);
        if (step % ShortStepsPerMiddleStep == 0) state->UpdateMiddleDuration(MiddleStepMs, nullptr);
    }
}

Routine UpdateStats::UpdateServerTime(bool fromBattle) {
    std::shared_ptr<HttpRequest> request = RequestServerTime();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Error(Conv::ReplyExcerpt(request->Error()));
        co_return;
    }
    co_await WaitForSeconds{kAnswerWaitSec};
    Log::Debug("UpdateServerTime: " + Conv::LogExcerpt(request->Text()));
    int64_t serverTime = 0;
    if (!ParseServerTime(request->Text(), serverTime)) {
        // Read as 0 it would end the start-up catch-up with nothing caught up; as a failed request the
        // next good answer still catches up.
        Log::Error("The server time is not a Unix time in seconds; the request counts as failed");
        co_return;
    }
    App::ServerTimeSec = serverTime;
    ServerTimeAgeSec = kAnswerWaitSec;
    if (HasStartedOfflineCalc) co_return;
    HasStartedOfflineCalc = true;
    std::shared_ptr<GameState> state = App::State;
    if (!state) co_return;
    int64_t closed = state->TimeSecGameClosed;
    state->StartOfflineCalc(closed == 0 ? 0 : TimeAwaySec(serverTime, closed), fromBattle);
}

int64_t UpdateStats::TimeAwaySec(int64_t serverTimeSec, int64_t closedSec) {
    int64_t away = 0;
    if (!__builtin_sub_overflow(serverTimeSec, closedSec, &away)) return away;
    // Only a closing time of the other sign overflows: a negative one pushes the difference up.
    return closedSec < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void UpdateStats::OnQuit() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // Without a server answer in this session the recorded closing time is the best one there is.
    RecordClosingTime(*state, App::ServerTimeSec);
    Log::Debug("servertime quit: " + std::to_string(App::ServerTimeSec));
    App::SaveGameState(true);
}
