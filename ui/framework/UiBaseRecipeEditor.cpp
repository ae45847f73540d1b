// The recipe editor: name, picture, ingredients and portions of a new or an existing recipe, its
// finishing checks, the picture picker and the help text.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

namespace {

// Portions a press of Less or More moves, by the amount step.
CDouble StepOf(UiBase::IngredientAddCount step) {
    switch (step) {
        case UiBase::IngredientAddCount::small:
            return 0.1;
        case UiBase::IngredientAddCount::much:
            return 5;
        case UiBase::IngredientAddCount::normal:
            // The normal step shares the final return with any value outside the named ones, so
            // each path yields a usable step.
            break;
    }
    return 1;
}

// A missing field reads as an empty name, which IsBlank then refuses, so both finish buttons end
// in the toast asking for a name.
std::string FieldText(const Ref<InputField>& field) {
    return field ? field->GetText() : std::string();
}

// Whether another recipe of the player's (not `recipe` itself) has exactly this name.
bool NameTaken(const GameState& state, const Recipe& recipe, const std::string& name) {
    // Comparing addresses lets an edited recipe keep its own name. The names are compared byte by
    // byte, so "Soup" and "soup" count as different.
    return std::any_of(state.Recipes.begin(), state.Recipes.end(), [&](const std::shared_ptr<Recipe>& other) {
        return other.get() != &recipe && other->Name == name;
    });
}

// A name the player cannot see: empty, or made of blanks only (spaces, tabs, line breaks and the
// no-break and typographic spaces).
bool IsBlank(const std::string& name) {
    // These spaces take two or three bytes in UTF-8, while isspace looks at a single byte, so they
    // are matched as whole sequences.
    static const char* const spaces[] = {"\xC2\xA0",     "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
                                         "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
                                         "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
                                         "\xE2\x80\x8B", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    size_t i = 0;
    while (i < name.size()) {
        // The cast is required: where char is signed, the bytes of a multi-byte character are
        // negative, and passing such a value to isspace is undefined.
        if (std::isspace(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        size_t width = 0;
        // No entry is the beginning of another, so at most one can match and their order does not
        // matter. compare stops at the end of the name, so a sequence cut short there does not
        // match.
        for (const char* space : spaces) {
            const std::string_view blank(space);
            if (name.compare(i, blank.size(), blank) == 0) {
                width = blank.size();
                break;
            }
        }
        // The first character that is no blank settles it. For " a" the loop skips one byte, finds
        // no match at the letter and returns false; an empty name never enters the loop and counts
        // as blank.
        if (width == 0) return false;
        i += width;
    }
    return true;
}

// The name is whatever the player typed, so it is escaped before it goes into the toast; markup in
// it is then shown as text and does not format the message.
std::string NameTakenText(const std::string& name) {
    return "You already have a recipe with the name " + RichText::Escape(name) +
           "!\nPlease choose a different name.";
}

}  // namespace

// The entry from outside. It is the call that passes opening as true, which fills the name field;
// the rebuilds after a change pass false.
void UiBase::ShowNewRecipeDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit) {
    BuildRecipeEditor(std::move(recipe), std::move(finish), edit, true);
}

// Fills the whole dialog from the recipe. Handlers that change the dish alter this one Recipe
// object in place and then run this method again, instead of updating single widgets. A null
// recipe is replaced before any handler captures it, so they all work on the same object, and
// finish later receives that object with true for finished or false for left.
void UiBase::BuildRecipeEditor(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit,
                               bool opening) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogNewRecipe");
    if (!state || !dialog) return;
    if (!recipe) recipe = std::make_shared<Recipe>();
    recipe->Secrets = state->SecretsOneRecipe;
    // Copied and not moved, because the rebuild, Back and finish handlers below capture finish as
    // well.
    FinishAction = finish;
    IsEdit = edit;
    dialog->SetActive(true);

    // The finish handlers keep this field and read it when clicked. Until then the typed text
    // exists only in the field and not in recipe->Name.
    Ref<InputField> name = UiHelper::GetInputField(dialog, "Name");
    SetText(dialog, "MaxIngredients", "Ingredients (max " + state->Upgrades->MaxIngredients.GuiText() + ")");
    SetText(dialog, "Header", edit ? "Edit Recipe" : "New Recipe");
    // The field is filled when the editor opens, and only then: a name typed but not yet finished stays
    // through every change of the dish, and a new recipe does not start with the last one's name.
    if (opening && name) name->SetText(edit ? recipe->Name : std::string());
    // Both pages are switched off on each build, and the end of the method fills just the one that
    // recipeType names.
    SetActive(dialog, "AreaSales", false);
    SetActive(dialog, "AreaStats", false);

    Ref<UiBase> self(this);
    auto rebuild = [self, recipe, finish, edit] { self->BuildRecipeEditor(recipe, finish, edit, false); };
    UiHelper::GetButton(dialog, "BtnHelp", [self] { self->ShowRecipeInfoDialog(); });
    // recipeType has to change before the rebuild, which reads it to highlight the tab and to
    // choose the page.
    Ref<Button> stats = UiHelper::GetButton(dialog, "BtnStats", [self, dialog, rebuild] {
        SetActive(dialog, "AreaSales", false);
        self->recipeType = RecipeType::Stats;
        rebuild();
    });
    Ref<Button> sales = UiHelper::GetButton(dialog, "BtnSales", [self, dialog, rebuild] {
        SetActive(dialog, "AreaStats", false);
        self->recipeType = RecipeType::Sales;
        rebuild();
    });
    UiHelper::GetButton(dialog, "BtnBack", [self, dialog, recipe, finish, edit] {
        // Kept as a closure of its own because it runs either at once or later from the question
        // dialog. It needs no screen, so it also works when self is gone.
        auto leave = [dialog, recipe, finish] {
            dialog->SetActive(false);
            if (finish) finish(false, recipe);
        };
        // A new recipe lives only in this editor until it is finished: one click on Back (the
        // picker's Back stands where this one does, and the picker closes itself once the recipe is
        // full) must not throw its ingredients away without a question.
        if (edit || recipe->Ingredients->empty() || !self) {
            // One of the cases here is a screen that no longer exists: there is nothing to show
            // the question on, so Back leaves directly.
            leave();
            return;
        }
        self->ShowDialog(
            "Leave Recipe",
            "Do you want to leave without finishing? Your new recipe and its ingredients will be "
            "lost.",
            leave, nullptr, "Leave", "Keep editing");
    });

    // The quick finish of an edit keeps the theme; it checks the name as the full finish does.
    Ref<Button> finishEdit =
        UiHelper::GetButton(dialog, "BtnFinishEdit", [self, dialog, name, recipe, finish] {
            std::shared_ptr<GameState> game = App::State;
            // Stored before the checks because they read recipe->Name. NameTaken skips this
            // recipe, so finishing an edit with the name unchanged passes.
            recipe->Name = FieldText(name);
            if (IsBlank(recipe->Name)) {
                self->ShowToast("Please enter a name for this recipe.", nullptr, 3.5);
                return;
            }
            if (game && NameTaken(*game, *recipe, recipe->Name)) {
                self->ShowToast(NameTakenText(recipe->Name), nullptr, 3.5);
                return;
            }
            // A total of exactly 100 is enough; 99.9 is refused. The full finish has its own copy
            // of this limit, so the two must be changed together.
            if (recipe->TotalWeight() < CDouble(100)) {
                self->ShowToast("The recipe has to have a minimum weight of 100!", nullptr, 3.5);
                return;
            }
            // This path never opens the theme choice, so the theme picked earlier must still fit
            // the changed ingredients.
            if (!recipe->CheckTheme()) {
                self->ShowToast(
                    "After your editing the theme doesn't fit this dish anymore. Please add the needed "
                    "ingredients "
                    "for this theme or select a different one.",
                    nullptr, 3.5);
                return;
            }
            // The toast comes after the callback, so it is the last message shown even if finish
            // puts up one of its own.
            dialog->SetActive(false);
            if (finish) finish(true, recipe);
            self->ShowToast("Editing successful!", nullptr, 3.5);
        });
    SetActive(finishEdit, edit);

    UiHelper::GetButton(dialog, "BtnFinish", [self, name, recipe, finish, edit] {
        std::shared_ptr<GameState> game = App::State;
        recipe->Name = FieldText(name);
        // Lifts the price to at least the cost of the ingredients: a price of 3 with a cost of 4.5
        // becomes 4.5, while a price of 6 stays. It runs ahead of the checks, so it also takes
        // effect when the finish is refused.
        if (recipe->SellPrice < recipe->IngredientCost()) recipe->SellPrice = recipe->IngredientCost();
        if (IsBlank(recipe->Name)) {
            self->ShowToast("Please enter a name for this recipe.", nullptr, 3.5);
            return;
        }
        if (recipe->Ingredients->empty()) {
            self->ShowToast("Please add at least one ingredient.", nullptr, 3.5);
            return;
        }
        bool refused = false;
        if (game && NameTaken(*game, *recipe, recipe->Name)) {
            self->ShowToast(NameTakenText(recipe->Name), nullptr, 3.5);
            refused = true;
        }
        // Also after a refused name: this toast then replaces the name's.
        if (recipe->TotalWeight() < CDouble(100)) {
            self->ShowToast(
                "You can't really call this a dish... Do you want the customers to die from starvation?",
                nullptr, 3.5);
            return;
        }
        // The recipe is not finished yet at this point: finish is passed on to the theme choice
        // and not called here.
        if (!refused) self->ShowThemesDialog(recipe, finish, edit);
    });

    UiHelper::GetButton(dialog, "BtnImage", [self, dialog, recipe, rebuild] {
        // The picker hands over the bare picture name, and that is what the recipe keeps. The
        // folder is added only for display, so "dish_01" is looked up as
        // "Images/Food/Dishes/dish_01".
        self->ShowFoodImages([dialog, recipe, rebuild](const std::string& picture, SpritePtr sprite) {
            recipe->ResetImage();
            recipe->Image = picture;
            RecipeWidgets::SetImage(dialog, "Image", sprite, "Images/Food/Dishes/" + picture);
            rebuild();
        });
    });

    UiHelper::GetButton(dialog, "BtnAddIngredient", [self, recipe, rebuild] {
        std::shared_ptr<GameState> game = App::State;
        if (!game) return;
        const CDouble& most = game->Upgrades->MaxIngredients;
        // Checks the list before anything is added, so a full recipe never opens the picker: with
        // a limit of 5, four ingredients open it and five bring up the toast.
        if (CDouble(static_cast<int64_t>(recipe->Ingredients->size())) >= most.Rounded()) {
            self->ShowToast("You can't add more than " + most.GuiText() + " ingredients!", nullptr, 3.5);
            return;
        }
        // The picker stays open between clicks, so the callback rebuilds the editor for each
        // portion. That keeps the list, weights and figures behind it current.
        self->ShowAddIngredientDialog(IngredientCat::Fruit, recipe,
                                      [recipe, rebuild](std::shared_ptr<Ingredient> portion) {
                                          recipe->AddIngredient(portion);
                                          rebuild();
                                      });
    });

    RecipeWidgets::SetTabLook(stats, recipeType == RecipeType::Stats);
    RecipeWidgets::SetTabLook(sales, recipeType == RecipeType::Sales);

    // The default is written into the recipe and not just shown, so a dish finished without
    // choosing a picture keeps this one.
    if (recipe->Image.empty()) recipe->Image = "dish_01";
    RecipeWidgets::SetImage(dialog, "Image", recipe->SpriteImage(), "Images/Food/Dishes/" + recipe->Image);

    SetIngredientCountButtons(dialog);
    ListIngredients(recipe, UiHelper::GetChildObject(dialog, "AreaIngredients"), finish, edit);

    // The editor has no ingredient page: the ingredients are its list.
    if (recipeType == RecipeType::Ingredients) recipeType = RecipeType::Sales;
    if (recipeType == RecipeType::Stats) {
        ShowRecipeStats(stats, UiHelper::GetChildObject(dialog, "AreaStats"), recipe, false);
    } else {
        ShowRecipeSales(sales, UiHelper::GetChildObject(dialog, "AreaSales"), recipe, name, true);
    }
}

// Highlights the chosen step and calls itself after a click to move the highlight. The choice is
// stored on the screen and not in the recipe, so it survives each rebuild of the editor.
void UiBase::SetIngredientCountButtons(NodeRef dialog) {
    Ref<UiBase> self(this);
    const std::pair<const char*, IngredientAddCount> steps[] = {
        {"BtnSmall", IngredientAddCount::small},
        {"BtnNormal", IngredientAddCount::normal},
        {"BtnMuch", IngredientAddCount::much},
    };
    for (const auto& [object, step] : steps) {
        IngredientAddCount chosen = step;
        Ref<Button> button = UiHelper::GetButton(dialog, object, [self, dialog, chosen] {
            self->CurrentIngredientAddCount = chosen;
            self->SetIngredientCountButtons(dialog);
        });
        RecipeWidgets::SetTabLook(button, chosen == CurrentIngredientAddCount);
    }
    SetMouseOver(
        UiHelper::GetChildObject(dialog, "BtnSmall"), "Increment / Decrement count",
        "The amount the increment or decrements on your ingredients will add or remove.\nMost "
        "ingredients have a base of 100 gram, so 0.1 would mean 10 gram. Most spices have a base of 1 "
        "gram.",
        210, 50);
}

void UiBase::ListIngredients(const std::shared_ptr<Recipe>& recipe, NodeRef container, FinishCallback finish,
                             bool edit) {
    // Cleared before the recipe is checked, so a null recipe leaves an empty list and not the rows
    // of the last one.
    DestroyChildElements(container);
    if (!recipe) return;
    Ref<UiBase> self(this);
    // Each row handler calls this as its last step, because it replaces all rows, including the
    // one just clicked.
    auto rebuild = [self, recipe, finish, edit] { self->BuildRecipeEditor(recipe, finish, edit, false); };
    for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients) {
        NodeRef row = RecipeWidgets::MakeRow("IngredientEditLine", container);
        if (!row) continue;
        RecipeWidgets::SetImage(row, "Image", ingredient->SpriteImage(), ingredient->ImagePath());
        SetText(row, "Name", ingredient->Name + " (" + ingredient->TotalWeightText() + ")");
        // Weak, so a row's handlers do not keep an ingredient alive after it has left the recipe;
        // Less and More do nothing once it is gone.
        std::weak_ptr<Ingredient> entry = ingredient;
        Ref<Button> remove = UiHelper::GetButton(row, "BtnSelect", [recipe, entry, rebuild] {
            std::shared_ptr<Ingredient> removed = entry.lock();
            auto& list = *recipe->Ingredients;
            // Matches by pointer, so only this row's entry goes, even if another has the same
            // type. If the ingredient is already gone, the null pointer matches no living entry
            // and the list stays as it is.
            list.erase(std::remove(list.begin(), list.end(), removed), list.end());
            rebuild();
        });
        if (remove) SetText(remove->GetNode(), "Text", "Remove");
        // Less never takes an ingredient out: it stops at a tenth of a portion.
        UiHelper::GetButton(row, "BtnLess", [self, entry, rebuild] {
            std::shared_ptr<Ingredient> portion = entry.lock();
            if (!portion) return;
            // The step is read at the click, so choosing another one needs no new rows. With a
            // Count of 3 and a step of 5 the result is -2, which the next line lifts to 0.1;
            // pressing More afterwards gives 5.1 and not 3 again.
            portion->Count = portion->Count - StepOf(self->CurrentIngredientAddCount);
            if (portion->Count < CDouble(0.1)) portion->Count = 0.1;
            rebuild();
        });
        UiHelper::GetButton(row, "BtnMore", [self, entry, rebuild] {
            std::shared_ptr<Ingredient> portion = entry.lock();
            if (!portion) return;
            portion->Count = portion->Count + StepOf(self->CurrentIngredientAddCount);
            // The ingredient sets its own upper limit. With a limit of 10, a Count of 8 and a step
            // of 5, the sum of 13 is cut to 10.
            CDouble most = portion->MaxCountRecipe();
            if (portion->Count > most) portion->Count = most;
            rebuild();
        });
    }
}

// Shows one clickable row for each entry of App::FoodImages and reports the choice through
// selected, without knowing about recipes.
void UiBase::ShowFoodImages(PictureCallback selected) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogFoodImages");
    if (!dialog) return;
    dialog->SetActive(true);
    // Hides the dialog without calling selected, so the recipe keeps its present picture.
    UiHelper::GetButton(dialog, "BtnCancel", [dialog] { dialog->SetActive(false); });
    NodeRef pictures = UiHelper::GetChildObject(dialog, "AreaImages");
    DestroyChildElements(pictures);
    for (const std::string& picture : App::FoodImages) {
        NodeRef row = RecipeWidgets::MakeRow("Food", pictures);
        if (!row) continue;
        const std::string path = "Images/Food/Dishes/" + picture;
        // Loaded once for the row and then handed to the callback, which can show the picture
        // without looking it up again.
        SpritePtr sprite = UiHelper::SpriteFromRes(path);
        RecipeWidgets::SetImage(row, "Image", sprite, path);
        UiHelper::AddListener(row->Get<Button>(), [dialog, selected, picture, sprite] {
            if (selected) selected(picture, sprite);
            dialog->SetActive(false);
        });
    }
}

// The weights in this text are advice and are not tied to any check. The finish buttons enforce
// only the minimum of 100, so a changed limit has to be reflected here by hand.
void UiBase::ShowRecipeInfoDialog() {
    ShowOKInfo(
        "Create Recipe",
        "Here you can create your own recipes.\nExperienting with recipes is free and you can delete them "
        "later if you don't need them anymore.\nWith 'Add Ingredient' you can add more different "
        "ingredients. It is limited by the max count, which is shown to the left of it.\nIn general it is "
        "good to have a total weight between 300 and 750, for desserts between 100 and 200, and for drinks "
        "between 200 and 500.\nCombination gives a bit of a boost, but to win your cooking battles the most "
        "important thing is the right theme. Optimizing a recipe might help a bit, but your stats and the "
        "research level is much more important.",
        false);
}

// Puts both researches back to an unstarted level 0 and recalculates the recipe's figures to
// match; a research the recipe does not have is skipped.
void UiBase::RemoveResearchLevels(Recipe& recipe) {
    // The braces copy the two shared pointers, but both copies still point at the recipe's own
    // Research objects, so the resets below reach the recipe.
    for (const std::shared_ptr<Research>& research : {recipe.QualityResearch, recipe.SpeedResearch}) {
        if (!research) continue;
        // The three fields belong together: with CurrentTime left standing, progress made on the
        // old dish would count towards the first level of the new one.
        research->Level = 0;
        research->IsInitialized = false;
        research->CurrentTime = 0;
    }
    // The curve of level 0 for the dish as edited, shown from the first frame; a running research is
    // still initialised, and charged, by its next tick.
    if (App::State) recipe.SetResearchFigures(*App::State);
}
