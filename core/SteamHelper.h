#pragma once

#include <array>
#include <string>

#include "core/SteamAndroidAchievement.h"

// The desktop store's achievement list. The game reports no achievement to any platform; the table only
// names each value of SteamAndroidAchievement, which the statistics record refers to.
class SteamHelper {
public:
    struct Achievement_t {
        SteamAndroidAchievement m_eAchievementID;
        std::string m_strName;
        std::string m_strDescription;
        bool m_bAchieved = false;
    };

    // One record per value, in value order; descriptions empty, none achieved.
    static const std::array<Achievement_t, 15> m_Achievements;
};
