#include "model/cooking/Theme.h"

#include "core/Conv.h"

namespace {

// The player's guide to each theme, indexed by the enumeration value. The rules that decide whether
// a dish carries a theme are the recipe's own; these texts only explain them.
const char* const kDescriptions[] = {
    "No theme, everything is possible.",
    "You need to be able to drink this dish (contains at least 100 gram of water, milk, coconut milk or "
    "fruits). The weight should be between 200 and 500 for optimum gain.",
    "The dish needs to contain eggs as main ingredient.",
    "It is mostly a combination of meat, rice or vegetables with a lot of spices (needs at least 4 "
    "different spices).",
    "The dish needs to use flour as a main ingredient.",
    "The dish needs to use rice as a main ingredient.",
    "The dish needs to have a spicyness of at least 5",
    "The dish needs to use fish as main ingredient.",
    "The dish needs to use poultry as a main ingredient.",
    "The dish needs to use meat other than fish or chicken as main ingredient.",
    "The dish needs to use at least two different kinds of fruit.",
    "Usually a sweet and light dish. The weight shouldn't be higher than 200 for optimum gain.",
    "A vegetarian dish has mostly vegetables and fruit, meat is forbidden.",
    "Similar to a vegetarian dish, but it also doesn't allow animal products like eggs or milk.",
};
constexpr int kThemeCount = static_cast<int>(sizeof(kDescriptions) / sizeof(kDescriptions[0]));

}  // namespace

Theme::Theme() : Research(std::make_shared<::Research>()) {}

Theme::Theme(const std::string& base64String) : Theme() {
    Deserialize(base64String);
}

std::string Theme::Serialize() {
    return Conv::CreateSeriazableB64String("Theme", {Type, Research});
}

void Theme::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Theme");
    Type = Conv::PartToEnum<Themes>(parts);
    Research = std::make_shared<::Research>(Conv::PartToString(parts));
    Init();
}

std::string Theme::ToString() const {
    return Name;
}

std::vector<std::shared_ptr<Theme>> Theme::Initial() {
    std::vector<std::shared_ptr<Theme>> themes;
    for (int type = static_cast<int>(Themes::Drink); type <= static_cast<int>(Themes::Vegan); ++type) {
        auto theme = std::make_shared<Theme>();
        theme->Type = static_cast<Themes>(type);
        theme->Init();
        themes.push_back(theme);
    }
    return themes;
}

void Theme::Init() {
    const int type = static_cast<int>(Type);
    if (type < 0 || type >= kThemeCount) {
        Name = std::to_string(type);
        return;
    }
    Name = ::ToString(Type);
    Description = kDescriptions[type];
}
