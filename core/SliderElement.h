#pragma once

#include "engine/Ref.h"

// The engine's widgets, only named here: a handle needs no more, so the model can hold progress rows
// without including the widget headers.
class Slider;
class Text;

// One progress row of a screen: a level text, a slider from 0 to 1 and a percentage text. A new row has
// all three unset; the screen that owns the row fills them from its scene. The handles read as absent
// once the scene is gone, and a row that stays unset (a duel fought without a screen) is never drawn.
class SliderElement {
public:
    Ref<Text> TextLevel;
    Ref<Slider> SliderProgress;
    Ref<Text> TextProgress;
};
