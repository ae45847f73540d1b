// The rewards of progress on the main screen: the tutorial goal box with the screen's own extra rewards
// (the light fairy and the medals of the last goal), and the titles granted by the 20 s check.
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairyType.h"
#include "model/progression/Goal.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// Pays out progress in two separate ways. ShowGoal binds the goal box to the current tutorial
// goal, its reward button calls GetGoalReward, and that adds the screen's extras for two goal
// types: the medals and closing text for the upgrade goal, the light fairy for the retirement
// goal. CheckTitles instead walks a table of rules over the running game and grants each title not
// yet held. BoundGoal, GoalInfoText and GoalLabel carry the binding from one ShowGoal call to the
// next.
const char* const kTutorialFinished =
    "You finished the tutorial.\nYour next big goal should be to reach, and beat area 30. This will unlock "
    "challenges and the hard mode.\n\nIf you feel lost and don't know what do do, you can always ask in the "
    "chat, visit the Wiki or the Discord channel (look at the info tab for links)\nYou also received the 12 "
    "cooking medals you just used back!";

// Shown by UnlockLightFairy in the dialog that goes with the unlock.
const char* const kLightFairy =
    "You unlocked the light fairy! Fairies are cute and have skills to boost some parts of the game.\nThe "
    "light fairy increases all the stats your pupil will receive. You can also get other fairies or magical "
    "creatures to boost some parts of the game with tokens. You can get tokens from fairy dust in the "
    "upgrades.\n\nOne token is free: import the completion code of the game Ombra on the Stats page to "
    "receive it. You will receive one more token for beating the last area.";

// A title, whether the run has earned it, and the toast that grants it.
struct TitleRule {
    // Identifies the title in HasTitle and AddTitle; `name` is only the wording of the toast.
    Title title;
    // A plain function pointer, so a rule can be a free function or a lambda without captures. The
    // rules follow Player, Statistic and Areas without testing them; CheckTitles does that
    // beforehand, and a rule reading another pointer needs a test there too. Most limits are
    // strict: a fame of exactly 1000000 earns nothing, while 1000 research levels are enough.
    bool (*earned)(const GameState& state);
    const char* name;
};

bool FirstAreaOwned(const GameState& state) {
    // Only the first area of the list counts, and an empty list earns nothing.
    const std::vector<std::shared_ptr<Area>>& areas = state.Areas->AllAreas;
    return !areas.empty() && areas.front()->IsPlayerProperty;
}

bool FairyEvolved(const GameState& state) {
    for (const std::shared_ptr<Fairy>& fairy : state.Fairies) {
        // One fairy of any type is enough, but it must be unlocked as well: a locked one at
        // evolution 2 does not count.
        if (fairy && fairy->IsUnlocked && fairy->Evolution >= CDouble(2)) return true;
    }
    return false;
}

// In the order they are tested.
const TitleRule kTitles[] = {
    {Title::RestaurantOwner, FirstAreaOwned, "Restaurant Owner"},
    {Title::Researcher, [](const GameState& s) { return s.TotalResearchLevels() >= CDouble(1000); },
     "Researcher"},
    {Title::FamousCook, [](const GameState& s) { return s.Player->Fame > CDouble(1000000); }, "Famous Cook"},
    {Title::PatientCook,
     [](const GameState& s) { return s.Statistic->TimePlayed > CDouble(30) * CDouble(Conv::OneDayMs); },
     "Patient Cook"},
    {Title::RichCook, [](const GameState& s) { return s.Money > CDouble(100000000); }, "Rich Cook"},
    {Title::PowerfulCook, [](const GameState& s) { return s.Player->TotalStats() > CDouble(25000); },
     "Powerful Cook"},
    {Title::WiseCook, [](const GameState& s) { return s.Player->Experience > CDouble(10000); }, "Wise Cook"},
    {Title::FairyLover, FairyEvolved, "Fairy Lover"},
};

}  // namespace

// Can be called again for the same goal: the handlers are bound only when the goal changes, while
// the texts and the colour are refreshed at every call.
void UiMain::ShowGoal(const std::shared_ptr<Goal>& goal) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef box = GoalBox;
    if (!state || !goal || !box) return;
    box->SetActive(true);
    // The description panel keeps whether the player had it open.
    if (goal != BoundGoal) {
        // The handlers below capture the goal, so a new goal needs new ones; otherwise the buttons
        // would go on describing and rewarding the previous goal.
        NodeRef background = UiHelper::GetChildObject(box, "Background");
        GoalInfoText = UiHelper::GetText(background, "InfoText");
        UiHelper::GetButton(background, "BtnBack", [background] {
            if (background) background->SetActive(false);
        });
        Ref<Button> show = UiHelper::GetButton(box, "BtnShowGoal", [background, goal] {
            if (!background) return;
            background->SetActive(true);
            // Written again at the press, so the player reads the description as it is then, not
            // as it was at the last ShowGoal.
            RecipeWidgets::SetText(background, "InfoText", goal->Description());
        });
        // The label is a child of the button, so without the button it is emptied and the name and
        // colour below are skipped.
        GoalLabel = show ? UiHelper::GetText(show->GetNode(), "Text") : Ref<Text>();
        Ref<UiMain> self(this);
        UiHelper::GetButton(background, "BtnGetReward", [self, goal] {
            if (self) self->GetGoalReward(goal);
        });
        // Set last, once everything is bound; from here on, calls with this goal skip the block.
        BoundGoal = goal;
    }
    if (GoalInfoText) GoalInfoText->SetText(goal->Description());
    // The colour is the goal's state when the box is built, not a live one.
    if (GoalLabel) {
        GoalLabel->SetText(goal->Name());
        GoalLabel->SetColor(goal->CheckIfReached(*state) ? Color::Green() : Color::White());
    }
}

// Hands the claim to the goal and then adds what the screen itself grants. A goal not yet reached
// still goes through GetReward and Init, but gets none of the extras.
void UiMain::GetGoalReward(const std::shared_ptr<Goal>& goal) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !goal) return;
    // Taken before GetReward, so the extras depend on the state at the press and not on what the
    // reward changes.
    const bool reached = goal->CheckIfReached(*state);
    goal->GetReward(*state);
    Init();
    if (!reached) return;
    if (goal->Type == Goals::Upgrade) {
        ShowDialog("Congratulation!", kTutorialFinished, "OK");
        // Comes after Init(), so the box ends up hidden whatever Init() did with it.
        if (GoalBox) GoalBox->SetActive(false);
        state->Tutorial->AllGoalsReached = true;
        // The 12 has to match the number of medals named in kTutorialFinished.
        state->Upgrades->AddCookingMedals(12);
    }
    if (goal->Type == Goals::Retirement) UnlockLightFairy();
    // A reward or the tutorial's refund may be currency that the shop, open beneath, shows.
    AreaUpgrades::Show();
    if (Yay) Yay->SetActive(true);
    // Starts from zero at each reward, together with showing Yay.
    TimeYayText = 0;
}

// Unlocks the first light fairy in the list; one already unlocked stays so.
void UiMain::UnlockLightFairy() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        if (fairy && fairy->Type == FairyType::Light) {
            fairy->IsUnlocked = true;
            break;
        }
    }
    // The dialog is optional: in a scene without it the fairy is still unlocked and the tab still
    // changes.
    if (NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogFairyUnlock")) {
        dialog->SetActive(true);
        UiHelper::GetButton(dialog, "BtnOk", [dialog] {
            if (dialog) dialog->SetActive(false);
        });
        RecipeWidgets::SetText(UiHelper::GetChildObject(dialog, "Header"), "Text", "Magic");
        RecipeWidgets::SetText(dialog, "InfoText", kLightFairy);
    }
    // Comes after the unlock, so the Magic tab is shown with the fairy already available.
    ShowTab(Tabs::Magic);
}

void UiMain::CheckTitles() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Player || !state->Statistic || !state->Areas) return;
    for (const TitleRule& rule : kTitles) {
        // Held titles are skipped before their rule runs, so a title is announced once and is kept
        // even if the value later falls below its limit.
        if (state->HasTitle(rule.title) || !rule.earned(*state)) continue;
        ShowToast("Congratulations\nYou received the title '" + std::string(rule.name) +
                      "'.\n\nYou can set your title in the Stats page.",
                  nullptr, 5);
        // Without this the next check would show the same toast again. One pass can grant several
        // titles, each with its own toast.
        state->AddTitle(rule.title);
    }
}

// Names by scene path what the methods above partly reach through members such as GoalBox and Yay.
std::vector<::Lookup> UiMain::GoalLookups() {
    const std::string box = "Canvas/TutorialFairy";
    const std::string background = box + "/Background";
    return {
        {"Canvas", "TutorialFairy", "", ""},
        {box, "BtnShowGoal", "Button", ""},
        {box + "/BtnShowGoal", "Text", "Text", ""},
        {box, "Background", "", ""},
        {background, "InfoText", "Text", ""},
        {background, "BtnBack", "Button", ""},
        {background, "BtnGetReward", "Button", ""},
        {"Canvas", "Yay", "", ""},
        {"Canvas", "DialogFairyUnlock", "", ""},
        {"Canvas/DialogFairyUnlock", "BtnOk", "Button", ""},
        {"Canvas/DialogFairyUnlock", "Header", "", ""},
        {"Canvas/DialogFairyUnlock/Header", "Text", "Text", ""},
        {"Canvas/DialogFairyUnlock", "InfoText", "Text", ""},
    };
}
