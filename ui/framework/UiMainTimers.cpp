// The main screen's fixed step with its live texts and periodic checks, the idle view, the desktop
// store's escape dialog and the focus log.
#include <algorithm>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LoadLevel.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"

namespace {

// The smallest custom window the escape dialog sets.
constexpr int MinimumWidth = 480;
// Both minimums keep the 8:5 shape that the fixed sizes below share, from 720 x 450 up to 2400 x
// 1500. Typed sizes are not held to it, since width and height are limited separately.
constexpr int MinimumHeight = 300;

// The escape dialog's fixed window sizes.
struct Resolution {
    // Name of the dialog's child button that asks for this size. It points at a string literal, so
    // a copy of the row held by a click handler stays valid.
    const char* button;
    int width;
    int height;
};
// ShowDialogEsc binds one button per row, so a new size needs a row here and a button of that name
// in the dialog.
const Resolution kResolutions[] = {
    {"Btn720", 720, 450},    {"Btn960", 960, 600},    {"Btn1200", 1200, 750},  {"Btn1440", 1440, 900},
    {"Btn1680", 1680, 1050}, {"Btn1920", 1920, 1200}, {"Btn2160", 2160, 1350}, {"Btn2400", 2400, 1500},
};

// An empty reference is allowed: a label may be absent from the layout, and leaving the idle view
// empties its references. UpdateAfkArea can therefore write its labels without testing each one.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Switching auto-progress on, from the idle view. Only an exploration that is not running yet is
// started: GameState::Explore stops a running one, which would throw its progress away.
void SwitchAutoProgress(UiMain& screen, bool on) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    Settings& settings = *state->GameSettings;
    // Switching off changes only the action. An exploration that is already running goes on.
    if (!on) {
        settings.AutoAction = AutoProgressAction::None;
        return;
    }
    // With the last area owned there is nothing left to progress to, so the player gets a toast
    // and the action stays as it was.
    if (state->Areas->LastOwnedArea()->index == 30) {
        screen.ShowToast("You already reached the last area", nullptr, 3.5);
    } else if (state->Player->Preparation < CDouble(100)) {
        // Preparation decides the phase to start with: 99.5 starts exploring, exactly 100 goes
        // straight to fighting.
        settings.AutoAction = AutoProgressAction::Exploring;
        if (!state->IsExploringInNewArea()) state->Explore();
    } else {
        settings.AutoAction = AutoProgressAction::Fighting;
    }
}

// The profit per minute of the owned restaurants less the running researches' costs per minute.
CDouble BalancePerMinute(const GameState& state) {
    // Starts from the restaurants' profit and is lowered in place, so the result may be negative.
    // With 500 per minute and two active researches at 120 and 80, the balance is 300.
    CDouble balance = state.Areas->TotalBalanceMin();
    // Captures the balance by reference, so each call lowers the same sum. An absent or inactive
    // research costs nothing.
    auto less = [&balance](const std::shared_ptr<Research>& research) {
        if (research && research->IsActive) balance = balance - research->CostMin();
    };
    // A recipe carries two researches that may run side by side, a theme only one. A further kind
    // of research would have to be subtracted here too, or the idle view would show too high a
    // balance.
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
        less(recipe->QualityResearch);
        less(recipe->SpeedResearch);
    }
    for (const std::shared_ptr<Theme>& theme : state.Themes)
        less(theme->Research);
    return balance;
}

}  // namespace

// The three clocks advance before the state is tested, so their time counts even while no game
// state exists. They drive the text refresh, the 20-second checks and the two-hour reload. An
// Escape press that opens a dialog ends the step early; the periodic work is then picked up by the
// next step, as these clocks have already taken the time.
void UiMain::StepFixed(double dt) {
    const CDouble step(dt);
    TimeProgressed = TimeProgressed + step;
    TimeProgressedCheck = TimeProgressedCheck + step;
    TimeProgressedReload = TimeProgressedReload + step;
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Statistic) return;
    Statistics& statistic = *state->Statistic;

    // A one-shot delay: the inner branch runs in the step that brings the timer from above zero to
    // zero or below. After that the outer test keeps it out until the timer is set above zero
    // again.
    if (TimerAfterInit > 0) {
        TimerAfterInit -= static_cast<float>(dt);
        if (TimerAfterInit <= 0) {
            ShowTab(Tabs::Train);
            // The flag is raised together with the 500 secrets, so a later start of the screen
            // with the same statistics does not grant them again.
            if (statistic.HighestAreaOwned >= CDouble(30) && !statistic.BonusSecretsReceived) {
                statistic.BonusSecretsReceived = true;
                statistic.SecretsGainedTotal = statistic.SecretsGainedTotal + CDouble(500);
                ShowDialog("Congratulations", "You received 500 total secrets for beating area 30!", "OK");
            }
        }
    }

    // Inside a fixed step the engine reports a key-down once, to the first fixed step after it: a frame
    // without a fixed step keeps it, a frame with several hands it to the first one only.
    if (Engine::Get().KeyWentDown(Key::Escape)) {
        // Steam gets the dialog with window sizes, Android a plain question. On other platforms
        // the key does nothing here and the step carries on.
        if (App::CurrentPlatform == Platform::Steam) {
            ShowDialogEsc();
            return;
        }
        if (App::CurrentPlatform == Platform::Android) {
            // Saves as the question opens, before any answer, so the progress is stored whether
            // the player picks "Yes" or "No".
            App::SaveGameState();
            ShowDialog(
                "Quit Game", "Do you want to quit the game?",
                [] {
                    Log::Debug("Game Quit");
                    Engine::Get().Quit();
                },
                nullptr, "Yes", "No");
            return;
        }
    }

    // Also after the last goal, which shows it one more time.
    TimeYayText = TimeYayText + step;
    // The text hides once more than 5 seconds have been counted. The clock is not set back here,
    // so the call repeats in later steps until other code restarts it.
    if (TimeYayText > CDouble(5) && Yay) Yay->SetActive(false);

    // One refresh per step at most: a backlog is worked off one period per step.
    if (UpdateStats::IsAfkMode) {
        // The idle view refreshes about once a second, the normal screen about 20 times. Both
        // branches share one clock and subtract the period instead of zeroing it, so the remainder
        // counts towards the next refresh: 1.02 leaves 0.02.
        if (TimeProgressed > CDouble(1)) {
            TimeProgressed = TimeProgressed - CDouble(1);
            UpdateAfkArea();
        }
    } else if (TimeProgressed > CDouble(0.05)) {
        TimeProgressed = TimeProgressed - CDouble(0.05);
        UpdateInfos();
    }

    // Slower checks that need no quick response share this 20-second period. The remainder is
    // carried over as above.
    if (TimeProgressedCheck > CDouble(20)) {
        TimeProgressedCheck = TimeProgressedCheck - CDouble(20);
        CheckTitles();
        if (MagicText) {
            // One fairy that is unlocked and has its feeding cooldown at exactly 0 is enough to
            // turn the text red. It returns to white at the first check that finds none.
            bool hungry = false;
            for (const std::shared_ptr<Fairy>& fairy : state->Fairies)
                hungry = hungry || (fairy && fairy->IsUnlocked && fairy->FeedCoolDown == CDouble(0));
            MagicText->SetColor(hungry ? Color::Red() : Color::White());
        }
        // Sets only the shiny picture. Nothing in this step puts the plain one back once the
        // reward is taken.
        if (BtnQuest && state->Upgrades && state->Upgrades->IsWeeklyRewardAvailable(*state))
            UiHelper::SetSprite(BtnQuest->GetImage(), "Images/Ui/quest_shiny");
    }

    // In the idle view the reload waits; leaving it after two hours reloads at the next step.
    if (TimeProgressedReload > CDouble(7200) && !UpdateStats::IsAfkMode) {
        // The clock restarts before the dialog test. If a dialog is open at that moment, this
        // reload is dropped and the next attempt comes two hours later, not when the dialog
        // closes.
        TimeProgressedReload = 0;
        if (!IsDialogOpen()) LoadLevel::Load(Scenes::Main, false);
    }

    if (TrainText) {
        // Green needs both a full hour on the challenger timer and an owned area beyond index 5:
        // with area 5 as the last one owned the text stays white, however long the timer has run.
        const bool challengers =
            statistic.ChallengerTimer >= CDouble(Conv::OneHourMs) && state->Areas->LastOwnedArea()->index > 5;
        TrainText->SetColor(challengers ? Color::Green() : Color::White());
    }
}

// Runs from StepFixed while the idle view is closed. The money and stats displays receive the raw
// value and a function that formats it, while the other labels are written anew at each call.
void UiMain::UpdateInfos() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Player) return;
    MoneyShown.Show(TextMoney, state->Money, [](const CDouble& money) { return money.DollarText(); });
    if (TextStats) {
        StatsShown.Show(TextStats, state->Player->TotalStats(),
                        [](const CDouble& stats) { return stats.GuiText(); });
    }
    // The two labels are filled as a pair; if either is missing, neither is written.
    if (DishesSold && TimeLeftWeekly) {
        DishesSold->SetText(state->Statistic->WeeklySoldDishes.GuiText() + " / " +
                            state->Statistic->WeeklySoldDishesNeeded.GuiText());
        TimeLeftWeekly->SetText(Conv::MsToGuiText(state->Upgrades->TimeLeftForWeekly, true));
    }
    // Both parts may contain characters the text would read as markup, so they are escaped before
    // they are joined.
    if (TextName)
        TextName->SetText(RichText::Escape(state->Player->Name()) + ", " +
                          RichText::Escape(state->CurrentTitle));
    // Works as a mailbox with one slot: the dialog opens and the slot is emptied, otherwise the
    // next refresh would open it again. While the idle view is on, StepFixed does not come here,
    // so a new ingredient waits until the player returns.
    if (state->NewlyAddedIngredient) {
        ShowDialogNewIngredient(state->NewlyAddedIngredient);
        state->NewlyAddedIngredient = nullptr;
    }
}

// Swaps the normal screen for the idle view: hides the normal areas, lowers the frame rate and
// raises the flag that makes StepFixed call UpdateAfkArea. The BtnBack handler below has to undo
// each of these, so a change made here needs its counterpart there.
void UiMain::ShowAfkArea() {
    for (const char* name : {"AreaTabs", "AreaAvatar", "RightArea"})
        SetActive(name, false);
    Engine::Get().SetTargetFrameRate(10);
    AfkArea = UiHelper::GetChildObject(Canvas, "AfkArea");
    if (AfkArea) AfkArea->SetActive(true);
    // From here on StepFixed refreshes the idle labels instead of the normal ones and holds back
    // the two-hour reload.
    UpdateStats::IsAfkMode = true;

    // The labels are looked up once and kept, so the refresh each second does not search the
    // layout again.
    AfkMoney = UiHelper::GetText(AfkArea, "TextMoney");
    AfkGameUpdateTimer = UiHelper::GetText(AfkArea, "GameUpdateTimer");
    AfkStats = UiHelper::GetText(AfkArea, "StatsValue");
    AfkOpponentStats = UiHelper::GetText(AfkArea, "OpponentStatsValue");
    AfkCurrentArea = UiHelper::GetText(AfkArea, "CurrentAreaValue");
    AfkTimerText = UiHelper::GetText(AfkArea, "TimerChallengersValue");
    // The slider and its two texts sit in this row, so the texts are searched below it: "TextName"
    // is a name the normal screen may use as well. Without the row the slider reference stays
    // empty, and UpdateAfkArea tests for that.
    NodeRef row = UiHelper::GetChildObject(AfkArea, "SliderAutoProgress");
    AfkAutoProgressSlider = row ? row->Get<Slider>() : Ref<Slider>();
    AfkAutoProgressText = UiHelper::GetText(row, "TextName");
    AfkAutoProgressPerc = UiHelper::GetText(row, "TextProgress");
    Motivation = UiHelper::GetText(AfkArea, "MotivationText");
    BalanceMin = UiHelper::GetText(AfkArea, "BalanceMinValue");

    std::shared_ptr<GameState> state = App::State;
    // Captured by the handlers below, which run later and test it before they touch the screen.
    Ref<UiMain> self(this);
    // Setting the toggle runs the handler when its position changes: opening the view with
    // auto-progress on while the toggle shows off runs the switch-on branch once.
    Ref<Toggle> toggle =
        UiHelper::SetToggle(AfkArea, "ToggleAutoProgress",
                            state->GameSettings->AutoAction != AutoProgressAction::None, [self](bool on) {
                                if (self) SwitchAutoProgress(*self, on);
                            });
    if (toggle) {
        SetMouseOver(toggle->GetNode(), "Auto Progress",
                     "If this is on, you will explore until your preparation hits 100, then automatically "
                     "battle the next challenger.\nIf you lose, you will wait 10 minutes, then challenge "
                     "again. \nEach battle will need 2 minutes.\nIn auto battle you won't see the battle "
                     "screen and can't manually influence the battle.\nIn the end calculation you will have "
                     "a 50% points penalty and it is calculated as if each participant has 15 presentation "
                     "levels.",
                     50, -100);
    }
    SetMouseOver(UiHelper::GetChildObject(AfkArea, "StopAt"), "Stop at area",
                 "When you have reached the are in the input field, the auto progress will automatically "
                 "stop.\n0 means you will stop only after the last area.",
                 0, 100);
    SetMouseOver(UiHelper::GetChildObject(AfkArea, "TimerChallengers"), "Time Challengers",
                 "When the timer is up, new challengers appear (if you have beaten the museum area).");
    SetMouseOver(UiHelper::GetChildObject(AfkArea, "BalanceMinValue"), "Balance / min ",
                 "All your earnings from restaurant minus all your cost, including research cost.");
    SetMouseOver(UiHelper::GetChildObject(AfkArea, "MotivationText"), "Light Fairy",
                 App::CurrentPlatform == Platform::Steam
                     ? "The light fairy tries to motivate you."
                     : "The light fairy tries to motivate you.\nShe would also be really happy if you rate "
                       "the game with 5 stars.\nDo you want to make her happy?",
                 0, -100);

    // The stop area is taken when the edit ends; the field then shows the area taken ("ten" reads 0).
    Ref<InputField> stop =
        UiHelper::BindTypedValue(AfkArea, "InputAutoProgressStop", [](const std::string& typed) {
            // Without a game state there is nowhere to store the number, so the field keeps what
            // was typed.
            if (!App::State) return typed;
            App::State->GameSettings->AutoProgressMax = UiHelper::TypedInt(typed);
            return std::to_string(App::State->GameSettings->AutoProgressMax);
        });
    UiHelper::ShowTypedValue(stop, std::to_string(state->GameSettings->AutoProgressMax));

    // Fills the labels at once; otherwise they would show the layout's contents until the next
    // one-second refresh. It has to follow the lookups above, since it writes through those
    // references.
    UpdateAfkArea();

    UiHelper::GetButton(AfkArea, "BtnLog", [self] {
        if (self && App::State) self->ShowInfoText("Log", App::State->Statistic->AutoProgressLog);
    });
    // The area is hidden while its reference still exists, then the references are emptied. Init
    // comes last, when the flag is down and the normal areas are visible again.
    UiHelper::GetButton(AfkArea, "BtnBack", [self] {
        if (!self) return;
        UiMain& screen = *self;
        Engine::Get().SetTargetFrameRate(30);
        UpdateStats::IsAfkMode = false;
        if (screen.AfkArea) screen.AfkArea->SetActive(false);
        for (const char* name : {"AreaTabs", "AreaAvatar", "RightArea"})
            screen.SetActive(name, true);
        screen.AfkArea = {};
        screen.AfkMoney = screen.AfkGameUpdateTimer = screen.AfkStats = screen.AfkOpponentStats = {};
        screen.AfkCurrentArea = screen.AfkTimerText = screen.AfkAutoProgressText = {};
        screen.AfkAutoProgressPerc = screen.Motivation = screen.BalanceMin = {};
        screen.AfkAutoProgressSlider = {};
        screen.Init();
    });
}

void UiMain::UpdateAfkArea() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Player) return;
    const Statistics& statistic = *state->Statistic;
    SetText(AfkMoney, state->Money.DollarText());
    // AfkTimer counts seconds, so at 4 the label shows the 11 that remain of 15. The challenger
    // countdown below multiplies the same timer by 1000, because it works in milliseconds.
    SetText(AfkGameUpdateTimer, Conv::MsToGuiText(CDouble(15) - UpdateStats::AfkTimer, false));
    SetText(AfkStats, state->Player->TotalStats().GuiText());
    // The last visible area may have no owner; the opponent's stats then read 0.
    std::shared_ptr<Cook> opponent = state->Areas->LastVisibleArea()->Owner;
    SetText(AfkOpponentStats, (opponent ? opponent->TotalStats() : CDouble(0)).GuiText());
    SetText(AfkCurrentArea, std::to_string(state->Areas->LastOwnedArea()->index));
    // The seconds in AfkTimer are treated as not yet contained in ChallengerTimer and are taken
    // off as well. With 3,000,000 ms on the timer and 5 seconds in AfkTimer, 3,600,000 - 3,000,000
    // - 5,000 leaves 595,000 ms, or 9:55.
    if (statistic.ChallengerTimer < CDouble(Conv::OneHourMs)) {
        SetText(AfkTimerText, Conv::MsToGuiText(CDouble(Conv::OneHourMs) - statistic.ChallengerTimer -
                                                    UpdateStats::AfkTimer * CDouble(1000),
                                                true));
    } else {
        SetText(AfkTimerText, "Now!");
    }

    std::string name = "Inactive";
    // A fraction from which both the slider and the percentage are made. It stays 0 while
    // auto-progress is off.
    CDouble fill = 0;
    switch (state->GameSettings->AutoAction) {
        case AutoProgressAction::None:
            break;
        case AutoProgressAction::Exploring:
            name = "Exploring...";
            // Preparation runs to 100, so 45 fills the slider to 0.45 and prints 45.
            fill = state->Player->Preparation / CDouble(100);
            break;
        case AutoProgressAction::Fighting:
            name = "Fighting...";
            // 120,000 ms are the two minutes a battle takes according to the tooltip: 30,000 gives
            // 0.25 and prints 25.
            fill = statistic.AutoProgressTimer / CDouble(120000);
            break;
        case AutoProgressAction::Preparing:
            name = "Preparing...";
            // 600,000 ms are the ten minutes of waiting after a lost battle: 150,000 gives 0.25.
            fill = statistic.AutoProgressTimer / CDouble(600000);
            break;
    }
    SetText(AfkAutoProgressText, name);
    if (AfkAutoProgressSlider) AfkAutoProgressSlider->SetValue(fill.ToFloat());
    SetText(AfkAutoProgressPerc, std::to_string((fill * CDouble(100)).ToInt()));

    // At one update a second the balance and the motivation change about every 16 seconds, which
    // leaves time to read the line and spares the walk over all recipes and themes. ShowAfkArea
    // does not reset the count, so the first change after opening may come sooner.
    if (++AfkUpdateCount >= 16) {
        AfkUpdateCount = 0;
        SetText(BalanceMin, BalancePerMinute(*state).DollarText());
        SetText(Motivation, Names::RandomMotivation());
    }
}

// Reached from StepFixed when Escape goes down on Steam. The handlers look up the current engine
// values when clicked, so a display or window mode that changed while the dialog was open is
// respected.
void UiMain::ShowDialogEsc() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogEsc");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // The quit handler of the frame driver saves.
    UiHelper::GetButton(dialog, "BtnQuit", [] { Engine::Get().Quit(); });
    // The two input fields are searched from the canvas, not from the dialog, both here and in the
    // "Set" handler.
    NodeRef canvas = Canvas;
    // A size that "Set" would take: the typed whole number within the smallest window and the screen.
    auto width = [](const std::string& typed) {
        // Text that is no number reads 0 and so becomes 480, as does 200. On a screen 1920 wide,
        // 5000 becomes 1920.
        return Check::MinMax(UiHelper::TypedInt(typed), MinimumWidth, Engine::Get().DisplayWidth());
    };
    auto height = [](const std::string& typed) {
        return Check::MinMax(UiHelper::TypedInt(typed), MinimumHeight, Engine::Get().DisplayHeight());
    };
    // Each field shows, once its edit ends, the size that "Set" takes from it.
    UiHelper::BindTypedValue(canvas, "InputWidth",
                             [width](const std::string& typed) { return std::to_string(width(typed)); });
    UiHelper::BindTypedValue(canvas, "InputHeight",
                             [height](const std::string& typed) { return std::to_string(height(typed)); });
    // Reads the fields again instead of relying on a finished edit, through the same two functions
    // the fields use. What is shown and what is requested therefore agree.
    UiHelper::GetButton(dialog, "BtnSet", [canvas, width, height] {
        Engine& engine = Engine::Get();
        NodeRef widthNode = UiHelper::GetChildObject(canvas, "InputWidth");
        NodeRef heightNode = UiHelper::GetChildObject(canvas, "InputHeight");
        Ref<InputField> widthInput = widthNode ? widthNode->Get<InputField>() : Ref<InputField>();
        Ref<InputField> heightInput = heightNode ? heightNode->Get<InputField>() : Ref<InputField>();
        if (!widthInput || !heightInput) return;
        const int32_t w = width(widthInput->GetText());
        const int32_t h = height(heightInput->GetText());
        // The limited sizes are written back before the request, so the fields show what was asked
        // for.
        widthInput->SetText(std::to_string(w));
        heightInput->SetText(std::to_string(h));
        // Passes the current window mode along, so choosing a size does not switch between window
        // and fullscreen.
        engine.RequestResolution(w, h, engine.Fullscreen());
    });
    for (const Resolution& size : kResolutions) {
        // The row is copied into the handler, which runs long after the loop has ended.
        UiHelper::GetButton(dialog, size.button, [size] {
            Engine& engine = Engine::Get();
            engine.RequestResolution(size.width, size.height, engine.Fullscreen());
        });
    }
    // The toggle means "windowed", the engine asks for "fullscreen", hence the negation in both
    // directions. If setting the position runs the handler, it only requests the mode already in
    // use.
    UiHelper::SetToggle(dialog, "ToggleWindowMode", !Engine::Get().Fullscreen(),
                        [](bool windowed) { Engine::Get().SetFullscreen(!windowed); });
}

void UiMain::OnFocusChanged(bool focused) {
    Log::Error(std::string("Focus: ") + (focused ? "True" : "False"));
}
