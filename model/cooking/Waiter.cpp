#include "model/cooking/Waiter.h"

#include <vector>

#include "core/Conv.h"
#include "model/cooking/Names.h"

Waiter::Waiter(const std::string& base64String) {
    Deserialize(base64String);
}

std::string Waiter::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Waiter", {NameIndex, Sex, Speed.Serialize(0), Intelligence.Serialize(0), Charisma.Serialize(0),
                   Experience.Serialize(0), CurrentTrainingTime.Serialize(0), IsTraining});
}

void Waiter::Deserialize(const std::string& base64String) {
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
