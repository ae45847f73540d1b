// The online saves of the screen base: the dispatcher with its 30-second limit on the player's own
// requests, the upload and the download.

#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/OnlineRequests.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SessionSaves.h"
#include "model/progression/Cook.h"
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

// What a failed request tells the player: no reply from `server`, or an error status from it.
std::string FailureText(const HttpRequest& request, const std::string& server) {
    if (request.IsNetworkError())
        return "Could not reach " + server + ". Check your connection and try again.";
    return "Something went wrong on " + server + " (error " + std::to_string(request.StatusCode()) +
           "). Please try again later.";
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
            StartRoutine(type == ServerActions::SaveOnline ? SaveToServer(type) : LoadFromServer(type));
            return;
        case ServerActions::AutoSaveOnline:
            StartRoutine(SaveToServer(type));
            return;
        case ServerActions::InitialLoadOnline:
            StartRoutine(LoadFromServer(type));
            return;
        case ServerActions::None:
            return;
    }
}

bool UiBase::ReportFailure(const HttpRequest& request, const std::string& toastPrefix,
                           const std::string& server) {
    if (!request.IsNetworkError() && !request.IsHttpError()) return false;
    // The library's text (or the server's status line, which the server may make as long as it likes)
    // tells a developer what went wrong; the player reads it in plain words.
    Log::Error("The request to " + Conv::ReplyExcerpt(request.Url()) +
               " failed: " + Conv::ReplyExcerpt(request.Error()));
    ShowToast(toastPrefix + FailureText(request, server), nullptr, kToastSeconds);
    return true;
}

Routine UiBase::SaveToServer(ServerActions action) {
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
    // A session that holds its saves (its autosave could not be read, or another copy runs) would
    // replace the player's online game with this one.
    if (!SessionSaves::MayWrite("the online save")) {
        if (action == ServerActions::SaveOnline)
            ShowToast("The game was not saved online. " + SessionSaves::Reason(), nullptr, kToastSeconds);
        co_return;
    }
    // The online save's closing time stands for the moment it is made.
    UpdateStats::RecordClosingTime(*state);
    std::optional<std::vector<HttpFormField>> fields = OnlineRequests::UploadFields(*state, GameCode);
    if (!fields) {
        // The online save that loads stays; the reason is in the log.
        Log::Error("The game is not saved online: its save would not load again");
        if (action == ServerActions::SaveOnline)
            ShowToast("Failed to save online! The save is too large to be loaded again.", nullptr,
                      kToastSeconds);
        co_return;
    }
    std::shared_ptr<HttpRequest> request =
        HttpClient::Current().Post(BaseUrl + "insertsave.php", std::move(*fields));
    co_await request;
    if (ReportFailure(*request, "Failed to save online! ")) co_return;
    // Bound to the request that sent it: a later request of this screen may have changed
    // CurrentServerAction while this one was on its way.
    if (action == ServerActions::SaveOnline) {
        Log::Debug(Conv::LogExcerpt(request->Text()));
        ShowToast(Conv::ReplyExcerpt(request->Text()), nullptr, kToastSeconds);
    }
}

Routine UiBase::LoadFromServer(ServerActions action) {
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
        Log::Error("The online save reply is not offline seconds and a save: " +
                   Conv::LogExcerpt(request->Text()));
        ShowToast(kLoadFailed + Conv::ReplyExcerpt(request->Text()), nullptr, kToastSeconds);
        co_return;
    }
    if (!received->State) {
        // Taken, it would run on its defaults and the next autosave would overwrite the local game.
        Log::Error("The online save does not load whole; the running game stays");
        ShowToast(OnlineRequests::LoadFailed, nullptr, kToastSeconds);
        co_return;
    }
    // The game that runs now, which may have changed while the reply was on its way.
    running = App::State;
    // Bound to the request that sent it: an automatic upload started meanwhile must not turn the
    // start-up load into the player's own, which always takes the online save.
    // A state without a player is no game (a new player still choosing a cook, whose play time runs
    // meanwhile): any online game is newer than it.
    const bool runningIsAGame = running->Player && !running->Player->Name().empty();
    if (action == ServerActions::InitialLoadOnline && runningIsAGame &&
        ActivePlayTime(*received->State) < ActivePlayTime(*running)) {
        Log::Debug("Online save is older, so use local save.");
        co_return;
    }
    std::string foreign =
        OnlineRequests::ForeignSaveMessage(*running, *received->State, App::CurrentPlatform);
    if (!foreign.empty()) {
        Log::Error("The online save belongs to another user; the running game stays");
        // It names the save's owner as the save holds the name, and holds no markup of its own.
        ShowToast(RichText::Escape(foreign), nullptr, kToastSeconds);
        co_return;
    }
    App::Init(received->State, received->OfflineSeconds);
    App::SaveGameState();
    UiMain::NextAction = Actions::Init;
    Log::Debug("Online save is newer, so use online save.");
    if (NodeRef selectChar = Canvas ? Canvas->Find("AreaSelectChar") : NodeRef())
        selectChar->SetActive(false);
}
