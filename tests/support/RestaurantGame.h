#pragma once

#include <memory>
#include <vector>

#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "tests/support/GameFixtures.h"

// A game with every tab shown that owns the first `owned` areas of the map, each restaurant staffed with
// the next cook and the next waiter of the hire pool and given the automatic menu, and money to spend.
inline std::shared_ptr<GameState> GameWithRestaurants(int owned = 1) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    state->Init();
    std::vector<std::shared_ptr<Area>>& areas = state->Areas->AllAreas;
    for (int i = 0; i < owned && i < static_cast<int>(areas.size()); ++i) {
        areas[i]->IsPlayerProperty = true;
        Staff& roster = *areas[i]->Restaurant->Staff;
        state->Staff->HireCook(state->Staff->Cooks.front(), roster);
        state->Staff->HireWaiter(state->Staff->Waiters.front(), roster);
    }
    state->Money = 10000000;
    state->Init();
    for (const std::shared_ptr<Area>& area : areas) {
        if (area->IsPlayerProperty) area->Restaurant->AutoSetRecipes(*area, *state);
    }
    return state;
}
