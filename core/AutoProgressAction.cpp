/*
 * Maps auto-progress steps to fixed names through a switch without a default.
 */
#include "core/AutoProgressAction.h"

std::string ToString(AutoProgressAction value) {
    switch (value) {
        case AutoProgressAction::None:
            return "None";
        case AutoProgressAction::Exploring:
            return "Exploring";
        case AutoProgressAction::Fighting:
            return "Fighting";
        case AutoProgressAction::Preparing:
            return "Preparing";
    }
    // Reached only when no case matched: a cast 7 gives "7".
    return std::to_string(static_cast<int>(value));
}
