// Four dialogs of the main screen that show account-wide progress or news: the achievements, the weekly
// quest with its reward, an ingredient just won, and the patch notes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneLint.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/services/Config.h"
#include "model/cooking/Ingredient.h"
#include "model/progression/Achievement.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/Links.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// Fills four dialogs below the canvas each time one is opened, from the running game in
// App::State, from the ingredient passed in or from a text resource. Three of them open through
// OpenWithBack, which shows the node and binds its close button; the patch notes bind their own,
// because closing them can also change the tab. The methods write their values once per opening,
// and click handlers that capture references test them again when pressed. MainDialogLookups lists
// the scene paths used here, so a node renamed in the code has to be renamed there too.
constexpr double ToastSeconds = 3.5;

// The counters of the weekly quest and the texts that show them.
struct WeeklyTask {
    // Child name of the text below DialogQuest; ShowQuestDialog fills it and MainDialogLookups
    // lists it.
    const char* value;
    // Pointers to members, not values: the table is constant while the Statistics object belongs
    // to the running game, so each opening reads the numbers of that game.
    CDouble Statistics::*counter;
    CDouble Statistics::*needed;
};
const WeeklyTask kWeeklyTasks[] = {
    {"RetireValue", &Statistics::WeeklyRetires, &Statistics::WeeklyRetiresNeeded},
    {"ResearchValue", &Statistics::WeeklyResearchLevels, &Statistics::WeeklyResearchLevelsNeeded},
    {"StatsValue", &Statistics::WeeklyStats, &Statistics::WeeklyStatsNeeded},
    {"DishesValue", &Statistics::WeeklySoldDishes, &Statistics::WeeklySoldDishesNeeded},
    {"DuelsValue", &Statistics::WeeklyWonDuels, &Statistics::WeeklyWonDuelsNeeded},
    {"FairiesValue", &Statistics::WeeklyFairyFeeds, &Statistics::WeeklyFairyFeedsNeeded},
};

// A dialog below `canvas`, shown, with its "BtnBack" closing it; empty when the scene has none.
NodeRef OpenWithBack(const NodeRef& canvas, const std::string& name) {
    NodeRef dialog = UiHelper::GetChildObject(canvas, name);
    // The empty reference goes back to the caller, which has to test it before filling the dialog.
    if (!dialog) return dialog;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    return dialog;
}

// Lays `text` out at the top of its scroll frame, as tall as the text, and scrolls the frame to its top.
void FitToScrollFrame(const Ref<Text>& text) {
    if (!text) return;
    NodeRef node = text->GetNode();
    Ref<RectTransform> rect = node->Rect();
    NodeRef frameNode = node->Parent();
    Ref<RectTransform> frame = frameNode ? frameNode->Rect() : Ref<RectTransform>();
    // A text without a rect or a parent frame keeps its layout, and no scroll view is moved.
    if (!rect || !frame) return;
    const Vec2 frameSize = frame->Size();
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetLocalScale({1, 1, 1});
    rect->SetOffsetMax({-60, 0});
    // The margins of 5 left and 60 right leave frame width - 65 for the text, the same width its
    // height is measured at; changing one margin means changing the 65. With a rect stretched over
    // a frame 600 wide and 400 tall, a text needing 1000 at width 535 gets a lower offset of 400 -
    // 1000 = -600, which is 400 + 600 = 1000 tall.
    rect->SetOffsetMin({5, frameSize.y - text->PreferredHeightAt(frameSize.x - 65)});
    // The scroll view may sit on the frame itself or on any ancestor; the nearest one is scrolled
    // and the search ends there.
    for (NodeRef up = frameNode; up; up = up->Parent()) {
        if (Ref<ScrollView> view = up->Get<ScrollView>()) {
            view->SetVerticalPosition(1);
            break;
        }
    }
}

}  // namespace

// Builds one picture per tier of each achievement, so an achievement with five tiers fills five
// cells of the grid.
void UiMain::ShowAchievementsDialog() {
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    NodeRef dialog = OpenWithBack(Canvas, "DialogAchievements");
    if (!dialog) return;
    const std::string reached = std::to_string(state->ReachedAchievements);
    const std::string total = std::to_string(state->TotalAchievements);
    // The multiplier becomes a percentage gained: 1.25 * 100 - 100 shows as 25.
    const std::string boost = (state->AchievementMulti * CDouble(100) - CDouble(100)).GuiText();
    RecipeWidgets::SetText(dialog, "TextReached",
                           reached + " / " + total + "     >     " + boost + " % boost");
    SetMouseOver(UiHelper::GetChildObject(dialog, "TextReached"), "Achievements reached",
                 "You reached " + reached + " out of a total of " + total +
                     " achievements. \nYour training speed, research speed and amount of fairy dust you get "
                     "from the fairy back is increased by " +
                     boost + " %.",
                 0, 20);

    NodeRef images = UiHelper::GetChildObject(dialog, "AreaImages");
    // The rows of an earlier opening have to go first, or each opening would append a second set.
    DestroyChildElements(images);
    for (const std::shared_ptr<Achievement>& achievement : state->Achievements) {
        if (!achievement) continue;
        achievement->MaxTier.Floor();
        // Tiers count from 0 here, while TierReached is a number of tiers: with TierReached 2 and
        // MaxTier 5, tiers 0 and 1 get the reached picture and tiers 2 to 4 the other one.
        for (int32_t tier = 0; CDouble(tier) < achievement->MaxTier; ++tier) {
            NodeRef row = RecipeWidgets::MakeRow("Achievement", images);
            if (!row) break;
            const bool done = achievement->TierReached > CDouble(tier);
            UiHelper::SetSprite(UiHelper::GetImage(row, "Image"),
                                done ? achievement->SpriteReachedPath : achievement->SpriteNotReachedPath);
            // The tooltip names what tier + 1 asks for.
            Achievement next;
            // A scratch achievement produces the description, so the player's own keeps its
            // progress. Type and tier have to be set before Init(), which works from them.
            next.Type = achievement->Type;
            next.TierReached = tier;
            next.Init();
            SetMouseOver(UiHelper::GetChildObject(row, "Image"), achievement->Name, next.Description, 0, 150);
        }
    }
}

// Shows each weekly counter against its target and offers the reward. Whether the tasks are
// fulfilled is decided by GetWeeklyReward at the press, not by the colours drawn here.
void UiMain::ShowQuestDialog() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Statistic || !state->Upgrades) return;
    NodeRef dialog = OpenWithBack(Canvas, "DialogQuest");
    if (!dialog) return;
    const Statistics& statistic = *state->Statistic;
    for (const WeeklyTask& task : kWeeklyTasks) {
        Ref<Text> text = UiHelper::GetText(dialog, task.value);
        if (!text) continue;
        const CDouble& counter = statistic.*task.counter;
        const CDouble& needed = statistic.*task.needed;
        text->SetText(counter.GuiText() + " / " + needed.GuiText());
        // Reaching the target exactly counts: 3 / 3 is green, 2 / 3 is white.
        text->SetColor(counter >= needed ? Color::Green() : Color::White());
    }
    // These two texts stay in members after the method returns and are looked up again at each
    // opening. DishesSold is the same text the loop has just filled for the sold dishes.
    DishesSold = UiHelper::GetText(dialog, "DishesValue");
    TimeLeftWeekly = UiHelper::GetText(dialog, "TimeLeftValue");
    if (TimeLeftWeekly) TimeLeftWeekly->SetText(Conv::MsToGuiText(state->Upgrades->TimeLeftForWeekly, true));

    const bool taken = state->Upgrades->WeeklyRewardObtained;
    RecipeWidgets::SetText(dialog, "TimeLeftInfo",
                           taken
                               ? "You already received the reward for this week. Please wait until the timer "
                                 "is up."
                               : "Finish all tasks before the time is up to receive the rewards.");
    Ref<UiMain> self(this);
    Ref<Button> reward = UiHelper::GetButton(dialog, "BtnGetReward", [self, dialog] {
        // The state is fetched at the press instead of being captured, so the reward goes to the
        // game running then, even if another was loaded while the dialog stood open.
        std::shared_ptr<GameState> running = App::State;
        if (!self || !running) return;
        UiMain& screen = *self;
        const std::string text = running->Upgrades->GetWeeklyReward(*running);
        // An empty text means that nothing was granted; the dialog then stays open and the player
        // can try again later.
        if (text.empty()) {
            screen.ShowToast("The requirements are not met yet.", nullptr, ToastSeconds);
            return;
        }
        // The shop's page is chosen before the tab is shown, so that the Upgrades tab opens on the
        // consumables.
        AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Consumable;
        screen.ShowTab(Tabs::Upgrades);
        screen.ShowToast(text, nullptr, ToastSeconds);
        if (screen.BtnQuest) UiHelper::SetSprite(screen.BtnQuest->GetImage(), "Images/Ui/quest_normal");
        if (dialog) dialog->SetActive(false);
    });
    // The button is hidden once the week's reward is taken. A successful press closes the dialog,
    // so the next opening decides this afresh.
    RecipeWidgets::SetActive(reward, !taken);
}

// Announces one ingredient by name and picture. It only displays: the unlocking itself is not done
// here, and a null ingredient opens nothing.
void UiMain::ShowDialogNewIngredient(std::shared_ptr<Ingredient> ingredient) {
    if (!ingredient) return;
    NodeRef dialog = OpenWithBack(Canvas, "DialogNewIngredient");
    if (!dialog) return;
    RecipeWidgets::SetText(dialog, "Info",
                           "You have unlocked " + ingredient->Name +
                               " as a new ingredient! You can now use it if you create a new recipe.");
    RecipeWidgets::SetImage(dialog, "Ingredient", ingredient->SpriteImage(), ingredient->ImagePath());
}

// Opens the notes without OpenWithBack, since its back button also has to record that they were
// seen.
void UiMain::ShowPatchnotes() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "PatchNotes");
    if (!dialog) return;
    dialog->SetActive(true);
    Ref<UiMain> self(this);
    UiHelper::GetButton(dialog, "BtnBack", [self, dialog] {
        // The flag is tested before it is set, so only the first closing leads to the Train tab;
        // notes reopened later close onto whatever tab is showing.
        if (self && !App::PatchNotesShown) self->ShowTab(Tabs::Train);
        App::PatchNotesShown = true;
        if (dialog) dialog->SetActive(false);
    });
    // The address is read from the configuration at the press, not when the dialog opens.
    UiHelper::GetButton(dialog, "BtnDiscord", [] { Links::OpenWebsite(Config::Current().ChatUrl); });
    // A missing resource leaves the notes empty.
    std::optional<std::string> notes = Resources::LoadText("Text/versions_info");
    Ref<Text> content = UiHelper::GetText(dialog, "Content");
    if (content) content->SetText(notes.value_or(""));
    // Has to follow SetText, because the height is measured from the text the node holds.
    FitToScrollFrame(content);
}

// Each row gives a parent path, a child name and the component expected on it; an empty component
// means that the node alone is needed.
std::vector<::Lookup> UiMain::MainDialogLookups() {
    std::vector<::Lookup> lookups = {
        {"Canvas", "DialogAchievements", "", ""},
        {"Canvas/DialogAchievements", "BtnBack", "Button", ""},
        {"Canvas/DialogAchievements", "TextReached", "Text", ""},
        {"Canvas/DialogAchievements", "TextReached", "MouseOver", ""},
        {"Canvas/DialogAchievements", "AreaImages", "GridLayout", ""},
        {"Canvas", "DialogQuest", "", ""},
        {"Canvas/DialogQuest", "BtnBack", "Button", ""},
        {"Canvas/DialogQuest", "BtnGetReward", "Button", ""},
        {"Canvas/DialogQuest", "TimeLeftValue", "Text", ""},
        {"Canvas/DialogQuest", "TimeLeftInfo", "Text", ""},
        {"Canvas", "DialogNewIngredient", "", ""},
        {"Canvas/DialogNewIngredient", "BtnBack", "Button", ""},
        {"Canvas/DialogNewIngredient", "Info", "Text", ""},
        {"Canvas/DialogNewIngredient", "Ingredient", "Image", ""},
        {"Canvas", "PatchNotes", "", ""},
        {"Canvas/PatchNotes", "BtnBack", "Button", ""},
        {"Canvas/PatchNotes", "BtnDiscord", "Button", ""},
        {"Canvas/PatchNotes", "Content", "Text", ""},
    };
    // Taken from the task table, so a task added there is listed here without a further edit.
    for (const WeeklyTask& task : kWeeklyTasks)
        lookups.push_back({"Canvas/DialogQuest", task.value, "Text", ""});
    return lookups;
}
