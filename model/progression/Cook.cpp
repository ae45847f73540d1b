#include "model/progression/Cook.h"

#include <cmath>

#include "core/App.h"
#include "core/Conv.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "ui/framework/SliderElement.h"

Cook::Cook()
    : SePreparation(std::make_shared<SliderElement>()),
      SeCooking(std::make_shared<SliderElement>()),
      SePresentation(std::make_shared<SliderElement>()),
      CookingDish(std::make_shared<Recipe>()) {}

Cook::Cook(const std::string& base64String) : Cook() {
    Deserialize(base64String);
}

std::string Cook::Serialize() {
    // The stats and the experience keep their full precision: they grow by fractions in training.
    return Conv::CreateSeriazableB64String("Cook", {NameIndex > 0 ? std::string() : Name(),
                                                    Description,
                                                    Sex,
                                                    Speed.Serialize(0),
                                                    Precision.Serialize(0),
                                                    Sense.Serialize(0),
                                                    Instinct.Serialize(0),
                                                    Taste.Serialize(0),
                                                    Intelligence.Serialize(0),
                                                    Idea.Serialize(0),
                                                    Experience.Serialize(0),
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

void Cook::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Cook");
    name = Conv::PartToString(parts);
    Description = Conv::PartToString(parts);
    Sex = Conv::PartToEnum<Gender>(parts);
    Speed = Conv::PartToCDouble(parts);
    Precision = Conv::PartToCDouble(parts);
    Sense = Conv::PartToCDouble(parts);
    Instinct = Conv::PartToCDouble(parts);
    Taste = Conv::PartToCDouble(parts);
    Intelligence = Conv::PartToCDouble(parts);
    Idea = Conv::PartToCDouble(parts);
    Experience = Conv::PartToCDouble(parts);
    Corruption = Conv::PartToCDouble(parts);
    Fame = Conv::PartToCDouble(parts);
    Conv::UseFirstPart(parts);  // a retired value
    BattlesWon = Conv::PartToCDouble(parts);
    BattlesLost = Conv::PartToCDouble(parts);
    DishesCooked = Conv::PartToCDouble(parts);
    DifferentDishes = Conv::PartToCDouble(parts);
    Preparation = Conv::PartToCDouble(parts);
    HomeArea = Conv::PartToInt(parts);
    IsTraining = Conv::PartToBool(parts);
    IsPlayer = Conv::PartToBool(parts);
    CurrentTrainingTime = Conv::PartToCDouble(parts);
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
