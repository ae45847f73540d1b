/*
 * Gives the auto-move setting's name as text; a number without a case, such as 4, comes back as
 * its digits, "4".
 */
#include "core/TrainingAutoMove.h"

std::string ToString(TrainingAutoMove value) {
    switch (value) {
        case TrainingAutoMove::Off:
            return "Off";
        case TrainingAutoMove::One:
            return "One";
        case TrainingAutoMove::Five:
            return "Five";
        case TrainingAutoMove::Ten:
            return "Ten";
    }
    return std::to_string(static_cast<int>(value));
}
