#pragma once

#include "engine/Component.h"

// The file-picker button of the recipe import. There is no file picker on this platform, so a press does
// nothing. The component asks for no pointer events, so it never takes a press from a button beside it.
class OpenFileDialogImportRecipe : public Component {
protected:
    void OnPointerDown(const PointerEvent&) override {}
};
