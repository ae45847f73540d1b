#pragma once

#include <memory>

#include "engine/Ref.h"

class Fairy;
class MouseOver;
class Slider;
class Text;

// A fairy paired with the widgets that show it: a list row of the magic screen (its status text only)
// or one of the three bars of the fairy page (slider, percent text and tooltip). The screen owns the
// record, the scene the widgets, the model the fairy.
struct FairyUiElement {
    std::shared_ptr<::Fairy> Fairy;
    Ref<Slider> SliderProgress;
    Ref<Text> TextProgress;
    Ref<::MouseOver> MouseOver;
};
