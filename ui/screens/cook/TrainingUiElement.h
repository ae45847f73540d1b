#pragma once

#include <memory>

#include "engine/Ref.h"
#include "ui/framework/ShownNumber.h"

class Button;
class Image;
class MouseOver;
class Slider;
class Text;
class Training;

// The widgets of one training row of the trainings screen, kept so that the 0.05 s refresh redraws them
// without searching the tree. The screen owns the record, the scene the widgets, the model the training.
struct TrainingUiElement {
    std::shared_ptr<::Training> Training;
    Ref<Text> TextLevel;
    ShownNumber LevelShown;  // what TextLevel was last set to
    Ref<Slider> SliderProgress;
    Ref<Text> TextProgress;
    // The name's tooltip; its text follows the levels and times while it shows, and is made anew as it
    // opens.
    Ref<::MouseOver> MouseOver;
    Ref<Button> BtnStart;
    Ref<Image> BtnStartImage;  // the image that shows the button's look
    Ref<Text> BtnStartText;
    Ref<Text> TextName;
};
