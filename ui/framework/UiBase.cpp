#include "ui/framework/UiBase.h"

#include <algorithm>
#include <memory>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/UpdateStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/HttpClient.h"

void UiBase::OnEnable() {
    App::CurrentPlatform = ScreenPlatform;
    // A component enabled while the application runs has missed no pause: whatever happened before was
    // handled by the components that existed then (or by nobody, when there were none).
    if (Engine::Exists()) handledPaused_ = Engine::Get().Paused();
}

void UiBase::OnStart() {
    if (Engine::Exists()) Canvas = Engine::Get().Find("Canvas");
}

void UiBase::OnPause(bool paused) {
    if (paused == handledPaused_) return;
    handledPaused_ = paused;
    std::shared_ptr<GameState> state = App::State;
    if (paused) {
        // Before a catch-up has run since the last resume, the recorded closing times still measure the
        // time away that is yet to be caught up, so they stay.
        if (App::OfflineStatsChecked && state) {
            state->TimeSecGameClosedOffline = UpdateStats::CurrentTimeSec();
            if (App::ServerTimeSec > 0) state->TimeSecGameClosed = App::ServerTimeSec;
        }
        Log::Error("Game Paused");
        App::SaveGameState();
    } else {
        App::ServerTimeSec = 0;
        App::OfflineStatsChecked = false;
        StartRoutine(UpdateServerTime());
        Log::Error("Back from paused");
    }
}

Routine UiBase::UpdateServerTime() {
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Get(UpdateStats::ServerTimeRequestUrl());
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Error(request->Error());
        PrepareOfflineCalc(0);
        co_return;
    }
    co_await WaitForSeconds{0.5};
    Log::Debug("UpdateServerTime: " + request->Text());
    int64_t serverTime = 0;
    if (!UpdateStats::ParseServerTime(request->Text(), serverTime)) {
        // Reading such a reply as 0 would turn the time away into a negative number and lose it; the
        // device clock is the better guess.
        Log::Error("The server time is not a number; the device clock is used instead");
        PrepareOfflineCalc(0);
        co_return;
    }
    App::ServerTimeSec = serverTime;
    int64_t closed = App::State ? App::State->TimeSecGameClosed : 0;
    if (closed != 0 && serverTime == closed) {
        // The server says no time has passed. That is an answer: the device time recorded at some
        // earlier pause would catch up time that was caught up long ago.
        App::State->StartOfflineCalc(0, false);
        co_return;
    }
    PrepareOfflineCalc(closed == 0 ? 0 : serverTime - closed);
}

void UiBase::PrepareOfflineCalc(int64_t time) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    if (time == 0 && state->TimeSecGameClosedOffline > 0) {
        const int64_t longest = Conv::OneDayMs * 14 / 1000;
        time =
            std::clamp<int64_t>(UpdateStats::CurrentTimeSec() - state->TimeSecGameClosedOffline, 0, longest);
    }
    state->StartOfflineCalc(time, false);
}
