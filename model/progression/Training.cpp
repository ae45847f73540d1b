#include "model/progression/Training.h"

#include "core/Conv.h"
#include "core/GameState.h"
#include "model/progression/Building.h"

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

}  // namespace

Training::Training(const std::string& base64String) {
    Deserialize(base64String);
}

std::string Training::Serialize() {
    // The description and the base time are rebuilt by Init, so their slots only hold placeholders.
    return Conv::CreateSeriazableB64String("Training",
                                           {"", BaseLevel, CurrentTime, int32_t{0}, Type, IsActive, NextAt});
}

void Training::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Training");
    Description = Conv::PartToString(parts);
    BaseLevel = Conv::PartToCDouble(parts);
    CurrentTime = Conv::PartToCDouble(parts);
    TotalTimeMsBase = Conv::PartToCDouble(parts);
    Type = Conv::PartToEnum<Trainings>(parts);
    IsActive = Conv::PartToBool(parts);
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
