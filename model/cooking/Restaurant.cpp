/*
 * Keeps one restaurant's figures, menu and staff, and moves them to and from a text record.
 * Writing and reading go through the same fields in the same order, so a field added, removed or
 * moved in one must change in the other. After the last field is read, levels, ingredient figures
 * and uniform are brought into their allowed ranges, so code that uses a loaded restaurant can
 * count on them. The display name and the balance are worked out from the fields at each call.
 */
#include "model/cooking/Restaurant.h"

#include "core/Check.h"
#include "core/Conv.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/progression/Upgrades.h"

// The leading :: names the type, since inside the class the member Staff hides it.
Restaurant::Restaurant() : Staff(std::make_shared<::Staff>()) {}

// The record always brings the staff, so no default one is made first.
Restaurant::Restaurant(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Restaurant::Serialize() {
    return Conv::CreateSeriazableB64String("Restaurant", {Name,
                                                          InteritorSpace,
                                                          PersonalSpace,
                                                          Conv::RestaurantMenuToString(Menu),
                                                          Theme,
                                                          TimeSinceOpening,
                                                          DishesSold,
                                                          Customers,
                                                          Happiness,
                                                          FoodQuality,
                                                          WaitingTime,
                                                          Revenue,
                                                          CostIngredients,
                                                          CostStaff,
                                                          CostMaintenance,
                                                          Staff,
                                                          IngredientQuality,
                                                          IngredientFresshness,
                                                          AdBoost,
                                                          AdTimer,
                                                          InteriorLevel,
                                                          Uniform,
                                                          Type,
                                                          IsClosed});
}

void Restaurant::Deserialize(std::string_view base64String) {
    // Each call below takes the next field from parts, so the order of these lines is the record
    // format; swapping two of them would put values into the wrong members without an error.
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Restaurant");
    // A name the player gave: one line without the record separators, as a name field takes it.
    Name = Utf8::Cleaned(Conv::PartToRecord(parts), MaxNameLength, ";:&");
    InteritorSpace = Conv::PartToCDouble(parts);
    PersonalSpace = Conv::PartToCDouble(parts);
    Menu = Conv::PartToRecords<Recipe>(parts);
    Theme = Conv::PartToEnum<Themes>(parts);
    TimeSinceOpening = Conv::PartToCDouble(parts);
    DishesSold = Conv::PartToCDouble(parts);
    Customers = Conv::PartToCDouble(parts);
    Happiness = Conv::PartToCDouble(parts);
    FoodQuality = Conv::PartToCDouble(parts);
    WaitingTime = Conv::PartToCDouble(parts);
    Revenue = Conv::PartToCDouble(parts);
    CostIngredients = Conv::PartToCDouble(parts);
    CostStaff = Conv::PartToCDouble(parts);
    CostMaintenance = Conv::PartToCDouble(parts);
    // Makes a new staff object; a pointer taken from this restaurant earlier keeps the former one.
    Staff = std::make_shared<::Staff>(Conv::PartToRecord(parts));
    IngredientQuality = Conv::PartToCDouble(parts);
    IngredientFresshness = Conv::PartToCDouble(parts);
    AdBoost = Conv::PartToCDouble(parts);
    AdTimer = Conv::PartToCDouble(parts);
    InteriorLevel = Conv::PartToCDouble(parts);
    Uniform = Conv::PartToEnum<::Uniform>(parts);
    Type = Conv::PartToEnum<RestaurantType>(parts);
    IsClosed = Conv::PartToBool(parts);

    // The lower bound: a saved 3 becomes 5.
    if (Check::Below(PersonalSpace, 5)) PersonalSpace = 5;
    // No purchase takes a level past the store's limits, and none below 0: a save holding one (a
    // crafted one) reads at the limit, so that the maintenance, a product of both levels, stays a cost.
    static const Upgrades limits;
    if (PersonalSpace > limits.MaxStaffLevel) PersonalSpace = limits.MaxStaffLevel;
    // Both bounds at once, here with 0 as the lowest level, unlike the 5 of PersonalSpace.
    InteriorLevel = Check::MinMax(InteriorLevel, 0, limits.MaxInteriorLevel);
    // Quality and freshness have a floor of 20 but no upper limit here: 12 reads as 20, and 150
    // stays 150.
    if (Check::Below(IngredientQuality, 20)) IngredientQuality = 20;
    if (Check::Below(IngredientFresshness, 20)) IngredientFresshness = 20;
    // A restaurant read from a record does not keep None as its uniform.
    if (Uniform == ::Uniform::None) Uniform = ::Uniform::Casual;
}

std::string Restaurant::GetName(const Area& area) const {
    // The fallback is built at each call and not stored, so it follows a change of the area's
    // name, and the record still holds an empty name.
    return Name.empty() ? "Restaurant " + area.Name : Name;
}

// Negative when the three costs exceed the revenue: 500 with costs of 300, 200 and 100 gives -100.
CDouble Restaurant::Balance() const {
    return Revenue - CostIngredients - CostStaff - CostMaintenance;
}
