// The research screen's saved lists: the 20 slots kept under a name, and put back or deleted later. A
// saved list is a copy: changing the slots never changes it, and loading it copies it into the slots.
#include <algorithm>
#include <string>

#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "model/cooking/RecipeResearch.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

// The limit is checked once, on opening, and a save closes the dialog, so one opening adds at most
// one list. The save button fetches the game state again when pressed instead of holding the one
// seen here, and does nothing if there is none.
void AreaResearch::ShowDialogSaveList() {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    if (state->PresetResearches.size() >= MaxSavedLists) {
        ShowToast("You can't save more than 13 different lists. Please delete one first.", nullptr,
                  Kit::ToastSeconds);
        return;
    }
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSaveResearchList");
    if (!dialog) return;
    dialog->SetActive(true);
    // The name keeps whatever was typed last time.
    Ref<InputField> input = UiHelper::GetInputField(dialog, "InputField");
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    Ref<AreaResearch> self(this);
    UiHelper::GetButton(dialog, "BtnSave", [self, dialog, input] {
        std::shared_ptr<GameState> game = Kit::State();
        if (!self || !game) return;
        // A missing input field counts as an empty name, so it ends in the message and nothing is
        // stored.
        const std::string name = input ? input->GetText() : std::string();
        if (name.empty()) {
            self->ShowToast("Please enter a name.", nullptr, Kit::ToastSeconds);
            return;
        }
        // Every slot, whatever page is shown, empty ones included.
        auto list = std::make_shared<RecipeResearch>();
        // The name is kept as typed and escaped only where it is shown. It is not compared with
        // the other names, so two lists can share one and remain separate entries.
        list->Name = name;
        list->RecipeIds = game->CurrentResearches->RecipeIds;
        game->PresetResearches.push_back(list);
        self->ShowToast("List saved as " + RichText::Escape(name) + ".", nullptr, Kit::ToastSeconds);
        if (dialog) dialog->SetActive(false);
    });
}

// The rows are destroyed and made anew at each opening, which is how lists saved or deleted since
// then come to show.
void AreaResearch::ShowDialogLoadList() {
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogLoadResearchList");
    if (!state || !dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    NodeRef names = UiHelper::GetChildObject(dialog, "AreaNames");
    DestroyChildElements(names);
    Ref<AreaResearch> self(this);
    for (const std::shared_ptr<RecipeResearch>& list : state->PresetResearches) {
        NodeRef row = RecipeWidgets::MakeRow("TextButtonDeleteLine", names);
        if (!row) return;
        Kit::SetText(row, "Text", RichText::Escape(list->Name));
        // Both buttons hold the list itself, not its position, so a change in the order or number
        // of lists cannot turn them to another one.
        UiHelper::GetButton(row, "BtnSelect", [self, list] {
            if (self) self->LoadList(list);
        });
        UiHelper::GetButton(row, "BtnDelete", [self, list] {
            if (self) self->DeleteList(list);
        });
    }
}

// A fresh object replaces the current one because ShowRecipes and ExchangeRecipe edit the current
// entries in place; sharing the saved object would carry those edits into the saved list. The
// entries are taken over as they are: ShowRecipes brings them to the slot count, and one whose
// recipe is gone shows as an empty slot.
void AreaResearch::LoadList(const std::shared_ptr<RecipeResearch>& list) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state || !list) return;
    auto slots = std::make_shared<RecipeResearch>();
    slots->Name = list->Name;
    slots->RecipeIds = list->RecipeIds;
    state->CurrentResearches = slots;
    Kit::SetActive(Canvas, "DialogLoadResearchList", false);
    Init();
    ShowRecipes();
    // The recipes that left the slots stop researching.
    state->SetRecipesForResearch();
}

void AreaResearch::DeleteList(const std::shared_ptr<RecipeResearch>& list) {
    if (!list) return;
    Ref<AreaResearch> self(this);
    ShowDialog(
        "Delete " + RichText::Escape(list->Name),
        "Do you really want to delete this list?\nThis can't be reverted!",
        [self, list] {
            std::shared_ptr<GameState> state = Kit::State();
            if (!self || !state) return;
            std::vector<std::shared_ptr<RecipeResearch>>& lists = state->PresetResearches;
            // The match is by object, not by name, so another list of the same name stays. If the
            // running game no longer holds this list, nothing is erased.
            lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
            self->ShowToast(RichText::Escape(list->Name) + " has been deleted.", nullptr, Kit::ToastSeconds);
            // The open dialog still has a row for the deleted list, so it is closed; the next
            // opening builds the rows again.
            Kit::SetActive(self->Canvas, "DialogLoadResearchList", false);
        },
        nullptr, "OK", "Cancel");
}
