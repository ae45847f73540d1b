// The theme choice of a finished recipe: the main theme, then (with the upgrade) the secondary theme,
// after which a new recipe joins the player's recipes or an edit ends.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/RichText.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

namespace {

// The dialogs that can be open when the choice ends with the secondary theme or with an edit. They
// are closed together, because the earlier ones stay open underneath while the player chooses.
const char* const kThemeDialogs[] = {"DialogSelectSecondaryTheme", "DialogRecipes", "DialogNewRecipe",
                                     "DialogSelectTheme"};

// True when a theme of this type is in the list. An empty list fits nothing, which greys out every
// row of the main theme dialog.
bool Fits(const std::vector<std::shared_ptr<Theme>>& available, Themes type) {
    return std::any_of(available.begin(), available.end(),
                       [type](const auto& theme) { return theme->Type == type; });
}

// Makes a theme object for a bare type, so that its name, description and picture can be shown
// even if the dish does not fit it. The type has to be set before Init, which has nothing else to
// work from.
std::shared_ptr<Theme> NamedTheme(Themes type) {
    auto theme = std::make_shared<Theme>();
    theme->Type = type;
    theme->Init();
    return theme;
}

}  // namespace

// Builds one row with picture, name and tooltip, and returns its select button without a listener;
// the caller adds that. `row` is handed back because the caller's click handler needs it to close
// the tooltip. The result is null when the row or its button is missing, and callers skip such a
// theme.
Ref<Button> RecipeWidgets::ThemeRow(UiBase& screen, const std::shared_ptr<Theme>& theme,
                                    const NodeRef& container, NodeRef& row) {
    row = RecipeWidgets::MakeRow("RecipeLine", container);
    if (!row) return {};
    screen.SetMouseOver(row, theme->Name, theme->Description, -20, 160);
    RecipeWidgets::SetImage(row, "Image", theme->SpriteImage(), "theme " + theme->Name);
    SetText(row, "Name", theme->Name);
    Ref<Button> select = UiHelper::GetButton(row, "BtnSelect");
    if (select) SetText(select->GetNode(), "Text", "Select");
    return select;
}

namespace {

// Closes `row`'s tooltip now and asks every other open one to close.
void HideTooltips(const NodeRef& row) {
    if (row) {
        if (Ref<MouseOver> hover = row->Get<MouseOver>()) hover->Hide();
    }
    MouseOver::HideAll();
}

// A new recipe joins the player's recipes with an identity of its own, before the finish callback
// runs, so that whatever the callback recomputes over the recipes counts it too.
void AddNewRecipe(UiBase& screen, const std::shared_ptr<Recipe>& recipe,
                  const UiBase::FinishCallback& finish) {
    std::shared_ptr<GameState> state = App::State;
    if (state) {
        // The recipe is added before the ids are set so that the numbering covers it. Without a
        // game state this block is skipped, while the callback and the message below still run.
        state->Recipes.push_back(recipe);
        state->SetRecipeIds();
        // The research screen shows the figures of level 0 for the finished dish, not a new research's
        // defaults.
        recipe->SetResearchFigures(*state);
    }
    if (finish) finish(true, recipe);
    // The name is the player's own text, so it is escaped to keep markup in it from changing the
    // look of the message.
    screen.ShowToast(
        "You successfully created a new recipe with the name " + RichText::Escape(recipe->Name) + "!",
        nullptr, 3.5);
}

}  // namespace

// Lists every theme and lets the click handler decide how to go on: to the secondary theme if the
// upgrade is owned, else to FinishEditing for an edit, else to AddNewRecipe. Opening the dialog
// again is harmless to the rows, which are destroyed and rebuilt.
void UiBase::ShowThemesDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectTheme");
    if (!dialog || !recipe) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { dialog->SetActive(false); });
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaThemes");
    DestroyChildElements(rows);

    const std::vector<std::shared_ptr<Theme>> available = recipe->AvailableThemes(Themes::None);
    Ref<UiBase> self(this);
    for (Themes type : AllThemes) {
        NodeRef row;
        Ref<Button> select = RecipeWidgets::ThemeRow(*this, NamedTheme(type), rows, row);
        if (!select) continue;
        // Themes the dish does not fit are shown, greyed, without a way to choose them.
        const bool fits = Fits(available, type);
        SetActive(select, fits);
        if (Ref<Text> name = UiHelper::GetText(row, "Name")) {
            name->SetColor(fits ? RecipeWidgets::MainText : RecipeWidgets::HintText);
        }
        // The handler copies what it captures, since it runs long after this method has returned.
        // The theme is written before anything else because ShowSecondaryThemeDialog reads it,
        // both for its picture and for the list of themes it offers.
        UiHelper::AddListener(select, [self, row, type, recipe, finish, edit] {
            recipe->Theme = type;
            HideTooltips(row);
            std::shared_ptr<GameState> state = App::State;
            // This dialog stays open below the secondary one, so "BtnBack" there brings the player
            // back to the main theme choice.
            if (state && state->Upgrades->HasSecondaryTheme) {
                self->ShowSecondaryThemeDialog(recipe, finish, edit);
                return;
            }
            if (edit) {
                self->FinishEditing(finish, recipe);
                return;
            }
            for (const char* name : {"DialogSelectTheme", "DialogRecipes", "DialogNewRecipe"})
                SetActive(self->Canvas, name, false);
            AddNewRecipe(*self, recipe, finish);
        });
    }
}

// The second step of the choice. It expects the main theme to be set on the recipe already, as the
// click handler of ShowThemesDialog does, and ends in the same two ways: FinishEditing or
// AddNewRecipe.
void UiBase::ShowSecondaryThemeDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectSecondaryTheme");
    if (!dialog || !recipe) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { dialog->SetActive(false); });
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaThemes");
    DestroyChildElements(rows);
    SetText(dialog, "Header", "Select secondary theme");
    SetText(dialog, "Info",
            "Each dish can also have a secondary theme. A dish with a secondary theme can also be used in "
            "cooking "
            "duels, although with a 50% point penalty. They also receive a boost in areas with the theme "
            "speciality. The boost is less than the boost from a main theme.");
    std::shared_ptr<Theme> main = NamedTheme(recipe->Theme);
    SetText(dialog, "ThemeName", main->Name);
    RecipeWidgets::SetImage(dialog, "ThemeImage", main->SpriteImage(), "theme " + main->Name);

    Ref<UiBase> self(this);
    for (const std::shared_ptr<Theme>& available : recipe->AvailableThemes(recipe->Theme)) {
        // Init runs before ThemeRow, which reads the name, description and picture.
        available->Init();
        NodeRef row;
        Ref<Button> select = RecipeWidgets::ThemeRow(*this, available, rows, row);
        if (!select) continue;
        // No test for fitting is needed as in the main dialog, because the loop runs over the
        // available themes alone.
        SetActive(select, true);
        Themes type = available->Type;
        UiHelper::AddListener(select, [self, row, type, recipe, finish, edit] {
            recipe->ThemeSecondary = type;
            if (edit) {
                self->FinishEditing(finish, recipe);
                return;
            }
            for (const char* name : kThemeDialogs)
                SetActive(self->Canvas, name, false);
            HideTooltips(row);
            AddNewRecipe(*self, recipe, finish);
        });
    }
}

// Ends an edit: the dialogs close first, then the callback gets the recipe, then tooltips close
// and the message appears. The recipe is not added to the player's list and gets no new id, which
// is what sets this apart from AddNewRecipe.
void UiBase::FinishEditing(FinishCallback finish, std::shared_ptr<Recipe> recipe) {
    for (const char* name : kThemeDialogs)
        SetActive(Canvas, name, false);
    if (finish) finish(true, recipe);
    MouseOver::HideAll();
    ShowToast("Your recipe was edited.", nullptr, 3.5);
}
