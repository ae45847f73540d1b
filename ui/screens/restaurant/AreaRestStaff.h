#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant hub's staff tab. Show asks for its rebuild (see TabScreen).
class AreaRestStaff : public TabScreen<AreaRestStaff> {
public:
    // Set by the model when a cook or waiter in training reaches the salary cap and goes back to work;
    // the staff screen's next refresh rebuilds its view and clears it.
    static inline bool RefreshData = false;
};
