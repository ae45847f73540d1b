// The online saves of the screen base: the dispatcher with its 30-second limit on the player's own
// requests, the upload and the download.

#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/OnlineRequests.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/HttpClient.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiMain.h"

namespace {

constexpr double kToastSeconds = 3.5;
const std::string kLoadFailed = "Failed to load gamestate from server!\n";
// The player's own online requests go at most once in this many seconds.
const CDouble kRequestInterval = 30;

// Play time less the time caught up offline: which of two saves was played more.
CDouble ActivePlayTime(const GameState& state) {
    return state.Statistic->TimePlayed - state.Statistic->TimeOffline;
}

}  // namespace

void UiBase::ServerAction(ServerActions type) {
    std::string refusal;
    if (TimeSinceLastOnlineRequest < kRequestInterval) {
        refusal = "You need to wait another " +
                  std::to_string((kRequestInterval - TimeSinceLastOnlineRequest).ToInt(false)) +
                  " seconds until you can save or load online.";
    }
    CurrentServerAction = type;
    switch (type) {
        case ServerActions::SaveOnline:
        case ServerActions::LoadOnline:
            if (!refusal.empty()) {
                ShowToast(refusal, nullptr, kToastSeconds);
                return;
            }
            TimeSinceLastOnlineRequest = 0;
            StartRoutine(type == ServerActions::SaveOnline ? SaveToServer() : LoadFromServer());
            return;
        case ServerActions::AutoSaveOnline:
            StartRoutine(SaveToServer());
            return;
        case ServerActions::InitialLoadOnline:
            StartRoutine(LoadFromServer());
            return;
        case ServerActions::None:
            return;
    }
}

bool UiBase::ReportFailure(const HttpRequest& request, const std::string& toastPrefix) {
    if (!request.IsNetworkError() && !request.IsHttpError()) return false;
    Log::Error(request.Error());
    ShowToast(toastPrefix + request.Error(), nullptr, kToastSeconds);
    return true;
}

Routine UiBase::SaveToServer() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !OnlineRequests::HasIdentity(*state)) {
        ShowToast("You need to be logged in to be able to save online!", nullptr, kToastSeconds);
        co_return;
    }
    // A state that is no game (no player yet: character selection is open) would replace the player's
    // online save with nothing.
    if (!OnlineRequests::IsGame(state)) {
        Log::Error("No game is running, so nothing is saved online");
        co_return;
    }
    // While the server clock is unknown the recorded closing time is the best there is; 0 would make
    // the next start catch up nothing.
    if (App::ServerTimeSec > 0) state->TimeSecGameClosed = App::ServerTimeSec;
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Post(
        BaseUrl + "insertsave.php", OnlineRequests::UploadFields(*state, GameCode));
    co_await request;
    if (ReportFailure(*request, "Failed to save online! ")) co_return;
    if (CurrentServerAction == ServerActions::SaveOnline) {
        Log::Debug(Conv::LogExcerpt(request->Text()));
        ShowToast(request->Text(), nullptr, kToastSeconds);
    }
}

Routine UiBase::LoadFromServer() {
    std::shared_ptr<GameState> running = App::State;
    if (!running || !OnlineRequests::HasIdentity(*running)) {
        ShowToast("You need to be logged in to kongregate to be able to load online!", nullptr,
                  kToastSeconds);
        co_return;
    }
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Post(
        BaseUrl + "getsave.php", OnlineRequests::DownloadFields(*running, GameCode));
    co_await request;
    if (ReportFailure(*request, kLoadFailed)) co_return;
    std::optional<OnlineRequests::ReceivedSave> received = OnlineRequests::ReadSaveReply(request->Text());
    if (!received) {
        ShowToast(kLoadFailed + request->Text(), nullptr, kToastSeconds);
        co_return;
    }
    // The game that runs now, which may have changed while the reply was on its way.
    running = App::State;
    if (CurrentServerAction == ServerActions::InitialLoadOnline &&
        ActivePlayTime(*received->State) < ActivePlayTime(*running)) {
        Log::Debug("Online save is older, so use local save.");
        co_return;
    }
    std::string foreign =
        OnlineRequests::ForeignSaveMessage(*running, *received->State, App::CurrentPlatform);
    if (!foreign.empty()) {
        Log::Error("The online save belongs to another user; the running game stays");
        ShowToast(foreign, nullptr, kToastSeconds);
        co_return;
    }
    App::Init(received->State, received->OfflineSeconds);
    App::SaveGameState();
    UiMain::NextAction = Actions::Init;
    Log::Debug("Online save is newer, so use online save.");
    if (NodeRef selectChar = Canvas ? Canvas->Find("AreaSelectChar") : NodeRef())
        selectChar->SetActive(false);
}
