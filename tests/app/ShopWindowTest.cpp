// The upgrade shop in a real window on a private X server, with the mouse only: an upgrade bought after its
// question, a fairy-dust shop opened, and a screenshot of every tab and of both kinds of purchase list kept
// under the build folder (build/NAME/screenshots/shop-*.png) to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Upgrades.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 180;

const std::string Tabs = "Canvas/UpgradesArea/TabRow/";
const std::string Lines = "Canvas/UpgradesArea/Scroll/Viewport/AreaUpgrades/";
const std::string Dialog = "Canvas/DialogBuyUpgrade/Panel/";

class ShopWindow {
public:
    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;

    int X(const std::vector<std::string>& args) const {
        return ChildProcess::Run(args, nullptr, Patience, display->Environment());
    }

    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game) {
        run.AsPlayersInstallation();
        if (!run.InstallSave(*game)) return ::testing::AssertionFailure() << "the save was not stored";
        ::testing::AssertionResult started = StartInWindow(run, *display, state, window, {"--fast"});
        if (!started) return started;
        X({"xdotool", "windowfocus", "--sync", window});
        return ::testing::AssertionSuccess();
    }

    bool Shown(const std::string& name) const {
        Vec2 centre;
        return state.CentreOf(name, centre);
    }

    bool WaitFrames(long count) {
        const long frames = state.Number("frames");
        return WaitUntil([&] { return state.Number("frames") >= frames + count; }, Patience);
    }

    // Clicks the shown widget `name` (a name or a path from the scene's top) and waits until `done` holds.
    ::testing::AssertionResult Click(const std::string& name, const std::function<bool()>& done) {
        Vec2 centre;
        if (!state.CentreOf(name, centre)) return ::testing::AssertionFailure() << name << " is not shown";
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
               std::to_string(int(centre.y)), "click", "1"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!WaitUntil(done, Patience))
            return ::testing::AssertionFailure() << "the click on " << name << " did not take effect";
        WaitFrames(4);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Click(const std::string& name, const std::string& appears) {
        return Click(name, [&] { return Shown(appears); });
    }

    // Keeps a screenshot of the window and checks that it shows something. The pointer first rests on an
    // empty spot right of the list, so that no tooltip hides what is photographed.
    ::testing::AssertionResult Screenshot(const std::string& name) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", "1100", "700"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        WaitFrames(4);
        const std::string shot = ScreenshotFolder() + "/shop-" + name + ".png";
        if (X({"import", "-window", window, "png:" + shot}) != 0)
            return ::testing::AssertionFailure() << "import failed for " << shot;
        if (Colours(shot) < 6) return ::testing::AssertionFailure() << shot << " looks blank";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST(ShopWindow, AnUpgradeIsBoughtWithTheMouseAndEveryTabIsPhotographed) {
    ShopWindow w;
    std::string whyNot;
    w.display = XvfbDisplay::Start(whyNot, 1200, 750);
    if (!w.display)
        GTEST_SKIP() << "SKIPPED: no X server could be started, so the window was not tested: " << whyNot;
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->Upgrades->CookingMedals = 120;
    game->Upgrades->FairyDust = 100000;
    game->Upgrades->PriceMultiplierMax = 4;
    game->Upgrades->LuckyDraws = 3;
    game->Upgrades->DailyPacks = 2;
    game->Upgrades->TimeLeftForDailyPack = 3 * 3600000.0;
    game->Upgrades->ResearchPotions = 1;
    game->Upgrades->ResearchPotionActive = true;
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(w.Click("BtnUpgrades", Tabs + "BtnSpecial"));
    ASSERT_TRUE(w.Screenshot("permanent"));
    // The wheel scrolls the list to its last lines.
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", "500", "500", "click", "--repeat",
                   "12", "5"}),
              0);
    ASSERT_TRUE(w.WaitFrames(6));
    ASSERT_TRUE(w.Screenshot("permanent-end"));
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", "500", "500", "click", "--repeat",
                   "12", "4"}),
              0);
    ASSERT_TRUE(w.WaitFrames(6));

    // A value's steps, and the first of them bought.
    ASSERT_TRUE(w.Click(Lines + "UpgradeLine/BtnUpgradeSmall", Dialog + "BtnBack"));
    ASSERT_TRUE(w.Screenshot("steps"));
    ASSERT_TRUE(w.Click(Dialog + "Scroll/Viewport/AreaUpgrades/UpgradeLine/BtnUpgrade",
                        "Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(w.Screenshot("question"));
    ASSERT_TRUE(
        w.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk", [&] { return !w.Shown(Dialog + "BtnBack"); }));

    ASSERT_TRUE(
        w.Click(Tabs + "BtnTemporary", [&] { return !w.Shown(Lines + "UpgradeLine/BtnUpgradeSmall"); }));
    ASSERT_TRUE(w.Screenshot("temporary"));
    ASSERT_TRUE(w.Click(Tabs + "BtnConsumable", Lines + "ConsumableLine/BtnBuy"));
    ASSERT_TRUE(w.Screenshot("consumable"));
    ASSERT_TRUE(w.Click(Lines + "ConsumableLine/BtnBuy", Dialog + "BtnBack"));
    ASSERT_TRUE(w.Screenshot("tokens"));
    // The cheapest token costs more dust than the player has: a toast says why, and no question opens.
    ASSERT_TRUE(
        w.Click(Dialog + "Scroll/Viewport/AreaUpgrades/PurchaseLine/BtnPurchase", [] { return true; }));
    EXPECT_FALSE(w.Shown("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(w.Screenshot("refused"));
    ASSERT_TRUE(w.Click(Dialog + "BtnBack", [&] { return !w.Shown(Dialog + "BtnBack"); }));
    ASSERT_TRUE(w.Click(Tabs + "BtnSpecial", Lines + "PurchaseLine/BtnPurchase"));
    ASSERT_TRUE(w.Screenshot("special"));

    ASSERT_EQ(w.X({"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = w.run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << w.run.Stderr();

    // The purchase is in the save the program left: five points of training speed for two medals.
    SqlitePreferences store(w.run.StorePath());
    std::shared_ptr<GameState> saved = Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Upgrades->TrainingSpeed.Double(), 105);
    EXPECT_EQ(saved->Upgrades->CookingMedals.Double(), 118);
}
