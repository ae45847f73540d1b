#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Trainings.h"

class GameState;

// One of the player's seven stat trainings. The game state keeps them in Trainings order (index i holds
// type i); at most one is active at a time.
class Training : public Serializer {
public:
    std::string Name;         // the name of Type ("Speed", ...), set by Init
    std::string Description;  // flavour text of Type, set by Init
    CDouble BaseLevel = 0;    // a whole number
    // ms of progress into the current level, already multiplied by SpeedMulti.
    CDouble CurrentTime = 0;
    CDouble TotalTimeMsBase = 0;  // 3500 once Init has run
    Trainings Type = Trainings::Speed;
    bool IsActive = false;
    CDouble NextAt = 0;      // the player's target level; 0 = none
    CDouble SpeedMulti = 1;  // not saved; recomputed from upgrades, master, fairies and achievements
    // ms the current level needs: TotalTimeMsBase x (1 + 0.5 x BaseLevel). Not saved.
    CDouble TotalTimeMs = 0;

    Training() = default;
    // The defaults, then the record read by Deserialize.
    explicit Training(const std::string& base64String);

    // The record of 7 values; the description and the base time are written as placeholders.
    std::string Serialize() override;
    // Reads the 7 values, then Init fills name, description and level times from Type and BaseLevel.
    void Deserialize(const std::string& base64String) override;

    // Name, TotalTimeMsBase (3500), TotalTimeMs and Description from Type and BaseLevel.
    void Init();
    // Description from Type; a value outside the seven leaves it unchanged.
    void SetDescription();
    // The effective level: BaseLevel x the Multiplier of the first building of the same type (1 when
    // there is none); 0 for a type outside the seven.
    CDouble Level(const GameState& state) const;

    // Seven new trainings, Speed to Idea, each initialised; none is active (the caller activates one).
    static std::vector<std::shared_ptr<Training>> Initial();
};
