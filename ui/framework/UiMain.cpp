#include "ui/framework/UiMain.h"

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Engine.h"
#include "model/progression/Cook.h"

void UiMain::Toast(const std::string& text) {
    PendingToast = text;
}

void UiMain::ShowInfoDialog(const std::string& header, const std::string& text, bool replaceOld) {
    if (replaceOld) InfoDialogs.clear();
    InfoDialogs.push_back({header, text});
}

void UiMain::OnStart() {
    UiBase::OnStart();
    if (!App::State || !App::State->Player || App::State->Player->Name().empty()) App::Init(nullptr, 0);
    Engine::Get().SetTargetFrameRate(30);
    Engine::Get().SetVSyncCount(0);
}
