#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/framework/UiHelper.h"

// How an option of a choice group looks to the player: the picture behind it (found or drawn as a tile
// naming it) and its label's colour as "#RRGGBB".
inline std::string ChoiceLookOf(const Ref<Button>& button) {
    if (!button) return "no button";
    Ref<Image> image = button->GetImage();
    std::string look = image ? image->SpriteName() + image->MissingSprite() : "no picture";
    Ref<Text> label = UiHelper::GetText(button->GetNode(), "Text");
    if (!label) return look + " without a label";
    const Color color = label->GetColor();
    auto channel = [](float value) { return static_cast<int>(std::lround(value * 255)); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return look + " " + hex;
}

// The look of an option of a choice group: the chosen one filled with a white label, the others light
// with the main text colour, so that no option reads as disabled.
inline std::string ChoiceLook(bool selected) {
    return selected ? "Images/Ui/main_tab_selected #FFFFFF" : "Images/Ui/main_tab #4A3426";
}
