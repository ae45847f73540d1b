/*
 * Fills static state at startup: component types go into the registry under text names, server
 * addresses and the platform go into static members, and CDouble gets a callback for its display
 * mode. Prepare runs both other steps and then installs that callback. Calling ApplyConfig again
 * overwrites the earlier values.
 */
#include "core/GameSetup.h"

#include "core/App.h"
#include "core/CDouble.h"
#include "core/GameState.h"
#include "core/Kongregate.h"
#include "core/OpenFileDialog.h"
#include "core/OpenFileDialogImportRecipe.h"
#include "core/OpenFileDialogOmbraCode.h"
#include "core/Settings.h"
#include "core/UpdateStats.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/services/Config.h"
#include "ui/framework/ConnectScreenHooks.h"
#include "ui/framework/ScreenComponents.h"
#include "ui/framework/UiBase.h"

void GameSetup::Prepare(const Config& config) {
    RegisterComponents();
    ApplyConfig(config);
    // The state is looked up at each call, so a game loaded later is followed; with no state or no
    // settings, the mode falls back to CDouble::NumberDisplay.
    CDouble::DisplayModeSource = [] {
        std::shared_ptr<GameState> state = App::State;
        return state && state->GameSettings ? state->GameSettings->Numbers : CDouble::NumberDisplay;
    };
}

void GameSetup::RegisterComponents() {
    ComponentRegistry::Register<UpdateStats>("UpdateStats");
    RegisterScreenComponents();
    ConnectScreenHooks();
    ComponentRegistry::Register<Kongregate>("Kongregate");
    ComponentRegistry::Register<OpenFileDialog>("OpenFileDialog");
    ComponentRegistry::Register<OpenFileDialogImportRecipe>("OpenFileDialogImportRecipe");
    ComponentRegistry::Register<OpenFileDialogOmbraCode>("OpenFileDialogOmbraCode");
}

void GameSetup::ApplyConfig(const Config& config) {
    UpdateStats::TimeServerUrl = Config::WithTrailingSlash(config.TimeServerUrl);
    UiBase::BaseUrl = Config::WithTrailingSlash(config.SaveServerUrl);
    UiBase::BaseUrlOMBRA = Config::WithTrailingSlash(config.PointsServerUrl);
    UiBase::GameCode = config.GameCode;
    // The match is exact and case-sensitive: "steam", an empty text or an unknown name all end up
    // as Android.
    if (config.Platform == "Kongregate") {
        UiBase::ScreenPlatform = Platform::Kongregate;
    } else if (config.Platform == "Steam") {
        UiBase::ScreenPlatform = Platform::Steam;
    } else {
        UiBase::ScreenPlatform = Platform::Android;
    }
    Log::Debug("Platform of the screens: " + ToString(UiBase::ScreenPlatform));
}
