// The research screen's frame: the header with its figures and sub-tab buttons, Stop All, the dialog that
// sets every target of a group at once, and the limit of researches that run at once.
#include "ui/screens/restaurant/AreaResearch.h"

#include <string>

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The 20 recipes named in the text are AreaResearch::SlotCount, written out by hand: a change of
// the constant needs a change here.
const std::string kHelp =
    "Here you can research your recipes. You can add up to 20 different recipes to your researches and swap "
    "them out if you click the swap-button to the right.\n\nEvery recipe has two researches. The quality "
    "research raises the quality of the dish: it sells for more, a little slower, and scores more points in "
    "cooking battles. The speed research makes the dish sell faster in your restaurants and cook faster in "
    "battles.\n\nA research costs money every second while it runs and gains levels over time. Only as many "
    "researches can run at once as your upgrades allow; theme researches count too. Type a level into "
    "\"Next at\" and the research stops once it reaches it: the next research of your list starts in its "
    "place. The pages and the saved lists let you keep more recipes ready.\n\nTheme researches have no "
    "influence in cooking battles, but they give boosts to all dishes with this theme in your restaurants.";

// The sub-tab buttons and the sub-tab each shows.
struct SubTab {
    const char* button;
    ResearchType type;
};
// Read by ShowArea to bind and mark the buttons and by SceneLookups to list them. A further
// sub-tab also needs a case in the switches of ShowArea and UpdateElements, and its area in the
// list ShowArea hides.
const SubTab kSubTabs[] = {
    {"BtnRecipes", ResearchType::Recipes},
    {"BtnThemes", ResearchType::Themes},
    {"BtnCombi", ResearchType::Combinations},
};

// The next-at dialog's inputs and what the set button of each writes.
enum class Targets { Quality, Speed, Both };

// `shown` matters for Both alone: it means both researches of the recipes on the Recipes sub-tab,
// the one research of each theme on Themes, and nothing on Combinations. Quality and Speed write
// to the recipes whatever is shown; the dialog offers them on the Recipes sub-tab only.
void SetTargets(GameState& state, ResearchType shown, Targets group, const CDouble& target) {
    if (group != Targets::Both || shown == ResearchType::Recipes) {
        // Goes through the research list, not through all recipes, so a recipe outside it keeps
        // its targets. The themes below are all written.
        for (const std::shared_ptr<Recipe>& recipe : state.RecipesForResearch) {
            // Each of the two tests shuts out the opposite group, so Both passes both of them and
            // Quality passes just the first.
            if (group != Targets::Speed) recipe->QualityResearch->NextAt = target;
            if (group != Targets::Quality) recipe->SpeedResearch->NextAt = target;
        }
    } else if (shown == ResearchType::Themes) {
        for (const std::shared_ptr<Theme>& theme : state.Themes)
            theme->Research->NextAt = target;
    }
}

// Summed afresh at each redraw, so no total has to be kept in step with starts and stops. It walks
// all recipes and not just the research list, so a research running outside the slots is counted.
// A recipe with both researches running adds two costs.
CDouble RunningCostMin(const GameState& state) {
    CDouble cost = 0;
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
        for (const std::shared_ptr<Research>& research : {recipe->QualityResearch, recipe->SpeedResearch}) {
            if (research->IsActive) cost += research->CostMin();
        }
    }
    for (const std::shared_ptr<Theme>& theme : state.Themes) {
        if (theme->Research->IsActive) cost += theme->Research->CostMin();
    }
    return cost;
}

}  // namespace

void AreaResearch::StepScreen(double dt) {
    if (show) {
        // Loaded before ShowArea, because the Start buttons take their look from these two
        // sprites. The test on the first one keeps later rebuilds from loading them again.
        if (!BtnBg) {
            BtnBg = UiHelper::SpriteFromRes("Images/Ui/Plank_04");
            BtnBgSelected = UiHelper::SpriteFromRes("Images/Ui/Plank_04_selected");
        }
        ShowArea();
        // Cleared after the build, so a request raised while ShowArea runs is dropped together
        // with the one being served.
        show = false;
    }
    TimeProgressed = TimeProgressed + CDouble(dt);
    // The time must exceed 0.05 s. With frames of 0.016 s the sum reaches 0.048 on the third
    // frame, which returns here, and 0.064 on the fourth, which redraws.
    if (!(TimeProgressed > CDouble(0.05))) return;
    std::shared_ptr<GameState> state = Kit::State();
    // The label is empty until ShowArea has found it, so no costs are summed for a header that
    // isn't there. The rows below are refreshed either way.
    if (TextCostMin && state) {
        TextCostMin->SetText(RunningCostMin(*state).DollarText());
        if (TextSpendings) TextSpendings->SetText(state->Statistic->ResearchSpendingsThisRun.DollarText());
        if (TextActiveResearches) {
            TextActiveResearches->SetText(
                "Active: " + std::to_string(state->CurrentActiveResearches()) + " / " +
                std::to_string(state->Upgrades->MaxConcurrentResearches.ToInt(false)));
        }
    }
    // Subtracting keeps the remainder, 0.014 s in the case of 0.064, so the average pace holds.
    // One interval is taken per frame: after a frame of 0.2 s, 0.15 s are left and the following
    // frames redraw too until the surplus is used up.
    TimeProgressed = TimeProgressed - CDouble(0.05);
    UpdateElements();
}

void AreaResearch::ShowArea() {
    NodeRef area = UiHelper::GetChildObject(Canvas, "ResearchArea");
    if (!area) return;
    area->SetActive(true);
    // All three are hidden first, and the switch at the end turns to the chosen one. Otherwise the
    // sub-tab just left would stay visible along with the new one.
    for (const char* sub : {"AreaRecipes", "AreaThemes", "AreaCombis"})
        Kit::SetActive(area, sub, false);

    Ref<AreaResearch> self(this);
    UiHelper::GetButton(area, "BtnHelp", [self] {
        if (self) self->ShowInfoText("Research", kHelp);
    });
    // Kept as members because StepScreen writes to them at each redraw without searching the tree.
    // Each may be missing and is tested there.
    TextCostMin = UiHelper::GetText(area, "TextCostMin");
    TextSpendings = UiHelper::GetText(area, "TextSpendings");
    TextActiveResearches = UiHelper::GetText(area, "ActiveResearches");

    for (const SubTab& tab : kSubTabs) {
        const ResearchType type = tab.type;
        Ref<Button> button = UiHelper::GetButton(area, tab.button, [self, type] {
            if (!self) return;
            // Set before ShowArea, which reads it both to mark the buttons and to choose the
            // sub-tab it builds.
            self->CurrentResearch = type;
            self->ShowArea();
        });
        // Runs for every button at each build, so the mark also leaves the button chosen before.
        Kit::MarkChoice(button, type == CurrentResearch);
    }
    UiHelper::GetButton(area, "BtnAll", [self] {
        if (self) self->ShowNextAtAllDialog();
    });
    if (Ref<Button> stopAll = UiHelper::GetButton(area, "BtnStopAll", [self] {
            if (self) self->StopAll();
        })) {
        SetMouseOver(stopAll->GetNode(), "Stop All", "Stops all active researches.", 20, 50);
    }
    if (TextActiveResearches) {
        SetMouseOver(TextActiveResearches->GetNode(), "Active",
                     "The number of all your active / maximum researches.", -100, 50);
    }

    switch (CurrentResearch) {
        case ResearchType::Recipes:
            ShowRecipes();
            break;
        case ResearchType::Themes:
            ShowThemes();
            break;
        case ResearchType::Combinations:
            ShowCombinations();
            break;
    }
}

// The cases must match those at the end of ShowArea, so that the rows refreshed are those of the
// sub-tab on screen. Combinations has no rows and nothing to refresh.
void AreaResearch::UpdateElements() {
    switch (CurrentResearch) {
        case ResearchType::Recipes:
            UpdateRecipeRows();
            break;
        case ResearchType::Themes:
            UpdateThemeRows();
            break;
        case ResearchType::Combinations:
            break;
    }
}

void AreaResearch::ShowCombinations() {
    Kit::SetActive(UiHelper::GetChildObject(Canvas, "ResearchArea"), "AreaCombis", true);
}

// Clears the running flags alone: the targets in NextAt stay set. ShowArea then rebuilds the
// sub-tab, so the change shows without waiting for a refresh.
void AreaResearch::StopAll() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
        recipe->QualityResearch->IsActive = false;
        recipe->SpeedResearch->IsActive = false;
    }
    for (const std::shared_ptr<Theme>& theme : state->Themes)
        theme->Research->IsActive = false;
    ShowArea();
}

void AreaResearch::ShowNextAtAllDialog() {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogNextAtAll");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // Quality and speed are groups of the recipe researches alone; the themes have one target each.
    const bool recipes = CurrentResearch == ResearchType::Recipes;
    // Set at each opening, to shown or hidden, because the dialog keeps the state of its last use.
    // "BtnSet" and "InputField" are not in the list and serve every sub-tab.
    for (const char* name : {"BtnSetQuality", "BtnSetSpeed", "InputFieldQuality", "InputFieldSpeed",
                             "LabelQuality", "LabelSpeed"})
        Kit::SetActive(dialog, name, recipes);

    Ref<AreaResearch> self(this);
    const std::pair<const char*, const char*> sets[] = {
        {"BtnSetQuality", "InputFieldQuality"}, {"BtnSetSpeed", "InputFieldSpeed"}, {"BtnSet", "InputField"}};
    // Matched to `sets` by index, so both arrays need the same order and length. The loop takes
    // its bound from `sets`.
    const Targets groups[] = {Targets::Quality, Targets::Speed, Targets::Both};
    for (size_t i = 0; i < std::size(sets); ++i) {
        Ref<InputField> input = UiHelper::GetInputField(dialog, sets[i].second);
        const Targets group = groups[i];
        UiHelper::GetButton(dialog, sets[i].first, [self, dialog, input, group] {
            std::shared_ptr<GameState> state = Kit::State();
            if (!self || !state) return;
            // The text is read at the click, not when the dialog opens. A missing field counts as
            // an empty entry.
            const CDouble target = UiHelper::TypedNumber(input ? input->GetText() : std::string());
            // The sub-tab is read at the click as well, so the target goes to the group shown at
            // that moment.
            SetTargets(*state, self->CurrentResearch, group, target);
            if (dialog) dialog->SetActive(false);
            // Must come before ShowArea: the request makes it create the slot rows anew with the
            // new targets, where it could otherwise keep the rows it has.
            AreaResearch::Init();
            self->ShowArea();
        });
    }
}

// Only answers the question; the caller does the starting. With a limit of 3, two running
// researches allow another, and three give the toast and false. Without a game state the answer is
// false and no toast appears.
bool AreaResearch::MayStartResearch() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return false;
    const int32_t limit = state->Upgrades->MaxConcurrentResearches.ToInt(false);
    if (state->CurrentActiveResearches() < limit) return true;
    ShowToast("You can only have up to " + std::to_string(limit) + " researches at once.", nullptr,
              Kit::ToastSeconds);
    return false;
}

void AreaResearch::ShowStartLook(const Ref<Button>& button, const Ref<Text>& label, bool running) {
    if (button) {
        if (Ref<Image> image = button->GetImage()) {
            const SpritePtr& sprite = running ? BtnBgSelected : BtnBg;
            if (sprite) {
                image->SetSprite(sprite);
            } else {
                // Used when the sprite is not loaded. The paths repeat those in StepScreen and
                // have to be changed together with them.
                image->SetMissingSprite(running ? "Images/Ui/Plank_04_selected" : "Images/Ui/Plank_04");
            }
        }
    }
    if (label) {
        label->SetText(running ? "Stop" : "Start");
        // The colour is more than decoration: the refresh of the theme rows tells from it which
        // look a row has, so the two colours must stay different.
        label->SetColor(running ? Color::Yellow() : Color::White());
    }
}

std::string AreaResearch::TargetText(const CDouble& target) {
    return std::to_string(target.ToLong(false));
}

// Each entry gives the parent's path, then the child's name: the one for "BtnHelp" stands for
// Canvas/ResearchArea/BtnHelp. The names repeat the strings used in the lookups, so a name changed
// in a method has to be changed here too, or the lint checks the old one.
std::vector<::Lookup> AreaResearch::SceneLookups() {
    const std::string area = "Canvas/ResearchArea";
    std::vector<::Lookup> lookups = {
        {"Canvas", "ResearchArea", "AreaResearch", ""},
        {area, "AreaRecipes", "", ""},
        {area, "AreaThemes", "", ""},
        {area, "AreaCombis", "", ""},
        {area, "BtnHelp", "Button", ""},
        {area, "TextCostMin", "Text", ""},
        {area, "TextSpendings", "Text", ""},
        {area, "ActiveResearches", "MouseOver", ""},
        {area, "BtnAll", "Button", ""},
        {area, "BtnStopAll", "MouseOver", ""},
        {area, "BtnSaveList", "MouseOver", ""},
        {area, "BtnLoadList", "MouseOver", ""},
        {area, "HeaderName", "MouseOver", ""},
        {area + "/AreaRecipes", "AreaContent", "VerticalLayout", ""},
        {area + "/AreaThemes", "AreaContent", "VerticalLayout", ""},
    };
    // Taken from the table, so a sub-tab added there is listed without a change here.
    for (const SubTab& tab : kSubTabs)
        lookups.push_back({area, tab.button, "Button", ""});
    for (const char* page : {"BtnFirst", "BtnSecond", "BtnThrid", "BtnFourth"})
        lookups.push_back({area, page, "Button", ""});

    const std::string nextAt = "Canvas/DialogNextAtAll";
    lookups.push_back({"Canvas", "DialogNextAtAll", "", ""});
    // Together with the two loops below, this covers every name ShowNextAtAllDialog looks up,
    // including the controls it hides outside the Recipes sub-tab.
    for (const char* button : {"BtnBack", "BtnSet", "BtnSetQuality", "BtnSetSpeed"})
        lookups.push_back({nextAt, button, "Button", ""});
    for (const char* input : {"InputField", "InputFieldQuality", "InputFieldSpeed"})
        lookups.push_back({nextAt, input, "InputField", ""});
    for (const char* label : {"LabelQuality", "LabelSpeed"})
        lookups.push_back({nextAt, label, "Text", ""});

    const std::string save = "Canvas/DialogSaveResearchList";
    lookups.push_back({"Canvas", "DialogSaveResearchList", "", ""});
    lookups.push_back({save, "InputField", "InputField", ""});
    lookups.push_back({save, "BtnBack", "Button", ""});
    lookups.push_back({save, "BtnSave", "Button", ""});
    const std::string load = "Canvas/DialogLoadResearchList";
    lookups.push_back({"Canvas", "DialogLoadResearchList", "", ""});
    lookups.push_back({load, "BtnBack", "Button", ""});
    lookups.push_back({load, "AreaNames", "VerticalLayout", ""});
    return lookups;
}
