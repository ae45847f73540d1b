// Character selection, the pupil screen, the goal box and the main screen's dialogs in a real window on a
// private X server: a new player's first start goes through character selection into the game with the
// mouse and the keyboard, and a running game retires into its pupil. The screenshots are kept under the
// build folder (build/NAME/screenshots/character-*.png, pupil*.png, goals-*.png) to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Goal.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 180;

class PupilWindow : public WindowDriver {
public:
    // The program on a player's installation: holding `game`, or nothing at all (a first start), at its
    // own pace.
    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game) {
        return WindowDriver::Start(game, {});
    }

    // Keeps a screenshot, the pointer resting at (`restX`, `restY`) first.
    ::testing::AssertionResult Screenshot(const std::string& name, int restX = 1190, int restY = 740) {
        restPoint = {float(restX), float(restY)};
        return WindowDriver::Screenshot(name);
    }
};

const std::string Panel = "Canvas/AreaSelectChar/Panel";

}  // namespace

TEST(PupilWindow, ANewPlayersFirstStartGoesThroughCharacterSelectionIntoTheGameWithMouseAndKeyboard) {
    PupilWindow w;
    START_WINDOW_DISPLAY(w);
    ASSERT_TRUE(w.Start(nullptr));
    ASSERT_TRUE(WaitUntil([&] { return w.Shown("BtnFemale"); }, Patience)) << "no character selection";
    ASSERT_TRUE(w.Screenshot("character-male"));

    ASSERT_TRUE(w.Press("BtnFemale"));
    ASSERT_TRUE(w.Press(Panel + "/Hair/BtnNext"));
    ASSERT_TRUE(w.Press(Panel + "/HairColor/BtnNext"));
    ASSERT_TRUE(w.Press(Panel + "/Top/BtnPrev"));
    ASSERT_TRUE(w.Press("InputName"));
    ASSERT_EQ(w.X({"xdotool", "type", "--delay", "60", "Ann;Baker"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return w.state.Get("input.InputName") == "AnnBaker"; }, Patience))
        << w.state.Get("input.InputName");
    ASSERT_TRUE(w.Screenshot("character-female"));

    ASSERT_TRUE(w.Click("BtnStart", "Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(w.Screenshot("character-question"));
    ASSERT_TRUE(w.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk", [&] { return !w.Shown("BtnFemale"); }));
    ASSERT_TRUE(WaitUntil([&] { return w.Shown("BtnTrain") && w.Shown("BtnShowGoal"); }, Patience));
    ASSERT_TRUE(w.Screenshot("character-game"));
    // Past the welcome page, the goal box's advice.
    ASSERT_TRUE(w.Click("BtnSkip", [&] { return !w.Shown("BtnSkip"); }));
    ASSERT_TRUE(w.Click("BtnShowGoal", "Canvas/TutorialFairy/Background/Inner/BtnGetReward"));
    ASSERT_TRUE(w.Screenshot("goals-advice"));
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Player->Name(), "AnnBaker");
    EXPECT_EQ(saved->Player->Sex, Gender::Female);
    EXPECT_EQ(saved->Ava->Hair, 1);
    EXPECT_EQ(saved->Ava->HairColor, 1);
    EXPECT_EQ(saved->Ava->Top, 10);
    EXPECT_EQ(saved->Player->Preparation, CDouble(98));
    for (const std::shared_ptr<Training>& training : saved->PlayerTrainings)
        EXPECT_GE(training->BaseLevel, CDouble(3)) << training->Name;
}

TEST(PupilWindow, TheDialogsOpenAndARunningGameRetiresIntoItsPupilWithTheMouse) {
    PupilWindow w;
    START_WINDOW_DISPLAY(w);
    // Past area 30 (the challenges are offered), in the tutorial at the retirement goal (one pupil
    // already: it is met), with two weekly tasks done.
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->Player->SetName("Tester");
    Statistics& statistic = *game->Statistic;
    statistic.HighestAreaOwned = 30;
    statistic.BonusSecretsReceived = true;
    statistic.WeeklyRetires = 1;
    statistic.WeeklyWonDuels = 12;
    game->Tutorial->AllGoalsReached = false;
    for (const std::shared_ptr<Goal>& goal : game->Tutorial->Goals)
        goal->Reached = static_cast<int>(goal->Type) < static_cast<int>(Goals::Retirement);
    for (const std::shared_ptr<Training>& training : game->PlayerTrainings)
        training->BaseLevel = 120;
    ASSERT_TRUE(w.Start(game));

    // The retirement goal's reward: the light fairy. The advice stays open for the next goal until the
    // player closes it.
    const std::string fairyOk = "Canvas/DialogFairyUnlock/Panel/BtnOk";
    const std::string goalReward = "Canvas/TutorialFairy/Background/Inner/BtnGetReward";
    ASSERT_TRUE(w.Click("BtnShowGoal", goalReward));
    ASSERT_TRUE(w.Click(goalReward, fairyOk));
    ASSERT_TRUE(w.Screenshot("goals-fairy"));
    ASSERT_TRUE(w.Click(fairyOk, [&] { return !w.Shown(fairyOk); }));
    ASSERT_TRUE(
        w.Click("Canvas/TutorialFairy/Background/Inner/BtnBack", [&] { return !w.Shown(goalReward); }));

    ASSERT_TRUE(w.Click("BtnAchievements", "Canvas/DialogAchievements/Panel/BtnBack"));
    ASSERT_TRUE(w.Screenshot("goals-achievements"));
    ASSERT_TRUE(w.Click("Canvas/DialogAchievements/Panel/BtnBack",
                        [&] { return !w.Shown("Canvas/DialogAchievements/Panel/BtnBack"); }));
    const std::string questReward = "Canvas/DialogQuest/Panel/BtnGetReward";
    ASSERT_TRUE(w.Click("BtnQuest", questReward));
    ASSERT_TRUE(w.Screenshot("goals-quest"));
    ASSERT_TRUE(w.Click("Canvas/DialogQuest/Panel/BtnBack", [&] { return !w.Shown(questReward); }));

    ASSERT_TRUE(w.Click("BtnPupil", "BtnRetire"));
    ASSERT_TRUE(w.Screenshot("pupil"));
    ASSERT_TRUE(w.Click("BtnChallenges", "BtnPPC"));
    ASSERT_TRUE(w.Screenshot("pupil-challenges"));
    ASSERT_TRUE(w.Click("Canvas/DialogChallenges/Panel/BtnBack", [&] { return !w.Shown("BtnPPC"); }));

    // A hungry fairy is asked about first ("Things to do"), then the retirement itself.
    const std::string yes = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";
    ASSERT_TRUE(w.Click("BtnRetire", yes));
    for (int question = 0; question < 2 && !w.Shown("BtnFemale"); ++question)
        ASSERT_TRUE(w.Press(yes));
    ASSERT_TRUE(WaitUntil([&] { return w.Shown("BtnFemale"); }, Patience)) << "no character selection";
    ASSERT_EQ(w.state.Get("input.InputName"), "Tester");
    ASSERT_TRUE(w.Press("BtnMale"));
    ASSERT_TRUE(w.Screenshot("character-pupil"));
    ASSERT_TRUE(w.Click("BtnStart", "Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    ASSERT_TRUE(w.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk", [&] { return !w.Shown("BtnFemale"); }));
    ASSERT_TRUE(w.Click("BtnShowGoal", goalReward));
    ASSERT_TRUE(w.Screenshot("goals-box"));
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player);
    EXPECT_EQ(saved->Player->Name(), "Tester");
    EXPECT_EQ(saved->Player->Sex, Gender::Male);
    EXPECT_EQ(saved->Statistic->Pupils, CDouble(2));
}
