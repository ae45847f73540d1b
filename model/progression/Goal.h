#pragma once

#include <string>

#include "core/Serializer.h"
#include "model/progression/Goals.h"

class GameState;

// One of the ten tutorial goals; Reached tells that its reward was taken.
class Goal : public Serializer {
public:
    Goals Type = Goals::FirstRestaurant;
    bool Reached = false;

    Goal() = default;
    // The defaults, then the record read by Deserialize.
    explicit Goal(std::string_view base64String);

    // The record: Type, then Reached.
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;

    // The goal's name split into words ("Second Restaurant").
    std::string Name() const;
    // The guidance text + "\n\nReward: " + the reward label; "\n\nReward: " alone for an unknown goal.
    std::string Description() const;

    // True when the goal's condition holds in `state` and its reward was not taken yet; false for a
    // type outside the ten.
    bool CheckIfReached(const GameState& state) const;
    // Takes the reward once: Reached, the reward granted into `state` and the toast "You received
    // ...!". A goal not reached, or already rewarded, only toasts "The goal is not reached yet...".
    // The light fairy of Retirement is the main screen's to unlock.
    void GetReward(GameState& state);
};
