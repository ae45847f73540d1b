#pragma once

#include "ui/framework/TabScreen.h"
#include "ui/screens/cook/TrainingArea.h"

// The trainings screen. Show asks for its rebuild (see TabScreen); the model reaches the statics below
// through ScreenHooks.
class AreaTrainings : public TabScreen<AreaTrainings, BaseStep::Skipped> {
public:
    // Set by Init: the next draw of the Trainings sub-tab recreates its rows from the current Training
    // objects (a load, a new game or a retirement replaces them). Never cleared.
    static inline bool init = false;
    // The sub-tab the screen shows; retirement sets it back to Trainings.
    static inline TrainingArea CurrentArea = TrainingArea::Trainings;

    // Asks for the rebuild of the training rows; draws nothing and touches no model object.
    static void Init() { init = true; }
};
