/*
 * Turns a cooking stage into its name, with the cast integer's text as fallback for values outside
 * the switch.
 */
#include "model/progression/CookingWorks.h"

std::string ToString(CookingWorks value) {
    switch (value) {
        case CookingWorks::Preparation:
            return "Preparation";
        case CookingWorks::Cooking:
            return "Cooking";
        case CookingWorks::Presentation:
            return "Presentation";
    }
    return std::to_string(static_cast<int>(value));
}
