#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Research.h"
#include "model/cooking/Themes.h"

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
    explicit Recipe(const std::string& base64String);

    // The full record (17 fields), as the player's recipes are saved.
    std::string Serialize() override;
    // With `fromRestaurant` the menu-entry form: the same 17-field layout with no ingredients, no
    // picture, zero secrets and bonuses and fresh research; the game-state rebuild takes those from
    // the master recipe again. Without it, the full record.
    std::string Serialize(bool fromRestaurant);
    void Deserialize(const std::string& base64String) override;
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

    // Sets quality and freshness (20..100) of every ingredient, before the dish is measured.
    void Init(const CDouble& quality, const CDouble& freshness);
    // Prices every ingredient at the given freshness and quality.
    void SetIngredientCost(const CDouble& freshness, const CDouble& quality);
    // The speed research level raised by the secrets.
    CDouble TotalSpeedResearchLevel() const;

    std::string Name;
    CDouble Secrets = 0;  // secret-ingredient bonus, the same for every recipe of the player
    std::shared_ptr<IngredientList> Ingredients;  // shared with every menu copy
    std::string Image;                            // picture name under "Images/Food/Dishes/"
    Themes Theme = Themes::None;
    Themes ThemeSecondary = Themes::None;
    CDouble CombiBonus = 0;  // combination points won in the ultimate chef contest
    CDouble TasteBonus = 0;  // taste points won in the ultimate chef contest
    int32_t Id2 = 0;         // numeric identity; 0 = none yet
    CDouble SellPrice = 0;   // price of one dish on a menu
    CDouble TotalSales = 0;  // dishes sold by this menu entry
    CDouble Turnover = 0;    // money taken by this menu entry
    int32_t MenuCount = 0;   // never maintained; the recipe list's menu-count order reads it
    bool IsSelling = false;
    CDouble CurrentSellTime = 0;     // ms gathered towards the next sale
    CDouble CurrentSalaryTimer = 0;  // carried in the record only
    CDouble Popularity = 0;
    std::shared_ptr<Research> QualityResearch;  // shared with every menu copy
    std::shared_ptr<Research> SpeedResearch;    // shared with every menu copy
    CDouble TotalSellTimeMs = 10000;            // ms per sale; 10000 marks "not computed yet"

private:
    std::string Record(bool menuForm);
};
