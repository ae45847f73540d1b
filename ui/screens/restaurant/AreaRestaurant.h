#pragma once

#include <memory>
#include <vector>

#include "engine/Sprite.h"
#include "ui/framework/TabScreen.h"

class Restaurant;
struct Lookup;

// The restaurant hub: the page of the restaurant under the map cursor with its name and mascot, the
// moves to the first, previous, next and last area, Back to the restaurant list, the area's map page,
// and the four sub-tabs (menu, statistics, staff, configuration), whose screens refresh themselves.
class AreaRestaurant : public TabScreen<AreaRestaurant> {
public:
    // The hub's sub-tabs.
    enum class AreaType : int { Menu = 0, Stats = 1, Staff = 2, Config = 3 };

    // Asks for the hub's rebuild. `backToList` changes nothing: the hub's Back always returns to the
    // restaurant list.
    static void Show(bool /*backToList*/) { show = true; }

    // The restaurant of the current area at the last rebuild.
    std::shared_ptr<::Restaurant> Restaurant;
    // The open sub-tab; moving to another area keeps it.
    AreaType CurrentArea = AreaType::Menu;
    // The sub-tab button looks, loaded at the first rebuild.
    SpritePtr BtnBg;
    SpritePtr BtnBgSelected;

    void Build() { ShowRestaurant(); }
    // Builds the hub for the area under the map cursor and shows its open sub-tab.
    void ShowRestaurant();
    // Shows "BtnNext" and "BtnLast" while the next area is owned, "BtnPrev" and "BtnFirst" while the
    // cursor is past the first area; `area` is the hub's panel.
    void CheckPrevNext(NodeRef area);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();
};
