/*
 * Maps an achievement value to the spelling of its enumerator through one stateless switch, with
 * the number as the way out for a value that no case matches.
 */
#include "core/SteamAndroidAchievement.h"

// There is no default label, so a compiler that warns about unhandled enumerators can point at a
// new value that has no case here.
std::string ToString(SteamAndroidAchievement value) {
    switch (value) {
        case SteamAndroidAchievement::RestaurantOwner:
            return "RestaurantOwner";
        case SteamAndroidAchievement::Researcher:
            return "Researcher";
        case SteamAndroidAchievement::FamousCook:
            return "FamousCook";
        case SteamAndroidAchievement::PatientCook:
            return "PatientCook";
        case SteamAndroidAchievement::RichCook:
            return "RichCook";
        case SteamAndroidAchievement::PowerfulCook:
            return "PowerfulCook";
        case SteamAndroidAchievement::WiseCook:
            return "WiseCook";
        case SteamAndroidAchievement::FairyLover:
            return "FairyLover";
        case SteamAndroidAchievement::KillerCook:
            return "KillerCook";
        case SteamAndroidAchievement::Champion:
            return "Champion";
        case SteamAndroidAchievement::FairyOwner:
            return "FairyOwner";
        case SteamAndroidAchievement::PupilsPupil:
            return "PupilsPupil";
        case SteamAndroidAchievement::Winner:
            return "Winner";
        case SteamAndroidAchievement::PPC:
            return "PPC";
        case SteamAndroidAchievement::CC:
            return "CC";
    }
    // Reached only by an integer cast to the enumeration from outside 0 to 14, so 15 gives "15".
    return std::to_string(static_cast<int>(value));
}
