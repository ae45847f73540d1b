/*
 * Turns a stat into its name, which Training::Init uses as the training's Name. The switch has no
 * default, so compiler warnings can point out a stat without a case.
 */
#include "model/progression/Trainings.h"

std::string ToString(Trainings value) {
    switch (value) {
        case Trainings::Speed:
            return "Speed";
        case Trainings::Precision:
            return "Precision";
        case Trainings::Sense:
            return "Sense";
        case Trainings::Instinct:
            return "Instinct";
        case Trainings::Taste:
            return "Taste";
        case Trainings::Intelligence:
            return "Intelligence";
        case Trainings::Idea:
            return "Idea";
    }
    return std::to_string(static_cast<int>(value));
}
