// The map's owned-area dialogs, the team contest, the statistics and the info screens in a real window on
// a private X server, driven with the mouse: a late game is opened on the first area, its story, the
// advertising and buildings dialogs, the Dizuvazi Rare page with the line-up and a contest, both
// statistics pages and the titles, and the info tab with the credits, the connect dialog and a code from
// a loopback save server. A screenshot of each is kept under the build folder
// (build/NAME/screenshots/world-*.png) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "core/Title.h"
#include "engine/Sprite.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/LateGame.h"
#include "tests/support/SaveServer.h"

namespace {

constexpr double Patience = 180;

class WorldWindow : public WindowDriver {
public:
    SaveServer server;

    WorldWindow() {
        shotPrefix = "world-";
        restPoint = {1195, 745};
    }

    // The program on a fresh installation that holds `game`, talking to the loopback save server, signed
    // in to a phone account.
    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game) {
        return WindowDriver::Start(game, {"--fast"},
                                   "[servers]\ntime = \"" + server.BaseUrl() + "\"\nsave = \"" +
                                       server.SaveServerUrl() + "\"\npoints = \"" + server.PointsServerUrl() +
                                       "\"\n[platform]\nandroid_user_id = \"g-window\"\n");
    }
};

}  // namespace

TEST(WorldWindow, TheMapDialogsTheContestStatisticsAndInfoScreensAreUsedWithTheMouseAndPhotographed) {
    WorldWindow w;
    START_WINDOW_DISPLAY(w);

    LateGameOptions options;
    options.autoProgress = false;
    std::shared_ptr<GameState> game = LateGame(options);
    game->Statistic->TotalWins = 40;
    game->Statistic->Pupils = 1;
    game->Tutorial->AllGoalsReached = true;
    game->Tutorial->InitialShown = true;
    game->Tutorial->FreeArea30TokenReceived = true;
    game->Statistic->BonusSecretsReceived = true;
    // The late game's duels found an ingredient; its news would cover the map.
    game->NewlyAddedIngredient = nullptr;
    game->AvailableTitles = {Title::NewbieCook, Title::RestaurantOwner, Title::FairyKing,
                             Title::GodOfFairies};
    game->Areas->SetArea(game->Areas->AllAreas.front());
    ASSERT_TRUE(w.Start(game));

    // The first area, owned: its story, the advertising and the buildings. The start's notice (no save
    // online yet) goes first.
    ASSERT_TRUE(w.Click("BtnMap", "BtnStory"));
    ASSERT_TRUE(w.WaitFrames(150));
    ASSERT_TRUE(w.Screenshot("map-owned"));
    const std::string story = "Canvas/DialogStory/Panel/";
    ASSERT_TRUE(w.Click("BtnStory", story + "BtnBack"));
    ASSERT_TRUE(w.Screenshot("story"));
    ASSERT_TRUE(w.Click(story + "BtnNext", story + "BtnPrev"));
    ASSERT_TRUE(w.Screenshot("story-page2"));
    ASSERT_TRUE(w.Close(story + "BtnBack", story + "BtnBack"));
    ASSERT_TRUE(w.Click("BtnExplore", "BtnCurrent"));
    ASSERT_TRUE(w.Screenshot("advertise"));
    ASSERT_TRUE(w.Close("BtnCancel", "BtnCurrent"));
    const std::string buildings = "Canvas/DialogBuildings/Panel/";
    ASSERT_TRUE(w.Click("BtnBuild", buildings + "ApparmentLine/BtnBuild"));
    ASSERT_TRUE(w.Screenshot("buildings"));
    ASSERT_TRUE(w.Close(buildings + "BtnBack", buildings + "BtnBack"));

    // Beyond the last area: the Dizuvazi Rare, the line-up and one contest.
    const std::string page = "Canvas/MapArea/AreaUC/BtnChallenge";
    const std::string lineUp = "Canvas/DialogUltimateChef/Panel/";
    const std::string result = "Canvas/DialogUltimateChefBattle/Panel/";
    ASSERT_TRUE(w.Click("BtnLast", page));
    ASSERT_TRUE(w.Screenshot("contest-page"));
    ASSERT_TRUE(w.Click(page, lineUp + "MainDish/BtnChange"));
    ASSERT_TRUE(w.Screenshot("contest-lineup"));
    ASSERT_TRUE(w.Click(lineUp + "BtnStart", result + "BtnMax"));
    ASSERT_TRUE(w.Screenshot("contest-result"));
    ASSERT_TRUE(w.Close(result + "BtnBack", result + "BtnBack"));

    // The statistics: both pages and the titles.
    ASSERT_TRUE(w.Click("BtnStats", "BtnCheckPoints"));
    ASSERT_TRUE(w.Screenshot("stats-cook"));
    ASSERT_TRUE(w.Close("BtnStatistics", "BtnCheckPoints"));
    ASSERT_TRUE(w.Screenshot("stats-statistics"));
    ASSERT_TRUE(w.Click("BtnCook", "BtnCheckPoints"));
    const std::string titles = "Canvas/DialogTitle/Panel/BtnBack";
    ASSERT_TRUE(w.Click("BtnEdit", titles));
    ASSERT_TRUE(w.Screenshot("titles"));
    ASSERT_TRUE(w.Close(titles, titles));

    // The info tab: the credits, the connect dialog and a code with its countdown.
    const std::string infoBack = "Canvas/_BaseTools/InfoView/BtnBack";
    ASSERT_TRUE(w.Click("BtnInfo", "BtnCredits"));
    ASSERT_TRUE(w.Screenshot("info"));
    ASSERT_TRUE(w.Click("BtnCredits", infoBack));
    ASSERT_TRUE(w.Screenshot("credits"));
    ASSERT_TRUE(w.Close(infoBack, infoBack));
    ASSERT_TRUE(w.Click("BtnConnect", "BtnConnectKong"));
    ASSERT_TRUE(w.Screenshot("connect"));
    ASSERT_TRUE(w.Click("BtnConnectKong", "LoadOnline"));
    ASSERT_TRUE(w.WaitFrames(150));
    ASSERT_TRUE(w.Screenshot("connect-code"));

    ASSERT_TRUE(w.Quit());
    size_t codes = 0;
    for (const SaveServer::Received& request : w.server.Requests())
        codes += request.Path.find("get_convert_code.php") != std::string::npos ? 1 : 0;
    EXPECT_EQ(codes, 1u);
}
