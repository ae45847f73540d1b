#pragma once

#include <string>

// The game's scenes; a scene is loaded by its value's name.
enum class Scenes : int {
    Main = 0,
    Battle = 1,
    Afk = 2,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Scenes value);
