#pragma once

#include "engine/BoxLayout.h"

// Stacks its children from the left (see BoxLayout).
class HorizontalLayout : public BoxLayout {
public:
    HorizontalLayout() : BoxLayout(false) {}
};
