#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Themes.h"

class Cook;

// One town of the map: its rival owner, whether the player owns it, its restaurant, seven kinds of
// buildings and the staff salary cap. Name, description, owner, fee, minimum fame and battle theme
// come from the area template; the record keeps only what the player changes.
class Area : public Serializer {
public:
    // A blank area with a default owner and a new restaurant.
    Area();
    // A blank area owned by `owner`, with a new restaurant: for an owner made beforehand, so that no
    // default one is made only to be dropped.
    explicit Area(std::shared_ptr<Cook> owner);
    // The defaults, then the record.
    explicit Area(std::string_view base64String);
    // The area of the record with `owner` (which may be null, for a caller that gives every area its
    // owner next).
    Area(std::string_view base64String, std::shared_ptr<Cook> owner);

    // Record of 13 fields; the second and third are reserved and always "0".
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;
    // The name.
    std::string ToString() const { return Name; }
    // People living here: (20 x PopulationBuilding1 + 200 x PopulationBuilding2 + 2000 x
    // PopulationBuilding3 + 5000 x UltimateBuilding) x the live state's Upgrades::BuildingMulti.
    CDouble Population() const;
    // The area's income level: (10 x IncomeBuilding1 + 50 x IncomeBuilding2 + 150 x IncomeBuilding3 +
    // 250 x UltimateBuilding) x the live state's Upgrades::BuildingMulti.
    CDouble Income() const;
    // Income x App::IncomeMulti: the income shown to the player.
    CDouble IncomeInflated() const;

    // Money for `count` more buildings of one kind that has `currentCount` already: the k-th further
    // building costs baseCost + multipliedCost x (currentCount + k), and the sum is multiplied by the
    // live state's Upgrades::BuildingMulti squared. Defined for any count, whole or not.
    static CDouble GetCost(const CDouble& baseCost, const CDouble& multipliedCost,
                           const CDouble& currentCount, const CDouble& count);
    // GetCost with each kind's base and step price and its current count.
    CDouble PopulationBuilding1Cost(const CDouble& count) const;
    CDouble PopulationBuilding2Cost(const CDouble& count) const;
    CDouble PopulationBuilding3Cost(const CDouble& count) const;
    CDouble IncomeBuilding1Cost(const CDouble& count) const;
    CDouble IncomeBuilding2Cost(const CDouble& count) const;
    CDouble IncomeBuilding3Cost(const CDouble& count) const;
    CDouble UltimateBuildingCost(const CDouble& count) const;

    // Description, "\n", the population text, "\n", the income text: the texts of the highest
    // threshold that Population exceeds and that Income reaches (the building-multiplied values, not
    // the inflated income).
    std::string DescWithFlavor() const;

    std::string Name;  // saved, but overwritten from the template on load
    // The most characters of a name read from a save. An area beyond the template's length keeps the
    // name its save gives, which loading reads as a typed name (NameFromSave): one line without ";", ":"
    // and "&", so that a crafted one can neither grow every later save nor break the lines that show it.
    // Screens show it escaped (RichText::Escape). As many of the widest Latin character, "Œ" (26 px in
    // the map's bold title), as fit the 448 px between the map's "< Previous" and "Next >"; the
    // template's longest, "Saltmarsh Harbour", has as many.
    static constexpr size_t MaxNameLength = 17;
    // The widest Latin character, whose MaxNameLength make the widest name a save can bring.
    static constexpr const char* WidestNameCharacter = "\xC5\x92";
    // `text` read as an area's name from a save: cleaned as a typed name, at most MaxNameLength
    // characters, and cut further until it is no wider than MaxNameLength of WidestNameCharacter in
    // either weight of the game's font. A few symbols are wider than any letter ("‰", "‱"); cut so, a
    // name of them stays on its line and clear of the buttons on every screen that holds the widest
    // name of letters.
    static std::string NameFromSave(std::string_view text);
    std::string Description;  // template
    bool IsPlayerProperty = false;
    std::shared_ptr<::Restaurant> Restaurant;
    CDouble PopulationBuilding1 = 0;
    CDouble PopulationBuilding2 = 0;
    CDouble PopulationBuilding3 = 0;
    CDouble IncomeBuilding1 = 0;
    CDouble IncomeBuilding2 = 0;
    CDouble IncomeBuilding3 = 0;
    CDouble UltimateBuilding = 0;       // raises both income and population
    CDouble SalaryCap = 0;              // staff salary cap; 0 = none
    int32_t index = 0;                  // not saved: the area's number, its map position + 1
    std::shared_ptr<Cook> Owner;        // template: the rival cook who owns the area until beaten
    CDouble ChallengeFee = 0;           // template
    CDouble MinFame = 0;                // template
    Themes BattleTheme = Themes::Fish;  // template
};
