#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Buildings.h"

class GameState;

// One of the seven training buildings, bought with money; its level multiplies the level of the
// training of the same index. The game state keeps them in Buildings order.
class Building : public Serializer {
public:
    Buildings Type = Buildings::BoxingCenter;
    CDouble Level = 0;        // bought levels, a whole number
    std::string Name;         // "Boxing Center", ..., set by Init
    std::string Description;  // flavour text of Type, set by Init

    Building() = default;
    // The defaults, then the record read by Deserialize.
    explicit Building(std::string_view base64String);

    // The record: Type, then Level.
    std::string Serialize() override;
    // Reads Type and Level, then Init.
    void Deserialize(std::string_view base64String) override;
    std::string ToString() const { return Name; }

    // Name (the type's name split into words) and Description from Type.
    void Init();
    // Description from Type; a value outside the seven leaves it unchanged.
    void SetDescription();

    // The factor on the matching training's level: 1 + 0.05 x Level.
    CDouble Multiplier() const;
    // The same bonus in percent, for display: 5 x Level.
    CDouble Boost() const;

    // The number of levels a purchase of `levels` buys: `levels` itself.
    CDouble GetUpgradeLevels(const CDouble& levels) const;
    // The money `levels` more levels cost: 5000 x each level passed (the first level 5000), the whole
    // purchase multiplied by the bands its target level reaches (x5 above 1000, x10 more above 10000,
    // ... x40 more above 10^9), times App::BuyCostMulti.
    CDouble LevelUpCost(const CDouble& levels) const;
    // Buys `levels` levels with the state's money. Returns the levels bought: `levels`, or 0 when the
    // money does not cover the cost or `levels` is below 1 (then nothing changes).
    CDouble Upgrade(GameState& state, const CDouble& levels);

    // Seven new buildings, BoxingCenter to NinjaTrainingCenter, at level 0, each initialised.
    static std::vector<std::shared_ptr<Building>> Initial();
};
