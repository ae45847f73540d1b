/*
 * Draws the world map's area page and keeps it live. Arrow keys and navigation buttons move the
 * cursor held in Areas, and ShowArea then rebuilds the page from the area the cursor stands on: it
 * fills the part common to both kinds of area, then hands over to ShowOwnedArea or
 * ShowForeignArea, which set up the same buttons in different ways. The build stores the texts,
 * sliders and rows it found in members, and UpdateElements writes the changing values into them
 * between builds, so a build has to come first. Button handlers capture the screen and read those
 * members and App::State at click time. SceneLookups repeats the node names as data and touches no
 * screen state.
 */
#include "ui/screens/world/AreaMap.h"

#include <memory>
#include <string>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMapTexts.h"

namespace Texts = AreaMapTexts;

// The order matters: a pending show builds the page before the keys and the refresh use it, and a
// rebuild asked for through UiBase::Refresh comes last, so it draws the state left by everything
// before it in the frame.
void AreaMap::StepScreen(double dt) {
    UiBase::StepScreen();
    if (show) {
        ShowArea();
        show = false;
    }
    // Without an engine the keys are skipped, while the timer and the rebuilds below still run.
    if (Engine::Exists()) {
        Engine& engine = Engine::Get();
        if (engine.KeyWentDown(Key::Left)) Previous();
        // Previous tests App::State itself, but here it must be tested first, because the argument
        // is already read through it.
        if (engine.KeyWentDown(Key::Right) && App::State) Next(App::State->Areas->CurrentArea);
    }
    // Time beyond the step is carried over, and one frame refreshes at most once. With dt 0.12 the
    // total goes from 0 to 0.12, one refresh runs and 0.07 remains, which brings another refresh
    // in the next frame.
    TimeProgressed = TimeProgressed + CDouble(dt);
    if (TimeProgressed > CDouble(0.05)) {
        TimeProgressed = TimeProgressed - CDouble(0.05);
        // ProgressPercent is empty until a page build has found the progress row, so this keeps
        // the refresh from running before there is a page. The time step is used up either way.
        if (ProgressPercent) UpdateElements();
    }
    if (UiBase::Refresh) {
        // Cleared before the build, so that a request raised during ShowArea is kept for the next
        // frame and not wiped out.
        UiBase::Refresh = false;
        ShowArea();
    }
}

void AreaMap::Previous() {
    if (!App::State) return;
    App::State->Areas->PreviousArea();
    // ShowArea updates these buttons too, but when UCShown is set on an owned area it returns
    // before reaching that call, so the arrows are brought up to date here first.
    CheckPrevNext(UiHelper::GetChildObject(Canvas, "MapArea"));
    ShowArea();
}

// The ownership test is made on the area passed in, while the move itself starts from the model's
// cursor. Callers therefore have to pass the area the cursor is on. A null area or state is
// ignored without a toast.
void AreaMap::Next(const std::shared_ptr<Area>& area) {
    if (!App::State || !area) return;
    if (!area->IsPlayerProperty) {
        ShowToast("You need to defeat " + Texts::OwnerName(*area) +
                      " in a cooking challenge first before you can move to the next area!",
                  nullptr, 3.5);
        return;
    }
    App::State->Areas->NextArea();
    CheckPrevNext(UiHelper::GetChildObject(Canvas, "MapArea"));
    ShowArea();
}

void AreaMap::CheckPrevNext(NodeRef uiArea) {
    if (!App::State || !uiArea) return;
    const Areas& areas = *App::State->Areas;
    // A missing current area counts as not owned, which hides "BtnLast".
    const bool owned = areas.CurrentArea && areas.CurrentArea->IsPlayerProperty;
    Texts::SetActive(uiArea, "BtnLast", owned);
    Texts::SetActive(uiArea, "BtnNext", areas.HasNextArea());
    Texts::SetActive(uiArea, "BtnPrev", areas.HasPreviousArea());
    Texts::SetActive(uiArea, "BtnFirst", areas.HasPreviousArea());
}

// App::State must be set, and RecipeQualityRatio must come from a page build for this same area.
// The fairy factor keeps half of its gain: a multiplier of 3 becomes 1 + (3 - 1) / 2 = 2. With
// player stats of 500, owner stats of 50 and a quality ratio of 1, the result is 500 * 2 / 50 * 1
// = 20.
CDouble AreaMap::InstantBattleRatio(const Area& area) const {
    const GameState& state = *App::State;
    const CDouble fairy = CDouble(1) + (state.FairyMulti(FairySkill::Battle) - CDouble(1)) / CDouble(2);
    // An owner without stats (an area of no rival cook) counts as 1, not as a division by zero.
    const CDouble owner = Check::NotNull(area.Owner ? area.Owner->TotalStats() : CDouble(0), 1);
    return state.Player->TotalStats() * fairy / owner * RecipeQualityRatio;
}

void AreaMap::ShowArea() {
    // The local copy shares ownership of the state, so the references taken from it below stay
    // valid for the whole build.
    std::shared_ptr<GameState> state = App::State;
    mapArea = UiHelper::GetChildObject(Canvas, "MapArea");
    // mapArea has already been looked up again at this point, but all else is left as it was when
    // there is no state, page node or current area.
    if (!state || !mapArea || !state->Areas->CurrentArea) return;
    const std::shared_ptr<Area> area = state->Areas->CurrentArea;
    if (!area->IsPlayerProperty) {
        // The UC page can stand in only for an owned area. Reaching a foreign one drops the flag,
        // so coming back to an owned area later shows its normal page.
        UCShown = false;
    } else if (UCShown) {
        ShowUCArea();
        return;
    }

    // Undoes the swap of the UC page: "Areas" and "AreaUC" take turns under the same MapArea node.
    Texts::SetActive(mapArea, "Areas", true);
    Texts::SetActive(mapArea, "AreaUC", false);
    MouseOver::HideAll();
    // Remembers which area the page was drawn for; the "BtnNext" handler passes it to Next.
    pageArea_ = area;
    // Computed once per build and kept, because UpdateElements uses it through InstantBattleRatio
    // at every refresh. A change of the player's recipes shows in that ratio after the next build.
    RecipeQualityRatio = state->CompareRecipesToNextOpponent();

    AdInfo = UiHelper::GetText(mapArea, "TextAdvertisment");
    Speciality = UiHelper::GetText(mapArea, "TextSpeciality");
    Preparation = UiHelper::GetText(mapArea, "TextPreperation");
    // This one line serves two purposes: the advertising boost on an owned page and the instant
    // battle status on a foreign one. It is blanked here so that text of the former page does not
    // linger; UpdateElements fills it again where there is something to say.
    if (!(area->Restaurant->AdTimer > CDouble(0)) && AdInfo) AdInfo->SetText("");

    const Cook& player = *state->Player;
    Texts::SetText(mapArea, "TextName", RichText::Escape(area->Name));
    Texts::SetText(mapArea, "TextDescription", area->DescWithFlavor());
    if (Speciality) {
        const bool known = player.Preparation >= CDouble(100) || area->IsPlayerProperty;
        Speciality->SetText(known ? ToString(area->BattleTheme) : "???");
    }
    Texts::SetText(mapArea, "TextPopulation", area->Population().GuiText());
    Texts::SetText(mapArea, "TextIncome", area->IncomeInflated().DollarText());

    const Restaurant& restaurant = *area->Restaurant;
    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextPreperationDesc"), "Preparation",
                 Texts::PreparationTooltip, 30, 50);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextSpecialityDesc"), "Speciality",
                 Texts::SpecialityTooltip, 30, 50);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextPopulationDesc"), "Population",
                 std::string(Texts::PopulationTooltip) +
                     "\nSell time divider: " + restaurant.AreaPopulationMulti.ToGuiText(false) + "\n" +
                     restaurant.AreaPopulationMultiDesc,
                 120, 100);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextIncomeDesc"), "Income",
                 std::string(Texts::IncomeTooltip) + "\nBase price: " +
                     restaurant.AreaBasePrice.ToGuiText(false) + "\n" + restaurant.AreaIncomeMultiDesc,
                 120, 100);

    CheckPrevNext(mapArea);
    BindNavigation();

    // Hidden by default and switched on again by ShowOwnedArea. ShowForeignArea does not touch it,
    // so without this line it would stay visible after moving from an owned area to a foreign one.
    Texts::SetActive(mapArea, "BtnBuild", false);
    progressRow_ = UiHelper::GetChildObject(mapArea, "SliderProgress");
    // The row starts hidden, and ShowForeignArea shows it while the player explores or works. Its
    // parts are bound in every case, since finding ProgressPercent is what lets StepScreen start
    // the periodic refresh, on owned pages as well.
    if (progressRow_) {
        progressRow_->SetActive(false);
        progressName_ = UiHelper::GetText(progressRow_, "TextName");
        ProgressPercent = UiHelper::GetText(progressRow_, "TextProgress");
        SliderProgress = progressRow_->Get<Slider>();
    }

    std::string info;
    // Looks through all areas, not just the shown one, because the player may be cooking
    // elsewhere. If several restaurants matched, the last would win; if none does, the empty
    // string clears the line.
    for (const std::shared_ptr<Area>& other : state->Areas->AllAreas) {
        if (!other->Restaurant->Staff->IsPlayerInStaff()) continue;
        info = other == area
                   ? "You are working at your restaurant in this area as a cook."
                   : "You are working at your restaurant in " + RichText::Escape(other->Name) + " as a cook.";
    }
    playerInfo_ = UiHelper::GetText(mapArea, "TextPlayerInfo");
    SetPlayerInfo(info);

    Texts::SetActive(mapArea, "AreaAutoProgress", !area->IsPlayerProperty);
    // Ownership alone is not enough: the story button appears for the areas with index 1 and 2.
    // Its handler is bound regardless and is out of reach while the button is hidden.
    const bool story = area->IsPlayerProperty && (area->index == 1 || area->index == 2);
    Texts::SetActive(mapArea, "BtnStory", story);
    UiHelper::GetButton(mapArea, "BtnStory", [this] { ShowStory(); });

    // Kept for the Explore handler of a foreign page, which passes both labels to StartExploring
    // at click time.
    workLabel_ = Texts::LabelOf(mapArea, "BtnWork");
    exploreLabel_ = Texts::LabelOf(mapArea, "BtnExplore");
    if (area->IsPlayerProperty) {
        ShowOwnedArea(area);
    } else {
        ShowForeignArea(area);
    }
}

// Called from ShowArea after the common part, and relies on App::State, mapArea and Preparation as
// set there. What it hides here, ShowForeignArea has to show again.
void AreaMap::ShowOwnedArea(const std::shared_ptr<Area>& area) {
    const GameState& state = *App::State;
    const Cook& player = *state.Player;
    if (Preparation) Preparation->SetText("");
    Texts::SetActive(mapArea, "TextPreperationDesc", false);
    // The row goes with its texts: an owned area has no preparation to show.
    Texts::SetActive(mapArea, "RowPreparation", false);
    Texts::SetText(mapArea, "TextOwner", RichText::Escape(player.Name()));
    Texts::SetText(mapArea, "TextFame", player.Fame.GuiText());

    // "BtnChallenge", "BtnExplore" and "BtnWork" are the same nodes on both kinds of page. Label,
    // tooltip and handler are all set in both functions, so neither depends on what the other left
    // behind; a change to one of these buttons usually needs its counterpart in ShowForeignArea.
    Texts::SetLabel(mapArea, "BtnChallenge", "Restaurant");
    Texts::SetLabel(mapArea, "BtnExplore", "Advertise");
    Texts::SetLabel(mapArea, "BtnWork", area->Restaurant->Staff->IsPlayerInStaff() ? "Stop working" : "Work");
    Texts::SetActive(mapArea, "BtnChallenge", true);
    Texts::SetActive(mapArea, "BtnWork", true);
    Texts::SetActive(mapArea, "BtnBuild", true);

    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextOwner"), RichText::Escape(player.Name()),
                 Texts::OwnerSelfTooltip, 120, 100);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnExplore"), "Advertise", Texts::AdvertiseTooltip, 30,
                 -200);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnChallenge"), "Restaurant", Texts::RestaurantTooltip,
                 30, -200);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnWork"), "Work", Texts::WorkOwnTooltip, 30, -250);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnBuild"), "Build", Texts::BuildTooltip, 30, -150);

    UiHelper::GetButton(mapArea, "BtnBuild", [this] { ShowBuildings(); });
    UiHelper::GetButton(mapArea, "BtnExplore", [this] { ShowAdvertise(); });
    UiHelper::GetButton(mapArea, "BtnChallenge", [this] { OpenRestaurant(); });
    UiHelper::GetButton(mapArea, "BtnWork", [this] { WorkInRestaurant(); });
}

// The counterpart of ShowOwnedArea, with the same preconditions. It first brings back the
// preparation row and its caption, which an owned page hides.
void AreaMap::ShowForeignArea(const std::shared_ptr<Area>& area) {
    GameState& state = *App::State;
    const Cook& player = *state.Player;
    Texts::SetActive(mapArea, "RowPreparation", true);
    Texts::SetActive(mapArea, "TextPreperationDesc", true);
    Texts::SetText(mapArea, "TextPreperationDesc", "Preparation");
    if (Preparation) Preparation->SetText(player.Preparation.GuiText());
    Texts::SetActive(mapArea, "BtnChallenge", true);
    Texts::SetActive(mapArea, "BtnWork", true);
    Texts::SetText(mapArea, "TextOwner", Texts::OwnerName(*area));
    // An area without an owner shows a fame of zero in the same number format.
    Texts::SetText(mapArea, "TextFame", area->Owner ? area->Owner->Fame.GuiText() : CDouble(0).GuiText());

    Texts::SetLabel(mapArea, "BtnChallenge", "Challenge");
    Texts::SetLabel(mapArea, "BtnExplore", state.IsExploringInNewArea() ? "Stop Exploring" : "Explore");
    Texts::SetLabel(mapArea, "BtnWork", state.IsWorkingInNewArea() ? "Stop Working" : "Work");

    SetMouseOver(UiHelper::GetChildObject(mapArea, "TextOwner"), Texts::OwnerName(*area),
                 Texts::OwnerEstimates(state, *area), 250, 0);

    // Only the row and the name of the action are set here. The slider and the percent text get
    // their values from the next UpdateElements.
    if ((state.IsExploringInNewArea() || state.IsWorkingInNewArea()) && progressRow_) {
        progressRow_->SetActive(true);
        if (progressName_) progressName_->SetText(state.AreaActionInfo);
    }

    UiHelper::GetButton(mapArea, "BtnChallenge", [this] { Challenge(); });
    UiHelper::GetButton(mapArea, "BtnExplore",
                        [this] { StartExploring(progressName_, progressRow_, workLabel_, exploreLabel_); });
    UiHelper::GetButton(mapArea, "BtnWork", [this] { WorkForOwner(); });
    UiHelper::GetButton(mapArea, "BtnLog", [this] {
        if (App::State) ShowInfoText("Auto Progress Log", App::State->Statistic->AutoProgressLog);
    });

    // The toggle takes the setting without running its handler: switching it on from here would toggle
    // a running exploration off.
    if (Ref<Toggle> toggle = Texts::ToggleOf(mapArea, "ToggleAutoProgress")) {
        // Listeners add up, and this code runs at each build of a foreign page. Without the
        // removal, three builds would make one click call SwitchAutoProgress three times.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOnWithoutNotify(state.GameSettings->AutoAction != AutoProgressAction::None);
        toggle->onValueChanged.AddListener([this](bool on) { SwitchAutoProgress(on); });
    }
    BindAutoProgressRow();

    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnExplore"), "Explore", Texts::ExploreTooltip, 30, -200);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnChallenge"), "Challenge",
                 Texts::ChallengeTooltip(*area), 30, -240);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnWork"), "Work", Texts::WorkForOwnerTooltip, 30, -250);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "ToggleAutoProgress"), "Auto Progress",
                 Texts::AutoProgressTooltip, 30, -100);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "SliderAutoProgress"), "Action", Texts::AutoActionTooltip,
                 30, -100);
    SetMouseOver(UiHelper::GetChildObject(mapArea, "BtnLog"), "Log", Texts::LogTooltip, 30, -100);
}

// The handlers test App::State again because they run long after the build, when the state may no
// longer be there.
void AreaMap::BindNavigation() {
    UiHelper::GetButton(mapArea, "BtnNext", [this] {
        if (!App::State) return;
        // From the area named "Hell" the button opens the UC page and leaves the cursor where it
        // is, so Next is not called.
        if (App::State->Areas->CurrentArea->Name == "Hell") {
            ShowUCArea();
            return;
        }
        Next(pageArea_);
    });
    UiHelper::GetButton(mapArea, "BtnPrev", [this] { Previous(); });
    UiHelper::GetButton(mapArea, "BtnFirst", [this] {
        if (!App::State) return;
        App::State->Areas->FirstArea();
        ShowArea();
    });
    UiHelper::GetButton(mapArea, "BtnLast", [this] {
        if (!App::State) return;
        Areas& areas = *App::State->Areas;
        // Both moves are made before CurrentArea is read, so the test below is about the area
        // finally reached. If that is the owned "Hell", the UC page opens in place of the area
        // page.
        areas.LastArea();
        areas.NextArea();
        if (areas.CurrentArea->IsPlayerProperty && areas.CurrentArea->Name == "Hell") {
            ShowUCArea();
        } else {
            ShowArea();
        }
    });
}

// AutoProgressText doubles as the mark that the row is bound. While it is set the lookups are
// skipped, which makes the call cheap enough for each refresh; while the row or its name text is
// missing, the next call tries again. UpdateElements empties the three references once the area is
// owned.
void AreaMap::BindAutoProgressRow() {
    if (AutoProgressText) return;
    NodeRef row = UiHelper::GetChildObject(mapArea, "SliderAutoProgress");
    if (!row) return;
    AutoProgressSlider = row->Get<Slider>();
    AutoProgressText = UiHelper::GetText(row, "TextName");
    AutoProgressPercent = UiHelper::GetText(row, "TextProgress");
}

void AreaMap::SetPlayerInfo(const std::string& text) {
    if (playerInfo_) playerInfo_->SetText(text);
}

// Writes into the nodes found by the last build, testing each reference since any of them may be
// missing from the scene. An owned area is finished at the early return; everything after that
// concerns foreign areas.
void AreaMap::UpdateElements() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Areas->CurrentArea) return;
    if (state->IsExploringInNewArea()) {
        if (SliderProgress) SliderProgress->SetValue(state->ProgressExplore());
        if (ProgressPercent) ProgressPercent->SetText(state->PercentTextExplore());
    }
    // A separate test and not an else: if both activities were reported at once, the work values
    // would overwrite those of exploring.
    if (state->IsWorkingInNewArea()) {
        if (SliderProgress) SliderProgress->SetValue(state->ProgressWork());
        if (ProgressPercent) ProgressPercent->SetText(state->PercentTextWork());
    }

    const std::shared_ptr<Area> area = state->Areas->CurrentArea;
    const Cook& player = *state->Player;
    if (area->IsPlayerProperty) {
        const Restaurant& restaurant = *area->Restaurant;
        if (AdInfo) {
            if (restaurant.AdTimer > CDouble(0)) {
                AdInfo->SetText("The restaurant in this area receives a boost of " +
                                restaurant.AdBoost.GuiText() + "% from advertisment for " +
                                Conv::MsToGuiText(restaurant.AdTimer, true) + ".");
                AdInfo->SetColor(Texts::Yellow);
            } else {
                AdInfo->SetText("");
            }
        }
        // A bound auto-progress row on an owned area means that the last page drawn was a foreign
        // one, as after the area has just been won. The references are emptied before the rebuild;
        // otherwise every later refresh would find them set and build the page again.
        if (AutoProgressText) {
            AutoProgressSlider = {};
            AutoProgressText = {};
            AutoProgressPercent = {};
            ShowArea();
        }
        return;
    }

    // The status line belongs to the instant battle upgrade. Without it, the text left by the page
    // build stays.
    if (state->Upgrades->HasInstantBattle && AdInfo) {
        const CDouble ratio = InstantBattleRatio(*area);
        const CDouble timer = state->Statistic->InstantWinTimer;
        // InstantWinTimer counts up in milliseconds toward these three minutes. At 60000 of 180000
        // the text further down reports the remaining 120000, which is two minutes.
        const CDouble cooldown = CDouble(3 * Conv::OneMinuteMs);
        if (ratio >= CDouble(10) && timer > cooldown) {
            AdInfo->SetText("Instant Battle is available. You could win the challenge instantly.");
            AdInfo->SetColor(Texts::Yellow);
        }
        const std::string stats = "Your stats (including your battle fairies and recipe quality) are " +
                                  ratio.ToGuiText(false) + " times as high as the stats of " +
                                  Texts::OwnerName(*area);
        // The plain comparison on purpose: a ratio just below 10 that shows as 10.00 reads red.
        if (ratio.Value() < 10) {
            AdInfo->SetText(stats + ". They need to be 10 times as high for an instant battle.");
            AdInfo->SetColor(Texts::Red);
        } else if (timer < cooldown) {
            AdInfo->SetText(stats + ". Instant Battle is still on cooldown for " +
                            Conv::MsToGuiText(cooldown - timer, true) + ".");
            AdInfo->SetColor(Texts::Red);
        }
    }

    const AutoProgressAction action = state->GameSettings->AutoAction;
    if (action != AutoProgressAction::None) {
        // Covers the case where the page build did not find the row; once bound, this returns at
        // once.
        BindAutoProgressRow();
        std::string label;
        // The share of the action that is done, from 0 to 1, for the slider; the text shows it
        // times 100, cut to a whole number and without a percent sign. A preparation of 45.7 gives
        // 0.457 and the text "45".
        CDouble value = 0;
        if (action == AutoProgressAction::Exploring) {
            label = "Exploring...";
            value = player.Preparation / CDouble(100);
        } else if (action == AutoProgressAction::Fighting) {
            label = "Fighting...";
            // The timer is measured against a full length that differs by action: 30000 of 120000
            // gives 0.25 when fighting, and preparing needs 150000 of 600000 for the same share.
            value = state->Statistic->AutoProgressTimer / CDouble(120000);
        } else if (action == AutoProgressAction::Preparing) {
            label = "Preparing...";
            value = state->Statistic->AutoProgressTimer / CDouble(600000);
        }
        if (AutoProgressText) AutoProgressText->SetText(label);
        if (AutoProgressSlider) AutoProgressSlider->SetValue(static_cast<float>(value.Value()));
        if (AutoProgressPercent)
            AutoProgressPercent->SetText(std::to_string(static_cast<int64_t>(value.Value() * 100)));
    }

    if (Preparation) Preparation->SetText(player.Preparation.GuiText());
    if (Speciality && player.Preparation >= CDouble(100)) Speciality->SetText(ToString(area->BattleTheme));
}

// Each entry holds a parent path, a node name, the component wanted there (empty for a plain node)
// and, for some, the nested path below the parent. The names are plain strings repeated from the
// page code and its dialogs, spelling included, so renaming a node means changing both places by
// hand.
std::vector<::Lookup> AreaMap::SceneLookups() {
    std::vector<::Lookup> lookups = {
        {"Canvas", "MapArea", "", ""},
        {"Canvas/MapArea", "Areas", "", ""},
        {"Canvas/MapArea", "AreaUC", "", ""},
        {"Canvas/MapArea", "TextName", "Text", "Nav/TextName"},
        {"Canvas/MapArea", "TextOwner", "Text", "Areas/Info/RowOwner/TextOwner"},
        {"Canvas/MapArea", "TextFame", "Text", "Areas/Info/RowFame/TextFame"},
        {"Canvas/MapArea", "BtnChallenge", "Button", "Areas/Buttons/BtnChallenge"},
        {"Canvas/MapArea", "SliderProgress", "Slider", ""},
        {"Canvas/MapArea", "SliderAutoProgress", "Slider", ""},
        {"Canvas/MapArea", "ToggleAutoProgress", "Toggle", ""},
        {"Canvas/MapArea", "AreaAutoProgress", "", ""},
        {"Canvas/MapArea", "RowPreparation", "", "Areas/Info/RowPreparation"},
        {"Canvas", "RestaurantArea", "", ""},
    };
    for (const char* text : {"TextDescription", "TextPopulation", "TextIncome", "TextPreperation",
                             "TextPreperationDesc", "TextSpeciality", "TextAdvertisment", "TextPlayerInfo"})
        lookups.push_back({"Canvas/MapArea", text, "Text", ""});
    // These nodes take a tooltip, hence an entry for their MouseOver. "TextPreperationDesc" is
    // also in the list above as a Text, because ShowForeignArea writes its caption too.
    for (const char* anchor :
         {"TextPreperationDesc", "TextSpecialityDesc", "TextPopulationDesc", "TextIncomeDesc"})
        lookups.push_back({"Canvas/MapArea", anchor, "MouseOver", ""});
    // Two entries for each button: the button itself and the "Text" child that carries its label.
    for (const char* button : {"BtnNext", "BtnPrev", "BtnFirst", "BtnLast", "BtnExplore", "BtnWork",
                               "BtnBuild", "BtnStory", "BtnLog"}) {
        lookups.push_back({"Canvas/MapArea", button, "Button", ""});
        lookups.push_back({"Canvas/MapArea/" + std::string(button), "Text", "Text", ""});
    }
    for (const char* row : {"SliderProgress", "SliderAutoProgress"}) {
        lookups.push_back({"Canvas/MapArea/" + std::string(row), "TextName", "Text", ""});
        lookups.push_back({"Canvas/MapArea/" + std::string(row), "TextProgress", "Text", ""});
    }

    // The Dizuvazi Rare page and the dialogs of the owned page and of the contest.
    for (const char* name : {"TextOwner", "TextFame"})
        lookups.push_back({"Canvas/MapArea/AreaUC", name, "Text", ""});
    lookups.push_back({"Canvas/MapArea/AreaUC", "BtnChallenge", "Button", ""});
    // Both helpers append to the same vector through a reference, so they can be mixed freely with
    // direct push_back calls, but they must not outlive this function.
    auto buttons = [&lookups](const std::string& root, std::initializer_list<const char*> names) {
        for (const char* name : names)
            lookups.push_back({root, name, "Button", ""});
    };
    auto texts = [&lookups](const std::string& root, std::initializer_list<const char*> names) {
        for (const char* name : names)
            lookups.push_back({root, name, "Text", ""});
    };
    for (const char* dialog : {"DialogAdvertise", "DialogBuildings", "DialogStory", "DialogUltimateChef",
                               "DialogUltimateChefBattle"})
        lookups.push_back({"Canvas", dialog, "", ""});
    buttons("Canvas/DialogAdvertise", {"BtnCancel", "BtnCurrent", "BtnAll"});
    // Expands to the rows "Ad1" to "Ad5", each with two texts and one button, 15 entries in all.
    for (int i = 1; i <= 5; ++i) {
        const std::string row = "Canvas/DialogAdvertise/Ad" + std::to_string(i);
        texts(row, {"CostValue", "BoostValue"});
        buttons(row, {"BtnStart"});
    }
    buttons("Canvas/DialogBuildings", {"BtnBack"});
    lookups.push_back({"Canvas/DialogBuildings", "InputField", "InputField", ""});
    lookups.push_back({"Canvas/DialogBuildings", "ToggleAll", "Toggle", ""});
    lookups.push_back({"Canvas/DialogBuildings", "ToggleAll", "MouseOver", ""});
    texts("Canvas/DialogBuildings", {"TextMoney"});
    for (const char* line : {"ApparmentLine", "ComplexLine", "SkyscraperLine", "JobLine", "TechnoLine",
                             "WeaponLine", "FairyLine"}) {
        const std::string row = "Canvas/DialogBuildings/" + std::string(line);
        texts(row, {"CountValue", "CostValue", "IncomeValue", "PopulationValue"});
        buttons(row, {"BtnBuild"});
    }
    texts("Canvas/DialogStory", {"TextHeader", "Content"});
    buttons("Canvas/DialogStory", {"BtnBack", "BtnPrev", "BtnNext"});
    buttons("Canvas/DialogUltimateChef", {"BtnBack", "BtnStart"});
    // Fourteen elements: k = 0 is "MainDish", and 1 to 13 become "DishElement (1)" to "DishElement
    // (13)", with the space and brackets as part of the node name. Each adds eight entries, four
    // of them for tooltips.
    for (int k = 0; k <= 13; ++k) {
        const std::string element =
            "Canvas/DialogUltimateChef/" +
            (k == 0 ? std::string("MainDish") : "DishElement (" + std::to_string(k) + ")");
        // The element carries a tooltip of its own, so it is listed by its own name under its own
        // path, unlike the children that follow.
        lookups.push_back(
            {element, k == 0 ? "MainDish" : "DishElement (" + std::to_string(k) + ")", "MouseOver", ""});
        texts(element, {"Dish", "Cook"});
        lookups.push_back({element, "Image", "Image", ""});
        buttons(element, {"BtnChange"});
        for (const char* tipped : {"Dish", "Cook", "Image"})
            lookups.push_back({element, tipped, "MouseOver", ""});
    }
    buttons("Canvas/DialogUltimateChefBattle", {"BtnBack", "BtnNext", "BtnMax"});
    texts("Canvas/DialogUltimateChefBattle", {"TotalSoldValue", "TotalSoldUCValue", "ResultText", "Content"});
    lookups.push_back({"Canvas/DialogUltimateChefBattle", "TotalSoldValue", "MouseOver", ""});
    for (const char* side : {"TeamPlayer", "UltimateChef"})
        lookups.push_back({"Canvas/DialogUltimateChefBattle/" + std::string(side), "Text", "Text", ""});
    return lookups;
}
