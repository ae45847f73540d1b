#pragma once

#include <memory>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "model/progression/Tutorial.h"

// A new game for the player "Tester" that shows all ten tab buttons: the first area owned, two duels
// won, one pupil and every tutorial goal paid.
inline std::shared_ptr<GameState> GameWithEveryTab() {
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
    state->Init();
    state->Areas->AllAreas.front()->IsPlayerProperty = true;
    state->Statistic->TotalWins = 2;
    state->Statistic->Pupils = 1;
    state->Tutorial->AllGoalsReached = true;
    state->Tutorial->InitialShown = true;
    return state;
}
