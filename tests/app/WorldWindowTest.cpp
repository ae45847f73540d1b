// The map's owned-area dialogs, the team contest, the statistics and the info screens in a real window on
// a private X server, driven with the mouse: a late game is opened on the first area, its story, the
// advertising and buildings dialogs, the Dizuvazi Rare page with the line-up and a contest, both
// statistics pages and the titles, and the info tab with the credits, the connect dialog and a code from
// a loopback save server; and a new game's rival page with two tooltips in turn. A screenshot of each is
// kept under the build folder (build/NAME/screenshots/world-*.png) to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "core/Title.h"
#include "engine/Sprite.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"
#include "engine/services/Config.h"
#include "engine/services/CurlHttpClient.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/LateGame.h"
#include "tests/support/RestaurantGame.h"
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

// True when `server` has been asked for `script` (it answers at once).
bool Asked(const SaveServer& server, const std::string& script) {
    for (const SaveServer::Received& request : server.Requests()) {
        if (request.Path.find(script) != std::string::npos) return true;
    }
    return false;
}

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
    // online yet) goes first: it shows as the server's answer to the start's online load comes in, and
    // for less than 150 frames.
    ASSERT_TRUE(WaitUntil([&] { return Asked(w.server, "getsave.php"); }, Patience))
        << "the start asked for no online save";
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

TEST(WorldWindow, AGameBroughtOverByItsCodeIsOfferedAndTakenWhateverPhoneAccountItWasSavedUnder) {
    WorldWindow w;
    START_WINDOW_DISPLAY(w);

    // The player's game, last saved on the phone under an old account and on the web portal, which asks
    // for a code and goes online.
    std::shared_ptr<GameState> away = GameWithEveryTab();
    away->Player->SetName("Traveller");
    away->SetAndroidId("g-old");
    away->SetKongUser(7, "Ann");
    away->Statistic->TimePlayed = 5400000;
    CurlHttpClient client;
    auto send = [&client](std::shared_ptr<HttpRequest> request) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp)
            client.Wait(100);
        return request;
    };
    const std::string gameCode = Config().GameCode;
    std::shared_ptr<HttpRequest> code =
        send(client.Post(w.server.SaveServerUrl() + "get_convert_code.php",
                         {{"GameCode", gameCode}, {"KongId", "7"}, {"KongName", "Ann"}}));
    ASSERT_TRUE(code->IsDone() && code->StatusCode() == 200) << code->Text();
    ASSERT_EQ(send(client.Post(w.server.SaveServerUrl() + "insertsave.php",
                               {{"GameCode", gameCode},
                                {"KongUserId", "7"},
                                {"KongUserName", "Ann"},
                                {"UserSave", Storage::ToCompressedString(*away)}}))
                  ->StatusCode(),
              200);

    // Back on the phone under a new account ("g-window"), the code brings the game over.
    ASSERT_TRUE(w.Start(GameWithEveryTab()));
    ASSERT_TRUE(w.Click("BtnInfo", "BtnConnect"));
    ASSERT_TRUE(w.Click("BtnConnect", "Canvas/DialogConnect/Panel/BtnOk"));
    ASSERT_TRUE(w.Click("Canvas/DialogConnect/Panel/InputField", [] { return true; }));
    ASSERT_EQ(w.X({"xdotool", "type", "--delay", "40", code->Text()}), 0);
    ASSERT_TRUE(w.WaitFrames(10));
    const std::string yes = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";
    ASSERT_TRUE(w.Click("Canvas/DialogConnect/Panel/BtnOk", yes));
    ASSERT_TRUE(w.Screenshot("replace-save"));
    ASSERT_TRUE(w.Close(yes, yes));
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Player->Name(), "Traveller");
    EXPECT_EQ(saved->AndroidId, "g-window") << "the game now belongs to the phone's account";
    EXPECT_EQ(saved->KongUserId, 7);
}

// A title of markup that a save holds is read bounded, as a save's title is, and shows as typed on the
// main screen's name line and on the statistics' cook page (photographed as world-title-*.png); the game
// saves it again as it read it.
TEST(WorldWindow, ATitleOfMarkupFromTheSaveShowsAsTypedOnTheNameLineAndTheCookPage) {
    WindowDriver w;
    w.shotPrefix = "world-title-";
    START_WINDOW_DISPLAY(w);
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->CurrentTitle = "<size=300>Boss</size>";
    ASSERT_TRUE(w.Start(game));
    ASSERT_TRUE(w.WaitFrames(60));
    ASSERT_TRUE(w.Screenshot("name-line"));
    ASSERT_TRUE(w.Click("BtnStats", "BtnCheckPoints"));
    ASSERT_TRUE(w.Screenshot("stats-cook"));
    ASSERT_TRUE(w.Quit());
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentTitle, std::string("<size=300>Boss</size>").substr(0, GameState::MaxTitleLength));
}

// In a new game's first minute the player rests the pointer on Explore, whose tooltip is widened to find
// room between the page's buttons, and then on the owner's name: the owner's tooltip holds every line in
// its box, the player's own values at its end too. Photographed as world-explore-tooltip.png and
// world-owner-tooltip.png.
TEST(WorldWindow, TheOwnersTooltipAfterExploresHoldsEveryLineInItsBox) {
    WindowDriver w;
    w.shotPrefix = "world-";
    START_WINDOW_DISPLAY(w);
    auto game = std::make_shared<GameState>();
    game->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
    game->Init();
    game->Tutorial->InitialShown = true;
    ASSERT_TRUE(w.Start(game));
    ASSERT_TRUE(w.Click("BtnMap", "BtnExplore"));

    const std::string tip = "Canvas/_BaseTools/ToolTip";
    Rect explore;
    ASSERT_TRUE(w.Hover("BtnExplore"));
    ASSERT_TRUE(WaitUntil([&] { return w.state.RectOf("rect." + tip, explore); }, Patience))
        << "Explore's tooltip did not open";
    ASSERT_TRUE(w.ScreenshotAsItIs("explore-tooltip"));

    const std::string owner = "Canvas/MapArea/Areas/Info/RowOwner/TextOwner";
    Rect box;
    ASSERT_TRUE(w.Hover(owner));
    ASSERT_TRUE(WaitUntil([&] { return w.state.RectOf("rect." + tip, box) && !(box == explore); }, Patience))
        << "the owner's tooltip did not open";
    ASSERT_TRUE(w.WaitFrames(4));
    ASSERT_TRUE(w.state.RectOf("rect." + tip, box));
    EXPECT_LT(box.width, explore.width) << "Explore's tooltip is the wider one";
    Rect body;
    Rect lines;
    ASSERT_TRUE(w.state.RectOf("rect." + tip + "/Text", body));
    ASSERT_TRUE(w.state.RectOf("lines." + tip + "/Text", lines));
    for (const auto& [what, shown] : {std::pair{"the body", body}, std::pair{"the body's lines", lines}}) {
        SCOPED_TRACE(what);
        EXPECT_GE(shown.x, box.x);
        EXPECT_GE(shown.y, box.y);
        EXPECT_LE(shown.x + shown.width, box.x + box.width);
        EXPECT_LE(shown.y + shown.height, box.y + box.height) << "the last lines fall below the box";
    }
    ASSERT_TRUE(w.ScreenshotAsItIs("owner-tooltip"));
    ASSERT_TRUE(w.Quit());
}

// A save may hold areas beyond the map, and the widest name it can bring them is as wide as
// Area::MaxNameLength of the widest Latin character: of those letters, or of fewer symbols that are wider
// still ("‱", the first area beyond the map here). On the screens that show a name alone on its line it stays
// on that line and clear of the buttons: the map's title between "< Previous" and "Next >", the fairy's
// mascot places before their "Select", and the fairy's "Mascot in" line and the research slot's "Recipes in
// Menu" tooltip, which hold it in as many lines as a name of the template. Photographed as
// world-widest-map.png, world-widest-mascot.png, world-widest-places.png and world-widest-research.png.
TEST(WorldWindow, TheWidestAreaNameASaveCanBringStaysOnOneLineClearOfTheButtons) {
    const char32_t widestLatin = U'\u0152';  // "Œ"
    const TextMetrics& metrics = TextMetrics::Current();
    for (char32_t c = 0x20; c <= 0x17F; ++c) {
        for (bool bold : {false, true})
            ASSERT_LE(metrics.Advance(c, bold, 100), metrics.Advance(widestLatin, bold, 100)) << int(c);
    }
    std::string widest;
    for (size_t i = 0; i < Area::MaxNameLength; ++i)
        widest += Area::WidestNameCharacter;
    std::string symbols;
    for (size_t i = 0; i < 2 * Area::MaxNameLength; ++i)
        symbols += "\xE2\x80\xB1";  // "‱", half as wide again as "Œ"

    WindowDriver w;
    w.shotPrefix = "world-widest-";
    START_WINDOW_DISPLAY(w);
    // Every area of the map owned, so that "Last >>" leads beyond it; two more areas there, named longer
    // than a save keeps, the first owned.
    std::shared_ptr<GameState> game = GameWithRestaurants(30);
    // No notice of the map's end, its bonus or a new ingredient covers the screens.
    game->Tutorial->FreeArea30TokenReceived = true;
    game->Statistic->BonusSecretsReceived = true;
    game->NewlyAddedIngredient = nullptr;
    std::vector<std::shared_ptr<Area>>& areas = game->Areas->AllAreas;
    for (bool owned : {true, false}) {
        auto area = std::make_shared<Area>();
        area->Name = owned ? symbols : widest + widest;
        area->IsPlayerProperty = owned;
        areas.push_back(area);
    }
    // The first recipe is served beyond the map alone, the second in the first area alone; the slots
    // research both, and the first two fairies are mascots there.
    for (const std::shared_ptr<Area>& area : areas)
        area->Restaurant->Menu.clear();
    areas.at(30)->Restaurant->Menu.push_back(game->Recipes.at(0)->CopyForRestaurant());
    areas.front()->Restaurant->Menu.push_back(game->Recipes.at(1)->CopyForRestaurant());
    game->Upgrades->MaxConcurrentResearches = 2;
    game->CurrentResearches->RecipeIds = {game->Recipes.at(0)->Id(), game->Recipes.at(1)->Id()};
    game->Fairies.at(0)->IsUnlocked = true;
    game->Fairies.at(0)->MascotInArea = 31;
    game->Fairies.at(1)->IsUnlocked = true;
    game->Fairies.at(1)->MascotInArea = 1;
    game->Fairies.at(2)->IsUnlocked = true;
    game->GameSettings->ShowTooltips = true;
    ASSERT_TRUE(w.Start(game));

    // The map's page of the 31st area, between those of the 30th and the 32nd.
    ASSERT_TRUE(w.Click("BtnMap", "BtnLast"));
    ASSERT_TRUE(w.Click("BtnLast", "BtnPrev"));
    ASSERT_TRUE(w.Click("BtnPrev", "BtnNext"));
    ASSERT_TRUE(w.Screenshot("map"));
    Rect previous;
    Rect next;
    Rect title;
    ASSERT_TRUE(w.state.RectOf("rect.BtnPrev", previous));
    ASSERT_TRUE(w.state.RectOf("rect.BtnNext", next));
    ASSERT_TRUE(w.state.RectOf("lines.Canvas/MapArea/Nav/TextName", title));
    EXPECT_GE(title.x, previous.x + previous.width) << "the title covers \"< Previous\"";
    EXPECT_LE(title.x + title.width, next.x) << "the title covers \"Next >\"";

    // The first fairy is the mascot beyond the map, the second in the first area.
    const std::string mascot = "lines.Canvas/MagicArea/FairyArea/Card/Mascot";
    Rect beyond;
    Rect first;
    ASSERT_TRUE(w.Click("BtnMagic", "BtnAction"));
    ASSERT_TRUE(w.Click("BtnAction", [&] { return w.state.RectOf(mascot, beyond); }));
    ASSERT_TRUE(w.Screenshot("mascot"));
    ASSERT_TRUE(w.state.RectOf(mascot, beyond));
    ASSERT_TRUE(w.Click("BtnNext", [&] { return w.state.RectOf(mascot, first) && !(first == beyond); }));
    EXPECT_EQ(beyond.height, first.height) << "the name beyond the map takes more lines";
    // The third fairy is no mascot yet: the places offered are the owned areas, the 31st last.
    const std::string place =
        "Canvas/DialogSelectOrder/Panel/ListScroll/Viewport/AreaOrderTypes/TextButtonLine";
    Rect select;
    ASSERT_TRUE(w.Click("BtnNext", [&] { return !w.state.RectOf(mascot, first); }));
    ASSERT_TRUE(w.Click("BtnMascot", "Canvas/DialogSelectOrder/Panel/BtnBack"));
    ASSERT_TRUE(w.state.RectOf("lines." + place + "/Text#31", beyond));
    ASSERT_TRUE(w.state.RectOf("rect." + place + "/BtnSelect#31", select));
    EXPECT_LE(beyond.x + beyond.width, select.x) << "the name runs under \"Select\"";
    // The wheel scrolls the list to its end, above the dialog's Back.
    Rect back;
    ASSERT_TRUE(w.state.RectOf("rect.Canvas/DialogSelectOrder/Panel/BtnBack", back));
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(select.x)),
                   std::to_string(int(back.y - 100)), "click", "--repeat", "40", "5"}),
              0);
    ASSERT_TRUE(WaitUntil(
        [&] { return w.state.RectOf("rect." + place + "/BtnSelect#31", select) && select.y < back.y; },
        Patience))
        << "the list did not scroll to its end";
    ASSERT_TRUE(w.Screenshot("places"));
    ASSERT_TRUE(w.Close("Canvas/DialogSelectOrder/Panel/BtnBack", "Canvas/DialogSelectOrder/Panel/BtnBack"));

    // The first slot's recipe is served beyond the map, the second's in the first area.
    const std::string slot =
        "Canvas/ResearchArea/AreaRecipes/Scroll/Viewport/AreaContent/RecipeResearch2/Count";
    const std::string body = "lines.Canvas/_BaseTools/ToolTip/Text";
    ASSERT_TRUE(w.Click("BtnResearch", "BtnExchange"));
    ASSERT_TRUE(w.Hover(slot));
    ASSERT_TRUE(WaitUntil([&] { return w.state.RectOf(body, beyond); }, Patience)) << "no tooltip";
    ASSERT_TRUE(w.WaitFrames(4));
    ASSERT_TRUE(w.state.RectOf(body, beyond));
    ASSERT_TRUE(w.ScreenshotAsItIs("research"));
    ASSERT_TRUE(w.Hover(slot + "#2"));
    ASSERT_TRUE(WaitUntil([&] { return w.state.RectOf(body, first) && !(first == beyond); }, Patience))
        << "no tooltip of the second slot";
    ASSERT_TRUE(w.WaitFrames(4));
    ASSERT_TRUE(w.state.RectOf(body, first));
    EXPECT_EQ(beyond.height, first.height) << "the name beyond the map takes more lines";
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Areas->AllAreas.size() == 32) << "no game was saved";
    EXPECT_EQ(saved->Areas->AllAreas.at(30)->Name, Area::NameFromSave(symbols))
        << "the save's name is bounded so";
    EXPECT_LT(Utf8::Count(saved->Areas->AllAreas.at(30)->Name), Area::MaxNameLength) << "cut by its width";
    EXPECT_EQ(saved->Areas->AllAreas.at(31)->Name, widest) << "the save's name is bounded so";
}
