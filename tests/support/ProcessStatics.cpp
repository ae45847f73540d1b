#include "tests/support/ProcessStatics.h"

#include "core/AndroidHelper.h"
#include "core/App.h"
#include "core/CDouble.h"
#include "core/Kongregate.h"
#include "core/Leaderboards.h"
#include "core/LoadLevel.h"
#include "core/ScreenHooks.h"
#include "core/UpdateStats.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TextMetrics.h"
#include "engine/services/Config.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/GameServicesAccount.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ProcessLauncher.h"
#include "engine/services/SessionSaves.h"
#include "engine/services/WebPortal.h"
#include "model/cooking/Ingredient.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/ConnectScreenHooks.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/cook/AreaPupil.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/cook/AreaUpgrades.h"
#include "ui/screens/restaurant/AreaRecipes.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/AreaRestConfig.h"
#include "ui/screens/restaurant/AreaRestMenu.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/AreaRestStats.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/AreaRestaurants.h"
#include "ui/screens/world/AreaInfo.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaStats.h"
#include "ui/screens/world/UiBattle.h"

namespace ProcessStatics {

void ResetEngine() {
    Clock::Install(nullptr);
    Random::Install(nullptr);
    Resources::Install(nullptr);
    TextMetrics::Install(nullptr);
    // A disk store opened while another copy held the data folder stays read-only until it is closed.
    Preferences::Install(nullptr);
    Preferences::Close();
    HttpClient::Install(nullptr);
    GameServicesAccount::Install(nullptr);
    WebPortal::Install(nullptr);
    ProcessLauncher::Install(nullptr);
    Config::Install(Config());
    DataFolderLock::Release();
    // The session's reason not to save is logged once per process: a refusal an earlier test saw would
    // keep the next one's log silent.
    SessionSaves::Release();
    Log::SetHook(nullptr);
    Log::CloseFile();
}

namespace {

// A tab screen's request for a rebuild.
template <class... Screens>
void ClearShowRequests() {
    ((Screens::show = false), ...);
}

}  // namespace

void ResetGame() {
    App::ResetStatics();
    UpdateStats::ResetStatics();
    UpdateStats::TimeServerUrl.clear();
    UiBase::ResetStatics();
    BaseTools::ResetStatics();
    MouseOver::CloseAll = false;

    UiMain::NextAction = Actions::None;
    UiMain::NextTab = Tabs::None;
    UiMain::CurrentTab = Tabs::Train;
    UiMain::ToastText.clear();
    UiMain::InfoDialogs.clear();
    UiMain::TimeProgressed = 0;
    UiMain::TimeProgressedCheck = 0;
    UiMain::TimeProgressedReload = 0;
    UiMain::TimeYayText = 0;
    UiMain::CheckAfterCatchUp = false;
    UiMain::BtnMusic = {};
    UiMain::bgMusic = {};
    UiMain::bgMusicMp3 = nullptr;

    // The tab screens' rebuild requests, timers and flags. The timers keep their phase from one scene to
    // the next: an earlier test's phase would move the frames in which a screen redraws.
    ClearShowRequests<AreaMap, AreaInfo, AreaStats, AreaRestaurants, AreaRestaurant, AreaRestStats,
                      AreaRestMenu, AreaRestConfig, AreaRestStaff, AreaResearch, AreaRecipes, AreaUpgrades,
                      AreaTrainings, AreaPupil, AreaMagic>();
    AreaMap::TimeProgressed = 0;
    AreaMap::BuildForAllAreas = false;
    UiBattle::TimeProgressed = 0;
    AreaRestaurants::IsRestaurantShown = false;
    AreaRestaurants::TimeProgressed = 0;
    AreaRestStats::TimeProgressed = 0;
    AreaRestMenu::TimeProgressed = 0;
    AreaRestStaff::RefreshData = false;
    AreaRestStaff::TimeProgressed = 0;
    AreaResearch::init = false;
    AreaResearch::TimeProgressed = 0;
    AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Permanent;
    AreaTrainings::init = false;
    AreaTrainings::CurrentArea = TrainingArea::Trainings;
    AreaTrainings::TimeProgressed = 0;
    AreaTrainings::TimeProgressedChallenger = 0;
    AreaPupil::TimeProgressed = 0;
    AreaMagic::TimeProgressed = 0;

    LoadLevel::BackStack.clear();
    Leaderboards::Instance.ScoresToSubmit = {};
    AndroidHelper::GooglePlayActivated = false;
    Kongregate::APILoaded = false;
    Kongregate::m_IsGuest = false;
    Kongregate::m_Username.clear();
    Kongregate::m_UserId.clear();
    Kongregate::m_GameAuthToken.clear();
}

void ResetModel() {
    Ingredient::All.clear();
    CDouble::NumberDisplay = NumberDisplay::Suffix;
    CDouble::DisplayModeSource = nullptr;
    // The test main connects the screens before the first test, as the program's start does.
    ScreenHooks::Connected = {};
    ConnectScreenHooks();
}

}  // namespace ProcessStatics
