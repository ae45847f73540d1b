// The Dizuvazi Rare beyond the map's last area: its page, the line-up of the player's team (the free dish
// and one dish of every theme, each cooked by a staff cook and served by two waiters) and the result of
// the sales contest, with the next level at once or every level up to the first loss.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Themes.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Cook.h"
#include "model/progression/CookDish.h"
#include "model/progression/UltimateChefBattle.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaMapTexts.h"

namespace Widgets = RecipeWidgets;

namespace {

// Leads the player from the contest's page through the line-up to the result, with UCBattle in the
// game state holding the team, the sales and the log between the dialogs. Opening the line-up from
// the page fills PlayerStaff, with the free dish at position 0 and the dish of theme n at position
// n. Choosing another recipe edits such an entry in place and redraws the dialog without refilling
// it. Starting calls CalculateResult, and the result dialog then reads the outcome from UCBattle.
// A further level needs Init before CalculateResult each time.
constexpr double kToastSeconds = 3.5;
// The line-up: 13 theme dishes, each with a staff cook and two waiters, and the free dish's two waiters.
constexpr size_t kCooksNeeded = 13;
// Two for each of the 13 theme dishes and two for the free dish: 2 * 14 = 28.
constexpr size_t kWaitersNeeded = 28;

// Shown as the tooltip of the player's total in the result dialog; the calculation itself is in
// UltimateChefBattle, so a change there needs this text changed too.
const char* const kSalesFormula =
    "Calculation for each dish:\n (Popupation / 5 million * Happiness / 100,000 * average Quality * (20 + "
    "average SpeedResearch) / 1000 * (50 + taste) / 100 * (50 + combi) / 100 * (100 + average ThemeResearch) "
    "/ "
    "2000 *Cook.TotalStats / 10 million * Waiter1.TotalStats / 1 million * Waiter2.TotalStats / 1 million) * "
    "(100 + Boost from Player)\nDishes of a wrong theme will receive 80% penalty.";

// What the tooltip of a dish tells: its themes, quality, speed research, combination and taste.
std::string DishText(const GameState& state, const std::shared_ptr<Recipe>& dish) {
    // An entry may have no recipe, as when the player knows none for its theme; its tooltip then
    // stays empty.
    if (!dish) return "";
    std::string text = "Theme: " + ToString(dish->Theme);
    if (state.Upgrades->HasSecondaryTheme) text += ", " + ToString(dish->ThemeSecondary);
    return text + "\nQuality: " + dish->TotalQuality().ToGuiText(false) + ", speed research " +
           dish->SpeedResearch->Level.GuiText() + "\nCombination " + dish->Combination().ToGuiText(false) +
           ", taste " + dish->Taste().ToGuiText(false);
}

// Adds up the entry's two waiters and gives the cook separately. A missing cook or waiter counts
// as 0, so a partly filled entry can still be shown.
std::string StaffStats(const GameState& state, const CookDish& entry) {
    CDouble waiters = 0;
    for (const std::shared_ptr<Waiter>& waiter : {entry.Waiter1, entry.Waiter2}) {
        if (waiter) waiters += waiter->TotalStats(state);
    }
    const CDouble cook = entry.Cook ? entry.Cook->TotalStats() : CDouble(0);
    return "Cook Stats: " + cook.GuiText() + "\nWaiter Stats: " + waiters.GuiText();
}

}  // namespace

// Level 0 bears the plain name; from level 1 on, a V and the level are added.
std::string AreaMap::UltimateChefName(const CDouble& level) {
    return level == CDouble(0) ? "Dizuvazi Rare" : "Dizuvazi Rare V" + level.GuiText();
}

// Turns the map into the contest's page by hiding the areas and the forward buttons, as nothing
// lies beyond it. The two back buttons stay and get handlers for leaving this page.
void AreaMap::ShowUCArea() {
    std::shared_ptr<GameState> state = App::State;
    mapArea = UiHelper::GetChildObject(Canvas, "MapArea");
    if (!state || !mapArea) return;
    Widgets::SetActive(mapArea, "Areas", false);
    Widgets::SetActive(mapArea, "BtnNext", false);
    Widgets::SetActive(mapArea, "BtnLast", false);
    Widgets::SetActive(mapArea, "BtnPrev", true);
    Widgets::SetActive(mapArea, "BtnFirst", true);
    Widgets::SetActive(mapArea, "AreaUC", true);
    UCShown = true;
    Ref<AreaMap> self(this);
    UiHelper::GetButton(mapArea, "BtnPrev", [self] {
        if (!self) return;
        // The flag is cleared before ShowArea, so that the redraw already runs with the contest's
        // page marked as left.
        self->UCShown = false;
        self->ShowArea();
    });
    UiHelper::GetButton(mapArea, "BtnFirst", [self] {
        if (!self) return;
        self->UCShown = false;
        // Moving to the first area has to come before the redraw; BtnPrev leaves the current area
        // as it is.
        if (App::State) App::State->Areas->FirstArea();
        self->ShowArea();
    });

    const CDouble level = state->UltimateChefDifficulty;
    Widgets::SetText(mapArea, "TextName", "World");
    NodeRef page = UiHelper::GetChildObject(mapArea, "AreaUC");
    Widgets::SetText(page, "TextOwner", UltimateChefName(level));
    // The fame shown is 100 * 5^level: 100 at level 0, 500 at level 1 and 12500 at level 3.
    Widgets::SetText(page, "TextFame", (CDouble(std::pow(5.0, level.Double())) * CDouble(100)).GuiText());
    UiHelper::GetButton(page, "BtnChallenge", [self] {
        if (self) self->ShowPrepareUCDialog(true);
    });
}

// With initial set, it starts a new battle and lines up the best dishes and staff. Without it, the
// same entries are drawn again, so that dishes already exchanged are kept.
void AreaMap::ShowPrepareUCDialog(bool initial) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogUltimateChef");
    if (!state || !dialog) return;
    UltimateChefBattle& battle = *state->UCBattle;
    // Init has to run before the entries are added below: they are only ever appended, and their
    // positions count from an empty PlayerStaff.
    if (initial) battle.Init(*state, true);
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });

    // The lists are collected anew at each call, so staff hired or dismissed since the last one is
    // taken into account.
    AvailableCooks.clear();
    AvailableWaiters.clear();
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        const Staff& staff = *area->Restaurant->Staff;
        for (const std::shared_ptr<Cook>& cook : staff.Cooks) {
            // The player is left out because he cooks the free dish and would otherwise stand in
            // the line-up twice.
            if (cook && !cook->IsPlayer) AvailableCooks.push_back(cook);
        }
        for (const std::shared_ptr<Waiter>& waiter : staff.Waiters) {
            if (waiter) AvailableWaiters.push_back(waiter);
        }
    }
    // This guarantees the fixed positions used below: cooks 0 to 12 and waiters 0 to 27. The
    // dialog was already switched on, so it is closed again before the toast.
    if (AvailableCooks.size() < kCooksNeeded || AvailableWaiters.size() < kWaitersNeeded) {
        dialog->SetActive(false);
        ShowToast("Your team needs at least " + std::to_string(kCooksNeeded) + " cooks and " +
                      std::to_string(kWaitersNeeded) + " waiters from your restaurants. You have " +
                      std::to_string(AvailableCooks.size()) + " cooks and " +
                      std::to_string(AvailableWaiters.size()) + " waiters.",
                  nullptr, kToastSeconds);
        return;
    }
    // The strongest come first, as the line-up is dealt from the front. The stable sort keeps
    // people with equal stats in the order of their areas and staff lists.
    std::stable_sort(AvailableCooks.begin(), AvailableCooks.end(), [](const auto& a, const auto& b) {
        return a->TotalStats().Double() > b->TotalStats().Double();
    });
    std::stable_sort(AvailableWaiters.begin(), AvailableWaiters.end(), [](const auto& a, const auto& b) {
        return a->TotalBaseStats().Double() > b->TotalBaseStats().Double();
    });

    // A redraw shows the line-up as it stands; without one there is nothing to redraw.
    if (!initial && battle.PlayerStaff.empty()) {
        dialog->SetActive(false);
        return;
    }
    std::shared_ptr<CookDish> free;
    if (initial) {
        free = std::make_shared<CookDish>();
        free->Dish = state->GetBestRecipe(Themes::None);
        free->Cook = state->Player;
        // The two best waiters serve the free dish; the theme dishes start with the third.
        free->Waiter1 = AvailableWaiters[0];
        free->Waiter2 = AvailableWaiters[1];
        free->Theme = Themes::None;
    } else {
        // The free dish was added first, so it is at the front of the team.
        free = battle.PlayerStaff.front();
    }
    NodeRef main = UiHelper::GetChildObject(dialog, "MainDish");
    const std::string dishName = free->Dish ? RichText::Escape(free->Dish->Name) : "";
    Widgets::SetText(main, "Dish", dishName);
    Widgets::SetText(main, "Cook", RichText::Escape(state->Player->Name()));
    // No recipe at all leaves the free dish empty: no picture to show.
    Widgets::SetActive(main, "Image", free->Dish != nullptr);
    // The picture is only asked for when there is a dish, since both arguments read from it.
    if (free->Dish)
        Widgets::SetImage(main, "Image", free->Dish->SpriteImage(),
                          "Images/Food/Dishes/" + free->Dish->Image);
    SetMouseOver(UiHelper::GetChildObject(main, "Image"), "Theme",
                 "No theme required. Just use your best dish here.", -150, 0);
    SetMouseOver(UiHelper::GetChildObject(main, "Cook"), RichText::Escape(state->Player->Name()),
                 StaffStats(*state, *free), -100, 0);
    SetMouseOver(UiHelper::GetChildObject(main, "Dish"), dishName, DishText(*state, free->Dish), -100, 0);
    SetMouseOver(main, "Free Dish",
                 "Your player cooks the free dish to boost the stats and sales of all other cooks. It also "
                 "receives the taste and combi bonus.",
                 -100, 0);
    Ref<AreaMap> self(this);
    // The handler shares the entry with PlayerStaff, so a new dish set here is in the team without
    // being stored again.
    UiHelper::GetButton(main, "BtnChange", [self, free, dialog] {
        if (!self) return;
        // The recipe list lies below this dialog in the scene: the line-up steps aside while it is open
        // and comes back drawn anew.
        if (dialog) dialog->SetActive(false);
        self->ShowRecipes(
            free->Dish, "Select Dish", RecipeDialogType::Battle,
            [self, free](std::shared_ptr<Recipe> recipe) {
                ShownTheme = Themes::None;
                // Closing the list without a choice keeps the old dish; the dialog is drawn again
                // in both cases, which also brings it back on screen.
                if (recipe) free->Dish = recipe;
                if (self) self->ShowPrepareUCDialog(false);
            },
            true);
    });
    // This must come before the loop: SetUCElement appends the theme dishes, and on a redraw it
    // looks for them one position further on.
    if (initial) battle.PlayerStaff.push_back(free);

    for (int32_t index = 0; index < static_cast<int32_t>(kCooksNeeded); ++index)
        SetUCElement(dialog, index, initial);

    UiHelper::GetButton(dialog, "BtnStart", [self, dialog] {
        std::shared_ptr<GameState> game = App::State;
        if (!self || !game) return;
        // The result is calculated before the result dialog opens, because that dialog only reads
        // it.
        game->UCBattle->CalculateResult(*game);
        if (dialog) dialog->SetActive(false);
        self->ShowUCBattleDialog(*game, "");
    });
}

// Fills the row for one theme. The index counts from 0 but rows and themes from 1, so index 0
// means "DishElement (1)" and the theme with the value 1. On the initial call it creates the team
// entry, on a redraw it finds it again.
void AreaMap::SetUCElement(NodeRef go, int32_t index, bool initial) {
    std::shared_ptr<GameState> state = App::State;
    NodeRef element = UiHelper::GetChildObject(go, "DishElement (" + std::to_string(index + 1) + ")");
    const size_t at = static_cast<size_t>(index);
    // Only the cooks are checked against the index here; the waiters rely on the check in
    // ShowPrepareUCDialog.
    if (!state || !element || at >= AvailableCooks.size()) return;
    UltimateChefBattle& battle = *state->UCBattle;
    const Themes theme = static_cast<Themes>(index + 1);

    std::shared_ptr<CookDish> entry;
    if (initial) {
        entry = std::make_shared<CookDish>();
        entry->Dish = state->GetBestRecipe(theme);
        entry->Theme = theme;
        entry->Cook = AvailableCooks[at];
        // First waiters come from positions 2 to 14 and second ones from 15 to 27, so nobody
        // serves twice. Index 0 gets 2 and 15, index 12 gets 14 and 27: each strong first waiter
        // is paired with a weaker second one.
        entry->Waiter1 = AvailableWaiters[at + 2];
        entry->Waiter2 = AvailableWaiters[at + 15];
        battle.PlayerStaff.push_back(entry);
    } else if (at + 1 < battle.PlayerStaff.size()) {
        // One further than the index, because the free dish holds position 0.
        entry = battle.PlayerStaff[at + 1];
    } else {
        return;
    }

    const std::string cookName = entry->Cook ? RichText::Escape(entry->Cook->Name()) : "";
    const std::string dishName = entry->Dish ? RichText::Escape(entry->Dish->Name) : "";
    Widgets::SetText(element, "Cook", cookName);
    SetMouseOver(UiHelper::GetChildObject(element, "Cook"), cookName, StaffStats(*state, *entry), 50, 0);
    Widgets::SetText(element, "Dish", dishName);
    SetMouseOver(UiHelper::GetChildObject(element, "Dish"), dishName, DishText(*state, entry->Dish), 100, 0);
    // A temporary Theme only supplies the picture: the row shows the theme that is asked for,
    // whatever dish is chosen.
    Theme picture;
    picture.Type = theme;
    Widgets::SetImage(element, "Image", picture.SpriteImage(), "theme " + ToString(theme));
    SetMouseOver(
        UiHelper::GetChildObject(element, "Image"), "Theme",
        "The theme of the dish has to be " + ToString(theme) + " or it will receive a sales penalty of 80%",
        100, 0);

    Ref<AreaMap> self(this);
    UiHelper::GetButton(element, "BtnChange", [self, entry, theme, go] {
        if (!self) return;
        // The theme is set before the recipe list opens, and the line-up is hidden so that it does
        // not cover the list.
        ShownTheme = theme;
        if (go) go->SetActive(false);
        self->ShowRecipes(
            entry->Dish, "Select Dish", RecipeDialogType::Battle,
            [self, entry, go](std::shared_ptr<Recipe> recipe) {
                if (!recipe) {
                    // Nothing chosen: the line-up comes back as it was.
                    if (go) go->SetActive(true);
                    return;
                }
                // The entry belongs to the team, so changing its dish is enough; the redraw then
                // updates the texts and tooltips.
                entry->Dish = recipe;
                if (self) self->ShowPrepareUCDialog(false);
            },
            true);
    });
}

// Shows the contest last calculated. A rewardText that is not empty replaces the usual win or loss
// text, which BtnMax uses for its summary. The state passed in serves the drawing only: the button
// handlers fetch App::State again when clicked.
void AreaMap::ShowUCBattleDialog(GameState& state, const std::string& rewardText) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogUltimateChefBattle");
    if (!dialog) return;
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    const UltimateChefBattle& battle = *state.UCBattle;
    Widgets::SetText(UiHelper::GetChildObject(dialog, "TeamPlayer"), "Text",
                     "Team " + RichText::Escape(state.Player->Name()));
    Widgets::SetText(dialog, "TotalSoldValue", battle.PlayerSales.GuiText());
    SetMouseOver(UiHelper::GetChildObject(dialog, "TotalSoldValue"), "Total dishes sold", kSalesFormula, 100,
                 0);
    Widgets::SetText(dialog, "TotalSoldUCValue", battle.CPUSales.GuiText());

    // The contest has raised the level after a win: the chef beaten was the one below it.
    const bool won = battle.PlayerSales.Double() > battle.CPUSales.Double();
    const CDouble shown = won ? state.UltimateChefDifficulty - CDouble(1) : state.UltimateChefDifficulty;
    std::string result = won ? "You Won!\n\nYou received 1 cooking medal and all dishes you used gained 0.1 "
                               "extra taste and 1 extra combination!"
                             : "You Lost!";
    if (!rewardText.empty()) result = rewardText;
    Widgets::SetText(dialog, "ResultText", result);
    // The next level is only offered after a win.
    Widgets::SetActive(dialog, "BtnNext", won);
    Widgets::SetText(UiHelper::GetChildObject(dialog, "UltimateChef"), "Text", UltimateChefName(shown));
    AreaMapTexts::ShowScrolledText(UiHelper::GetChildObject(dialog, "Content"), battle.BattleLog);

    Ref<AreaMap> self(this);
    UiHelper::GetButton(dialog, "BtnNext", [self] {
        std::shared_ptr<GameState> game = App::State;
        if (!self || !game) return;
        // The rematch calls Init with false and adds no entries, so the same team plays on. The
        // dialog then redraws itself with the new result.
        game->UCBattle->Init(*game, false);
        game->UCBattle->CalculateResult(*game);
        self->ShowUCBattleDialog(*game, "");
    });
    UiHelper::GetButton(dialog, "BtnMax", [self] {
        std::shared_ptr<GameState> game = App::State;
        if (!self || !game) return;
        // Each win raises the chef's level, whose sales grow fivefold a level: the first loss comes.
        int64_t count = 0;
        for (;;) {
            game->UCBattle->Init(*game, false);
            // CalculateResult returns true for a win. The lost contest ends the loop uncounted but
            // stays in UCBattle, so the dialog shows its sales, its log and the chef who won, and
            // hides BtnNext.
            if (!game->UCBattle->CalculateResult(*game)) break;
            ++count;
        }
        // The summary follows from the number of wins: 12 wins make 12 medals, 12 / 10 = 1.2 extra
        // taste and 12 extra combination. A loss at the first try reports 0 wins.
        const CDouble wins = CDouble(static_cast<double>(count));
        self->ShowUCBattleDialog(*game, "You won " + std::to_string(count) + " times!\nYou received " +
                                            wins.GuiText() +
                                            " cooking medals and all dishes you used gained " +
                                            (wins / CDouble(10)).ToGuiText(false) + " extra taste and " +
                                            std::to_string(count) + " extra combination!");
    });
}
