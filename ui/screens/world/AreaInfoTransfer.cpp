// The info screen's save transfer by code and its save imports: the requests of the transfer, the
// countdown of a code, and the owner check a save from elsewhere must pass.

#include <exception>
#include <optional>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/OnlineRequests.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/services/HttpClient.h"
#include "engine/services/WebPortal.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/world/AreaInfo.h"

namespace {

constexpr double kToastSeconds = 3.5;
// Transfer codes are above this number; anything else typed or received is no code.
constexpr int64_t kLowestCode = 1550000000;
const std::string kCodeFailed = "Failed to get convert code from server!\n";
const std::string kLoadFileFailed = "Failed to load the save file!\n";
const std::string kNoConnectedSave =
    "Failed to get the connected save!\nEither your code was wrong or it was too late. Please get a new "
    "code.";

void Deactivate(const NodeRef& canvas, const std::string& name) {
    if (NodeRef node = UiHelper::GetChildObject(canvas, name)) node->SetActive(false);
}

}  // namespace

void AreaInfo::InitGameState(std::shared_ptr<GameState> state) {
    std::shared_ptr<GameState> running = App::State;
    std::string refusal;
    // An empty state (a save that held nothing) would replace the running game with none.
    if (!OnlineRequests::IsGame(state)) {
        refusal = OnlineRequests::LoadFailed;
    } else if (App::CurrentPlatform == Platform::Steam && state->SteamIdLong() == 0 &&
               state->KongUserId >= 1) {
        refusal =
            "This game seems to be from a different user. If you want to import a save from a different "
            "platform, please use the connect button and follow instructions.";
    } else if (running->KongUserId >= 1 && running->KongUserId != state->KongUserId) {
        refusal = "This is a save from " + state->KongUserName + ".\nYou can't load saves from other people!";
    } else {
        refusal = OnlineRequests::ForeignSaveMessage(*running, *state, App::CurrentPlatform);
    }
    if (refusal.empty()) {
        App::Init(std::move(state), 0);
    } else {
        Log::Error("The save was not loaded: " + refusal);
        // A refusal names the save's owner as the save holds the name; none holds markup of its own.
        ShowToast(RichText::Escape(refusal), nullptr, kToastSeconds);
    }
    UiMain::NextAction = Actions::Init;
}

void AreaInfo::ShowConnectDialog() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogConnect");
    if (!state || !dialog) {
        Log::Error("The scene has no DialogConnect");
        return;
    }
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // Only the platforms the game has not been played on can be connected.
    struct Identity {
        const char* value;
        const char* button;
        bool known;
        std::string text;
    };
    const Identity identities[] = {
        {"KongValue", "BtnConnectKong", state->KongUserId >= 1,
         state->KongUserName + ", " + std::to_string(state->KongUserId)},
        {"SteamValue", "BtnConnectSteam", state->SteamIdLong() > 0, state->SteamName + ", " + state->SteamId},
        {"AndroidValue", "BtnConnectAndroid", !state->AndroidId.empty(), state->AndroidId},
    };
    Ref<AreaInfo> self(this);
    for (const Identity& identity : identities) {
        if (Ref<Text> value = UiHelper::GetText(dialog, identity.value))
            value->SetText(identity.known ? RichText::Escape(identity.text) : "Not connected");
        Ref<Button> connect = UiHelper::GetButton(dialog, identity.button, [self] {
            if (self) self->StartRoutine(self->GetConvertCode());
        });
        if (connect) connect->GetNode()->SetActive(!identity.known);
    }
    Ref<InputField> input = UiHelper::GetInputField(dialog, "InputField");
    UiHelper::GetButton(dialog, "BtnOk", [self, input] {
        if (!self) return;
        const int64_t code = input ? OnlineRequests::ReadNumber(input->GetText()) : 0;
        if (code <= kLowestCode) {
            self->ShowToast("Please input the code you can see in Velmora on the other platform.", nullptr,
                            kToastSeconds);
            return;
        }
        self->StartRoutine(self->CheckConvertCodeGetOnlineSave(code));
    });
}

void AreaInfo::ShowTimerDialog() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogConnectTimer");
    if (!dialog) {
        Log::Error("The scene has no DialogConnectTimer");
        return;
    }
    dialog->SetActive(true);
    if (Ref<Text> code = UiHelper::GetText(dialog, "CodeValue")) code->SetText(std::to_string(ConnectCode));
    ConnectTimer = UiHelper::GetText(dialog, "TimerValue");
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // The routine of the load belongs to this screen; the listener holds only handles.
    Ref<AreaInfo> self(this);
    UiHelper::GetButton(dialog, "LoadOnline", [self, dialog] {
        if (!self) return;
        TimeSinceLastOnlineRequest = 30;
        self->ServerAction(ServerActions::LoadOnline);
        if (dialog) dialog->SetActive(false);
    });
}

void AreaInfo::OnFixedStep(double dt) {
    if (!ConnectTimer) return;
    ConnectTimeLeft -= static_cast<float>(dt * 1000);
    ConnectTimer->SetText(Conv::MsToGuiText(CDouble(static_cast<double>(ConnectTimeLeft)), true));
    if (ConnectTimeLeft < 0) {
        ConnectTimer->SetText("The time is up, the code is invalid.");
        ConnectTimer = {};
    }
}

Routine AreaInfo::GetConvertCode() {
    if (ConnectTimer) {
        ShowTimerDialog();
        co_return;
    }
    std::shared_ptr<GameState> state = App::State;
    if (!state || !OnlineRequests::HasIdentity(*state)) {
        ShowToast("You need to be logged in to be able to connect saves!", nullptr, kToastSeconds);
        co_return;
    }
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Post(
        BaseUrl + "get_convert_code.php", OnlineRequests::ConvertCodeFields(*state, GameCode));
    co_await request;
    if (ReportFailure(*request, kCodeFailed)) co_return;
    Log::Debug(Conv::LogExcerpt(request->Text()));
    ConnectCode = OnlineRequests::ReadNumber(request->Text());
    if (ConnectCode < 1) {
        ShowToast(kCodeFailed + "Please try again later.", nullptr, kToastSeconds);
        co_return;
    }
    ServerAction(ServerActions::AutoSaveOnline);
    ConnectTimeLeft = static_cast<float>(5 * Conv::OneMinuteMs);
    ShowTimerDialog();
}

Routine AreaInfo::CheckConvertCodeGetOnlineSave(int64_t code) {
    if (code <= kLowestCode) co_return;
    std::shared_ptr<GameState> running = App::State;
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Post(
        BaseUrl + "check_convert_code.php",
        OnlineRequests::CheckCodeFields(*running, App::CurrentPlatform, GameCode, code));
    co_await request;
    if (ReportFailure(*request, kCodeFailed)) co_return;
    Log::Debug(Conv::LogExcerpt(request->Text()));
    std::optional<OnlineRequests::ReceivedSave> received = OnlineRequests::ReadSaveReply(request->Text());
    if (!received) {
        ShowToast(kNoConnectedSave, nullptr, kToastSeconds);
        co_return;
    }
    if (!received->State) {
        Log::Error("The transferred save does not load whole; the running game stays");
        ShowToast(OnlineRequests::LoadFailed, nullptr, kToastSeconds);
        co_return;
    }
    // The code is the owner's proof: only the player who holds the game on the other platform can show
    // it. So no owner check stands here, unlike for the device slot and save files; the save becomes the
    // running game's own, under the identities of the game that runs now (a player back on a phone under
    // a new account takes their game onto it).
    running = App::State;
    OnlineRequests::TakeIdentities(*received->State, *running);
    std::shared_ptr<GameState> state = received->State;
    int64_t offlineSeconds = received->OfflineSeconds;
    NodeRef canvas = Canvas;
    ShowDialog(
        "Replace Save",
        "Do you want to replace your current save with the online save?\nPlaytime = " +
            Conv::MsToGuiText(state->Statistic->TimePlayed, true),
        [state, offlineSeconds, canvas] {
            App::Init(state, offlineSeconds);
            App::SaveGameState();
            UiMain::NextAction = Actions::Init;
            Deactivate(canvas, "AreaSelectChar");
            Deactivate(canvas, "DialogConnect");
        },
        nullptr, "Yes", "No");
}

Routine AreaInfo::LoadText(std::string url) {
    // The address comes from the page: a file address would read any file of the device.
    if (!HttpClient::IsWebAddress(url)) {
        Log::Error("The save file's address is not a web address: " + Conv::LogExcerpt(url));
        ShowToast(kLoadFileFailed + "Only web addresses (http, https) can be loaded.", nullptr,
                  kToastSeconds);
        co_return;
    }
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Get(url);
    co_await request;
    if (ReportFailure(*request, kLoadFileFailed, "the save file's server")) co_return;
    Log::Debug("Loaded text: " + Conv::LogExcerpt(request->Text()));
    try {
        // Only a save that loads whole: one running on defaults would be saved over the stored game.
        InitGameState(Storage::DecodeWholeSave(request->Text()));
    } catch (const std::exception& error) {
        Log::Error(std::string("Loading the save file failed: ") + error.what());
        ShowToast("This is not a save from Velmora!", nullptr, kToastSeconds);
    }
}

void AreaInfo::FileSelected(const std::string& url) {
    StartRoutine(LoadText(url));
}

void AreaInfo::OnEnable() {
    UiBase::OnEnable();
    if (!registeredName_.empty() || !GetNode()) return;
    registeredName_ = GetNode()->Name();
    Ref<AreaInfo> self(this);
    WebPortal::Current().Register(registeredName_, "FileSelected", [self](const std::string& url) {
        if (self) self->FileSelected(url);
    });
}

void AreaInfo::OnDestroy() {
    if (!registeredName_.empty()) WebPortal::Current().Unregister(registeredName_);
}
