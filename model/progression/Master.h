#pragma once

#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"

// The previous run's cook, whose bonuses speed up the current run. Built by retirement from the
// retiring cook; a new game's master gives no bonus.
class Master : public Serializer {
public:
    std::string Name;  // saved; nothing sets it
    // Percent bonus on the training of the same stat; Speed also speeds up staff and waiter training.
    CDouble Speed = 0;
    CDouble Precision = 0;
    CDouble Sense = 0;
    CDouble Instinct = 0;
    CDouble Taste = 0;
    CDouble Intelligence = 0;
    CDouble Idea = 0;
    CDouble Experience = 0;  // duel experience x (5000 + Experience) / 5000
    CDouble Fame = 0;        // percent bonus on the fame gained from sales
    CDouble Research = 0;    // research speed x (1 + Research / 5000)
    CDouble AreaMulti = 1;   // divides the time of working and exploring; never below 1

    Master() = default;
    // The defaults, then the record read by Deserialize.
    explicit Master(std::string_view base64String);

    // The record of 12 values.
    std::string Serialize() override;
    // Reads the 12 values; an AreaMulti below 1 (an unreadable one included) becomes 1.
    void Deserialize(std::string_view base64String) override;
    std::string ToString() const { return Name; }
};
