#include "model/cooking/Area.h"

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"

Area::Area() : Restaurant(std::make_shared<::Restaurant>()), Owner(std::make_shared<Cook>()) {}

Area::Area(const std::string& base64String) : Area() {
    Deserialize(base64String);
}

std::string Area::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Area", {Name, 0, 0, IsPlayerProperty, Restaurant, PopulationBuilding1, PopulationBuilding2,
                 PopulationBuilding3, IncomeBuilding1, IncomeBuilding2, IncomeBuilding3, UltimateBuilding,
                 SalaryCap});
}

void Area::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Area");
    Name = Conv::PartToString(parts);
    Conv::UseFirstPart(parts);  // reserved
    Conv::UseFirstPart(parts);  // reserved
    IsPlayerProperty = Conv::PartToBool(parts);
    Restaurant = std::make_shared<::Restaurant>(Conv::PartToString(parts));
    PopulationBuilding1 = Conv::PartToCDouble(parts);
    PopulationBuilding2 = Conv::PartToCDouble(parts);
    PopulationBuilding3 = Conv::PartToCDouble(parts);
    IncomeBuilding1 = Conv::PartToCDouble(parts);
    IncomeBuilding2 = Conv::PartToCDouble(parts);
    IncomeBuilding3 = Conv::PartToCDouble(parts);
    UltimateBuilding = Conv::PartToCDouble(parts);
    SalaryCap = Conv::PartToCDouble(parts);
}

namespace {

CDouble BuildingMulti() {
    return App::State && App::State->Upgrades ? App::State->Upgrades->BuildingMulti : CDouble(1);
}

}  // namespace

CDouble Area::Population() const {
    return (CDouble(20) * PopulationBuilding1 + CDouble(200) * PopulationBuilding2 +
            CDouble(2000) * PopulationBuilding3 + CDouble(5000) * UltimateBuilding) *
           BuildingMulti();
}

CDouble Area::Income() const {
    return (CDouble(10) * IncomeBuilding1 + CDouble(50) * IncomeBuilding2 + CDouble(150) * IncomeBuilding3 +
            CDouble(250) * UltimateBuilding) *
           BuildingMulti();
}
