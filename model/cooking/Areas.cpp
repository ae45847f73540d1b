#include "model/cooking/Areas.h"

#include <algorithm>
#include <optional>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/TextTable.h"
#include "engine/Log.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/MapTemplate.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"

namespace {

constexpr size_t kBuildingKinds = 7;

void CopyBuildings(const Area& from, Area& to) {
    to.PopulationBuilding1 = from.PopulationBuilding1;
    to.PopulationBuilding2 = from.PopulationBuilding2;
    to.PopulationBuilding3 = from.PopulationBuilding3;
    to.IncomeBuilding1 = from.IncomeBuilding1;
    to.IncomeBuilding2 = from.IncomeBuilding2;
    to.IncomeBuilding3 = from.IncomeBuilding3;
    to.UltimateBuilding = from.UltimateBuilding;
}

// The building column: seven whole numbers separated by ","; any other count leaves all of them 0.
void ReadBuildings(std::string_view cell, Area& area) {
    std::string_view parts[kBuildingKinds];
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = cell.find(',', start);
        if (count == kBuildingKinds) return;  // more than seven
        parts[count++] = cell.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != kBuildingKinds) return;
    CDouble* counts[kBuildingKinds] = {&area.PopulationBuilding1, &area.PopulationBuilding2,
                                       &area.PopulationBuilding3, &area.IncomeBuilding1,
                                       &area.IncomeBuilding2,     &area.IncomeBuilding3,
                                       &area.UltimateBuilding};
    for (size_t i = 0; i < kBuildingKinds; ++i) {
        int32_t number = 0;
        TextTable::ParseWholeNumber(parts[i], number);
        *counts[i] = number;
    }
}

}  // namespace

Areas::Areas() : CurrentArea(std::make_shared<Area>()) {}

// A record that holds areas makes the first of them the current one, so the default area is only made
// for a record without any (and without a map to give it its areas).
Areas::Areas(std::string_view base64String) {
    Deserialize(base64String);
    if (!CurrentArea) CurrentArea = std::make_shared<Area>();
}

std::string Areas::Serialize() {
    return Conv::CreateSeriazableB64String("Areas", {Conv::ListToString(AllAreas)});
}

void Areas::Deserialize(std::string_view base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Areas");
    // Most areas take their rival back from the template below: only the others (the player's, those
    // past the template) get the default cook a record's area is read with.
    AllAreas = Conv::PartToRecords<Area>(parts, std::shared_ptr<Cook>());
    FillData(nullptr);
    for (const std::shared_ptr<Area>& area : AllAreas) {
        if (!area->Owner) area->Owner = std::make_shared<Cook>();
    }
}

namespace {

using Rows = std::shared_ptr<const std::vector<TextRow>>;

// The fields an area takes from its line of the map template at every load.
void ReadTemplateFields(const TextRow& row, Area& area) {
    area.Name = row.Text(0);
    area.Description = row.Text(1);
    static const Themes kNoTheme = Area().BattleTheme;  // what a line without a theme keeps
    area.BattleTheme = kNoTheme;
    if (row.Has(3) && !TryParse(row.Text(3), area.BattleTheme)) {
        Log::Error("Area " + area.Name + " (line " + std::to_string(row.Line() + 1) +
                   ") names no theme: " + row.Text(3));
    }
    area.ChallengeFee = row.Double(4);
    area.MinFame = row.Double(5);
}

// The rival cooks' lines, read at the first rival that is needed: a save whose areas all belong to
// the player needs none of them.
class RivalCooks {
public:
    // The rival of area k, from line k of the cooks file; null when that file has no line k.
    std::shared_ptr<Cook> Of(size_t k) {
        if (!read_) {
            rows_ = MapTemplate::Rows("Text/Velmora - Cooks");
            read_ = true;
            catalogue_.emplace();  // every rival's dish makes its ingredients
        }
        if (!rows_ || k >= rows_->size()) return nullptr;
        return Staff::InitialCook((*rows_)[k]);
    }

private:
    Rows rows_;
    bool read_ = false;
    std::optional<Ingredient::CatalogueIndex> catalogue_;
};

// Gives `area` (of line `row`, the k-th) the rival of line k of the cooks file; without one, a stand-in
// with an empty dish, as the duels cook the owner's dish, and a log line. True for a rival.
bool GiveRival(Area& area, size_t k, const TextRow& row, RivalCooks& rivals) {
    if (std::shared_ptr<Cook> rival = rivals.Of(k)) {
        area.Owner = std::move(rival);
        return true;
    }
    Log::Error("Area " + area.Name + " (line " + std::to_string(row.Line() + 1) +
               ") has no rival cook in Text/Velmora - Cooks");
    area.Owner = std::make_shared<Cook>();
    area.Owner->CpuBattleRecipe = Recipe::GetRecipeFromName("");
    return false;
}

// The template areas of the lines from `first` on, each with its rival cook.
std::vector<std::shared_ptr<Area>> TemplateAreas(const std::vector<TextRow>& table, size_t first,
                                                 RivalCooks& rivals) {
    std::vector<std::shared_ptr<Area>> areas;
    if (first < table.size()) areas.reserve(table.size() - first);
    for (size_t k = first; k < table.size(); ++k) {
        const TextRow& row = table[k];
        auto area = std::make_shared<Area>(std::shared_ptr<Cook>());  // GiveRival gives it its owner below
        ReadTemplateFields(row, *area);
        if (row.Has(2)) ReadBuildings(row.Text(2), *area);
        if (GiveRival(*area, k, row, rivals)) area->index = static_cast<int32_t>(k) + 3;
        areas.push_back(area);
    }
    return areas;
}

}  // namespace

std::vector<std::shared_ptr<Area>> Areas::Initial() {
    // The cooks file is read by the same rule, so that line k of each stays paired.
    const Rows table = MapTemplate::Rows("Text/Velmora - Areas");
    if (!table) return {};  // the reader has logged it
    RivalCooks rivals;
    return TemplateAreas(*table, 0, rivals);
}

void Areas::FillData(const GameState* oldState) {
    Merge(oldState != nullptr ? oldState->Areas.get() : nullptr);
}

void Areas::Merge(const Areas* oldAreas) {
    const Rows table = MapTemplate::Rows("Text/Velmora - Areas");
    const size_t lines = table ? table->size() : 0;
    RivalCooks rivals;
    // The saved areas take the template's fields straight from its lines: only an area that still
    // has its rival needs the template's objects, its rival cook.
    for (size_t p = 0; p < AllAreas.size() && p < lines; ++p) {
        Area& area = *AllAreas[p];
        const TextRow& row = (*table)[p];
        ReadTemplateFields(row, area);
        // An owned area's former owner works in its restaurant and is saved with the staff.
        if (!area.IsPlayerProperty) GiveRival(area, p, row, rivals);
        area.index = static_cast<int32_t>(p) + 1;
        // The buildings are the player's from the first save on: the template's counts only seed an
        // area that the save does not have yet (below), or an area without income would lose the
        // population buildings bought there at every load.
    }
    if (AllAreas.size() < lines) {
        const size_t first = AllAreas.size();
        AllAreas.reserve(lines);
        for (const std::shared_ptr<Area>& area : TemplateAreas(*table, first, rivals)) {
            const size_t p = AllAreas.size();
            if (oldAreas != nullptr && p < oldAreas->AllAreas.size()) {
                // A new run keeps what the player built in each area, but no ownership, staff or
                // interior.
                const Area& old = *oldAreas->AllAreas[p];
                CopyBuildings(old, *area);
                area->SalaryCap = old.SalaryCap;
                area->Restaurant->Menu = old.Restaurant->Menu;
                area->Restaurant->Uniform = old.Restaurant->Uniform;
                area->Restaurant->Type = old.Restaurant->Type;
                for (const auto& entry : area->Restaurant->Menu) {
                    entry->QualityResearch = std::make_shared<Research>();
                    entry->SpeedResearch = std::make_shared<Research>();
                }
            }
            area->index = static_cast<int32_t>(p) + 1;
            AllAreas.push_back(area);
        }
    }
    if (!AllAreas.empty()) CurrentArea = AllAreas.front();
}
std::shared_ptr<Area> Areas::LastVisibleArea() const {
    for (const auto& area : AllAreas) {
        if (!area->IsPlayerProperty) return area;
    }
    return std::make_shared<Area>();
}

std::shared_ptr<Area> Areas::LastOwnedArea() const {
    for (auto it = AllAreas.rbegin(); it != AllAreas.rend(); ++it) {
        if ((*it)->IsPlayerProperty) return *it;
    }
    return std::make_shared<Area>();
}

CDouble Areas::TotalBalance() const {
    CDouble sum = 0;
    for (const auto& area : AllAreas) {
        if (area->IsPlayerProperty) sum += area->Restaurant->Balance();
    }
    return sum;
}

CDouble Areas::TotalBalanceMin() const {
    CDouble sum = 0;
    for (const auto& area : AllAreas) {
        if (area->IsPlayerProperty) sum += area->Restaurant->BalanceMin();
    }
    return sum;
}

void Areas::RemovePlayerFromStaff() {
    for (const auto& area : AllAreas) {
        std::vector<std::shared_ptr<Cook>>& cooks = area->Restaurant->Staff->Cooks;
        const auto player =
            std::find_if(cooks.begin(), cooks.end(), [](const auto& cook) { return cook->IsPlayer; });
        if (player == cooks.end()) continue;
        cooks.erase(player);
        if (App::State) area->Restaurant->SetPriceVariables(*area, *App::State);
    }
}

bool Areas::HasNextArea() const {
    return static_cast<int64_t>(Index) < static_cast<int64_t>(AllAreas.size()) - 1;
}

bool Areas::HasPreviousArea() const {
    return Index > 0;
}

bool Areas::IsNextAreaOwned() const {
    return HasNextArea() && AllAreas[static_cast<size_t>(Index + 1)]->IsPlayerProperty;
}

void Areas::SetArea(const std::shared_ptr<Area>& area) {
    CurrentArea = area;
    const auto found = std::find(AllAreas.begin(), AllAreas.end(), area);
    if (found != AllAreas.end()) Index = static_cast<int32_t>(found - AllAreas.begin());
}

void Areas::NextArea() {
    if (!HasNextArea()) return;
    ++Index;
    CurrentArea = AllAreas[static_cast<size_t>(Index)];
}

void Areas::PreviousArea() {
    if (!HasPreviousArea()) return;
    --Index;
    CurrentArea = AllAreas[static_cast<size_t>(Index)];
}

void Areas::FirstArea() {
    Index = 0;
    if (!AllAreas.empty()) CurrentArea = AllAreas.front();
}

void Areas::LastArea() {
    int32_t owned = 0;
    while (static_cast<size_t>(owned) < AllAreas.size() &&
           AllAreas[static_cast<size_t>(owned)]->IsPlayerProperty)
        ++owned;
    Index = owned - 1;
    if (owned > 0) CurrentArea = AllAreas[static_cast<size_t>(Index)];
}
