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

// A fresh game for one test: the process-wide statics of the shell, the frame driver, the screens' mailbox,
// the tab screens and the web-portal bridge at their process-start values, an in-memory preferences store, a
// fake HTTP client and a fake game-services account. Everything is put back when it ends.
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
        AreaRestaurants::IsRestaurantShown = false;
        ResetScreens();
        LoadLevel::BackStack.clear();
        Kongregate::APILoaded = false;
        Kongregate::m_IsGuest = false;
        Kongregate::m_Username.clear();
        Kongregate::m_UserId.clear();
        Kongregate::m_GameAuthToken.clear();
        Leaderboards::Instance.ScoresToSubmit = {};
    }

    // The screens' rebuild requests, refresh clocks and view state: a clock left part-way by the test
    // before shifts which frames a screen redraws in.
    static void ResetScreens() {
        for (bool* show :
             {&AreaMap::show, &AreaInfo::show, &AreaStats::show, &AreaRestaurants::show,
              &AreaRestaurant::show, &AreaRestStats::show, &AreaRestMenu::show, &AreaRestConfig::show,
              &AreaRestStaff::show, &AreaResearch::show, &AreaRecipes::show, &AreaUpgrades::show,
              &AreaTrainings::show, &AreaPupil::show, &AreaMagic::show})
            *show = false;
        for (CDouble* clock :
             {&AreaMap::TimeProgressed, &UiBattle::TimeProgressed, &AreaRestaurants::TimeProgressed,
              &AreaRestStats::TimeProgressed, &AreaRestMenu::TimeProgressed, &AreaRestStaff::TimeProgressed,
              &AreaResearch::TimeProgressed, &AreaTrainings::TimeProgressed,
              &AreaTrainings::TimeProgressedChallenger, &AreaPupil::TimeProgressed,
              &AreaMagic::TimeProgressed})
            *clock = 0;
        AreaMap::BuildForAllAreas = false;
        AreaRestStaff::RefreshData = false;
        AreaResearch::init = false;
        AreaTrainings::init = false;
        AreaTrainings::CurrentArea = TrainingArea::Trainings;
        AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Permanent;
    }

    ScopedPreferences preferences;
    ScopedHttp scopedHttp;
    ScopedAccount scopedAccount;
    std::shared_ptr<FakePreferences>& store = preferences.store;
    std::shared_ptr<FakeHttp>& http = scopedHttp.http;
    std::shared_ptr<FakeAccount>& account = scopedAccount.account;
};
