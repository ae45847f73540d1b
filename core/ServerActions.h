#pragma once

#include <string>

// The online request a screen component is running.
enum class ServerActions : int {
    None = 0,
    SaveOnline = 1,
    LoadOnline = 2,
    AutoSaveOnline = 3,
    InitialLoadOnline = 4,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(ServerActions value);
