/*
 * Turns a fairy type into its name. The switch has no default, so a value outside the enumeration
 * leaves it and gets its number as text.
 */
#include "model/progression/FairyType.h"

std::string ToString(FairyType value) {
    switch (value) {
        case FairyType::Fire:
            return "Fire";
        case FairyType::Water:
            return "Water";
        case FairyType::Wood:
            return "Wood";
        case FairyType::Light:
            return "Light";
        case FairyType::Dark:
            return "Dark";
        case FairyType::Cat:
            return "Cat";
        case FairyType::Dragon:
            return "Dragon";
        case FairyType::Plant:
            return "Plant";
        case FairyType::Robo:
            return "Robo";
        case FairyType::Mushroom:
            return "Mushroom";
    }
    // Reached only by a value cast from an integer without an enumerator: 10 gives "10".
    return std::to_string(static_cast<int>(value));
}
