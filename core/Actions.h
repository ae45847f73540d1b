#pragma once

#include <string>

// Requests the model leaves for the main screen in its one-slot mailbox (UiMain::NextAction).
enum class Actions : int {
    None = 0,
    Reset = 1,
    AutoSaveOnline = 2,
    InitialLoadOnline = 3,
    SetAvatar = 4,
    Retire = 5,
    PatchNotes = 6,
    Init = 7,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Actions value);
