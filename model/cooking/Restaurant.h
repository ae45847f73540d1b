#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RestaurantType.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Themes.h"
#include "model/cooking/Uniform.h"

class Area;
class Fairy;
class GameState;

// The restaurant of one area: its menu, its staff, its upgrade levels, running totals and the price
// and speed multipliers derived from all of these. Only the restaurants of owned areas sell and pay;
// the others keep their record unchanged. The derived values are not saved: they hold their defaults
// until the game-state rebuild recomputes every owned restaurant.
class Restaurant : public Serializer {
public:
    Restaurant();
    // The defaults, then the record. Menu entries read from a record are stubs until the game-state
    // rebuild links them to the player's recipe of the same identity.
    explicit Restaurant(std::string_view base64String);

    // Record of 24 fields; the menu in the menu-entry form of Recipe.
    std::string Serialize() override;
    // Reads the record, then repairs: at least 5 staff places, ingredient quality and freshness at
    // least 20, and a real uniform (None becomes Casual).
    void Deserialize(std::string_view base64String) override;

    // `Name`, or "Restaurant " followed by the area's name when the restaurant has none.
    std::string GetName(const Area& area) const;
    // Revenue less ingredient, staff and maintenance costs, in total.
    CDouble Balance() const;

    // --- derived values (RestaurantPricing.cpp); `area` is always the restaurant's own area ---
    // Recomputes every derived multiplier and then every menu entry's popularity, price and selling
    // time, in this order: menu mix, area base price, customer flow, interior and uniform, staff,
    // stars and dish values. Call it after every change that affects prices or speed.
    void SetPriceVariables(Area& area, GameState& state);
    // DishCombiMulti: 1.3 with a drink, a dessert and another dish on the menu, 1.2 with other dishes
    // and drinks or desserts, else 1. Main or secondary theme Drink makes a drink, then Dessert a dessert.
    void SetDishCombiMulti();
    // AreaBasePrice from the area's income, the player's fame and the area's number, with its formula
    // text in AreaIncomeMultiDesc.
    void SetIncomeMulti(const Area& area, const GameState& state);
    // AreaPopulationMulti from the fame of the roster's cooks and the player (capped at the area's
    // population) and the player's fame.
    void SetPopulationMulti(const Area& area, const GameState& state);
    // SuitPriceMulti, ConfigSpeedMulti and ConfigPriceMulti from the interior level and the uniform.
    void SetInteriorUniformBoost();
    // The staff factors (StaffPriceMod, StaffSpeedMod, WaiterMulti, CookCount, CookPrepareTimeBoost)
    // from the staff not in training. Changes nothing while the menu is empty.
    void SetStaffModifier(const GameState& state);
    // StarRating, then every menu entry's selling flag, popularity, price and selling time, then the
    // menu's variety (DifferentIngredients, IngredientsMulti), which the next repricing reads.
    void SetRecipeSellPriceAndSpeed(Area& area, GameState& state);
    // Applies the running game's best ingredient quality and freshness to the menu and recomputes
    // FoodQuality, the menu's mean dish quality. Changes nothing while the menu is empty.
    void SetFoodQuality();
    // Prices every menu entry's ingredients at the running game's best freshness and quality.
    void SetIngredientCost();

    // --- selling and paying (RestaurantSales.cpp) ---
    // The sales step over `ms` milliseconds: every menu entry's sales tick, the dishes sold, happiness,
    // the player's fame and the sales statistics, then the advertising countdown. A closed restaurant
    // does nothing. `builder`, given by a catch-up, receives the restaurant's report line.
    void UpdateDuration(const CDouble& ms, Area& area, GameState& state, std::string* builder);
    // Recipe::PrefetchSale for every menu entry: the game state asks it of every open restaurant
    // before the first one sells. Changes nothing. Always inlined: a call to a function that only
    // prefetches counts as a call without effect, and the optimiser drops it.
    [[gnu::always_inline]] void PrefetchSales() const {
        if (IsClosed) return;
        for (const std::shared_ptr<Recipe>& entry : Menu)
            entry->PrefetchSale();
    }
    // Per minute, while open: the money the menu takes, and its profit less the ingredients; 0 while
    // closed.
    CDouble RevenueMin() const;
    CDouble IngrBalanceMin() const;
    // IngrBalanceMin less salaries and maintenance: the profit per minute.
    CDouble BalanceMin() const;
    // The salaries of the whole roster per minute, staff in training included (the player costs 0).
    CDouble StaffSalary() const;
    // Maintenance per minute: the interior and the staff places, and every employee's uniform.
    CDouble Maintenance() const;
    // The cost of `uniform` per employee and minute; None stands for the current uniform.
    CDouble UniformCost(::Uniform uniform) const;
    // The experience of `minutes` salary minutes for the roster, in training or not: with a cap above
    // 0 only for those whose salary is still below it, and only for the minutes until it reaches the
    // cap; else for everybody and every minute. Cooks gain within the cap of Cook::AddExperience.
    void IncreaseStaffExperience(const CDouble& salaryCap, const CDouble& minutes);
    // What one salary charge took from the money.
    struct CostsCharged {
        CDouble Salaries;
        CDouble Maintenance;
    };
    // The salary charge of `minutes` minutes (fractions count) that the game state's middle step makes
    // for every owned area, open or closed: the salaries into CostStaff, the staff's experience with the
    // area's salary cap, then the maintenance into CostMaintenance; both are taken from the money,
    // which may fall below 0.
    CostsCharged ChargeCosts(const CDouble& minutes, const Area& area, GameState& state);
    // Starts a campaign, replacing a running one: its cost goes to CostMaintenance (the caller takes
    // the money), `boost` percent of selling speed for `duration` ms, counted down by the sales step.
    void StartAdvertisment(const CDouble& cost, const CDouble& boost, const CDouble& duration);

    // --- the menu and the upgrades (RestaurantMenu.cpp) ---
    // Adds a menu copy of `recipe` at the end, or, when an entry of its identity is on the menu, only
    // copies its price to that entry. The caller keeps the menu within Upgrades::MaxRecipesInMenu.
    void AddRecipe(const Recipe& recipe);
    // Removes the first entry of the recipe's identity; nothing when there is none.
    void RemoveRecipe(const Recipe& recipe);
    // Rebuilds the menu from the player's recipes by rating in this area: the best ones up to
    // Upgrades::MaxRecipesInMenu, one place each kept for the best drink and the best dessert (by main
    // theme); no Mandragora outside the area named "Hell". Then food quality and prices.
    void AutoSetRecipes(Area& area, GameState& state);
    // The price of raising InteriorLevel to `newLevel` (at most the running game's
    // Upgrades::MaxInteriorLevel); 0 when that is no raise.
    CDouble InteriorUpgradeCost(CDouble newLevel) const;
    // Buys interior levels up to `newLevel` when the money covers InteriorUpgradeCost, then reprices.
    void UpgradeInterior(Area& area, GameState& state, CDouble newLevel);
    // The price of raising PersonalSpace to `newLevel` (at most Upgrades::MaxStaffLevel); 0 when that is
    // no raise. The levels cost more from a higher start, so one purchase of several levels costs less
    // than the same levels bought one by one.
    CDouble SpaceUpgradeCost(CDouble newLevel) const;
    // Buys staff places up to `newLevel` (at most 10) when the money covers SpaceUpgradeCost. Prices
    // are not recomputed: the caller hires and reprices.
    void UpgradeSpace(GameState& state, CDouble newLevel);

    // --- saved ---
    std::string Name;  // its own name; "" for none, and GetName makes one from the area's
    // The most characters of a restaurant's name. No screen of this game renames a restaurant, so a name
    // a save brings is bounded as the game's rename field (the fairy card's) takes a name.
    static constexpr size_t MaxNameLength = 20;
    std::vector<std::shared_ptr<Recipe>> Menu;  // menu copies of the player's recipes, in menu order
    CDouble InteritorSpace = 2;                 // kept in the record only
    CDouble PersonalSpace = 5;                  // staff places, 5 to 10
    Themes Theme = Themes::None;                // kept in the record only
    CDouble TimeSinceOpening = 0;               // kept in the record only
    CDouble DishesSold = 0;
    CDouble Customers = 0;  // kept in the record only
    CDouble Happiness = 0;  // grows with every dish sold
    CDouble FoodQuality = 0;
    CDouble WaitingTime = 0;  // kept in the record; shown by the statistics screen only
    CDouble Revenue = 0;
    CDouble CostIngredients = 0;
    CDouble CostStaff = 0;        // salaries and dismissal fees
    CDouble CostMaintenance = 0;  // maintenance and advertising
    std::shared_ptr<::Staff> Staff;
    CDouble IngredientQuality = 0;
    CDouble IngredientFresshness = 0;
    CDouble AdBoost = 0;  // percent of extra selling speed; 0 = no advertising
    CDouble AdTimer = 0;  // ms of advertising left
    CDouble InteriorLevel = 0;
    ::Uniform Uniform = ::Uniform::Casual;
    RestaurantType Type = RestaurantType::Normal;
    bool IsClosed = false;  // sells nothing; salaries and maintenance go on

    // --- derived, not saved ---
    std::shared_ptr<Fairy> FairyMascot;  // the creature placed here; owned by the game state's list
    CDouble DifferentIngredients = 0;
    CDouble IngredientsMulti = 1;
    CDouble StarRating = 0;
    CDouble ConfigSpeedMulti = 1;
    CDouble ConfigPriceMulti = 1;
    CDouble SuitPriceMulti = 1;
    CDouble AreaBasePrice = 1;
    CDouble AreaPopulationMulti = 1;
    std::string AreaIncomeMultiDesc;
    std::string AreaPopulationMultiDesc;
    CDouble DishCombiMulti = 1;
    CDouble StaffPriceMod = 0;
    CDouble StaffSpeedMod = 0;
    CDouble CookPrepareTimeBoost = 2000;
    CDouble CookCount = 0;
    CDouble WaiterMulti = 1;
};
