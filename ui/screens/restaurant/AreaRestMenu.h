#pragma once

#include <memory>
#include <vector>

#include "core/CDouble.h"
#include "ui/framework/CSliderElement.h"
#include "ui/framework/TabScreen.h"

class Area;
class Recipe;
class Restaurant;
struct Lookup;

// The hub's menu tab: the dishes on the menu of the current area's restaurant with their selling
// progress, price and selling figures; a dish is added from the player's recipes, the menu filled
// automatically, a dish looked at or taken off. Show asks for its rebuild (see TabScreen); the rows are
// redrawn every 0.05 s. The controls act on the area of the last rebuild.
class AreaRestMenu : public TabScreen<AreaRestMenu> {
public:
    // Seconds gathered toward the next redraw of the rows.
    static inline CDouble TimeProgressed = 0;

    // The restaurant of the current area at the last rebuild, and that area.
    std::shared_ptr<::Restaurant> Restaurant;
    std::shared_ptr<::Area> ShownArea;
    // One progress row per menu entry (the restaurant's own copy of the recipe), in menu order.
    std::vector<CSliderElement<Recipe>> SliderElements;

    // The frame step: the base's step, the rebuild when asked for, and the rows every 0.05 s.
    void StepScreen(double dt);
    void Build() { ShowMenu(); }
    // Rebuilds the whole tab from the model.
    void ShowMenu();
    // Redraws the live values of every row: progress, percent, selling figures and price.
    void UpdateRecipes();

    // "BtnAdd": refused with a toast while the menu is full; otherwise prices the player's recipes for
    // this restaurant and opens the recipe list on them, which hands its choice to AddChosen.
    void Add();
    // The choice of Add, or none when the player left the list: adds the dish, then recomputes the
    // restaurant, rebuilds the tab and asks the main screen to rebuild, whether or not a dish was given.
    void AddChosen(const std::shared_ptr<Recipe>& recipe);
    // "BtnAuto": the game chooses the menu for this area.
    void Auto();
    // A row's "BtnRemove": takes the dish off the menu and recomputes the restaurant.
    void Remove(const std::shared_ptr<Recipe>& entry);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // A row's "BtnEdit" (labelled "Info"): the information dialog on the menu entry's own figures in
    // this area; its accept button rebuilds the tab.
    void Info(const std::shared_ptr<Recipe>& entry);
};
