#include "model/cooking/Recipe.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "core/TextTable.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "model/progression/Upgrades.h"

namespace {

// A recipe's two researches, made in one piece: a save reads hundreds of recipes. Each handle keeps the
// piece alive, and either may be replaced on its own (a menu entry takes its master's).
void MakeResearches(std::shared_ptr<Research>& quality, std::shared_ptr<Research>& speed,
                    const std::string_view* qualityRecord = nullptr,
                    const std::string_view* speedRecord = nullptr) {
    // A menu entry stores the record of a new research, which reads back as one: it is not decoded.
    static const std::string newResearch = Research().Serialize();
    auto pair = std::make_shared<std::array<Research, 2>>();
    if (qualityRecord != nullptr && *qualityRecord != newResearch) (*pair)[0].Deserialize(*qualityRecord);
    if (speedRecord != nullptr && *speedRecord != newResearch) (*pair)[1].Deserialize(*speedRecord);
    quality = std::shared_ptr<Research>(pair, &(*pair)[0]);
    speed = std::shared_ptr<Research>(pair, &(*pair)[1]);
}

}  // namespace

Recipe::Recipe() : Ingredients(std::make_shared<IngredientList>()) {
    MakeResearches(QualityResearch, SpeedResearch);
}

// Deserialize sets the ingredient list and both researches whatever the record holds, so the defaults'
// objects are not made first only to be dropped: a save reads hundreds of recipes.
Recipe::Recipe(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Recipe::Serialize() {
    return Record(false);
}

std::string Recipe::Serialize(bool fromRestaurant) {
    return Record(fromRestaurant);
}

std::string Recipe::Record(bool menuForm) {
    // A menu entry is re-linked to its master recipe after loading, so it stores
    // none of what it shares with the master: the fields read back as a fresh
    // recipe would write them.
    Research freshResearch;
    const std::string qualityResearch = menuForm ? freshResearch.Serialize() : QualityResearch->Serialize();
    const std::string speedResearch = menuForm ? freshResearch.Serialize() : SpeedResearch->Serialize();
    const CDouble zero = 0;
    return Conv::CreateSeriazableB64String(
        "Recipe", {Name, menuForm ? zero : Secrets, qualityResearch,
                   menuForm ? ListText() : Conv::ListToString(*Ingredients), menuForm ? std::string() : Image,
                   speedResearch, Theme, SellPrice, TotalSales, Turnover, IsSelling, CurrentSellTime,
                   CurrentSalaryTimer, ThemeSecondary, menuForm ? zero : CombiBonus,
                   menuForm ? zero : TasteBonus, Id2});
}

void Recipe::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Recipe");
    // Bounded as the editor's name field bounds a typed name. The characters it drops stay: the name is
    // part of the identity of a recipe without a number.
    Name = Utf8::Cleaned(Conv::PartToRecord(parts), MaxNameLength);
    Secrets = Conv::PartToCDouble(parts).Rounded();
    const std::string_view qualityResearch = Conv::PartToRecord(parts);
    // A new list: a menu copy may still share the old one with its master.
    Ingredients = std::make_shared<IngredientList>(Conv::PartToRecords<Ingredient>(parts));
    Image = Conv::PartToString(parts);
    const std::string_view speedResearch = Conv::PartToRecord(parts);
    MakeResearches(QualityResearch, SpeedResearch, &qualityResearch, &speedResearch);
    Theme = Conv::PartToEnum<Themes>(parts);
    SellPrice = Conv::PartToCDouble(parts);
    TotalSales = Conv::PartToCDouble(parts);
    Turnover = Conv::PartToCDouble(parts);
    IsSelling = Conv::PartToBool(parts);
    CurrentSellTime = Conv::PartToCDouble(parts);
    CurrentSalaryTimer = Conv::PartToCDouble(parts);
    ThemeSecondary = Conv::PartToEnum<Themes>(parts);
    // Won in contests and never taken away: a bonus below 0 is none the game makes (a damaged or
    // crafted save), and reads as 0.
    CombiBonus = Conv::PartToCDouble(parts, 0);
    TasteBonus = Conv::PartToCDouble(parts, 0);
    Id2 = Conv::PartToInt(parts);
}

std::string Recipe::ToString() const {
    return Name + ", Secrets: " + Secrets.ToString() +
           ", ResearchLevel: " + QualityResearch->Level.ToString() +
           ", LevelSpeed: " + SpeedResearch->Level.ToString() + ", Theme:" + ::ToString(Theme) + " - " +
           ::ToString(ThemeSecondary);
}

std::string Recipe::Id() const {
    return Id2 > 0 ? std::to_string(Id2) : OldId();
}

std::string Recipe::OldId() const {
    std::string id = Name;
    for (const auto& ingredient : *Ingredients)
        id += ingredient->Name + ingredient->Count.ToString();
    return id;
}

std::shared_ptr<Recipe> Recipe::CopyForRestaurant() const {
    auto copy = std::make_shared<Recipe>();
    copy->Name = Name;
    copy->Secrets = Secrets;
    copy->QualityResearch = QualityResearch;
    copy->SpeedResearch = SpeedResearch;
    copy->Ingredients = Ingredients;
    copy->Image = Image;
    copy->Theme = Theme;
    copy->ThemeSecondary = ThemeSecondary;
    copy->SellPrice = SellPrice;
    copy->TotalSales = TotalSales;
    copy->Turnover = Turnover;
    copy->TasteBonus = TasteBonus;
    copy->CombiBonus = CombiBonus;
    copy->Id2 = Id2;
    return copy;
}

namespace {

struct Portion {
    ::Ingredients type;
    double count;
};

std::shared_ptr<Recipe> StartingRecipe(const std::string& name, Themes theme, const std::string& image,
                                       std::initializer_list<Portion> portions) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = name;
    recipe->Theme = theme;
    recipe->Image = image;
    for (const Portion& portion : portions) {
        recipe->Ingredients->push_back(std::make_shared<Ingredient>(portion.type, portion.count));
    }
    return recipe;
}

}  // namespace

std::vector<std::shared_ptr<Recipe>> Recipe::Initial() {
    using I = ::Ingredients;
    return {
        StartingRecipe("Eggs sunny side up", Themes::Egg, "dish_31",
                       {{I::Egg, 5}, {I::Salt, 3}, {I::Pepper, 3}, {I::Oil, 1}}),
        StartingRecipe("Rice pudding", Themes::Rice, "dish_11",
                       {{I::Rice, 2}, {I::Sugar, 2}, {I::Vanilla, 1}, {I::Milk, 5}}),
    };
}

namespace {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The import text comes from outside: a pasted text may be of any size, so the log keeps its head.
std::string LogHead(const std::string& text) {
    constexpr size_t kShown = 200;
    if (text.size() <= kShown) return text;
    return std::string(Utf8::FirstBytes(text, kShown)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

// A picture name the record and the resource path can hold: no record separator, and a plain name
// inside the dishes' folder rather than a path to somewhere else.
bool IsPlainPictureName(const std::string& image) {
    return image.find_first_of(";/\\") == std::string::npos && image != "." && image != "..";
}

// The most characters of a recipe name, as the editor's name field holds.
constexpr size_t kMaxImportedNameCharacters = 40;

// A control character (C0, DEL or, in UTF-8, C1) in `text`: a name holding one would break the lines it
// is shown and logged on.
bool HasControlCharacter(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        if (Utf8::IsControl(Utf8::Decode(text, at))) return true;
    }
    return false;
}

struct ImportItem {
    ::Ingredients type;
    double count;
};

}  // namespace

void Recipe::InitFromExportString(const std::string& exportText) {
    // Everything is read before anything is set, so that a bad text leaves the recipe as it was. The
    // text comes from outside: its ill-formed bytes are replaced first, as the editor's name field does,
    // so that the name keeps to its limit in characters and reads back from a save as it was set.
    std::string repaired = exportText;
    Utf8::Repair(repaired);
    const std::vector<std::string> parts = SplitAt(repaired, '-');
    Themes main = Themes::None;
    Themes secondary = Themes::None;
    std::vector<ImportItem> items;
    bool readable = parts.size() >= 5 && TryParse(parts[1], main) && TryParse(parts[2], secondary) &&
                    parts[0].find(';') == std::string::npos && !HasControlCharacter(parts[0]) &&
                    IsPlainPictureName(parts[3]);
    if (readable) {
        for (const std::string& item : SplitAt(parts[4], ';')) {
            const std::vector<std::string> fields = SplitAt(item, ':');
            ImportItem read{::Ingredients::Apple, 0};
            // A count must be a real amount: a negative, zero or endless one cannot be cooked.
            if (fields.size() < 2 || !TryParse(fields[0], read.type) ||
                !TextTable::ParseDecimal(fields[1], read.count) || !(read.count > 0)) {
                readable = false;
                break;
            }
            items.push_back(read);
        }
    }
    if (!readable) {
        Log::Error("Failed to import recipe: " + LogHead(repaired));
        ScreenHooks::Toast("Failed import the recipe!");
        return;
    }

    // As the editor's name field takes a typed name: without the list separators, cut in characters.
    Name = Utf8::Cleaned(parts[0], kMaxImportedNameCharacters, ":&");
    Theme = main;
    ThemeSecondary = secondary;
    Image = parts[3];
    ResetImage();
    const CDouble slots = App::State ? App::State->Upgrades->MaxIngredients : CDouble(4);
    for (size_t i = 0; i < items.size() && slots > CDouble(static_cast<int64_t>(i)); ++i) {
        auto ingredient = std::make_shared<Ingredient>(items[i].type, 1.0);
        ingredient->Count = std::min(items[i].count, static_cast<double>(ingredient->MaxCountRecipe()));
        AddIngredient(ingredient);
    }
}

void Recipe::Init(const CDouble& quality, const CDouble& freshness) {
    for (const auto& ingredient : *Ingredients) {
        ingredient->Quality = quality;
        ingredient->Fresh = freshness;
    }
}

void Recipe::SetIngredientCost(const CDouble& freshness, const CDouble& quality) {
    for (const auto& ingredient : *Ingredients)
        ingredient->SetBuyCost(freshness, quality);
}

CDouble Recipe::TotalSpeedResearchLevel() const {
    return SpeedResearch->Level * (1 + Secrets / 10000);
}

ListText Conv::RestaurantMenuToString(const std::vector<std::shared_ptr<Recipe>>& menu) {
    ListText text;
    for (size_t i = 0; i < menu.size(); ++i) {
        if (i > 0) text += SeperatorList;
        text += menu[i]->Serialize(true);
    }
    return text;
}
