#pragma once

// The research screen. The model reaches it only through these statics; the screen itself extends
// this class.
class AreaResearch {
public:
    // Set by Init: the next build of the recipe research rows destroys and recreates them, bound to the
    // current Recipe and Research objects. Cleared by that build.
    static inline bool init = false;

    // Asks for the rebuild of the research rows; draws nothing and touches no model object.
    static void Init() { init = true; }
};
