// The trainings and magic screens in a real window on a private X server, with the mouse only: another
// training started, a building of the training centre upgraded, a fairy fed a dish from the recipe list
// and placed as a mascot. Screenshots of every sub-tab, page and dialog are kept under the build folder
// (build/NAME/screenshots/trainings-*.png and magic-*.png) to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "core/TrainingAutoMove.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "model/cooking/Ingredient.h"
#include "model/progression/Building.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/RestaurantGame.h"

namespace {

constexpr double Patience = 180;
// The rows of the trainings list stand this far apart, in window pixels (48 high, 4 between).
constexpr float TrainingRowStep = 52;

class CookWindow : public WindowDriver {
public:
    // The pointer rests where no widget of these screens lies before a screenshot.
    CookWindow() { restPoint = {90, 720}; }

    Vec2 Centre(const std::string& name) const {
        Vec2 centre;
        state.CentreOf(name, centre);
        return centre;
    }
    ::testing::AssertionResult ClickAway(const std::string& name, const std::string& goes) {
        return Close(name, goes);
    }
};

// Twelve areas for the training centre, the challengers due, the first fairy hungry and a second one
// ready for the evolution that brings a skill.
std::shared_ptr<GameState> CookWindowGame() {
    Ingredient::InitAll(20, 20);
    std::shared_ptr<GameState> game = GameWithRestaurants(12);
    game->GameSettings->AdvTrainingOptions = true;
    game->GameSettings->LowPerformance = false;
    game->GameSettings->AutoMove = TrainingAutoMove::Off;
    game->Statistic->ChallengerTimer = Conv::OneHourMs + 1000;
    game->Upgrades->CookingMedals = 200;
    game->Upgrades->MagicTokens = 2;
    game->Upgrades->HasFeedAll = true;
    for (size_t i = 0; i < 3; ++i)
        game->Fairies[i]->IsUnlocked = true;
    game->Fairies[0]->FeedCoolDown = 0;
    // A wish the player's recipes answer: the recipe list shows the wanted theme only.
    game->Fairies[0]->WantedDish = game->Recipes.front()->Theme;
    game->Fairies[1]->Evolution = 1;
    game->Fairies[1]->MagicGrowth = 2500;
    game->Fairies[1]->Skill2 = FairySkill::None;
    game->Init();
    return game;
}

}  // namespace

TEST(CookWindow, ATrainingABuildingAndAFairyAreLookedAfterWithTheMouseAndEveryPageIsPhotographed) {
    CookWindow w;
    START_WINDOW_DISPLAY(w);
    ASSERT_TRUE(w.Start(CookWindowGame()));

    // The Train tab comes up by itself; the third training is started in place of the first.
    ASSERT_TRUE(WaitUntil([&] { return w.Shown("BtnStart"); }, Patience)) << "the trainings did not show";
    ASSERT_TRUE(w.Screenshot("trainings-Trainings"));
    const Vec2 first = w.Centre("BtnStart");
    ASSERT_TRUE(w.ClickAt({first.x, first.y + 2 * TrainingRowStep}, "the third Start", [&] { return true; }));
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_TRUE(w.Screenshot("trainings-Started"));

    // A building of the training centre, bought after the question.
    ASSERT_TRUE(w.Click("BtnBuildings", "BtnUpgrade"));
    ASSERT_TRUE(w.Screenshot("trainings-Centre"));
    ASSERT_TRUE(w.Click("BtnUpgrade", "Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(w.Screenshot("trainings-Upgrade"));
    ASSERT_TRUE(
        w.ClickAway("Canvas/_BaseTools/BgDialog/Buttons/BtnOk", "Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));

    ASSERT_TRUE(w.Click("BtnChallenger",
                        "Canvas/TrainingArea/AreaChallenger/Rows/SvElements/BuildingLine/BtnUpgrade"));
    ASSERT_TRUE(w.Screenshot("trainings-Challengers"));

    // The fairies: the list, the first one's page, a dish from the recipe list, a mascot place.
    ASSERT_TRUE(w.Click("BtnMagic", "BtnAction"));
    ASSERT_TRUE(w.Screenshot("magic-List"));
    ASSERT_TRUE(w.Click("BtnAction", "BtnFeed"));
    ASSERT_TRUE(w.Screenshot("magic-Fairy"));
    ASSERT_TRUE(w.Click("BtnFeed", "BtnSelect"));
    ASSERT_TRUE(w.Screenshot("magic-Feed"));
    ASSERT_TRUE(w.ClickAway("BtnSelect", "BtnSelect"));
    ASSERT_TRUE(w.Screenshot("magic-Fed"));
    ASSERT_TRUE(w.Click("BtnMascot", "Canvas/DialogSelectOrder/Panel/BtnBack"));
    ASSERT_TRUE(w.Screenshot("magic-Mascot"));
    ASSERT_TRUE(w.ClickAway("BtnSelect", "Canvas/DialogSelectOrder/Panel/BtnBack"));

    // The next fairy evolves into its second skill.
    ASSERT_TRUE(w.Click("BtnNext", "BtnFeed"));
    ASSERT_TRUE(w.WaitFrames(4));
    ASSERT_TRUE(w.Click("BtnEvolve", "Canvas/DialogEvolve/Panel/BtnBack"));
    ASSERT_TRUE(w.Screenshot("magic-Evolve"));
    ASSERT_TRUE(w.ClickAway("Canvas/DialogEvolve/Panel/BtnBack", "Canvas/DialogEvolve/Panel/BtnBack"));

    ASSERT_TRUE(w.Quit());

    // What the mouse did is in the save the program left.
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_TRUE(saved->PlayerTrainings[2]->IsActive);
    EXPECT_FALSE(saved->PlayerTrainings[0]->IsActive);
    EXPECT_EQ(saved->Buildings[0]->Level, CDouble(1));
    EXPECT_EQ(saved->Statistic->FairyFeedsInTimer, CDouble(1));
    EXPECT_GT(saved->Fairies[0]->FeedCoolDown, CDouble(Conv::OneHourMs * 2));
    EXPECT_EQ(saved->Fairies[0]->MascotInArea, 1);
}

TEST(CookWindow, ACountTypedWithoutEnterIsBoughtByTheClickOnUpgrade) {
    CookWindow w;
    START_WINDOW_DISPLAY(w);
    std::shared_ptr<GameState> game = CookWindowGame();
    game->GameSettings->ShowMoneyDialogs = false;
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(WaitUntil([&] { return w.Shown("BtnStart"); }, Patience)) << "the trainings did not show";
    ASSERT_TRUE(w.Click("BtnBuildings", "BtnUpgrade"));
    const std::string count = "Canvas/TrainingArea/AreaBuildings/InputField";
    ASSERT_TRUE(w.Click(count, [] { return true; }));
    ASSERT_EQ(w.X({"xdotool", "key", "ctrl+a"}), 0);
    ASSERT_EQ(w.X({"xdotool", "type", "--delay", "60", "3"}), 0);
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_TRUE(w.Screenshot("trainings-Typed"));

    // No Enter: the click on the first building's Upgrade ends the edit and buys the three levels.
    ASSERT_TRUE(
        w.Click("Canvas/TrainingArea/AreaBuildings/Scroll/Viewport/SvElements/BuildingLine/BtnUpgrade",
                [] { return true; }));
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_TRUE(w.Screenshot("trainings-TypedBought"));
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Buildings[0]->Level, CDouble(3));
}
