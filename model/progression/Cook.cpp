#include "model/progression/Cook.h"

#include <array>
#include <cmath>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/SliderElement.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/StaffTraining.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

Cook::Cook() : CookingDish(std::make_shared<Recipe>()) {
    // The three rows are made in one piece (every cook of a save gets them); each handle keeps the
    // piece alive, and a screen may replace any of them on its own.
    auto rows = std::make_shared<std::array<SliderElement, 3>>();
    SePreparation = std::shared_ptr<SliderElement>(rows, &(*rows)[0]);
    SeCooking = std::shared_ptr<SliderElement>(rows, &(*rows)[1]);
    SePresentation = std::shared_ptr<SliderElement>(rows, &(*rows)[2]);
}

Cook::Cook(std::string_view base64String) : Cook() {
    Deserialize(base64String);
}

namespace {
using Full = RecordValue::FullPrecision;
}  // namespace

std::string Cook::Serialize() {
    // The stats and the experience keep their full precision: they grow by fractions in training.
    return Conv::CreateSeriazableB64String("Cook", {NameIndex > 0 ? std::string() : Name(),
                                                    Description,
                                                    Sex,
                                                    Full{Speed},
                                                    Full{Precision},
                                                    Full{Sense},
                                                    Full{Instinct},
                                                    Full{Taste},
                                                    Full{Intelligence},
                                                    Full{Idea},
                                                    Full{Experience},
                                                    Corruption,
                                                    Fame,
                                                    int32_t{0},
                                                    BattlesWon,
                                                    BattlesLost,
                                                    DishesCooked,
                                                    DifferentDishes,
                                                    Preparation,
                                                    HomeArea,
                                                    IsTraining,
                                                    IsPlayer,
                                                    CurrentTrainingTime,
                                                    NameIndex});
}

void Cook::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Cook");
    // A name is one line of text: the screens and the log show it so. The player's name is bounded
    // further by the game state's reader, which knows which cook plays.
    name = Utf8::Cleaned(Conv::PartToRecord(parts), 0);
    // One line, as the data file writes it; bounded, so that a crafted save cannot grow every later one.
    Description = Utf8::Cleaned(Conv::PartToRecord(parts), MaxDescriptionLength);
    Sex = Conv::PartToEnum<Gender>(parts);
    // The game never makes a stat, the experience, the fame, a count or a timer negative; a save that
    // holds one below 0 reads it as 0, as a waiter's, so that no rule takes a logarithm or a root of it.
    Speed = Conv::PartToCDouble(parts, 0);
    Precision = Conv::PartToCDouble(parts, 0);
    Sense = Conv::PartToCDouble(parts, 0);
    Instinct = Conv::PartToCDouble(parts, 0);
    Taste = Conv::PartToCDouble(parts, 0);
    Intelligence = Conv::PartToCDouble(parts, 0);
    Idea = Conv::PartToCDouble(parts, 0);
    Experience = Conv::PartToCDouble(parts, 0);
    Corruption = Conv::PartToCDouble(parts);
    Fame = Conv::PartToCDouble(parts, 0);
    Conv::UseFirstPart(parts);  // a retired value
    BattlesWon = Conv::PartToCDouble(parts, 0);
    BattlesLost = Conv::PartToCDouble(parts, 0);
    DishesCooked = Conv::PartToCDouble(parts, 0);
    DifferentDishes = Conv::PartToCDouble(parts, 0);
    Preparation = Conv::PartToCDouble(parts, 0);
    HomeArea = Conv::PartToInt(parts);
    IsTraining = Conv::PartToBool(parts);
    IsPlayer = Conv::PartToBool(parts);
    CurrentTrainingTime = Conv::PartToCDouble(parts, 0);
    NameIndex = Conv::PartToInt(parts);
}

std::string Cook::Name() const {
    if (!name.empty()) return name;
    if (NameIndex > 0) {
        const auto& names = Sex == Gender::Female ? Names::Females : Names::Males;
        if (static_cast<size_t>(NameIndex) < names.size()) return names[static_cast<size_t>(NameIndex)];
    }
    return "";
}

CDouble Cook::TotalStatsNoExp() const {
    return Speed + Precision + Sense + Instinct + Taste + Intelligence + Idea;
}

CDouble Cook::TotalStats() const {
    return TotalStatsNoExp() + Experience;
}

CDouble Cook::TotalBaseStats() const {
    return BaseSpeed + BasePrecision + BaseSense + BaseInstinct + BaseTaste + BaseIntelligence + BaseIdea +
           Experience;
}

CDouble Cook::Salary() const {
    if (IsPlayer) return 0;
    const CDouble total = TotalStats();
    if (total.Value() < 670000) return total * App::BuyCostMulti / 5;
    return std::log(total.Value()) / std::log(1.0001);
}

CDouble Cook::TotalStatsWithUpgrades(const GameState& state) const {
    if (IsPlayer) return TotalStats();
    return TotalStats() * state.Upgrades->StaffStats / CDouble(100);
}

void Cook::AddExperience(const CDouble& value, bool /*fromBattle*/) {
    const CDouble cap = TotalStatsNoExp() / CDouble(2);
    if (Experience + value > cap) {
        Experience = cap;
    } else {
        Experience += value;
    }
}

void Cook::AddWorkExperience(const CDouble& minutes) {
    AddExperience(TotalStats() / CDouble(5000) * minutes, false);
}

CDouble Cook::BattleExpGain(const GameState& state) const {
    CDouble gain = Experience;
    if (gain > CDouble(100)) gain /= CDouble(2);
    if (gain > CDouble(1000)) gain /= CDouble(3);
    if (gain > CDouble(10000)) gain /= CDouble(4);
    if (gain > CDouble(1000000)) gain /= CDouble(5);
    gain = gain * (CDouble(5000) + state.Master->Experience) / CDouble(5000);
    return Check::MinMax(gain, 1, state.Player->Intelligence / CDouble(2));
}

void Cook::UpdateSpeedMulti() {
    if (App::State) SpeedMulti = StaffTraining::SpeedMulti(*App::State);
}

bool Cook::UpdateDuration(const CDouble& ms, std::string* log) {
    if (!IsTraining) return false;
    if (SpeedMulti == CDouble(0)) UpdateSpeedMulti();
    if (SpeedMulti == CDouble(0)) return false;  // no game to train in

    const CDouble before = TotalStats();
    TotalTrainingTimeMs = before * 1500 / SpeedMulti;
    CurrentTrainingTime += ms;
    if (CurrentTrainingTime < TotalTrainingTimeMs) return false;

    // A cook without stats has cycles of no length: every tick then counts as a long one.
    const double cycles = CurrentTrainingTime.Value() / TotalTrainingTimeMs.Value();
    if (cycles > 6) {
        // The cycles grow by one step of k with every point, so the points of the time gathered follow
        // from the sum of those lengths.
        const CDouble k = CDouble(1500) / SpeedMulti;
        const CDouble steps = (before * (TotalTrainingTimeMs - k) * 0.5 + CurrentTrainingTime) / k;
        CDouble gain = CDouble(std::sqrt(steps.Value()) * 1.4142135623730951) - before;
        gain.Floor();
        if (gain < CDouble(6)) gain = 6;
        const CDouble share = gain / CDouble(7);
        for (CDouble* stat : {&Speed, &Precision, &Sense, &Instinct, &Taste, &Intelligence, &Idea})
            *stat += share;
        if (log) {
            if (StaffTraining::IsCap(SalaryCap) && Salary() > SalaryCap) {
                IsTraining = false;
                ScaleToSalaryCap();
            }
            *log += RichText::Escape(Name()) + " increased " + (Sex == Gender::Female ? "her" : "his") +
                    " stats for " + (TotalStats() - before).GuiText() + ".\n";
        }
    } else {
        const int32_t roll = Random::Range(0, 100);
        CDouble* stat = roll < 15   ? &Speed
                        : roll < 29 ? &Precision
                        : roll < 43 ? &Sense
                        : roll < 57 ? &Instinct
                        : roll < 71 ? &Taste
                        : roll < 86 ? &Intelligence
                                    : &Idea;
        *stat += CDouble(1);
    }
    // The rest of the last cycle is dropped: the next cycle starts from nothing.
    CurrentTrainingTime = 0;

    if (StaffTraining::IsCap(SalaryCap) && SalaryCap <= Salary()) {
        IsTraining = false;
        ScreenHooks::RefreshStaff();
        return true;
    }
    return false;
}

void Cook::ScaleToSalaryCap() {
    for (int32_t step = 0; step < StaffTraining::kMaxRescaleSteps && SalaryCap <= Salary(); ++step) {
        for (CDouble* stat :
             {&Speed, &Precision, &Sense, &Instinct, &Taste, &Intelligence, &Idea, &Experience})
            *stat *= CDouble(0.95);
    }
    for (int32_t step = 0; step < StaffTraining::kMaxRescaleSteps && SalaryCap > Salary(); ++step) {
        for (CDouble* stat : {&Speed, &Precision, &Sense, &Instinct, &Taste, &Intelligence, &Idea})
            *stat *= CDouble(1.01);
    }
}

float Cook::Progress() const {
    return StaffTraining::Progress(CurrentTrainingTime, TotalTrainingTimeMs);
}

std::string Cook::PercentText() const {
    return StaffTraining::PercentText(Progress());
}

CDouble Cook::TrainingTimeLeft() const {
    return TotalTrainingTimeMs - CurrentTrainingTime;
}
