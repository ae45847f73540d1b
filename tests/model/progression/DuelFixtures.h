#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"

// Small dishes and cooks for the duel tests, made by hand so that every metric a judge or a stage
// reads is known: an ingredient of `grams` per portion with only a plain taste of 10 per 100 g, its
// quality and freshness both `quality`.
inline std::shared_ptr<Ingredient> PlainPortion(Ingredients type, double grams, double count,
                                                double quality = 60) {
    auto ingredient = std::make_shared<Ingredient>();
    ingredient->Type = type;
    ingredient->Name = "Plain";
    ingredient->WeightGram = grams;
    ingredient->Count = count;
    ingredient->Quality = quality;
    ingredient->Fresh = quality;
    ingredient->taste = 10;
    return ingredient;
}

// A dish of the given portions, named (a dish without a name makes no progress in a duel).
inline std::shared_ptr<Recipe> PlainDish(const std::string& name, Themes theme,
                                         std::vector<std::shared_ptr<Ingredient>> portions) {
    auto dish = std::make_shared<Recipe>();
    dish->Name = name;
    dish->Theme = theme;
    for (auto& portion : portions)
        dish->Ingredients->push_back(std::move(portion));
    return dish;
}

// A cook with the same `value` in each of the seven stats and no experience.
inline std::shared_ptr<Cook> EvenCook(const std::string& name, double value) {
    auto cook = std::make_shared<Cook>();
    cook->SetName(name);
    for (CDouble* stat : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                          &cook->Intelligence, &cook->Idea})
        *stat = value;
    return cook;
}
