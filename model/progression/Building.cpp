#include "model/progression/Building.h"

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"

namespace {

// Flavour texts, indexed by the Buildings value.
const char* const kDescriptions[] = {
    "A good boxing center is the best place to improve your punching power... I mean speed, you only need "
    "speed for cutting up food after all.",
    "Where else then in a dojo is a better place to improve your cutting accuracy? Nowhere. At least you "
    "don't know it, so the dojo is the way to go!",
    "If you already made a lot of paintings, you really need to show them to the world, and a museum is a "
    "good place for that. It might even help yourself to improve your imagination.",
    "A rain forest has a lot of dangerous animals and insects, so it is a good place to improve your "
    "survival skills. And your instinct of course. ",
    "This is just a huge building where can store all your spices. You can go there every day to improve "
    "your smelling ability. You need to be able to smell the age and quality of your spices to prepare the "
    "best food!",
    "A good computer with internet is a good place to read up stuff about cooking, recipes and take notes. "
    "You can also put a few book shelves to surround your computer and call it library.",
    "It is hard to find ninjas nowadays. People think they are fantasy and nobody cares about them "
    "anymore. Well why not build your own ninja training center to improve your spying abilities?",
};
constexpr int kBuildingCount = static_cast<int>(AllBuildings.size());
static_assert(sizeof(kDescriptions) / sizeof(kDescriptions[0]) == AllBuildings.size());

// Target levels above which a purchase costs more, and the factor each adds to the ones below it.
struct CostBand {
    double aboveLevel;
    double factor;
};
constexpr CostBand kCostBands[] = {
    {1e3, 5}, {1e4, 10}, {1e5, 15}, {1e6, 20}, {1e7, 25}, {1e8, 30}, {1e9, 40},
};

}  // namespace

Building::Building(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Building::Serialize() {
    return Conv::CreateSeriazableB64String("Building", {Type, Level});
}

void Building::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Building");
    Type = Conv::PartToEnum<Buildings>(parts);
    Level = Conv::PartToCDouble(parts, 0);  // a level below 0 is none the game makes
    Init();
}

void Building::Init() {
    Name = Conv::SpaceBeforeUppercase(::ToString(Type));
    SetDescription();
}

void Building::SetDescription() {
    const int type = static_cast<int>(Type);
    if (type >= 0 && type < kBuildingCount) Description = kDescriptions[type];
}

CDouble Building::Multiplier() const {
    return CDouble(1) + CDouble(0.05) * Level;
}

CDouble Building::Boost() const {
    return CDouble(5) * Level;
}

CDouble Building::GetUpgradeLevels(const CDouble& levels) const {
    return levels;
}

CDouble Building::LevelUpCost(const CDouble& levels) const {
    const CDouble target = Level + levels;
    // 5000 x (L + (L + 1) + ... + (L + n - 1)), summed as n x (2L + n - 1) / 2. The same sum as the
    // difference of the triangle numbers up to the target and up to L cancels in doubles at high levels
    // (from level 1E+16 it came out below 0); this form keeps every term positive and rising with L.
    CDouble cost = levels * (CDouble(2) * Level + levels - CDouble(1)) / CDouble(2) * CDouble(5000);
    if (Level == CDouble(0)) cost += CDouble(5000);
    for (const CostBand& band : kCostBands) {
        if (target > CDouble(band.aboveLevel)) cost *= CDouble(band.factor);
    }
    return cost * App::BuyCostMulti;
}

CDouble Building::Upgrade(GameState& state, const CDouble& levels) {
    // A count below one would cost nothing or less than nothing and take levels away.
    if (levels < CDouble(1)) return 0;
    const CDouble cost = LevelUpCost(levels);
    if (!(state.Money >= cost)) return 0;
    state.Money -= cost;
    Level += levels;
    return levels;
}

std::vector<std::shared_ptr<Building>> Building::Initial() {
    std::vector<std::shared_ptr<Building>> buildings;
    for (Buildings type : AllBuildings) {
        auto building = std::make_shared<Building>();
        building->Type = type;
        building->Init();
        buildings.push_back(building);
    }
    return buildings;
}
