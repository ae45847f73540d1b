#pragma once

#include <memory>
#include <vector>

#include "core/CDouble.h"
#include "engine/Ref.h"
#include "ui/framework/TabScreen.h"

class Area;
class Restaurant;
class Text;
struct Lookup;

// One row of the restaurant list: the row's restaurant and its balance text.
struct RestaurantUiElement {
    std::shared_ptr<::Restaurant> Restaurant;
    Ref<Text> Balance;
};

// The restaurant list of the Restaurant tab: one row per owned area with its balance, the total, the
// switch between the running balance and the balance per minute, Enter for each restaurant's hub and Auto
// Recipes for every menu. Before the first area is owned a locked panel stands in its place. Show asks
// for its rebuild (see TabScreen); the balances are redrawn every 0.05 s while the list is shown.
class AreaRestaurants : public TabScreen<AreaRestaurants> {
public:
    // The player entered a restaurant from the list: the Restaurant tab shows that restaurant's hub
    // while its area is still owned. Cleared by the hub's Back.
    static inline bool IsRestaurantShown = false;
    // Seconds gathered toward the next redraw of the balances.
    static inline CDouble TimeProgressed = 0;

    // The list shows the balance per minute (true) or the running balance (false). A field of the
    // screen, so a reload of the main scene brings back the per-minute view.
    bool ShowBalanceMin = true;
    // "TextTotalBalanceValue"; empty until the list has been built unlocked once.
    Ref<Text> TotalBalance;
    // The rows of the last build, in map order.
    std::vector<RestaurantUiElement> RestaurantElements;

    // The frame step: the base's step, the rebuild when asked for, and the balances every 0.05 s.
    void StepScreen(double dt);
    void Build() { ShowRestaurants(); }
    // Builds the list, or the locked panel when the first area of the map is not owned.
    void ShowRestaurants();
    // Redraws the total and every row's balance by the chosen kind; nothing before the first build.
    void UpdateBalances();
    // Lets the game choose the menu of every owned restaurant, then asks the main screen to rebuild.
    void AutoRecipes();

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // Enters the hub of `area`'s restaurant.
    void Enter(const std::shared_ptr<Area>& area);
};
