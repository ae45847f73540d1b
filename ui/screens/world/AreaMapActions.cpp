// The map page's actions: the challenge with its instant win, exploring, working for an owner or in the
// own restaurant, opening the restaurant and the auto-progress switch.
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LoadLevel.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaMapTexts.h"

namespace Texts = AreaMapTexts;

namespace {

// Runs the map page's actions against the shared App::State; those that change the game return at
// once when it is null. A challenge is checked, then paid for, and ends either in an immediate win
// or in the battle scene. Exploring and working take the player out of the restaurant staff first,
// change the state and then write the labels from what it reports. Auto-progress is one setting,
// AutoAction: while it is on, manual challenges are refused, and switching it on may start an
// exploration. An instant win needs its timer to have passed the cooldown below.
const CDouble InstantWinCooldownMs = CDouble(3 * Conv::OneMinuteMs);

// A label that was not found is skipped, so an action still takes effect without it.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void AreaMap::Challenge() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !pageArea_) return;
    // The battle scene loads at the start of the next frame. A click that comes before (a double click,
    // or two clicks in one slow frame) belongs to the challenge already paid for.
    if (Engine::Exists() && Engine::Get().SceneLoadPending()) return;
    const Area& area = *pageArea_;
    const Cook& player = *state->Player;
    const std::string owner = Texts::OwnerName(area);
    std::string refusal;
    // The three checks overwrite one another's message, so the last one that fails is shown: with
    // too little fame and auto-progress on, the player reads the auto-progress text. A single
    // message is enough to stop the challenge before money moves.
    if (player.Fame < area.MinFame)
        refusal = "You need to have at least " + area.MinFame.GuiText() + " fame to be able to challenge " +
                  owner + "!";
    if (state->Money < area.ChallengeFee)
        refusal = "You need to have, and pay " + area.ChallengeFee.GuiText() +
                  " coins to be able to challenge " + owner + "!";
    if (state->GameSettings->AutoAction != AutoProgressAction::None)
        refusal = "You can't manually fight battles if the auto progress is on. Please turn it off first.";
    if (!refusal.empty()) {
        ShowToast(refusal, nullptr, 3.5);
        return;
    }

    // The fee is taken before the outcome is known, so an instant win costs as much as a battle in
    // the scene.
    state->Money -= area.ChallengeFee;
    // An area without an owner counts as 0 stats here; the value only goes into the log line.
    const CDouble ownerStats = area.Owner ? area.Owner->TotalStats() : CDouble(0);
    Log::Debug("PlayerStats: " + player.TotalStats().GuiText() +
               ", CPU Stats * 10: " + (ownerStats * CDouble(10)).ToString());

    // A ratio of exactly 10 is enough, but a timer standing exactly at the cooldown is not.
    if (state->Upgrades->HasInstantBattle && InstantBattleRatio(area) >= CDouble(10) &&
        state->Statistic->InstantWinTimer > InstantWinCooldownMs) {
        InstantWin();
        return;
    }
    LoadLevel::Load(Scenes::Battle, false);
}

// AddBattleWon books the win and returns the report that the dialog shows. Zeroing the timer
// starts the cooldown again, and the redraw comes last so that the page shows the state after the
// win.
void AreaMap::InstantWin() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    const std::shared_ptr<Area> area = state->Areas->CurrentArea;
    if (!area) return;
    // A default Cook stands in for a missing owner, so AddBattleWon gets an object and not null.
    const std::shared_ptr<Cook> owner = area->Owner ? area->Owner : std::make_shared<Cook>();
    const std::string report = state->AddBattleWon(owner, area);
    ShowOKInfo("You won the battle!", report, false);
    state->Statistic->InstantWinTimer = 0;
    ShowArea();
}

// Explore works as a switch: called during an exploration, it stops it. That is why the label and
// the progress row are set from IsExploringInNewArea after the call and not from what was clicked.
void AreaMap::StartExploring(Ref<Text> progressInfo, NodeRef sliderProgress, Ref<Text> workText,
                             Ref<Text> exploreText) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    state->Areas->RemovePlayerFromStaff();
    state->Explore();
    SetText(progressInfo, state->AreaActionInfo);
    if (sliderProgress) sliderProgress->SetActive(state->IsExploringInNewArea());
    SetText(workText, "Work");
    SetText(exploreText, state->IsExploringInNewArea() ? "Stop Exploring" : "Explore");
    ShowArea();
}

// The counterpart of StartExploring on the page's own widgets: Work also switches, so the label is
// read back from the state, while the explore label falls back to its idle text.
void AreaMap::WorkForOwner() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    state->Areas->RemovePlayerFromStaff();
    state->Work();
    SetText(progressName_, state->AreaActionInfo);
    if (progressRow_) progressRow_->SetActive(state->IsWorkingInNewArea());
    SetText(exploreLabel_, "Explore");
    SetText(workLabel_, state->IsWorkingInNewArea() ? "Stop Working" : "Work");
}

void AreaMap::WorkInRestaurant() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !pageArea_) return;
    Staff& staff = *pageArea_->Restaurant->Staff;
    // This has to be read before the removal below, which would make a working player look idle
    // and hire him again at once.
    const bool wasWorking = staff.IsPlayerInStaff();
    state->Areas->RemovePlayerFromStaff();
    std::string info;
    if (wasWorking) {
        SetText(workLabel_, "Work");
    } else {
        staff.AddCook(state->Player);
        SetText(workLabel_, "Stop working");
        info = "You are working at your restaurant in this area as a cook.";
        // Taking the cook's job ends exploring or working for an owner, so the two kinds of work
        // do not run side by side.
        state->StopExploreOrWork();
    }
    // After quitting, the text is still empty, which clears the line about working here.
    SetPlayerInfo(info);
    // The prices are computed again last, when the staff is final.
    pageArea_->Restaurant->SetPriceVariables(*pageArea_, *state);
}

void AreaMap::OpenRestaurant() {
    Texts::SetActive(Canvas, "RestaurantArea", true);
    Texts::SetActive(Canvas, "MapArea", false);
    AreaRestaurant::Show(false);
    // The map area is already switched off here, so the tooltips of its buttons are hidden by
    // hand.
    for (const char* button : {"BtnChallenge", "BtnExplore"}) {
        NodeRef node = UiHelper::GetChildObject(mapArea, button);
        if (Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>()) tooltip->Hide();
    }
}

void AreaMap::SwitchAutoProgress(bool on) {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    // A reference into the settings: each assignment below takes effect at once, also for the
    // check in Challenge.
    AutoProgressAction& action = state->GameSettings->AutoAction;
    if (!on) {
        action = AutoProgressAction::None;
        return;
    }
    // With the last area owned there is nothing to progress to, and AutoAction keeps the value it
    // had.
    if (state->Areas->LastOwnedArea()->index == 30) {
        ShowToast("You already reached the last area", nullptr, 3.5);
        return;
    }
    // Preparation decides the first step: at 99 the player explores first, at 100 he goes straight
    // to fighting.
    if (state->Player->Preparation < CDouble(100)) {
        action = AutoProgressAction::Exploring;
        // Exploring again would stop the exploration already running, and auto-progress would then wait
        // for a preparation that never rises.
        if (!state->IsExploringInNewArea())
            StartExploring(progressName_, progressRow_, workLabel_, exploreLabel_);
        return;
    }
    action = AutoProgressAction::Fighting;
}

void AreaMap::ShowBuildings() {
    Log::Debug("ShowBuildings: the buildings dialog is not built yet");
}

void AreaMap::ShowAdvertise() {
    Log::Debug("ShowAdvertise: the advertising dialog is not built yet");
}

void AreaMap::ShowStory() {
    Log::Debug("ShowStory: the story pages are not built yet");
}
