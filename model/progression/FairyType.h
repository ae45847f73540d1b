#pragma once

#include <array>
#include <string>

// The ten collectable fairies, one per value.
enum class FairyType : int {
    Fire = 0,
    Water = 1,
    Wood = 2,
    Light = 3,
    Dark = 4,
    Cat = 5,
    Dragon = 6,
    Plant = 7,
    Robo = 8,
    Mushroom = 9,
};

// Every value in value order.
inline constexpr std::array<FairyType, 10> AllFairyType = {
    FairyType::Fire, FairyType::Water,  FairyType::Wood,  FairyType::Light, FairyType::Dark,
    FairyType::Cat,  FairyType::Dragon, FairyType::Plant, FairyType::Robo,  FairyType::Mushroom,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(FairyType value);
