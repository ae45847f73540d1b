#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "engine/Sprite.h"
#include "model/cooking/Ingredients.h"
#include "model/cooking/Themes.h"
#include "model/progression/FairySkill.h"
#include "model/progression/FairyType.h"

class GameState;
class Recipe;
class Upgrades;

// One of the ten collectable fairies. Shared by reference: the restaurant it serves as mascot refers to
// the same object. The game state keeps them in GameState::Fairies.
class Fairy : public Serializer {
public:
    std::string Name;  // the player can rename it
    // The most characters of a fairy's name, as the fairy card's name field takes it.
    static constexpr size_t MaxNameLength = 20;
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
    explicit Fairy(std::string_view base64String);

    // The record of 18 values.
    std::string Serialize() override;
    // Reads the 18 values; a wish of None becomes Rice, and an old-scheme tier becomes tier 2.
    void Deserialize(std::string_view base64String) override;
    // The kind's name + ", Level " + Level + ", Growth: " + MagicGrowth.
    std::string ToString() const;

    // --- strength ---
    // Skill strength in percent, from Magic: Magic / 100 below 483, Magic^0.2 above 10^12, else
    // log base 1.1 of Magic minus 60. Negative magic (from poisoned growth) gives a negative boost.
    CDouble Boost() const;
    // Boost as it acts for one skill: halved for Magic, a quarter for Combination, halved plus 25 for
    // Mascot, unchanged otherwise.
    CDouble SkillBoost(FairySkill skill) const;
    // The magic of one meditation cycle before the Magic skill's factor: (1 + 0.1 x Level) x MagicGrowth.
    CDouble TotalMagicGrowth() const;
    // Whether any of the three skill slots holds `skill`.
    bool HasSkill(FairySkill skill) const;
    // MascotMulti = 1.25, or (SkillBoost(Mascot) + 100) / 100 when a slot holds the Mascot skill; with
    // very negative magic that can fall below 1, and the restaurant applies it only while above 0.
    void SetMascotMulti();
    // The mascot bonus in percent: (MascotMulti - 1) x 100.
    CDouble MascotBoost() const;

    // --- life (FairyCare.cpp) ---
    // One step of `ms` of game time, of any length. The food store empties by `ms`; a meditating fairy
    // (at half speed as a mascot with the Mascot skill) meditates for as much of the step as that food
    // lasts, finishes every whole cycle of that time at once and drops the unfinished rest, gaining
    // magic and experience (the Magic fairies' boost of the running game, App::State, included) and
    // the levels they reach. Whether it meditates is decided at the end: while food is stored, unless
    // it is a mascot without the Mascot skill. A locked fairy is left unchanged. `builder`, when given,
    // collects the catch-up report's lines.
    void UpdateDuration(const CDouble& ms, std::string* builder);
    // Whether at least 3 hours of the food store are free, that is at most 21 hours of food are stored.
    bool CanBeFed() const;
    // Feeds `rec`: adds 3 hours of food and raises MagicGrowth (by 1, +1 for the wanted theme, -5 for
    // each Mandragora, plus the wanted theme's research and the dish's quality and combination), counts
    // the feeding, draws a new wish, and pays the Medals and Secret skills. Returns the text for the
    // player, also shown as a toast with `showToast`. A fairy that is not hungry (CanBeFed false) only
    // gets the text "<Name> is not hungry yet.".
    std::string Feed(GameState& state, Recipe& rec, bool showToast);
    // Spends one magic token to unlock the fairy; without a token nothing happens.
    void Unlock(Upgrades& upgrades);

    // --- evolution (FairyCare.cpp); the queries first round Evolution to a whole number in place ---
    // The MagicGrowth the next tier needs: 300, 1000, 3000, then 10000 from tier 3 on.
    CDouble GetEvoMinGrowth();
    // The cooking medals the next tier costs: 15, 35, 60, then 90 from tier 3 on.
    CDouble GetEvoMedalCost();
    // Whether the next tier adds a skill of the player's choice: from tier 1 (the second skill) and
    // from tier 3 (the third).
    bool CanGetEvolutionSkill();
    // The evolution dialog's text: the tier, the growth needed, the cost and what the tier brings.
    std::string EvolutionInfo();
    // Evolves by one tier, paying the medals from Upgrades::CookingMedals, when MagicGrowth and the
    // medals suffice; otherwise nothing happens. The caller sets a new skill where the tier gives one.
    void Evolve(GameState& state);

    // --- texts and displays ---
    // The skill's effect at the fairy's current strength (FairyTexts.cpp); "" for a value above Medals.
    std::string SkillDescription(FairySkill skill) const;
    // What the skill does, in general (FairyTexts.cpp); "" for a value above Medals.
    std::string BaseSkillDescription(FairySkill skill) const;
    // Progress of the current meditation cycle, 0 to 1, and it in whole percent ("37%").
    float ProgressMeditation() const;
    std::string PercentTextMeditation() const;
    // The filled share of the food store, 0 to 1, and it in percent with two decimals ("87.50%").
    float ProgressHunger() const;
    std::string PercentTextHunger() const;
    // Progress towards the next level, 0 to 1 (0 at a level of 0, which a damaged record can hold), and
    // it in whole percent.
    float ProgressLevel() const;
    std::string PercentTextLevel() const;
    // The free room of the food store in ms: TotalHungerTime - FeedCoolDown.
    CDouble HungerTimeLeft() const { return TotalHungerTime - FeedCoolDown; }
    // The experience of the current level step: Level x ExpLevel1.
    CDouble ExpToNextLevel() const { return Level * ExpLevel1; }
    // The experience spent on the levels reached: Level x (ExpToNextLevel - ExpLevel1) / 2.
    CDouble TotalExpUsed() const;
    // The resource path of the fairy's picture: its kind's look and tier (1 below tier 2, 2 from tier 2,
    // 3 from tier 4), "Images/Fairies/fairy_light2" say.
    std::string ImagePath() const;
    // The picture at ImagePath; none when it is missing.
    SpritePtr ImageSprite() const;

    // The ten fairies, locked, at level 1 with growth 1; new objects every call.
    static std::vector<std::shared_ptr<Fairy>> Initial();
    // Appends to `fairies` every fairy of Initial() whose kind it lacks, in Initial() order; returns
    // the same list.
    static std::vector<std::shared_ptr<Fairy>> CheckIfAllFairies(std::vector<std::shared_ptr<Fairy>> fairies);

private:
    // Credits the whole cycles of CurrentMeditationTime, with their level-ups, and starts a new cycle.
    void FinishCycles(std::string* builder);
};
