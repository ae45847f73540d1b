// The battle screen's set-up and controls.
#include "ui/screens/world/UiBattle.h"

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/progression/BattleAction.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/CookingWorks.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Gender.h"
#include "model/progression/Judge.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Tutorials.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/world/AreaMapTexts.h"
#include "ui/screens/world/UiBattleTexts.h"

namespace Texts = UiBattleTexts;
using AreaMapTexts::SetActive;
using AreaMapTexts::SetText;

namespace {

// Builds the battle screen around one CookingBattle and connects the buttons to it. The set-up
// starts the duel first, because the cooks' widgets, the tooltips and the dish names are filled
// from it. From then on the work buttons, the action buttons and the recipe list change the
// player's cook, and the texts that depend on the dish are redrawn from that cook. Opening the
// list, a tutorial page or a tooltip makes IsMenuOpen true, which holds the duel, so several
// handlers close tooltips as their last step. The page list here is what ShowTutorial falls back
// on when it is given no pages.
const std::vector<Tutorials> kTutorialPages = {
    Tutorials::FirstBattle2, Tutorials::FirstBattle3, Tutorials::FirstBattle4, Tutorials::FirstBattle5,
    Tutorials::FirstBattle6, Tutorials::FirstBattle7, Tutorials::FirstBattle8, Tutorials::FirstBattle9,
};

// A progress row of the scene as the duel model draws it.
std::shared_ptr<SliderElement> RowOf(const NodeRef& area, const std::string& name) {
    return std::make_shared<SliderElement>(UiHelper::GetSliderElement(UiHelper::GetChildObject(area, name)));
}

// The start button and the dish display share this test, so a dish without a sprite counts as not
// chosen in both places. A null dish gives false.
bool HasPicture(const std::shared_ptr<Recipe>& dish) {
    return dish && dish->SpriteImage() != nullptr;
}

// A null sprite hides the node and leaves the widget's old picture in place, which nobody sees
// while the node is inactive.
void SetFairyImage(const NodeRef& image, const SpritePtr& sprite) {
    if (!image) return;
    image->SetActive(sprite != nullptr);
    if (Ref<Image> widget = image->Get<Image>(); widget && sprite) widget->SetSprite(sprite);
}

}  // namespace

void UiBattle::SetUpScreen() {
    UiBase::SetUpScreen();
    std::shared_ptr<GameState> state = App::State;
    if (Engine::Exists()) {
        // At 30 frames a second a frame lasts about 33 ms, shorter than the 50 ms duel step, so at
        // most one step a frame is enough to keep up with real time.
        Engine::Get().SetTargetFrameRate(30);
        Engine::Get().SetVSyncCount(0);
    }
    AreaPlayer = UiHelper::GetChildObject(Canvas, "AreaPlayer");
    AreaCPU = UiHelper::GetChildObject(Canvas, "AreaCPU");
    BaseTools::HideToast();
    NodeRef attackButtons = UiHelper::GetChildObject(AreaCPU, "ButtonArea");
    AreaDefend = UiHelper::GetChildObject(Canvas, "AreaDefend");
    // Without a player there is no duel to build: the screen stays without handlers, and the code
    // below may use the state and its player unchecked.
    if (!state || !state->Player) return;

    IsChallengeBattle = state->CurrentChallenger != nullptr;
    Battle = std::make_shared<CookingBattle>();
    Battle->Start(state->Areas->CurrentArea, state->Player, 120000, state->CurrentChallenger, state->Recipes);
    Cook& player = *Battle->Player;
    Cook& cpu = *Battle->CPU;
    // The player's action bar and attack buttons sit on the opponent's side of the screen, and
    // only the defend area is separate. The computer's cook gets a bar of its own and empty nodes
    // in place of buttons.
    player.InitBattle(UiHelper::GetChildObject(AreaCPU, "ActionArea"), attackButtons, AreaDefend, false,
                      Battle->BattleArea.get());
    cpu.InitBattle(UiHelper::GetChildObject(AreaCPU, "ActionAreaCPU"), {}, {}, true,
                   Battle->BattleArea.get());
    // The cooks keep this callback, so it holds a reference that is tested at each call instead of
    // a bare pointer to the screen; with the reference empty, a gain of points draws nothing.
    Ref<UiBattle> self(this);
    const Cook::ScoreAnimationCallback animation = [self](CDouble points, bool forPlayer, bool negative) {
        if (self) self->ScoreAnim(points, forPlayer, negative);
    };
    player.ScoreAnimation = animation;
    cpu.ScoreAnimation = animation;

    CPUActions = UiHelper::GetChildObject(Canvas, "CPUActions");
    // The player's action bar and buttons lie under this node, as the lookup list shows, so hiding
    // it keeps them out of reach until the start button shows it again.
    if (CPUActions) CPUActions->SetActive(false);
    UiMain::PlayMusic(true);

    // Has to come before SetSelection below, which skips buttons that are still empty and would
    // leave the work buttons without their plank pictures.
    BindControls();

    NodeRef timer = UiHelper::GetChildObject(Canvas, "Timer");
    Timer = UiHelper::GetSliderElement(timer);
    Timer.TextLevel = UiHelper::GetText(timer, "Name");
    PlayerScore = UiHelper::GetText(AreaPlayer, "ScoreValue");
    OpponentScore = UiHelper::GetText(AreaCPU, "ScoreValue");
    if (PlayerScore) PlayerScore->SetText("0");
    if (OpponentScore) OpponentScore->SetText("0");
    SetText(AreaCPU, "ActionResult", "");
    const bool lowPerformance = state->GameSettings->LowPerformance;
    // Both cooks get their three stage rows from their own side of the screen, under the same node
    // names. With low performance on, the progress texts of these rows are hidden as well.
    for (auto [cook, area] : {std::pair<Cook*, NodeRef>{&player, AreaPlayer}, {&cpu, AreaCPU}}) {
        cook->SePreparation = RowOf(area, "Preperation");
        cook->SeCooking = RowOf(area, "Cooking");
        cook->SePresentation = RowOf(area, "Presentation");
        if (!lowPerformance) continue;
        for (const auto& row : {cook->SePreparation, cook->SeCooking, cook->SePresentation})
            if (row->TextProgress) row->TextProgress->GetNode()->SetActive(false);
    }

    SetText(Canvas, "ThemeName", ToString(Battle->Theme));
    // The scene has three judge labels, numbered from 1, so judge 0 goes to "Judge1Name" and a
    // fourth judge would not be shown. With fewer judges the remaining labels keep their scene
    // text.
    for (size_t i = 0; i < Battle->judges.size() && i < 3; ++i)
        SetText(Canvas, "Judge" + std::to_string(i + 1) + "Name", Battle->judges[i]->Name);
    SetText(Canvas, "Playername", RichText::Escape(player.Name()));
    SetText(Canvas, "Opponentname", RichText::Escape(cpu.Name()));

    SpritePtr fairySprite;
    // The first unlocked fairy with the battle skill in one of its three slots supplies the
    // picture, and later ones are not looked at. If none has it, the sprite stays null and
    // SetFairyImage hides the picture.
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        if (!fairy->IsUnlocked) continue;
        if (fairy->Skill1 == FairySkill::Battle || fairy->Skill2 == FairySkill::Battle ||
            fairy->Skill3 == FairySkill::Battle) {
            fairySprite = fairy->ImageSprite();
            break;
        }
    }
    SetFairyImage(UiHelper::GetChildObject(AreaPlayer, "ImageFairy"), fairySprite);
    SetActive(AreaCPU, "ImageDefault", false);
    SetActive(AreaCPU, "AvatarFemale", cpu.Sex == Gender::Female);
    // Tests for "not female" rather than for male, so exactly one of the two avatars is switched
    // on whatever other value the gender has.
    SetActive(AreaCPU, "AvatarMale", cpu.Sex != Gender::Female);
    // The opponent's fairy appears only above difficulty 1; at exactly 1 it stays hidden.
    SetActive(AreaCPU, "ImageFairy", state->CurrentChallengerDifficulty > CDouble(1));
    SetRandomAvatar(AreaCPU, cpu.Sex);

    SetTooltips();

    // BattleShown is set by the start button and not here, so leaving the screen without starting
    // brings the hint back next time.
    if (!state->Tutorial->BattleShown) ShowTutorial({Tutorials::FirstBattle1}, false);
    SetDishNames();
    SetSelection(CookingWorks::Preparation);
    SetAvatar(Canvas, {}, nullptr);
    // Comes last because InitPlayerRecipe rewrites the stage tooltips that SetTooltips has just
    // created. With no dish to pre-select, the request to choose a recipe written by SetDishNames
    // stays on screen.
    if (std::shared_ptr<Recipe> dish = PreselectedDish()) InitPlayerRecipe(dish);
}

std::shared_ptr<Recipe> UiBattle::PreselectedDish() const {
    const std::shared_ptr<GameState> state = App::State;
    if (!state || !Battle) return nullptr;
    const std::vector<std::shared_ptr<Recipe>> order = CookingBattle::ByQuality(state->Recipes, true);
    if (order.empty()) return nullptr;
    // Without this test a duel with no theme would match recipes that have no theme either and
    // prefer them to better ones.
    if (Battle->Theme != ::Themes::None) {
        // The list is already ranked, so the first match is the best one for the theme. If the top
        // recipe misses the theme and the second has it, the second is returned.
        for (const std::shared_ptr<Recipe>& recipe : order) {
            if (recipe->Theme == Battle->Theme ||
                (state->Upgrades->HasSecondaryTheme && recipe->ThemeSecondary == Battle->Theme))
                return recipe;
        }
    }
    // Reached when the duel has no theme or no ranked recipe fits it; the order is known not to be
    // empty here.
    return order.front();
}

void UiBattle::BindControls() {
    Ref<UiBattle> self(this);
    BtnStartBattle = UiHelper::GetChildObject(Canvas, "BtnStartBattle");
    UiHelper::GetButton(Canvas, "BtnStartBattle", [self] {
        if (!self || !self->Battle) return;
        // Refuses the start before anything has changed, so the player can pick a dish and press
        // the button again.
        if (!HasPicture(self->Battle->Player->CookingDish)) {
            self->ShowToast("Please select a dish before you start the battle.", nullptr, 3.5);
            return;
        }
        if (self->CPUActions) self->CPUActions->SetActive(true);
        self->StartBattle = true;
        if (self->BtnStartBattle) {
            self->BtnStartBattle->SetActive(false);
            // The button vanishes under the pointer, so its tooltip is closed by hand. A tooltip
            // panel left open would count as an open menu in IsMenuOpen and hold the duel that has
            // just been started.
            if (Ref<MouseOver> tooltip = self->BtnStartBattle->Get<MouseOver>()) tooltip->Hide();
        }
        if (self->AreaDefend) self->AreaDefend->SetActive(true);
        // The flag is set before the pages open, so they come up by themselves only at the first
        // start. The empty list asks for the eight pages after the hint, and their backdrop pauses
        // the duel while they are read.
        if (App::State && !App::State->Tutorial->BattleShown) {
            App::State->Tutorial->BattleShown = true;
            self->ShowTutorial({}, false);
        }
    });
    UiHelper::GetButton(Canvas, "BtnSelect", [self] {
        if (self) self->SelectDish();
    });
    BtnPrepare = UiHelper::GetButton(Canvas, "BtnPrepare", [self] {
        if (self) self->SetSelection(CookingWorks::Preparation);
    });
    BtnCook = UiHelper::GetButton(Canvas, "BtnCook", [self] {
        if (self) self->SetSelection(CookingWorks::Cooking);
    });
    BtnArrange = UiHelper::GetButton(Canvas, "BtnArrange", [self] {
        if (self) self->SetSelection(CookingWorks::Presentation);
    });
    UiHelper::GetButton(Canvas, "BtnFinish", [self] {
        if (!self || !self->Battle) return;
        std::shared_ptr<CookingBattle> battle = self->Battle;
        // Once the dish has a presentation level, this button ends only the player's part and the
        // opponent may go on cooking. Before that, the same button means giving up and asks first.
        if (battle->Player->PresentationLevel > CDouble(0)) {
            battle->Player->BattleFinished = true;
            return;
        }
        self->ShowDialog(
            "Give up", "Do you want to give up the battle? You will automatically lose.",
            [battle] {
                // Both cooks are marked finished, because the duel ends only when both are;
                // marking the player alone would leave the opponent cooking on. The handler holds
                // the duel itself, not the screen, so the duel stays alive as long as the dialog
                // can still answer.
                battle->Player->BattleFinished = true;
                battle->CPU->BattleFinished = true;
                battle->PlayerGaveUp = true;
            },
            "OK");
    });
    BtnFinishText = UiHelper::GetText(UiHelper::GetChildObject(Canvas, "BtnFinish"), "Text");
    if (BtnFinishText) BtnFinishText->SetText("Give up");

    // Read without a check because SetUpScreen returns before calling this method when there is no
    // state.
    const bool autoBattle = App::State->GameSettings->AutoBattle;
    UiHelper::SetToggle(Canvas, "ToggleAuto", autoBattle, [self](bool on) {
        if (self) self->AutoBattle(on);
    });
    // Applies the stored setting at once, so the work buttons are already hidden when the screen
    // opens with auto battle on. Writing the same value back to the settings changes nothing.
    AutoBattle(autoBattle);

    const std::pair<const char*, BattleAction> actions[] = {
        {"BtnManipulate", BattleAction::Manipulate},
        {"BtnTaunt", BattleAction::Taunt},
        {"BtnDemotivate", BattleAction::Demotivate},
    };
    for (const auto& [name, action] : actions) {
        // The init-capture gives the handler its own copy of the action, since the loop variables
        // and the array are gone by the time the button is pressed.
        UiHelper::GetButton(Canvas, name, [self, action = action] {
            if (!self || !self->Battle) return;
            self->Battle->Player->StartAction(action);
            // Pressing the button means the pointer is on it, so its tooltip is probably open;
            // closing it lets the duel run on, as IsMenuOpen counts an open tooltip.
            self->HideMouseOvers();
        });
    }
    auto defend = [self] {
        if (!self || !self->Battle) return;
        self->Battle->Player->StartAction(BattleAction::Defend);
        self->HideMouseOvers();
    };
    UiHelper::GetButton(Canvas, "BtnDefend", defend);
    // The same handler also goes to the pointer-down component, so that defending can begin on the
    // press itself. Nothing is set when the node or the component is absent.
    if (NodeRef node = UiHelper::GetChildObject(Canvas, "BtnDefend"))
        if (Ref<BtnPointerDown> down = node->Get<BtnPointerDown>()) down->PointerDownAction = defend;
    UiHelper::GetButton(Canvas, "BtnHelp", [self] {
        if (self) self->ShowTutorial({}, false);
    });
}

void UiBattle::SetTooltips() {
    auto tip = [this](const NodeRef& root, const std::string& name, const std::string& header,
                      const std::string& text) {
        return SetMouseOver(UiHelper::GetChildObject(root, name), header, text);
    };
    tip(Canvas, "ToggleAuto", "Auto", Texts::AutoTooltip);
    // Emptied first, so a repeated set-up does not pile up old entries. Only the four action
    // tooltips go in, as HideMouseOvers is called after an action; the others are not kept here.
    Mouseovers.clear();
    Mouseovers.push_back(tip(Canvas, "BtnManipulate", "Manipulate", Texts::ManipulateTooltip));
    Mouseovers.push_back(tip(Canvas, "BtnTaunt", "Taunt", Texts::TauntTooltip));
    Mouseovers.push_back(tip(Canvas, "BtnDemotivate", "Demotivate", Texts::DemotivateTooltip));
    Mouseovers.push_back(tip(Canvas, "BtnDefend", "Defend", Texts::DefendTooltip));
    tip(UiHelper::GetChildObject(Canvas, "Timer"), "Name", "Timer", Texts::TimerTooltip);
    tip(AreaPlayer, "Score", "Score", Texts::ScoreTooltip);
    tip(Canvas, "BtnSelect", "Select", Texts::SelectTooltip);
    const Cook& player = *Battle->Player;
    // The three stage tooltips are kept in fields because their texts depend on the dish, and
    // InitPlayerRecipe replaces them whenever another one is chosen.
    moPreparation = tip(UiHelper::GetChildObject(AreaPlayer, "Preperation"), "Name", "Preparation",
                        player.TooltipPreparation());
    moCooking = tip(UiHelper::GetChildObject(AreaPlayer, "Cooking"), "Name", "Cook", player.TooltipCooking());
    moPresenation = tip(UiHelper::GetChildObject(AreaPlayer, "Presentation"), "Name", "Presentation",
                        player.TooltipPresentation());
    for (size_t i = 0; i < Battle->judges.size() && i < 3; ++i) {
        const Judge& judge = *Battle->judges[i];
        tip(Canvas, "Judge" + std::to_string(i + 1) + "Name", judge.Name, judge.Description());
    }
    // An area's owner comes from the save, description and all: both show as they stand.
    tip(Canvas, "Opponentname", RichText::Escape(Battle->CPU->Name()),
        RichText::Escape(Battle->CPU->Description));
}

// Works without a duel too: then only the buttons are redrawn and no cook is changed.
void UiBattle::SetSelection(CookingWorks work) {
    if (Battle) Battle->Player->CurrentWork = work;
    if (!BtnBg) BtnBg = UiHelper::SpriteFromRes("Images/Ui/Plank_04");
    if (!BtnBgSelected) BtnBgSelected = UiHelper::SpriteFromRes("Images/Ui/Plank_04_selected");
    const std::pair<Ref<Button>, CookingWorks> buttons[] = {
        {BtnPrepare, CookingWorks::Preparation},
        {BtnCook, CookingWorks::Cooking},
        {BtnArrange, CookingWorks::Presentation},
    };
    for (const auto& [button, kind] : buttons) {
        if (!button) continue;
        // The chosen work's button gets the selected plank and the other two the plain one, so a
        // change also clears the old mark. With Cooking chosen, BtnCook is marked and BtnPrepare
        // and BtnArrange are not.
        if (Ref<Image> image = button->GetImage()) image->SetSprite(kind == work ? BtnBgSelected : BtnBg);
    }
}

void UiBattle::AutoBattle(bool on) {
    // The choice is written to the game settings, from which BindControls reads it for the next
    // battle.
    if (App::State) App::State->GameSettings->AutoBattle = on;
    for (const char* name : {"BtnPrepare", "BtnCook", "BtnArrange"})
        SetActive(Canvas, name, !on);
}

void UiBattle::InitPlayerRecipe(std::shared_ptr<Recipe> recipe) {
    if (!Battle) return;
    // The cook takes the dish first, because the names and the tooltip texts below are read back
    // from the cook and would otherwise still describe the previous dish.
    Battle->Player->InitCookingDish(std::move(recipe));
    SetDishNames();
    Battle->UpdateDuration(0);
    const Cook& player = *Battle->Player;
    if (moPreparation) moPreparation->ToolTipText = player.TooltipPreparation();
    if (moCooking) moCooking->ToolTipText = player.TooltipCooking();
    if (moPresenation) moPresenation->ToolTipText = player.TooltipPresentation();
}

void UiBattle::SetDishNames() {
    if (!Battle) return;
    const std::shared_ptr<Recipe>& dish = Battle->Player->CookingDish;
    if (HasPicture(dish)) {
        SetText(AreaPlayer, "DishName", RichText::Escape(dish->Name));
        if (Ref<Image> image = UiHelper::GetImage(AreaPlayer, "DishImage"))
            image->SetSprite(dish->SpriteImage());
    } else {
        SetText(AreaPlayer, "DishName", "Please select recipe");
    }
    // Runs in both cases: it hides the old picture when no dish is chosen and shows it again once
    // there is one.
    SetActive(AreaPlayer, "DishImage", HasPicture(dish));
    const std::shared_ptr<Recipe>& cpuDish = Battle->CPU->CookingDish;
    // The opponent's name needs only a dish, the picture also a sprite, so a dish without one
    // still shows its name. Without a dish the text is left as it was.
    if (cpuDish) SetText(AreaCPU, "DishName", RichText::Escape(cpuDish->Name));
    if (HasPicture(cpuDish))
        if (Ref<Image> image = UiHelper::GetImage(AreaCPU, "DishImage"))
            image->SetSprite(cpuDish->SpriteImage());
    SetActive(AreaCPU, "DishImage", HasPicture(cpuDish));
}

void UiBattle::SelectDish() {
    if (!Battle || !App::State) return;
    std::shared_ptr<Recipe> current = Battle->Player->CookingDish;
    // A missing dish or one with an empty name is replaced by the first recipe, so the list has an
    // entry to open on. With no recipes at all, the dialog gets whatever the cook holds, possibly
    // null.
    if ((!current || current->Name.empty()) && !App::State->Recipes.empty())
        current = App::State->Recipes.front();
    ShownOrder = Orders::Quality;
    ShownTheme = Battle->Theme;
    // Holds the duel through IsMenuOpen until the callback below clears it, so every way of
    // closing the list has to reach that callback.
    ReceipesOpen = true;
    Ref<UiBattle> self(this);
    ShowRecipes(
        current, "Select a Dish. The battle theme is: " + ToString(Battle->Theme), RecipeDialogType::Battle,
        [self](std::shared_ptr<Recipe> recipe) {
            if (!self) return;
            self->ReceipesOpen = false;
            // A null recipe means that nothing was picked: the pause has been lifted above and the
            // present dish stays.
            if (recipe) self->InitPlayerRecipe(std::move(recipe));
        },
        true);
}

void UiBattle::ShowTutorial(const std::vector<Tutorials>& pages, bool) {
    // An empty list stands for the full set of pages, so a caller cannot use it to say "nothing
    // left". That is why the last page must not offer a way to go on.
    const std::vector<Tutorials>& list = pages.empty() ? kTutorialPages : pages;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogTutorialFairy");
    if (!dialog || list.empty()) return;
    dialog->SetActive(true);
    NodeRef page = UiHelper::GetChildObject(dialog, ToString(list.front()));
    if (page) page->SetActive(true);
    Ref<Image> backdrop = dialog->Get<Image>();
    // The hint is shown without its backdrop, which is how IsMenuOpen tells it from a page being
    // read. It returns before the button set-up, since the hint has no buttons of its own.
    if (list.front() == Tutorials::FirstBattle1) {
        if (backdrop) backdrop->SetEnabled(false);
        return;
    }
    // The pages share the dialog with the hint, which may still be visible from before the start.
    SetActive(dialog, ToString(Tutorials::FirstBattle1), false);
    if (backdrop) backdrop->SetEnabled(true);
    if (!page) return;
    // A copy, because the handler below runs long after the caller's list may be gone. Eight pages
    // leave seven here, and the last page leaves none.
    const std::vector<Tutorials> rest(list.begin() + 1, list.end());
    NodeRef ok = UiHelper::GetChildObject(page, "BtnOk");
    // Hidden on the last page: pressing it there would call ShowTutorial with an empty list and
    // begin again at the first of the eight pages. The other button then reads "Ok" and closes the
    // dialog.
    if (ok) ok->SetActive(!rest.empty());
    SetText(UiHelper::GetChildObject(page, "BtnSkip"), "Text", rest.empty() ? "Ok" : "Skip");
    Ref<UiBattle> self(this);
    UiHelper::GetButton(page, "BtnOk", [self, page, rest] {
        if (page) page->SetActive(false);
        if (self) self->ShowTutorial(rest, false);
    });
    // The reminder is for someone who skips pages. Skipping with three left in the list, the
    // current one included, shows it; closing the last page has a list of one and shows nothing.
    const bool several = list.size() >= 2;
    UiHelper::GetButton(page, "BtnSkip", [self, page, dialog, several] {
        if (page) page->SetActive(false);
        if (dialog) dialog->SetActive(false);
        if (self && several)
            self->ShowToast("You can view this again if you click on the ? button on the top right.", nullptr,
                            3.5);
    });
}

void UiBattle::HideMouseOvers() {
    for (const Ref<MouseOver>& tooltip : Mouseovers)
        if (tooltip) tooltip->Hide();
}

bool UiBattle::IsMenuOpen() {
    if (ReceipesOpen) return true;
    // The tutorial pages (the first battle's, or the help's): the player reads them while the duel
    // waits. The hint before the start has no backdrop and is no page to read.
    NodeRef tutorial = UiHelper::GetChildObject(Canvas, "DialogTutorialFairy");
    if (tutorial && tutorial->ActiveInTree()) {
        Ref<Image> backdrop = tutorial->Get<Image>();
        if (backdrop && backdrop->Enabled()) return true;
    }
    // Without the overlay tools there is no panel or tooltip to ask about, so only the recipe list
    // and the tutorial can hold the duel.
    if (!Tools) return false;
    // A hover tooltip opens the overlay's tooltip panel without these tools knowing: it counts too, so
    // that reading one costs no duel time.
    return Tools->CurrentTool() != BaseTools::Tools::None || (Tools->Tooltip && Tools->Tooltip->ActiveSelf());
}

std::vector<::Lookup> UiBattle::SceneLookups() {
    // An entry holds the parent's path, the name looked up, the component expected on it, and, for
    // a node that lies deeper, its path below that parent. An empty component asks for the node
    // alone. A lookup added or renamed in this screen needs its entry changed here too.
    std::vector<::Lookup> lookups = {
        {"", "Canvas", "", ""},
        {"Canvas", "AreaPlayer", "", ""},
        {"Canvas", "AreaCPU", "", ""},
        {"Canvas", "AreaDefend", "", ""},
        {"Canvas", "CPUActions", "", ""},
        {"Canvas", "Timer", "", ""},
        {"Canvas/Timer", "Name", "Text", ""},
        {"Canvas/Timer", "SliderProgress", "Slider", ""},
        {"Canvas/Timer", "TextProgress", "Text", ""},
        {"Canvas/AreaDefend", "SliderDefend", "Slider", ""},
        {"Canvas/AreaDefend/SliderDefend", "TextProgress", "Text", ""},
        {"Canvas/AreaDefend", "BtnDefend", "BtnPointerDown", ""},
        {"Canvas", "DialogTutorialFairy", "Image", ""},
        {"Canvas", "DialogFinish", "", ""},
        {"Canvas/BtnFinish", "Text", "Text", ""},
        {"Canvas", "ToggleAuto", "Toggle", ""},
        {"Canvas/AreaPlayer", "ButtonArea", "", ""},
        {"Canvas/AreaPlayer", "Score", "MouseOver", ""},
        {"Canvas/AreaCPU", "ButtonArea", "", "CPUActions/ButtonArea"},
        {"Canvas/AreaCPU", "ActionArea", "", "CPUActions/ActionArea"},
        {"Canvas/AreaCPU", "ActionAreaCPU", "", ""},
        {"Canvas/AreaCPU", "ActionResult", "Text", "CPUActions/ActionArea/ActionResult"},
        {"Canvas/AreaCPU", "ImageDefault", "Image", ""},
    };
    for (const char* button :
         {"BtnStartBattle", "BtnSelect", "BtnPrepare", "BtnCook", "BtnArrange", "BtnFinish", "BtnManipulate",
          "BtnTaunt", "BtnDemotivate", "BtnHelp", "BtnDefend"})
        lookups.push_back({"Canvas", button, "Button", ""});
    for (const char* text :
         {"ThemeName", "Judge1Name", "Judge2Name", "Judge3Name", "Playername", "Opponentname"})
        lookups.push_back({"Canvas", text, "Text", ""});
    // Both sides use the same node names, so one pass per side covers them.
    for (const char* side : {"Canvas/AreaPlayer", "Canvas/AreaCPU"}) {
        const std::string root = side;
        for (const char* text : {"ScoreValue", "DishName"})
            lookups.push_back({root, text, "Text", ""});
        for (const char* image : {"DishImage", "ImageFairy"})
            lookups.push_back({root, image, "Image", ""});
        for (const char* node : {"Finished", "AvatarMale", "AvatarFemale"})
            lookups.push_back({root, node, "", ""});
        for (const char* row : {"Preperation", "Cooking", "Presentation"}) {
            lookups.push_back({root, row, "", ""});
            // SetTooltips puts tooltips on the player's stage names only, so that side must have a
            // MouseOver there, while the opponent's names are listed as plain texts.
            lookups.push_back(
                {root + "/" + row, "Name", root == "Canvas/AreaPlayer" ? "MouseOver" : "Text", ""});
            lookups.push_back({root + "/" + row, "SliderProgress", "Slider", ""});
            lookups.push_back({root + "/" + row, "TextProgress", "Text", ""});
            lookups.push_back({root + "/" + row, "Level", "Text", ""});
        }
    }
    // The two action bars have the same inner layout but different places: the player's lies under
    // CPUActions, the opponent's directly under AreaCPU.
    for (const char* bar : {"CPUActions/ActionArea", "ActionAreaCPU"}) {
        const std::string root = "Canvas/AreaCPU/" + std::string(bar);
        lookups.push_back({root, "SliderAction", "Slider", ""});
        lookups.push_back({root + "/SliderAction", "TextProgress", "Text", ""});
        lookups.push_back({root + "/SliderAction", "TextName", "Text", ""});
        lookups.push_back({root, "ActionResult", "Text", ""});
    }
    // Counts through the enum's values, so the nine first-battle pages must stay consecutive and
    // in this order; a value inserted between them would be expected in the scene as a page.
    for (int page = static_cast<int>(Tutorials::FirstBattle1);
         page <= static_cast<int>(Tutorials::FirstBattle9); ++page) {
        const std::string name = ToString(static_cast<Tutorials>(page));
        lookups.push_back({"Canvas/DialogTutorialFairy", name, "", ""});
        // The hint has no buttons to look up, matching the early return in ShowTutorial.
        if (page == static_cast<int>(Tutorials::FirstBattle1)) continue;
        lookups.push_back({"Canvas/DialogTutorialFairy/" + name, "BtnOk", "Button", ""});
        lookups.push_back({"Canvas/DialogTutorialFairy/" + name, "BtnSkip", "Button", ""});
        lookups.push_back({"Canvas/DialogTutorialFairy/" + name + "/BtnSkip", "Text", "Text", ""});
    }
    // The texts of the finish dialog, among them three judges' scores for each side, matching the
    // three judge labels of the main view.
    for (const char* text :
         {"Result", "Judge1", "Judge2", "Judge3", "DishPlayer", "PlayerName", "DishCPU", "CPUName",
          "PlayerScore1", "PlayerScore2", "PlayerScore3", "PlayerBattleScore", "CPUScore1", "CPUScore2",
          "CPUScore3", "CPUBattleScore", "PlayerScoreTotal", "CPUScoreTotal", "Loot"})
        lookups.push_back({"Canvas/DialogFinish", text, "Text", ""});
    for (const char* image : {"ImageDishPlayer", "ImageDishCPU"})
        lookups.push_back({"Canvas/DialogFinish", image, "Image", ""});
    lookups.push_back({"Canvas/DialogFinish", "BtnOk", "Button", ""});
    return lookups;
}
