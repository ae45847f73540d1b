#pragma once

#include "engine/BoxLayout.h"

// Stacks its rows from the top (see BoxLayout).
class VerticalLayout : public BoxLayout {
public:
    VerticalLayout() : BoxLayout(true) {}
};
