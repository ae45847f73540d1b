#pragma once

#include <memory>

// The engine's widgets, only named here: the model holds progress rows without depending on the engine.
class Slider;
class Text;

// One progress row of a screen: a level text, a slider from 0 to 1 and a percentage text. A new row has
// all three unset; the screen that owns the row fills them from its scene. A row that stays unset (a
// duel fought without a screen) is simply never drawn.
class SliderElement {
public:
    std::shared_ptr<Text> TextLevel;
    std::shared_ptr<Slider> SliderProgress;
    std::shared_ptr<Text> TextProgress;
};
