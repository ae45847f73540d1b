#pragma once

#include <exception>
#include <string>

#include "engine/Log.h"

// Runs `body` as one callback boundary: an exception thrown inside is logged through Log::Error, naming the
// callback with the text `describe()` returns (built only when something was thrown), and goes no further,
// so the frame goes on.
template <class Describe, class F>
void GuardWith(Describe&& describe, F&& body) noexcept {
    try {
        body();
    } catch (const std::exception& error) {
        try {
            Log::Error("Exception in " + std::string(describe()) + ": " + error.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            Log::Error("Exception in " + std::string(describe()) + ": unknown exception");
        } catch (...) {
        }
    }
}

// The same boundary with a fixed description.
template <class F>
void Guard(const char* what, F&& body) noexcept {
    GuardWith([what] { return std::string(what); }, std::forward<F>(body));
}
