#pragma once

// The restaurant's staff screen. The model reaches it only through this static; the screen itself
// extends this class.
class AreaRestStaff {
public:
    // Set by the model when a cook or waiter in training reaches the salary cap and goes back to work;
    // the staff screen's next refresh rebuilds its view and clears it.
    static inline bool RefreshData = false;
};
