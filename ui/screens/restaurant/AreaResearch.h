#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "ui/framework/CSliderElement.h"
#include "ui/framework/TabScreen.h"

class Button;
class Image;
class InputField;
class MouseOver;
class Recipe;
class RecipeResearch;
class Research;
class Slider;
class Text;
class Theme;
struct Lookup;

// The sub-tabs of the research screen.
enum class ResearchType : int { Recipes = 0, Themes = 1, Combinations = 2 };

// One research line of a slot row: the quality line or the speed line.
struct RecipeResearchRow {
    // The research shown; none for an empty slot.
    std::shared_ptr<::Research> Research;
    Ref<Slider> SliderProgress;
    Ref<Text> TextProgress;
    // The line's label; it carries the line's tooltip.
    Ref<Text> TextName;
    Ref<Text> TextLevel;
    Ref<Button> BtnStart;
    Ref<Text> TextButton;
    // The target level.
    Ref<InputField> NextAt;
    Ref<::MouseOver> MouseOver;
    bool isQuality = true;
};

// One slot row of the Recipes sub-tab. The screen owns the record, the scene the widgets, the model the
// recipe.
struct RecipeUiElement {
    NodeRef GoRecipe;
    // The recipe of the slot; none for an empty slot.
    std::shared_ptr<::Recipe> Recipe;
    Ref<::Image> Image;
    Ref<Text> TextRecipeName;
    // How many owned restaurants serve the recipe.
    Ref<Text> Count;
    Ref<Button> BtnDelete;
    Ref<Button> BtnExchange;
    Ref<Button> BtnInfo;
    // Index 0 the quality line, index 1 the speed line.
    std::vector<RecipeResearchRow> ResearchElements;
};

// One theme row of the Themes sub-tab.
struct ThemeUiElement {
    std::shared_ptr<::Theme> Theme;
    // The progress widgets; Custom is the theme's research.
    CSliderElement<::Research> UiElement;
    Ref<Button> BtnStart;
    // The Start/Stop label; its colour tells the refresh which look the row has.
    Ref<Text> BtnText;
    Ref<InputField> NextAt;
};

// The research screen, the main screen's Research tab: the 20 recipe research slots with their quality
// and speed research (paged 5 or 10 at a time), the research of the dish themes, the target levels, and
// the slots saved and loaded as named lists (AreaResearchLists.cpp). Show asks for its rebuild (see
// TabScreen); the rows are redrawn every 0.05 s. The model reaches Init through ScreenHooks.
class AreaResearch : public TabScreen<AreaResearch, BaseStep::Skipped> {
public:
    // The slots a research list holds.
    static constexpr size_t SlotCount = 20;
    // The most research lists the player may save.
    static constexpr size_t MaxSavedLists = 13;

    // Set by Init: the next build of the recipe research rows destroys and recreates them, bound to the
    // current Recipe and Research objects. Cleared by that build.
    static inline bool init = false;
    // Seconds gathered toward the next redraw of the rows.
    static inline CDouble TimeProgressed = 0;

    // Asks for the rebuild of the research rows; draws nothing and touches no model object.
    static void Init() { init = true; }

    // The header's figures: money per minute of every running research, money spent on research in this
    // run, running and allowed researches. None until the screen is first built.
    Ref<Text> TextCostMin;
    Ref<Text> TextSpendings;
    Ref<Text> TextActiveResearches;
    // The looks of an idle and of a running Start button, loaded at the first rebuild.
    SpritePtr BtnBg;
    SpritePtr BtnBgSelected;
    // The page of the Recipes sub-tab and the sub-tab shown; a scene reload starts again on page 0 of the
    // Recipes sub-tab.
    int32_t Page = 0;
    ResearchType CurrentResearch = ResearchType::Recipes;
    // The slot rows of the current page and the theme rows.
    std::vector<RecipeUiElement> RecipeElements;
    std::vector<ThemeUiElement> ThemeElements;

    // The frame step (without the base's): the rebuild when asked for, and the figures and rows every
    // 0.05 s.
    void StepScreen(double dt);
    void Build() { ShowArea(); }
    // Builds the header and the current sub-tab.
    void ShowArea();
    // Redraws the rows of the current sub-tab.
    void UpdateElements();
    // "BtnStopAll": every recipe research and every theme research stops, in slots or not.
    void StopAll();
    // "BtnAll": the dialog that sets the target level of a whole group of researches at once.
    void ShowNextAtAllDialog();

    // --- the Recipes sub-tab ---
    using UiBase::ShowRecipes;
    // Builds the Recipes sub-tab: the page buttons, and the slot rows when Init asked for them (or none
    // are there, or they no longer show what their slots hold).
    void ShowRecipes();
    // Fills `row` from the research line object `area` ("First" or "Second") of a slot row.
    void SetupResearch(const NodeRef& area, RecipeResearchRow& row, bool isQuality);
    // Binds a slot row to `rec`, or to no recipe.
    void UpdateRecipeData(const std::shared_ptr<::Recipe>& rec, RecipeUiElement& element);
    // Binds one research line to `research` of `recipe` (type 0 quality, 1 speed).
    void UpdateResearch(const std::shared_ptr<::Recipe>& recipe, const std::shared_ptr<::Research>& research,
                        RecipeResearchRow& row, int32_t type);
    // A line's "BtnStart": stops its research, or starts it within the limit of researches at once.
    void ToggleResearch(const std::shared_ptr<::Research>& research, const Ref<Button>& button,
                        const Ref<Text>& label);
    // A row's "BtnExchange": the recipe list of the recipes in no slot; the choice goes into `slot`.
    void ExchangeRecipe(size_t slot, const std::shared_ptr<::Recipe>& current);
    // A row's "BtnDelete", without a question: every slot holding `recipe` is emptied, and its research
    // stops. The recipe itself stays.
    void DeleteFromSlots(const std::shared_ptr<::Recipe>& recipe);
    // A row's "BtnInfo": the recipe information dialog.
    void ShowInfo(const std::shared_ptr<::Recipe>& recipe);
    // "AreaCombis", an empty area.
    void ShowCombinations();

    // --- the Themes sub-tab (AreaResearchThemes.cpp) ---
    // Builds the theme rows at the first showing and rebinds them to the current themes at every later one.
    void ShowThemes();
    // A theme row's "BtnStart": stops `research`, or starts it within the limit of researches at once.
    void SetThemeActive(const std::shared_ptr<::Research>& research);

    // --- saved research lists (AreaResearchLists.cpp) ---
    // "BtnSaveList": the dialog that saves the 20 slots under a name (at most 13 lists).
    void ShowDialogSaveList();
    // "BtnLoadList": the saved lists, each loaded into the slots or deleted.
    void ShowDialogLoadList();
    // Copies `list` into the slots.
    void LoadList(const std::shared_ptr<RecipeResearch>& list);
    // Asks to delete `list` and deletes it on "OK"; the slots stay as they are.
    void DeleteList(const std::shared_ptr<RecipeResearch>& list);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // Whether one more research may start now; otherwise says so with a toast.
    bool MayStartResearch();
    // The Start button's look: running (the dark plank, "Stop" in yellow) or idle (the plank, "Start" in
    // white).
    void ShowStartLook(const Ref<Button>& button, const Ref<Text>& label, bool running);
    // The refresh of the slot rows and of the theme rows (AreaResearchThemes.cpp).
    void UpdateRecipeRows();
    void UpdateThemeRows();
    // The new slot rows of the current page (ShowRecipes).
    void MakeRecipeRows(const NodeRef& content, size_t first, size_t count);
    // Whether every slot row still shows the recipe its slot names.
    bool RowsShowTheirSlots(size_t first) const;
    // The "Next at" text of a target: its whole number.
    static std::string TargetText(const CDouble& target);
};
