#include "core/UpdateStats.h"

#include <algorithm>
#include <cmath>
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

double UpdateStats::FrameTimeSec() {
    return Engine::Exists() ? Engine::Get().Time() : 0;
}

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

// The whole seconds of `seconds` toward zero, held at the 64-bit limits; a NaN is none.
int64_t WholeSec(double seconds) {
    if (!(seconds == seconds)) return 0;
    if (seconds >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (seconds <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(seconds);
}

// The whole seconds of a sum of frame times: the sums of frames in binary fractions fall a hair short of
// the seconds they make (thirty frames of 0.1 s add up to 2.9999999999999996).
int64_t WholeFrameSec(double seconds) {
    return WholeSec(std::floor(seconds + 1e-6));
}

// `timeSec` moved on by `seconds` of either sign, held at the 64-bit limits.
int64_t Plus(int64_t timeSec, int64_t seconds) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(timeSec, seconds, &sum)) return sum;
    return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The server's time now by the clock and its age, in whole seconds, with the fraction of the age left.
int64_t ServerTimeNow(double& fraction) {
    const int64_t age = std::max<int64_t>(0, WholeFrameSec(UpdateStats::ServerTimeAgeSec));
    fraction = UpdateStats::ServerTimeAgeSec - static_cast<double>(age);
    return Plus(App::ServerTimeSec, age);
}

// The closing time taken from the server's time now.
void ClosedByTheClock(GameState& state, int64_t unstepped) {
    double fraction = 0;
    state.TimeSecGameClosed = StoodBack(ServerTimeNow(fraction), unstepped);
    state.RanSinceClosedSec = fraction;
}

// The recorded closing time moved on by the frames run since and `extraSec` more; the fraction of a
// second stays in the count.
void ClosedMovedOn(GameState& state, int64_t extraSec, int64_t unstepped) {
    const int64_t ran = WholeFrameSec(state.RanSinceClosedSec);
    const int64_t moment = Plus(Plus(Plus(state.TimeSecGameClosed, state.ClosedBeforeIdleSec), ran),
                                std::max<int64_t>(0, extraSec));
    state.TimeSecGameClosed = StoodBack(moment, unstepped);
    state.RanSinceClosedSec -= static_cast<double>(ran);
}

void ClosedOfflineNow(GameState& state, int64_t unstepped) {
    const int64_t now = UpdateStats::CurrentTimeSec();
    if (now <= 0) return;
    state.TimeSecGameClosedOffline = StoodBack(now, unstepped);
    state.RanSinceClosedOfflineSec = 0;
}

}  // namespace

void UpdateStats::MoveClockOn() {
    if (App::ServerTimeSec <= 0) return;
    const int64_t before = App::ServerTimeSec;
    App::ServerTimeSec = AddSeconds(App::ServerTimeSec, ServerTimeAgeSec + 1e-6);
    ServerTimeAgeSec = std::max(0.0, ServerTimeAgeSec - static_cast<double>(App::ServerTimeSec - before));
}

void UpdateStats::RecordClosingTime(GameState& state, bool device) {
    const int64_t unstepped = UnsteppedSec();
    if (state.TimeSecGameClosed > 0) {
        ClosedMovedOn(state, 0, unstepped);
    } else if (App::ServerTimeSec > 0) {
        ClosedByTheClock(state, unstepped);
    } else if (!device) {
        return;  // no measure at all yet: the idle view's seconds stay where they were counted
    }
    if (device) ClosedOfflineNow(state, unstepped);
    state.ClosedBeforeIdleSec = unstepped;
}

void UpdateStats::CatchUpDone(GameState& state, int64_t caughtSec) {
    App::OfflineStatsChecked = true;
    const int64_t unstepped = UnsteppedSec();
    if (App::ServerTimeSec > 0) {
        ClosedByTheClock(state, unstepped);
    } else if (state.TimeSecGameClosed > 0) {
        // Without a clock the time just caught up is the measure: the next answer finds only what came
        // after it.
        ClosedMovedOn(state, caughtSec, unstepped);
    }
    if (state.TimeSecGameClosedOffline > 0) ClosedOfflineNow(state, unstepped);
    state.ClosedBeforeIdleSec = unstepped;
}

double UpdateStats::NotRunSec(const GameState& state) {
    const int64_t away = TimeAwaySec(App::ServerTimeSec, state.TimeSecGameClosed);
    return static_cast<double>(away) + ServerTimeAgeSec - state.RanSinceClosedSec;
}

namespace {

// The whole seconds of `notRun` toward zero.
int64_t WholeNotRun(double notRun) {
    return notRun >= 0 ? WholeFrameSec(notRun) : -WholeFrameSec(-notRun);
}

// A catch-up runs whole seconds: the part of a second it leaves of `notRun` runs live, as the frames'
// steps run theirs.
void RunTheRestLive(double notRun, int64_t whole) {
    if (!(notRun >= 0) || whole > UpdateStats::LongestCatchUpSec)
        return;  // beyond the longest catch-up: dropped
    const CDouble rest = CDouble(notRun - static_cast<double>(whole));
    if (UpdateStats::IsAfkMode) {
        UpdateStats::AfkTimer += rest;
    } else {
        UpdateStats::ShortTimer += rest;
        UpdateStats::LongTimer += rest;
    }
}

}  // namespace

void UpdateStats::CatchUpNotRun(GameState& state, bool fromBattle) {
    const double notRun = NotRunSec(state);
    const int64_t away = TimeAwaySec(App::ServerTimeSec, state.TimeSecGameClosed);
    const int64_t whole = WholeNotRun(notRun);
    if (away > 0 && whole <= 0) {
        Log::Debug("Nothing to catch up: the " + std::to_string(away) + " s away ran live");
        CatchUpDone(state, 0);
    } else {
        state.StartOfflineCalc(whole, fromBattle);
    }
    RunTheRestLive(notRun, whole);
}

void UpdateStats::CatchUpSinceTheStart(GameState& state, bool fromBattle) {
    const double notRun = FrameTimeSec() - state.StartedAtFrameSec - state.RanSinceClosedSec;
    const int64_t whole = WholeNotRun(notRun);
    state.StartOfflineCalc(whole, fromBattle);
    RunTheRestLive(notRun, whole);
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
    WatchTheClock(dt);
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
    // the closing times move on by what they ran, and a catch-up leaves it out.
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
        MoveClockOn();
        if (state) RecordClosingTime(*state);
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

void UpdateStats::WatchTheClock(double dt) {
    const int64_t clockMs = Clock::Current().UtcMilliseconds();
    const int64_t lastMs = lastFrameClockMs_;
    lastFrameClockMs_ = clockMs;
    if (lastMs < 0) return;
    const double jumpSec = static_cast<double>(clockMs - lastMs) / 1000 - dt;
    if (!(std::abs(jumpSec) > ClockJumpSec)) return;
    // Until the catch-up that is on its way (at start-up, after a duel or a resume) has run, it measures
    // this time with the rest.
    if (!HasStartedOfflineCalc || !App::OfflineStatsChecked) return;
    Log::Debug("The clock moved " + std::to_string(WholeSec(jumpSec)) +
               " s between two frames; asking for the time");
    StartRoutine(UpdateServerTime(false));
}

Routine UpdateStats::UpdateServerTime(bool fromBattle) {
    std::shared_ptr<HttpRequest> request = RequestServerTime();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Error(Conv::ReplyExcerpt(request->Error()));
        co_return;
    }
    const double repliedAt = FrameTimeSec();
    co_await WaitForSeconds{AnswerWaitSec};
    Log::Debug("UpdateServerTime: " + Conv::LogExcerpt(request->Text()));
    int64_t serverTime = 0;
    if (!ParseServerTime(request->Text(), serverTime)) {
        // Read as 0 it would end the start-up catch-up with nothing caught up; as a failed request the
        // next good answer still catches up.
        Log::Error("The server time is not a Unix time in seconds; the request counts as failed");
        co_return;
    }
    App::ServerTimeSec = serverTime;
    ServerTimeAgeSec = FrameTimeSec() - repliedAt;
    std::shared_ptr<GameState> state = App::State;
    if (HasStartedOfflineCalc) {
        // The catch-up has run: the frames have run since, but not a sleep that no frame saw, and a
        // closing time ahead of the clock (the clock was set back) would swallow the next time away.
        if (!state || state->TimeSecGameClosed == 0) co_return;
        const double notRun = NotRunSec(*state);
        if (notRun > ClockJumpSec || notRun < -1) CatchUpNotRun(*state, false);
        co_return;
    }
    HasStartedOfflineCalc = true;
    if (!state) co_return;
    if (state->TimeSecGameClosed == 0) {
        CatchUpSinceTheStart(*state, fromBattle);
        co_return;
    }
    CatchUpNotRun(*state, fromBattle);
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
    // Without a server answer in this session the recorded closing time, moved on by the frames run, is
    // the best one there is.
    RecordClosingTime(*state);
    MoveClockOn();
    Log::Debug("servertime quit: " + std::to_string(App::ServerTimeSec));
    App::SaveGameState(true);
}
