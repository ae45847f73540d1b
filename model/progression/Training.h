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
    explicit Training(std::string_view base64String);

    // The record of 7 values; the description and the base time are written as placeholders.
    std::string Serialize() override;
    // Reads the 7 values, then Init fills name, description and level times from Type and BaseLevel.
    void Deserialize(std::string_view base64String) override;

    // Name, TotalTimeMsBase (3500), TotalTimeMs and Description from Type and BaseLevel.
    void Init();
    // Description from Type; a value outside the seven leaves it unchanged.
    void SetDescription();
    // The effective level: BaseLevel x the Multiplier of the first building of the same type (1 when
    // there is none); 0 for a type outside the seven.
    CDouble Level(const GameState& state) const;

    // Advances the training by `ms` of game time (multiplied by SpeedMulti). A span of up to two level
    // times gains the fraction of levels it covers and drops the time beyond; a longer one (a catch-up)
    // is settled in one go by a closed formula. A time that is not a number gains nothing. Level-ups
    // count into the weekly stats and may hand over to the next training (Settings::AutoMove). `builder`,
    // when given, is the catch-up's report and gets a line for a long span. With auto-move off, a training
    // that reaches its target takes only the time its levels up to the target need, and returns the rest
    // of `ms` (game time, before SpeedMulti) for the training it started; otherwise it returns 0.
    CDouble UpdateProgress(const CDouble& ms, GameState& state, std::string* builder);
    // Stops this training and starts the next one of state.PlayerTrainings: the one after it, or after
    // the last one the first that has not reached its target (with an auto-move setting, the first);
    // none when every target is reached.
    void MoveToNext(GameState& state);
    // SpeedMulti from the training-speed upgrade, the training potion, the master's bonus of this
    // stat, the training fairies and the running game's achievement multiplier.
    void UpdateSpeedMulti(const GameState& state);

    // Display: the share of the current level done, 0 to 1; the same in whole percent ("37%");
    // the real time of a whole level and of what is left of it; both on one line for the tooltip.
    float Progress() const;
    std::string PercentText() const;
    std::string TotalTime() const;
    std::string TimeLeft() const;
    std::string TimeDescription() const;

    // Seven new trainings, Speed to Idea, each initialised; none is active (the caller activates one).
    static std::vector<std::shared_ptr<Training>> Initial();
};
