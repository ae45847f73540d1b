#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"

class MouseOver;
class Node;
class Slider;
class Text;

// One shown progress row of a screen: its object (made from a row template), the model object it shows,
// a text the screen keeps with it, its three widgets and its tooltip component. The screen looks the
// widgets up once when it builds the row and only writes values into them on its refresh period. The
// record owns nothing: the row object belongs to its list container.
template <class T>
class CSliderElement {
public:
    Ref<Node> BaseObject;
    std::shared_ptr<T> Custom;
    std::string CustomInfo;
    Ref<Text> TextLevel;
    Ref<Slider> SliderProgress;
    Ref<Text> TextProgress;
    Ref<::MouseOver> MouseOver;
};
