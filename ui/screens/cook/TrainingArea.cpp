/*
 * Turns a TrainingArea into text; a value matching no case falls past the switch, so 3 gives "3".
 */
#include "ui/screens/cook/TrainingArea.h"

std::string ToString(TrainingArea value) {
    switch (value) {
        case TrainingArea::Trainings:
            return "Trainings";
        case TrainingArea::Upgrades:
            return "Upgrades";
        case TrainingArea::Challenger:
            return "Challenger";
    }
    return std::to_string(static_cast<int>(value));
}
