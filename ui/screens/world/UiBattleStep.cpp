// The battle screen's frame step and display: the 50 ms duel steps, the timer, the finished markers, the
// two running scores and the floating scores.
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMapTexts.h"
#include "ui/screens/world/UiBattle.h"

using AreaMapTexts::SetActive;

namespace {

// Missing state or settings count as normal performance, so pop-ups stay enabled.
bool LowPerformance() {
    return App::State && App::State->GameSettings && App::State->GameSettings->LowPerformance;
}

}  // namespace

// Collects frame time and runs at most one duel step per call, carrying the rest over: two frames
// of 0.03 make 0.06, which triggers a step and leaves 0.01. Everything below the early return,
// including the finish check, waits for such a tick.
void UiBattle::StepScreen(double dt) {
    UiBase::StepScreen();
    if (!Battle) return;
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (!(TimeProgressed > CDouble(0.05))) return;
    TimeProgressed = TimeProgressed - CDouble(0.05);

    Cook& player = *Battle->Player;
    Cook& cpu = *Battle->CPU;
    // The tick's time has already been subtracted, so time spent in a menu is dropped and not
    // caught up afterwards.
    if (StartBattle && !IsMenuOpen() && !Battle->IsFinished()) {
        if (!damageTemplate) damageTemplate = UiHelper::TemplateFromRes("AnimScore");
        // These milliseconds must match the 0.05 seconds taken off above, or the duel would run
        // faster or slower than real time.
        Battle->UpdateDuration(50);
        const bool popUps = !LowPerformance();
        if (player.LevelsReducedWithAction >= 1) {
            if (popUps) StartRoutine(ShowScore(CDouble(player.LevelsReducedWithAction), false, true));
            // Cleared even when pop-ups are off; otherwise the same amount would be reported again
            // on the next step.
            player.LevelsReducedWithAction = 0;
        }
        if (cpu.LevelsReducedWithAction >= 1) {
            if (popUps) StartRoutine(ShowScore(CDouble(cpu.LevelsReducedWithAction), true, true));
            cpu.LevelsReducedWithAction = 0;
        }
        UpdateInfos();
    }
    // Kept outside the running block, which is skipped once the battle is finished. The flag is
    // set before the call so that the duel is settled only once.
    if (!FinishDialogOpen && Battle->IsFinished()) {
        FinishDialogOpen = true;
        ShowFinishDialog();
    }
    if (player.PresentationLevel > CDouble(0) && BtnFinishText) BtnFinishText->SetText("Finish");
}

void UiBattle::UpdateInfos() {
    if (Timer.TextProgress) Timer.TextProgress->SetText(Battle->PercentText());
    if (Timer.SliderProgress) Timer.SliderProgress->SetValue(Battle->Progress());
    // Shows the time left: 60000 ms in total with 12050 ms elapsed gives 47950 ms.
    if (Timer.TextLevel)
        Timer.TextLevel->SetText(Conv::MsToGuiText((Battle->TotalTimeMs - Battle->TimeMs).Floored(), true));
    // The markers are only switched on here, never back, so a finished cook stays marked.
    if (Battle->CPU->BattleFinished) {
        SetActive(AreaCPU, "Finished", true);
        SetActive(AreaCPU, "ActionArea", false);
        SetActive(AreaCPU, "ButtonArea", false);
    }
    if (Battle->Player->BattleFinished) {
        SetActive(AreaPlayer, "ButtonArea", false);
        SetActive(AreaPlayer, "Finished", true);
    }
    if (PlayerScore) PlayerScore->SetText(Battle->Player->BattleScore.GuiText());
    if (OpponentScore) OpponentScore->SetText(Battle->CPU->BattleScore.GuiText());
}

// Checks the performance setting itself, as StepScreen does before calling ShowScore directly.
void UiBattle::ScoreAnim(CDouble score, bool player, bool negative) {
    if (LowPerformance()) return;
    StartRoutine(ShowScore(score, player, negative));
}

// The arguments are taken by value because the coroutine outlives its caller during the wait.
Routine UiBattle::ShowScore(CDouble score, bool player, bool negative) {
    if (!damageTemplate || !AreaPlayer) {
        Log::Error("The floating score's template Prefabs/AnimScore is missing; a score of " +
                   score.GuiText() + " is not shown");
        co_return;
    }
    NodeRef popUp = damageTemplate->Instantiate(AreaPlayer);
    // Both sides share AreaPlayer as parent, so only the x position, 30 or 570, tells them apart.
    UiHelper::AddTransform(popUp, player ? 30 : 570, 190, 100, 30);
    Ref<Text> text = popUp->Get<Text>();
    if (!text) text = UiHelper::GetText(popUp, "Text");
    if (text) {
        // The sign is put in front by appending: GCC 12 warns (-Wrestrict) of an overlap that cannot
        // happen when a literal and a string's value are added here.
        std::string shown(1, negative ? '-' : '+');
        shown += score.GuiText();
        text->SetText(shown);
        if (negative) text->SetColor(AreaMapTexts::Red);
    }
    if (Ref<Animation> animation = popUp->Get<Animation>()) animation->Play("Score");
    co_await WaitForSeconds{0.5};
    // The node may have been destroyed during the half second, hence the second check.
    if (popUp) popUp->Destroy();
}
