// What the game core and the model leave for the screens goes through ScreenHooks: with the screens
// connected it reaches their statics, without them it goes nowhere and the game runs all the same.

#include "core/ScreenHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Clock.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LateGame.h"
#include "tests/support/NoScreens.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/AreaResearch.h"

namespace {

// The game after each step, and what the screens were left.
struct Outcome {
    std::string caughtUp;
    std::string retired;
    std::string toast;
    size_t dialogs = 0;
    Actions action = Actions::None;
    bool researchRebuild = false;
    bool checkAfterCatchUp = false;
    TrainingArea trainingsTab = TrainingArea::Trainings;
};

// A refused lucky draw, a day away caught up and a retirement on a game of two restaurants, with the
// screens connected or not. The trainings screen starts on another sub-tab and the research rows with
// no rebuild asked for.
Outcome RefusedDrawDayAwayAndRetirement(bool screens) {
    ScopedGame game;
    ScopedRandom random{std::make_shared<FakeRandom>()};
    // The battle log stamps its lines with the local time: both runs read the same one, or two runs on
    // either side of a second differ.
    struct FixedClock {
        FixedClock() { Clock::Install(std::make_shared<ManualClock>(1700000000000)); }
        ~FixedClock() { Clock::Install(nullptr); }
    } clock;
    LateGameOptions options;
    options.ownedAreas = 2;
    options.staffPerRestaurant = 4;
    std::shared_ptr<GameState> state = LateGame(options);
    App::ServerTimeSec = 1700000000;
    AreaResearch::init = false;
    AreaTrainings::CurrentArea = TrainingArea::Challenger;
    std::optional<NoScreens> none;
    if (!screens) none.emplace();

    Outcome run;
    state->Upgrades->LuckyDraws = 0;
    state->Upgrades->UseLuckyDraw();
    state->StartOfflineCalc(86400, false);
    run.caughtUp = state->Serialize();
    App::Retire();
    run.retired = App::State->Serialize();

    run.toast = UiMain::ToastText;
    run.dialogs = UiMain::InfoDialogs.size();
    run.action = UiMain::NextAction;
    run.researchRebuild = AreaResearch::init;
    run.checkAfterCatchUp = UiMain::CheckAfterCatchUp;
    run.trainingsTab = AreaTrainings::CurrentArea;
    AreaTrainings::CurrentArea = TrainingArea::Trainings;
    return run;
}

TEST(ScreenHooks, WithoutScreensTheGameRunsAsWithThemAndNothingIsLeftForThem) {
    const Outcome with = RefusedDrawDayAwayAndRetirement(true);
    EXPECT_EQ(with.toast, "You don't have any lucky draws!");
    EXPECT_EQ(with.dialogs, 1u) << "the catch-up's report";
    EXPECT_EQ(with.action, Actions::Retire);
    EXPECT_TRUE(with.researchRebuild);
    EXPECT_TRUE(with.checkAfterCatchUp) << "the main screen looks again after the catch-up";
    EXPECT_EQ(with.trainingsTab, TrainingArea::Trainings);

    const Outcome without = RefusedDrawDayAwayAndRetirement(false);
    EXPECT_EQ(without.caughtUp, with.caughtUp);
    EXPECT_EQ(without.retired, with.retired);
    EXPECT_EQ(without.toast, "");
    EXPECT_EQ(without.dialogs, 0u);
    EXPECT_EQ(without.action, Actions::None);
    EXPECT_FALSE(without.researchRebuild);
    EXPECT_FALSE(without.checkAfterCatchUp);
    EXPECT_EQ(without.trainingsTab, TrainingArea::Challenger);
}

}  // namespace
