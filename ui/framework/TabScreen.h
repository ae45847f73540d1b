#pragma once

#include "ui/framework/UiBase.h"

// Whether a tab screen's frame step runs the base's step (the overlay's toast countdown and Escape)
// before its own work. Most do; the pupil, recipe book, research, statistics and trainings screens do not.
enum class BaseStep { Runs, Skipped };

// The pattern every tab screen of the main scene follows: a static flag that Show raises (other screens
// and the tab bar call it; nothing is drawn then), and a frame step that rebuilds the screen from the
// model once while its area is active and clears the flag. The screen's own class names the rebuild
// `Build`; a screen without one of its own shows what its scene panel holds.
template <class Screen, BaseStep Step = BaseStep::Runs>
class TabScreen : public UiBase {
public:
    // A rebuild is asked for.
    static inline bool show = false;
    // Asks for a rebuild at the screen's next frame step.
    static void Show() { show = true; }
    // Rebuilds the screen from the model (a screen with a panel of its own defines its own).
    void Build() {}

protected:
    void OnFrame(double) override {
        if constexpr (Step == BaseStep::Runs) StepScreen();
        if (show) {
            show = false;
            static_cast<Screen*>(this)->Build();
        }
    }
};
