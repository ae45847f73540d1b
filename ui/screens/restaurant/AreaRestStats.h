#pragma once

#include <memory>
#include <vector>

#include "core/CDouble.h"
#include "engine/Ref.h"
#include "ui/framework/TabScreen.h"

class Area;
class Fairy;
class Restaurant;
class Text;
struct Lookup;

// The hub's statistics tab: the running figures of the current area's restaurant, each with its
// tooltip, and the choice of a fairy as the restaurant's mascot. Show asks for its rebuild (see
// TabScreen); the figures are redrawn every 0.5 s.
class AreaRestStats : public TabScreen<AreaRestStats> {
public:
    // Seconds gathered toward the next redraw of the figures.
    static inline CDouble TimeProgressed = 0;

    // The restaurant of the current area at the last rebuild (none before the first), and that area.
    std::shared_ptr<::Restaurant> Restaurant;
    std::shared_ptr<::Area> ShownArea;
    // The twelve value texts, found at each rebuild.
    Ref<Text> DishesSold;
    Ref<Text> RevMin;
    Ref<Text> BalanceMin;
    Ref<Text> Happiness;
    Ref<Text> FoodQuality;
    Ref<Text> WaitingTime;
    Ref<Text> DishCombi;
    Ref<Text> Balance;
    Ref<Text> Revenue;
    Ref<Text> Ingredients;
    Ref<Text> Staff;
    Ref<Text> Maintenance;

    // The frame step: the base's step, the rebuild when asked for, and the figures every 0.5 s.
    void StepScreen(double dt);
    void Build() { ShowRestaurant(); }
    // Rebuilds the tab: the mascot, the tooltips, the mascot button and the figures.
    void ShowRestaurant();
    // Redraws the twelve figures; nothing before the first rebuild.
    void UpdateData();

    // Shows "DialogSelectMascot" for `area`: every unlocked fairy, and "BtnNone" to take the mascot away.
    void ShowSetMascotDialog(const std::shared_ptr<Area>& area);
    // Makes `fairy` the mascot of `area`'s restaurant (MascotPlaces::Place: it leaves the restaurant it
    // served before, and every restaurant whose prices change is recomputed at once).
    void ChooseMascot(const std::shared_ptr<Area>& area, const std::shared_ptr<Fairy>& fairy);
    // "BtnNone": `area`'s restaurant loses its mascot (MascotPlaces::Remove).
    void RemoveMascot(const std::shared_ptr<Area>& area);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }
};
