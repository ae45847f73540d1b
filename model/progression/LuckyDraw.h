#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/LuckyType.h"

// The state of the lucky draw: the last prize and the seed of the next draw. The seed travels with the
// save, so reloading and drawing again yields the same prize.
class LuckyDraw : public Serializer {
public:
    LuckyType LastLuckyDraw = LuckyType::None;  // None before the first draw of the account
    int32_t LuckyState = 0;                     // seed of the next draw; 0 = none yet

    LuckyDraw() = default;
    // The defaults, then the record read by Deserialize.
    explicit LuckyDraw(const std::string& base64String);

    // The record: LastLuckyDraw, then LuckyState.
    std::string Serialize() override;
    // Reads both values; a seed of 0 (an unreadable one included) is replaced through InitState.
    void Deserialize(const std::string& base64String) override;
    // The name of LastLuckyDraw.
    std::string ToString() const;

    // LuckyState = the shared random generator's current state (its first 32-bit word).
    void InitState();
    // Draws the prize of one lucky draw; None when no draw takes place. The prize pool comes with the
    // lucky draw's own rules; until then no draw takes place.
    LuckyType Draw();
    // The toast text of a prize; `dollarsGained` is the money of the money prizes.
    static std::string DrawText(LuckyType type, const CDouble& dollarsGained);
};
