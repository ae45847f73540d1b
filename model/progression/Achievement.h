#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "engine/Sprite.h"
#include "model/progression/Achievements.h"

class GameState;

// One tiered achievement, tied to one statistic; every tier reached adds one percent to the game
// state's achievement multiplier.
class Achievement : public Serializer {
public:
    Achievements Type = Achievements::BattlesWon;
    CDouble MaxTier = 0;      // number of tiers
    CDouble TierReached = 0;  // tiers reached so far; Init cuts it to a whole number
    // Not saved; Init rebuilds them from Type and TierReached.
    CDouble CountNeeded = 0;  // threshold of the next tier
    std::string Name;
    std::string Description;  // the next tier's goal
    std::string SpriteNotReachedPath;
    std::string SpriteReachedPath;

    // Type BattlesWon, nothing reached, then Init.
    Achievement();
    // The defaults, then the record read by Deserialize.
    explicit Achievement(std::string_view base64String);

    // The record: Type, MaxTier, TierReached.
    std::string Serialize() override;
    // Reads the three values, then Init.
    void Deserialize(std::string_view base64String) override;
    std::string ToString() const { return Name; }

    // Name, the two picture paths, CountNeeded and Description from Type and TierReached.
    void Init();

    // False for a Type this game has no tier table for (a record from a newer game): such an
    // achievement keeps its record but has no tiers, climbs none and counts nothing in the recount.
    bool IsKnown() const;

    // Climbs one tier per pass while the achievement's statistic in `state` is at least CountNeeded,
    // never beyond MaxTier. Nothing lowers a tier.
    void CheckReached(const GameState& state);

    // The pictures of an unreached and of a reached tier, loaded from their paths on every call; none
    // when the picture is missing.
    SpritePtr SpriteNotReached() const;
    SpritePtr SpriteReached() const;

    // The thirteen achievements in enumeration order with their tier counts, nothing reached.
    static std::vector<std::shared_ptr<Achievement>> Initial();
    // One achievement of `type` with `count` tiers, initialised.
    static std::shared_ptr<Achievement> CreateAchievement(Achievements type, int32_t count);
};
