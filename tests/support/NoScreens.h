#pragma once

#include "core/ScreenHooks.h"

// The model without screens for the length of one test: every slot of ScreenHooks empty, as in a fuzz
// harness or a program whose screens never connected. The slots the test found come back at its end.
class NoScreens {
public:
    NoScreens() : saved_(ScreenHooks::Connected) { ScreenHooks::Connected = {}; }
    ~NoScreens() { ScreenHooks::Connected = saved_; }
    NoScreens(const NoScreens&) = delete;
    NoScreens& operator=(const NoScreens&) = delete;

private:
    ScreenHooks::Slots saved_;
};
