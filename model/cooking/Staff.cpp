/*
 * Fills, saves and queries lists of cooks and waiters. The same class serves as hire pool and as
 * roster: InitializeHireableStaff generates the pool, weakest first with rising NameIndex, the
 * availability checks compare the front member's NameIndex with the owned areas, and hiring moves
 * a member into another Staff. A name identifies a member within a roster, while the pool removes
 * by pointer. Initial stands apart: it builds the rival cooks from a text table and touches no
 * Staff object.
 */
#include "model/cooking/Staff.h"

#include <algorithm>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/TextTable.h"
#include "engine/Log.h"
#include "model/cooking/MapTemplate.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"

namespace {

// The number of areas the running game owns.
int32_t OwnedAreas() {
    // Without a running game this gives 0, which makes nobody in the generated pool hireable,
    // since its waiters start at 1 and its cooks at 101.
    return App::State ? static_cast<int32_t>(App::State->AreasOwned().size()) : 0;
}

}  // namespace

Staff::Staff(std::string_view base64String) {
    Deserialize(base64String);
}

std::string Staff::Serialize() {
    return Conv::CreateSeriazableB64String("Staff", {Conv::ListToString(Cooks), Conv::ListToString(Waiters)});
}

void Staff::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Staff");
    // Each call takes the next part, so the cooks must be read before the waiters, in the order
    // Serialize writes them.
    Cooks = Conv::PartToRecords<Cook>(parts);
    Waiters = Conv::PartToRecords<Waiter>(parts);
}

// Compares names, not pointers, so a different cook object with the same name is refused too.
// Neither the argument nor an entry of Cooks may be null.
bool Staff::AddCook(const std::shared_ptr<Cook>& cook) {
    const std::string name = cook->Name();
    const bool present =
        std::any_of(Cooks.begin(), Cooks.end(), [&](const auto& member) { return member->Name() == name; });
    if (!present) Cooks.push_back(cook);
    return !present;
}

bool Staff::AddWaiter(const std::shared_ptr<Waiter>& waiter) {
    const std::string name = waiter->Name();
    const bool present = std::any_of(Waiters.begin(), Waiters.end(),
                                     [&](const auto& member) { return member->Name() == name; });
    if (!present) Waiters.push_back(waiter);
    return !present;
}

// Adding comes first, so a refusal leaves the pool untouched. The pointer is taken by value: a
// reference to an element of Cooks could change under std::remove while it is still being
// compared.
bool Staff::HireCook(std::shared_ptr<Cook> cook, Staff& roster) {
    if (!roster.AddCook(cook)) return false;
    Cooks.erase(std::remove(Cooks.begin(), Cooks.end(), cook), Cooks.end());
    return true;
}

bool Staff::HireWaiter(std::shared_ptr<Waiter> waiter, Staff& roster) {
    if (!roster.AddWaiter(waiter)) return false;
    Waiters.erase(std::remove(Waiters.begin(), Waiters.end(), waiter), Waiters.end());
    return true;
}

bool Staff::IsPlayerInStaff() const {
    return std::any_of(Cooks.begin(), Cooks.end(), [](const auto& cook) { return cook->IsPlayer; });
}

int32_t Staff::StaffCount() const {
    const auto count = static_cast<int32_t>(Cooks.size() + Waiters.size());
    return IsPlayerInStaff() ? count - 1 : count;
}

bool Staff::IsWaiterAvailable(int32_t ownedAreas) const {
    // With 2 owned areas the limit is 7, so waiters 1 to 6 pass and 7 does not. The 64-bit
    // arithmetic keeps 3 x ownedAreas from overflowing.
    return !Waiters.empty() && static_cast<int64_t>(Waiters.front()->NameIndex) < 3 * int64_t{ownedAreas} + 1;
}

bool Staff::IsCookAvailable(int32_t ownedAreas) const {
    // With 2 owned areas cook 102 passes (1 < 2) and cook 103 does not (2 < 2).
    return !Cooks.empty() && static_cast<int64_t>(Cooks.front()->NameIndex) - 101 < int64_t{ownedAreas};
}

bool Staff::IsWaiterAvailable() const {
    return IsWaiterAvailable(OwnedAreas());
}

bool Staff::IsCookAvailable() const {
    return IsCookAvailable(OwnedAreas());
}

void Staff::InitializeHireableStaff() {
    Cooks.clear();
    Waiters.clear();
    for (int32_t i = 1; i <= 100; ++i) {
        // Three waiters share a strength; each of the three leans on a different stat.
        double base = 5;
        // The integer division gives waiters 1 to 3 one step and 4 to 6 two: 5 x 1.5 x 1.5 =
        // 11.25, with 2.8125 as its quarter and 1.875 as its sixth before rounding.
        for (int32_t step = 0; step < (i + 2) / 3; ++step)
            base *= 1.5;
        const CDouble full = CDouble(base).Rounded();
        const CDouble quarter = CDouble(base / 4).Rounded();
        const CDouble sixth = CDouble(base / 6).Rounded();
        auto waiter = std::make_shared<Waiter>();
        switch (i % 3) {
            case 1:
                waiter->Speed = sixth;
                waiter->Intelligence = full;
                waiter->Charisma = quarter;
                break;
            case 2:
                waiter->Speed = quarter;
                waiter->Intelligence = sixth;
                waiter->Charisma = full;
                break;
            default:
                waiter->Speed = full;
                waiter->Intelligence = quarter;
                waiter->Charisma = sixth;
                break;
        }
        waiter->Experience = 3 * i;
        waiter->NameIndex = i;
        waiter->Sex = i % 2 == 1 ? Gender::Male : Gender::Female;
        Waiters.push_back(waiter);

        // Cooks are made only in the first 33 rounds. Their value doubles for four steps and then
        // grows by half: cook 4 gets 1.4 x 16 = 22.4, cook 5 gets 33.6.
        if (i > 33) continue;
        double value = 1.4;
        for (int32_t step = 1; step <= i; ++step)
            value *= step <= 4 ? 2 : 1.5;
        auto cook = std::make_shared<Cook>();
        cook->Speed = value;
        cook->Precision = value;
        cook->Sense = value;
        cook->Instinct = value;
        cook->Taste = value;
        cook->Intelligence = value;
        cook->Idea = value;
        cook->Experience = value;
        cook->NameIndex = 100 + i;
        cook->Sex = i % 2 == 1 ? Gender::Male : Gender::Female;
        Cooks.push_back(cook);
    }
}

std::vector<std::shared_ptr<Cook>> Staff::Initial() {
    std::vector<std::shared_ptr<Cook>> cooks;
    // Blank lines are skipped, as in the areas file, so that cook k owns area k.
    const std::shared_ptr<const std::vector<TextRow>> table = MapTemplate::Rows("Text/Velmora - Cooks");
    if (!table) return cooks;  // the reader has logged it; the areas keep default owners
    for (const TextRow& row : *table)
        cooks.push_back(InitialCook(row));
    return cooks;
}

std::shared_ptr<Cook> Staff::InitialCook(const TextRow& row) {
    auto cook = std::make_shared<Cook>();
    cook->SetName(row.Text(0));
    cook->Description = row.Text(1);
    // A missing column keeps the default; a text other than exactly "Male" gives Female.
    if (row.Has(2)) cook->Sex = row.Text(2) == "Male" ? Gender::Male : Gender::Female;
    // Stats are whole numbers in the data; the seven set the effective stats directly.
    cook->Speed = row.Int(3);
    cook->Precision = row.Int(4);
    cook->Sense = row.Int(5);
    cook->Instinct = row.Int(6);
    cook->Taste = row.Int(7);
    cook->Intelligence = row.Int(8);
    cook->Idea = row.Int(9);
    cook->Experience = row.Int(10);
    cook->Corruption = row.Int(11);
    cook->Fame = row.Int(12);
    cook->HomeArea = row.Int(14);
    // The duels cook the owner's dish: a line without one still gives the cook an empty dish.
    if (!row.Has(15)) {
        Log::Error("Text/Velmora - Cooks: line " + std::to_string(row.Line() + 1) + " (" + row.Text(0) +
                   ") names no signature dish");
    }
    cook->CpuBattleRecipe = Recipe::GetRecipeFromName(row.Text(15));
    return cook;
}
