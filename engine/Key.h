#pragma once

#include <string>

// The keys the game reads as "went down this frame", and those an input field uses.
enum class Key {
    Escape = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    Enter = 5,
    Backspace = 6,
    Tab = 7,
};

inline constexpr int KeyCount = 8;

std::string ToString(Key key);
