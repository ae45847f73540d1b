#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "engine/Sprite.h"
#include "model/cooking/CountValue.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Research.h"
#include "model/cooking/Themes.h"

class Area;
class GameState;
class Theme;

// A dish: the player's master recipe, the copy of one on a restaurant's menu, a rival cook's dish or
// a generated dish. A menu copy shares its master's ingredient list and both research objects, so
// research and ingredient edits show in every copy; price, popularity and selling state are the
// copy's own.
class Recipe : public Serializer {
public:
    using IngredientList = std::vector<std::shared_ptr<Ingredient>>;

    // An empty dish: no name, no ingredients, theme None, fresh research, TotalSellTimeMs 10000.
    Recipe();
    // The defaults, then the record.
    explicit Recipe(std::string_view base64String);

    // The full record (17 fields), as the player's recipes are saved.
    std::string Serialize() override;
    // With `fromRestaurant` the menu-entry form: the same 17-field layout with no ingredients, no
    // picture, zero secrets and bonuses and fresh research; the game-state rebuild takes those from
    // the master recipe again. Without it, the full record.
    std::string Serialize(bool fromRestaurant);
    void Deserialize(std::string_view base64String) override;
    // The most characters of a recipe's name, as the editor's name field holds; a name read from a save
    // is cut to it.
    static constexpr size_t MaxNameLength = 40;

    // "Name, Secrets: s, ResearchLevel: q, LevelSpeed: v, Theme:Main - Secondary", for debugging.
    std::string ToString() const;

    // The identity menus, research lists and duels refer to: Id2 as text once it is set, else OldId.
    std::string Id() const;
    // The identity of records written before ids existed: the name followed by every ingredient's
    // name and portion count, unseparated. Changes with every edit of name or ingredients.
    std::string OldId() const;

    // A menu entry of this recipe: shares the ingredient list and the research objects and takes
    // name, secrets, picture, themes, bonuses, id, price and selling totals; selling starts afresh.
    std::shared_ptr<Recipe> CopyForRestaurant() const;

    // The two recipes of a new game: "Eggs sunny side up" and "Rice pudding".
    static std::vector<std::shared_ptr<Recipe>> Initial();
    // A rival cook's signature dish by its exact name (letter case counts); any other name gives an
    // empty recipe carrying only that name. Every call builds new objects.
    static std::shared_ptr<Recipe> GetRecipeFromName(const std::string& name);

    // Fills this recipe from an import text "Name-Theme-SecondaryTheme-Image-Egg:5;Salt:3" (names with
    // letter case ignored, counts with "." as decimal point). Items go through AddIngredient, each count
    // capped at the ingredient's most portions, and only the first Upgrades::MaxIngredients items are
    // taken; the name keeps its first 40 characters, as the editor's name field does. A text that
    // cannot be read whole (too few parts, an unknown theme or ingredient, an item without ":", a count
    // that is not a positive number, a name with a control character, a name or picture that a record
    // or a resource path cannot hold) changes nothing: it is logged and the player gets a toast.
    void InitFromExportString(const std::string& exportText);

    // Sets quality and freshness (20..100) of every ingredient, before the dish is measured.
    void Init(const CDouble& quality, const CDouble& freshness);
    // Prices every ingredient at the given freshness and quality.
    void SetIngredientCost(const CDouble& freshness, const CDouble& quality);
    // The speed research level raised by the secrets.
    CDouble TotalSpeedResearchLevel() const;

    // --- composition and metrics (RecipeMetrics.cpp); every value is computed anew from the list ---
    // Adds portions of an ingredient: onto the first entry of the same type, capped at that entry's
    // MaxCountRecipe, or, when the recipe has none, by appending `incr` itself (no copy, no cap).
    void AddIngredient(const std::shared_ptr<Ingredient>& incr);
    // Grams of one dish: the sum of WeightGram x Count, water counted in full.
    CDouble TotalWeight() const;
    // The taste profile: the grams-weighted mean of the per 100 g value, water's grams counted half;
    // Spicy is three times that mean. 0 for a dish without weight.
    CDouble Sweet() const;
    CDouble Salty() const;
    CDouble Sour() const;
    CDouble Bitter() const;
    CDouble Spicy() const;
    // The weighted mean taste, halved for six or more tasty non-spice ingredients and once or twice
    // more for a spice share above 1/15 and 1/10 of the grams (sugar is no spice here), plus TasteBonus.
    // 0 for a dish without weight (the bonus is not added then).
    CDouble Taste() const;
    // The grams-weighted mean of quality and freshness, 20 to 100; 0 for a dish without weight. Lifts
    // every ingredient's quality and freshness below 20 to 20 first (it writes the ingredients).
    CDouble IngredientQuality();
    // 10 + (10 + Secrets / 2 + quality research level) x IngredientQuality / 100; 0 for an empty dish.
    CDouble TotalQuality();
    // CombiBonus plus every pairing bonus between two ingredients of the dish, times the combination
    // fairies' factor of the running game. A pairing listed on both partners counts twice.
    CDouble Combination() const;
    // The amount of the first ingredient of `type` in the player's unit (grams or ounces), rounded to a
    // whole number, halves to even; 0 when the dish has none.
    int32_t IngredientValue(::Ingredients type) const;
    // Whether `type` is the main ingredient: no other ingredient but water weighs more (ties count as
    // main), and the dish holds some of it.
    bool IsMain(::Ingredients type) const;
    // Holds any poultry / meat / fish, whatever the amount.
    bool IsPoultry() const;
    bool IsMeatDish() const;
    bool IsFishDish() const;
    // No poultry, meat or fish; vegan: also no butter, cheese, egg, milk or mayonnaise.
    bool IsVegetarian() const;
    bool IsVegan() const;
    // One portion of each fruit weighs at least 100 g together (portion counts play no part).
    bool IsFruitDish() const;
    // More than four ingredients, more than three of them spices.
    bool IsCurryDish() const;
    // A portion of water, coconut milk or milk weighs at least 100 g, or it is a fruit dish.
    bool IsDrink() const;
    // New themes (type set only; no name, fresh research) the dish may carry, in the order Poultry,
    // Egg, Flour, Meat, Rice, Fruit, Curry, Spicy, Fish, Vegan, Vegetarian, Drink, then always Dessert
    // and None; without `mainTheme` when that is not None (the secondary-theme choice).
    std::vector<std::shared_ptr<::Theme>> AvailableThemes(Themes mainTheme) const;
    // Whether the dish still fits its main theme. Dessert and None always do.
    bool CheckTheme() const;

    // The picture "Images/Food/Dishes/" + Image, loaded on first use and kept; none while it is
    // missing (tried again on the next call).
    SpritePtr SpriteImage();
    // Drops the kept picture, so that a changed Image is loaded at the next use.
    void ResetImage();

    // --- generated dishes (RecipeAutogenerate.cpp) ---
    // Fills this empty recipe with a dish of `theme` made from `available` (the player's stock, which
    // stays unchanged): the theme's slot pattern, one slot per Upgrades::MaxIngredients of `state`,
    // then the theme's picture, the name "Theme n" from the theme's counter in
    // state.AutoGeneratedRecipes (counted up here, so thrown-away dishes count too), and portions
    // evened out, 0.1 at a time, until the dish weighs within the theme's window or no step can move
    // it closer. A slot whose list offers nothing new stays empty. The theme rules are not checked.
    // Always false.
    bool Autogenerate(Themes theme, const IngredientList& available, GameState& state);
    // Adds a copy of one random ingredient of `listToChooseFrom` whose type the dish lacks, with
    // `count` portions; nothing when there is none. One candidate is taken without a draw.
    void AddRandom(const IngredientList& listToChooseFrom, const CDouble& count);

    // --- research (RecipeResearchTick.cpp) ---
    // The research tick of one recipe of GameState::RecipesForResearch: runs its quality research, then
    // its speed research, starts the speed research when the quality target is reached, and passes the
    // running research on to the next recipe of the list when both are done. `builder`, when given,
    // collects the catch-up report.
    void UpdateResearchDuration(const CDouble& ms, GameState& state, std::string* builder);
    // Puts the level curves of both researches in place for the screens at `speed`
    // (Research::SpeedOf the state), with the base values of the tick (Research::SetLevelFigures);
    // GameState::Init runs it for every master recipe, whose menu copies share its research.
    void SetResearchFigures(GameState& state, const CDouble& speed);
    // The same at the research speed of `state`, for a recipe made or reset on its own.
    void SetResearchFigures(GameState& state);

    // --- economics of a menu copy (RecipeEconomics.cpp) ---
    // `area` is always the area whose restaurant holds this copy on its menu; its restaurant's derived
    // values (Restaurant::SetPriceVariables) feed every rule here. Whoever reprices a menu calls
    // SetPopularity(state, area, false), then SetSellPrice, then SetSellTime: each reads what the one
    // before it stored. Reprice does the three in turn, finding the combination once.
    void Reprice(Area& area, const GameState& state);

    // Milliseconds to prepare one dish: 2000, plus 20 + 3 x grams for every ingredient, plus what the
    // quality research adds beyond what the speed research takes back (never below 0).
    CDouble PrepareTime() const;
    // The cost of the ingredients of one dish, at the prices last set on them.
    CDouble IngredientCost() const;
    // 1 up to quality level 100, then (level + 20000) / 20000.
    CDouble QualityMulti() const;
    // The restaurant's area base price x QualityMulti x its suit factor, at least 0.5.
    CDouble BasePrice(const Area& area, const GameState& state) const;
    // How well the dish fits the area's battle theme and the restaurant's type; 1 is neutral.
    CDouble GetAreaMulti(const GameState& state, const Area& area) const;
    // The dish's popularity in the area: menu size, taste, combination, weight window, balance, theme
    // fit and theme research, variety and stars. Stored in Popularity unless `forRating`, which rates
    // the dish on its own (a menu of one, no area factor, no theme fit) and changes nothing.
    CDouble SetPopularity(const GameState& state, const Area& area, bool forRating);
    CDouble SetPopularity(const GameState& state, const Area& area, bool forRating,
                          const CDouble& combination);
    // The price of one dish from the base price, staff, quality, research, combination, popularity,
    // waiters, interior, mascot and the price upgrade; at least IngredientCost + 1 before the last two.
    // Stored in SellPrice and returned.
    CDouble SetSellPrice(const Area& area, const GameState& state);
    CDouble SetSellPrice(const Area& area, const GameState& state, const CDouble& combination);
    // The milliseconds per sale, at least 50, stored in TotalSellTimeMs. A dish that cannot sell (a
    // popularity of 0 or less, no working cook, no staff factor) gets a time that is never reached
    // (the largest double or infinity). Raises the restaurant's CookPrepareTimeBoost to 2000 when it is
    // below.
    void SetSellTime(Area& area, const GameState& state);
    // The ranking score of the dish in `area` (the running game's current area when none is given, the
    // first area of the map with `defaultArea`, which rates it on its own). Without `defaultArea` it
    // stores the dish's popularity for that area.
    CDouble Rating(bool defaultArea, const Area* area = nullptr);
    CDouble Rating(bool defaultArea, const Area* area, const GameState& state);
    // The sales tick of a selling menu copy: gathers `ms` and, once the time per sale is reached, sells
    // every whole period at once (the rest of the last one is dropped) and books the money in the game,
    // its statistics and the restaurant. With the cosplay uniform the money taken is doubled on 9 rolls
    // in 100. Returns the dishes sold and the money taken less their ingredient cost.
    CountValue UpdateDuration(const CDouble& ms, Area& area, GameState& state);
    // Money taken and profit per minute at the current price and time per sale; 0 for a dish that
    // cannot sell.
    CDouble RevenueMin() const;
    CDouble BalanceMin() const;
    // The current sale: 0 to 1, and its whole percent ("37%"); 0 and "0%" while the time per sale is
    // not a finite number.
    float Progress() const;
    std::string PercentText() const;
    // Asks the processor to fetch what the sales tick reads of this dish; changes nothing. The tick
    // meets the menus cold after a frame's drawing, and asking for all of them first lets the
    // memory fetch them side by side instead of one after the other.
    [[gnu::always_inline]] void PrefetchSale() const {
        __builtin_prefetch(&IsSelling);
        __builtin_prefetch(&SellPrice);
    }

    // What the sales tick reads of every menu dish in every step, side by side at the start of the
    // object, so that a dish that does not sell costs the tick one cache line (see PrefetchSale).
    bool IsSelling = false;
    CDouble CurrentSellTime = 0;      // ms gathered towards the next sale
    CDouble TotalSellTimeMs = 10000;  // ms per sale; 10000 marks "not computed yet"
    CDouble SellPrice = 0;            // price of one dish on a menu

    std::string Name;
    CDouble Secrets = 0;  // secret-ingredient bonus, the same for every recipe of the player
    std::shared_ptr<IngredientList> Ingredients;  // shared with every menu copy
    std::string Image;                            // picture name under "Images/Food/Dishes/"
    Themes Theme = Themes::None;
    Themes ThemeSecondary = Themes::None;
    CDouble CombiBonus = 0;          // combination points won in the ultimate chef contest
    CDouble TasteBonus = 0;          // taste points won in the ultimate chef contest
    int32_t Id2 = 0;                 // numeric identity; 0 = none yet
    CDouble TotalSales = 0;          // dishes sold by this menu entry
    CDouble Turnover = 0;            // money taken by this menu entry
    int32_t MenuCount = 0;           // never maintained; the recipe list's menu-count order reads it
    CDouble CurrentSalaryTimer = 0;  // carried in the record only
    CDouble Popularity = 0;
    std::shared_ptr<Research> QualityResearch;  // shared with every menu copy
    std::shared_ptr<Research> SpeedResearch;    // shared with every menu copy

private:
    std::string Record(bool menuForm);

    SpritePtr spriteImage_;  // the picture once loaded; never saved
};
