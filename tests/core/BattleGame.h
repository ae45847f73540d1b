#pragma once

#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Clock.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/ScopedGame.h"

// A new game of the player "Tester" on the shipped data (catalogue, areas and their rival cooks) as the
// running game, with the device clock standing at 12:30:00 so that log entries read the same on every
// run.
struct BattleGame {
    BattleGame() {
        Clock::Install(std::make_shared<ManualClock>(45000000));
        Ingredient::InitAll(20, 20);
        App::State->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
        App::State->Init();
    }
    ~BattleGame() { Clock::Install(nullptr); }
    BattleGame(const BattleGame&) = delete;
    BattleGame& operator=(const BattleGame&) = delete;

    GameState& State() { return *App::State; }
    Cook& Player() { return *App::State->Player; }

    // Sets the player's seven stats to `value`.
    void PlayerStats(double value) {
        for (CDouble* stat : {&Player().Speed, &Player().Precision, &Player().Sense, &Player().Instinct,
                              &Player().Taste, &Player().Intelligence, &Player().Idea})
            *stat = value;
    }
    // Gives the player a rival cook's signature dish by its name, as the player's own recipe.
    std::shared_ptr<Recipe> LearnDish(const std::string& name) {
        auto dish = Recipe::GetRecipeFromName(name);
        State().Recipes.push_back(dish);
        return dish;
    }

    ScopedGame game;
};
