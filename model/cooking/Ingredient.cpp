/*
 * Builds the ingredient catalogue from a text table and fills in single ingredients from it. A
 * text is parsed into unpriced entries, which are kept per text; each build copies and prices them
 * and swaps the result into All. Init then copies the fixed values of a type out of All, so the
 * catalogue has to be built before ingredients are made or read from a record. A record carries
 * just type and count. Tastes, weights and costs are worked out from the per-100-gram values at
 * each call, and winning a duel puts the catalogue's own entry into the stock.
 */
#include "model/cooking/Ingredient.h"

#include <algorithm>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/RecentParses.h"
#include "core/Settings.h"
#include "core/TextTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// The priced entries in table order. InitAllFromText replaces the whole vector, so a plain pointer
// to an entry must not be kept across a build; a shared pointer keeps its old entry alive, at the
// old price.
std::vector<std::shared_ptr<Ingredient>> Ingredient::All;
const std::string Ingredient::ResourcePath = "Text/Velmora - Ingredients";

// BaseIngredients returns its list in this order and leaves out, with a log line, a type the
// catalogue lacks.
const std::vector<Ingredients> Ingredient::BaseTypes = {
    Ingredients::Egg,     Ingredients::Rice,   Ingredients::Oil,    Ingredients::Water,  Ingredients::Flour,
    Ingredients::Chicken, Ingredients::Meat,   Ingredients::Salmon, Ingredients::Salt,   Ingredients::Pepper,
    Ingredients::Apple,   Ingredients::Banana, Ingredients::Cherry, Ingredients::Carrot, Ingredients::Tomato,
    Ingredients::Beans,   Ingredients::Nori,
};

namespace {

// The index of the living CatalogueIndex scopes: the first catalogue entry of each type number.
struct CatalogueLookup {
    // Living scopes on this thread; byType is filled while this is above 0.
    int scopes = 0;
    std::vector<const Ingredient*> byType;  // null where the catalogue has no entry of the type
};
// Each thread has its own index, so a build of the catalogue refreshes only the index of the
// thread it runs on.
thread_local CatalogueLookup lookup;

void IndexCatalogue(const std::vector<std::shared_ptr<Ingredient>>& catalogue) {
    // Without the clear, old pointers would stay in their slots and the null test below would keep
    // them instead of the new entries.
    lookup.byType.clear();
    for (const std::shared_ptr<Ingredient>& entry : catalogue) {
        const auto type = static_cast<size_t>(entry->Type);
        if (type >= 4096) continue;  // a damaged number: such a type is searched for
        // The type number is the slot: number 7 needs 8 slots, and those skipped over stay null.
        if (type >= lookup.byType.size()) lookup.byType.resize(type + 1, nullptr);
        // The first entry of a type wins, as in the searches of Init and FindInCatalogue, so a
        // duplicate row gives the same answer with or without the index.
        if (lookup.byType[type] == nullptr) lookup.byType[type] = entry.get();
    }
}

// The picture name of `type`: its member name, from a table made once (every ingredient of a save
// takes one).
const std::string& ImageName(Ingredients type) {
    // Slots are addressed by member number; a gap between numbers holds an empty name. The table
    // lives as long as the program, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> table;
        for (Ingredients member : AllIngredients) {
            const auto number = static_cast<size_t>(member);
            if (number >= table.size()) table.resize(number + 1);
            table[number] = ::ToString(member);
        }
        return table;
    }();
    static const std::string none;  // a number that names no member
    const auto number = static_cast<size_t>(type);
    return number < names.size() ? names[number] : none;
}

// The member name, or the number for a value that names no member (read from a damaged record).
std::string TypeText(Ingredients type) {
    std::string name = ::ToString(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}

}  // namespace

// Only the outermost scope builds the index: the count going from 0 to 1 does, from 1 to 2 does
// not.
Ingredient::CatalogueIndex::CatalogueIndex() {
    if (lookup.scopes++ == 0) IndexCatalogue(All);
}

// The index holds plain pointers, so it is dropped as soon as the last scope ends; an inner scope
// ending leaves it for the outer one.
Ingredient::CatalogueIndex::~CatalogueIndex() {
    if (--lookup.scopes == 0) lookup.byType.clear();
}

Ingredient::Ingredient(Ingredients type, double count) {
    Init(type, count);
}

Ingredient::Ingredient(std::string_view base64String) {
    Deserialize(base64String);
}

// Sets quality and freshness to 20 each, the level at which SetBuyCost charges exactly the portion
// cost. It does not touch buyCost.
void Ingredient::Init(Ingredients type, double count) {
    Quality = 20;
    Fresh = 20;
    Count = count;
    Type = type;
    Image = ImageName(type);
    // The picture depends on type and category, so a sprite loaded earlier must not survive a new
    // Init.
    spriteImage = nullptr;

    // The catalogue entry is only read here: no shared owner is taken (every ingredient of a save is
    // read through this).
    const Ingredient* entry = nullptr;
    const auto number = static_cast<size_t>(type);
    // Inside the index a null slot is a final answer: the catalogue has no such type. A number
    // past its end is searched for in All, which also covers the numbers IndexCatalogue leaves
    // out.
    if (lookup.scopes > 0 && number < lookup.byType.size()) {
        entry = lookup.byType[number];
    } else {
        for (const std::shared_ptr<Ingredient>& candidate : All) {
            if (candidate->Type == type) {
                entry = candidate.get();
                break;
            }
        }
    }
    if (entry == nullptr) {
        Log::Error(TypeText(type) + " not available!");
        static const Ingredient kBlank;  // the values of a type the catalogue lacks
        // Pointing at a blank entry lets the copies below run without a null test; the ingredient
        // still keeps its own type, count and picture name.
        entry = &kBlank;
    }
    // Copied field by field so that count, type, quality and freshness set above stay. A new
    // catalogue column has to be added both here and in ParseCatalogue.
    Name = entry->Name;
    Category = entry->Category;
    Sugar = entry->Sugar;
    Carbs = entry->Carbs;
    Protein = entry->Protein;
    Fat = entry->Fat;
    salty = entry->salty;
    sweet = entry->sweet;
    spicy = entry->spicy;
    sour = entry->sour;
    bitter = entry->bitter;
    taste = entry->taste;
    Cost100Gram = entry->Cost100Gram;
    WeightGram = entry->WeightGram;
}

// Quality, freshness and a set price are not in the record; reading it back gives quality and
// freshness of 20.
std::string Ingredient::Serialize() {
    return Conv::CreateSeriazableB64String("Ingredient", {Type, Count});
}

void Ingredient::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Ingredient");
    // Type first, then count: the order in which Serialize writes them.
    Ingredients type = Conv::PartToEnum<Ingredients>(parts);
    CDouble count = Conv::PartToCDouble(parts);
    Init(type, count.Value());
}

std::string Ingredient::ToString() const {
    return Name + ", Quality: " + Quality.ToString() + ", Fresh: " + Fresh.ToString();
}

// This and the five getters below scale a per-100-gram value to the weight of one piece, leaving
// Count out: a value of 4 at 50 grams gives 2.
CDouble Ingredient::Salty() const {
    return salty * WeightGram / 100;
}
CDouble Ingredient::Sweet() const {
    return sweet * WeightGram / 100;
}
CDouble Ingredient::Spicy() const {
    return spicy * WeightGram / 100;
}
CDouble Ingredient::Sour() const {
    return sour * WeightGram / 100;
}
CDouble Ingredient::Bitter() const {
    return bitter * WeightGram / 100;
}
CDouble Ingredient::Taste() const {
    return taste * WeightGram / 100;
}

// Price of one piece: 200 per 100 grams at a weight of 50 grams and a multiplier of 1 costs 100.
// The multiplier is read at every call.
CDouble Ingredient::CostPortion() const {
    return App::BuyCostMulti * Cost100Gram * WeightGram / 100;
}

// A buyCost of 0 means that no price has been set, and the cost follows the current multiplier. A
// set price stays as SetBuyCost worked it out.
CDouble Ingredient::BuyCost() const {
    return buyCost == 0 ? CostPortion() : buyCost;
}

CDouble Ingredient::TotalCost() const {
    return BuyCost() * Count;
}

int32_t Ingredient::MaxCountRecipe() const {
    // Tested before the category, so the limit of 4 holds even where the table lists it as a
    // spice.
    if (Type == Ingredients::Saffron) return 4;
    if (Category == IngredientCat::Spice) return 50;
    return 25;
}

// Water counts for half its weight: 2 pieces of 100 grams give 100, where another ingredient gives
// 200.
CDouble Ingredient::WeightGramWeighted() const {
    CDouble grams = WeightGram * Count;
    return Type == Ingredients::Water ? grams / 2 : grams;
}

CDouble Ingredient::Weight() const {
    return InPlayerUnit(WeightGram);
}

CDouble Ingredient::InPlayerUnit(const CDouble& grams) {
    // Without a running game or its settings the weight stays in grams. Any unit type other than
    // Metric gives ounces, so 56.699 grams become 2.
    bool ounces =
        App::State && App::State->GameSettings && App::State->GameSettings->UnitType != Units::Metric;
    return ounces ? grams / 28.3495 : grams;
}

std::string Ingredient::WeightText() const {
    return Weight().ToGuiText(false) + " " + App::WeightUnit();
}

std::string Ingredient::TotalWeightText() const {
    return (Weight() * Count).ToGuiText(false) + " " + App::WeightUnit();
}

std::string Ingredient::ImagePath() const {
    switch (Category) {
        case IngredientCat::Fruit:
            return "Images/Food/Ingredients/Fruits/" + Image;
        case IngredientCat::Veggy:
            return "Images/Food/Ingredients/Veggies/" + Image;
        case IngredientCat::Meat:
            return "Images/Food/Ingredients/Meat/" + Image;
        case IngredientCat::Spice:
            return "Images/Food/Ingredients/Spices/" + Image;
        case IngredientCat::Other:
            // Other has no folder of its own and uses the parent folder returned below.
            break;
    }
    return "Images/Food/Ingredients/" + Image;
}

SpritePtr Ingredient::SpriteImage() {
    // Loaded at first use and then kept; while the pointer is still null, the next call tries
    // again.
    if (!spriteImage) spriteImage = Resources::LoadSprite(ImagePath());
    return spriteImage;
}

void Ingredient::SetBuyCost(const CDouble& fresh, const CDouble& quality) {
    Fresh = fresh;
    Quality = quality;
    // 40 is the sum of the two starting values of 20. Freshness 30 with quality 20 gives 50 / 40,
    // so 1.25 times the portion cost. The multiplier inside CostPortion is fixed into the price at
    // this moment.
    buyCost = CostPortion() * (Fresh + Quality) / 40;
}

void Ingredient::InitAll(const CDouble& quality, const CDouble& freshness) {
    std::optional<std::string> text = TextTable::LoadResource(ResourcePath);
    if (!text) {
        Log::Error("The ingredient catalogue could not be read; the previous one stays.");
        return;
    }
    InitAllFromText(*text, quality, freshness);
}

namespace {

// A catalogue as it was parsed: its entries before pricing and the lines parsing it logged. Every start
// of a game builds the catalogue twice, at two prices: a text is only parsed again when it is none of
// the last few parsed.
struct ParsedCatalogue {
    std::vector<Ingredient> entries;
    // Collected instead of logged while parsing, because a build that finds its text already
    // parsed has to log them too.
    std::vector<std::string> errors;
};

RecentParses<ParsedCatalogue>& Parsed() {
    static RecentParses<ParsedCatalogue> catalogues(4);
    return catalogues;
}

// Counts parses, not builds: two builds in a row from the same text raise it by one.
uint64_t catalogueParses = 0;

// Cells are read by position, so the column order of the table is fixed. Rows keep their order and
// duplicates are kept as well; lookups then take the first.
void ParseCatalogue(const std::string& text, ParsedCatalogue& out) {
    TextTable::ForEachRow(text, 2, false, [&out](const TextRowView& row) {
        // A row with an empty name is passed over without an error.
        if (row.Text(0).empty()) return;
        Ingredient entry;
        entry.Name = std::string(row.Text(0));
        if (!TryParse(entry.Name, entry.Type)) {
            out.errors.push_back("Ingredient catalogue: line " + std::to_string(row.Line() + 1) +
                                 " names no ingredient: '" + entry.Name + "'");
            return;
        }
        if (row.Has(1)) {
            const std::string category(row.Text(1));
            if (!TryParse(category, entry.Category)) {
                // An unknown category is only reported and the row still becomes an entry, whereas
                // an unknown name above drops the row.
                out.errors.push_back("Ingredient catalogue: " + entry.Name + " has no known category: '" +
                                     category + "'");
            }
        }
        entry.Sugar = row.Int(2);
        entry.Carbs = row.Int(3);
        entry.Protein = row.Double(4);
        entry.Fat = row.Double(5);
        entry.salty = row.Double(6);
        entry.sweet = row.Double(7);
        entry.spicy = row.Double(8);
        entry.sour = row.Double(9);
        entry.bitter = row.Double(10);
        entry.taste = row.Double(11);
        entry.Cost100Gram = row.Double(12);
        entry.WeightGram = row.Double(13);
        // Taken from the type, as Init does through ImageName, so a catalogue entry and an
        // ingredient made from it use the same picture name.
        entry.Image = ::ToString(entry.Type);
        out.entries.push_back(std::move(entry));
    });
    ++catalogueParses;
}

}  // namespace

void Ingredient::InitAllFromText(const std::string& text, const CDouble& quality, const CDouble& freshness) {
    const ParsedCatalogue& parsed = Parsed().Get(text, ParseCatalogue);
    // Every build logs what its text holds wrong, parsed anew or not.
    for (const std::string& error : parsed.errors)
        Log::Error(error);
    std::vector<std::shared_ptr<Ingredient>> catalogue;
    catalogue.reserve(parsed.entries.size());
    for (const Ingredient& entry : parsed.entries) {
        // A copy, because the parsed entries are reused by later builds and must stay unpriced.
        auto priced = std::make_shared<Ingredient>(entry);
        // SetBuyCost takes freshness first, the reverse of this method's own parameter order.
        priced->SetBuyCost(freshness, quality);
        catalogue.push_back(std::move(priced));
    }
    // Swapped in only once the new list is complete, so nothing sees a half-built catalogue during
    // the loop above.
    All = std::move(catalogue);
    if (lookup.scopes > 0) IndexCatalogue(All);  // the old entries may be gone
}

uint64_t Ingredient::CatalogueParses() {
    return catalogueParses;
}

// Returns the catalogue's own entry, not a copy, so a change made through it shows in the
// catalogue too. Null when the type is absent.
std::shared_ptr<Ingredient> Ingredient::FindInCatalogue(Ingredients type) {
    for (const std::shared_ptr<Ingredient>& entry : All) {
        if (entry->Type == type) return entry;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Ingredient>> Ingredient::BaseIngredients() {
    std::vector<std::shared_ptr<Ingredient>> list;
    for (Ingredients type : BaseTypes) {
        std::shared_ptr<Ingredient> entry = FindInCatalogue(type);
        if (entry) {
            list.push_back(entry);
        } else {
            Log::Error("Starting ingredient missing from the catalogue: " + ::ToString(type));
        }
    }
    return list;
}

// Holds the 25 rewards that RewardAfterWin gives for 6 to 30, and Banana besides. Apple, its
// fallback, is not among them. Keep the two lists in step when a reward changes.
bool Ingredient::IsAreaIngredient(Ingredients ingr) {
    switch (ingr) {
        case Ingredients::Banana:
        case Ingredients::Coconut:
        case Ingredients::GrapesGreen:
        case Ingredients::Orange:
        case Ingredients::Pineapple:
        case Ingredients::Strawberry:
        case Ingredients::Asparagus:
        case Ingredients::Coffee:
        case Ingredients::Mandragora:
        case Ingredients::Mushroom:
        case Ingredients::Onion:
        case Ingredients::Potato:
        case Ingredients::Salad:
        case Ingredients::Pork:
        case Ingredients::Shrimp:
        case Ingredients::Makarel:
        case Ingredients::Basil:
        case Ingredients::Curcuma:
        case Ingredients::Ginger:
        case Ingredients::Sugar:
        case Ingredients::Cheese:
        case Ingredients::Cream:
        case Ingredients::Milk:
        case Ingredients::Yeast:
        case Ingredients::BakingPowder:
        case Ingredients::CoconutMilk:
            return true;
        default:
            return false;
    }
}

// Each index from 6 to 30 has a reward of its own, 13 giving Onion for example. Any other index
// gives Apple, which is also a base type, so a stock that still holds the base ingredients gains
// nothing from it.
Ingredients Ingredient::RewardAfterWin(int32_t index) {
    switch (index) {
        case 6:
            return Ingredients::Yeast;
        case 7:
            return Ingredients::Potato;
        case 8:
            return Ingredients::Coffee;
        case 9:
            return Ingredients::Cheese;
        case 10:
            return Ingredients::Ginger;
        case 11:
            return Ingredients::BakingPowder;
        case 12:
            return Ingredients::Curcuma;
        case 13:
            return Ingredients::Onion;
        case 14:
            return Ingredients::Shrimp;
        case 15:
            return Ingredients::Sugar;
        case 16:
            return Ingredients::Makarel;
        case 17:
            return Ingredients::Basil;
        case 18:
            return Ingredients::GrapesGreen;
        case 19:
            return Ingredients::Asparagus;
        case 20:
            return Ingredients::Milk;
        case 21:
            return Ingredients::Pineapple;
        case 22:
            return Ingredients::Coconut;
        case 23:
            return Ingredients::Mushroom;
        case 24:
            return Ingredients::CoconutMilk;
        case 25:
            return Ingredients::Strawberry;
        case 26:
            return Ingredients::Cream;
        case 27:
            return Ingredients::Salad;
        case 28:
            return Ingredients::Pork;
        case 29:
            return Ingredients::Orange;
        case 30:
            return Ingredients::Mandragora;
        default:
            return Ingredients::Apple;
    }
}

void Ingredient::AddIngredientAfterWin(std::vector<std::shared_ptr<Ingredient>>& stock,
                                       std::shared_ptr<Ingredient>& newlyAdded, int32_t index) {
    Ingredients reward = RewardAfterWin(index);
    // Empty pointers in the stock are skipped.
    bool owned = std::any_of(stock.begin(), stock.end(), [reward](const std::shared_ptr<Ingredient>& i) {
        return i && i->Type == reward;
    });
    // A reward already in stock changes nothing: newlyAdded keeps its earlier value, so it alone
    // does not tell whether this call added something.
    if (owned) return;
    std::shared_ptr<Ingredient> entry = FindInCatalogue(reward);
    if (!entry) {
        Log::Error("Ingredient missing! " + ::ToString(reward));
        return;
    }
    // Stock, newlyAdded and catalogue now share one object. A later catalogue build leaves this
    // one in the stock with its old price.
    stock.push_back(entry);
    newlyAdded = entry;
}

// Hands over the state's own fields by reference, so the stock and the newly added ingredient
// change in place.
void Ingredient::AddIngredientAfterWin(GameState& state, int32_t index) {
    AddIngredientAfterWin(state.Ingredients, state.NewlyAddedIngredient, index);
}
