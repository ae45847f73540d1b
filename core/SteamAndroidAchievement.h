#pragma once

#include <string>

// The platform achievements; the statistics keep the list of those already reported.
enum class SteamAndroidAchievement : int {
    RestaurantOwner = 0,
    Researcher = 1,
    FamousCook = 2,
    PatientCook = 3,
    RichCook = 4,
    PowerfulCook = 5,
    WiseCook = 6,
    FairyLover = 7,
    KillerCook = 8,
    Champion = 9,
    FairyOwner = 10,
    PupilsPupil = 11,
    Winner = 12,
    PPC = 13,
    CC = 14,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(SteamAndroidAchievement value);
