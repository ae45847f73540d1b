#include "model/cooking/Combination.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>

#include "core/RecentParses.h"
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

// A table as ReadTable parsed it, with the bonuses of the first row of each type, summed at the first
// dish that asks for them. The rows hold their lists, so no other list can take the address of one of
// them while it is indexed here.
struct ParsedTable {
    std::vector<Combination> rows;
    bool indexed = false;
    std::array<const CombinationList*, kIndexed> lists{};
    std::vector<Combination::RowBonuses> bonuses;  // in the order of `lists`' rows
    std::array<int32_t, kIndexed> bonusIndex{};    // by row type: the index into `bonuses`, or -1
};

// The tables of the last few texts read: a test or tool that installs a table of its own between two
// reads of the shipped one does not make the shipped one parsed again.
RecentParses<ParsedTable>& Parsed() {
    static RecentParses<ParsedTable> tables(4);
    return tables;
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
    // text is none of the last few read. Partner lists are never changed once read, so states may share
    // them.
    return Parsed()
        .Get(*text, [](const std::string& read, ParsedTable& table) { table.rows = ParseTable(read); })
        .rows;
}

const Combination::RowBonuses* Combination::TableBonuses(Ingredients type, const CombinationList* list) {
    const auto number = static_cast<size_t>(type);
    if (number >= kIndexed) return nullptr;
    // The list is the row's of one of the tables kept (the last one read, as a rule).
    const Combination::RowBonuses* found = nullptr;
    bool searching = true;
    Parsed().ForEach([&](ParsedTable& table) {
        if (!searching) return;
        if (!table.indexed) IndexBonuses(table);
        if (table.lists[number] != list) return;
        searching = false;
        if (table.bonusIndex[number] >= 0)
            found = &table.bonuses[static_cast<size_t>(table.bonusIndex[number])];
    });
    return found;
}

const std::shared_ptr<const CombinationList>& Combination::NoPartners() {
    static const std::shared_ptr<const CombinationList> none = std::make_shared<const CombinationList>();
    return none;
}

std::vector<Combination> Combination::ParseTable(const std::string& text) {
    std::vector<Combination> rows;
    // The header names the column ingredients; a column whose name is no ingredient counts for nothing.
    bool header = true;
    std::vector<std::optional<Ingredients>> columns;
    CombinationList found;  // the partners of the row being read, then copied into a list of their size
    TextTable::ForEachRow(text, 1, true, [&](const TextRowView& line) {
        if (header) {
            header = false;
            columns.resize(line.Size());
            for (size_t j = 1; j < line.Size(); ++j) {
                const std::string name(line.Text(j));
                Ingredients type = Ingredients::Apple;
                if (TryParse(name, type)) {
                    columns[j] = type;
                } else {
                    Log::Error("Ingredient combinations: column " + std::to_string(j) +
                               " names no ingredient: '" + name + "'");
                }
            }
            return;
        }
        Combination row;
        const std::string name(line.Text(0));
        if (!TryParse(name, row.Type)) {
            Log::Error("Ingredient combinations: line " + std::to_string(line.Line() + 1) +
                       " names no ingredient: '" + name + "'");
            return;
        }
        // Cells beyond the header's names have no partner to pair with.
        const std::vector<std::string_view>& cells = line.Cells();
        const size_t last = std::min(cells.size(), columns.size());
        found.clear();
        for (size_t j = 1; j < last; ++j) {
            if (cells[j].empty()) continue;  // most cells: no partner
            int32_t value = 0;
            TextTable::ParseWholeNumber(cells[j], value);
            if (value != 0 && columns[j]) found.emplace_back(*columns[j], CDouble(value));
        }
        row.Combinations = std::make_shared<CombinationList>(found.begin(), found.end());
        rows.push_back(std::move(row));
    });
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
