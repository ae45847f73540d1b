#include "model/progression/Training.h"

#include <cmath>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/progression/Building.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

namespace {

// Flavour texts, indexed by the Trainings value.
const char* const kDescriptions[] = {
    "Punch your potatoes, tomatoes, pillows or anything you feel like smashing. You are asking me, how "
    "this will help with cooking?\nYour fists will become faster of course! Faster fists leads to faster "
    "cooking, less time to burn your food into charcoal.",
    "Use your knife and cut your veggies into slices, thin or thick. Do it a few thousand times and your "
    "precision will go up.",
    "Paint your food! It gives you a good imagination at how you can present it to others. If your food "
    "looks good, it automatically tastes better. It increases your sense.",
    "Camp outside, spend time in nature, observe the animals to improve your instinct.\nYou might ask how "
    "that helps with cooking? Well if your instinct is really good, you often do the right thing without "
    "even thinking about it.",
    "Smell spices, fruits, fish, vegetables, meat until you can smell even the tiniest difference in "
    "quality out of your ingredients.\nTaste the food of your competition. Only the good stuff, of course. "
    "If you know how good food should taste and smell, you can compare it to your own cooking.",
    "Read some books about cooking techniques. It increases your intelligence and knowlege about food. It "
    "prevents you from doing mistakes or something stupid.",
    "Visit some other restaurants and take notices of other cooks. How are they cooking their food, what "
    "utensils are they using and how are they using it? Try to find out some secrets about their food! It "
    "might give you some good ideas.",
};
constexpr int kTrainingCount = static_cast<int>(AllTrainings.size());
static_assert(sizeof(kDescriptions) / sizeof(kDescriptions[0]) == AllTrainings.size());

const CDouble kBaseLevelTimeMs = 3500;

// The master's percent bonus on the stat of `type`; 0 for a type outside the seven.
CDouble MasterBonus(const Master& master, Trainings type) {
    switch (type) {
        case Trainings::Speed:
            return master.Speed;
        case Trainings::Precision:
            return master.Precision;
        case Trainings::Sense:
            return master.Sense;
        case Trainings::Instinct:
            return master.Instinct;
        case Trainings::Taste:
            return master.Taste;
        case Trainings::Intelligence:
            return master.Intelligence;
        case Trainings::Idea:
            return master.Idea;
    }
    return 0;
}

// Whether the auto-move setting hands over after a level-up that ended at `level`.
bool MovesOnAt(TrainingAutoMove autoMove, const CDouble& level) {
    const int64_t n = level.ToLong();
    switch (autoMove) {
        case TrainingAutoMove::One:
            return true;
        case TrainingAutoMove::Five:
            return n % 5 == 0;
        case TrainingAutoMove::Ten:
            return n % 10 == 0;
        case TrainingAutoMove::Off:
            break;
    }
    return false;
}

// The level above `level` at which the auto-move setting moves on to the next training: the next level
// with One, the next multiple of 5 or 10 with Five and Ten. 0 with Off, which moves on at a target alone.
CDouble MovePoint(TrainingAutoMove autoMove, const CDouble& level) {
    const CDouble whole = level.Floored();
    switch (autoMove) {
        case TrainingAutoMove::One:
            return whole + CDouble(1);
        case TrainingAutoMove::Five:
            return ((whole / CDouble(5)).Floored() + CDouble(1)) * CDouble(5);
        case TrainingAutoMove::Ten:
            return ((whole / CDouble(10)).Floored() + CDouble(1)) * CDouble(10);
        case TrainingAutoMove::Off:
            break;
    }
    return 0;
}

}  // namespace

Training::Training(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Training::Serialize() {
    // The description and the base time are rebuilt by Init, so their slots only hold placeholders.
    return Conv::CreateSeriazableB64String("Training",
                                           {"", BaseLevel, CurrentTime, int32_t{0}, Type, IsActive, NextAt});
}

void Training::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Training");
    Description = Conv::PartToString(parts);
    // A level or a time below 0 is none the game makes (a damaged or crafted save): it reads as 0.
    BaseLevel = Conv::PartToCDouble(parts, 0);
    CurrentTime = Conv::PartToCDouble(parts, 0);
    TotalTimeMsBase = Conv::PartToCDouble(parts, 0);
    Type = Conv::PartToEnum<Trainings>(parts);
    IsActive = Conv::PartToBool(parts);
    // Kept as typed: a target below 0 counts as reached, so the training moves on with auto-move Off.
    NextAt = Conv::PartToCDouble(parts);
    Init();
}

void Training::Init() {
    Name = ToString(Type);
    TotalTimeMsBase = kBaseLevelTimeMs;
    TotalTimeMs = kBaseLevelTimeMs * (CDouble(1) + CDouble(0.5) * BaseLevel);
    SetDescription();
}

void Training::SetDescription() {
    const int type = static_cast<int>(Type);
    if (type >= 0 && type < kTrainingCount) Description = kDescriptions[type];
}

CDouble Training::Level(const GameState& state) const {
    const int type = static_cast<int>(Type);
    if (type < 0 || type >= kTrainingCount) return 0;
    for (const auto& building : state.Buildings) {
        if (building && static_cast<int>(building->Type) == type) return BaseLevel * building->Multiplier();
    }
    return BaseLevel;
}

std::optional<CDouble> Training::BeginStep(const CDouble& ms, GameState& state) {
    if (NextAt != CDouble(0) && BaseLevel >= NextAt &&
        state.GameSettings->AutoMove == TrainingAutoMove::Off) {
        MoveToNext(state);
        return ms;
    }
    TotalTimeMs = TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * BaseLevel);
    CurrentTime = (CurrentTime < CDouble(0) ? CDouble(0) : CurrentTime) + ms * SpeedMulti;
    // Written so that a NaN gains nothing.
    if (!(CurrentTime > TotalTimeMs)) return CDouble(0);
    return std::nullopt;
}

bool Training::MovesOn(TrainingAutoMove autoMove) const {
    return autoMove == TrainingAutoMove::Off ? NextAt > CDouble(0) && BaseLevel >= NextAt
                                             : MovesOnAt(autoMove, BaseLevel);
}

CDouble Training::UpdateProgress(const CDouble& ms, GameState& state, std::string* builder) {
    if (const std::optional<CDouble> ended = BeginStep(ms, state)) return *ended;
    const TrainingAutoMove autoMove = state.GameSettings->AutoMove;
    const CDouble level = BaseLevel;
    const CDouble levelTime = TotalTimeMs;
    const CDouble current = CurrentTime;

    const CDouble ratio = current / levelTime;
    CDouble gain = ratio;
    CDouble nextLevelTime = levelTime;
    const bool longSpan = ratio > CDouble(2);
    if (longSpan) {
        // Level times grow linearly, so the time to reach a level is quadratic in it: solve for the
        // level reached instead of stepping through the levels one by one.
        const CDouble step = TotalTimeMsBase * CDouble(0.5);
        const CDouble toLevel =
            level * (levelTime - step) / CDouble(2) + CDouble(1.5) * levelTime - step / CDouble(2);
        CDouble reached = CDouble(std::sqrt(((toLevel + current) / step).Value()) * 1.4142135623730951);
        reached.Floor();
        gain = reached - level;
        gain.Floor();
    }

    // With auto-move off the target ends the training: it gains the levels up to the target and no
    // more, and what the span holds beyond them goes on to the next training instead of being lost.
    CDouble handedOn = 0;
    const bool toTarget =
        autoMove == TrainingAutoMove::Off && NextAt > CDouble(0) && (level + gain).Floored() >= NextAt;
    if (toTarget) {
        gain = CDouble(std::ceil(NextAt.Value())) - level;
        const CDouble needed = TimeForLevels(gain);
        if (current > needed && SpeedMulti > CDouble(0)) handedOn = (current - needed) / SpeedMulti;
    } else if (longSpan) {
        nextLevelTime = TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * (level + gain));
    }
    if (longSpan && builder) *builder += Name + " was increased by " + gain.GuiText() + " levels.\n";
    const CDouble used = gain * (levelTime + nextLevelTime) / CDouble(2);
    BaseLevel = (level + gain).Floored();
    // The weekly quest counts the gain as computed: a short step's fraction, not whole levels.
    state.Statistic->WeeklyStats += gain;
    CurrentTime = Check::MinMax(current - used, 0, nextLevelTime);

    if (MovesOn(autoMove)) MoveToNext(state);
    return handedOn;
}

CDouble Training::UpdateLongProgress(const CDouble& ms, GameState& state) {
    if (const std::optional<CDouble> ended = BeginStep(ms, state)) return *ended;
    const TrainingAutoMove autoMove = state.GameSettings->AutoMove;
    const CDouble level = BaseLevel;
    const CDouble current = CurrentTime;

    // g levels from L take (T0 / 4) (g² + (2L + 3) g): the root of that in the time held gives the whole
    // levels it buys. The rounding of the root may miss the last level by one either way, which the time
    // of the levels themselves settles (at most twice each way, so no size of number can keep it going).
    const CDouble b = CDouble(2) * level + CDouble(3);
    const CDouble q = CDouble(4) * current / TotalTimeMsBase;
    CDouble gain = CDouble(2) * q / (b + CDouble(std::sqrt((b * b + CDouble(4) * q).Value())));
    gain.Floor();
    for (int i = 0; i < 2 && gain > CDouble(0) && TimeForLevels(gain) > current; ++i)
        gain -= CDouble(1);
    for (int i = 0; i < 2 && TimeForLevels(gain + CDouble(1)) <= current; ++i)
        gain += CDouble(1);

    // Live play stops at the level where the training moves on, and the next one trains from there.
    const CDouble stop = autoMove != TrainingAutoMove::Off ? MovePoint(autoMove, level)
                         : NextAt > CDouble(0)             ? CDouble(std::ceil(NextAt.Value()))
                                                           : CDouble(0);
    if (stop > CDouble(0) && level + gain > stop) gain = stop - level;

    const CDouble used = TimeForLevels(gain);
    BaseLevel = (level + gain).Floored();
    state.Statistic->WeeklyStats += gain;
    TotalTimeMs = TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * BaseLevel);
    const CDouble rest = current > used ? current - used : CDouble(0);

    if (!MovesOn(autoMove)) {
        CurrentTime = rest;
        return 0;
    }
    MoveToNext(state);
    return SpeedMulti > CDouble(0) ? rest / SpeedMulti : CDouble(0);
}

CDouble Training::TimeForLevels(const CDouble& levels) const {
    const CDouble levelTime = TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * BaseLevel);
    return levels * levelTime + TotalTimeMsBase * CDouble(0.25) * levels * (levels - CDouble(1));
}

void Training::MoveToNext(GameState& state) {
    CurrentTime = 0;
    IsActive = false;
    auto& trainings = state.PlayerTrainings;
    const int64_t next = static_cast<int64_t>(Type) + 1;
    if (next >= 0 && next < static_cast<int64_t>(trainings.size())) {
        trainings[static_cast<size_t>(next)]->IsActive = true;
        return;
    }
    // The last training stopped: start again from the top.
    for (const auto& training : trainings) {
        if (state.GameSettings->AutoMove != TrainingAutoMove::Off || training->NextAt == CDouble(0) ||
            training->BaseLevel < training->NextAt) {
            training->IsActive = true;
            return;
        }
    }
}

void Training::UpdateSpeedMulti(const GameState& state) {
    SpeedMulti = state.Upgrades->TrainingSpeed / CDouble(100);
    if (state.Upgrades->TrainingPotionActive) SpeedMulti *= CDouble(2);
    SpeedMulti *= CDouble(1) + MasterBonus(*state.Master, Type) / CDouble(100);
    SpeedMulti *= state.FairyMulti(FairySkill::Training);
    // The achievements always count from the running game, also for a state being caught up.
    if (App::State) SpeedMulti *= App::State->AchievementMulti;
}

float Training::Progress() const {
    return (CDouble(1) - (TotalTimeMs - CurrentTime) / TotalTimeMs).ToFloat();
}

std::string Training::PercentText() const {
    return std::to_string(CDouble(Progress() * 100.0f).ToInt()) + "%";
}

std::string Training::TotalTime() const {
    return Conv::MsToGuiText(TotalTimeMs / SpeedMulti, true);
}

std::string Training::TimeLeft() const {
    return Conv::MsToGuiText((TotalTimeMs - CurrentTime) / SpeedMulti, true);
}

std::string Training::TimeDescription() const {
    return "\n\nTotal time for lv up: " + TotalTime() + " - Time left: " + TimeLeft();
}

std::vector<std::shared_ptr<Training>> Training::Initial() {
    std::vector<std::shared_ptr<Training>> trainings;
    for (Trainings type : AllTrainings) {
        auto training = std::make_shared<Training>();
        training->Type = type;
        training->Init();
        trainings.push_back(training);
    }
    return trainings;
}
