#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/cooking/Ingredients.h"
#include "model/cooking/Themes.h"
#include "model/progression/FairySkill.h"
#include "model/progression/FairyType.h"

// One of the ten collectable fairies. Shared by reference: the restaurant it serves as mascot refers to
// the same object. The game state keeps them in GameState::Fairies.
class Fairy : public Serializer {
public:
    std::string Name;  // the player can rename it
    FairyType Type = FairyType::Fire;
    CDouble EvolutionOld = 0;              // tier of an earlier evolution scheme; a load migrates it
    CDouble Evolution = 0;                 // evolution tier, a whole number
    CDouble MagicGrowth = 0;               // base magic per meditation cycle; raised by feeding
    FairySkill Skill1 = FairySkill::None;  // fixed by the fairy's kind
    FairySkill Skill2 = FairySkill::None;  // chosen at evolution
    FairySkill Skill3 = FairySkill::None;  // chosen at evolution
    CDouble Level = 0;
    CDouble Magic = 0;  // gathered in this run; drives the skill strength
    CDouble Experience = 0;
    CDouble CurrentMeditationTime = 0;  // ms into the current cycle
    bool IsMeditating = false;
    CDouble FeedCoolDown = 0;  // ms of food stored, 0 to TotalHungerTime
    bool IsUnlocked = false;
    // The 1-based map position of the area whose restaurant has it as mascot; 0 = none.
    int32_t MascotInArea = 0;
    Themes WantedDish = Themes::Rice;
    Ingredients WantedIngredient = Ingredients::Salt;  // carried in the record only
    // Not saved.
    CDouble TotalMeditationTimeMs = 2000;
    CDouble TotalHungerTime = 86400000;  // 24 hours of food
    CDouble ExpLevel1 = 1000;            // experience per level step
    CDouble MascotMulti = 0;             // price and speed factor as a mascot, set by SetMascotMulti

    Fairy() = default;
    // The defaults, then the record read by Deserialize.
    explicit Fairy(const std::string& base64String);

    // The record of 18 values.
    std::string Serialize() override;
    // Reads the 18 values; a wish of None becomes Rice, and an old-scheme tier becomes tier 2.
    void Deserialize(const std::string& base64String) override;
    // The kind's name + ", Level " + Level + ", Growth: " + MagicGrowth.
    std::string ToString() const;

    // Skill strength in percent, from Magic: Magic / 100 below 483, Magic^0.2 above 10^12, else
    // log base 1.1 of Magic minus 60.
    CDouble Boost() const;
    // Boost as it acts for one skill: halved for Magic, a quarter for Combination, halved plus 25 for
    // Mascot, unchanged otherwise.
    CDouble SkillBoost(FairySkill skill) const;
    // Whether any of the three skill slots holds `skill`.
    bool HasSkill(FairySkill skill) const;
    // MascotMulti = 1.25, or (SkillBoost(Mascot) + 100) / 100 when a slot holds the Mascot skill.
    void SetMascotMulti();
    // The mascot bonus in percent: (MascotMulti - 1) x 100.
    CDouble MascotBoost() const;
    // The free room of the food store in ms: TotalHungerTime - FeedCoolDown.
    CDouble HungerTimeLeft() const { return TotalHungerTime - FeedCoolDown; }

    // The ten fairies, locked, at level 1 with growth 1; new objects every call.
    static std::vector<std::shared_ptr<Fairy>> Initial();
    // Appends to `fairies` every fairy of Initial() whose kind it lacks, in Initial() order; returns
    // the same list.
    static std::vector<std::shared_ptr<Fairy>> CheckIfAllFairies(std::vector<std::shared_ptr<Fairy>> fairies);
};
