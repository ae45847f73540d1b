#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant hub of the current area, with its menu, statistics, staff and configuration tabs.
class AreaRestaurant : public TabScreen<AreaRestaurant> {
public:
    // Asks for the hub's rebuild. `backToList` changes nothing: the hub's Back always returns to the
    // restaurant list.
    static void Show(bool /*backToList*/) { show = true; }
};
