/*
 * Defines the constant table that pairs each achievement value with a spaced display name, filled
 * during static initialization because its strings are built at run time.
 */
#include "core/SteamHelper.h"

// Keep the rows in value order, so that an index equals its value: index 13 holds PPC. A missing
// row still compiles and leaves a last entry with value 0 and an empty name.
const std::array<SteamHelper::Achievement_t, 15> SteamHelper::m_Achievements = {{
    {SteamAndroidAchievement::RestaurantOwner, "Restaurant Owner", "", false},
    {SteamAndroidAchievement::Researcher, "Researcher", "", false},
    {SteamAndroidAchievement::FamousCook, "Famous Cook", "", false},
    {SteamAndroidAchievement::PatientCook, "Patient Cook", "", false},
    {SteamAndroidAchievement::RichCook, "Rich Cook", "", false},
    {SteamAndroidAchievement::PowerfulCook, "Powerful Cook", "", false},
    {SteamAndroidAchievement::WiseCook, "Wise Cook", "", false},
    {SteamAndroidAchievement::FairyLover, "Fairy Lover", "", false},
    {SteamAndroidAchievement::KillerCook, "Killer Cook", "", false},
    {SteamAndroidAchievement::Champion, "Champion", "", false},
    {SteamAndroidAchievement::FairyOwner, "Fairy Owner", "", false},
    {SteamAndroidAchievement::PupilsPupil, "Pupils Pupil", "", false},
    {SteamAndroidAchievement::Winner, "Winner!", "", false},
    {SteamAndroidAchievement::PPC, "PPC", "", false},
    {SteamAndroidAchievement::CC, "CC", "", false},
}};
