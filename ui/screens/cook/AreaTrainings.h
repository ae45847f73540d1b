#pragma once

#include "ui/screens/cook/TrainingArea.h"

// The trainings screen. The model reaches it only through these statics; the screen itself extends
// this class.
class AreaTrainings {
public:
    // Set by Init: the next draw of the Trainings sub-tab recreates its rows from the current Training
    // objects (a load, a new game or a retirement replaces them). Never cleared.
    static inline bool init = false;
    // The sub-tab the screen shows; retirement sets it back to Trainings.
    static inline TrainingArea CurrentArea = TrainingArea::Trainings;

    // Asks for the rebuild of the training rows; draws nothing and touches no model object.
    static void Init() { init = true; }
};
