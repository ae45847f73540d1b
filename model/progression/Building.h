#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Buildings.h"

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
    explicit Building(const std::string& base64String);

    // The record: Type, then Level.
    std::string Serialize() override;
    // Reads Type and Level, then Init.
    void Deserialize(const std::string& base64String) override;
    std::string ToString() const { return Name; }

    // Name (the type's name split into words) and Description from Type.
    void Init();
    // Description from Type; a value outside the seven leaves it unchanged.
    void SetDescription();

    // The factor on the matching training's level: 1 + 0.05 x Level.
    CDouble Multiplier() const;
    // The same bonus in percent, for display: 5 x Level.
    CDouble Boost() const;

    // Seven new buildings, BoxingCenter to NinjaTrainingCenter, at level 0, each initialised.
    static std::vector<std::shared_ptr<Building>> Initial();
};
