// The ingredient picker: the owned ingredients by category, with the values and pairings of the one
// under the pointer; in the editor each row adds one portion to the recipe.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Scrollbar.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiBase.h"

using RecipeWidgets::SetText;

namespace {

// Ties a tab button's object name in the dialog to the category its click opens.
// ShowAddIngredientDialog walks the table both to wire the buttons and to highlight the one for
// the category on show, so a new tab needs an entry here and a child object of that name.
struct CategoryButton {
    const char* name;
    IngredientCat category;
};
const CategoryButton kCategories[] = {
    {"BtnFruits", IngredientCat::Fruit}, {"BtnVeggies", IngredientCat::Veggy},
    {"BtnMeat", IngredientCat::Meat},    {"BtnSpices", IngredientCat::Spice},
    {"BtnOther", IngredientCat::Other},
};

// The first string does double duty: it is the name of the child object that gets the tooltip and
// also the tooltip's header. Changing it for display alone would make the lookup ask for another
// object.
const std::pair<const char*, const char*> kLabelTips[] = {
    {"Weight",
     "The weight of one portion. All stats on this page are calculated depending on this weight. If you add "
     "more portions of this ingredient, it will also increase all values."},
    {"Salty",
     "How salty this ingredient is. Some salt can generally enchance the taste of most dishes, but if it is "
     "too salty, it can destroy the taste."},
    {"Sweet",
     "How sweet this ingredient is. Most people like sweet stuff, but it doesn't fit that good togehter with "
     "meat, and it often has negative health effects."},
    {"Spicy",
     "How spicy this ingredient is. Some people like it spicy and see it as a challenge to eat spicy stuff. "
     "Other people don't like it, or could experience stomace issues if it is too spicy."},
    {"Sour",
     "How sour this ingredient is. Some people like it sour, others not, and it generally fits together with "
     "sweet ingredients."},
    {"Bitter",
     "The generall bitterness of the ingredient. Most people don't like it bitter, so it is good to keep it "
     "low in general."},
    {"Taste",
     "The individual taste of this ingredient. If you have too many different ingredients with a strong "
     "individual taste, it can ruin a dish. But if none of them has a strong individual taste, it would be "
     "come a tasteless dish. A taste above 20 is considered a strong individual taste."},
};

// A copy of an owned ingredient for the picker: read from its record (type and count, the rest from the
// catalogue) at the upgrades' best quality and freshness, with the owned one's pairing partners. The
// owned ingredient itself never leaves the stock.
std::shared_ptr<Ingredient> PickerCopy(Ingredient& owned, const GameState& state) {
    auto copy = std::make_shared<Ingredient>(owned.Serialize());
    copy->Quality = state.Upgrades->MaxIngredientQuality;
    copy->Fresh = state.Upgrades->MaxIngredientFreshness;
    copy->Combinations = owned.Combinations;
    return copy;
}

// Counts entries in the recipe's list, not portions: an ingredient with a Count of 5 is still one.
// The row handler compares this with the upgrades' ingredient limit.
CDouble DifferentIngredients(const Recipe& recipe) {
    return CDouble(static_cast<int64_t>(recipe.Ingredients->size()));
}

// The info panel for the ingredient under the pointer: its values per portion and which owned
// ingredients it pairs well or badly with, strongest boost first.
void FillInfo(UiBase& screen, const NodeRef& dialog, Ingredient& copy) {
    // Read at the moment of hovering, so the pairings follow the stock as it is then and not as it
    // was when the rows were built.
    std::shared_ptr<GameState> state = App::State;
    if (!state) return;
    SetText(dialog, "Name", copy.Name);
    RecipeWidgets::SetImage(dialog, "Image", copy.SpriteImage(), copy.ImagePath());
    SetText(dialog, "PriceValue", copy.BuyCost().ToDollarText(false));
    SetText(dialog, "WeightValue", copy.WeightText());
    SetText(dialog, "SaltyValue", copy.Salty().ToGuiText(false));
    SetText(dialog, "SweetValue", copy.Sweet().ToGuiText(false));
    SetText(dialog, "SpicyValue", copy.Spicy().ToGuiText(false));
    SetText(dialog, "SourValue", copy.Sour().ToGuiText(false));
    SetText(dialog, "BitterValue", copy.Bitter().ToGuiText(false));
    SetText(dialog, "TasteValue", copy.Taste().ToGuiText(false));

    std::vector<Combination> pairings;
    for (const Combination& entry : *copy.Combinations) {
        // The search goes through the whole stock, not just the category on show, so a fruit can
        // list a pairing with a spice. Partners are matched by type, and those the player does not
        // own are left out.
        bool owned = std::any_of(state->Ingredients.begin(), state->Ingredients.end(),
                                 [&entry](const auto& ingredient) { return ingredient->Type == entry.Type; });
        if (owned) pairings.push_back(entry);
    }
    // Highest value first, so the most negative one ends up at the back, where the short penalty
    // line picks it up. Equal values keep their order from Combinations.
    std::stable_sort(pairings.begin(), pairings.end(),
                     [](const Combination& a, const Combination& b) { return a.Value > b.Value; });
    std::string boosts;
    std::string penalties;
    for (const Combination& entry : pairings) {
        // Each item ends with a comma and a space, and the last pair is cut off after the loop.
        // Only values above zero count as boosts: with 3, 0 and -2, the first goes to the boosts
        // and the other two to the penalties.
        std::string item = ToString(entry.Type) + ": " + entry.Value.ToString() + ", ";
        (entry.Value > CDouble(0) ? boosts : penalties) += item;
    }
    // Cuts the trailing separator. The check matters because size() is unsigned: on an empty
    // string, size() - 2 would wrap to a huge length and resize would throw.
    if (!boosts.empty()) boosts.resize(boosts.size() - 2);
    SetText(dialog, "CombiPValue", boosts.empty() ? "none" : boosts);
    if (penalties.empty()) {
        SetText(dialog, "CombiMValue", "none");
    } else {
        // Some penalty was collected if this branch runs, so pairings has at least one entry and
        // back() below is valid.
        penalties.resize(penalties.size() - 2);
        // Only the strongest clash fits the line; the tooltips list them all.
        const Combination& worst = pairings.back();
        SetText(dialog, "CombiMValue", ToString(worst.Type) + " " + worst.Value.GuiText() + "...");
    }
    // Captures by reference because it is only called before FillInfo returns; the text passed to
    // it is complete by then.
    auto tip = [&](const char* object, const char* header, const std::string& text) {
        screen.SetMouseOver(UiHelper::GetChildObject(dialog, object), header, text, 100, -200);
    };
    tip("CombiMValue", "Combination Penalties", penalties.empty() ? "none" : penalties);
    tip("CombiP", "Combination Boosts", boosts);
    tip("CombiM", "Combination Penalties", penalties);
    tip("CombiPValue", "Combination Boosts", boosts);
    screen.SetMouseOver(UiHelper::GetChildObject(dialog, "Price"), "Price",
                        "How expensive it is to buy " + copy.WeightText() + " of " + copy.Name +
                            " at average with an average quality. This can be higher or lower depending on "
                            "quality and location.");
}

}  // namespace

// Opens the picker on one category, or refills it when a tab calls this again with the same recipe
// and callback. Each press of Add hands one fresh portion to result; changing the recipe is left
// to that callback. Without a dialog or a running game nothing happens.
void UiBase::ShowAddIngredientDialog(IngredientCat category, std::shared_ptr<Recipe> recipe,
                                     IngredientCallback result) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogAddIngredients");
    if (!dialog || !state) return;
    dialog->SetActive(true);
    SetMouseOver(UiHelper::GetChildObject(dialog, "Header"), "Ingredients",
                 "All the ingredients you currently can use. You can unlock more ingredients by winning "
                 "cooking duels or exploring.",
                 170, 100);

    // The handlers below outlive this call, so they hold the screen through this Ref instead of a
    // bare this.
    Ref<UiBase> self(this);
    for (const CategoryButton& entry : kCategories) {
        IngredientCat shown = entry.category;
        Ref<Button> button = UiHelper::GetButton(dialog, entry.name, [self, shown, recipe, result] {
            self->ShowAddIngredientDialog(shown, recipe, result);
        });
        RecipeWidgets::SetTabLook(button, shown == category);
    }
    // Back only hides the dialog. Portions were handed over one by one as they were clicked, so
    // there is nothing left to confirm or undo here.
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });

    // A separate list of pointers, so sorting it by name leaves the order of the stock alone.
    std::vector<std::shared_ptr<Ingredient>> owned = state->GetIngredients(category);
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& a, const auto& b) { return RecipeWidgets::NameLess(a->Name, b->Name); });

    // The rows of the previous category have to go first, since each tab click runs this method
    // again and would otherwise append to them.
    NodeRef rows = UiHelper::GetChildObject(dialog, "AreaIngredients");
    DestroyChildElements(rows);
    // Set back on each refill, so a new category does not open at the scroll position of the last
    // one.
    if (NodeRef bar = UiHelper::GetChildObject(dialog, "Scrollbar")) {
        if (Ref<Scrollbar> scrollbar = bar->Get<Scrollbar>()) scrollbar->SetValue(1);
    }
    for (const auto& [object, text] : kLabelTips)
        SetMouseOver(UiHelper::GetChildObject(dialog, object), object, text);

    for (const std::shared_ptr<Ingredient>& ingredient : owned) {
        // This copy serves the row's display and the hover panel only. The Add handler makes its
        // own at each click, so portions never share an object and they follow upgrades gained in
        // the meantime.
        std::shared_ptr<Ingredient> copy = PickerCopy(*ingredient, *state);
        NodeRef row = RecipeWidgets::MakeRow("RecipeLine", rows);
        if (!row) continue;
        RecipeWidgets::SetImage(row, "Image", copy->SpriteImage(), copy->ImagePath());
        SetText(row, "Name", copy->Name);
        // Holds the owned ingredient rather than the display copy, and fetches the game state
        // again when clicked, because both the upgrades and the running game may have changed
        // since the row was built.
        Ref<Button> add = UiHelper::GetButton(row, "BtnSelect", [self, dialog, ingredient, recipe, result] {
            std::shared_ptr<GameState> game = App::State;
            if (!game || !recipe) return;
            CDouble most = game->Upgrades->MaxIngredients;
            if (most < DifferentIngredients(*recipe)) {
                self->ShowToast("You can't add more different ingredients!", nullptr, 3.5);
                return;
            }
            std::shared_ptr<Ingredient> portion = PickerCopy(*ingredient, *game);
            // The copy carries the stock's count from the record; a click adds just one portion.
            portion->Count = 1;
            // Must run before the size check below: the editor's callback puts the portion into
            // the recipe, and the check has to see the list after that.
            if (result) result(portion);
            // The editor's own toast, if it showed one, gives way to this one.
            self->ShowToast(portion->Name + " added!", nullptr, 3.5);
            if (most <= DifferentIngredients(*recipe) && dialog) dialog->SetActive(false);
        });
        // Without a callback the button is switched off, which leaves the picker as a plain list
        // with its hover panel.
        if (add) {
            SetText(add->GetNode(), "Text", "Add");
            RecipeWidgets::SetActive(add, static_cast<bool>(result));
        }
        // The handler owns the display copy through its shared pointer, so the values are still
        // there when the pointer enters the row long after this loop has ended.
        if (Ref<MouseOver> hover = row->Get<MouseOver>()) {
            hover->OnEnterAction = [self, dialog, copy](Vec3) { FillInfo(*self, dialog, *copy); };
        }
    }
}
