#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    explicit LuckyDraw(std::string_view base64String);

    // The record: LastLuckyDraw, then LuckyState.
    std::string Serialize() override;
    // Reads both values; a seed of 0 (an unreadable one included) is replaced through InitState.
    void Deserialize(std::string_view base64String) override;
    // The name of LastLuckyDraw.
    std::string ToString() const;

    // LuckyState = the shared random generator's current state (its first 32-bit word).
    void InitState();
    // Draws the prize of one lucky draw of the live game: None, changing nothing, while its store
    // holds fewer than one draw. Otherwise seeds the shared generator with LuckyState, takes GPMedal5
    // at the account's first draw and a uniform pick from Pool() after it, and stores the prize and
    // the next seed, which always differs from the one just used and is never 0. Drawing again from
    // a reloaded save therefore yields the same prize, and the game's later random choices continue
    // from the seeded generator. Does not take the draw from the store: Upgrades::UseLuckyDraw does.
    LuckyType Draw();
    // The toast text of a prize; `dollarsGained` is the money of the money prizes.
    static std::string DrawText(LuckyType type, const CDouble& dollarsGained);

    // The 352 entries of the prize pool: each prize as many times as its weight, in the order the
    // weights were added.
    static const std::vector<LuckyType>& Pool();

private:
    // Appends `type` to `pool` `count` times.
    static void AddDraw(std::vector<LuckyType>& pool, LuckyType type, int count);
};
