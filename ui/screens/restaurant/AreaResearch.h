#pragma once

#include "ui/framework/TabScreen.h"

// The research screen. Show asks for its rebuild (see TabScreen); the model reaches Init through
// ScreenHooks.
class AreaResearch : public TabScreen<AreaResearch, BaseStep::Skipped> {
public:
    // Set by Init: the next build of the recipe research rows destroys and recreates them, bound to the
    // current Recipe and Research objects. Cleared by that build.
    static inline bool init = false;

    // Asks for the rebuild of the research rows; draws nothing and touches no model object.
    static void Init() { init = true; }
};
