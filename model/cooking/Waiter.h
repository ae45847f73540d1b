#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Gender.h"

// A hired or hireable waiter: three base stats, experience and a training state. The salary and the
// restaurant's factors follow from the stats.
class Waiter : public Serializer {
public:
    Waiter() = default;
    // The defaults, then the record.
    explicit Waiter(const std::string& base64String);

    // Record of 8 fields; the stats at full precision.
    std::string Serialize() override;
    // Reads the record; a negative or unparsable stat, experience or training time reads as 0.
    void Deserialize(const std::string& base64String) override;

    // The entry NameIndex of the name list of the waiter's sex; "" when the index lies outside it.
    std::string Name() const;
    // Speed + Intelligence + Charisma.
    CDouble TotalBaseStats() const;

    int32_t NameIndex = 0;  // position in the name list of the waiter's sex
    Gender Sex = Gender::Male;
    CDouble Speed = 0;
    CDouble Intelligence = 0;
    CDouble Charisma = 0;
    CDouble Experience = 0;
    CDouble SalaryCap = 0;  // not saved: training ends once the salary reaches it; 0 = no cap
    bool IsTraining = false;
    CDouble CurrentTrainingTime = 0;      // ms trained towards the next gain
    double TimeNeededLv1 = 0;             // not saved: ms of training per point of stat sum
    CDouble SpeedMulti = 0;               // not saved: training speed factor
    CDouble TotalTrainingTimeMs = 10000;  // not saved: length of the current training cycle, ms
};
