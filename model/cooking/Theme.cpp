/*
 * Runs themes as research subjects and gives them the name, description and picture they are shown
 * with. Type is the key to all three: Init derives the texts from it, so it must run after Type
 * changes, as Initial and Deserialize do. UpdateProgress lets the theme's own Research advance
 * and, at its target, switches the activity to another entry of state.Themes. That search relies
 * on the list order Initial creates, without None.
 */
#include "model/cooking/Theme.h"

#include <algorithm>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "engine/Resources.h"
#include "model/progression/Tutorial.h"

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
// Bounds the index in Init. A theme added to the enumeration needs its text at the same position,
// or later themes show the wrong guide.
constexpr int kThemeCount = static_cast<int>(sizeof(kDescriptions) / sizeof(kDescriptions[0]));

// A theme's research levels cost 200 and take 25000 ms at their base.
constexpr double kResearchBaseCost = 200;
constexpr double kResearchBaseTimeMs = 25000;

}  // namespace

// The member Research hides the class of the same name inside Theme, hence the leading ::.
Theme::Theme() : Research(std::make_shared<::Research>()) {}

Theme::Theme(std::string_view base64String) : Theme() {
    Deserialize(base64String);
}

std::string Theme::Serialize() {
    return Conv::CreateSeriazableB64String("Theme", {Type, Research});
}

void Theme::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Theme");
    Type = Conv::PartToEnum<Themes>(parts);
    // The record gets a new Research object, so a pointer taken from this theme earlier still
    // refers to the old one.
    Research = std::make_shared<::Research>(Conv::PartToRecord(parts));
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
    // For such a number ::ToString would give an empty name, and the table lookup would read out
    // of bounds.
    if (type < 0 || type >= kThemeCount) {
        Name = std::to_string(type);
        return;
    }
    Name = ::ToString(Type);
    Description = kDescriptions[type];
}

SpritePtr Theme::SpriteImage() const {
    // Stands for None and for a number outside the enumeration, which match no other case.
    const char* path = "Images/Food/Dinnerware/vat";
    switch (Type) {
        case Themes::Drink:
            path = "Images/Food/Dishes/drink_03";
            break;
        case Themes::Egg:
            path = "Images/Food/Ingredients/egg";
            break;
        case Themes::Curry:
            path = "Images/Food/Dishes/dish_26";
            break;
        case Themes::Flour:
            path = "Images/Food/Ingredients/Flour";
            break;
        case Themes::Rice:
            path = "Images/Food/Ingredients/Rice";
            break;
        case Themes::Spicy:
            path = "Images/Food/Ingredients/Veggies/RedPepper";
            break;
        case Themes::Fish:
            path = "Images/Food/Ingredients/Meat/Makarel";
            break;
        case Themes::Poultry:
            path = "Images/Food/Ingredients/Meat/chicken";
            break;
        case Themes::Meat:
            path = "Images/Food/Ingredients/Meat/Meat";
            break;
        case Themes::Fruit:
            path = "Images/Food/Dishes/dish_27";
            break;
        case Themes::Dessert:
            path = "Images/Food/Dishes/dish_02";
            break;
        case Themes::Vegetarian:
            path = "Images/Food/Ingredients/vegetarian";
            break;
        case Themes::Vegan:
            path = "Images/Food/Ingredients/vegan";
            break;
        case Themes::None:
            break;
    }
    return Resources::LoadSprite(path);
}

void Theme::UpdateProgress(const CDouble& ms, GameState& state, std::string* builder) {
    ::Research& research = *Research;
    // Runs before the activity test, so an idle theme is initialised by its first tick too.
    if (!research.IsInitialized) research.Init(state, kResearchBaseCost, kResearchBaseTimeMs, 1);
    if (!research.IsActive) return;
    const std::string name = ::ToString(Type);
    CDouble gain = research.UpdateProgress(ms, state, builder, "Theme Research ", name);
    // Goes on only for a positive gain or exactly -1; with any other result the target is not
    // checked in this tick.
    if (!(gain > CDouble(0) || gain == CDouble(-1))) return;

    if (!state.Tutorial->AllGoalsReached) ScreenHooks::SetNextAction(Actions::Init);
    // A NextAt of 0 means no target, so the research stays active at whatever level.
    if (research.NextAt == CDouble(0) || !(research.Level >= research.NextAt)) return;
    research.CurrentTime = 0;
    research.IsActive = false;
    // The running research passes on to the first idle theme after this one; themes are listed in
    // enumeration order from Drink, so the one after this is at position Type.
    const auto& themes = state.Themes;
    // Egg has Type 2 and sits at position 1, so its search starts at 2, with Curry. Vegan starts
    // at 13, the end of the full list, and falls through to the first theme.
    for (size_t i = static_cast<size_t>(std::max(0, static_cast<int>(Type))); i < themes.size(); ++i) {
        if (!themes[i]->Research->IsActive) {
            themes[i]->Research->IsActive = true;
            return;
        }
    }
    if (themes.empty()) return;
    ::Research& first = *themes.front()->Research;
    // The first theme may be this one; its level has then reached the target, so it stays stopped.
    if (first.NextAt == CDouble(0) || first.NextAt > first.Level) first.IsActive = true;
}

void Theme::SetResearchFigures(GameState& state, const CDouble& speed) {
    if (Research) Research->SetLevelFigures(state, speed, kResearchBaseCost, kResearchBaseTimeMs);
}
