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

CDouble Training::UpdateProgress(const CDouble& ms, GameState& state, std::string* builder) {
    const TrainingAutoMove autoMove = state.GameSettings->AutoMove;
    const CDouble level = BaseLevel;
    if (NextAt != CDouble(0) && level >= NextAt && autoMove == TrainingAutoMove::Off) {
        MoveToNext(state);
        return ms;
    }
    CDouble current = CurrentTime < CDouble(0) ? CDouble(0) : CurrentTime;
    const CDouble levelTime = TotalTimeMsBase * (CDouble(1) + CDouble(0.5) * level);
    TotalTimeMs = levelTime;
    current += ms * SpeedMulti;
    CurrentTime = current;
    // Written so that a NaN gains nothing.
    if (!(current > levelTime)) return 0;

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
        // Level j takes T0 x (1 + 0.5 j): the gain's levels from `level` on, one after the other.
        const CDouble needed =
            gain * levelTime + TotalTimeMsBase * CDouble(0.25) * gain * (gain - CDouble(1));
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

    const bool moveOn = autoMove == TrainingAutoMove::Off ? NextAt > CDouble(0) && BaseLevel >= NextAt
                                                          : MovesOnAt(autoMove, BaseLevel);
    if (moveOn) MoveToNext(state);
    return handedOn;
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
