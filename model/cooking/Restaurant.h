#pragma once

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
    explicit Restaurant(const std::string& base64String);

    // Record of 24 fields; the menu in the menu-entry form of Recipe.
    std::string Serialize() override;
    // Reads the record, then repairs: at least 5 staff places, ingredient quality and freshness at
    // least 20, and a real uniform (None becomes Casual).
    void Deserialize(const std::string& base64String) override;

    // `Name`, or "Restaurant " followed by the area's name when the restaurant has none.
    std::string GetName(const Area& area) const;
    // Revenue less ingredient, staff and maintenance costs, in total.
    CDouble Balance() const;

    // Recomputes every derived multiplier and every menu entry's popularity, price and selling time.
    // For now it only keeps the menu selling; the pricing rules are not built yet.
    void SetPriceVariables(Area& area, GameState& state);
    // Applies the best ingredient quality and freshness to the menu and recomputes FoodQuality. For
    // now it changes nothing.
    void SetFoodQuality();
    // Rebuilds the menu from the player's best recipes. For now it leaves the menu as it is.
    void AutoSetRecipes(Area& area, GameState& state);

    // --- saved ---
    std::string Name;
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
