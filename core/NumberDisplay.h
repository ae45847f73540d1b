#pragma once

#include <string>

// How large numbers are shown to the player (the player's choice in the settings).
enum class NumberDisplay : int { Suffix = 0, Scientfific = 1, Engineering = 2 };

// The value's own name ("Scientfific"); Conv::SpaceBeforeUppercase makes the display name of it.
// Every enumeration of the game offers such a ToString overload next to its definition.
std::string ToString(NumberDisplay value);
