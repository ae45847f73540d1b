// The research screen's Recipes sub-tab: the 20 research slots shown a page at a time, each row with its
// quality and speed research line, and the exchange, removal and information of a slot's recipe.
#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The text an empty slot holds.
const std::string kEmpty = "empty";

// Colour parts run from 0 to 1, so each byte is divided by 255: 0x3E is 62, which gives about
// 0.24. Good marks a recipe that is on at least one menu, Bad one that is on none.
constexpr Color Good{0x3E / 255.f, 0x7D / 255.f, 0x32 / 255.f};
constexpr Color Bad{0xB3 / 255.f, 0x26 / 255.f, 0x1E / 255.f};

// The text starts with a line break because UpdateRecipeRows appends it straight after the level
// line.
const std::string kQualityHelp =
    "\nQuality research increases the quality of a recipe. This means higher sell price, slower sell speed "
    "and more points in battle.";

// A game without settings counts as normal performance.
bool LowPerformance(const GameState& state) {
    return state.GameSettings && state.GameSettings->LowPerformance;
}

// The stored number is handed on as it is, so a caller has to cope with negative or very large
// values; ShowRecipes limits it before making rows. Without settings a page has 5 rows.
int32_t RowsPerPage(const GameState& state) {
    return state.GameSettings ? state.GameSettings->ResearchElements : 5;
}

// The recipe a slot entry names: the first of the player's recipes that goes by it, under its identity or
// the older one a save may still hold; none for an empty slot or a dish deleted since.
std::shared_ptr<Recipe> SlotRecipe(const GameState& state, const std::string& entry) {
    if (entry == kEmpty) return nullptr;
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
        if (recipe->Id() == entry || recipe->OldId() == entry) return recipe;
    }
    return nullptr;
}

// Both lines are stopped together, so a recipe that enters or leaves a slot is idle until the
// player starts it again.
void StopResearch(Recipe& recipe) {
    recipe.QualityResearch->IsActive = false;
    recipe.SpeedResearch->IsActive = false;
}

}  // namespace

// Buttons and page marks are set up at each call, but the rows are rebuilt only when there are
// none, when init is set, or when a row no longer matches its slot. A rebuild goes in a fixed
// order: make the rows, bring the slot list to its full length, then bind each row to the recipe
// of its slot.
void AreaResearch::ShowRecipes() {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef area = UiHelper::GetChildObject(Canvas, "ResearchArea");
    NodeRef recipes = UiHelper::GetChildObject(area, "AreaRecipes");
    if (!state || !recipes) return;
    recipes->SetActive(true);
    NodeRef content = UiHelper::GetChildObject(recipes, "AreaContent");

    Ref<AreaResearch> self(this);
    if (Ref<Button> save = UiHelper::GetButton(area, "BtnSaveList", [self] {
            if (self) self->ShowDialogSaveList();
        })) {
        SetMouseOver(save->GetNode(), "Save List",
                     "Saves a list of the recipes shown on this page for later use.", 30, 100);
    }
    if (Ref<Button> load = UiHelper::GetButton(area, "BtnLoadList", [self] {
            if (self) self->ShowDialogLoadList();
        })) {
        SetMouseOver(load->GetNode(), "Load List",
                     "Loads a previously saved list and overwrites the current shown recipes on this "
                     "page.\nA previously deleted dish won't be shown.",
                     30, 100);
    }

    const int32_t perPage = RowsPerPage(*state);
    // With more than 5 rows only the first two pages exist. A page number left over from the 5-row
    // view would lead past the slots: page index 3 times 10 is 30, with only 20 slots.
    if (perPage > 5 && Page > 1) Page = 0;
    const char* const pages[] = {"BtnFirst", "BtnSecond", "BtnThrid", "BtnFourth"};
    for (int32_t number = 0; number < 4; ++number) {
        Ref<Button> button = UiHelper::GetButton(area, pages[number], [self, number] {
            if (!self) return;
            self->Page = number;
            // The rebuild has to be forced here. If the old and the new page hold the same
            // recipes, for example both all empty, the rows would pass as unchanged and be kept,
            // and their exchange buttons would still write to the slots of the old page.
            AreaResearch::init = true;
            self->ShowRecipes();
        });
        // Four pages of 5 cover the 20 slots, and two pages of 10 do the same, so the third and
        // fourth buttons show only in the 5-row view.
        if (button && number >= 2) button->GetNode()->SetActive(perPage == 5);
        UiHelper::SetQuadButtonSelected(button, number == Page);
    }

    // Page index 2 with 5 rows starts at slot 10, and so does page index 1 with 10 rows.
    const size_t first = static_cast<size_t>(Page) * (perPage == 5 ? 5 : 10);
    // The rows stay bound to the objects they were built for until Init asks for new ones; a row whose
    // slot names another recipe by now (a recipe deleted in the recipe book empties its slots) is made
    // anew too, so that no row offers a dish the player no longer has.
    if (!RecipeElements.empty() && !init && RowsShowTheirSlots(first)) return;
    // The request is used up by this rebuild; left set, it would make each later call rebuild the
    // rows as well.
    init = false;
    RecipeElements.clear();
    DestroyChildElements(content);

    // Never more rows than slots: a stored setting far beyond them would otherwise make a row for each.
    const size_t rows = std::min(static_cast<size_t>(std::max(perPage, 0)), SlotCount);
    MakeRecipeRows(content, first, rows);

    std::vector<std::string>& slots = state->CurrentResearches->RecipeIds;
    // The current list is changed in place: a short one is filled with empty entries and a long
    // one loses its tail, so from here on it has exactly SlotCount entries.
    while (slots.size() < SlotCount)
        slots.push_back(kEmpty);
    if (slots.size() > SlotCount) slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(SlotCount));

    std::vector<std::shared_ptr<Recipe>> shown;
    // An empty slot adds a null entry, so shown counts slots, not recipes, and stays in step with
    // the rows by index.
    for (size_t slot = first; slot < first + rows && slot < slots.size(); ++slot)
        shown.push_back(SlotRecipe(*state, slots[slot]));
    // Only a page running past the last slot finds fewer; its rows stay unbound.
    if (shown.size() != RecipeElements.size()) return;
    for (size_t j = 0; j < shown.size(); ++j)
        UpdateRecipeData(shown[j], RecipeElements[j]);
}

// Only widgets and the exchange button are set up here; the recipe comes later through
// UpdateRecipeData. If a row can't be made the loop ends early, the row count then differs from
// the slots shown, and ShowRecipes binds none of them.
void AreaResearch::MakeRecipeRows(const NodeRef& content, size_t first, size_t count) {
    std::shared_ptr<GameState> state = Kit::State();
    Ref<AreaResearch> self(this);
    for (size_t j = 0; j < count; ++j) {
        NodeRef row = RecipeWidgets::MakeRow("RecipeResearch2", content);
        if (!row) return;
        RecipeUiElement element;
        element.GoRecipe = row;
        element.Image = UiHelper::GetImage(row, "Image");
        element.TextRecipeName = UiHelper::GetText(row, "TextRecipeName");
        element.Count = UiHelper::GetText(row, "Count");
        element.BtnDelete = UiHelper::GetButton(row, "BtnDelete");
        element.BtnInfo = UiHelper::GetButton(row, "BtnInfo");
        const size_t slot = first + j;
        // The slot counts through the whole list, the index through the rows of this page. The
        // second row of a page starting at slot 10 has slot 11 and index 1. The index is taken
        // before the push, so it is the place this row is about to get.
        const size_t index = RecipeElements.size();
        element.BtnExchange = UiHelper::GetButton(row, "BtnExchange", [self, slot, index] {
            if (!self) return;
            // The recipe is looked up at the press because the row has none yet when the button is
            // made. The bounds check covers a press after the rows were replaced by fewer.
            std::shared_ptr<Recipe> current =
                index < self->RecipeElements.size() ? self->RecipeElements[index].Recipe : nullptr;
            self->ExchangeRecipe(slot, current);
        });
        // Quality comes first and speed second; UpdateRecipeData relies on this order when it
        // binds the entries 0 and 1.
        for (const bool quality : {true, false}) {
            RecipeResearchRow line;
            SetupResearch(UiHelper::GetChildObject(row, quality ? "First" : "Second"), line, quality);
            element.ResearchElements.push_back(line);
        }
        RecipeElements.push_back(element);
    }
}

// The caller must have made sure that a game state exists, as it is used here unchecked. Only the
// rows already made are compared, so an empty row set counts as matching; ShowRecipes tests for
// that case itself.
bool AreaResearch::RowsShowTheirSlots(size_t first) const {
    std::shared_ptr<GameState> state = Kit::State();
    const std::vector<std::string>& slots = state->CurrentResearches->RecipeIds;
    for (size_t j = 0; j < RecipeElements.size(); ++j) {
        const RecipeUiElement& element = RecipeElements[j];
        if (!element.GoRecipe) return false;
        // This runs before ShowRecipes fills the list up, so a short list may have no entry for a
        // row. Such a row is not taken as a mismatch.
        if (first + j >= slots.size()) continue;
        // Objects are compared, not names or ids. A recipe that comes back as a new object under
        // the same id therefore counts as changed, while an empty slot matches a row without a
        // recipe.
        if (SlotRecipe(*state, slots[first + j]) != element.Recipe) return false;
    }
    return true;
}

// This collects the widgets of one research line and leaves out those the row lacks, which is why
// the later code tests each before use.
void AreaResearch::SetupResearch(const NodeRef& area, RecipeResearchRow& row, bool isQuality) {
    if (NodeRef slider = UiHelper::GetChildObject(area, "SliderProgress"))
        row.SliderProgress = slider->Get<Slider>();
    row.TextProgress = UiHelper::GetText(area, "TextProgress");
    row.TextName = UiHelper::GetText(area, "TextName");
    row.TextLevel = UiHelper::GetText(area, "TextLevel");
    row.BtnStart = UiHelper::GetButton(area, "BtnStart");
    if (row.BtnStart) row.TextButton = UiHelper::GetText(row.BtnStart->GetNode(), "Text");
    if (NodeRef input = UiHelper::GetChildObject(area, "InputFieldNext"))
        row.NextAt = input->Get<InputField>();
    if (row.TextName) row.MouseOver = row.TextName->GetNode()->Get<::MouseOver>();
    row.isQuality = isQuality;
    std::shared_ptr<GameState> state = Kit::State();
    // UpdateRecipeRows does not refresh the percentage with low performance, so the label is
    // hidden instead of showing an old figure.
    if (state && LowPerformance(*state)) Kit::SetActive(area, "TextProgress", false);
}

// A null recipe puts the row into its empty state. Each widget is set in both cases, because
// whatever one branch hides or locks the other has to show or unlock.
void AreaResearch::UpdateRecipeData(const std::shared_ptr<Recipe>& rec, RecipeUiElement& element) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    for (RecipeResearchRow& line : element.ResearchElements) {
        if (line.BtnStart) line.BtnStart->GetNode()->SetActive(rec != nullptr);
    }
    if (element.BtnInfo) element.BtnInfo->GetNode()->SetActive(rec != nullptr);
    if (element.Image) element.Image->GetNode()->SetActive(rec != nullptr);
    // An empty slot has no menus to count, so the count's label hides with it.
    Kit::SetActive(element.GoRecipe, "LabelCount", rec != nullptr);
    NodeRef count = element.Count ? element.Count->GetNode() : NodeRef();

    if (!rec) {
        element.Recipe = nullptr;
        if (element.TextRecipeName) element.TextRecipeName->SetText("Please select Recipe");
        SetMouseOver(count, "Recipes in Menu", "Please select a recipe.", 30, 20);
        if (element.Count) element.Count->SetText("");
        for (RecipeResearchRow& line : element.ResearchElements) {
            // UpdateRecipeRows skips lines without a research, so clearing it keeps the
            // placeholders below from being overwritten.
            line.Research = nullptr;
            if (line.TextLevel) line.TextLevel->SetText("-");
            if (line.TextProgress) line.TextProgress->SetText("");
            if (line.SliderProgress) line.SliderProgress->SetValue(0);
            if (line.NextAt) {
                // The listeners go before the "0" is shown, so neither that nor a later edit event
                // can change the target of the research the field was bound to before.
                line.NextAt->onValueChanged.RemoveAllListeners();
                line.NextAt->onEndEdit.RemoveAllListeners();
                UiHelper::ShowTypedValue(line.NextAt, "0");
                line.NextAt->SetInteractable(false);
            }
        }
        // Nothing to remove: the button does nothing, and is drawn so.
        if (element.BtnDelete) {
            element.BtnDelete->onClick.RemoveAllListeners();
            element.BtnDelete->SetInteractable(false);
        }
        return;
    }

    RecipeWidgets::SetImage(element.GoRecipe, "Image", rec->SpriteImage(),
                            "Images/Food/Dishes/" + rec->Image);
    if (element.BtnDelete) element.BtnDelete->SetInteractable(true);
    for (RecipeResearchRow& line : element.ResearchElements) {
        if (line.NextAt) line.NextAt->SetInteractable(true);
    }
    element.Recipe = rec;
    if (element.TextRecipeName) element.TextRecipeName->SetText(RichText::Escape(rec->Name));
    std::string names;
    // One call gives both the number of menus and, through the pointer, the text that lists the
    // restaurants.
    const int32_t served = Kit::MenusServing(*state, *rec, &names);
    if (element.Count) {
        element.Count->SetText(std::to_string(served));
        element.Count->SetColor(served > 0 ? Good : Bad);
    }
    // The names are expected to end in a two-character separator, which is cut off. The cut is
    // made only when the recipe is served, so an empty text never reaches it through the other
    // case.
    SetMouseOver(count, "Recipes in Menu",
                 served > 0 ? "You use this recipe in the menu of your restaurants in:\n" +
                                  names.substr(0, names.size() - 2)
                            : "You don't use this recipe in any of your restaurants.",
                 30, 20);
    Ref<AreaResearch> self(this);
    UiHelper::AddListener(element.BtnDelete, [self, rec] {
        if (self) self->DeleteFromSlots(rec);
    });
    UiHelper::AddListener(element.BtnInfo, [self, rec] {
        if (self) self->ShowInfo(rec);
    });
    // The lines are addressed by position, so they are bound only when both exist.
    if (element.ResearchElements.size() == 2) {
        UpdateResearch(rec, rec->QualityResearch, element.ResearchElements[0], 0);
        UpdateResearch(rec, rec->SpeedResearch, element.ResearchElements[1], 1);
    }
}

// The widgets of one line are tied to one research object: the callbacks hold that object, not the
// row. A row that is to show another recipe must therefore be bound again, or its field and button
// would go on changing the old research.
void AreaResearch::UpdateResearch(const std::shared_ptr<Recipe>& recipe,
                                  const std::shared_ptr<Research>& research, RecipeResearchRow& row,
                                  int32_t type) {
    row.Research = research;
    // The target is taken when the edit ends: taken on every keystroke, typing "150" would pass "1" on
    // the way, stop a research at level 1 or more and hand it on at the next step of the game. An edit
    // that ends on the text shown (the focus only passing through) leaves a fractional target as it is.
    if (NodeRef line = row.NextAt ? row.NextAt->GetNode() : NodeRef()) {
        // The helper finds the field by name below a given node, so it gets the parent of the
        // field. The text the callback returns is the target as it was taken over, not the raw
        // input.
        UiHelper::BindTypedValue(line->Parent(), "InputFieldNext", [research](const std::string& text) {
            if (text == TargetText(research->NextAt)) return text;
            research->NextAt = UiHelper::TypedNumber(text);
            return TargetText(research->NextAt);
        });
        UiHelper::ShowTypedValue(row.NextAt, TargetText(research->NextAt));
    }
    if (row.TextLevel) row.TextLevel->SetText(research->Level.GuiText());
    if (row.TextProgress) row.TextProgress->SetText(research->PercentText());
    if (row.SliderProgress) row.SliderProgress->SetValue(research->Progress());
    if (row.TextName) {
        SetMouseOver(
            row.TextName->GetNode(),
            RichText::Escape(recipe->Name) + (type == 0 ? " - Quality Research" : " - Speed Research"),
            (type == 0 ? kQualityHelp
                       : std::string("\nSpeed research increases the sell speed in restaurants and "
                                     "decreases the prepare time in battles.")) +
                research->TooltipInfo(),
            30, 20);
    }
    ShowStartLook(row.BtnStart, row.TextButton, research->IsActive);
    Ref<AreaResearch> self(this);
    Ref<Button> button = row.BtnStart;
    Ref<Text> label = row.TextButton;
    UiHelper::AddListener(row.BtnStart, [self, research, button, label] {
        if (self) self->ToggleResearch(research, button, label);
    });
}

// This refreshes the figures of the bound rows in place, without rebuilding or binding anything,
// so it relies on ShowRecipes having run before. Idle lines are refreshed too; empty ones are
// skipped.
void AreaResearch::UpdateRecipeRows() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    const bool lowPerformance = LowPerformance(*state);
    for (const RecipeUiElement& element : RecipeElements) {
        for (const RecipeResearchRow& line : element.ResearchElements) {
            const std::shared_ptr<Research>& research = line.Research;
            if (!research) continue;
            const CDouble& level = research->Level;
            if (line.SliderProgress) line.SliderProgress->SetValue(research->Progress());
            if (!lowPerformance && line.TextProgress) line.TextProgress->SetText(research->PercentText());
            if (line.TextLevel) line.TextLevel->SetText(level.GuiText());
            if (line.MouseOver && element.Recipe) {
                const Recipe& recipe = *element.Recipe;
                // Half of the secrets is added to the level: level 10 with 6 secrets gives 13 in
                // the brackets. The speed line starts from TotalSpeedResearchLevel() there, not
                // from the level of this one research.
                const CDouble halfSecrets = recipe.Secrets / CDouble(2);
                line.MouseOver->ToolTipText =
                    line.isQuality ? "Level: " + level.GuiText() + " (" + (level + halfSecrets).GuiText() +
                                         " with secrets)" + kQualityHelp + research->TooltipInfo()
                                   : "Level: " + level.GuiText() + " (" +
                                         (recipe.TotalSpeedResearchLevel() + halfSecrets).GuiText() +
                                         " with secrets)\nSpeed research increases the sell speed in "
                                         "restaurants and the "
                                         "prepare time in battles." +
                                         research->TooltipInfo();
            }
            ShowStartLook(line.BtnStart, line.TextButton, research->IsActive);
        }
    }
}

// Stopping is always possible, while starting needs the consent of MayStartResearch. If that is
// refused the research stays idle, and the button is drawn from the actual state, not from the
// wish.
void AreaResearch::ToggleResearch(const std::shared_ptr<Research>& research, const Ref<Button>& button,
                                  const Ref<Text>& label) {
    if (!research) return;
    if (research->IsActive) {
        research->IsActive = false;
    } else if (MayStartResearch()) {
        research->IsActive = true;
    }
    ShowStartLook(button, label, research->IsActive);
    ShowRecipes();
}

void AreaResearch::ExchangeRecipe(size_t slot, const std::shared_ptr<Recipe>& current) {
    Ref<AreaResearch> self(this);
    // The class name is needed: a plain ShowRecipes means the page drawing of this class, which
    // takes no arguments.
    UiBase::ShowRecipes(
        current, "Research Recipe", RecipeDialogType::Research,
        [self, slot](std::shared_ptr<Recipe> chosen) {
            std::shared_ptr<GameState> state = Kit::State();
            // Without a chosen recipe the slot keeps its entry.
            if (!self || !state || !chosen) return;
            StopResearch(*chosen);
            std::vector<std::string>& slots = state->CurrentResearches->RecipeIds;
            // The list is fetched at the moment of choice and may be shorter than the one the row
            // was made for. With 12 entries and slot 14 it grows to 15, and the entries between
            // are marked empty.
            if (slots.size() <= slot) slots.resize(slot + 1, kEmpty);
            slots[slot] = chosen->Id();
            AreaResearch::Init();
            self->ShowRecipes();
            // This must follow the change of the slots, since it works from what they hold by
            // then; it stops the recipe that was replaced.
            state->SetRecipesForResearch();
        },
        true);
}

// Entries are emptied, not erased, so the recipes in the other slots keep their places. The loop
// does not end at the first hit, because the same recipe can stand in several slots.
void AreaResearch::DeleteFromSlots(const std::shared_ptr<Recipe>& recipe) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !recipe) return;
    const std::string id = recipe->Id();
    const std::string oldId = recipe->OldId();
    for (std::string& slot : state->CurrentResearches->RecipeIds) {
        // Both ids are tested because SlotRecipe accepts both; an entry left under the older id
        // would bring the recipe back into the row.
        if (slot == id || slot == oldId) slot = kEmpty;
    }
    StopResearch(*recipe);
    AreaResearch::Init();
    ShowRecipes();
    state->SetRecipesForResearch();
}

void AreaResearch::ShowInfo(const std::shared_ptr<Recipe>& recipe) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !recipe) return;
    const int32_t served = Kit::MenusServing(*state, *recipe);
    Ref<AreaResearch> self(this);
    ShowRecipeInfo(
        recipe, served, "", nullptr,
        [self] {
            if (!self) return;
            // New rows are forced because the comparison in RowsShowTheirSlots looks at the recipe
            // object alone and would miss a changed name or picture.
            AreaResearch::Init();
            self->ShowArea();
        },
        nullptr);
}
