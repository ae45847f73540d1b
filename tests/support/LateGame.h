#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/AutoProgressAction.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/TrainingAutoMove.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiMain.h"

// A game on the shipped data as a long-running player has it, for the time-step tests and the
// catch-up benchmark. No gtest here: the benchmark includes it too.
struct LateGameOptions {
    int ownedAreas = 30;          // the first areas of the map, each won with its owner's dish
    int staffPerRestaurant = 10;  // every staff place filled: 3 cooks, the rest waiters
    int researches = 3;           // recipes on the research list; the first one's quality research runs
    double trainingLevel = 400;   // every training's base level
    bool fairies = true;          // all ten unlocked, fed and meditating; the first one a mascot
    bool staffInTraining = true;  // a new cook and a new waiter of the first restaurant train
    bool autoProgress = true;     // auto-progress explores the next area
};

namespace late_game {

inline std::shared_ptr<Cook> StaffCook(int32_t nameIndex, double stat) {
    auto cook = std::make_shared<Cook>();
    cook->NameIndex = nameIndex;
    for (CDouble* value : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                           &cook->Intelligence, &cook->Idea})
        *value = stat;
    // At its cap, so that work adds no experience and the salaries stay as they are.
    cook->Experience = cook->TotalStatsNoExp() / CDouble(2);
    cook->Fame = stat * 2;
    return cook;
}

inline std::shared_ptr<Waiter> StaffWaiter(int32_t nameIndex, double stat) {
    auto waiter = std::make_shared<Waiter>();
    waiter->NameIndex = nameIndex;
    waiter->Speed = stat;
    waiter->Intelligence = stat;
    waiter->Charisma = stat;
    waiter->Experience = stat;
    return waiter;
}

}  // namespace late_game

// Makes the game App::State and returns it, rebuilt (GameState::Init) and with its speeds and prices
// computed (GameState::Update30Sec).
inline std::shared_ptr<GameState> LateGame(const LateGameOptions& options = {}) {
    // The ingredient catalogue, as start-up builds it.
    Ingredient::InitAll(20, 20);
    auto state = std::make_shared<GameState>();
    App::State = state;
    state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
    state->Init();
    GameState& game = *state;

    game.Money = 1e9;
    game.Player->Fame = 1e6;
    game.Upgrades->MaxRecipesInMenu = 6;
    game.Upgrades->MaxConcurrentResearches = 3;
    game.Upgrades->SecretForRecipes = 3;
    for (const std::shared_ptr<Training>& training : game.PlayerTrainings)
        training->BaseLevel = options.trainingLevel;
    game.UpdatePlayerValues();

    auto& areas = game.Areas->AllAreas;
    const int owned = std::min<int>(options.ownedAreas, static_cast<int>(areas.size()));
    for (int i = 0; i < owned; ++i) {
        const std::shared_ptr<Area>& area = areas[static_cast<size_t>(i)];
        area->IsPlayerProperty = true;
        Restaurant& restaurant = *area->Restaurant;
        restaurant.PersonalSpace = 10;
        restaurant.InteriorLevel = 5 + i % 10;
        restaurant.Uniform = i % 3 == 0 ? Uniform::Suit : Uniform::Basic;
        const double strength = 100 + 50 * i;
        const int cooks = std::min(3, options.staffPerRestaurant);
        for (int c = 0; c < cooks; ++c)
            restaurant.Staff->AddCook(late_game::StaffCook(101 + c, strength * (1 + 0.1 * c)));
        for (int w = cooks; w < options.staffPerRestaurant; ++w)
            restaurant.Staff->AddWaiter(late_game::StaffWaiter(1 + w, strength * (1 + 0.05 * w)));
        if (area->Owner && area->Owner->CpuBattleRecipe) {
            const std::string id = area->Owner->CpuBattleRecipe->Id();
            const bool known = std::any_of(game.Recipes.begin(), game.Recipes.end(),
                                           [&](const auto& recipe) { return recipe->Id() == id; });
            if (!known) game.Recipes.push_back(area->Owner->CpuBattleRecipe);
        }
        Ingredient::AddIngredientAfterWin(game, area->index);
    }
    game.Statistic->HighestAreaOwned = owned;
    if (owned > 0) {
        // The player cooks in the last owned restaurant.
        game.Areas->AllAreas[static_cast<size_t>(owned - 1)]->Restaurant->Staff->AddCook(game.Player);
        if (options.staffInTraining) {
            // New hires, weak enough to gain many points in an hour.
            Staff& first = *areas.front()->Restaurant->Staff;
            first.Cooks.front() = late_game::StaffCook(first.Cooks.front()->NameIndex, 5);
            first.Cooks.front()->IsTraining = true;
            if (!first.Waiters.empty()) {
                first.Waiters.front() = late_game::StaffWaiter(first.Waiters.front()->NameIndex, 5);
                first.Waiters.front()->IsTraining = true;
            }
        }
    }

    game.Init();
    for (int i = 0; i < owned; ++i)
        areas[static_cast<size_t>(i)]->Restaurant->AutoSetRecipes(*areas[static_cast<size_t>(i)], game);

    const int researches = std::min<int>(options.researches, static_cast<int>(game.Recipes.size()));
    game.CurrentResearches->RecipeIds.clear();
    for (int i = 0; i < researches; ++i)
        game.CurrentResearches->RecipeIds.push_back(game.Recipes[static_cast<size_t>(i)]->Id());
    if (researches > 0) game.Recipes.front()->QualityResearch->IsActive = true;
    if (!game.Themes.empty()) game.Themes.front()->Research->IsActive = true;
    game.SetRecipesForResearch();

    if (options.fairies) {
        for (const std::shared_ptr<Fairy>& fairy : game.Fairies) {
            fairy->IsUnlocked = true;
            fairy->FeedCoolDown = fairy->TotalHungerTime;
            fairy->IsMeditating = true;
            fairy->MagicGrowth = 50;
        }
        if (!game.Fairies.empty() && owned > 0) game.Fairies.front()->MascotInArea = 1;
    }

    game.GameSettings->AutoMove = TrainingAutoMove::Off;
    game.GameSettings->AutoFightChallenger = true;
    game.Areas->SetArea(game.Areas->LastVisibleArea());
    if (options.autoProgress && owned < static_cast<int>(areas.size())) {
        game.GameSettings->AutoAction = AutoProgressAction::Exploring;
        game.Explore();
    }
    game.Init();
    game.Update30Sec();
    return state;
}

// The saved game of a player who owns the whole map (30 areas, every staff place filled, five
// researches running, the first tutorial page long seen), made once per process, for the benchmarks of
// the time steps. Leaves App::State a new empty state.
inline const std::string& SavedWholeMapGame() {
    static const std::string record = [] {
        LateGameOptions options;
        options.ownedAreas = 30;
        options.staffPerRestaurant = 10;
        options.researches = 5;
        std::shared_ptr<GameState> game = LateGame(options);
        game->Tutorial->InitialShown = true;
        std::string saved = game->Serialize();
        App::State = std::make_shared<GameState>();
        return saved;
    }();
    return record;
}

// Loads `record` as the running game, with its speeds and prices computed and no dialog waiting.
inline GameState& LoadAsRunningGame(const std::string& record) {
    App::State = std::make_shared<GameState>(record);
    App::State->Update30Sec();
    UiMain::InfoDialogs.clear();
    return *App::State;
}
