#pragma once

#include "engine/Component.h"

// Tells the row containers the preferred size of its node (a value below 0 means "ask the content"), or
// that they should leave the node alone.
class LayoutElement : public Component {
public:
    LayoutElement() { SetReceivesSteps(false); }

    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};
