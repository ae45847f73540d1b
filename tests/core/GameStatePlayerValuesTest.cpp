/*
 * Checks that one update call derives the player's stats from two lists: a training's base level
 * becomes the base stat, and the level of the matching building raises that to the effective stat.
 * The test fills both lists, updates and compares, then raises one building and updates again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameState.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Training.h"

namespace {

TEST(GameStatePlayerValuesTest, PlayerStatsFollowTheTrainingsAndTheirBuildings) {
    GameState state;
    state.PlayerTrainings = Training::Initial();
    state.Buildings = Building::Initial();
    for (size_t i = 0; i < 7; ++i)
        state.PlayerTrainings[i]->BaseLevel = 10 * (i + 1);
    state.Buildings[2]->Level = 20;  // the museum doubles Sense
    Cook& player = *state.Player;
    player.BaseSpeed = 999;  // a raise after a duel, say: replaced
    player.Speed = 999;
    player.Experience = 77;
    player.Fame = 5;

    // An unknown training changes nothing.
    auto unknown = std::make_shared<Training>();
    // Outside the seven trainings set above. The level of 12345 would stand out if it reached a
    // stat.
    unknown->Type = static_cast<Trainings>(9);
    unknown->BaseLevel = 12345;
    state.PlayerTrainings.push_back(unknown);

    state.UpdatePlayerValues();
    const CDouble base[] = {player.BaseSpeed, player.BasePrecision,    player.BaseSense, player.BaseInstinct,
                            player.BaseTaste, player.BaseIntelligence, player.BaseIdea};
    const CDouble effective[] = {player.Speed, player.Precision,    player.Sense, player.Instinct,
                                 player.Taste, player.Intelligence, player.Idea};
    // Only index 2 differs from its base: 30 x 2 = 60.
    const double wantEffective[] = {10, 20, 60, 40, 50, 60, 70};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(base[i], CDouble(10 * (i + 1)));
        EXPECT_EQ(effective[i], CDouble(wantEffective[i]));
    }
    EXPECT_EQ(player.Experience, CDouble(77));
    EXPECT_EQ(player.Fame, CDouble(5));

    // A building bought later changes the effective stat at the next update, the base stat not.
    state.Buildings[0]->Level = 10;
    // Still the old value, since setting a level recomputes nothing by itself.
    EXPECT_EQ(player.Speed, CDouble(10));
    state.UpdatePlayerValues();
    // Ten levels add half, 10 x 1.5 = 15, in line with twenty levels doubling Sense above.
    EXPECT_EQ(player.Speed, CDouble(15));
    EXPECT_EQ(player.BaseSpeed, CDouble(10));
}

}  // namespace
