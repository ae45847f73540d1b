#pragma once

#include "engine/Component.h"

// The file-picker button of the other game's code. There is no file picker on this platform, so a press does
// nothing. The component asks for no pointer events, so it never takes a press from a button beside it.
class OpenFileDialogOmbraCode : public Component {
protected:
    void OnPointerDown(const PointerEvent&) override {}
};
