/*
 * Keeps a town's saved state and works out its economy from it. The record is written and read as
 * a plain sequence of fields, so both directions must agree on the order. Population, income and
 * building prices are not stored: they are computed on each call from the building counts and the
 * running game's building multiplier, so an upgrade shows at once. The description then picks its
 * texts from those computed values. A name from a save passes a length limit and a width limit
 * before it is used.
 */
#include "model/cooking/Area.h"

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"

Area::Area() : Area(std::make_shared<Cook>()) {}

// The member Restaurant hides the type of the same name inside the class, hence the leading :: on
// the type.
Area::Area(std::shared_ptr<Cook> owner)
    : Restaurant(std::make_shared<::Restaurant>()), Owner(std::move(owner)) {}

// The record always brings the restaurant, so no default one is made first.
Area::Area(std::string_view base64String) : Area(base64String, std::make_shared<Cook>()) {}

// Restaurant is null until Deserialize fills it. Deserialize is virtual, but called from a
// constructor it runs Area's own version, even for a derived class.
Area::Area(std::string_view base64String, std::shared_ptr<Cook> owner) : Owner(std::move(owner)) {
    Deserialize(base64String);
}

// The order of this list is the save format: Deserialize takes the fields off one by one in the
// same order, so a change here needs the same change there. The two zeros keep the reserved places
// filled.
std::string Area::Serialize() {
    return Conv::CreateSeriazableB64String(
        "Area", {Name, 0, 0, IsPlayerProperty, Restaurant, PopulationBuilding1, PopulationBuilding2,
                 PopulationBuilding3, IncomeBuilding1, IncomeBuilding2, IncomeBuilding3, UltimateBuilding,
                 SalaryCap});
}

std::string Area::NameFromSave(std::string_view text) {
    // Built once, on the first call: 17 letters of two bytes each, 34 bytes in all.
    static const std::string widest = [] {
        std::string letters;
        for (size_t i = 0; i < MaxNameLength; ++i)
            letters += WidestNameCharacter;
        return letters;
    }();
    // The limit in characters comes first, so the width loops below have at most 17 characters to
    // remove.
    std::string name = Utf8::Cleaned(text, MaxNameLength, ";:&");
    // Widths grow with the font size in proportion, so one size tells for every screen.
    constexpr float kSize = 100;
    const TextMetrics& metrics = TextMetrics::Current();
    for (bool bold : {false, true}) {
        // The limit is measured in the same weight and size as the name, so the font in use
        // decides it and no pixel width is fixed here.
        const float room = metrics.Width(widest, bold, kSize);
        // Each turn drops the last whole character, not a byte: "a‰" has two characters in four
        // bytes, Offset gives 1, and "a" is left. The check for an empty name comes first, so that
        // Count - 1 cannot go below zero.
        while (!name.empty() && metrics.Width(name, bold, kSize) > room)
            name.resize(Utf8::Offset(name, Utf8::Count(name) - 1));
    }
    return name;
}

// Each Conv call takes the next field off the front of `parts`, so these lines cannot be
// reordered, and the reserved fields must be taken although their values are dropped. Owner and
// the other template values are not touched.
void Area::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Area");
    Name = NameFromSave(Conv::PartToRecord(parts));
    Conv::UseFirstPart(parts);  // reserved
    Conv::UseFirstPart(parts);  // reserved
    IsPlayerProperty = Conv::PartToBool(parts);
    // A new object replaces the old one, so a pointer to the earlier restaurant no longer refers
    // to this area's.
    Restaurant = std::make_shared<::Restaurant>(Conv::PartToRecord(parts));
    // Building levels below 0 are none the game makes (a damaged or crafted save): they read as 0.
    PopulationBuilding1 = Conv::PartToCDouble(parts, 0);
    PopulationBuilding2 = Conv::PartToCDouble(parts, 0);
    PopulationBuilding3 = Conv::PartToCDouble(parts, 0);
    IncomeBuilding1 = Conv::PartToCDouble(parts, 0);
    IncomeBuilding2 = Conv::PartToCDouble(parts, 0);
    IncomeBuilding3 = Conv::PartToCDouble(parts, 0);
    UltimateBuilding = Conv::PartToCDouble(parts, 0);
    SalaryCap = Conv::PartToCDouble(parts);
}

namespace {

// The building upgrade of the running game; 1 without one.
CDouble BuildingMulti() {
    // State is tested before Upgrades is read through it, so areas can be computed while no game
    // is running.
    return App::State && App::State->Upgrades ? App::State->Upgrades->BuildingMulti : CDouble(1);
}

// The rows of a table must stand in rising order of threshold, because the search in
// DescWithFlavor keeps the last row that matches.
struct Flavor {
    double threshold;
    const char* text;
};

// The population texts, each for a population above its threshold; the first one below all of them.
const Flavor kPopulationTexts[] = {
    {0, "Almost nobody lives here. Did they all die, or is it just boring here?"},
    {1000, "The location here is not as empty anymore. Sometimes you can even see people!"},
    {5000, "This area almost counts as a town. Here live enough people to not know everyone anymore."},
    {25000, "It is a mid sized town. You can often see quite a few people on the streets."},
    {100000,
     "A large city. It has a lot of different buildings and stores. But you know, the restaurant here is "
     "surely the best building!"},
    {500000,
     "There are more than half a million people here! You are starting to wonder where they all fit in."},
    {1000000,
     "A megacity. There are quite a few sky scrapers everywhere. Sometimes it is hard to see the sun."},
    {5000000,
     "Just a bit bigger than the usual megacity. It has even more sky scrapers and the air is kind of bad "
     "from all the cars."},
    {10000000,
     "There are too many people in this city. More than you can count. Well you don't care as long as they "
     "eat your food."},
    {25000000,
     "It is a hyper mega city with way too many people. People live underground, on trees, in the sky, "
     "everywhere!"},
};

// The income texts, each for an income of at least its threshold; the first one below all of them.
const Flavor kIncomeTexts[] = {
    {0, "The people here are so poor that they live under the bridge. Don't expect a big profit here."},
    {250, "The people here have enough money to have their own paper houses! They don't last long, though."},
    {500,
     "The people here need to share their one room flat only with nine other people. That almost counts as a "
     "decent living condition!"},
    {1000,
     "The people here are still poor, but most of them can at least afford the rent of their flat and spend "
     "some more money on food."},
    {2000,
     "The people here have an average income. No trouble to pay their rent and often have something "
     "leftover. Perfect to spend some money in your restaurant!"},
    {4000,
     "The people here are upper middle class. They always buy the newest tech devices and sometimes stupid "
     "things. They might pay a pretty penny for your dishes."},
    {10000,
     "The people here have more than enough money to cover for everything they need and have still a lot "
     "left over. Take it away with your delicious food!"},
    {50000,
     "The people here are kind of rich and don't know what to do with most of their money. They even pay "
     "without problems for your overpriced food."},
    {100000,
     "The income of the people who live here is almost manager class. Some of them lead some bigger "
     "companies. Give them overly expensive food!"},
    {1000000,
     "The people here can't even count their money anymore so they just pay what you say to them for most "
     "things."},
};

}  // namespace

// With a multiplier of 1, ten of the first building and two of the second give 20 x 10 + 200 x 2 =
// 600 people; a multiplier of 2 makes it 1200.
CDouble Area::Population() const {
    return (CDouble(20) * PopulationBuilding1 + CDouble(200) * PopulationBuilding2 +
            CDouble(2000) * PopulationBuilding3 + CDouble(5000) * UltimateBuilding) *
           BuildingMulti();
}

// UltimateBuilding counts here as well as in Population: one of them adds 250 to the income and
// 5000 people, before the multiplier.
CDouble Area::Income() const {
    return (CDouble(10) * IncomeBuilding1 + CDouble(50) * IncomeBuilding2 + CDouble(150) * IncomeBuilding3 +
            CDouble(250) * UltimateBuilding) *
           BuildingMulti();
}

// Income already holds the building multiplier, so IncomeMulti comes on top of it.
CDouble Area::IncomeInflated() const {
    return Income() * App::IncomeMulti;
}

CDouble Area::GetCost(const CDouble& baseCost, const CDouble& multipliedCost, const CDouble& currentCount,
                      const CDouble& count) {
    // The count times the mean price of the buildings bought. The same sum written with the prices of the
    // first and the last building, (first + last) x (count + 1) / 2 - last, cancels to 0 once its
    // products reach the largest double; this form keeps every term positive.
    const CDouble multi = BuildingMulti();
    // Three more of the first population building with two already there: the mean price is 500000
    // + 100000 x (2 + 1) = 800000, so the sum is 2400000, the same as 700000 + 800000 + 900000.
    // The first one bought is priced with the current count itself. The multiplier enters squared,
    // so a multiplier of 2 doubles what buildings yield but makes them cost four times as much,
    // here 9600000.
    return count * (baseCost + multipliedCost * (currentCount + (count - CDouble(1)) / CDouble(2))) * multi *
           multi;
}

// For all seven kinds the step is a fifth of the base price, so the sixth building costs twice the
// first: here 500000 + 100000 x 5 = 1000000 with a multiplier of 1.
CDouble Area::PopulationBuilding1Cost(const CDouble& count) const {
    return GetCost(500000, 100000, PopulationBuilding1, count);
}

// One of these houses ten times the people of the first kind, at fifteen times its price.
CDouble Area::PopulationBuilding2Cost(const CDouble& count) const {
    return GetCost(7500000, 1500000, PopulationBuilding2, count);
}

CDouble Area::PopulationBuilding3Cost(const CDouble& count) const {
    return GetCost(100000000, 20000000, PopulationBuilding3, count);
}

CDouble Area::IncomeBuilding1Cost(const CDouble& count) const {
    return GetCost(5000000, 1000000, IncomeBuilding1, count);
}

// Five times the income of the first kind, at fifteen times its price.
CDouble Area::IncomeBuilding2Cost(const CDouble& count) const {
    return GetCost(75000000, 15000000, IncomeBuilding2, count);
}

CDouble Area::IncomeBuilding3Cost(const CDouble& count) const {
    return GetCost(1000000000, 200000000, IncomeBuilding3, count);
}

CDouble Area::UltimateBuildingCost(const CDouble& count) const {
    // The base price is beyond the range of a 32-bit int and is written as a double; the step
    // still fits.
    return GetCost(10000000000.0, 2000000000, UltimateBuilding, count);
}

std::string Area::DescWithFlavor() const {
    const CDouble population = Population();
    const CDouble income = Income();
    // No row matches a population of 0, since the test below is a strict one, so the first text
    // has to be set beforehand.
    const char* populationText = kPopulationTexts[0].text;
    for (const Flavor& row : kPopulationTexts) {
        // Exactly 1000 people still get the first text; the second needs more than that.
        if (population > CDouble(row.threshold)) populationText = row.text;
    }
    const char* incomeText = kIncomeTexts[0].text;
    for (const Flavor& row : kIncomeTexts) {
        // Here the threshold itself is enough: an income of exactly 250 already gets the second
        // text.
        if (income >= CDouble(row.threshold)) incomeText = row.text;
    }
    return Description + "\n" + populationText + "\n" + incomeText;
}
