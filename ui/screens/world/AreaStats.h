#pragma once

#include "core/CDouble.h"
#include "ui/framework/TabScreen.h"

// The statistics screen: the cook page, the game statistics and the titles. Show asks for its rebuild (see
// TabScreen).
class AreaStats : public TabScreen<AreaStats, BaseStep::Skipped> {
public:
    // --- the other game's points (AreaStatsPoints.cpp) ---
    // Asks the other game's points server for the player's points there, by the identity of the current
    // platform, and pays the reward for them.
    Routine CheckPoints();
    // Pays the reward for `points` of the other game: the first time a magic token and 20 cooking medals,
    // then log base 1.1 of the millions of points in medals, less every medal paid for them before.
    // The points are kept as the new score in every case.
    void SetOmbraPoints(CDouble points);
};
