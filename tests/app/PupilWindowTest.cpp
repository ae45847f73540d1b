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

class PupilWindow {
public:
    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;

    int X(const std::vector<std::string>& args) const {
        return ChildProcess::Run(args, nullptr, Patience, display->Environment());
    }

    // The program on a player's installation: holding `game`, or nothing at all (a first start).
    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game) {
        run.AsPlayersInstallation();
        if (game && !run.InstallSave(*game))
            return ::testing::AssertionFailure() << "the save was not stored";
        ::testing::AssertionResult started = StartInWindow(run, *display, state, window);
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

    // Clicks the first shown widget at `name` (a name or a path from the scene's top) and waits until
    // `done` holds.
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
    // Clicks `name` and waits for the frames the click needs.
    ::testing::AssertionResult Press(const std::string& name) {
        return Click(name, [] { return true; });
    }

    // Keeps a screenshot beside the program, the pointer resting on an empty spot first so that no
    // tooltip covers what is to be seen; fails when it looks blank.
    ::testing::AssertionResult Screenshot(const std::string& name, int restX = 1190, int restY = 740) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(restX),
               std::to_string(restY)}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        WaitFrames(4);
        const std::string shot = ScreenshotFolder() + "/" + name + ".png";
        if (X({"import", "-window", window, "png:" + shot}) != 0)
            return ::testing::AssertionFailure() << "import failed for " << shot;
        if (Colours(shot) < 6) return ::testing::AssertionFailure() << shot << " looks blank";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Quit() {
        if (X({"xdotool", "key", "ctrl+q"}) != 0) return ::testing::AssertionFailure() << "xdotool failed";
        std::optional<int> status = run.process->WaitFor(Patience);
        if (!status) return ::testing::AssertionFailure() << "Ctrl+Q did not end the program";
        if (*status != 0) return ::testing::AssertionFailure() << run.Stderr();
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<GameState> Saved() const {
        SqlitePreferences store(run.StorePath());
        if (!store.HasKey(Storage::AutoSave)) return nullptr;
        return Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    }
};

#define START_DISPLAY(w)                                                                                   \
    std::string whyNot;                                                                                    \
    (w).display = XvfbDisplay::Start(whyNot, 1200, 750);                                                   \
    if (!(w).display)                                                                                      \
        GTEST_SKIP() << "SKIPPED: no X server could be started, so the window was not tested: " << whyNot; \
    ASSERT_TRUE(ChildProcess::Installed("xdotool")) << "xdotool is missing (scripts/install-deps)";        \
    ASSERT_TRUE(ChildProcess::Installed("import")) << "ImageMagick's import is missing "                   \
                                                      "(scripts/install-deps)"

const std::string Panel = "Canvas/AreaSelectChar/Panel";

}  // namespace

TEST(PupilWindow, ANewPlayersFirstStartGoesThroughCharacterSelectionIntoTheGameWithMouseAndKeyboard) {
    PupilWindow w;
    START_DISPLAY(w);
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
    START_DISPLAY(w);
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
