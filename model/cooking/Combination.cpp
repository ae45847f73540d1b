#include "model/cooking/Combination.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>

#include "core/TextTable.h"
#include "engine/Log.h"
#include "model/cooking/Ingredient.h"

const std::string Combination::ResourcePath = "Text/Velmora - Ingredient Combinations";

std::string Combination::ToString() const {
    if (Combinations->empty()) return ::ToString(Type) + ": " + Value.ToString();
    std::string text = ::ToString(Type) + " - ";
    for (const Combination& partner : *Combinations)
        text += partner.ToString() + ", ";
    return text;
}

namespace {

constexpr size_t kIndexed = std::tuple_size_v<decltype(Combination::RowBonuses::byType)>;

// The table as ReadTable parsed it last, with the bonuses of the first row of each type, summed at the
// first dish that asks for them. The rows hold their lists, so no other list can take the address of one
// of them while it is indexed here.
struct ParsedTable {
    std::string text;
    std::vector<Combination> rows;
    bool indexed = false;
    std::array<const CombinationList*, kIndexed> lists{};
    std::vector<Combination::RowBonuses> bonuses;  // in the order of `lists`' rows
    std::array<int32_t, kIndexed> bonusIndex{};    // by row type: the index into `bonuses`, or -1
};

ParsedTable& Parsed() {
    static ParsedTable table;
    return table;
}

void IndexBonuses(ParsedTable& table) {
    table.lists.fill(nullptr);
    table.bonusIndex.fill(-1);
    table.bonuses.clear();
    for (const Combination& row : table.rows) {
        const auto type = static_cast<size_t>(row.Type);
        if (type >= kIndexed || table.lists[type] != nullptr) continue;
        Combination::RowBonuses bonuses;
        bool whole = true;
        for (const Combination& partner : *row.Combinations) {
            const auto partnerType = static_cast<size_t>(partner.Type);
            const double value = partner.Value.Value();
            // The table's cells are whole numbers; a list with anything else is summed entry by entry.
            if (partnerType >= kIndexed || !(std::fabs(value) < 1e9) || value != std::trunc(value)) {
                whole = false;
                break;
            }
            const int64_t sum = bonuses.byType[partnerType] + static_cast<int64_t>(value);
            if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
                whole = false;
                break;
            }
            bonuses.byType[partnerType] = static_cast<int32_t>(sum);
            bonuses.magnitude += static_cast<int64_t>(std::fabs(value));
        }
        table.lists[type] = row.Combinations.get();
        if (!whole) continue;
        table.bonusIndex[type] = static_cast<int32_t>(table.bonuses.size());
        table.bonuses.push_back(bonuses);
    }
    table.indexed = true;
}

}  // namespace

const std::vector<Combination>& Combination::ReadTable() {
    static const std::vector<Combination> none;
    std::optional<std::string> text = TextTable::LoadResource(ResourcePath);
    if (!text) return none;
    // Every rebuild of a game state reads the table, a load included: it is parsed again only when its
    // text changed. Partner lists are never changed once read, so states may share them.
    ParsedTable& table = Parsed();
    if (table.rows.empty() || *text != table.text) {
        table.rows = ParseTable(*text);
        table.text = std::move(*text);
        table.indexed = false;
    }
    return table.rows;
}

const Combination::RowBonuses* Combination::TableBonuses(Ingredients type, const CombinationList* list) {
    ParsedTable& table = Parsed();
    if (!table.indexed) IndexBonuses(table);
    const auto number = static_cast<size_t>(type);
    if (number >= kIndexed || table.lists[number] != list || table.bonusIndex[number] < 0) return nullptr;
    return &table.bonuses[static_cast<size_t>(table.bonusIndex[number])];
}

const std::shared_ptr<const CombinationList>& Combination::NoPartners() {
    static const std::shared_ptr<const CombinationList> none = std::make_shared<const CombinationList>();
    return none;
}

std::vector<Combination> Combination::ParseTable(const std::string& text) {
    TextTable table = TextTable::Parse(text, 1, true);
    std::vector<Combination> rows;
    if (table.Empty()) return rows;

    // The header names the column ingredients; a column whose name is no ingredient counts for nothing.
    const TextRow& header = table[0];
    std::vector<std::optional<Ingredients>> columns(header.Size());
    for (size_t j = 1; j < header.Size(); ++j) {
        Ingredients type = Ingredients::Apple;
        if (TryParse(header.Text(j), type)) {
            columns[j] = type;
        } else {
            Log::Error("Ingredient combinations: column " + std::to_string(j) + " names no ingredient: '" +
                       header.Text(j) + "'");
        }
    }

    for (size_t i = 1; i < table.Size(); ++i) {
        const TextRow& line = table[i];
        Combination row;
        if (!TryParse(line.Text(0), row.Type)) {
            Log::Error("Ingredient combinations: line " + std::to_string(line.Line() + 1) +
                       " names no ingredient: '" + line.Text(0) + "'");
            continue;
        }
        // Cells beyond the header's names have no partner to pair with.
        size_t last = std::min(line.Size(), columns.size());
        auto partners = std::make_shared<CombinationList>();
        for (size_t j = 1; j < last; ++j) {
            int32_t value = line.Int(j);
            if (value != 0 && columns[j]) partners->emplace_back(*columns[j], CDouble(value));
        }
        row.Combinations = std::move(partners);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const CombinationList> Combination::FindRow(const std::vector<Combination>& rows,
                                                            Ingredients type) {
    for (const Combination& row : rows) {
        if (row.Type == type) return row.Combinations;
    }
    return nullptr;
}

void Combination::Apply(const std::vector<Combination>& rows,
                        const std::vector<std::shared_ptr<Ingredient>>& ingredients) {
    if (rows.empty()) return;
    // The first row of each type number, so that every rebuild of a state finds its stock's rows at
    // once; a type beyond the numbers the game knows (a damaged save's) is searched for.
    std::array<const Combination*, kIndexed> firstRow{};
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const auto type = static_cast<size_t>(row->Type);
        if (type < kIndexed) firstRow[type] = &*row;
    }
    for (const std::shared_ptr<Ingredient>& ingredient : ingredients) {
        if (!ingredient) continue;
        const auto type = static_cast<size_t>(ingredient->Type);
        std::shared_ptr<const CombinationList> partners =
            type < kIndexed ? (firstRow[type] ? firstRow[type]->Combinations : nullptr)
                            : FindRow(rows, ingredient->Type);
        if (!partners) {
            Log::Error("Ingredient combinations: no row for " + ::ToString(ingredient->Type));
            partners = std::make_shared<CombinationList>();
        }
        ingredient->Combinations = partners;
    }
}
