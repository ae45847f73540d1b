// What a dish is made of and how it measures: adding ingredients, weight, taste profile, taste,
// quality, combination, the main ingredient and the theme rules. Nothing is cached: every value is
// computed from the current ingredient list.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Resources.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/progression/FairySkill.h"

namespace {

using I = ::Ingredients;

bool IsOneOf(I type, std::initializer_list<I> set) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

bool IsPoultryType(I type) {
    return IsOneOf(type, {I::Chicken, I::Duck, I::Turkey});
}

bool IsMeatType(I type) {
    return IsOneOf(type, {I::Beef, I::Bones, I::Eye, I::Jerky, I::Lamb, I::Meat, I::Pork, I::Sausage});
}

bool IsFishType(I type) {
    return IsOneOf(type, {I::Carp, I::Caviar, I::Eel, I::FishBone, I::FuguFish, I::Lobster, I::Octopus,
                          I::Oysters, I::Piranha, I::Salmon, I::Shrimp, I::Tuna, I::Makarel});
}

bool IsAnimalProduct(I type) {
    return IsOneOf(type, {I::Butter, I::Cheese, I::Egg, I::Milk, I::Mayonnaise});
}

bool IsDrinkBase(I type) {
    return IsOneOf(type, {I::Water, I::CoconutMilk, I::Milk});
}

// W: the grams of the dish with water counted half, the divisor of every taste mean.
CDouble WeightedGrams(const Recipe::IngredientList& ingredients) {
    CDouble grams = 0;
    for (const auto& ingredient : ingredients)
        grams += ingredient->WeightGramWeighted();
    return grams;
}

// 100 x the sum of one taste of every portion / W, that is the weighted mean per 100 g.
CDouble TasteMean(const Recipe::IngredientList& ingredients, CDouble (Ingredient::*portionTaste)() const,
                  double factor) {
    CDouble grams = WeightedGrams(ingredients);
    if (grams == 0) return 0;
    CDouble sum = 0;
    for (const auto& ingredient : ingredients)
        sum += ((*ingredient).*portionTaste)() * factor * ingredient->Count;
    return CDouble(100) * sum / grams;
}

bool HasAny(const Recipe::IngredientList& ingredients, bool (*inSet)(I)) {
    return std::any_of(ingredients.begin(), ingredients.end(),
                       [inSet](const auto& ingredient) { return inSet(ingredient->Type); });
}

}  // namespace

void Recipe::AddIngredient(const std::shared_ptr<Ingredient>& incr) {
    if (!incr) return;
    for (const auto& entry : *Ingredients) {
        if (entry->Type != incr->Type) continue;
        entry->Count += incr->Count;
        CDouble most = entry->MaxCountRecipe();
        if (entry->Count > most) entry->Count = most;
        return;
    }
    Ingredients->push_back(incr);
}

CDouble Recipe::TotalWeight() const {
    CDouble grams = 0;
    for (const auto& ingredient : *Ingredients)
        grams += ingredient->WeightGram * ingredient->Count;
    return grams;
}

CDouble Recipe::Sweet() const {
    return TasteMean(*Ingredients, &Ingredient::Sweet, 1);
}

CDouble Recipe::Salty() const {
    return TasteMean(*Ingredients, &Ingredient::Salty, 1);
}

CDouble Recipe::Sour() const {
    return TasteMean(*Ingredients, &Ingredient::Sour, 1);
}

CDouble Recipe::Bitter() const {
    return TasteMean(*Ingredients, &Ingredient::Bitter, 1);
}

CDouble Recipe::Spicy() const {
    return TasteMean(*Ingredients, &Ingredient::Spicy, 3);
}

CDouble Recipe::Taste() const {
    CDouble taste = 0;
    CDouble grams = 0;
    CDouble spiceGrams = 0;
    int tasty = 0;
    for (const auto& ingredient : *Ingredients) {
        taste += ingredient->Taste() * ingredient->Count;
        grams += ingredient->WeightGramWeighted();
        bool spice = ingredient->Category == IngredientCat::Spice;
        if (spice && ingredient->Type != I::Sugar) spiceGrams += ingredient->WeightGramWeighted();
        if (!spice && ingredient->Taste() > CDouble(10)) ++tasty;
    }
    if (tasty >= 6) taste = taste / 2;
    if (spiceGrams > CDouble(0)) {
        CDouble share = grams / spiceGrams;
        if (share < CDouble(15)) taste = taste / 2;
        if (share < CDouble(10)) taste = taste / 2;
    }
    if (grams == 0) return 0;
    return CDouble(100) * taste / grams + TasteBonus;
}

CDouble Recipe::IngredientQuality() {
    const CDouble lowest = 20;
    CDouble quality = 0;
    CDouble fresh = 0;
    CDouble grams = 0;
    for (const auto& ingredient : *Ingredients) {
        if (ingredient->Quality < lowest) ingredient->Quality = lowest;
        if (ingredient->Fresh < lowest) ingredient->Fresh = lowest;
        CDouble g = ingredient->Count * ingredient->WeightGram;
        quality += g * ingredient->Quality;
        fresh += g * ingredient->Fresh;
        grams += g;
    }
    if (grams == 0) return 0;
    return (quality / grams + fresh / grams) / 2;
}

CDouble Recipe::TotalQuality() {
    CDouble quality = IngredientQuality();
    if (quality == 0) return 0;
    return CDouble(10) + (CDouble(10) + Secrets / 2 + QualityResearch->Level) * quality / 100;
}

namespace {

// CombiBonus plus every pairing bonus of the dish, when every owner's partners are a row of the pairing
// table (whole numbers, summed by partner type beforehand): a dish then costs one look-up per pair of
// its ingredients instead of a pass over every partner list. The sum of whole numbers below 2^53 is
// exact in any order, so it is the sum the entries give one by one, to the last bit. None when some
// list is no such row, or the sum could leave the exact range.
std::optional<CDouble> WholePairingSum(const Recipe::IngredientList& ingredients, const CDouble& combiBonus) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    const double start = combiBonus.Value();
    // -0 plus nothing stays -0, which a sum of whole numbers would not give.
    if (!(std::fabs(start) < kExact / 4) || start != std::trunc(start) ||
        (start == 0 && std::signbit(start)) || ingredients.size() > 64)
        return std::nullopt;
    int64_t sum = 0;
    for (const auto& owner : ingredients) {
        if (owner->Combinations->empty()) continue;
        const ::Combination::RowBonuses* row =
            ::Combination::TableBonuses(owner->Type, owner->Combinations.get());
        // At most 64 owners and partners of at most 2^40 each: the sum stays below 2^52.
        if (row == nullptr || row->magnitude >= (int64_t{1} << 40)) return std::nullopt;
        for (const auto& partner : ingredients) {
            const auto type = static_cast<size_t>(partner->Type);
            if (type >= row->byType.size()) return std::nullopt;
            sum += row->byType[type];
        }
    }
    return CDouble(start + static_cast<double>(sum));
}

}  // namespace

CDouble Recipe::Combination() const {
    const CDouble fairy = App::State ? App::State->FairyMulti(FairySkill::Combination) : CDouble(1);
    if (std::optional<CDouble> sum = WholePairingSum(*Ingredients, CombiBonus))
        return App::State ? *sum * fairy : *sum;
    // Every pairing of every ingredient counts once per ingredient of the dish of the partner's type.
    // The dish's types are counted first, so a pairing costs one look-up instead of a pass over the
    // dish (every restaurant prices every menu entry with it twice at each load); the bonus is still
    // added once per partner, in the same order, so the sum is the same to the last bit.
    std::array<uint16_t, 256> held{};  // by type number; every type the game knows is below 256
    bool counted = Ingredients->size() <= std::numeric_limits<uint16_t>::max();
    for (const auto& ingredient : *Ingredients) {
        const auto type = static_cast<size_t>(ingredient->Type);
        if (!counted || type >= held.size()) {
            counted = false;  // a type of a newer game or a damaged save: compared one by one
            break;
        }
        ++held[type];
    }
    CDouble sum = CombiBonus;
    for (const auto& owner : *Ingredients) {
        for (const ::Combination& pairing : *owner->Combinations) {
            if (counted) {
                const auto type = static_cast<size_t>(pairing.Type);
                for (uint16_t n = type < held.size() ? held[type] : 0; n > 0; --n)
                    sum += pairing.Value;
                continue;
            }
            for (const auto& partner : *Ingredients) {
                if (partner->Type == pairing.Type) sum += pairing.Value;
            }
        }
    }
    return App::State ? sum * fairy : sum;
}

int32_t Recipe::IngredientValue(::Ingredients type) const {
    for (const auto& ingredient : *Ingredients) {
        if (ingredient->Type == type) return (ingredient->Weight() * ingredient->Count).ToInt(true);
    }
    return 0;
}

bool Recipe::IsMain(::Ingredients type) const {
    const CDouble amount = IngredientValue(type);
    for (const auto& ingredient : *Ingredients) {
        if (ingredient->Type == type || ingredient->Type == I::Water) continue;
        if (ingredient->Weight() * ingredient->Count > amount) return false;
    }
    return amount > CDouble(0);
}

bool Recipe::IsPoultry() const {
    return HasAny(*Ingredients, IsPoultryType);
}

bool Recipe::IsMeatDish() const {
    return HasAny(*Ingredients, IsMeatType);
}

bool Recipe::IsFishDish() const {
    return HasAny(*Ingredients, IsFishType);
}

bool Recipe::IsVegetarian() const {
    return !IsPoultry() && !IsMeatDish() && !IsFishDish();
}

bool Recipe::IsVegan() const {
    return IsVegetarian() && !HasAny(*Ingredients, IsAnimalProduct);
}

bool Recipe::IsFruitDish() const {
    CDouble grams = 0;
    for (const auto& ingredient : *Ingredients) {
        if (ingredient->Category == IngredientCat::Fruit) grams += ingredient->WeightGram;
    }
    return grams >= CDouble(100);
}

bool Recipe::IsCurryDish() const {
    auto spices = std::count_if(Ingredients->begin(), Ingredients->end(), [](const auto& ingredient) {
        return ingredient->Category == IngredientCat::Spice;
    });
    return Ingredients->size() > 4 && spices > 3;
}

bool Recipe::IsDrink() const {
    bool base = std::any_of(Ingredients->begin(), Ingredients->end(), [](const auto& ingredient) {
        return IsDrinkBase(ingredient->Type) && ingredient->WeightGram >= CDouble(100);
    });
    return base || IsFruitDish();
}

std::vector<std::shared_ptr<::Theme>> Recipe::AvailableThemes(Themes mainTheme) const {
    const std::pair<Themes, bool> rules[] = {
        {Themes::Poultry, IsPoultry()},
        {Themes::Egg, IsMain(I::Egg)},
        {Themes::Flour, IsMain(I::Flour)},
        {Themes::Meat, IsMeatDish()},
        {Themes::Rice, IsMain(I::Rice)},
        {Themes::Fruit, IsFruitDish()},
        {Themes::Curry, IsCurryDish()},
        {Themes::Spicy, Spicy() >= CDouble(5)},
        {Themes::Fish, IsFishDish()},
        {Themes::Vegan, IsVegan()},
        {Themes::Vegetarian, IsVegetarian()},
        {Themes::Drink, IsDrink()},
        {Themes::Dessert, true},
        {Themes::None, true},
    };
    std::vector<std::shared_ptr<::Theme>> themes;
    for (const auto& [type, holds] : rules) {
        if (!holds || (mainTheme != Themes::None && type == mainTheme)) continue;
        auto theme = std::make_shared<::Theme>();
        theme->Type = type;
        themes.push_back(std::move(theme));
    }
    return themes;
}

bool Recipe::CheckTheme() const {
    for (const auto& theme : AvailableThemes(Themes::None)) {
        if (theme->Type == Theme) return true;
    }
    return false;
}

SpritePtr Recipe::SpriteImage() {
    if (!spriteImage_) spriteImage_ = Resources::LoadSprite("Images/Food/Dishes/" + Image);
    return spriteImage_;
}

void Recipe::ResetImage() {
    spriteImage_ = nullptr;
}
