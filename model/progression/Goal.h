#pragma once

#include <string>

#include "core/Serializer.h"
#include "model/progression/Goals.h"

// One of the ten tutorial goals; Reached tells that its reward was taken.
class Goal : public Serializer {
public:
    Goals Type = Goals::FirstRestaurant;
    bool Reached = false;

    Goal() = default;
    // The defaults, then the record read by Deserialize.
    explicit Goal(const std::string& base64String);

    // The record: Type, then Reached.
    std::string Serialize() override;
    void Deserialize(const std::string& base64String) override;

    // The goal's name split into words ("Second Restaurant").
    std::string Name() const;
    // The guidance text + "\n\nReward: " + the reward label; "\n\nReward: " alone for an unknown goal.
    std::string Description() const;
};
