#pragma once

#include <memory>

#include "model/cooking/Themes.h"

class Cook;
class Recipe;
class Waiter;

// One entry of the ultimate chef line-up: the theme it serves, the dish sold, its cook and two waiters.
// Made empty and filled by the map screen.
class CookDish {
public:
    Themes Theme = Themes::None;
    std::shared_ptr<Recipe> Dish;
    std::shared_ptr<::Cook> Cook;
    std::shared_ptr<Waiter> Waiter1;
    std::shared_ptr<Waiter> Waiter2;
};
