/*
 * Keeps a waiter's stats, pay and training. UpdateDuration drives the training: it derives the
 * cycle length from the current stats, collects time and, once a cycle is full, turns that time
 * into points through CyclesGained and hands them to the stats. Higher stats raise Salary, which
 * in turn ends the training at SalaryCap. The speed factor and the cycle length are not in the
 * record, so a loaded waiter gets them on its first training tick.
 */
#include "model/cooking/Waiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "engine/Random.h"
#include "model/cooking/Names.h"
#include "model/cooking/StaffTraining.h"
#include "model/progression/Upgrades.h"

Waiter::Waiter(std::string_view base64String) {
    Deserialize(base64String);
}

namespace {
using Full = RecordValue::FullPrecision;
}  // namespace

std::string Waiter::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Waiter", {NameIndex, Sex, Full{Speed}, Full{Intelligence}, Full{Charisma}, Full{Experience},
                   Full{CurrentTrainingTime}, IsTraining});
}

void Waiter::Deserialize(std::string_view base64String) {
    // Each read takes the next field, so the order here has to match Serialize. Members outside
    // the record, such as SalaryCap, keep their values.
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Waiter");
    NameIndex = Conv::PartToInt(parts);
    Sex = Conv::PartToEnum<Gender>(parts);
    Speed = Conv::PartToCDouble(parts, 0);
    Intelligence = Conv::PartToCDouble(parts, 0);
    Charisma = Conv::PartToCDouble(parts, 0);
    Experience = Conv::PartToCDouble(parts, 0);
    CurrentTrainingTime = Conv::PartToCDouble(parts, 0);
    IsTraining = Conv::PartToBool(parts);
}

std::string Waiter::Name() const {
    const std::vector<std::string>& names = Sex == Gender::Male ? Names::Males : Names::Females;
    if (NameIndex < 0 || static_cast<size_t>(NameIndex) >= names.size()) return "";
    return names[static_cast<size_t>(NameIndex)];
}

CDouble Waiter::TotalBaseStats() const {
    return Speed + Intelligence + Charisma;
}

CDouble Waiter::TotalSpeed(const GameState& state) const {
    return Speed * state.Upgrades->StaffStats / CDouble(100);
}

CDouble Waiter::TotalInt(const GameState& state) const {
    return Intelligence * state.Upgrades->StaffStats / CDouble(100);
}

CDouble Waiter::TotalCha(const GameState& state) const {
    return Charisma * state.Upgrades->StaffStats / CDouble(100);
}

CDouble Waiter::TotalExp(const GameState& state) const {
    return Experience * state.Upgrades->StaffStats / CDouble(100);
}

CDouble Waiter::TotalStats(const GameState& state) const {
    return TotalSpeed(state) + TotalInt(state) + TotalCha(state);
}

CDouble Waiter::Salary() const {
    const CDouble x = TotalBaseStats() + Experience;
    // At x = 700 and a BuyCostMulti of 1 the pay is 100. The logarithmic branch ignores
    // BuyCostMulti, and there a tenfold x adds only about 16119.
    if (x.Value() < 670000) return x * App::BuyCostMulti / CDouble(7);
    return 0.7 * std::log(x.Value()) / std::log(1.0001);
}

void Waiter::AddWorkExperience(const CDouble& minutes) {
    // Stats of 500 in sum earn 500 / 5000 x 10 = 1 point in 10 minutes.
    Experience += (Charisma + Speed + Intelligence) / CDouble(5000) * minutes;
}

void Waiter::UpdateSpeedMulti() {
    if (!App::State) return;
    SpeedMulti = StaffTraining::SpeedMulti(*App::State);
    TimeNeededLv1 = 1500 / SpeedMulti.Value();
}

bool Waiter::UpdateDuration(const CDouble& ms, std::string* log) {
    if (!IsTraining) return false;
    // Both are computed once and then kept, so a later change of the training speed needs a call
    // of UpdateSpeedMulti to take effect.
    if (SpeedMulti == CDouble(0) || TimeNeededLv1 == 0) UpdateSpeedMulti();
    if (SpeedMulti == CDouble(0) || TimeNeededLv1 == 0) return false;  // no game to train in

    const CDouble before = TotalBaseStats();
    // Stat sum 300 and factor 2 give 300 x 1500 / 2 = 225000 ms.
    TotalTrainingTimeMs = before * 1500 / SpeedMulti;
    CurrentTrainingTime += ms;
    if (CurrentTrainingTime < TotalTrainingTimeMs) return false;

    double gain = CyclesGained(before.Value(), TotalTrainingTimeMs.Value(), CurrentTrainingTime.Value());
    const int32_t roll = Random::Range(0, 100);
    // Rolls from 50 up go to the leading stat, 33 to 49 to Speed, 16 to 32 to Intelligence, lower
    // ones to Charisma. A gain of 4 or more skips this choice.
    if (roll >= 50 || gain >= 4) {
        // Tied stats gain nothing in a cycle of their own. Over a span of more than one cycle the tie
        // takes one cycle, in which the cycle's roll picks one of the tied stats to gain its point, as
        // a live cycle without a leader does; the rest of the span then trains that leader.
        if (!Strongest() && gain >= 2) {
            std::vector<CDouble*> tied;
            const double top = std::max({Speed.Value(), Intelligence.Value(), Charisma.Value()});
            for (CDouble* stat : {&Speed, &Intelligence, &Charisma}) {
                if (stat->Value() == top) tied.push_back(stat);
            }
            // None are tied when the stats are no numbers: nothing then leads.
            if (!tied.empty()) {
                *tied[static_cast<size_t>(roll) % tied.size()] += CDouble(1);
                // Three cycles of 225000 ms at stat sum 300 and factor 2 leave 450000 ms; the next
                // cycle takes 225750 ms at sum 301, so gain becomes about 1.99.
                const double rest = CurrentTrainingTime.Value() - TotalTrainingTimeMs.Value();
                const CDouble led = TotalBaseStats();
                const double cycle = (led * 1500 / SpeedMulti).Value();
                gain = rest < cycle ? 0 : CyclesGained(led.Value(), cycle, rest);
            }
        }
        if (gain >= 4) {
            if (CDouble* strongest = Strongest()) {
                // Together with the full gain added below, a gain of 8 gives the leader 4 + 8 and
                // the others 2 each. The leader gets the larger share, so it still leads when
                // Strongest is asked again.
                for (CDouble* stat : {&Speed, &Intelligence, &Charisma})
                    *stat += stat == strongest ? gain / 2 : gain / 4;
            }
        }
        if (CDouble* strongest = Strongest()) *strongest += gain;
    } else if (roll < 16) {
        Charisma += gain;
    } else if (roll < 33) {
        Intelligence += gain;
    } else {
        Speed += gain;
    }
    for (CDouble* value : {&Speed, &Intelligence, &Charisma, &Experience})
        value->Round();

    if (log) {
        if (StaffTraining::IsCap(SalaryCap) && Salary() > SalaryCap) {
            IsTraining = false;
            ScaleToSalaryCap();
        }
        *log += Name() + " gained " + (TotalBaseStats() - before).GuiText() + " total stats.\n";
    }
    CurrentTrainingTime = 0;

    // ScaleToSalaryCap raises the salary back to the cap or just above, so a rescaled waiter
    // passes this test too and the caller learns that the training is over.
    if (StaffTraining::IsCap(SalaryCap) && Salary() >= SalaryCap) {
        IsTraining = false;
        ScreenHooks::RefreshStaff();
        return true;
    }
    return false;
}

double Waiter::CyclesGained(double stats, double cycle, double trained) const {
    // The completed cycles, unrounded; a waiter without stats has cycles of no length, whose count is
    // then infinite and takes the closed form.
    const double cycles = trained / cycle;
    if (cycles <= 5) return cycles;
    // Each point gained lengthens the next cycle by TimeNeededLv1.
    const double steps = (stats * (cycle + TimeNeededLv1) * 0.5 + trained - cycle * 0.5) / TimeNeededLv1;
    // With a first cycle of stats x TimeNeededLv1 this equals sqrt(stats x stats + 2 x trained /
    // TimeNeededLv1) - stats, rounded down. Stats 100, 1500 ms per point and 1500000 ms trained
    // give sqrt(10000 + 2000) - 100 = 9.5, so 9 points where ten equal cycles would give 10.
    const double gain = std::floor(std::sqrt(steps) * 1.4142135623730951 - stats);
    // At 5.01 such cycles the formula gives only 4; the lower bound keeps a longer tick from
    // earning less than one of exactly five cycles.
    return gain < 5 ? 5 : gain;
}

void Waiter::ScaleToSalaryCap() {
    // While pay is proportional to the stats, a salary of 108 against a cap of 100 falls to 102.6
    // and 97.47, then climbs in three steps to about 100.42. The step limit ends the loops when
    // scaling cannot reach the cap, as with stats of 0.
    for (int32_t step = 0; step < StaffTraining::kMaxRescaleSteps && Salary() >= SalaryCap; ++step) {
        for (CDouble* value : {&Speed, &Intelligence, &Charisma, &Experience})
            *value *= CDouble(0.95);
    }
    for (int32_t step = 0; step < StaffTraining::kMaxRescaleSteps && Salary() < SalaryCap; ++step) {
        for (CDouble* value : {&Speed, &Intelligence, &Charisma, &Experience})
            *value *= CDouble(1.01);
    }
}

CDouble* Waiter::Strongest() {
    if (Speed > Intelligence && Speed > Charisma) return &Speed;
    if (Intelligence > Speed && Intelligence > Charisma) return &Intelligence;
    if (Charisma > Speed && Charisma > Intelligence) return &Charisma;
    return nullptr;
}

float Waiter::Progress() const {
    // The cycle length is refreshed only by UpdateDuration, so until the first training tick this
    // measures against the default of 10000 ms.
    return StaffTraining::Progress(CurrentTrainingTime, TotalTrainingTimeMs);
}

std::string Waiter::PercentText() const {
    return StaffTraining::PercentText(Progress());
}

CDouble Waiter::TrainingTimeLeft() const {
    return TotalTrainingTimeMs - CurrentTrainingTime;
}
