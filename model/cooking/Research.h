#pragma once

#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"

class GameState;

// A levelled research timer that costs money while it runs: a recipe's quality or speed research,
// or a theme's research. Only the level, the running flag, the gathered time and the target are
// saved; cost and time per level are rebuilt by the first initialisation after loading.
class Research : public Serializer {
public:
    Research() = default;
    // The defaults, then the record.
    explicit Research(const std::string& base64String);

    // Record: Level; IsActive; CurrentTime; NextAt.
    std::string Serialize() override;
    void Deserialize(const std::string& base64String) override;
    // "Level: " followed by the level, for debugging.
    std::string ToString() const;
    // Recomputes SpeedMulti from the upgrades, the master, the fairies and the achievements.
    void UpdateSpeedMulti(GameState& state);

    CDouble Level = 0;            // level reached, a whole number
    bool IsActive = false;        // runs and is paid
    CDouble CurrentTime = 0;      // research time gathered towards the next level (ms x speed)
    CDouble NextAt = 0;           // target level at which it stops; 0 = no target
    CDouble BaseCost = 10000;     // base cost of the level curve
    CDouble BaseTimeMs = 10000;   // base time of the level curve, ms
    CDouble Cost = 10000;         // money per second of running
    CDouble TotalTimeMs = 10000;  // research time the next level needs
    CDouble SpeedMulti = 1;       // research speed multiplier
    bool IsInitialized = false;   // the level curve was computed since the object was made or read
};
