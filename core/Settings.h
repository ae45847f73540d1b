#pragma once

#include <cstdint>
#include <string>

#include "core/AutoProgressAction.h"
#include "core/NumberDisplay.h"
#include "core/Serializer.h"
#include "core/TrainingAutoMove.h"
#include "core/Units.h"

// The player's options. One object lives in the game state and travels with every save as a nested
// record. Screens change the fields directly; the model reads them.
class Settings : public Serializer {
public:
    // Hover tooltips are shown; forced back on by every load.
    bool ShowTooltips = true;
    NumberDisplay Numbers = NumberDisplay::Suffix;
    Units UnitType = Units::Metric;
    // Leaderboard scores may be submitted; the test mode switches it off.
    bool SubmitHighscore = true;
    TrainingAutoMove AutoMove = TrainingAutoMove::Off;
    // Spending money on buildings, advertising and training-centre upgrades asks first.
    bool ShowMoneyDialogs = true;
    // The player's cook acts by itself in a live duel.
    bool AutoBattle = true;
    // Research rows per page, 5 or 10; at least 5 after loading.
    int32_t ResearchElements = 5;
    bool AutoFightChallenger = false;
    bool AutoHireStaff = false;
    // Fewer visual updates: no percentage texts on progress rows, no floating duel scores.
    bool LowPerformance = true;
    bool AdvTrainingOptions = false;
    // Auto-progress stops once the last owned area's index reaches this; at 0 or below only at 30.
    int32_t AutoProgressMax = 0;
    AutoProgressAction AutoAction = AutoProgressAction::None;
    bool MusicOn = false;
    // Music volume, 0 to 1.
    float Volume = 0.7f;

    Settings() = default;
    // The defaults, then the record read by Deserialize.
    explicit Settings(std::string_view base64String);

    // The record of the sixteen fields.
    std::string Serialize() override;
    // Reads the sixteen fields; a missing field reads 0 or false (not the default), then the repairs:
    // tooltips on, fewer than 5 research rows become 5.
    void Deserialize(std::string_view base64String) override;
};
