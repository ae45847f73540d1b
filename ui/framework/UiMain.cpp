/*
 * Runs the main screen: it finds and binds the scene's widgets once at the start, then in each
 * frame performs the pending request or else shows one waiting notice, and last makes any tab
 * switch asked for. Requests and notices wait in static slots (NextAction, NextTab, ToastText,
 * InfoDialogs) that outlast a scene load. ShowTab swaps the visible area, while Init decides from
 * the running game's progress which tab buttons are to be seen. The Check methods compare the game
 * in App::State with marks kept in it, so that a notice or reward comes once. SetUpScreen has to
 * run first, since the rest works on the widgets it found and the game it made sure of.
 */
#include "ui/framework/UiMain.h"

#include <algorithm>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Goal.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Tutorials.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/cook/AreaPupil.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/cook/AreaUpgrades.h"
#include "ui/screens/restaurant/AreaRecipes.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/AreaRestaurants.h"
#include "ui/screens/world/AreaInfo.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaStats.h"

namespace {

// The ten tab buttons below "AreaTabs", with the tab each shows.
struct TabButton {
    const char* name;
    Tabs tab;
    // A pointer to the member that holds the button, so that one table serves to fill the members
    // at the start and to redraw their selected look later.
    Ref<Button> UiMain::*field;
};
// SetUpScreen, ShowTab and SceneLookups all loop over this table, so a new row is bound, drawn and
// linted without further code there. The tab still needs its case in ShowTab and its area in
// TabAreas.
const TabButton kTabButtons[] = {
    {"BtnUpgrades", Tabs::Upgrades, &UiMain::BtnUpgrades},
    {"BtnRestaurants", Tabs::Restaurant, &UiMain::BtnRestaurants},
    {"BtnTrain", Tabs::Train, &UiMain::BtnTrain},
    {"BtnMap", Tabs::Map, &UiMain::BtnMap},
    {"BtnStats", Tabs::Stats, &UiMain::BtnStats},
    {"BtnInfo", Tabs::Info, &UiMain::BtnInfo},
    {"BtnPupil", Tabs::Pupil, &UiMain::BtnPupil},
    {"BtnRecipes", Tabs::Recipes, &UiMain::BtnRecipes},
    {"BtnResearch", Tabs::Research, &UiMain::BtnResearch},
    {"BtnMagic", Tabs::Magic, &UiMain::BtnMagic},
};

// The main scene's dialogs that hold back the notice queue and the scene reload while they are open.
const char* const kDialogs[] = {
    // the main screen's and the recipe book's
    "DialogBuildings", "DialogAdvertise", "DialogRecipeInfo", "DialogRecipes", "DialogNewRecipe",
    "DialogSelectTheme", "DialogAddIngredients", "AreaSelectChar", "DialogFoodImages", "DialogHireStaff",
    "PatchNotes", "DialogTutorial", "DialogTitle", "DialogQuest", "DialogEvolve", "DialogNewIngredient",
    "DialogChallenges", "DialogUpgradeRestaurant", "DialogAchievements", "DialogCloseAll",
    "DialogSelectMascot",
    // the research screen
    "DialogNextAtAll", "DialogSaveResearchList", "DialogLoadResearchList",
    // the upgrade shop's purchase list, the magic screen's skill change
    "DialogBuyUpgrade", "DialogChangeSkill",
    // the map and the info screen
    "DialogStory", "DialogUltimateChef", "DialogUltimateChefBattle", "DialogConnect", "DialogConnectTimer"};

// Hiding switches off the button's whole object, label included. The reference stays valid, so a
// later call can show it again without a new lookup.
void SetVisible(const Ref<Button>& button, bool visible) {
    if (button) button->GetNode()->SetActive(visible);
}

// The first goal of `type`, or none.
std::shared_ptr<Goal> GoalOf(const Tutorial& tutorial, Goals type) {
    for (const std::shared_ptr<Goal>& goal : tutorial.Goals) {
        if (goal && goal->Type == type) return goal;
    }
    return nullptr;
}

// A goal that is absent counts as not reached, so a tab button that depends on it stays hidden.
bool Reached(const std::shared_ptr<Goal>& goal) {
    return goal && goal->Reached;
}

}  // namespace

// An empty text cancels the toast that is waiting, because ShowNotice takes an empty slot to mean
// that there is none.
void UiMain::Toast(const std::string& text) {
    ToastText = text;
}

void UiMain::ShowInfoDialog(const std::string& header, const std::string& text, bool replaceOld,
                            bool keepOnReplace) {
    // The new dialog joins the end even when it replaces others. With A (ordinary) and B (kept)
    // waiting, a replacing C leaves B, C, so B is still shown first.
    if (replaceOld) {
        std::erase_if(InfoDialogs, [](const InfoDialog& dialog) { return !dialog.KeepOnReplace; });
    }
    InfoDialogs.push_back({header, text, keepOnReplace});
}

const std::vector<std::string>& UiMain::TabAreas() {
    // Eleven areas serve ten tabs, because the Restaurant tab shows either "RestaurantsArea" or
    // "RestaurantArea". The list is built at the first call and lives until the process ends, so
    // the returned reference stays good.
    static const std::vector<std::string> areas = {
        "TrainingArea",   "StatsArea", "InfoArea",    "RestaurantsArea", "UpgradesArea", "MapArea",
        "RestaurantArea", "PupilArea", "RecipesArea", "ResearchArea",    "MagicArea",
    };
    return areas;
}

void UiMain::OnStart() {
    SetUpScreen();
}

// The frame's length is not used: StepScreen only works off what is pending, and the timers count
// in the fixed step.
void UiMain::OnFrame(double) {
    StepScreen();
}

void UiMain::OnFixedStep(double dt) {
    StepFixed(dt);
}

void UiMain::OnFocus(bool focused) {
    OnFocusChanged(focused);
}

Ref<Button> UiMain::BindTab(NodeRef tabs, const std::string& name, Tabs tab) {
    // The handler keeps its own copy of `tab`, since it runs long after this call has returned.
    // Binding through GetButton also drops earlier listeners, so one click shows the tab once.
    Ref<Button> button = UiHelper::GetButton(tabs, name, [this, tab] { ShowTab(tab); });
    // Pointing at the tab bar closes an open tooltip.
    if (button) CloseMouseOverOnEnter(button->GetNode());
    return button;
}

void UiMain::SetUpScreen() {
    UiBase::SetUpScreen();
    // The tests run left to right, so the name is read only when there is a state with a player.
    // The name can still be empty after App::Init; that case is handled further down by opening
    // the character selection.
    if (!App::State || !App::State->Player || App::State->Player->Name().empty()) App::Init(nullptr, 0);
    Engine::Get().SetTargetFrameRate(30);
    Engine::Get().SetVSyncCount(0);

    NodeRef tabs = UiHelper::GetChildObject(Canvas, "AreaTabs");
    for (const TabButton& entry : kTabButtons)
        this->*entry.field = BindTab(tabs, entry.name, entry.tab);
    // Each tab button has a child called "Text", so the search starts at the button itself.
    // Started at the tab bar, it would return the label of whichever button comes first.
    MagicText = BtnMagic ? UiHelper::GetText(BtnMagic->GetNode(), "Text") : Ref<Text>();
    TrainText = BtnTrain ? UiHelper::GetText(BtnTrain->GetNode(), "Text") : Ref<Text>();

    Ref<Button> afk = UiHelper::GetButton(Canvas, "BtnAfk", [this] { ShowAfkArea(); });
    Ref<Button> achievements =
        UiHelper::GetButton(Canvas, "BtnAchievements", [this] { ShowAchievementsDialog(); });
    BtnQuest = UiHelper::GetButton(Canvas, "BtnQuest", [this] { ShowQuestDialog(); });
    if (afk) {
        SetMouseOver(
            afk->GetNode(), "Afk",
            "Opens the afk mode. If the afk mode is open, the game should progress with full speed but "
            "uses much less cpu.",
            -60, 70);
    }
    if (achievements) {
        SetMouseOver(
            achievements->GetNode(), "Achievements",
            "Show the achievements you have currently reached and all the available achievements. "
            "Reached achievements will increase your training speed, research speed and fairy dust you "
            "gain from the fairy bag.",
            -60, 50);
    }
    if (BtnQuest) {
        SetMouseOver(
            BtnQuest->GetNode(), "Weekly Quest",
            "Shows the weekly quest. You can get rewards if you finish everything in the weekly quest. "
            "It will reset once a week.",
            -60, 70);
    }

    TextMoney = UiHelper::GetText(Canvas, "TextMoney");
    TextStats = UiHelper::GetText(Canvas, "TextStats");
    TextName = UiHelper::GetText(Canvas, "TextNameTitle");
    Yay = UiHelper::GetChildObject(Canvas, "Yay");
    GoalBox = UiHelper::GetChildObject(Canvas, "TutorialFairy");
    if (TextName) TextName->SetText("");

    // The handler fetches the state at the moment of the click instead of capturing it, so it
    // changes the settings of the game then running, even if another game was loaded after the
    // start.
    BtnMusic = UiHelper::GetButton(Canvas, "BtnMusic", [] {
        std::shared_ptr<GameState> state = App::State;
        if (state && state->GameSettings) {
            Settings& settings = *state->GameSettings;
            settings.MusicOn = !settings.MusicOn;
            // Music switched on at volume 0 would stay silent, so a click lifts 0 to 0.5. Any
            // other volume is kept.
            if (settings.Volume == 0) settings.Volume = 0.5f;
        }
        PlayMusic(false);
    });
    // Has to follow the lookup of BtnMusic, because it also sets that button's picture to match
    // the saved setting.
    PlayMusic(false);

    if (App::State->Player->Name().empty()) {
        ShowSelectCharacter(Gender::Male, nullptr, false);
    } else {
        SetAvatar({}, {}, nullptr);
    }
    ShowTab(CurrentTab);
    Init();
    CheckTutorial();
    CheckChallengeResult();
    // InitAllTabs leaves ten areas and the cover active together. When the fixed step has counted
    // this second down it shows the Train tab, and ShowTab then switches the others off again.
    TimerAfterInit = 1;
    InitAllTabs();
}

void UiMain::SetActive(const std::string& name, bool active) {
    // The lookup also finds inactive objects, which is what lets a hidden area be switched on
    // again. It acts on the first match below the canvas, and a name that is not there is passed
    // over.
    if (NodeRef node = UiHelper::GetChildObject(Canvas, name)) node->SetActive(active);
}

// Everything is switched off before the one area is switched on, so the result does not depend on
// which tab was open before. Tabs::None therefore leaves no area visible and no tab button
// selected.
void UiMain::ShowTab(Tabs tab) {
    SetActive("BlankArea", false);
    for (const std::string& area : TabAreas())
        SetActive(area, false);
    CurrentTab = tab;
    switch (tab) {
        case Tabs::Upgrades:
            SetActive("UpgradesArea", true);
            AreaUpgrades::Show();
            break;
        case Tabs::Restaurant: {
            std::shared_ptr<GameState> state = App::State;
            // Runs before the current area is read, so that the choice below rests on the state as
            // this update leaves it.
            state->Update30Sec();
            std::shared_ptr<Area> current = state->Areas ? state->Areas->CurrentArea : nullptr;
            // The single restaurant is shown only if it was the view last chosen and the player
            // owns the current area. With the view chosen but the area not owned, or with no
            // current area, the tab falls back to the list of restaurants.
            if (AreaRestaurants::IsRestaurantShown && current && current->IsPlayerProperty) {
                SetActive("RestaurantArea", true);
                AreaRestaurant::Show(true);
            } else {
                SetActive("RestaurantsArea", true);
                AreaRestaurants::Show();
            }
            break;
        }
        case Tabs::Train:
            SetActive("TrainingArea", true);
            AreaTrainings::Show();
            break;
        case Tabs::Map:
            SetActive("MapArea", true);
            AreaMap::Show();
            break;
        case Tabs::Stats:
            SetActive("StatsArea", true);
            AreaStats::Show();
            break;
        case Tabs::Info:
            SetActive("InfoArea", true);
            AreaInfo::Show();
            break;
        case Tabs::Pupil:
            SetActive("PupilArea", true);
            AreaPupil::Show();
            break;
        case Tabs::Recipes:
            SetActive("RecipesArea", true);
            AreaRecipes::Show();
            break;
        case Tabs::Research:
            SetActive("ResearchArea", true);
            AreaResearch::Show();
            break;
        case Tabs::Magic:
            SetActive("MagicArea", true);
            AreaMagic::Show();
            break;
        case Tabs::None:
            break;
    }
    // All buttons are redrawn, not just the two that change, so no record of the former tab is
    // needed. For Tabs::Map, only BtnMap compares equal and gets the selected look.
    for (const TabButton& entry : kTabButtons)
        UiHelper::SetButtonSelected(this->*entry.field, tab == entry.tab);
}

// CurrentTab is left alone here, so it still names the tab shown before the warm-up. The cover
// goes on after the areas and is taken off by the next ShowTab.
void UiMain::InitAllTabs() {
    for (const std::string& area : TabAreas()) {
        if (area != "RecipesArea") SetActive(area, true);
    }
    SetActive("BlankArea", true);
    AreaUpgrades::Show();
    AreaRestaurants::Show();
    AreaTrainings::Show();
    AreaMap::Show();
    AreaStats::Show();
    AreaInfo::Show();
    AreaPupil::Show();
    AreaRecipes::Show();
    AreaResearch::Show();
    AreaMagic::Show();
}

// Works out everything anew from the game, so it may be called as often as needed: at the start,
// after a retirement and whenever Actions::Init is posted.
void UiMain::Init() {
    std::shared_ptr<GameState> state = App::State;
    const Statistics& statistic = *state->Statistic;
    const std::vector<std::shared_ptr<Area>>& areas = state->Areas->AllAreas;
    // The emptiness test comes first because front() of an empty list is undefined.
    SetVisible(BtnRestaurants, !areas.empty() && areas.front()->IsPlayerProperty);
    // These two buttons follow counters, not tutorial goals: one win leaves Research hidden and
    // the second shows it, while a single pupil is enough for Magic.
    SetVisible(BtnResearch, statistic.TotalWins >= CDouble(2));
    SetVisible(BtnMagic, statistic.Pupils >= CDouble(1));
    SetAvatar({}, {}, nullptr);
    const int32_t lastOwned = state->Areas->LastOwnedArea()->index;
    // The record only rises. With 12 recorded, a last owned area of index 7 (as after starting
    // over) leaves 12, and index 13 makes it 13.
    if (state->Statistic->HighestAreaOwned < CDouble(lastOwned))
        state->Statistic->HighestAreaOwned = lastOwned;

    const Tutorial& tutorial = *state->Tutorial;
    // Once the tutorial is done the goals are no longer consulted: the goal box goes, and the four
    // buttons that the goals would otherwise unlock are all shown.
    if (tutorial.AllGoalsReached) {
        if (GoalBox) GoalBox->SetActive(false);
        for (const Ref<Button>& button : {BtnRecipes, BtnPupil, BtnUpgrades, BtnStats})
            SetVisible(button, true);
        return;
    }
    // During the tutorial, each of these buttons appears when its own goal is reached, so the tab
    // bar grows step by step.
    SetVisible(BtnRecipes, Reached(GoalOf(tutorial, Goals::FirstRestaurant)));
    SetVisible(BtnPupil, Reached(GoalOf(tutorial, Goals::Research)));
    SetVisible(BtnUpgrades, Reached(GoalOf(tutorial, Goals::Feed)));
    SetVisible(BtnStats, Reached(GoalOf(tutorial, Goals::Upgrade)));
    // The order of the list is the order of the tutorial: the box gets the first goal not yet
    // reached, and later ones wait even if their conditions already hold.
    for (const std::shared_ptr<Goal>& goal : tutorial.Goals) {
        if (goal && !goal->Reached) {
            ShowGoal(goal);
            break;
        }
    }
}

void UiMain::CheckTutorial() {
    std::shared_ptr<GameState> state = App::State;
    ::Tutorial& tutorial = *state->Tutorial;
    // Without a name the character selection is still open, so the first page is held back and its
    // mark stays unset; a later call can then show it.
    if (!state->Player->Name().empty() && !tutorial.InitialShown) {
        tutorial.InitialShown = true;
        ShowTutorial({Tutorials::Start});
    }
    // The area is recognised by its name, so renaming "Hell" in the model would stop this reward.
    // The mark is kept with the tutorial's data, which limits the token to one: 3 tokens become 4,
    // and the next call adds nothing.
    if (!tutorial.FreeArea30TokenReceived && state->Areas->LastOwnedArea()->Name == "Hell") {
        tutorial.FreeArea30TokenReceived = true;
        ShowOKInfo(
            "Last Area beaten",
            "Congratulations, You were able to beat the last area!\nYou received a free Magic Token.\nYou "
            "can now battle against the Dizuvazi Rare. You can now retire into the hard mode. You can now "
            "start a challenge.\nThe hard mode is not implemented yet, but will be soon.");
        state->Upgrades->MagicTokens = state->Upgrades->MagicTokens + CDouble(1);
    }
    CheckDefeat();
}

void UiMain::CheckDefeat() {
    std::shared_ptr<GameState> state = App::State;
    ::Tutorial& tutorial = *state->Tutorial;
    // LastBattleLost is only read here, so it can stay true over many calls; DefeatShown is what
    // keeps the advice from being repeated.
    if (state->LastBattleLost && !tutorial.DefeatShown) {
        tutorial.DefeatShown = true;
        ShowOKInfo(
            "Battle lost",
            "Too bad you lost the last battle. Taste, Precision and Idea have the biggest influence at the "
            "judge scores while speed and intelligence help you to prepare and cook faster.\nThe quality "
            "and so quality research of the dish you use in a cooking battle has also a big influence in "
            "the score you receive from judges.\nIf your training or research speed seems to slow, maybe "
            "it is a good idea to retire or increase the speed with cooking medals.");
    }
}

void UiMain::CheckChallengeResult() {
    std::shared_ptr<GameState> state = App::State;
    Statistics& statistic = *state->Statistic;
    // With no challenge running there is nothing to settle. This is also what makes repeated calls
    // harmless, since a settled challenge is set to None at the end.
    if (statistic.CurrentChallenge == ChallengeType::None) return;
    std::string text = "You finished your " + Statistics::ChallengeName(statistic.CurrentChallenge) + "!";
    bool finished = false;
    if (statistic.CurrentChallenge == ChallengeType::ChallengerChallenge) {
        // At 13 or more: a count that went past 13 (two wins booked before the main screen looked)
        // must not leave the challenge running for ever.
        if (statistic.CCThemesWon.ToInt(true) >= 13) {
            finished = true;
            statistic.CompletedCCs = statistic.CompletedCCs + CDouble(1);
            text +=
                "\nYour chance to get extra cooking medals on winning challenger fights is increased by 10%. "
                "You also received 10 cooking medals.";
        }
    } else if (statistic.CurrentChallenge == ChallengeType::PupilPupilChallenge) {
        const std::vector<std::shared_ptr<Area>>& areas = state->Areas->AllAreas;
        // Index 29 is the thirtieth area, and the size test before it keeps the access in range.
        // The comparison is by pointer: the last owned area must be that same object.
        if (areas.size() >= 30 && state->Areas->LastOwnedArea() == areas[29]) {
            finished = true;
            // A best time of 0 means that none has been recorded, so the first finish is always
            // taken. Later only a shorter time counts: 5000 gives way to 4200, but not to 6000.
            if (statistic.FastestPPC == CDouble(0) || statistic.FastestPPC > statistic.ChallengeTimer)
                statistic.FastestPPC = statistic.ChallengeTimer;
            statistic.CompletedPPCs = statistic.CompletedPPCs + CDouble(1);
            text +=
                "\nYour auto challenger reward was increased by 10%. You also received 10 cooking medals.";
        }
    }
    if (!finished) return;
    // Both kinds of challenge pay these 10 medals, the number their texts promise. If it changes,
    // both texts must change with it.
    state->Upgrades->AddCookingMedals(10);
    ShowOKInfo("Congratulations", text);
    // The reset comes last because the name and the timer are read above. Clearing the challenge
    // is what stops the next call from paying again.
    statistic.CurrentChallenge = ChallengeType::None;
    statistic.ChallengeTimer = 0;
}

// The overlay is asked first because that is cheap; each dialog name costs a search of the canvas.
// A dialog that is itself active but lies below a hidden parent counts as closed.
bool UiMain::IsDialogOpen() {
    if (Tools && Tools->CurrentTool() != BaseTools::Tools::None) return true;
    for (const char* name : kDialogs) {
        NodeRef dialog = UiHelper::GetChildObject(Canvas, name);
        if (dialog && dialog->ActiveInTree()) return true;
    }
    return false;
}

void UiMain::StepScreen() {
    UiBase::StepScreen();
    // Comes before the pending action, so that a selection left over from a replaced game is gone
    // before an action can open a new one.
    CloseSelectionOfAReplacedGame();
    // The start looked before the start-up catch-up, and a duel's scene before the catch-up of its time:
    // the duels they fought count too. The catch-up's report tells of its duels, a lost one included, so
    // the notice of the loss comes after it: it waits while notices queued before it (the report first
    // of all) wait to be shown, or one is shown.
    const bool noticeShown = Tools && Tools->CurrentTool() == BaseTools::Tools::InfoView;
    if (CheckAfterCatchUp && InfoDialogs.empty() && !noticeShown) {
        CheckAfterCatchUp = false;
        CheckDefeat();
    }
    switch (NextAction) {
        case Actions::Reset:
            ShowSelectCharacter(App::State->Player->Sex, nullptr, false);
            break;
        case Actions::AutoSaveOnline:
            ServerAction(ServerActions::AutoSaveOnline);
            break;
        case Actions::InitialLoadOnline:
            ServerAction(ServerActions::InitialLoadOnline);
            break;
        case Actions::SetAvatar:
            SetAvatar({}, {}, nullptr);
            break;
        case Actions::Retire:
            // The pupil is dressed in a copy, taken when the choice is accepted: drawing the player's
            // figure meanwhile (start-up part 2 does a second after the retirement) gives the game's
            // avatar the player's old sex, and would give it to the look being chosen.
            ShowSelectCharacter(App::State->Player->Sex, std::make_shared<Avatar>(*App::State->Ava), true);
            Init();
            break;
        case Actions::PatchNotes:
            ShowPatchnotes();
            break;
        case Actions::Init:
            Init();
            CheckChallengeResult();
            break;
        case Actions::None:
            ShowNotice();
            break;
    }
    NextAction = Actions::None;
    // The tab comes after the action, so a request posted together with a tab takes effect first:
    // with Actions::Init and Tabs::Magic, the tab bar is rebuilt before the Magic area opens.
    if (NextTab != Tabs::None) {
        ShowTab(NextTab);
        NextTab = Tabs::None;
    }
}

void UiMain::ShowNotice() {
    // A toast goes before the dialogs and does not wait for open ones. The return keeps it to one
    // notice a frame, so a queued dialog is looked at in the next free frame at the earliest.
    if (!ToastText.empty()) {
        ShowToast(ToastText, nullptr, 3.5);
        ToastText.clear();
        return;
    }
    if (InfoDialogs.empty() || !Tools || Tools->CurrentTool() != BaseTools::Tools::None) return;
    // A notice the player must see (a save that could not be read) does not wait for an open dialog to
    // close: it shows at once, and the overlay draws above every dialog, character selection included.
    auto next = InfoDialogs.begin();
    if (IsDialogOpen()) {
        // Takes the oldest kept notice and leaves the order of the rest alone. With A (ordinary)
        // and B (kept) queued behind an open dialog, B is shown now and A stays at the front.
        next = std::find_if(InfoDialogs.begin(), InfoDialogs.end(),
                            [](const InfoDialog& dialog) { return dialog.KeepOnReplace; });
        if (next == InfoDialogs.end()) return;
    }
    // Copied before the erase, which destroys the entry and makes the iterator invalid. The entry
    // is also out of the queue before the dialog opens.
    InfoDialog shown = *next;
    InfoDialogs.erase(next);
    ShowInfoText(shown.Header, shown.Text);
}

// The list repeats by hand the names that the screen's code looks up, so a new or renamed lookup
// needs its entry changed here too, or the lint checks the wrong names.
std::vector<::Lookup> UiMain::SceneLookups() {
    std::vector<::Lookup> lookups = {
        {"", "Canvas", "", ""},
        {"Canvas", "AreaTabs", "", ""},
        {"Canvas", "BtnAfk", "Button", ""},
        {"Canvas", "BtnAchievements", "Button", ""},
        {"Canvas", "BtnQuest", "Button", ""},
        {"Canvas", "BtnMusic", "Button", ""},
        // The restaurant upgrade dialog shows the money in a "TextMoney" of its own, further down.
        {"Canvas", "TextMoney", "Text", "Hud/RightArea/TextMoney"},
        {"Canvas", "TextStats", "Text", ""},
        {"Canvas", "TextNameTitle", "Text", ""},
        {"Canvas", "BlankArea", "", ""},
    };
    // Each tab button gives two entries, the button and the label below it, because the selected
    // look needs both. The ten rows make twenty entries.
    for (const TabButton& entry : kTabButtons) {
        lookups.push_back({"Canvas/AreaTabs", entry.name, "Button", ""});
        lookups.push_back({"Canvas/AreaTabs/" + std::string(entry.name), "Text", "Text", ""});
    }
    // The restaurant hub holds a "StatsArea" of its own, below the tab areas.
    for (const std::string& area : TabAreas())
        lookups.push_back({"Canvas", area, "", area});

    // The idle view and the escape dialog.
    lookups.push_back({"Canvas", "RightArea", "", ""});
    lookups.push_back({"Canvas", "AreaAvatar", "", ""});
    lookups.push_back({"Canvas", "AfkArea", "", ""});
    // These are searched from "AfkArea", not from the canvas: "TextMoney" also exists in the
    // head-up band, and the wider search could settle on that one.
    for (const char* text :
         {"TextMoney", "GameUpdateTimer", "StatsValue", "OpponentStatsValue", "CurrentAreaValue",
          "TimerChallengersValue", "MotivationText", "BalanceMinValue"})
        lookups.push_back({"Canvas/AfkArea", text, "Text", ""});
    lookups.push_back({"Canvas/AfkArea", "SliderAutoProgress", "Slider", ""});
    lookups.push_back({"Canvas/AfkArea/SliderAutoProgress", "TextName", "Text", ""});
    lookups.push_back({"Canvas/AfkArea/SliderAutoProgress", "TextProgress", "Text", ""});
    lookups.push_back({"Canvas/AfkArea", "ToggleAutoProgress", "Toggle", ""});
    lookups.push_back({"Canvas/AfkArea", "InputAutoProgressStop", "InputField", ""});
    // "BalanceMinValue" and "MotivationText" were listed above as texts and come again here, since
    // the same objects must carry a tooltip as well.
    for (const char* tooltip :
         {"ToggleAutoProgress", "StopAt", "TimerChallengers", "BalanceMinValue", "MotivationText"})
        lookups.push_back({"Canvas/AfkArea", tooltip, "MouseOver", ""});
    lookups.push_back({"Canvas/AfkArea", "BtnLog", "Button", ""});
    lookups.push_back({"Canvas/AfkArea", "BtnBack", "Button", ""});
    lookups.push_back({"Canvas", "DialogEsc", "", ""});
    for (const char* button : {"BtnBack", "BtnQuit", "BtnSet", "Btn720", "Btn960", "Btn1200", "Btn1440",
                               "Btn1680", "Btn1920", "Btn2160", "Btn2400"})
        lookups.push_back({"Canvas/DialogEsc", button, "Button", ""});
    lookups.push_back({"Canvas", "InputWidth", "InputField", ""});
    lookups.push_back({"Canvas", "InputHeight", "InputField", ""});
    lookups.push_back({"Canvas/DialogEsc", "ToggleWindowMode", "Toggle", ""});

    std::vector<Tutorials> pages;
    // Relies on the order of AllTutorials: the pages before FirstBattle1 are taken, and the loop
    // ends there. A new page for the main scene has to stand before it to be checked.
    for (Tutorials page : AllTutorials) {
        if (page == Tutorials::FirstBattle1) break;  // the first-battle pages belong to the battle scene
        pages.push_back(page);
    }
    for (const std::vector<::Lookup>& group :
         {DialogLookups(pages), CharacterLookups(), GoalLookups(), MainDialogLookups()})
        lookups.insert(lookups.end(), group.begin(), group.end());
    return lookups;
}
