#pragma once

#include <string>

// The titles a player can earn; stored in the game state's title list as integers.
enum class Title : int {
    NewbieCook = 0,
    NewbieCollector = 1,
    DustCollector = 2,
    DustMaster = 3,
    DustChampion = 4,
    FairyKing = 5,
    GodOfFairies = 6,
    RestaurantOwner = 7,
    Researcher = 8,
    FamousCook = 9,
    PatientCook = 10,
    RichCook = 11,
    PowerfulCook = 12,
    WiseCook = 13,
    FairyLover = 14,
    KillerCook = 15,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Title value);
