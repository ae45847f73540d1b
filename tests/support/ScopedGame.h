#pragma once

#include <memory>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Kongregate.h"
#include "core/Leaderboards.h"
#include "core/LoadLevel.h"
#include "core/UpdateStats.h"
#include "tests/support/FakeAccount.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FakePreferences.h"
#include "ui/framework/BaseTools.h"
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

// A fresh game for one test: the process-wide statics of the shell, the frame driver, the screens'
// mailbox, the tab screens and the web-portal bridge at their process-start values, an in-memory preferences
// store, a fake HTTP client and a fake game-services account. Everything is put back when it ends.
//
// The time server's address is "http://time.test/", so a test answers the server-time request with
//     game.http->Reply("servertime.php", 200, "1700000000");
class ScopedGame {
public:
    ScopedGame() { ResetStatics(); }
    ~ScopedGame() { ResetStatics(); }
    ScopedGame(const ScopedGame&) = delete;
    ScopedGame& operator=(const ScopedGame&) = delete;

    static void ResetStatics() {
        App::ResetStatics();
        // A default state, whose player has no name yet: App::SaveGameState saves it only once a test
        // gives it a player.
        App::State = std::make_shared<GameState>();
        UpdateStats::ResetStatics();
        UpdateStats::TimeServerUrl = "http://time.test/";
        UiBase::Refresh = false;
        UiBase::TimeSinceLastOnlineRequest = 30;
        UiBase::ScreenPlatform = Platform::Android;
        UiMain::NextAction = Actions::None;
        UiMain::NextTab = Tabs::None;
        UiBase::ShownTheme = Themes::None;
        UiBase::ShownOrder = Orders::Name;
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
        BaseTools::ResetStatics();
        MouseOver::CloseAll = false;
        ResetScreens();
        LoadLevel::BackStack.clear();
        Kongregate::APILoaded = false;
        Kongregate::m_IsGuest = false;
        Kongregate::m_Username.clear();
        Kongregate::m_UserId.clear();
        Kongregate::m_GameAuthToken.clear();
        Leaderboards::Instance.ScoresToSubmit = {};
    }

    // The tab screens' rebuild flags, refresh timers and choices. A refresh timer left by a test before
    // moves the phase of the next one's refreshes against the time steps, and with it what a frame shows.
    static void ResetScreens() {
        AreaMap::show = false;
        AreaMap::TimeProgressed = 0;
        AreaMap::BuildForAllAreas = false;
        AreaInfo::show = false;
        AreaStats::show = false;
        UiBattle::TimeProgressed = 0;
        AreaRestaurants::show = false;
        AreaRestaurants::IsRestaurantShown = false;
        AreaRestaurants::TimeProgressed = 0;
        AreaRestaurant::show = false;
        AreaRestStats::show = false;
        AreaRestStats::TimeProgressed = 0;
        AreaRestMenu::show = false;
        AreaRestMenu::TimeProgressed = 0;
        AreaRestConfig::show = false;
        AreaRestStaff::show = false;
        AreaRestStaff::RefreshData = false;
        AreaRestStaff::TimeProgressed = 0;
        AreaResearch::show = false;
        AreaResearch::init = false;
        AreaResearch::TimeProgressed = 0;
        AreaRecipes::show = false;
        AreaUpgrades::show = false;
        AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Permanent;
        AreaTrainings::show = false;
        AreaTrainings::init = false;
        AreaTrainings::CurrentArea = TrainingArea::Trainings;
        AreaTrainings::TimeProgressed = 0;
        AreaTrainings::TimeProgressedChallenger = 0;
        AreaPupil::show = false;
        AreaPupil::TimeProgressed = 0;
        AreaMagic::show = false;
        AreaMagic::TimeProgressed = 0;
    }

    ScopedPreferences preferences;
    ScopedHttp scopedHttp;
    ScopedAccount scopedAccount;
    std::shared_ptr<FakePreferences>& store = preferences.store;
    std::shared_ptr<FakeHttp>& http = scopedHttp.http;
    std::shared_ptr<FakeAccount>& account = scopedAccount.account;
};
