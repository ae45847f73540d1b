#pragma once

#include <array>
#include <string>

// The seven parts of the avatar.
enum class PartType : int {
    Hair = 0,
    HairColor = 1,
    Top = 2,
    Bottom = 3,
    Shoes = 4,
    SocksGlasses = 5,
    Face = 6,
};

// Every value in value order.
inline constexpr std::array<PartType, 7> AllPartType = {
    PartType::Hair,  PartType::HairColor,    PartType::Top,  PartType::Bottom,
    PartType::Shoes, PartType::SocksGlasses, PartType::Face,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(PartType value);
