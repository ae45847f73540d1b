#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CDouble.h"
#include "ui/framework/TabScreen.h"

class Area;
class Restaurant;
struct Lookup;

// The hub's configuration tab: the staff uniform and the restaurant type, free to change at any time; the
// interior level, the staff places, the resulting price and speed and the star rating; and the upgrade
// dialog that buys interior levels and staff places for this restaurant or for every owned one. Show asks
// for its rebuild (see TabScreen); the tab has no live values and is rebuilt after each change.
class AreaRestConfig : public TabScreen<AreaRestConfig> {
public:
    // The restaurant of the current area at the last rebuild, and that area.
    std::shared_ptr<::Restaurant> Restaurant;
    std::shared_ptr<::Area> ShownArea;
    // The target level typed in the upgrade dialog, 0 to 50; kept between openings.
    int32_t UpgradeCount = 1;
    // The upgrade dialog acts on this restaurant only (true) or on every owned restaurant (false).
    bool CurrentArea = true;

    void Build() { ShowArea(); }
    // Rebuilds the tab.
    void ShowArea();
    // Shows and rebuilds "DialogUpgradeRestaurant" for `area`.
    void ShowUpgradeDialog(const std::shared_ptr<Area>& area);
    // Raises the interior to UpgradeCount, for this restaurant or for every owned one, when the money
    // covers the whole cost; otherwise a toast. Then the tab is rebuilt.
    void UpgradeInterior(const std::shared_ptr<Area>& area);
    // Raises the staff places to `count` (at most 10), hiring into the new places when the player's
    // automatic hiring is on. The money is checked against this tab's restaurant's own cost, also when
    // every restaurant is chosen. `area` and `singleButton` are not used.
    void UpgradeSpace(const std::shared_ptr<Area>& area, CDouble count, bool singleButton);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

private:
    // The interior or staff-place cost to UpgradeCount for the dialog's choice of restaurants.
    CDouble InteriorCost() const;
    CDouble SpaceCost(const CDouble& count) const;
};
