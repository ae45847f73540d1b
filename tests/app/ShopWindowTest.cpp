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

class ShopWindow : public WindowDriver {
public:
    // The pointer rests right of the list before a screenshot.
    ShopWindow() {
        shotPrefix = "shop-";
        restPoint = {1100, 700};
    }
};

}  // namespace

TEST(ShopWindow, AnUpgradeIsBoughtWithTheMouseAndEveryTabIsPhotographed) {
    ShopWindow w;
    START_WINDOW_DISPLAY(w);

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

    ASSERT_TRUE(w.Quit());

    // The purchase is in the save the program left: five points of training speed for two medals.
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Upgrades->TrainingSpeed.Double(), 105);
    EXPECT_EQ(saved->Upgrades->CookingMedals.Double(), 118);
}
