/*
 * Gives each building type an unspaced literal, which Building::Init splits at the capitals into
 * the displayed name, so editing a literal changes that name too.
 */
#include "model/progression/Buildings.h"

std::string ToString(Buildings value) {
    switch (value) {
        case Buildings::BoxingCenter:
            return "BoxingCenter";
        case Buildings::Dojo:
            return "Dojo";
        case Buildings::Museum:
            return "Museum";
        case Buildings::RainForest:
            return "RainForest";
        case Buildings::SpiceTestingCenter:
            return "SpiceTestingCenter";
        case Buildings::Library:
            return "Library";
        case Buildings::NinjaTrainingCenter:
            return "NinjaTrainingCenter";
    }
    // A Type of 7 ends here as "7", which Building::Init then uses as the Name.
    return std::to_string(static_cast<int>(value));
}
