#include "model/cooking/Research.h"

#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

namespace {

// Below this level a level needs a quarter of its full time.
constexpr double kQuickLevels = 50;

// The research speed of `state` in the game `running`: the research-speed upgrade (doubled under the
// potion) and the research fairies are the state's, the master's bonus and the achievements are the
// running game's (none without one).
CDouble SpeedIn(const GameState& state, const GameState* running) {
    CDouble speed = state.Upgrades->ResearchSpeed / 100;
    if (state.Upgrades->ResearchPotionActive) speed = speed * 2;
    if (running) speed = speed * (CDouble(1) + running->Master->Research / 5000);
    speed = speed * state.FairyMulti(FairySkill::Research);
    if (running) speed = speed * running->AchievementMulti;
    return speed;
}

}  // namespace

Research::Research(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Research::Serialize() {
    return Conv::CreateSeriazableB64String("Research", {Level, IsActive, CurrentTime, NextAt});
}

void Research::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Research");
    Level = Conv::PartToCDouble(parts);
    IsActive = Conv::PartToBool(parts);
    CurrentTime = Conv::PartToCDouble(parts);
    NextAt = Conv::PartToCDouble(parts);
    // A level below 0 comes only from a damaged save; at -1 the next level would take no time at all, and
    // every tick would divide by it.
    if (Check::Below(Level, 0)) {
        Log::Error("A research was saved at level " + Level.ToString() + "; it starts again from level 0");
        Level = 0;
    }
    // The level curve depends on the upgrades of the state it runs in, so it is computed again.
    IsInitialized = false;
}

std::string Research::ToString() const {
    return "Level: " + Level.ToString();
}

void Research::UpdateSpeedMulti(GameState& state) {
    SpeedMulti = SpeedIn(state, App::State.get());
}

void Research::Init(GameState& state, const CDouble& baseCost, const CDouble& baseTimeMs,
                    double LevelCostMulti) {
    SetCurve(state, SpeedIn(state, App::State.get()), baseCost, baseTimeMs, LevelCostMulti);
    IsInitialized = true;
}

CDouble Research::SpeedOf(const GameState& state) {
    return SpeedIn(state, &state);
}

void Research::SetLevelFigures(GameState& state, const CDouble& speed, const CDouble& baseCost,
                               const CDouble& baseTimeMs) {
    if (IsInitialized) return;
    SetCurve(state, speed, baseCost, baseTimeMs, 1);
}

void Research::SetCurve(GameState& state, const CDouble& speed, const CDouble& baseCost,
                        const CDouble& baseTimeMs, double LevelCostMulti) {
    // Level -1 would make a level that takes no time, and every tick would divide by it; a lower level
    // would take levels away.
    if (Check::Below(Level, 0)) {
        Log::Error("A research at level " + Level.ToString() + " starts again from level 0");
        Level = 0;
    }
    SpeedMulti = speed;
    TotalTimeMs = (CDouble(1) + Level) * baseTimeMs;
    if (Level < CDouble(kQuickLevels)) TotalTimeMs = TotalTimeMs / 4;
    double steps = ((Level + 1) * LevelCostMulti + 1).Value();
    Cost = CDouble(std::pow(steps, 1.1)) * baseCost / 10000 * state.Upgrades->BuyCost * SpeedMulti;
    BaseTimeMs = baseTimeMs;
    BaseCost = baseCost;
}

CDouble Research::Gain(const CDouble& gathered) const {
    CDouble gain = gathered / TotalTimeMs;
    if (gain > CDouble(2)) {
        // Many levels at once. The closed form counts every level at its full time, also below level
        // 50, so a long step gains fewer levels than the same time in short steps would.
        const CDouble full = Level < CDouble(kQuickLevels) ? (CDouble(1) + Level) * BaseTimeMs : TotalTimeMs;
        CDouble x = Level * (full - BaseTimeMs) / 2 + full * 1.5 - BaseTimeMs / 2;
        double d = std::max(((x + gathered) / BaseTimeMs).Value(), 0.0);
        double g = std::floor(std::sqrt(d) * std::sqrt(2.0));
        gain = CDouble(std::floor(g - Level.Value()));
    }
    if (NextAt > CDouble(0) && Level + gain > NextAt) gain = NextAt - Level;
    return gain;
}

bool Research::ReachesTarget(const CDouble& gathered) const {
    if (gathered < TotalTimeMs) return false;
    return (Level + Gain(gathered)).Rounded() >= NextAt;
}

CDouble Research::TimeAtTarget(const CDouble& gathered) const {
    // Up to twice the level's time the gain is the ratio itself, above it the closed form; each part
    // grows with the time, but the closed form starts lower than the ratio ends, so each part is
    // searched on its own, the earlier first.
    double low = std::max(CurrentTime.Value(), TotalTimeMs.Value());
    double high = gathered.Value();
    const double ratioEnd = (TotalTimeMs * 2).Value();
    if (low <= ratioEnd && high > ratioEnd && ReachesTarget(ratioEnd)) {
        high = ratioEnd;
    } else if (low < ratioEnd && high > ratioEnd) {
        low = ratioEnd;
    }
    if (ReachesTarget(low)) return low;
    // `low` does not reach the target and `high` does; halve the gap until no double lies between.
    for (;;) {
        double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) return high;
        if (ReachesTarget(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
}

CDouble Research::UpdateProgress(const CDouble& ms, GameState& state, std::string* builder,
                                 std::string_view InfoText, std::string_view InfoTextEnd) {
    auto name = [&] { return std::string(InfoText).append(InfoTextEnd); };
    if (!IsActive) return 0;
    if (NextAt != CDouble(0) && Level >= NextAt) {
        IsActive = false;
        return -1;
    }
    if (!(TotalTimeMs > CDouble(0))) {
        Log::Error(name() + " stops: its level takes " + TotalTimeMs.ToString() + " ms");
        IsActive = false;
        return 0;
    }

    CDouble spentMs = ms;
    CDouble gathered = CurrentTime + ms * SpeedMulti;
    if (NextAt > CDouble(0) && SpeedMulti > CDouble(0) && ReachesTarget(gathered)) {
        // The time beyond the target would be dropped with the rest of the level, so it is not paid.
        gathered = TimeAtTarget(gathered);
        spentMs = std::max((gathered - CurrentTime).Value() / SpeedMulti.Value(), 0.0);
    }
    CDouble charge = spentMs * Cost / 1000;
    if (!(state.Money >= charge)) {
        IsActive = false;
        return 0;
    }
    CurrentTime = gathered;
    state.Money -= charge;
    state.Statistic->ResearchSpendingsThisRun += charge;
    state.Statistic->ResearchSpendingsTotal += charge;

    if (CurrentTime < TotalTimeMs) return 0;
    CDouble gain = Gain(CurrentTime);
    if (builder) *builder += name() + " gained " + gain.ToGuiText(true) + " levels.\n";
    Level = Level + gain;
    Level.Round();
    state.Statistic->WeeklyResearchLevels += gain;
    CurrentTime = 0;
    Init(state, BaseCost, BaseTimeMs, 1);
    return gain;
}

float Research::Progress() const {
    if (TotalTimeMs.Value() == 0) return 0;
    return (CDouble(1) - (TotalTimeMs - CurrentTime) / TotalTimeMs).ToFloat();
}

std::string Research::PercentText() const {
    return std::to_string(CDouble(static_cast<double>(Progress()) * 100).ToInt()) + "%";
}

std::string Research::TotalTimeText() const {
    return Conv::MsToGuiText(TotalTimeMs / SpeedMulti, true);
}

std::string Research::TimeLeftText() const {
    return Conv::MsToGuiText((TotalTimeMs - CurrentTime) / SpeedMulti, true);
}

std::string Research::TimeDescription() const {
    return "\nTotal time for lv up: " + TotalTimeText() + " - Time left: " + TimeLeftText();
}

CDouble Research::CostTotal() const {
    return Cost * TotalTimeMs / SpeedMulti / 1000;
}

CDouble Research::CostLeft() const {
    return Cost * (TotalTimeMs - CurrentTime) / SpeedMulti / 1000;
}

CDouble Research::CostMin() const {
    return Cost * 60;
}

std::string Research::TooltipInfo() const {
    return "\nTotal Level up cost: " + CostTotal().DollarText() + " - Cost left: " + CostLeft().DollarText() +
           TimeDescription();
}

std::string Research::TooltipInfoTheme() const {
    return "\nTotal multiplier: " + Conv::ResearchMulti(Level, 1).ToGuiText(false) +
           ".\nTotal Level up cost: " + CostTotal().DollarText() +
           " - Cost left: " + CostLeft().DollarText() + TimeDescription();
}
