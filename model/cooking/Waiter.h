#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Gender.h"

class GameState;

// A hired or hireable waiter: three base stats, experience and a training state. The salary and the
// restaurant's factors follow from the stats.
class Waiter : public Serializer {
public:
    Waiter() = default;
    // The defaults, then the record.
    explicit Waiter(std::string_view base64String);

    // Record of 8 fields; the stats at full precision.
    std::string Serialize() override;
    // Reads the record; a negative or unparsable stat, experience or training time reads as 0.
    void Deserialize(std::string_view base64String) override;

    // The entry NameIndex of the name list of the waiter's sex; "" when the index lies outside it.
    std::string Name() const;
    // Speed + Intelligence + Charisma.
    CDouble TotalBaseStats() const;
    // The stats as they serve: each base value x the staff-stats upgrade (percent) / 100.
    CDouble TotalSpeed(const GameState& state) const;
    CDouble TotalInt(const GameState& state) const;
    CDouble TotalCha(const GameState& state) const;
    CDouble TotalExp(const GameState& state) const;
    // TotalSpeed + TotalInt + TotalCha (experience left out).
    CDouble TotalStats(const GameState& state) const;
    // Money per minute, from x = TotalBaseStats + Experience: x x App::BuyCostMulti / 7 below 670000,
    // from there on 0.7 x the logarithm of x to the base 1.0001.
    CDouble Salary() const;
    // The experience of `minutes` salary minutes worked (fractions count): (Charisma + Speed +
    // Intelligence) / 5000 for each minute. A salary charge passes all the minutes it covers.
    void AddWorkExperience(const CDouble& minutes);

    // Recomputes SpeedMulti from the running game (App::State) and TimeNeededLv1 = 1500 / SpeedMulti.
    void UpdateSpeedMulti();
    // One training tick of `ms` milliseconds; `log`, given only by the offline catch-up, receives the
    // report and brings a salary above the cap back to it. A cycle lasts TotalBaseStats x TimeNeededLv1
    // ms; its gain goes to the strongest stat or a random one, and a tick of more than five cycles gains
    // the closed form of the cycles it holds; time beyond the cycle is dropped. Stats tied at the top
    // spend one cycle of a longer tick on the tie, then train the stat the roll picked. Returns true
    // when the training ended at the salary cap (a cap of 0 or less is no cap).
    bool UpdateDuration(const CDouble& ms, std::string* log);
    // The current training cycle for the staff screens: 0 to 1 (0 when the cycle has no length), its
    // whole percent text ("37%"), and the ms left.
    float Progress() const;
    std::string PercentText() const;
    CDouble TrainingTimeLeft() const;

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

private:
    // The stat strictly greater than both others; none when two or three share the top value.
    CDouble* Strongest();
    // The stat points that `trained` ms buy from stat sum `stats` with a first cycle of `cycle` ms (at
    // least one): the cycles themselves, unrounded, up to five of them; beyond that the closed form of
    // cycles that each grow by TimeNeededLv1, at least 5.
    double CyclesGained(double stats, double cycle, double trained) const;
    // Lowers the three stats and Experience in 5 % steps while the salary is at or above SalaryCap,
    // then raises all four in 1 % steps while it is below: it ends just above the cap, unrounded.
    void ScaleToSalaryCap();
};
