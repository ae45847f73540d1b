// The main screen's fixed step, the idle view and the escape dialog, in the real main scene with the
// test kit's clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AutoProgressAction.h"
#include "core/Conv.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/MainScene.h"

namespace {

// Both prefixes end in a slash, so a widget's name can be appended as it is. They are std::string
// objects because two string literals can't be joined with +.
const std::string Afk = "Canvas/AfkArea/Panel/";
const std::string Esc = "Canvas/DialogEsc/Panel/";

// A game owning the first `owned` areas (at least one), a second after the main scene's start.
std::shared_ptr<GameState> Owning(int owned) {
    // Ownership is set on top of the game from GameWithEveryTab, from index 0 upwards: Owning(2)
    // marks AllAreas[0] and AllAreas[1]. The index isn't checked, so owned must not exceed the
    // number of areas in the list.
    std::shared_ptr<GameState> game = GameWithEveryTab();
    for (int i = 0; i < owned; ++i)
        game->Areas->AllAreas[i]->IsPlayerProperty = true;
    return game;
}

// A path without a text gives an empty string instead of a null dereference, so an expectation of
// some real text simply fails. An expectation of "" can't tell a missing text from an empty one.
std::string TextOf(const MainScene& s, const std::string& path) {
    Ref<Text> text = s.kit.Get<Text>(path);
    return text ? text->GetText() : std::string();
}

// The dialog's state is asked first, because the header of a closed dialog may still hold its last
// text. "" therefore means that no such dialog is showing.
std::string DialogHeader(const MainScene& s) {
    return s.Active("Canvas/_BaseTools/BgDialog") ? TextOf(s, "Canvas/_BaseTools/BgDialog/TextHeader") : "";
}

}  // namespace

// The three cases sit around the limit: 29 gets nothing, while 30 and 31 both get the bonus, so it
// is a threshold and not an exact match. The total starts at 7 rather than 0 to show that the 500
// is added to what was there: 7 + 500 = 507.
TEST(MainFixedStep, TheAreaThirtyBonusComesOnceASecondAfterTheStartAndOnlyFromAreaThirty) {
    struct Case {
        int highest;
        bool granted;
    };
    for (const Case& c : {Case{29, false}, Case{30, true}, Case{31, true}}) {
        SCOPED_TRACE(c.highest);
        std::shared_ptr<GameState> game = Owning(1);
        game->Statistic->HighestAreaOwned = c.highest;
        game->Statistic->SecretsGainedTotal = 7;
        MainScene s(game);
        ASSERT_TRUE(s.loaded);
        // The two runs bracket the one second mark: after 0.9 s nothing may have happened, and
        // after 0.9 + 0.2 = 1.1 s the bonus is decided.
        s.kit.RunFor(0.9);
        EXPECT_FALSE(game->Statistic->BonusSecretsReceived) << "not before the second is up";
        s.kit.RunFor(0.2);
        EXPECT_EQ(game->Statistic->BonusSecretsReceived, c.granted);
        EXPECT_EQ(game->Statistic->SecretsGainedTotal, CDouble(c.granted ? 507 : 7));
        EXPECT_EQ(DialogHeader(s), c.granted ? "Congratulations" : "");
        // Without a bonus there is no dialog, so the message and the OK button below can't be
        // tested for that case.
        if (!c.granted) continue;
        EXPECT_EQ(TextOf(s, "Canvas/_BaseTools/BgDialog/TextMessage"),
                  "You received 500 total secrets for beating area 30!");

        // The next opening of the main scene grants nothing more.
        ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
        // The same game is loaded again with BonusSecretsReceived already set. Running 1.5 s
        // passes the one second mark once more, so an unchanged 507 shows that the flag, and not
        // the timing, holds the bonus back.
        LoadLevel::Load(Scenes::Main, false);
        s.kit.RunFor(1.5);
        EXPECT_EQ(game->Statistic->SecretsGainedTotal, CDouble(507));
        EXPECT_EQ(DialogHeader(s), "");
    }
}

// Two rhythms are told apart here: texts redrawn with every short step, and checks that wait until
// TimeProgressedCheck reaches 20. The counter is set by hand just below its limit, so that a
// single frame decides whether the check runs.
TEST(MainFixedStep, TheLiveTextsFollowEveryTwentiethOfASecondAndTheChecksEveryTwentySeconds) {
    std::shared_ptr<GameState> game = Owning(6);
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    // The first second after the start is left behind before anything is changed, so that start-up
    // work doesn't mix with the steps under test.
    s.kit.RunFor(1.1);
    game->Money = 1234;
    s.kit.RunFor(0.1);
    EXPECT_EQ(TextOf(s, "Canvas/Hud/RightArea/TextMoney"), CDouble(1234).DollarText());

    // A hungry unlocked fairy, the weekly reward waiting and new challengers: all shown by the next
    // 20 s check and not before.
    auto fairy = std::make_shared<Fairy>();
    // Unlocked and with a cooldown of 0, the fairy counts as hungry, which turns the Magic tab red
    // at the next check. It is the only fairy in the list, so feeding it later is enough to turn
    // the tab white.
    fairy->IsUnlocked = true;
    fairy->FeedCoolDown = 0;
    game->Fairies = {fairy};
    Statistics& statistic = *game->Statistic;
    // The first entry names std::pair so that the element type of the list can be deduced; the
    // braced entries after it convert to that type. Each weekly counter is set to exactly its own
    // goal, which is enough for the reward to be waiting.
    for (auto [done, needed] : {std::pair{&statistic.WeeklyFairyFeeds, &statistic.WeeklyFairyFeedsNeeded},
                                {&statistic.WeeklyResearchLevels, &statistic.WeeklyResearchLevelsNeeded},
                                {&statistic.WeeklyRetires, &statistic.WeeklyRetiresNeeded},
                                {&statistic.WeeklySoldDishes, &statistic.WeeklySoldDishesNeeded},
                                {&statistic.WeeklyStats, &statistic.WeeklyStatsNeeded},
                                {&statistic.WeeklyWonDuels, &statistic.WeeklyWonDuelsNeeded}}) {
        *done = *needed;
    }
    // A full hour on this timer means challengers are ready and turns the Train tab green. Further
    // down it is set 100000 ms lower, which turns the tab white again.
    statistic.ChallengerTimer = Conv::OneHourMs;
    Ref<Text> magic = s.kit.Get<Text>("Canvas/AreaTabs/BtnMagic/Text");
    Ref<Text> train = s.kit.Get<Text>("Canvas/AreaTabs/BtnTrain/Text");
    Ref<Image> quest = s.kit.Get<Button>("Canvas/Hud/RightArea/BtnQuest")->GetImage();
    // 19.9 + 0.05 = 19.95 stays below 20, so the first frame must leave the Magic tab and the
    // quest button alone. The next frame adds 0.1, reaches 20.05 and runs the check, after which
    // the counter is back below 1.
    UiMain::TimeProgressedCheck = 19.9;
    s.kit.Frame(0.05);
    EXPECT_EQ(magic->GetColor(), Color::White());
    EXPECT_EQ(quest->SpriteName(), "Images/Ui/quest_normal");
    // The Train tab's colour is redrawn on every step.
    EXPECT_EQ(train->GetColor(), Color::Green());
    s.kit.Frame(0.1);
    EXPECT_EQ(magic->GetColor(), Color::Red());
    EXPECT_EQ(quest->SpriteName(), "Images/Ui/quest_shiny");
    EXPECT_LT(UiMain::TimeProgressedCheck, CDouble(1));

    // Fed, the fairy turns the tab white at the next check; the quest button keeps its shine.
    fairy->FeedCoolDown = 1000;
    statistic.ChallengerTimer = Conv::OneHourMs - 100000;
    // 19.95 + 0.1 = 20.05, so this one frame crosses the limit again and the check sees the fed
    // fairy.
    UiMain::TimeProgressedCheck = 19.95;
    s.kit.Frame(0.1);
    EXPECT_EQ(magic->GetColor(), Color::White());
    EXPECT_EQ(quest->SpriteName(), "Images/Ui/quest_shiny");
    EXPECT_EQ(train->GetColor(), Color::White());
}

// The counter treats the two obstacles differently. An open dialog uses up the mark, and the count
// starts again; the idle view only holds the reload back, and the count runs on past 7200 until
// the view is left.
TEST(MainFixedStep, TheTwoHourReloadWaitsForAnOpenDialogAndForTheEndOfTheIdleView) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // This reference turns false once the main screen it points to is destroyed, which is how the
    // test recognises a reload. Main() can't serve for that, since it also finds the screen
    // created by the reload.
    Ref<UiMain> first = s.Main();

    // A dialog open at the mark: the reload is skipped until the next two hours.
    s.Main()->ShowOKInfo("Notice", "Read me");
    // 7199.99 + 0.1 crosses the 7200 s mark while the dialog is open. The counter must then be
    // below 1 although no scene was loaded.
    UiMain::TimeProgressedReload = 7199.99;
    s.kit.RunFor(0.1);
    EXPECT_FALSE(s.kit.engine.SceneLoadPending());
    EXPECT_TRUE(first) << "the main scene was not reloaded";
    EXPECT_LT(UiMain::TimeProgressedReload, CDouble(1));
    ASSERT_TRUE(s.kit.Click("Canvas/DialogTutorial/Panel/BtnOk"));
    s.kit.RunFor(0.5);
    EXPECT_TRUE(first) << "closing the dialog does not reload before the next mark";

    // In the idle view the time keeps gathering; leaving it reloads at the next step.
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
    // After 0.5 s the count stands near 7200.49. It must stay above 7200 here: if it were reset as
    // with the dialog, leaving the view would not reload.
    UiMain::TimeProgressedReload = 7199.99;
    s.kit.RunFor(0.5);
    EXPECT_TRUE(first);
    EXPECT_GT(UiMain::TimeProgressedReload, CDouble(7200));
    ASSERT_TRUE(s.kit.Click(Afk + "BtnBack"));
    // The reload happens in a step and not in the click itself, so time has to run before the old
    // reference can be empty.
    s.kit.RunFor(0.2);
    EXPECT_FALSE(first) << "the main scene was reloaded";
    ASSERT_TRUE(s.Main());
    EXPECT_EQ(App::State->Player->Name(), "Tester") << "the running game survives the reload";
}

// A key press belongs to a frame, while the handling runs in fixed steps, and one frame may hold
// several of those or none. The press must neither be handled several times nor be lost.
TEST(MainFixedStep, EscapeIsHandledOnceWhateverNumberOfFixedStepsTheFramesRun) {
    struct Case {
        const char* why;
        bool stepless;  // a frame without a fixed step comes first
    };
    for (const Case& c :
         {Case{"a frame of five fixed steps", false}, Case{"a frame without a fixed step first", true}}) {
        SCOPED_TRACE(c.why);
        MainScene s(GameWithEveryTab());
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        ASSERT_EQ(App::CurrentPlatform, Platform::Android);
        // Counted after the first second, so that saves made during the start don't count towards
        // the single one expected from the key.
        const int flushes = s.game.store->flushes;
        s.kit.PressKey(Key::Escape);
        if (c.stepless) {
            // With a fixed step of 1 s a frame of 0.01 s is too short to reach one, so the press
            // has to wait. The usual 0.02 s is then put back, which gives the next frame of 0.1 s
            // its five steps.
            s.kit.engine.SetFixedDeltaTime(1);
            s.kit.Frame(0.01);
            EXPECT_EQ(DialogHeader(s), "") << "no fixed step ran";
            s.kit.engine.SetFixedDeltaTime(0.02);
        }
        // Two frames make about ten fixed steps for one press. Exactly one more flush shows that
        // neither the later steps nor the second frame handled the key again.
        s.kit.Frame(0.1);
        s.kit.Frame(0.1);
        EXPECT_EQ(s.game.store->flushes, flushes + 1) << "saved once before the question";
        EXPECT_EQ(DialogHeader(s), "Quit Game");
        EXPECT_EQ(TextOf(s, "Canvas/_BaseTools/BgDialog/TextMessage"), "Do you want to quit the game?");
        ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));
        EXPECT_EQ(DialogHeader(s), "");
        EXPECT_FALSE(s.kit.engine.QuitRequested());

        // "Yes" quits.
        s.kit.PressKey(Key::Escape);
        s.kit.Frame(0.1);
        ASSERT_TRUE(s.kit.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
        EXPECT_TRUE(s.log.Contains("Game Quit"));
        EXPECT_TRUE(s.kit.engine.QuitRequested());
    }
}

TEST(MainFixedStep, EscapeOpensTheWindowDialogOnTheDesktopAndDoesNothingOnTheWebPortal) {
    for (Platform platform : {Platform::Steam, Platform::Kongregate}) {
        SCOPED_TRACE(ToString(platform));
        // The platform is chosen in the function handed to the scene's constructor. It is captured
        // by value, so each pass of the loop uses its own platform.
        MainScene s(GameWithEveryTab(), [platform] { UiBase::ScreenPlatform = platform; });
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        const int flushes = s.game.store->flushes;
        s.kit.PressKey(Key::Escape);
        s.kit.RunFor(0.2);
        EXPECT_EQ(s.Active("Canvas/DialogEsc"), platform == Platform::Steam);
        EXPECT_EQ(DialogHeader(s), "");
        // Neither platform saves on this key, unlike Android, where the quit question is preceded
        // by a save.
        EXPECT_EQ(s.game.store->flushes, flushes);
    }
}

// The lower limits are 480 by 300, and the upper ones come from the display. "100" is raised to
// 480, "5000" is cut to the display's 1920, and "-20" becomes 300. Text that isn't a number, such
// as "abc" or "12x", and an empty field also end at the lower limit.
TEST(EscapeDialog, TheWindowSizeIsParsedClampedAndAskedForKeepingTheFullScreenState) {
    struct Case {
        const char* width;
        const char* height;
        bool fullscreen;
        int expectedWidth;
        int expectedHeight;
    };
    const Case cases[] = {
        {"100", "abc", false, 480, 300},
        {"1024", "640", true, 1024, 640},
        {"5000", "-20", false, 1920, 300},
        {"", "12x", false, 480, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        MainScene s(GameWithEveryTab(), [] { UiBase::ScreenPlatform = Platform::Steam; });
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        // The display size has to be known before "Set" is clicked, because it is the upper limit
        // for the typed size. The full screen state is set beforehand too, as the request must
        // carry it over unchanged.
        s.kit.engine.SetDisplaySize(1920, 1080);
        s.kit.engine.SetFullscreen(c.fullscreen);
        s.Main()->ShowDialogEsc();
        s.kit.Get<InputField>(Esc + "InputWidth")->SetText(c.width);
        s.kit.Get<InputField>(Esc + "InputHeight")->SetText(c.height);
        // Comparing the count before and after proves that one click makes exactly one request.
        // The requested width and height alone could be left over from an earlier one.
        const uint64_t requests = s.kit.engine.ResolutionRequests();
        ASSERT_TRUE(s.kit.Click(Esc + "BtnSet"));
        EXPECT_EQ(s.kit.engine.ResolutionRequests(), requests + 1);
        EXPECT_EQ(s.kit.engine.RequestedWidth(), c.expectedWidth);
        EXPECT_EQ(s.kit.engine.RequestedHeight(), c.expectedHeight);
        EXPECT_EQ(s.kit.engine.Fullscreen(), c.fullscreen);
        // The fields must show the corrected numbers too, so that the player sees the size asked
        // for and not what was typed.
        EXPECT_EQ(s.kit.Get<InputField>(Esc + "InputWidth")->GetText(), std::to_string(c.expectedWidth));
        EXPECT_EQ(s.kit.Get<InputField>(Esc + "InputHeight")->GetText(), std::to_string(c.expectedHeight));
    }
}

// A size field shows, once its edit ends, the size that "Set" takes from it.
TEST(EscapeDialog, ATypedSizeShowsTheSizeSetTakesOnceItsEditEnds) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"InputWidth", "abc", "480"}, {"InputWidth", "999999", "1920"}, {"InputWidth", "1000", "1000"},
        {"InputHeight", "zz", "300"}, {"InputHeight", "-40", "300"},    {"InputHeight", "5000", "1080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        MainScene s(GameWithEveryTab(), [] { UiBase::ScreenPlatform = Platform::Steam; });
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        s.kit.engine.SetDisplaySize(1920, 1080);
        s.Main()->ShowDialogEsc();
        s.kit.Frame();
        Ref<InputField> field = s.kit.Get<InputField>(Esc + c.field);
        // Typing adds to the text already in the field, so it is emptied first; otherwise "1000"
        // would be appended to the width shown there.
        field->SetText("");
        ASSERT_TRUE(s.kit.Type(Esc + c.field, c.typed));
        // Enter ends the edit, and the frame after it lets the field react. "Set" is not clicked,
        // so the correction has to come from the end of the edit alone: "999999" becomes 1920 and
        // "5000" in the height becomes 1080.
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(field->GetText(), c.shown);
    }
}

TEST(EscapeDialog, FixedSizesTheWindowModeBackAndQuit) {
    MainScene s(GameWithEveryTab(), [] { UiBase::ScreenPlatform = Platform::Steam; });
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    s.Main()->ShowDialogEsc();
    struct Size {
        const char* button;
        int width;
        int height;
    };
    // Each button stands for a fixed size with sides of 8 to 5, for example 720 x 450. While the
    // game is in a window, choosing a size must not switch it to full screen.
    for (const Size& size :
         {Size{"Btn720", 720, 450}, Size{"Btn1440", 1440, 900}, Size{"Btn2400", 2400, 1500}}) {
        ASSERT_TRUE(s.kit.Click(Esc + size.button));
        EXPECT_EQ(s.kit.engine.RequestedWidth(), size.width);
        EXPECT_EQ(s.kit.engine.RequestedHeight(), size.height);
        EXPECT_FALSE(s.kit.engine.Fullscreen());
    }
    // On while in a window; switched off, the game goes full screen, and the sizes keep it there.
    Ref<Toggle> windowed = s.kit.Get<Toggle>(Esc + "ToggleWindowMode");
    EXPECT_TRUE(windowed->IsOn());
    ASSERT_TRUE(s.kit.Click(Esc + "ToggleWindowMode"));
    EXPECT_TRUE(s.kit.engine.Fullscreen());
    ASSERT_TRUE(s.kit.Click(Esc + "Btn960"));
    EXPECT_TRUE(s.kit.engine.Fullscreen());
    EXPECT_EQ(s.kit.engine.RequestedWidth(), 960);
    ASSERT_TRUE(s.kit.Click(Esc + "BtnBack"));
    EXPECT_FALSE(s.Active("Canvas/DialogEsc"));
    // Opening the dialog again must set the toggle from the current screen state. It was switched
    // off by the click above, and Btn960 kept full screen, so it has to be off here.
    s.Main()->ShowDialogEsc();
    EXPECT_FALSE(windowed->IsOn()) << "shown again in full screen";
    ASSERT_TRUE(s.kit.Click(Esc + "BtnQuit"));
    EXPECT_TRUE(s.kit.engine.QuitRequested());
}

// Preparation decides between exploring and fighting, with 100 as the limit: 99 explores and 100
// fights. The last case has a preparation of 50, which would explore, so its refusal comes from
// owning area 30.
TEST(IdleView, SwitchingAutoProgressOnExploresFightsOrRefusesAndKeepsARunningExploration) {
    struct Case {
        const char* why;
        int owned;
        double preparation;
        bool exploring;  // an exploration with progress runs already
        AutoProgressAction expected;
        bool toast;
    };
    const Case cases[] = {
        {"preparation 99: explores", 1, 99, false, AutoProgressAction::Exploring, false},
        {"preparation 99 while exploring: the exploration goes on", 1, 99, true,
         AutoProgressAction::Exploring, false},
        {"preparation 100: fights", 1, 100, false, AutoProgressAction::Fighting, false},
        {"area 30 owned: refused", 30, 50, false, AutoProgressAction::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::shared_ptr<GameState> game = Owning(c.owned);
        game->Player->Preparation = c.preparation;
        // The once-only notices of the last area are not what this test looks at.
        game->Statistic->BonusSecretsReceived = true;
        game->Tutorial->FreeArea30TokenReceived = true;
        MainScene s(game);
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.1);
        if (c.exploring) {
            // The exploration is started first and given its progress afterwards. The odd value
            // 1234 makes a restart visible, as a new exploration would hardly stand at the same
            // number.
            game->Explore();
            game->ExploreProgress = 1234;
        }
        // No frame runs between this line and the comparison below, so a changed timer could come
        // only from the two clicks and not from passing time.
        const CDouble timer = game->TotalExploreTimer;
        ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
        ASSERT_TRUE(s.kit.Click(Afk + "ToggleAutoProgress"));
        EXPECT_EQ(game->GameSettings->AutoAction, c.expected);
        EXPECT_EQ(game->IsExploringInNewArea(), c.expected == AutoProgressAction::Exploring);
        if (c.exploring) {
            EXPECT_EQ(game->TotalExploreTimer, timer);
            EXPECT_EQ(game->ExploreProgress, CDouble(1234));
        }
        // The toast is looked for after a frame has run, while the action itself is already
        // decided by the click.
        s.kit.Frame();
        EXPECT_EQ(s.Active("Canvas/_BaseTools/Toast"), c.toast);
        if (c.toast) {
            EXPECT_EQ(TextOf(s, "Canvas/_BaseTools/Toast/Text"), "You already reached the last area");
            // After a refusal the action is already None, so there is nothing for a second click
            // to switch off.
            continue;
        }
        ASSERT_TRUE(s.kit.Click(Afk + "ToggleAutoProgress"));
        EXPECT_EQ(game->GameSettings->AutoAction, AutoProgressAction::None);
    }
}

// Opening the view puts the toggle on to match the saved action, and that runs the same switch-on
// code as a click. With an exploration under way the code must leave it alone, so both its timer
// and its progress of 2500 have to survive.
TEST(IdleView, OpeningItWithAutoProgressOnRunsTheSwitchOnceWithoutStoppingTheExploration) {
    std::shared_ptr<GameState> game = Owning(1);
    game->Player->Preparation = 40;
    game->GameSettings->AutoAction = AutoProgressAction::Exploring;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    game->Explore();
    game->ExploreProgress = 2500;
    const CDouble timer = game->TotalExploreTimer;
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
    EXPECT_TRUE(s.kit.Get<Toggle>(Afk + "ToggleAutoProgress")->IsOn());
    EXPECT_EQ(game->GameSettings->AutoAction, AutoProgressAction::Exploring);
    EXPECT_EQ(game->TotalExploreTimer, timer);
    EXPECT_EQ(game->ExploreProgress, CDouble(2500));
}

TEST(IdleView, ShowsTheGameOnceASecondAtTenFramesAndGivesTheMainScreenBackOnItsBackButton) {
    std::shared_ptr<GameState> game = Owning(2);
    game->Money = 5000;
    // Opening the view runs the switch-on branch: with a full preparation it keeps fighting.
    game->GameSettings->AutoAction = AutoProgressAction::Fighting;
    game->Player->Preparation = 100;
    game->Statistic->ChallengerTimer = Conv::OneHourMs;
    game->GameSettings->AutoProgressMax = 7;
    MainScene s(game);
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // Set after the first second: the middle step advances the auto-progress timer.
    game->Statistic->AutoProgressTimer = 30000;
    ASSERT_FALSE(game->Recipes.empty());
    // One quality and one speed research are active, in the first and the last recipe, so the
    // balance has to take in both kinds and look through the whole list.
    game->Recipes.front()->QualityResearch->IsActive = true;
    game->Recipes.back()->SpeedResearch->IsActive = true;
    // Worked out before the click, from the same state the view draws. Since no time runs in
    // between, the two texts can be compared exactly.
    const CDouble expectedBalance = game->Areas->TotalBalanceMin() -
                                    game->Recipes.front()->QualityResearch->CostMin() -
                                    game->Recipes.back()->SpeedResearch->CostMin();
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
    EXPECT_TRUE(UpdateStats::IsAfkMode);
    EXPECT_EQ(s.kit.engine.TargetFrameRate(), 10);
    for (const char* hidden : {"Canvas/AreaTabs", "Canvas/Hud/AreaAvatar", "Canvas/Hud/RightArea"})
        EXPECT_FALSE(s.Active(hidden)) << hidden;
    EXPECT_TRUE(s.Active("Canvas/AfkArea"));

    // Drawn at once when the view opens.
    EXPECT_EQ(TextOf(s, Afk + "RowMoney/TextMoney"), CDouble(5000).DollarText());
    EXPECT_EQ(TextOf(s, Afk + "RowArea/CurrentAreaValue"), "2");
    EXPECT_EQ(TextOf(s, Afk + "TimerChallengers/TimerChallengersValue"), "Now!");
    EXPECT_EQ(TextOf(s, Afk + "SliderAutoProgress/TextName"), "Fighting...");
    // The auto-progress timer of 30000 ms is a quarter of 120000 ms, so the text shows 25 and the
    // slider, which runs from 0 to 1, stands at 0.25.
    EXPECT_EQ(TextOf(s, Afk + "SliderAutoProgress/TextProgress"), "25");
    EXPECT_FLOAT_EQ(s.kit.Get<Slider>(Afk + "SliderAutoProgress")->Value(), 0.25f);
    // The restaurants' profit less what the running research costs.
    EXPECT_EQ(TextOf(s, Afk + "RowBalance/BalanceMinValue"), expectedBalance.DollarText());
    // Guards the check above: if the research cost nothing, the balance would equal the plain
    // profit, and a view that forgot the costs would still pass.
    EXPECT_LT(expectedBalance, game->Areas->TotalBalanceMin());
    const std::string motivation = TextOf(s, Afk + "FairyBox/MotivationText");
    EXPECT_FALSE(motivation.empty());
    EXPECT_EQ(s.kit.Get<InputField>(Afk + "InputAutoProgressStop")->GetText(), "7");
    EXPECT_EQ(s.kit.Get<MouseOver>(Afk + "TimerChallengers")->ToolTipHeader, "Time Challengers");

    // Once a second, not every twentieth.
    game->Money = 6000;
    game->Statistic->ChallengerTimer = Conv::OneHourMs - 60000;
    // Frames of 0.1 s match the view's ten frames a second. After 0.5 s the old 5000 must still be
    // shown; another 0.6 s makes 1.1 s, so one refresh has passed and 6000 appears.
    s.kit.RunFor(0.5, 0.1);
    EXPECT_EQ(TextOf(s, Afk + "RowMoney/TextMoney"), CDouble(5000).DollarText());
    s.kit.RunFor(0.6, 0.1);
    EXPECT_EQ(TextOf(s, Afk + "RowMoney/TextMoney"), CDouble(6000).DollarText());
    EXPECT_NE(TextOf(s, Afk + "TimerChallengers/TimerChallengersValue"), "Now!");

    // The stop area is taken as a whole number when the edit ends, anything else as 0, and the field
    // then shows the area taken.
    Ref<InputField> stop = s.kit.Get<InputField>(Afk + "InputAutoProgressStop");
    // The "2" is added behind the 7 already in the field, which gives 72 and not 2. The setting
    // stays at 7 until Enter ends the edit.
    ASSERT_TRUE(s.kit.Type(Afk + "InputAutoProgressStop", "2"));
    EXPECT_EQ(game->GameSettings->AutoProgressMax, 7) << "nothing taken while typing";
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(game->GameSettings->AutoProgressMax, 72);
    // Emptied so that the field holds just "ten"; otherwise the typed letters would follow the 72.
    stop->SetText("");
    ASSERT_TRUE(s.kit.Type(Afk + "InputAutoProgressStop", "ten"));
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(game->GameSettings->AutoProgressMax, 0);
    EXPECT_EQ(stop->GetText(), "0");

    ASSERT_TRUE(s.kit.Click(Afk + "BtnBack"));
    EXPECT_FALSE(UpdateStats::IsAfkMode);
    EXPECT_EQ(s.kit.engine.TargetFrameRate(), 30);
    EXPECT_FALSE(s.Active("Canvas/AfkArea"));
    for (const char* shown : {"Canvas/AreaTabs", "Canvas/Hud/AreaAvatar", "Canvas/Hud/RightArea"})
        EXPECT_TRUE(s.Active(shown)) << shown;
    // The main screen gives up its references to the view's widgets when the view closes, so they
    // must test false here.
    EXPECT_FALSE(s.Main()->AfkMoney);
    EXPECT_FALSE(s.Main()->AfkArea);
}

TEST(IdleView, TheBalanceAndTheMotivationAreRedrawnEverySixteenthRefresh) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
    Ref<Text> motivation = s.kit.Get<Text>(Afk + "FairyBox/MotivationText");
    // The count is 0 right after a redraw. Refreshes 1 to 15 only raise it and leave the marked
    // text alone; the sixteenth brings it back to 0 and draws a new text.
    EXPECT_EQ(s.Main()->AfkUpdateCount, 0) << "the first refresh after the start drew them";
    motivation->SetText("marked");
    // The refresh is called directly and no frame is run, because running time would add refreshes
    // of its own and spoil the count.
    for (int refresh = 1; refresh < 16; ++refresh)
        s.Main()->UpdateAfkArea();
    EXPECT_EQ(motivation->GetText(), "marked");
    s.Main()->UpdateAfkArea();
    EXPECT_NE(motivation->GetText(), "marked");
    EXPECT_EQ(s.Main()->AfkUpdateCount, 0);

    // Closing and opening again keeps the count.
    ASSERT_TRUE(s.kit.Click(Afk + "BtnBack"));
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/RightArea/BtnAfk"));
    // Opening the view refreshes it once, which takes the kept count from 0 to 1. A count reset on
    // opening would draw again and leave 0.
    EXPECT_EQ(s.Main()->AfkUpdateCount, 1);
}

TEST(MainScreen, TheFocusIsLogged) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    // The focus is taken away first and then given back, so both are real changes. Each needs a
    // frame before the main screen can notice and log it.
    s.kit.engine.SetFocused(false);
    s.kit.Frame();
    EXPECT_TRUE(s.log.Contains("Focus: False"));
    s.kit.engine.SetFocused(true);
    s.kit.Frame();
    EXPECT_TRUE(s.log.Contains("Focus: True"));
}
