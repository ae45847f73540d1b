#pragma once

#include <string>

// The platform the game runs on; it decides where saves live and which identity requests send.
enum class Platform : int {
    Kongregate = 0,  // the web portal
    Steam = 1,       // the desktop store
    Android = 2,     // the phone
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Platform value);
