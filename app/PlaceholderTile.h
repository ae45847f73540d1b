#pragma once

#include <string>

#include "engine/Math.h"

// How a picture that is missing is drawn: a tile in a colour of its own, made from its name (the same
// name always gets the same colour, different names mostly different ones), with the name written small.
class PlaceholderTile {
public:
    // The tile's fill colour for the picture `name`: a mid-light, moderately saturated hue.
    static Color FillFor(const std::string& name);
    // The tile's border and label colour: the fill, darker.
    static Color InkFor(const std::string& name);
    // The part of `name` written on the tile: the last part of its resource path.
    static std::string Label(const std::string& name);
};
