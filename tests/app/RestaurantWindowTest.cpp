// A restaurant run from its hub in a real window on a private X server, with the mouse only: the menu
// filled automatically, a minute of game time, and a screenshot of every sub-tab and of the hire dialog
// kept under the build folder (build/NAME/screenshots/restaurant-*.png) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/RestaurantGame.h"

namespace {

constexpr double Patience = 180;
// The game runs 30 frames a second of game time.
constexpr long FramesPerMinute = 30 * 60;

class RestaurantWindow : public WindowDriver {
public:
    // The pointer rests on an empty spot of the lower screen before a screenshot, so that no tooltip of
    // the last widget clicked hides the widgets beside it.
    RestaurantWindow() {
        shotPrefix = "restaurant-";
        restPoint = {700, 690};
    }
};

Vec2 Centre(const RestaurantWindow& w, const std::string& name) {
    Vec2 centre;
    w.state.CentreOf(name, centre);
    return centre;
}

}  // namespace

TEST(RestaurantWindow, ARestaurantRunsAMinuteFromItsHubWithTheMouseAndEverySubTabIsPhotographed) {
    RestaurantWindow w;
    START_WINDOW_DISPLAY(w);

    // Two staffed restaurants and a third one still empty, so that the hire pool offers somebody; the
    // first one's menu is empty until the player fills it.
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    game->Areas->AllAreas.at(2)->IsPlayerProperty = true;
    game->Areas->AllAreas.front()->Restaurant->Menu.clear();
    const CDouble playedBefore = game->Statistic->TimePlayed;
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(w.Click("BtnRestaurants", "BtnEnter"));
    ASSERT_TRUE(w.Screenshot("List"));
    ASSERT_TRUE(w.Click("BtnEnter", "BtnAuto"));
    ASSERT_FALSE(w.Shown("BtnRemove")) << "the menu is empty";
    ASSERT_TRUE(w.Click("BtnAuto", "BtnRemove"));
    ASSERT_TRUE(w.Screenshot("Menu"));

    // A minute of game time in the hub.
    ASSERT_TRUE(w.WaitFrames(FramesPerMinute, 5 * Patience)) << "a minute of game time did not pass";
    ASSERT_TRUE(w.Screenshot("MenuAfterAMinute"));

    // The statistics button shares its name with the main tab bar's: it stands halfway between the
    // menu and the staff buttons of the sub-tab row.
    Vec2 menu;
    Vec2 staff;
    ASSERT_TRUE(w.state.CentreOf("BtnMenu", menu));
    ASSERT_TRUE(w.state.CentreOf("BtnStaff", staff));
    ASSERT_TRUE(w.ClickAt({(menu.x + staff.x) / 2, menu.y}, "BtnStats", [&] { return !w.Shown("BtnAuto"); }));
    ASSERT_TRUE(w.Screenshot("Stats"));
    ASSERT_TRUE(w.Click("BtnStaff", "BtnHire"));
    ASSERT_TRUE(w.Screenshot("Staff"));
    ASSERT_TRUE(w.Click("BtnHire", "BtnCooks"));
    ASSERT_TRUE(w.Screenshot("Hire"));
    ASSERT_TRUE(w.ClickAt(Centre(w, "BtnCancel"), "BtnCancel", [&] { return !w.Shown("BtnCooks"); }));
    ASSERT_TRUE(w.Click("BtnConfig", "BtnCasual"));
    ASSERT_TRUE(w.Screenshot("Config"));
    ASSERT_TRUE(w.Click("BtnUpgrade", "BtnCurrent"));
    ASSERT_TRUE(w.Screenshot("Upgrade"));

    ASSERT_TRUE(w.Quit());

    // What the player did is in the save the program left: the menu the mouse filled, and the minute.
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_FALSE(saved->Areas->AllAreas.front()->Restaurant->Menu.empty());
    EXPECT_GE(saved->Statistic->TimePlayed.Double() - playedBefore.Double(), 60000);
}

// A save may hold areas beyond the map; one of them named in markup, a hundred thousand characters
// long, shows in the restaurants list as typed and bounded, a row as high as the others (photographed as
// restaurant-MarkupArea.png), and is saved again bounded.
TEST(RestaurantWindow, AnAreaBeyondTheMapNamedInMarkupShowsAsTypedInTheRestaurantsList) {
    RestaurantWindow w;
    START_WINDOW_DISPLAY(w);
    std::shared_ptr<GameState> game = GameWithRestaurants(1);
    auto crafted = std::make_shared<Area>();
    crafted->Name = "<size=300>Big" + std::string(100000, 'x');
    crafted->IsPlayerProperty = true;
    game->Areas->AllAreas.push_back(crafted);
    ASSERT_TRUE(w.Start(game));
    // An owned area past the 30th pays the reward for the map's end when the game starts.
    ASSERT_TRUE(w.Close("BtnOk", "BtnOk"));
    ASSERT_TRUE(w.Click("BtnRestaurants", "BtnEnter"));
    ASSERT_TRUE(w.Screenshot("MarkupArea"));
    // The second row, the crafted area's, is as high as the first and its name's lines stand inside it.
    const std::string row =
        "Canvas/RestaurantsArea/UnlockedArea/Scroll/Viewport/AreaRestaurants/RestaurantLine";
    Rect first;
    Rect second;
    Rect name;
    ASSERT_TRUE(w.state.RectOf("rect." + row, first));
    ASSERT_TRUE(w.state.RectOf("rect." + row + "#2", second)) << "the crafted area has no row";
    ASSERT_TRUE(w.state.RectOf("lines." + row + "/Name#2", name));
    EXPECT_EQ(second.height, first.height);
    EXPECT_GE(name.y, second.y);
    EXPECT_LE(name.y + name.height, second.y + second.height) << "the name's lines stand out of its row";
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Areas->AllAreas.back()->Name,
              "<size=300>Big" + std::string(Area::MaxNameLength - 13, 'x'));
}
