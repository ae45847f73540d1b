// A whole game without screens on the shipped data, with the shared generator seeded: start-up with a
// new game, an hour of live play with auto-progress on, a save and a reload, 14 days away caught up, a
// lucky draw, a retirement and another hour. Every stage checks the invariants of a sound game, and the
// run is compared with the stored summary tests/core/HeadlessScenario.summary, so that a change of any
// rule shows. When a rule changes on purpose, write the summary anew with
//     VELMORA_WRITE_SCENARIO=1 ctest --preset ci -R HeadlessScenario
// and commit it with the change.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Random.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Themes.h"
#include "model/progression/Cook.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/LuckyType.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RecordScan.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiMain.h"

namespace {

constexpr int32_t kSeed = 1906;
constexpr int64_t kServerTime = 1700000000;
const std::string kSummaryPath = std::string(VELMORA_SOURCE_DIR) + "/tests/core/HeadlessScenario.summary";

std::string Number(const CDouble& value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value.Value());
    return text;
}

// The differences a first load makes on purpose left out: the rebuild after reading recomputes, from
// the rest of the record, the menu prices (field 7 of a menu entry), the achievements' tiers (field 2 of
// an achievement) and the tutorial's all-goals flag (its field 10), and the restaurant's reader lifts
// the ingredient quality and freshness of restaurants never owned from 0 to 20 (its fields 16 and 17).
std::vector<std::string> WithoutRebuiltValues(const std::vector<std::string>& differences) {
    static const std::regex rebuilt(
        R"(^\.8\.0&\d+\.4\.3&\d+\.7: .*|^\.34&\d+\.2: .*|^\.25\.10: "0" against "1"$|)"
        R"(^\.8\.0&\d+\.4\.1[67]: "" against "20"$)");
    std::vector<std::string> kept;
    for (const std::string& difference : differences) {
        if (!std::regex_match(difference, rebuilt)) kept.push_back(difference);
    }
    return kept;
}

class HeadlessScenario : public testing::Test {
protected:
    GameState& Game() { return *App::State; }

    // An hour as the frame driver plays it at 20 frames a second: a short step every frame, a middle
    // step every tenth, and every 30 seconds the housekeeping step with the local save.
    void PlayAnHour() {
        for (int frame = 1; frame <= 72000; ++frame) {
            Game().UpdateShortDuration(50, nullptr);
            if (frame % 10 == 0) Game().UpdateMiddleDuration(500, nullptr);
            if (frame % 600 == 0) {
                Game().Update30Sec();
                App::SaveGameState();
                LookAfterTheGame();
            }
        }
    }

    // What the player does every 30 seconds: a menu for a restaurant just won (the restaurant list's
    // automatic menu), and a dish for the next duel.
    void LookAfterTheGame() {
        for (const std::shared_ptr<Area>& area : Game().AreasOwned()) {
            if (area->Restaurant->Menu.empty()) area->Restaurant->AutoSetRecipes(*area, Game());
        }
        CookForTheNextDuel();
    }

    // The player keeps a dish of the next opponent's theme, made by the recipe book's generator: a duel
    // judges only dishes of its theme.
    void CookForTheNextDuel() {
        const Themes theme = Game().Areas->LastVisibleArea()->BattleTheme;
        if (theme == Themes::None) return;
        for (const std::shared_ptr<Recipe>& recipe : Game().Recipes) {
            if (recipe->Theme == theme) return;
        }
        Game().Recipes.push_back(Game().AutogenerateRecipe(theme));
        Game().SetRecipeIds();
    }

    // The map's switch: explore the next area, then fight for it.
    void SwitchOnAutoProgress() {
        Game().Areas->SetArea(Game().Areas->LastVisibleArea());
        Game().GameSettings->AutoAction = AutoProgressAction::Exploring;
        if (!Game().IsExploringInNewArea()) Game().Explore();
    }

    // The invariants of a sound game, then the stage's line of the summary.
    void Stage(const std::string& name) {
        SCOPED_TRACE(name);
        GameState& game = Game();
        const std::string record = game.Serialize();
        EXPECT_EQ(NonFiniteFields(record), std::vector<std::string>{});
        EXPECT_GE(game.Money.Value(), 0);
        for (const CDouble* count :
             {&game.Statistic->TotalDishesSold, &game.Statistic->TotalIncome, &game.Statistic->TotalWins,
              &game.Statistic->TotalLosses, &game.Statistic->TimePlayed, &game.Player->Fame,
              &game.Upgrades->CookingMedals, &game.Upgrades->LuckyDraws}) {
            EXPECT_GE(count->Value(), 0);
        }
        for (const std::shared_ptr<Area>& area : game.AreasOwned()) {
            EXPECT_GE(area->Restaurant->DishesSold.Value(), 0) << area->Name;
            EXPECT_GE(area->Restaurant->Happiness.Value(), 0) << area->Name;
        }
        const std::string loaded = GameState(record).Serialize();
        EXPECT_EQ(WithoutRebuiltValues(RecordDifferences(record, loaded)), std::vector<std::string>{})
            << "a load keeps what the save holds";
        EXPECT_EQ(RecordDifferences(loaded, GameState(loaded).Serialize()), std::vector<std::string>{})
            << "a loaded save reads back unchanged";

        CDouble levels = 0;
        for (const std::shared_ptr<Training>& training : game.PlayerTrainings)
            levels += training->BaseLevel;
        summary << name << ": money " << Number(game.Money) << "; areas owned " << game.AreasOwned().size()
                << "; fame " << Number(game.Player->Fame) << "; dishes sold "
                << Number(game.Statistic->TotalDishesSold) << "; duels won "
                << Number(game.Statistic->TotalWins) << "; training levels " << Number(levels)
                << "; research levels "
                << Number(game.TotalRecipeResearchLevels() + game.TotalThemeResearchLevels()) << "; medals "
                << Number(game.Upgrades->CookingMedals) << "; pupils " << Number(game.Statistic->Pupils)
                << "\n";
    }

    ScopedGame game;
    std::ostringstream summary;
};

TEST_F(HeadlessScenario, AWholeGameRunsAsTheStoredSummarySays) {
    Random::InitState(kSeed);
    App::ServerTimeSec = kServerTime;

    // Start-up with no save: a new game for "Default".
    App::Init(nullptr, 0);
    App::InitPart2Timer = 2;
    App::InitPart2();
    ASSERT_EQ(Game().Player->Name(), "Default");
    Stage("new game");

    CookForTheNextDuel();
    SwitchOnAutoProgress();
    PlayAnHour();
    Stage("first hour");

    // Saved and read back as the next start of the game reads it.
    const std::string beforeSave = Game().Serialize();
    App::SaveGameState();
    App::State = std::make_shared<GameState>();
    App::Init(nullptr, 0);
    App::InitPart2Timer = 2;
    App::InitPart2();
    EXPECT_EQ(WithoutRebuiltValues(RecordDifferences(beforeSave, Game().Serialize())),
              std::vector<std::string>{})
        << "the reloaded game is the saved one";
    Stage("reloaded");

    LookAfterTheGame();
    UiMain::InfoDialogs.clear();
    Game().StartOfflineCalc(14 * 86400, false);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Offline progress");
    Stage("14 days away");

    Game().Upgrades->LuckyDraws += CDouble(1);
    Game().Upgrades->UseLuckyDraw();
    EXPECT_NE(Game().Lucky->LastLuckyDraw, LuckyType::None);
    summary << "lucky draw: " << Game().Lucky->ToString() << "\n";
    Stage("lucky draw");

    App::Retire();
    App::InitPart2Timer = 2;
    App::InitPart2();
    Stage("retired");

    CookForTheNextDuel();
    SwitchOnAutoProgress();
    PlayAnHour();
    Stage("second hour");

    if (std::getenv("VELMORA_WRITE_SCENARIO")) {
        std::ofstream(kSummaryPath) << summary.str();
        GTEST_SKIP() << "wrote " << kSummaryPath;
    }
    std::ifstream stored(kSummaryPath);
    ASSERT_TRUE(stored) << kSummaryPath << " is missing; write it with VELMORA_WRITE_SCENARIO=1";
    std::stringstream expected;
    expected << stored.rdbuf();
    EXPECT_EQ(summary.str(), expected.str());
}

}  // namespace
