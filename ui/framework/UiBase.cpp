#include "ui/framework/UiBase.h"

#include <algorithm>
#include <memory>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LoadLevel.h"
#include "core/Settings.h"
#include "core/UpdateStats.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/services/HttpClient.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"

void UiBase::ResetStatics() {
    Refresh = false;
    ShownTheme = Themes::None;
    ShownOrder = Orders::Name;
    TimeSinceLastOnlineRequest = 30;
    BaseUrl.clear();
    BaseUrlOMBRA.clear();
    ScreenPlatform = Platform::Android;
    GameCode.clear();
    handledPaused_ = false;
    ForgetRecipeEdit();
}

void UiBase::OnEnable() {
    App::CurrentPlatform = ScreenPlatform;
    // A component enabled while the application runs has missed no pause: whatever happened before was
    // handled by the components that existed then (or by nobody, when there were none).
    if (Engine::Exists()) handledPaused_ = Engine::Get().Paused();
}

void UiBase::OnStart() {
    SetUpScreen();
}

void UiBase::OnFrame(double) {
    StepScreen();
}

void UiBase::SetUpScreen() {
    if (Engine::Exists()) Canvas = Engine::Get().Find("Canvas");
    Tools = std::make_shared<BaseTools>(UiHelper::GetChildObject(Canvas, "_BaseTools"));
    if (BtnBack) BtnBack->onClick.AddListener([] { LoadLevel::GoBack(); });
}

void UiBase::StepScreen() {
    if (Tools) Tools->StepOverlay();
}

void UiBase::OnGui() {
    if (!Tools) return;
    Tools->RefreshToast();
    // Only the open settings dialog's slider counts: a slider remembered from a dialog closed since
    // (or from before a new game replaced the state) would write its old value over the live volume.
    if (!SliderVolume || !SliderVolume->GetNode()->ActiveInTree()) return;
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->GameSettings) return;
    if (SliderVolume->Value() != state->GameSettings->Volume) {
        state->GameSettings->Volume = SliderVolume->Value();
        UiMain::PlayMusic(false);
    }
}

void UiBase::GoBack() {
    LoadLevel::GoBack();
}

void UiBase::ShowDialog(const std::string& header, const std::string& message,
                        const std::string& buttonText) {
    ShowDialog(header, message, nullptr, nullptr, buttonText, "Cancel");
}

void UiBase::ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                        const std::string& buttonText) {
    ShowDialog(header, message, std::move(leftAction), nullptr, buttonText, "Cancel");
}

void UiBase::ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                        Action rightAction, const std::string& leftBtnText, const std::string& rightBtnText) {
    if (Tools)
        Tools->ShowDialog(header, message, std::move(leftAction), std::move(rightAction), leftBtnText,
                          rightBtnText);
}

void UiBase::ShowInfoText(const std::string& header, const std::string& text) {
    if (Tools) Tools->ShowInfoView(header, text);
}

void UiBase::ShowToast(const std::string& text, Action toastFinished, double time) {
    if (Tools) Tools->ShowToast(text, std::move(toastFinished), time);
}

Ref<MouseOver> UiBase::SetMouseOver(NodeRef obj, const std::string& header, const std::string& text) {
    return SetMouseOver(std::move(obj), header, text, 0, 0);
}

Ref<MouseOver> UiBase::SetMouseOver(NodeRef obj, const std::string& header, const std::string& text, float x,
                                    float y) {
    Ref<MouseOver> tooltip = obj ? obj->Get<MouseOver>() : Ref<MouseOver>();
    if (!tooltip) return tooltip;
    tooltip->Position = {x + 0.5f, y};
    tooltip->ToolTipText = text;
    tooltip->ToolTipHeader = header;
    tooltip->ToolTip = Tools ? Tools->Tooltip : NodeRef();
    return tooltip;
}

void UiBase::CloseMouseOverOnEnter(NodeRef obj) {
    if (!obj) return;
    if (Ref<MouseOver> tooltip = SetMouseOver(obj, "", "")) {
        tooltip->OnEnterAction = [](Vec3) { MouseOver::HideAll(); };
    }
}

void UiBase::DestroyChildElements(NodeRef go, NodeRef keep) {
    for (const NodeRef& node : UiHelper::GetAllChildObjects(go)) {
        // A node may already be gone with an ancestor destroyed before it.
        if (node && !(node == go) && !(node == keep)) node->Destroy();
    }
}

void UiBase::DestroyObject(const NodeRef& node) {
    if (node) node->Destroy();
}

void UiBase::OnPause(bool paused) {
    if (paused == handledPaused_) return;
    handledPaused_ = paused;
    std::shared_ptr<GameState> state = App::State;
    if (paused) {
        // The closing time moves on by the frames run, which keeps any time away not caught up yet. The
        // device clock is taken only after a catch-up since the last resume: before it, the one recorded
        // still measures the time away that is yet to be caught up.
        if (state) UpdateStats::RecordClosingTime(*state, App::OfflineStatsChecked);
        Log::Error("Game Paused");
        App::SaveGameState(true);
    } else {
        App::ServerTimeSec = 0;
        App::OfflineStatsChecked = false;
        StartRoutine(UpdateServerTime());
        Log::Error("Back from paused");
    }
}

Routine UiBase::UpdateServerTime() {
    std::shared_ptr<HttpRequest> request = UpdateStats::RequestServerTime();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Error(Conv::ReplyExcerpt(request->Error()));
        PrepareOfflineCalc(0);
        co_return;
    }
    const double repliedAt = UpdateStats::FrameTimeSec();
    co_await WaitForSeconds{UpdateStats::ResumeAnswerWaitSec};
    Log::Debug("UpdateServerTime: " + Conv::LogExcerpt(request->Text()));
    int64_t serverTime = 0;
    if (!UpdateStats::ParseServerTime(request->Text(), serverTime)) {
        // Reading such a reply as 0 would turn the time away into a negative number and lose it; the
        // device clock is the better guess.
        Log::Error("The server time is not a Unix time in seconds; the device clock is used instead");
        PrepareOfflineCalc(0);
        co_return;
    }
    App::ServerTimeSec = serverTime;
    UpdateStats::ServerTimeAgeSec = UpdateStats::FrameTimeSec() - repliedAt;
    std::shared_ptr<GameState> state = App::State;
    if (!state) co_return;
    if (state->TimeSecGameClosed == 0) {
        PrepareOfflineCalc(0);
        co_return;
    }
    // An answer measures the time away by itself, also when it says that none has passed: the device
    // time recorded at some earlier pause would catch up time that was caught up long ago.
    UpdateStats::CatchUpNotRun(*state, false);
}

void UiBase::PrepareOfflineCalc(int64_t time) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    if (time != 0 || state->TimeSecGameClosedOffline <= 0) {
        state->StartOfflineCalc(time, false);
        return;
    }
    // The device clock since the pause, less what the frames ran since, up to the longest catch-up.
    const int64_t away =
        UpdateStats::TimeAwaySec(UpdateStats::CurrentTimeSec(), state->TimeSecGameClosedOffline);
    const int64_t notRun = std::clamp<int64_t>(
        UpdateStats::NotRunLiveSec(away, state->RanSinceClosedOfflineSec), 0, UpdateStats::LongestCatchUpSec);
    if (away > 0 && notRun == 0) {
        Log::Debug("Nothing to catch up: the " + std::to_string(away) + " s away ran live");
        UpdateStats::CatchUpDone(*state, 0);
        return;
    }
    state->StartOfflineCalc(notRun, false);
}
