// The shared overlay in a real window on a private X server: tooltips pointed at with the mouse on the
// map, the restaurant hub, the recipe list, the recipe information and the theme choice, a refusal's
// toast over an open dialog, a number field after its edit, and the owned map page. The screenshots
// (build/NAME/screenshots/overlay-*.png) are kept to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cooking/Ingredient.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/RestaurantGame.h"

namespace {

constexpr double Patience = 120;

class OverlayWindow {
public:
    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;

    int X(const std::vector<std::string>& args, std::string* output = nullptr) const {
        return ChildProcess::Run(args, output, Patience, display->Environment());
    }

    ::testing::AssertionResult Frames(long count) {
        long drawn = state.Number("drawn");
        if (!WaitUntil([&] { return state.Number("drawn") >= drawn + count; }, Patience))
            return ::testing::AssertionFailure() << "the window stopped drawing";
        return ::testing::AssertionSuccess();
    }

    // Moves the mouse to a point of the window (window pixels, 1 to a canvas unit) and clicks there when
    // asked to.
    ::testing::AssertionResult Point(float x, float y, bool click = false) {
        std::vector<std::string> args = {"xdotool",
                                         "mousemove",
                                         "--window",
                                         window,
                                         "--sync",
                                         std::to_string(int(x)),
                                         std::to_string(int(y))};
        if (click) {
            args.push_back("click");
            args.push_back("1");
        }
        if (X(args) != 0) return ::testing::AssertionFailure() << "xdotool failed";
        return Frames(6);
    }

    // Clicks the control at `path` once it is shown.
    ::testing::AssertionResult Click(const std::string& path) {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(path, centre); }, Patience))
            return ::testing::AssertionFailure() << path << " is not shown";
        return Point(centre.x, centre.y, true);
    }

    // The centre of the control at `path` once it is shown: the dialog a click opens may show only after
    // the frames a click waits for, when the X server hands the click on late.
    Vec2 Centre(const std::string& path) const {
        Vec2 centre;
        EXPECT_TRUE(WaitUntil([&] { return state.CentreOf(path, centre); }, Patience))
            << path << " is not shown";
        return centre;
    }

    void Shoot(const std::string& name) {
        const std::string shot = ScreenshotFolder() + "/overlay-" + name + ".png";
        EXPECT_EQ(X({"import", "-window", window, "png:" + shot}), 0);
        EXPECT_GE(Colours(shot), 6u) << shot << " looks blank";
    }
};

}  // namespace

TEST(OverlayWindow, TooltipsStandBesideTheirWidgetsAndTheToastClearOfTheButtons) {
    std::string whyNot;
    OverlayWindow w;
    w.display = XvfbDisplay::Start(whyNot, 1200, 750);
    if (!w.display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";
    w.run.AsPlayersInstallation();
    Ingredient::InitAll(20, 20);
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    game->Tutorial->NewRecipeTutorialShown = true;
    ASSERT_TRUE(w.run.InstallSave(*game));
    ASSERT_TRUE(StartInWindow(w.run, *w.display, w.state, w.window));
    ASSERT_EQ(w.X({"xdotool", "windowfocus", "--sync", w.window}), 0);

    // The owned map page: no empty row where a rival's page shows the preparation. Its population
    // label's tooltip.
    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnMap"));
    ASSERT_TRUE(w.Point(270, 384));
    w.Shoot("map-tooltip");

    // The hub's configuration: the star rating's long text; the upgrade level typed as letters.
    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnRestaurants"));
    ASSERT_TRUE(w.Click("BtnEnter"));
    ASSERT_TRUE(w.Click("Canvas/RestaurantArea/TabRow/BtnConfig"));
    const Vec2 upgrade = w.Centre("Canvas/RestaurantArea/ConfigArea/InteritorLine/BtnUpgrade");
    ASSERT_TRUE(w.Point(upgrade.x - 233, upgrade.y + 112));
    w.Shoot("config-tooltip");
    ASSERT_TRUE(w.Click("Canvas/RestaurantArea/ConfigArea/InteritorLine/BtnUpgrade"));
    ASSERT_TRUE(w.Click("Canvas/DialogUpgradeRestaurant/Panel/InputField"));
    ASSERT_EQ(w.X({"xdotool", "key", "ctrl+a", "BackSpace"}), 0);
    ASSERT_EQ(w.X({"xdotool", "type", "--delay", "40", "zz"}), 0);
    ASSERT_EQ(w.X({"xdotool", "key", "Return"}), 0);
    ASSERT_TRUE(w.Frames(4));
    w.Shoot("upgrade-typed");
    ASSERT_TRUE(w.Click("Canvas/DialogUpgradeRestaurant/Panel/BtnBack"));

    // The recipe list: a stat's tooltip, and Delete refused (a player keeps at least three recipes)
    // with its toast over the open list.
    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnRecipes"));
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardRecipes/BtnRecipes"));
    const Vec2 stats = w.Centre("Canvas/DialogRecipes/Panel/BtnStats");
    ASSERT_TRUE(w.Point(stats.x, stats.y + 150));
    w.Shoot("list-tooltip");
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/ListScroll/Viewport/AreaRecipes/RecipeLine/BtnSelect"));
    w.Shoot("toast");

    // The recipe information: a stat's tooltip beside its row, clear of the cost and the preparation time.
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnInfo"));
    const Vec2 back = w.Centre("Canvas/DialogRecipeInfo/Panel/BtnBack");
    ASSERT_TRUE(w.Point(back.x + 636, back.y - 487));
    w.Shoot("info-tooltip");
    ASSERT_TRUE(w.Click("Canvas/DialogRecipeInfo/Panel/BtnBack"));
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/BtnBack"));

    // The theme choice of a generated dish: a theme row's tooltip.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardAuto/BtnAuto"));
    const Vec2 select =
        w.Centre("Canvas/DialogSelectTheme/Panel/ListScroll/Viewport/AreaThemes/RecipeLine/BtnSelect");
    ASSERT_TRUE(w.Point(select.x - 300, select.y + 104));
    w.Shoot("theme-tooltip");

    ASSERT_EQ(w.X({"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = w.run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << w.run.Stderr();
}
