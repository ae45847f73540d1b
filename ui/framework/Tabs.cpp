/*
 * Turns a main screen tab into text by a switch, with the number as the fallback.
 */
#include "ui/framework/Tabs.h"

std::string ToString(Tabs value) {
    switch (value) {
        // None is an enumerator like the others, so 0 gives "None" and not "0".
        case Tabs::None:
            return "None";
        case Tabs::Upgrades:
            return "Upgrades";
        case Tabs::Restaurant:
            return "Restaurant";
        case Tabs::Train:
            return "Train";
        case Tabs::Map:
            return "Map";
        case Tabs::Stats:
            return "Stats";
        case Tabs::Info:
            return "Info";
        case Tabs::Pupil:
            return "Pupil";
        case Tabs::Recipes:
            return "Recipes";
        case Tabs::Research:
            return "Research";
        case Tabs::Magic:
            return "Magic";
    }
    // Values outside 0 to 10 end here: 11 gives "11".
    return std::to_string(static_cast<int>(value));
}
