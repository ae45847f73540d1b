#pragma once

#include <array>
#include <string>

// The seven training buildings; value i serves the training of Trainings value i.
enum class Buildings : int {
    BoxingCenter = 0,
    Dojo = 1,
    Museum = 2,
    RainForest = 3,
    SpiceTestingCenter = 4,
    Library = 5,
    NinjaTrainingCenter = 6,
};

// Every value in value order.
inline constexpr std::array<Buildings, 7> AllBuildings = {
    Buildings::BoxingCenter,
    Buildings::Dojo,
    Buildings::Museum,
    Buildings::RainForest,
    Buildings::SpiceTestingCenter,
    Buildings::Library,
    Buildings::NinjaTrainingCenter,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Buildings value);
