// The recipe list with its theme filter and sort orders, and the edit of a recipe started from it,
// which is rolled back when the player leaves the editor without finishing.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/UpdateStats.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetActive;
using RecipeWidgets::SetText;

namespace {

// The first menu entry of `restaurant` that is the recipe of identity `id`; none when there is none.
std::shared_ptr<Recipe> MenuEntry(const Restaurant& restaurant, const std::string& id) {
    for (const std::shared_ptr<Recipe>& entry : restaurant.Menu) {
        // Entries are compared by Id, so the master recipe's identity finds its counterpart on a
        // menu even when that is another object.
        if (entry->Id() == id) return entry;
    }
    return nullptr;
}

// The recipe's columns over the owned restaurants: on how many menus it is, what those entries sold
// and, when there is one, their mean price (written on the master recipe).
void DeriveColumns(const GameState& state, Recipe& recipe) {
    const std::string id = recipe.Id();
    int32_t count = 0;
    CDouble prices = 0;
    CDouble sales = 0;
    CDouble turnover = 0;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        // Areas the player does not own add nothing, even when their menu holds the recipe.
        if (!area->IsPlayerProperty) continue;
        std::shared_ptr<Recipe> entry = MenuEntry(*area->Restaurant, id);
        if (!entry) continue;
        ++count;
        prices += entry->SellPrice;
        sales += entry->TotalSales;
        turnover += entry->Turnover;
    }
    // These columns are overwritten on every pass, so a recipe taken off its last menu falls back
    // to zero in all three.
    recipe.MenuCount = count;
    recipe.TotalSales = sales;
    recipe.Turnover = turnover;
    // Entries priced 6, 9 and 12 give 27 / 3 = 9. With a count of zero the division is skipped and
    // the recipe keeps the price it had.
    if (count >= 1) recipe.SellPrice = prices / count;
}

// A recipe passes when no theme is chosen or its main theme matches. A match on the secondary
// theme alone counts only once the upgrade for secondary themes is owned.
bool PassesThemeFilter(const GameState& state, const Recipe& recipe) {
    if (UiBase::ShownTheme == Themes::None || recipe.Theme == UiBase::ShownTheme) return true;
    return recipe.ThemeSecondary == UiBase::ShownTheme && state.Upgrades->HasSecondaryTheme;
}

// The recipes the list shows, in `order`. Every key is taken once before the sort; the sort keeps
// recipes with equal keys in the player's order.
std::vector<std::shared_ptr<Recipe>> Sorted(std::vector<std::shared_ptr<Recipe>> recipes, Orders order,
                                            RecipeDialogType type) {
    // Names are compared as text, so this order cannot use the numeric keys below and returns
    // early.
    if (order == Orders::Name) {
        std::stable_sort(recipes.begin(), recipes.end(), [](const auto& a, const auto& b) {
            return RecipeWidgets::NameLess(a->Name, b->Name);
        });
        return recipes;
    }
    std::vector<std::pair<double, std::shared_ptr<Recipe>>> keyed;
    keyed.reserve(recipes.size());
    for (const std::shared_ptr<Recipe>& recipe : recipes) {
        // An order without a case of its own would leave the key at 0 for each recipe, and the
        // stable sort would then keep the player's order.
        CDouble key = 0;
        switch (order) {
            case Orders::Quality:
                key = recipe->TotalQuality();
                break;
            case Orders::MenuCount:
                key = recipe->MenuCount;
                break;
            case Orders::Sales:
                key = recipe->TotalSales;
                break;
            case Orders::Turnover:
                key = recipe->Turnover;
                break;
            case Orders::ResearchLevels:
                // Both research lines weigh the same: levels 3 and 2 give a key of 5.
                key = recipe->QualityResearch->Level + recipe->SpeedResearch->Level;
                break;
            case Orders::Combination:
                key = recipe->Combination();
                break;
            case Orders::Rating:
                // The first argument is false only when a dish is picked for a menu; the row text
                // makes the same choice, so the order agrees with the ratings shown.
                key = recipe->Rating(type != RecipeDialogType::Menu, nullptr);
                break;
            case Orders::PrepTime:
                // The only order that runs upwards: the quickest dish first.
                key = -recipe->PrepareTime().Value();
                break;
            case Orders::Name:
                break;
        }
        keyed.emplace_back(key.Value(), recipe);
    }
    // Keys of 3, 7 and 3 come out as 7, then the two 3s in the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        recipes[i] = keyed[i].second;
    return recipes;
}

// --- the edit of a recipe started from the list ---

// What an edit from the recipe list needs to undo it: the recipe as it was (its record copy, which
// also stands in for it in the saves at pause and at quit), and its ingredient objects with their
// portions, which the editor changes in place.
struct RecipeEdit {
    // Only compared with the UiBase being destroyed, so that one does not undo an edit started
    // from another. It is not an owning pointer.
    UiBase* owner = nullptr;
    // Null means that no edit is open; OnDestroy relies on this.
    std::shared_ptr<Recipe> recipe;
    std::shared_ptr<Recipe> before;
    // The original objects in list order, each with the Count it had when the edit began. Keeping
    // the pointers lets the rollback restore the same objects and not just equal ones.
    std::vector<std::pair<std::shared_ptr<Ingredient>, CDouble>> ingredients;
};

// One static record serves all UiBase objects, so a single edit is tracked at a time and BeginEdit
// replaces whatever it holds. The record outlives the window that filled it and has to be cleared
// explicitly.
RecipeEdit& CurrentEdit() {
    static RecipeEdit edit;
    return edit;
}

// Call this before the editor opens, because the editor works on the live recipe and a later copy
// would already contain changes. EndEdit is the counterpart: it clears the record and the three
// UpdateStats fields set here.
void BeginEdit(UiBase& owner, const std::shared_ptr<Recipe>& recipe) {
    RecipeEdit& edit = CurrentEdit();
    edit.owner = &owner;
    edit.recipe = recipe;
    // Going through the serialized record gives a separate object whose plain fields no longer
    // follow the recipe being edited.
    edit.before = std::make_shared<Recipe>(recipe->Serialize());
    // Research goes on while the player edits, and the edit does not touch it: the copy shares it, so a
    // save made meanwhile keeps the levels gained.
    edit.before->QualityResearch = recipe->QualityResearch;
    edit.before->SpeedResearch = recipe->SpeedResearch;
    edit.ingredients.clear();
    for (const std::shared_ptr<Ingredient>& ingredient : *recipe->Ingredients)
        edit.ingredients.emplace_back(ingredient, ingredient->Count);
    // Autosave is held back while the live recipe may be half edited; the recipe and its snapshot
    // are handed over together, so that a save can put one in place of the other.
    UpdateStats::StopAutoSave = true;
    UpdateStats::EditedRecipe = recipe;
    UpdateStats::EditedRecipeSnapshot = edit.before;
}

// Puts the edited recipe back as it was, in the same object: the menu entries share its ingredient
// list and research, and the research list holds the object itself, so every one of them sees it.
void RollBack(const RecipeEdit& edit) {
    // Fields are assigned one by one, since replacing the object would leave its other holders
    // with the edited version. Research is not assigned, because both copies share it, and the
    // sales columns are derived again when the list is shown.
    Recipe& recipe = *edit.recipe;
    const Recipe& before = *edit.before;
    recipe.Name = before.Name;
    recipe.Secrets = before.Secrets;
    recipe.Image = before.Image;
    recipe.ResetImage();
    recipe.Theme = before.Theme;
    recipe.ThemeSecondary = before.ThemeSecondary;
    recipe.SellPrice = before.SellPrice;
    recipe.CombiBonus = before.CombiBonus;
    recipe.TasteBonus = before.TasteBonus;
    recipe.Id2 = before.Id2;
    // The list is emptied and refilled, not replaced, because the menu entries point to this same
    // list.
    recipe.Ingredients->clear();
    for (const auto& [ingredient, count] : edit.ingredients) {
        // If a portion went from 2 to 5 and a new ingredient was added, the first gets its 2 back
        // and the second is gone, as it was not in the record.
        ingredient->Count = count;
        recipe.Ingredients->push_back(ingredient);
    }
}

// The edit is over: saving is back on.
void EndEdit() {
    // This drops the snapshot and the saved ingredients, so any rollback has to run before it.
    CurrentEdit() = RecipeEdit{};
    UpdateStats::StopAutoSave = false;
    UpdateStats::EditedRecipe = nullptr;
    UpdateStats::EditedRecipeSnapshot = nullptr;
}

// Run this after an edit ends, finished or not: the menu entries share the recipe's ingredients,
// so figures worked out during the edit may no longer fit.
void RepriceOwnedRestaurants(GameState& state) {
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (area->IsPlayerProperty) area->Restaurant->SetPriceVariables(*area, state);
    }
}

}  // namespace

// Drops the record without rolling back and leaves the UpdateStats fields as they are. A later
// OnDestroy then finds no recipe and changes nothing.
void UiBase::ForgetRecipeEdit() {
    CurrentEdit() = RecipeEdit{};
}

void UiBase::OnDestroy() {
    // The editor goes with the scene: the edit ends unfinished.
    RecipeEdit& edit = CurrentEdit();
    // An edit begun by another UiBase is left to its owner, and without an open edit there is
    // nothing to undo.
    if (edit.owner != this || !edit.recipe) return;
    // The order matters: the rollback reads the record that EndEdit clears, and the prices must be
    // computed from the restored recipe.
    RollBack(edit);
    EndEdit();
    if (App::State) RepriceOwnedRestaurants(*App::State);
}

// Builds the whole list anew on each call; changing the tab, theme or order simply calls it again
// with the same arguments. The type decides which recipes are left out, how they are rated and
// which buttons a row has. The select callback must accept null, which it receives when the player
// goes back without choosing.
void UiBase::ShowRecipes(std::shared_ptr<Recipe> current, const std::string& header, RecipeDialogType type,
                         RecipeCallback select, bool closeAfterSelect) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogRecipes");
    if (!state || !dialog) return;
    // The recipe of the side panel, the name and the picture; the row under the pointer takes its place.
    auto shown = std::make_shared<std::shared_ptr<Recipe>>(current);
    if (!*shown && !state->Recipes.empty()) *shown = state->Recipes.front();
    dialog->SetActive(true);
    // All three panels start hidden, so the page shown before does not stay visible beside the one
    // that showPanel opens.
    for (const char* panel : {"AreaSales", "AreaStats", "AreaIngredients"})
        SetActive(dialog, panel, false);

    Ref<UiBase> self(this);
    auto reopen = [self, header, type, select, closeAfterSelect](std::shared_ptr<Recipe> recipe) {
        self->ShowRecipes(std::move(recipe), header, type, select, closeAfterSelect);
    };
    const std::pair<const char*, RecipeType> pages[] = {{"BtnStats", RecipeType::Stats},
                                                        {"BtnSales", RecipeType::Sales},
                                                        {"BtnIngredients", RecipeType::Ingredients}};
    for (const auto& [object, page] : pages) {
        RecipeType chosen = page;
        Ref<Button> button = UiHelper::GetButton(dialog, object, [self, chosen, shown, reopen] {
            self->recipeType = chosen;
            // The tabs reopen with the recipe last hovered, so changing the page does not change
            // the dish on display. The theme and order buttons return to the one this call was
            // given.
            reopen(*shown);
        });
        RecipeWidgets::SetTabLook(button, false);
    }
    UiHelper::GetButton(dialog, "BtnBack", [dialog, select] {
        if (select) select(nullptr);
        dialog->SetActive(false);
    });
    // The information names as many restaurants as serve the recipe, as the rows count them.
    UiHelper::GetButton(dialog, "BtnInfo", [self, shown] {
        if (*shown) self->ShowRecipeInfo(*shown, (*shown)->MenuCount, "", nullptr, nullptr, nullptr);
    });
    Ref<Button> themeButton = UiHelper::GetButton(dialog, "BtnSelectTheme", [self, current, reopen] {
        self->ShowSelectThemeDialog(
            [current, reopen](Themes theme) {
                // The theme and the order are static members: the choice holds for later openings
                // and for other list types too.
                UiBase::ShownTheme = theme;
                reopen(current);
            },
            true);
    });
    Ref<Button> orderButton = UiHelper::GetButton(dialog, "BtnOrder", [self, current, reopen] {
        self->ShowOrderDialog([current, reopen](Orders order) {
            UiBase::ShownOrder = order;
            reopen(current);
        });
    });
    if (themeButton) {
        SetText(themeButton->GetNode(), "Text", ShownTheme == Themes::None ? "All" : ToString(ShownTheme));
    }
    if (orderButton)
        SetText(orderButton->GetNode(), "Text", Conv::SpaceBeforeUppercase(ToString(ShownOrder)));
    SetText(dialog, "Name", *shown ? RichText::Escape((*shown)->Name) : "");
    if (*shown) {
        RecipeWidgets::SetImage(dialog, "Image", (*shown)->SpriteImage(),
                                "Images/Food/Dishes/" + (*shown)->Image);
    }

    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaRecipes");
    // Rows of an earlier call are removed first, or each reopening would add the list again.
    DestroyChildElements(rows);
    SetActive(themeButton, true);
    SetActive(orderButton, true);
    SetText(dialog, "Theme", "Theme");
    SetText(dialog, "Order", "Order");
    const bool pickingADish = type == RecipeDialogType::Battle || type == RecipeDialogType::Fairy;
    if (!pickingADish) {
        SetMouseOver(
            UiHelper::GetChildObject(dialog, "Header"), "Recipes",
            "This lists your recipes. The value in brackets means in how many restaurants you use it. The "
            "number at the end is the rating for the current restaurant. The rating is not always right "
            "but it gives you a good appriximation as how profitable this dish might be in this "
            "restaurant.");
    }

    std::shared_ptr<Area> currentArea = state->Areas->CurrentArea;
    std::vector<std::shared_ptr<Recipe>> listed;
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
        if (type == RecipeDialogType::Research) {
            // A slot may still hold the older identity a save kept: the recipe is in a slot all the same.
            const std::vector<std::string>& ids = state->CurrentResearches->RecipeIds;
            if (std::find(ids.begin(), ids.end(), recipe->Id()) != ids.end()) continue;
            if (std::find(ids.begin(), ids.end(), recipe->OldId()) != ids.end()) continue;
        }
        if (!PassesThemeFilter(*state, *recipe)) continue;
        if (type == RecipeDialogType::Menu && currentArea) {
            // A dish already on the current restaurant's menu is not offered for it again.
            if (MenuEntry(*currentArea->Restaurant, recipe->Id())) continue;
            recipe->SetSellPrice(*currentArea, *state);
        }
        listed.push_back(recipe);
        // This has to precede the sort and the rows: three of the orders use these columns as
        // keys, and each row prints the menu count.
        DeriveColumns(*state, *recipe);
    }
    listed = Sorted(std::move(listed), ShownOrder, type);

    if (type == RecipeDialogType::Restaurants) {
        std::string theme = ShownTheme == Themes::None ? "Total" : ToString(ShownTheme);
        // The number counts what passed the filter, not all recipes owned: 4 listed dishes with no
        // theme chosen read as 4 Total Recipes.
        SetText(dialog, "Header", std::to_string(listed.size()) + " " + theme + " Recipes");
    } else {
        SetText(dialog, "Header", header);
    }

    auto showPanel = [self, dialog](const std::shared_ptr<Recipe>& recipe) {
        // The page is read from the member at each call, so hovering over a row follows the tab
        // currently chosen.
        switch (self->recipeType) {
            case RecipeType::Sales:
                self->ShowRecipeSales(UiHelper::GetButton(dialog, "BtnSales"),
                                      UiHelper::GetChildObject(dialog, "AreaSales"), recipe, {}, false);
                break;
            case RecipeType::Stats:
                self->ShowRecipeStats(UiHelper::GetButton(dialog, "BtnStats"),
                                      UiHelper::GetChildObject(dialog, "AreaStats"), recipe, false);
                break;
            case RecipeType::Ingredients:
                self->ShowRecipeIngredients(UiHelper::GetButton(dialog, "BtnIngredients"),
                                            UiHelper::GetChildObject(dialog, "AreaIngredients"), recipe);
                break;
        }
    };

    const bool editable = type == RecipeDialogType::Restaurants;
    for (const std::shared_ptr<Recipe>& recipe : listed) {
        NodeRef row = RecipeWidgets::MakeRow("RecipeLine", rows);
        if (!row) continue;
        RecipeWidgets::SetImage(row, "Image", recipe->SpriteImage(), "Images/Food/Dishes/" + recipe->Image);
        std::string name = RichText::Escape(recipe->Name);
        if (!pickingADish) {
            // A dish on three menus starts with (3), followed by its name and its rating. The
            // lists for a battle or a fairy show the bare name.
            name = "(" + std::to_string(recipe->MenuCount) + ") " + name + ": " +
                   recipe->Rating(type != RecipeDialogType::Menu, nullptr).GuiText();
        }
        SetText(row, "Name", name);
        if (Ref<MouseOver> hover = row->Get<MouseOver>()) {
            // The hover handler holds the recipe weakly and does nothing once it is gone, for
            // instance after a deletion.
            std::weak_ptr<Recipe> rowRecipe = recipe;
            hover->OnEnterAction = [dialog, shown, showPanel, rowRecipe](Vec3) {
                std::shared_ptr<Recipe> entered = rowRecipe.lock();
                if (!entered) return;
                showPanel(entered);
                SetText(dialog, "Name", RichText::Escape(entered->Name));
                RecipeWidgets::SetImage(dialog, "Image", entered->SpriteImage(),
                                        "Images/Food/Dishes/" + entered->Image);
                *shown = entered;
            };
        }
        Ref<Button> choose =
            UiHelper::GetButton(row, "BtnSelect", [dialog, select, closeAfterSelect, recipe] {
                // The callback runs before the dialog closes, so a callback that opens this same
                // dialog again would see it closed when closeAfterSelect is set.
                if (select) select(recipe);
                if (closeAfterSelect) dialog->SetActive(false);
            });
        if (choose) {
            // Without a callback the button would have no effect, so it is hidden. In the
            // restaurants list the same button is labelled for deletion, and the caller's callback
            // carries that out.
            RecipeWidgets::SetActive(choose, static_cast<bool>(select));
            SetText(choose->GetNode(), "Text", editable ? "Delete" : "Select");
        }
        Ref<Button> editButton =
            UiHelper::GetButton(row, "BtnEdit", [self, recipe, header, type, select, closeAfterSelect] {
                // The snapshot is taken before the editor can touch the recipe.
                BeginEdit(*self, recipe);
                self->ShowNewRecipeDialog(
                    recipe,
                    [self, header, type, select, closeAfterSelect](bool finished,
                                                                   std::shared_ptr<Recipe> edited) {
                        if (finished) {
                            // A finished edit keeps the changes and pays for them with the
                            // research levels, as the hint on the button says. An unfinished one
                            // is rolled back, but only while the record still belongs to this
                            // recipe; after ForgetRecipeEdit it does not.
                            UiBase::RemoveResearchLevels(*edited);
                        } else if (CurrentEdit().recipe == edited) {
                            RollBack(CurrentEdit());
                        }
                        // This runs on both paths and after the rollback, which needs the record.
                        // Repricing and reopening follow, so that the list shows figures for the
                        // recipe as it now stands.
                        EndEdit();
                        if (App::State) RepriceOwnedRestaurants(*App::State);
                        self->ShowRecipes(edited, header, type, select, closeAfterSelect);
                    },
                    true);
            });
        if (editButton) {
            RecipeWidgets::SetActive(editButton, editable);
            SetMouseOver(editButton->GetNode(), "Edit",
                         "A recipe will lose all research levels if you edit it.");
        }
    }

    // The side panel is filled without waiting for the pointer; with no recipe at all it stays
    // hidden.
    if (*shown) showPanel(*shown);
}

// Offers the state's themes and hands the chosen type to the callback. With withAll set, an extra
// first row stands for no filter; callers that need a real theme leave it out.
void UiBase::ShowSelectThemeDialog(ThemeCallback result, bool withAll) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectTheme");
    if (!dialog || !state) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { dialog->SetActive(false); });
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaThemes");
    DestroyChildElements(rows);
    if (withAll) {
        auto all = std::make_shared<Theme>();
        // None is the value that PassesThemeFilter treats as matching everything, so this row
        // needs no special handling when chosen.
        all->Type = Themes::None;
        all->Name = "All";
        all->Description = "This will show all available recipes";
        AddTheme(all, rows, dialog, result);
    }
    for (const std::shared_ptr<Theme>& theme : state->Themes) {
        theme->Init();
        AddTheme(theme, rows, dialog, result);
    }
}

// Adds one theme row; if it has no select button, no listener is attached.
void UiBase::AddTheme(const std::shared_ptr<Theme>& theme, NodeRef container, NodeRef dialog,
                      ThemeCallback result) {
    NodeRef row;
    Ref<Button> select = RecipeWidgets::ThemeRow(*this, theme, container, row);
    if (!select) return;
    SetActive(select, true);
    Themes type = theme->Type;
    UiHelper::AddListener(select, [result, type, dialog, row] {
        if (result) result(type);
        if (dialog) dialog->SetActive(false);
        if (row) {
            // The row disappears from under the pointer when the dialog closes, so its hover text
            // is hidden explicitly.
            if (Ref<MouseOver> hover = row->Get<MouseOver>()) hover->Hide();
        }
    });
}

void UiBase::ShowOrderDialog(OrderCallback result) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogSelectOrder");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] { dialog->SetActive(false); });
    // The fairy page's area chooser shows this dialog under a title of its own.
    SetText(dialog, "Title", "Sort your recipes by");
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaOrderTypes");
    DestroyChildElements(rows);
    // This walks the enum by number, so the values from Name to PrepTime must be consecutive. An
    // order placed after PrepTime would not be offered, and a new one also needs a key in Sorted.
    for (int order = static_cast<int>(Orders::Name); order <= static_cast<int>(Orders::PrepTime); ++order)
        AddOrder(static_cast<Orders>(order), rows, dialog, result);
}

void UiBase::AddOrder(Orders order, NodeRef container, NodeRef dialog, OrderCallback result) {
    NodeRef row = RecipeWidgets::MakeRow("TextButtonLine", container);
    if (!row) return;
    SetText(row, "Text", Conv::SpaceBeforeUppercase(ToString(order)));
    UiHelper::GetButton(row, "BtnSelect", [result, order, dialog] {
        // The callback runs while the chooser is still open. In the recipe list it stores the
        // order and rebuilds the rows, and only then does the chooser close.
        if (result) result(order);
        if (dialog) dialog->SetActive(false);
    });
}
