/*
 * Turns an avatar part into its name as text. The switch has no default, so a compiler that warns
 * about unhandled enumerators can report a part left without a name.
 */
#include "model/progression/PartType.h"

std::string ToString(PartType value) {
    switch (value) {
        case PartType::Hair:
            return "Hair";
        case PartType::HairColor:
            return "HairColor";
        case PartType::Top:
            return "Top";
        case PartType::Bottom:
            return "Bottom";
        case PartType::Shoes:
            return "Shoes";
        case PartType::SocksGlasses:
            return "SocksGlasses";
        case PartType::Face:
            return "Face";
    }
    return std::to_string(static_cast<int>(value));
}
