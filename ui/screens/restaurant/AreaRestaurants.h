#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant list. Show asks for its rebuild (see TabScreen).
class AreaRestaurants : public TabScreen<AreaRestaurants> {
public:
    // The player entered a restaurant from the list: the Restaurant tab shows that restaurant's hub
    // while its area is still owned. Cleared by the hub's Back.
    static inline bool IsRestaurantShown = false;
};
