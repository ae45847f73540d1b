#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Serializer.h"

class Goal;

// The tutorial: once-only flags the screens set when they have shown a page or given a one-time gift,
// the ten goals, and whether the whole tutorial is finished. Carried across retirements.
class Tutorial : public Serializer {
public:
    bool InitialShown = false;
    bool FirstWinShown = false;          // carried in the record only
    bool ResearchUnlockedShown = false;  // carried in the record only
    bool MagicUnlockedShown = false;     // carried in the record only
    bool JaneDefeatedShown = false;      // carried in the record only
    bool BattleShown = false;
    bool DefeatShown = false;
    bool FreeArea30TokenReceived = false;
    bool NewRecipeTutorialShown = false;
    std::vector<std::shared_ptr<Goal>> Goals;
    bool AllGoalsReached = false;

    // All flags false and ten new goals.
    Tutorial();
    // The record read by Deserialize.
    explicit Tutorial(std::string_view base64String);

    // The record of 11 values; the goals are joined by "&".
    std::string Serialize() override;
    // Reads the 11 values (empty goal items skipped, saved order kept), then InitGoals.
    void Deserialize(std::string_view base64String) override;
    // Keeps a list of more than nine goals; otherwise replaces it by ten new unreached goals, one per
    // Goals value in order.
    void InitGoals();
};
