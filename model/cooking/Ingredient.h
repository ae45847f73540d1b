#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "engine/Sprite.h"
#include "model/cooking/Combination.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Ingredients.h"

class GameState;

// One ingredient: an entry of the catalogue (Ingredient::All), of the player's stock, or of a recipe, where
// Count is the number of portions. Taste and nutrition values are per 100 g; one portion weighs WeightGram.
// Its record keeps only Type and Count: everything else comes back from the catalogue on reading.
class Ingredient : public Serializer {
public:
    std::string Name;
    Ingredients Type = Ingredients::Apple;
    // Portions in a recipe, or the count of a stock entry.
    CDouble Count;
    // Quality and freshness, 20 to 100 in play (20 after Init).
    CDouble Quality;
    CDouble Fresh;
    // The stored price of one portion; 0 until priced (BuyCost then falls back to CostPortion).
    CDouble buyCost;
    // Pairing partners, shared with the pairing row and with every owned ingredient of the same type.
    // Never an empty pointer. A list is never changed once made, so an ingredient starts with the one
    // empty list that every ingredient without partners shares (a save makes hundreds of ingredients).
    std::shared_ptr<const CombinationList> Combinations = Combination::NoPartners();
    IngredientCat Category = IngredientCat::Fruit;
    // Tastes per 100 g.
    CDouble salty, sweet, spicy, sour, bitter, taste;
    // Nutrition per 100 g; kept with the entry, read by no rule.
    CDouble Sugar, Carbs, Protein, Fat;
    // Base price of 100 g.
    CDouble Cost100Gram;
    // Grams of one portion.
    CDouble WeightGram;
    // The picture name: the member name of Type.
    std::string Image;
    // The picture once loaded (SpriteImage); never saved.
    SpritePtr spriteImage;

    // The catalogue in catalogue order. Entries handed out (to the stock, for example) stay valid when
    // the catalogue is rebuilt; they are then no longer catalogue entries.
    static std::vector<std::shared_ptr<Ingredient>> All;
    // The catalogue resource.
    static const std::string ResourcePath;

    // While one lives on this thread, Init finds the catalogue entry of a type through an index of
    // the catalogue as it stood when the outermost one was made, instead of searching it: for reading
    // a whole save, which makes hundreds of ingredients and never changes the catalogue.
    class CatalogueIndex {
    public:
        CatalogueIndex();
        ~CatalogueIndex();
        CatalogueIndex(const CatalogueIndex&) = delete;
        CatalogueIndex& operator=(const CatalogueIndex&) = delete;
    };

    // Every number 0, Name and Image empty, Type Apple, category Fruit, no partners.
    Ingredient() = default;
    // The defaults, then Init(type, count).
    Ingredient(Ingredients type, double count);
    // The defaults, then Deserialize(base64String).
    explicit Ingredient(std::string_view base64String);

    // Quality and freshness 20, Count, Type and Image set, then the catalogue values (name, category,
    // nutrition, tastes, price of 100 g, portion weight) of the first catalogue entry of `type`. The price
    // and the partners are not copied: the ingredient starts unpriced and without partners. Without a
    // catalogue entry the catalogue values are empty or 0, and a log line names the type.
    void Init(Ingredients type, double count);

    // The record: Type as integer; Count with two decimals.
    std::string Serialize() override;
    // Reads Type and Count (0 when missing or bad) and runs Init with them.
    void Deserialize(std::string_view base64String) override;
    // "Name, Quality: 20, Fresh: 20".
    std::string ToString() const;

    // Tastes of one portion: the value per 100 g x WeightGram / 100.
    CDouble Salty() const;
    CDouble Sweet() const;
    CDouble Spicy() const;
    CDouble Sour() const;
    CDouble Bitter() const;
    CDouble Taste() const;

    // Base price of one portion: App::BuyCostMulti x Cost100Gram x WeightGram / 100.
    CDouble CostPortion() const;
    // The stored portion price, or CostPortion while none is stored (buyCost equal to 0 at two decimals).
    CDouble BuyCost() const;
    // BuyCost x Count.
    CDouble TotalCost() const;
    // The most portions of this ingredient in one recipe: 4 for Saffron, 50 for other spices, 25 else.
    int32_t MaxCountRecipe() const;
    // Grams of all portions (WeightGram x Count), halved for Water: the weight basis of taste averages.
    CDouble WeightGramWeighted() const;
    // One portion's weight in the player's unit: grams, or ounces (WeightGram / 28.3495) when the
    // running game's unit setting is not metric.
    CDouble Weight() const;
    // `grams` in the player's unit, as Weight converts a portion's.
    static CDouble InPlayerUnit(const CDouble& grams);
    // One portion's weight with up to two decimals and App::WeightUnit: "150 gram", "5.29 oz".
    std::string WeightText() const;
    // The weight of all portions (Weight x Count), as WeightText writes it.
    std::string TotalWeightText() const;
    // Resource path of the picture, in the folder of the category ("Images/Food/Ingredients/Fruits/Apple").
    std::string ImagePath() const;
    // The picture, loaded on first use and kept; none while the resource is missing (tried again on the
    // next call).
    SpritePtr SpriteImage();

    // Sets Fresh and Quality and stores the portion price CostPortion x (Fresh + Quality) / 40, with
    // App::BuyCostMulti as it is now.
    void SetBuyCost(const CDouble& fresh, const CDouble& quality);

    // Rebuilds All from the catalogue resource and prices every entry at `quality` and `freshness`.
    // When the resource is missing, All stays as it was (a log line says so).
    static void InitAll(const CDouble& quality, const CDouble& freshness);
    // Rebuilds All from the text of a catalogue: two heading lines, then one entry per line whose first
    // cell is not empty (cells: name, category, sugar, carbs, protein, fat, salty, sweet, spicy, sour,
    // bitter, taste, price of 100 g, portion grams). A name or category that is no member is logged; a
    // line with an unknown name gives no entry. Every rebuild makes new entries, but the text is parsed
    // only when it is none of the last few parsed.
    static void InitAllFromText(const std::string& text, const CDouble& quality, const CDouble& freshness);
    // How many times a catalogue text was parsed since the process started.
    static uint64_t CatalogueParses();
    // The first catalogue entry of `type`; an empty pointer when there is none.
    static std::shared_ptr<Ingredient> FindInCatalogue(Ingredients type);

    // A new list of the catalogue's own objects (not copies) of the 17 starting ingredients, in order;
    // a type missing from the catalogue is left out with a log line.
    static std::vector<std::shared_ptr<Ingredient>> BaseIngredients();
    // The starting ingredients in the order BaseIngredients hands them out.
    static const std::vector<Ingredients> BaseTypes;
    // Whether the ingredient is only won in area duels (the 25 duel rewards and Banana).
    static bool IsAreaIngredient(Ingredients ingr);
    // The ingredient won for beating the owner of the area numbered `index` (1-based map position);
    // Apple for an area without a reward of its own.
    static Ingredients RewardAfterWin(int32_t index);
    // Gives the reward of area `index`: when `stock` lacks that type, appends the catalogue's own object
    // to it and sets `newlyAdded` to it; otherwise changes nothing. A reward missing from the catalogue
    // logs "Ingredient missing! " and the type. The caller then sets up the partners of the new stock.
    static void AddIngredientAfterWin(std::vector<std::shared_ptr<Ingredient>>& stock,
                                      std::shared_ptr<Ingredient>& newlyAdded, int32_t index);
    // The same on the game state's stock and its NewlyAddedIngredient.
    static void AddIngredientAfterWin(GameState& state, int32_t index);
};
